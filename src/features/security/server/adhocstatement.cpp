#include "features/security/server/adhocstatement.h"

#include "data/userpermissions.h"
#include "server/agencycipherkey.h"
#include "server/serverquery.h"

#include <QCoreApplication>
#include <QList>

#include <optional>

namespace {

QString adHocTr(const char *text)
{
    return QCoreApplication::translate("TVelorAppServerMethods", text);
}

bool identifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

QChar closingQuoteDelimiter(QChar open)
{
    switch (open.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    default: return open;
    }
}

/// One token of a statement outside its comments and string literals.
struct SqlToken
{
    enum class Kind { Word, QuotedName, Symbol };
    Kind kind;
    /// A word upper-cased, a quoted name as written between its quotes, a symbol's one character.
    QString text;
    qsizetype start;
    qsizetype end;

    bool isWord(const char *word) const { return kind == Kind::Word && text == QLatin1String(word); }
    bool isSymbol(char16_t symbol) const { return kind == Kind::Symbol && text.at(0) == symbol; }
    bool isName() const { return kind != Kind::Symbol; }
};

/// The tokens of `sql`; nullopt when a literal, name or comment does not end.
std::optional<QList<SqlToken>> tokenize(const QString &sql)
{
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && (i == 0 || !identifierChar(sql.at(i - 1)))) {
            // q'<d>…<d>': the text ends only at the closing delimiter followed by a quote.
            if (i + 2 >= n)
                return std::nullopt;
            const QChar close = closingQuoteDelimiter(sql.at(i + 2));
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql.at(j) == close && sql.at(j + 1) == u'\''))
                ++j;
            if (j + 1 >= n)
                return std::nullopt;
            i = j + 2;
        } else if (c == u'\'' || c == u'"') {
            QString content;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return std::nullopt;
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        content += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                content += sql.at(j);
                ++j;
            }
            if (c == u'"')
                tokens.append({SqlToken::Kind::QuotedName, content, i, j + 1});
            i = j + 1;
        } else if (identifierChar(c)) {
            const qsizetype start = i;
            while (i < n && identifierChar(sql.at(i)))
                ++i;
            tokens.append({SqlToken::Kind::Word, sql.mid(start, i - start).toUpper(), start, i});
        } else {
            if (!c.isSpace())
                tokens.append({SqlToken::Kind::Symbol, QString(c), i, i + 1});
            ++i;
        }
    }
    return tokens;
}

// Word sequences a reading statement never needs: they lock rows, run other statements or change state
// outside the transaction.
const QList<QStringList> &forbiddenSequences()
{
    static const QList<QStringList> sequences = {
        {QStringLiteral("FOR"), QStringLiteral("UPDATE")},
        {QStringLiteral("WITH"), QStringLiteral("LOCK")},
        {QStringLiteral("EXECUTE")},
        {QStringLiteral("GEN_ID")},
        {QStringLiteral("NEXT"), QStringLiteral("VALUE"), QStringLiteral("FOR")},
        {QStringLiteral("RDB$SET_CONTEXT")},
    };
    return sequences;
}

/// The words (a quoted name as '"', which matches no keyword) and semicolons of the statement.
QStringList wordsAndSemicolons(const QList<SqlToken> &tokens)
{
    QStringList words;
    for (const SqlToken &token : tokens) {
        if (token.kind == SqlToken::Kind::Word)
            words << token.text;
        else if (token.kind == SqlToken::Kind::QuotedName)
            words << QStringLiteral("\"");
        else if (token.isSymbol(u';'))
            words << QStringLiteral(";");
    }
    return words;
}

QString refusalOf(const std::optional<QList<SqlToken>> &scanned)
{
    if (!scanned)
        return adHocTr("The ad-hoc query has an unterminated text, name or comment.");
    QStringList words = wordsAndSemicolons(*scanned);
    while (!words.isEmpty() && words.last() == u';')
        words.removeLast();
    if (words.contains(QStringLiteral(";")))
        return adHocTr("An ad-hoc query must be a single statement.");
    if (words.isEmpty() || (words.first() != QLatin1String("SELECT") && words.first() != QLatin1String("WITH")))
        return adHocTr("An ad-hoc query must be a SELECT statement.");
    for (const QStringList &sequence : forbiddenSequences()) {
        for (qsizetype at = 0; at + sequence.size() <= words.size(); ++at) {
            if (words.mid(at, sequence.size()) == sequence)
                return adHocTr("An ad-hoc query may only read; %1 is not allowed.").arg(sequence.join(u' '));
        }
    }
    return {};
}

/// Words that end a FROM list.
bool endsFromList(const SqlToken &token)
{
    static const QSet<QString> words = {QStringLiteral("WHERE"),  QStringLiteral("GROUP"),  QStringLiteral("HAVING"),
                                        QStringLiteral("ORDER"),  QStringLiteral("UNION"),  QStringLiteral("PLAN"),
                                        QStringLiteral("ROWS"),   QStringLiteral("WINDOW"), QStringLiteral("FETCH"),
                                        QStringLiteral("OFFSET"), QStringLiteral("SELECT"), QStringLiteral("FOR"),
                                        QStringLiteral("WITH")};
    return token.kind == SqlToken::Kind::Word && words.contains(token.text);
}

/// Words that may follow a table in a FROM list other than its alias.
bool followsTableWithoutAlias(const SqlToken &token)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"), QStringLiteral("JOIN"),  QStringLiteral("INNER"),  QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("FULL"),  QStringLiteral("OUTER"),  QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"), QStringLiteral("ON"),  QStringLiteral("USING"),  QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("PLAN"),
        QStringLiteral("ROWS"),  QStringLiteral("WINDOW"), QStringLiteral("FETCH"), QStringLiteral("OFFSET"),
        QStringLiteral("FOR"),   QStringLiteral("WITH")};
    return token.kind == SqlToken::Kind::Word && words.contains(token.text);
}

/// How the statement writes `name` (an identifier's own form when it needs no quotes).
QString sqlName(const SqlToken &token)
{
    if (token.kind == SqlToken::Kind::Word)
        return token.text;
    QString quoted = token.text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

/// The names the statement gives its own parts ("WITH name [(columns)] AS (…)").
QSet<QString> commonTableNames(const QList<SqlToken> &tokens)
{
    QSet<QString> names;
    for (qsizetype i = 0; i + 2 < tokens.size(); ++i) {
        if (!tokens.at(i).isName())
            continue;
        qsizetype at = i + 1;
        if (tokens.at(at).isSymbol(u'(')) {
            // A column list: names and commas up to its closing parenthesis.
            while (at < tokens.size() && !tokens.at(at).isSymbol(u')'))
                ++at;
            ++at;
        }
        if (at + 1 < tokens.size() && tokens.at(at).isWord("AS") && tokens.at(at + 1).isSymbol(u'('))
            names.insert(tokens.at(i).text);
    }
    return names;
}

struct Scope
{
    /// A query (SELECT or WITH) rather than an expression in parentheses.
    bool query = false;
    bool inFromList = false;
    bool expectTable = false;
};

} // namespace

const QString AdHocStatement::AgencyParam = QStringLiteral("KV_ADHOC_AGENCY");

AdHocStatement::Catalogue AdHocStatement::readCatalogue(TBaseDatabaseDataModule &session)
{
    Catalogue catalogue;
    ServerQuery relations(QStringLiteral("AdHocRelations"));
    relations.setSql(QStringLiteral(
        "select trim(RDB$RELATION_NAME), max(iif(RDB$FIELD_NAME = 'AGENCY_LINKNO', 1, 0)) "
        "from RDB$RELATION_FIELDS group by RDB$RELATION_NAME"));
    relations.open(session);
    for (DataSet &rows = relations.result(); !rows.eof(); rows.next()) {
        const QString name = rows.field(0).asString();
        catalogue.relations.insert(name);
        if (rows.field(1).asInteger() == 1)
            catalogue.agencyRelations.insert(name);
    }
    relations.close();
    ServerQuery routines(QStringLiteral("AdHocRoutines"));
    routines.setSql(QStringLiteral(
        "select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "union all select trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "union all select trim(RDB$PACKAGE_NAME) from RDB$PACKAGES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    routines.open(session);
    for (DataSet &rows = routines.result(); !rows.eof(); rows.next())
        catalogue.routines.insert(rows.field(0).asString());
    routines.close();
    return catalogue;
}

QString AdHocStatement::refusal(const QString &sql)
{
    return refusalOf(tokenize(sql));
}

QString AdHocStatement::scoped(const QString &sql, const Catalogue &catalogue)
{
    const std::optional<QList<SqlToken>> scanned = tokenize(sql);
    if (const QString refused = refusalOf(scanned); !refused.isEmpty())
        throw EViewPermissionException(refused);
    const QList<SqlToken> &tokens = *scanned;

    const QSet<QString> ownParts = commonTableNames(tokens);
    for (const QString &part : ownParts) {
        if (catalogue.relations.contains(part))
            throw EViewPermissionException(
                adHocTr("An ad-hoc query may not give a part of its statement the name of the table %1.").arg(part));
    }
    for (const SqlToken &token : tokens) {
        if (token.isName() && catalogue.routines.contains(token.text))
            throw EViewPermissionException(adHocTr("An ad-hoc query may not call %1.").arg(token.text));
    }

    QString text;
    qsizetype copied = 0;
    QList<Scope> scopes{Scope{true}};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken &token = tokens.at(i);
        Scope &scope = scopes.last();
        if (token.isSymbol(u'(')) {
            const bool query =
                i + 1 < tokens.size() && (tokens.at(i + 1).isWord("SELECT") || tokens.at(i + 1).isWord("WITH"));
            // In a table's place, parentheses hold a query or tables joined: a FROM list of their own.
            const bool joined = scope.expectTable && !query;
            scope.expectTable = false;
            scopes.append(Scope{query || joined, joined, joined});
            continue;
        }
        if (token.isSymbol(u')')) {
            if (scopes.size() == 1)
                throw EViewPermissionException(adHocTr("The ad-hoc query has a parenthesis that closes nothing."));
            scopes.removeLast();
            continue;
        }
        if (!scope.query)
            continue;
        if (scope.expectTable) {
            scope.expectTable = false;
            if (!token.isName())
                continue;
            if (ownParts.contains(token.text) || (token.kind == SqlToken::Kind::Word && token.text == u"RDB$DATABASE"))
                continue;
            if (!catalogue.agencyRelations.contains(token.text))
                throw EViewPermissionException(
                    adHocTr("An ad-hoc query may read only the agency's own tables; %1 is not one.").arg(token.text));
            const bool aliased = i + 1 < tokens.size() && tokens.at(i + 1).isName()
                && !followsTableWithoutAlias(tokens.at(i + 1));
            const QString name = sqlName(token);
            text += sql.mid(copied, token.start - copied);
            // The card key settings stay with the server module that deciphers.
            const QString keyFilter = token.text == u"VELOR_SETTINGS"
                ? QStringLiteral(" and ") + AgencyCipherKey::ExcludeKeySettingsCondition()
                : QString();
            text += QStringLiteral("(select * from %1 where AGENCY_LINKNO = :%2%3)").arg(name, AgencyParam, keyFilter);
            if (!aliased)
                text += u' ' + name;
            copied = token.end;
            continue;
        }
        if (token.isWord("FROM")) {
            // "IS [NOT] DISTINCT FROM" compares; it names no table.
            if (i > 0 && tokens.at(i - 1).isWord("DISTINCT"))
                continue;
            scope.inFromList = true;
            scope.expectTable = true;
        } else if (token.isWord("JOIN") || (token.isSymbol(u',') && scope.inFromList)) {
            scope.expectTable = scope.inFromList;
        } else if (endsFromList(token)) {
            scope.inFromList = false;
        }
    }
    if (scopes.size() != 1)
        throw EViewPermissionException(adHocTr("The ad-hoc query has a parenthesis that does not close."));
    text += sql.mid(copied);
    return text;
}
