/*
 * Turns lists of column, join and condition texts into the lines of a statement's clauses. Callers
 * fill a clause, call Evaluate, then read the lines or EvaluatedStr; an added or changed item
 * shows there after the next Evaluate. Evaluate passes the items through the virtual ProcessItem,
 * where TWhereClause turns typed dates into literals. TFromClause renders join lines without
 * separators, or builds them from table and condition lists in EvaluateJoin. The IndexOf searches
 * read the raw item texts, not the rendering.
 */
#include "features/query/sql/sqlclause.h"

#include "data/worddate.h"
#include "features/query/sql/sqlfuncs.h"
#include "platform/exception.h"
#include "util/interbasesqlfuncs.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Expects upper-cased text. An underscore or a dot ends a word, so TAX counts as a whole word in
// TAX_ID but not in TAXES.
bool clauseIsWordChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z');
}

// Splits at tabs and line breaks, so an entry may contain blanks. The entries keep their case and
// are compared with upper-cased items, so an entry with lower-case letters matches nothing.
QStringList clauseIgnoreList(const QString &ignores)
{
    static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n]"));
    QStringList list = ignores.split(separators, Qt::SkipEmptyParts);
    return list;
}

// Gives midnight of the typed day. A text that yields no day raises ConversionError, just as an
// invalid one does, so no condition is rendered with an empty date.
QDateTime clauseTypedDate(const QString &typed)
{
    const quint16 day = TextToWordDate(typed, 0);
    if (day == WordDateNone || day == WordDateInvalid)
        throw ConversionError(QCoreApplication::translate("TBaseEdit", "Invalid Date. Please enter again."));
    return QDateTime(wordDateToDate(day), QTime(0, 0));
}

// Strips blanks and opening quotes; whatever follows the date stays in the text handed to
// SQLDateLiteralToDate.
QDate clauseLiteralDate(QString text)
{
    text = text.trimmed();
    while (text.startsWith(u'\''))
        text.remove(0, 1);
    return SQLDateLiteralToDate(text);
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomSQLClause

TCustomSQLClause::TCustomSQLClause(QString header, QString separator)
    : m_header(std::move(header))
    , m_separator(std::move(separator))
{
}

TCustomSQLClause::~TCustomSQLClause() = default;

// Runs the handler synchronously, after the item list has changed and before the changing method
// returns.
void TCustomSQLClause::changed()
{
    if (m_onChange)
        m_onChange();
}

int TCustomSQLClause::Add(const QString &text)
{
    if (text.isEmpty())
        return -1;
    // Without a parameter the item survives Reset and renders as it stands.
    m_items.push_back(Entry{text, nullptr});
    changed();
    return Count() - 1;
}

// `index` must lie between 0 and Count(), where Count() appends; it is not checked. Later items
// move up by one, so indexes kept from earlier calls no longer fit.
void TCustomSQLClause::Insert(int index, const QString &text)
{
    if (text.isEmpty())
        return;
    m_items.insert(m_items.begin() + index, Entry{text, nullptr});
    changed();
}

// The item's parameter dies with it, so a pointer from GetItemParams must not be used afterwards.
// `index` must name an existing item.
void TCustomSQLClause::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
    changed();
}

void TCustomSQLClause::Clear()
{
    m_lines.clear();
    m_items.clear();
    changed();
}

// Sorts by text without regard to case; equal texts keep their order. Whole entries move, so a
// parameter stays with its text.
void TCustomSQLClause::Sort()
{
    std::stable_sort(m_items.begin(), m_items.end(), [](const Entry &a, const Entry &b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    changed();
}

// Replaces the text alone: the item keeps its parameter, and with it CanReset, Weight and the date
// function.
void TCustomSQLClause::SetItem(int index, const QString &text)
{
    m_items.at(static_cast<size_t>(index)).text = text;
    changed();
}

QStringList TCustomSQLClause::Items() const
{
    QStringList list;
    for (const Entry &entry : m_items)
        list.append(entry.text);
    return list;
}

// With two items present, "A\r\n\r\nB" adds A and B at 2 and 3 and returns 3. The change handler
// runs once for each added line, so it sees the list while it is still growing.
int TCustomSQLClause::AddItem(const QString &text, bool canReset, int weight)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    int last = -1;
    for (const QString &line : text.split(lineBreak)) {
        if (line.isEmpty())
            continue;
        auto param = std::make_unique<TItemParam>();
        param->CanReset = canReset;
        param->Weight = weight;
        m_items.push_back(Entry{line, std::move(param)});
        last = Count() - 1;
        changed();
    }
    return last;
}

TItemParam *TCustomSQLClause::GetItemParams(int index) const
{
    return m_items.at(static_cast<size_t>(index)).param.get();
}

void TCustomSQLClause::Reset()
{
    m_lines.clear();
    // Runs backwards, because Delete shifts the items behind the deleted one; a forward loop would
    // skip the item that moves into the gap.
    for (int i = Count() - 1; i >= 0; --i) {
        const TItemParam *param = GetItemParams(i);
        if (param && param->CanReset)
            Delete(i);
    }
}

QString TCustomSQLClause::ProcessItem(int index) const
{
    return Item(index);
}

bool TCustomSQLClause::Evaluate()
{
    // A locked clause keeps its last rendering, whatever has happened to the items since.
    if (m_locked)
        return !m_lines.isEmpty();
    m_lines.clear();
    // The separator ends each line but the last: items A and B of a SELECT give "A," and "B".
    for (int i = 0; i < Count(); ++i)
        m_lines.append(i + 1 < Count() ? ProcessItem(i) + m_separator : ProcessItem(i));
    // The header comes last and only when there are items, so an empty clause renders no lines and
    // returns false.
    if (!m_lines.isEmpty())
        m_lines.prepend(Header());
    return !m_lines.isEmpty();
}

// The last line ends with a line break too, so the texts of several clauses can be put one after
// another.
QString TCustomSQLClause::EvaluatedStr() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

int TCustomSQLClause::IndexOfContains(int startIdx, const QString &text) const
{
    if (text.isEmpty())
        return -1;
    const QString target = text.toUpper();
    for (int i = std::max(startIdx, 0); i < Count(); ++i) {
        if (Item(i).toUpper().contains(target))
            return i;
    }
    return -1;
}

// A boundary is checked only on a side where the target itself has a word character: "P.ID" must
// not be followed by a letter or digit, while "ID =" may be followed by anything.
int TCustomSQLClause::IndexOfContainsWord(int startIdx, const QString &text) const
{
    if (text.isEmpty())
        return -1;
    const QString target = text.toUpper();
    const bool checkBefore = clauseIsWordChar(target.front());
    const bool checkAfter = clauseIsWordChar(target.back());
    for (int i = std::max(startIdx, 0); i < Count(); ++i) {
        const QString item = Item(i).toUpper();
        qsizetype from = 0;
        while (true) {
            const qsizetype at = item.indexOf(target, from);
            if (at < 0)
                break;
            const qsizetype end = at + target.size();
            const bool beforeOk = !checkBefore || at == 0 || !clauseIsWordChar(item.at(at - 1));
            const bool afterOk = !checkAfter || end >= item.size() || !clauseIsWordChar(item.at(end));
            if (beforeOk && afterOk)
                return i;
            // Goes on within the same item after a partial hit. In "P.IDX = P.ID" the match at 0
            // fails because of the X, and the one at 8 is accepted.
            from = at + 1;
        }
    }
    return -1;
}

// A blank target finds nothing, but the target is not trimmed: leading blanks in it must be in the
// item as well.
int TCustomSQLClause::IndexOfStartsWith(int startIdx, const QString &text) const
{
    if (text.trimmed().isEmpty())
        return -1;
    const QString target = text.toUpper();
    for (int i = std::max(startIdx, 0); i < Count(); ++i) {
        if (Item(i).toUpper().startsWith(target))
            return i;
    }
    return -1;
}

// With target "P." and the ignores "P.ID" and "P.NAME", the item "P.ID = 5" is passed over and
// "P.CITY = 'X'" is found.
int TCustomSQLClause::IndexOfStartsWithExcludingStartsWith(int startIdx, const QString &target,
                                                           const QString &ignores) const
{
    if (target.trimmed().isEmpty())
        return -1;
    const QString upperTarget = target.toUpper();
    const QStringList ignoreList = clauseIgnoreList(ignores);
    for (int i = std::max(startIdx, 0); i < Count(); ++i) {
        const QString item = Item(i).toUpper();
        if (!item.startsWith(upperTarget))
            continue;
        const bool ignored = std::any_of(ignoreList.begin(), ignoreList.end(),
                                         [&](const QString &ignore) { return item.startsWith(ignore); });
        if (!ignored)
            return i;
    }
    return -1;
}

int TCustomSQLClause::IndexOfContainsExcludingContains(int startIdx, const QString &target,
                                                       const QString &ignores) const
{
    if (target.trimmed().isEmpty())
        return -1;
    const QString upperTarget = target.toUpper();
    const QStringList ignoreList = clauseIgnoreList(ignores);
    for (int i = std::max(startIdx, 0); i < Count(); ++i) {
        const QString item = Item(i).toUpper();
        if (!item.contains(upperTarget))
            continue;
        const bool ignored = std::any_of(ignoreList.begin(), ignoreList.end(),
                                         [&](const QString &ignore) { return item.contains(ignore); });
        if (!ignored)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Concrete clauses

TSelectClause::TSelectClause()
    : TCustomSQLClause(QStringLiteral("SELECT"), QStringLiteral(","))
{
}

QString TSelectClause::Header() const
{
    return m_distinct ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT");
}

void TJoinTableList::AddItem(const QString &tableName, const QString &tablePrefix)
{
    // The prefix goes first although it is the second argument. It must hold no tab, since reading
    // cuts at the first one.
    m_entries.append(tablePrefix + u'\t' + tableName);
}

QString TJoinTableList::TablePrefixes(int index) const
{
    return m_entries.at(index).section(u'\t', 0, 0);
}

QString TJoinTableList::TableNames(int index) const
{
    // Takes everything after the first tab, so a tab inside the name would survive.
    return m_entries.at(index).section(u'\t', 1);
}

void TJoinTableList::SetTablePrefix(int index, const QString &prefix)
{
    m_entries[index] = prefix + u'\t' + TableNames(index);
}

void TJoinTableList::SetTableName(int index, const QString &name)
{
    m_entries[index] = TablePrefixes(index) + u'\t' + name;
}

void TJoinOnList::AddJoin(const QStringList &prefixes, const QString &joinOn)
{
    m_joinOns.append(joinOn);
    m_prefixes.append(prefixes);
}

void TJoinOnList::Delete(int index)
{
    m_joinOns.removeAt(index);
    m_prefixes.removeAt(index);
}

void TJoinOnList::Clear()
{
    m_joinOns.clear();
    m_prefixes.clear();
}

TFromClause::TFromClause()
    : TCustomSQLClause(QStringLiteral("FROM"), QStringLiteral(","))
{
}

// Drops the structured joins as well; otherwise EvaluateJoin would go on rendering the former
// tables. The joined-statement flag stays as it was.
void TFromClause::Clear()
{
    TCustomSQLClause::Clear();
    m_joinTables.Clear();
    m_joinOns.Clear();
}

bool TFromClause::GetJoinedStatement() const
{
    return m_joinedStatement || Count() > 1;
}

bool TFromClause::Evaluate()
{
    if (!GetJoinedStatement())
        return TCustomSQLClause::Evaluate();
    if (Locked())
        return !m_lines.isEmpty();
    // Join items carry their own JOIN and ON words, so they follow each other without the comma.
    m_lines.clear();
    for (int i = 0; i < Count(); ++i)
        m_lines.append(ProcessItem(i));
    m_lines.prepend(Header());
    return true;
}

// The first table becomes the root. Each later one takes the first unused condition that names its
// prefix and otherwise names just tables already placed. With tables P, A, C and conditions on (C,
// A) and (A, P), A skips the first condition because C is not placed yet and takes the second; C
// then takes the first. Tables must therefore be added after those they join to, and prefixes must
// match in case.
bool TFromClause::EvaluateJoin()
{
    m_lines.clear();
    if (m_joinTables.Count() > 0)
        m_lines.append(m_joinTables.TableNames(0) + u' ' + m_joinTables.TablePrefixes(0));
    QList<bool> taken(m_joinOns.Count(), false);
    for (int i = 1; i < m_joinTables.Count(); ++i) {
        const QString prefix = m_joinTables.TablePrefixes(i);
        QStringList known;
        for (int k = 0; k < i; ++k)
            known.append(m_joinTables.TablePrefixes(k));
        QString condition;
        for (int j = 0; j < m_joinOns.Count(); ++j) {
            if (taken.at(j))
                continue;
            const QStringList prefixes = m_joinOns.Prefixes(j);
            if (!prefixes.contains(prefix))
                continue;
            const bool othersKnown = std::all_of(prefixes.begin(), prefixes.end(), [&](const QString &p) {
                return p == prefix || known.contains(p);
            });
            if (othersKnown) {
                taken[j] = true;
                condition = m_joinOns.JoinOns(j);
                break;
            }
        }
        m_lines.append(QStringLiteral("LEFT JOIN ") + m_joinTables.TableNames(i) + u' ' + prefix
                       + QStringLiteral(" ON ") + condition);
    }
    m_lines.prepend(Header());
    return true;
}

// Items are joined with AND as they stand, so an item containing OR needs its own parentheses: "A
// = 1 OR B = 2" followed by "C = 3" would bind C = 3 to B = 2 alone.
TWhereClause::TWhereClause()
    : TCustomExpressionSQLClause(QStringLiteral("WHERE"), QStringLiteral(" AND "))
{
}

// Pass a single line: AddItem reports the last line's index, and the date function is set on that
// item.
int TWhereClause::AddDateItem(const QString &text, bool canReset)
{
    const int index = AddItem(text, canReset, 0);
    if (index >= 0)
        GetItemParams(index)->ParamFunc = pfVELORDateFunc;
    return index;
}

QString TWhereClause::ProcessItem(int index) const
{
    const QString item = Item(index);
    const TItemParam *param = GetItemParams(index);
    if (!param || param->ParamFunc != pfVELORDateFunc)
        return item;
    // An even count guarantees that every opening quote found below has a closing one. Without
    // quotes, or with an odd number, the item renders unchanged.
    const int quotes = static_cast<int>(item.count(u'"'));
    if (quotes == 0 || quotes % 2 != 0)
        return item;
    QString result;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = item.indexOf(u'"', pos);
        if (open < 0)
            break;
        const qsizetype close = item.indexOf(u'"', open + 1);
        result += item.mid(pos, open - pos);
        // A date that cannot be read raises ConversionError here, which leaves Evaluate as well.
        result += SQLFuncs::DateTimeLiteral(clauseTypedDate(item.mid(open + 1, close - open - 1)));
        pos = close + 1;
    }
    result += item.mid(pos);
    return result;
}

// Counts the days a date condition covers, both ends included and open ranges running to today.
// BETWEEN the 1st and the 3rd gives 3; ">=" yesterday gives 2; ">" yesterday gives 1, as its first
// day is today. An upper bound alone or "<>" gives the largest int, and a text with none of these
// comparisons gives -1.
int TWhereClause::ExtractNumberOfDays(int index) const
{
    constexpr int Unbounded = std::numeric_limits<int>::max();
    const QString text = Item(index).toUpper();
    const QDate today = QDate::currentDate();
    const qsizetype between = text.indexOf(u" BETWEEN ");
    if (between >= 0) {
        const QString rest = text.mid(between + 9);
        const qsizetype andAt = rest.indexOf(u" AND ");
        const QString first = andAt < 0 ? rest : rest.left(andAt);
        QString second = andAt < 0 ? QString() : rest.mid(andAt + 5);
        // Cuts off a further condition, so that only the second date remains.
        const qsizetype further = second.indexOf(u" AND");
        if (further >= 0)
            second = second.left(further);
        return static_cast<int>(clauseLiteralDate(first).daysTo(clauseLiteralDate(second)) + 1);
    }
    // The order of the tests matters: "<=", ">=" and "<>" contain the single signs, so those are
    // tried after them.
    if (text.contains(u"<="))
        return Unbounded;
    if (const qsizetype at = text.indexOf(u">="); at >= 0)
        return static_cast<int>(clauseLiteralDate(text.mid(at + 2)).daysTo(today) + 1);
    if (text.contains(u"<>"))
        return Unbounded;
    if (const qsizetype at = text.indexOf(u'>'); at >= 0)
        return static_cast<int>(clauseLiteralDate(text.mid(at + 1)).addDays(1).daysTo(today) + 1);
    if (text.contains(u'<'))
        return Unbounded;
    return -1;
}

TGroupByClause::TGroupByClause()
    : TCustomSQLClause(QStringLiteral("GROUP BY"), QStringLiteral(","))
{
}

void TGroupByClause::GenGroupByFromSelect(const TSelectClause &select)
{
    Clear();
    for (int i = 0; i < select.Count(); ++i) {
        QString item = select.Item(i).trimmed();
        // An item with a parenthesis, such as COUNT(*), is taken for a computed column and not
        // grouped by.
        if (item.contains(u'('))
            continue;
        // Keeps the text before the first blank: "P.NAME AS TITLE" gives "P.NAME". A column
        // selected under two aliases is thus listed once.
        const qsizetype blank = item.indexOf(u' ');
        if (blank >= 0)
            item = item.left(blank);
        if (item.isEmpty() || Items().contains(item))
            continue;
        AddItem(item, false, 0);
    }
}

THavingClause::THavingClause()
    : TCustomExpressionSQLClause(QStringLiteral("HAVING"), QStringLiteral(" AND "))
{
}

TOrderByClause::TOrderByClause()
    : TCustomSQLClause(QStringLiteral("ORDER BY"), QStringLiteral(","))
{
}

TPlanClause::TPlanClause()
    : TCustomSQLClause(QStringLiteral("PLAN"), QString())
{
}
