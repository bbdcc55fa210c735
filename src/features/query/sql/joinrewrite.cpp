/*
 * Keeps a registry of rule functions by FROM root and gives those functions an editable copy of a
 * generator's FROM lines. FromRewrite takes the copy when constructed; rules search it, move, add
 * or strengthen lines and read the live WHERE clause, and nothing reaches the generator's FROM
 * until writeBack. Searches return -1 when nothing is found, and the strengthening and rerooting
 * steps accept that value. The registered kept starts are one list for the whole process, guarded
 * by a mutex.
 */
#include "features/query/sql/joinrewrite.h"

#include "features/query/sql/sqlfuncs.h"
#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace JoinRewrite {

namespace {

NamedRegistry<Rules> &rootRules()
{
    static NamedRegistry<Rules> instance;
    return instance;
}

struct KeptStarts
{
    std::mutex mutex;
    QStringList starts;
};

KeptStarts &keptStarts()
{
    static KeptStarts instance;
    return instance;
}

} // namespace

// Expects upper-cased text, since lower-case letters do not count as word characters.
bool IsWordChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z');
}

// Gives the text after the first " ON ", or a null string for a line without a condition, such as
// a plain root.
QString ConditionOf(const QString &line)
{
    const qsizetype on = line.indexOf(QStringLiteral(" ON "), 0, Qt::CaseInsensitive);
    return on < 0 ? QString() : line.mid(on + 4);
}

// For "LEFT JOIN ORDERS O ON O.ID = X.ID", JOIN is found at 5, so the text from 10 up to " ON "
// gives "ORDERS O". A line without JOIN is read from its beginning.
QString TableAndAlias(const QString &line)
{
    const QString upper = line.toUpper();
    const qsizetype join = upper.indexOf(QStringLiteral("JOIN "));
    const qsizetype start = join < 0 ? 0 : join + 5;
    const qsizetype on = upper.indexOf(QStringLiteral(" ON "), start);
    return (on < 0 ? line.mid(start) : line.mid(start, on - start)).trimmed();
}

QString AliasOf(const QString &line)
{
    QString table;
    QString prefix;
    SQLFuncs::ParseJoinTableAndPrefix(line, table, prefix);
    return prefix.toUpper();
}

// Walks the joins once, top to bottom, so a join is kept through another one only if that other
// one stands above it. Joins that are not LEFT are skipped and pass nothing on.
QSet<QString> KeptOuterAliases(const QStringList &joins, const TWhereClause &where)
{
    QSet<QString> kept;
    QStringList items;
    for (int i = 0; i < where.Count(); ++i)
        items << where.Item(i).toUpper();
    for (const QString &line : joins) {
        const QString upper = line.trimmed().toUpper();
        if (!upper.startsWith(u"LEFT "))
            continue;
        const QString alias = AliasOf(line);
        if (alias.isEmpty())
            continue;
        // What may precede an alias: the start of the text or a character that cannot belong to a
        // name. With alias O, "O.ID IS NULL" matches but "FOO.ID IS NULL" does not.
        const QString word = QStringLiteral("(^|[^A-Z0-9_$.])");
        const QRegularExpression nullTest(word + QRegularExpression::escape(alias) +
                                          QStringLiteral("\\.[A-Z0-9_$]+\\s+IS\\s+NULL\\b"));
        bool keep = std::any_of(items.cbegin(), items.cend(),
                                [&](const QString &item) { return nullTest.match(item).hasMatch(); });
        // Second reason to keep a join: its condition names an alias already kept. Made inner, it
        // would drop the rows in which that alias is all NULL.
        const qsizetype on = upper.indexOf(QStringLiteral(" ON "));
        for (auto it = kept.cbegin(); !keep && on >= 0 && it != kept.cend(); ++it) {
            const QRegularExpression named(word + QRegularExpression::escape(*it) + QStringLiteral("\\."));
            keep = named.match(upper.mid(on)).hasMatch();
        }
        if (keep)
            kept.insert(alias);
    }
    return kept;
}

FromRewrite::FromRewrite(TKSPlusSQLGenerator &generator)
    : m_gen(generator)
{
    TFromClause &from = generator.From();
    for (int i = 0; i < from.Count(); ++i) {
        const TItemParam *param = from.GetItemParams(i);
        m_lines.push_back(RewriteLine{from.Item(i), param ? *param : TItemParam{}});
    }
    // Snapshot that writeBack compares against to see whether any rule changed something.
    m_original = textLines();
}

// Only the texts decide whether there is anything to write. Otherwise the clause is rebuilt in
// full, and each line gets back the reset flag and weight it carried.
void FromRewrite::writeBack()
{
    if (textLines() == m_original)
        return;
    TFromClause &from = m_gen.From();
    from.Clear();
    for (const RewriteLine &line : m_lines)
        from.AddItem(line.text, line.param.CanReset, line.param.Weight);
}

QStringList FromRewrite::textLines() const
{
    QStringList list;
    for (const RewriteLine &line : m_lines)
        list.append(line.text);
    return list;
}

int FromRewrite::count() const
{
    return static_cast<int>(m_lines.size());
}

// The reference points into the line list, so copy the text before inserting or removing lines.
const QString &FromRewrite::at(int i) const
{
    return m_lines.at(static_cast<size_t>(i)).text;
}

QString FromRewrite::upperAt(int i) const
{
    return at(i).toUpper();
}

int FromRewrite::has(const QString &line) const
{
    for (int i = 0; i < count(); ++i) {
        if (at(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Prefers a: b is looked up only when a is absent, even if b stands earlier in the list.
int FromRewrite::hasEither(const QString &a, const QString &b) const
{
    const int i = has(a);
    return i >= 0 ? i : has(b);
}

int FromRewrite::starts(const QString &line, int from) const
{
    const QString upper = line.toUpper();
    for (int i = std::max(from, 0); i < count(); ++i) {
        if (upperAt(i).startsWith(upper))
            return i;
    }
    return -1;
}

int FromRewrite::startsEither(const QString &a, const QString &b) const
{
    const int i = starts(a);
    return i >= 0 ? i : starts(b);
}

// An index past the end gives false, so rules can look at the next line without checking the
// count; k must not be negative.
bool FromRewrite::startsAt(int k, const QString &line) const
{
    return k < count() && upperAt(k).startsWith(line.toUpper());
}

bool FromRewrite::isAt(int k, const QString &line) const
{
    return k < count() && at(k).compare(line, Qt::CaseInsensitive) == 0;
}

int FromRewrite::containing(const QString &text) const
{
    const QString upper = text.toUpper();
    for (int i = 0; i < count(); ++i) {
        if (upperAt(i).contains(upper))
            return i;
    }
    return -1;
}

TWhereClause &FromRewrite::where()
{
    return m_gen.Where();
}

bool FromRewrite::whereStarts(const QString &text)
{
    return where().IndexOfStartsWith(0, text) >= 0;
}

bool FromRewrite::whereStartsAny(std::initializer_list<const char *> texts)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const char *text) { return whereStarts(QString::fromLatin1(text)); });
}

bool FromRewrite::whereWord(const QString &text)
{
    return where().IndexOfContainsWord(0, text) >= 0;
}

// True if a WHERE item has the field directly followed by >, <, = or " START" (as in STARTING
// WITH). For A.ID, "A.ID=5" counts, while "AA.ID=5" is passed over because a word character
// precedes the hit.
bool FromRewrite::compares(const QString &field)
{
    const QString target = field.toUpper();
    for (int i = 0; i < where().Count(); ++i) {
        const QString item = where().Item(i).toUpper();
        qsizetype from = 0;
        while (true) {
            const qsizetype at = item.indexOf(target, from);
            if (at < 0)
                break;
            // Moves on before the checks, so a rejected hit does not end the search within this
            // item.
            from = at + 1;
            if (at > 0 && IsWordChar(item.at(at - 1)))
                continue;
            const QStringView rest = QStringView(item).mid(at + target.size());
            if (rest.startsWith(u'>') || rest.startsWith(u'<') || rest.startsWith(u'=') || rest.startsWith(u" START"))
                return true;
        }
    }
    return false;
}

// Replaces the root and the listed lines with head. Indexes refer to the list as it is before the
// call, and those out of range, such as -1 from a failed search, are ignored.
void FromRewrite::reroot(std::vector<int> remove, const QStringList &head)
{
    remove.push_back(0);
    std::sort(remove.begin(), remove.end());
    // A repeated index would otherwise also erase the line that slid into the gap.
    remove.erase(std::unique(remove.begin(), remove.end()), remove.end());
    for (auto it = remove.rbegin(); it != remove.rend(); ++it) {
        if (*it >= 0 && *it < count())
            m_lines.erase(m_lines.begin() + *it);
    }
    for (int i = 0; i < head.size(); ++i)
        m_lines.insert(m_lines.begin() + i, RewriteLine{head.at(i), {}});
}

void FromRewrite::strengthen(int i)
{
    if (i < 0 || i >= count() || !upperAt(i).startsWith(u"LEFT "))
        return;
    // Judged anew on the current lines, so edits made earlier by the rules count.
    if (KeptOuterAliases(textLines(), where()).contains(AliasOf(at(i))))
        return;
    // Cuts the five characters of "LEFT ", leaving "JOIN ...".
    m_lines[static_cast<size_t>(i)].text = at(i).mid(5);
}

void FromRewrite::strengthenLine(const QString &start)
{
    strengthen(starts(start));
}

void FromRewrite::insert(int i, const QString &text)
{
    m_lines.insert(m_lines.begin() + i, RewriteLine{text, {}});
}

void FromRewrite::append(const QString &text)
{
    m_lines.push_back(RewriteLine{text, {}});
}

// Removes the line together with its parameters, so that put can move it elsewhere without losing
// them, whereas insert starts with default ones. Later lines shift down by one, which matters when
// choosing the index for put.
RewriteLine FromRewrite::take(int i)
{
    RewriteLine line = m_lines.at(static_cast<size_t>(i));
    m_lines.erase(m_lines.begin() + i);
    return line;
}

void FromRewrite::put(int i, RewriteLine line)
{
    m_lines.insert(m_lines.begin() + i, std::move(line));
}

const TItemParam &FromRewrite::paramAt(int i) const
{
    return m_lines.at(static_cast<size_t>(i)).param;
}

TKSPlusSQLGenerator &FromRewrite::gen()
{
    return m_gen;
}

// The starts in keptStarts must be upper case, as they are compared with upper-cased lines. Kept
// and inner joins are stepped over; the first other line ends the walk.
void StrengthenLeading(FromRewrite &rewrite, const QStringList &keptStarts)
{
    for (int i = 1; i < rewrite.count(); ++i) {
        const QString upper = rewrite.upperAt(i);
        if (std::any_of(keptStarts.cbegin(), keptStarts.cend(),
                        [&](const QString &start) { return upper.startsWith(start); }))
            continue;
        if (upper.startsWith(u"LEFT JOIN ")) {
            rewrite.strengthen(i);
            continue;
        }
        if (!upper.startsWith(u"JOIN "))
            break;
    }
}

void RegisterRoot(const QString &root, Rules rules)
{
    // Keys are upper-cased here and in RulesOf, so letter case does not matter, and a second
    // registration for a root throws instead of replacing the first.
    if (!rootRules().RegisterOnce(root.toUpper(), rules))
        throw Exception(QCoreApplication::translate("JoinRewrite", "The FROM root %1 is given two sets of join rules.")
                            .arg(root));
}

Rules RulesOf(const QString &root)
{
    return rootRules().Find(root.toUpper()).value_or(nullptr);
}

void RegisterKeptOuterStarts(const QStringList &starts)
{
    KeptStarts &kept = keptStarts();
    std::lock_guard lock(kept.mutex);
    for (const QString &start : starts) {
        // Registering the same start again has no effect.
        if (!kept.starts.contains(start))
            kept.starts.append(start);
    }
}

QStringList KeptOuterStarts()
{
    KeptStarts &kept = keptStarts();
    std::lock_guard lock(kept.mutex);
    // Returns a copy taken under the lock, so callers can go through it without holding the mutex.
    return kept.starts;
}

} // namespace JoinRewrite
