/*
 * Holds the database side of the XML import: it builds parameterised SQL from table and column
 * declarations and runs it on the session's own attachment. Most look-ups share one transaction
 * and a cache of prepared statements keyed by SQL text, passing through statement, executed and
 * firstValue. Settings, invoice counters and synchronisation checks use short transactions of
 * their own, so they neither see nor depend on the import's uncommitted work. ConnectToDB comes
 * before a run and DisconnectFromDB after it, while the caller decides when to Commit or Rollback.
 * Many look-ups answer a database error as if nothing was found; others let it through.
 */
#include "features/xmlimport/server/tdmxml.h"

#include "data/currency.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "platform/exception.h"

#include <QDateTime>

using ImportTables::sqlName;

namespace {

// Written into the SQL by the two condition helpers and looked for again by executed and
// privateValue, which bind the agency's number to it. Sharing the name keeps both ends in step.
const QString AgencyParameter = QStringLiteral("AgencyNo");
constexpr int CountryVersionSetting = 39;

/// " and AGENCY_LINKNO = :AgencyNo" for a table an agency owns, else nothing.
QString agencyCondition(const TableDecl &table, const QString &alias = {})
{
    // An empty column name means the table belongs to no agency. The query then gets no condition
    // and no parameter, which is why the code that binds mostly asks hasParameter first.
    const QString column = ImportTables::agencyColumn(table);
    if (column.isEmpty())
        return {};
    // The text starts with " and", so it can only follow an existing where clause; agencyWhere
    // serves queries that have none. With alias "p" the column is written as "p." plus its name,
    // which joined queries need when both tables have a column of that name.
    return QStringLiteral(" and %1%2 = :%3").arg(alias.isEmpty() ? QString() : alias + u'.', column, AgencyParameter);
}

/// " where AGENCY_LINKNO = :AgencyNo" for a table an agency owns, else nothing.
QString agencyWhere(const TableDecl &table)
{
    const QString column = ImportTables::agencyColumn(table);
    return column.isEmpty() ? QString() : QStringLiteral(" where %1 = :%2").arg(column, AgencyParameter);
}

// Key columns count as numeric whatever their exact kind, so a key given as text has to pass
// WholeNumber before it reaches a query.
bool holdsNumbers(ColumnName column)
{
    const ColumnKind kind = column.declaration().kind;
    return column.declaration().isKeyKind() || kind == ColumnKind::Number;
}

/// The value of `text` as `column` holds it: a strict whole number for a number column.
std::optional<QVariant> boundKey(ColumnName column, const QString &text)
{
    // Text columns take the value exactly as given, with no trimming or change of case; callers
    // that want either do it beforehand.
    if (!holdsNumbers(column))
        return QVariant(text);
    // For a number column "12" becomes the number 12, while "12a" or an empty text gives nullopt.
    // The caller then answers "not found" without asking the database.
    const auto number = TdmXml::WholeNumber(text);
    return number ? std::optional<QVariant>(QVariant(*number)) : std::nullopt;
}

// Callers run this check before their try block. A column that does not belong to the table
// therefore raises an exception instead of passing for an empty look-up result.
void requireColumn(const TableDecl &table, ColumnName column)
{
    if (!table.find(column))
        throw Exception(QStringLiteral("%1 has no column %2").arg(table.tableName(), QString(column)));
}

/// A text of the current row's column, trimmed; empty for null.
QString trimmedText(FbStatement &query, int column)
{
    return query.isNull(column) ? QString() : query.value(column).toString().trimmed();
}

} // namespace

TdmXml::TdmXml(TBaseDatabaseDataModule &session) : m_session(session) {}

// The cached statements are released before the transaction they ran in, so none of them is still
// open when it goes.
TdmXml::~TdmXml()
{
    m_statements.clear();
    m_transaction.reset();
}

// Opens no connection of its own: it only succeeds when the session already holds a live one. The
// hold is taken once and kept for later calls, and DisconnectFromDB does not release it.
bool TdmXml::ConnectToDB()
{
    SessionConnection &connection = m_session.Connection();
    if (!connection.Holding() || !connection.Connected())
        return false;
    if (!m_hold)
        m_hold = std::make_unique<SessionConnectionHold>(connection, QStringLiteral("XmlImport"));
    return true;
}

// Ends the open cursors but keeps the prepared statements, the transaction and the hold on the
// connection, so a following run can use them again. Pending changes are neither committed nor
// rolled back here.
void TdmXml::DisconnectFromDB()
{
    for (const auto &statement : std::as_const(m_statements))
        statement->close();
    // The next run reads the columns again: the schema may have been upgraded in between.
    m_fieldDefs.clear();
}

// Asks the session for the attachment on each call instead of keeping a pointer, and raises an
// exception when there is none. The methods that catch database errors turn that exception into an
// empty result too.
FbAttachment &TdmXml::Database() const
{
    FbAttachment *attachment = m_session.Connection().Attachment();
    if (!attachment)
        throw Exception(QStringLiteral("Database Connection Not Assigned"));
    return *attachment;
}

// Starts a transaction on first use and again after a Commit or Rollback has ended the last one.
// Because the object can be replaced, callers should fetch it anew for each execution and not keep
// the reference across a commit.
FbTransaction &TdmXml::Transaction()
{
    if (!m_transaction || !m_transaction->isActive())
        m_transaction = std::make_unique<FbTransaction>(Database());
    return *m_transaction;
}

// Does nothing when no transaction is active, so it may be called twice or before any query. The
// next use of Transaction() starts a new one.
void TdmXml::Commit()
{
    if (m_transaction && m_transaction->isActive())
        m_transaction->commit();
}

// Undoes only what ran in the shared transaction. Work done in a transaction of its own, such as
// UpdateInvoiceNo and TouchInvoices, stays committed, and so do generator steps.
void TdmXml::Rollback()
{
    if (m_transaction && m_transaction->isActive())
        m_transaction->rollback();
}

qint64 TdmXml::AgencyNo() const
{
    return m_session.AgencyNo();
}

std::optional<qint64> TdmXml::WholeNumber(const QString &text)
{
    // Surrounding blanks are refused, not stripped: "12" gives 12, but " 12" gives nullopt.
    // Callers can therefore tell a malformed number from a good one.
    if (text.isEmpty() || text != text.trimmed())
        return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    // The conversion also fails for a number beyond 64 bits, so an overflowing text counts as no
    // number and never turns into another key.
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The whole SQL text is the cache key, so values belong in parameters; a value written into the
// text would add a new prepared statement for each different value. The same text always yields
// the same object, so a second use while its rows are still being read would disturb the first.
FbStatement &TdmXml::statement(const QString &sql)
{
    auto found = m_statements.constFind(sql);
    if (found == m_statements.constEnd())
        found = m_statements.insert(sql, std::make_shared<FbStatement>(Database(), Transaction(), sql));
    return **found;
}

// Binds the caller's values, adds the agency's number if the text asks for it, and returns the
// statement with its cursor open. Callers thus list only their own parameters, but have to finish
// with the rows before the same SQL runs again.
FbStatement &TdmXml::executed(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    FbStatement &query = statement(sql);
    for (const auto &[name, value] : values)
        query.bindValue(name, value);
    if (query.hasParameter(AgencyParameter))
        query.bindValue(AgencyParameter, AgencyNo());
    // The current transaction is passed on each execution because a cached statement can outlive
    // the transaction in which it was prepared.
    query.execute(Transaction());
    return query;
}

// Reads one column of one row and closes the cursor, leaving the cached statement ready for its
// next use. Without a row the result is an invalid QVariant, which callers turn into an empty
// text, 0 or an invalid date.
QVariant TdmXml::firstValue(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    FbStatement &query = executed(sql, values);
    QVariant result;
    if (query.next())
        result = query.value(0);
    query.close();
    return result;
}

// Gives an empty text in four cases: the key is not a whole number for a number column, no row
// matches, the stored value is null, or the query fails. Callers cannot tell these apart.
QString TdmXml::GetValueFromTable(const TableDecl &table, ColumnName field, ColumnName key, const QString &value)
{
    requireColumn(table, field);
    requireColumn(table, key);
    const auto bound = boundKey(key, value);
    if (!bound)
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where %3 = :Key%4")
                            .arg(sqlName(field), sqlName(table), sqlName(key), agencyCondition(table));
    try {
        return firstValue(sql, {{QStringLiteral("Key"), *bound}}).toString();
    } catch (const std::exception &) {
        // A look-up that fails finds nothing; the element handler then goes on without the value.
        return {};
    }
}

// A generator name cannot be passed as a parameter and has to be written into the SQL. Only names
// that a column of the imported tables declares are let through, compared without regard to case;
// any other raises an exception.
QString TdmXml::declaredGenerator(const QString &generator)
{
    for (const TableDecl *table : ImportTables::all()) {
        for (const ColumnDecl &column : table->columns) {
            if (column.generator && generator.compare(QLatin1String(column.generator), Qt::CaseInsensitive) == 0)
                return generator.toUpper();
        }
    }
    throw Exception(QStringLiteral("%1 is no generator of the imported tables").arg(generator));
}

// RDB$DATABASE holds exactly one row, so gen_id runs once and moves the generator by one.
// Generators stand outside transaction control: a later Rollback leaves a gap in the numbers and
// does not give the number back. A database error is passed on to the caller.
qint64 TdmXml::GetNextId(const QString &generator)
{
    const QString sql = QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(declaredGenerator(generator));
    return firstValue(sql, {}).toLongLong();
}

// For a table an agency owns, the maximum covers that agency's rows only. An empty table makes
// max() null, which comes back as 0.
qint64 TdmXml::GetHighestKey(const TableDecl &table)
{
    const QString key = table.generatedKey().columnName().toUpper();
    const QString sql = QStringLiteral("select max(%1) from %2%3").arg(key, sqlName(table), agencyWhere(table));
    return firstValue(sql, {}).toLongLong();
}

// The value set is the last number taken, not the next one: after setting 100, GetNextId returns
// 101.
void TdmXml::SetGeneratorId(const QString &generator, qint64 value)
{
    // SET GENERATOR takes no parameter: the value is a number formatted here, never text from elsewhere.
    FbStatement set(Database(), Transaction(),
                    QStringLiteral("set generator %1 to %2").arg(declaredGenerator(generator)).arg(value));
    set.execute(Transaction());
}

bool TdmXml::ResetGenerators(bool, const QString &, const QString &)
{
    return true;
}

QString TdmXml::PairLine(const QString &first, const QString &second)
{
    return first.trimmed() + u'=' + second.trimmed();
}

QString TdmXml::CodeLine(qint64 code, const QString &description, const QString &value)
{
    // Equals signs inside the texts become hyphens, so the only one left in the line is the
    // separator after the code. Code 7 with "Mail=List" and "A" gives "7={Mail-List}{A}".
    auto part = [](const QString &text) { return QString(text.trimmed()).replace(u'=', u'-'); };
    // The two texts go in together in one arg call, so a "%3" that happens to stand in the
    // description is kept as text and not replaced by the value.
    return QStringLiteral("%1={%2}{%3}").arg(code).arg(part(description), part(value));
}

// Returns one "first=second" line per row in the order of the third column. The columns are
// checked before the try block, so a wrong one raises an exception, while a database error gives
// an empty list.
QStringList TdmXml::PrepareList(const TableDecl &table, ColumnName first, ColumnName second, ColumnName orderBy)
{
    for (const ColumnName column : {first, second, orderBy})
        requireColumn(table, column);
    const QString sql = QStringLiteral("select %1, %2 from %3%4 order by %5")
                            .arg(sqlName(first), sqlName(second), sqlName(table), agencyWhere(table), sqlName(orderBy));
    QStringList lines;
    try {
        FbStatement &query = statement(sql);
        if (query.hasParameter(AgencyParameter))
            query.bindValue(AgencyParameter, AgencyNo());
        query.execute(Transaction());
        while (query.next())
            lines << PairLine(trimmedText(query, 0), trimmedText(query, 1));
    } catch (const std::exception &) {
        // Lines already collected are dropped as well: the caller gets the whole list or an empty
        // one, never a part of it.
        return {};
    }
    return lines;
}

// Takes the lines of PrepareList apart again, with the text as the item's name and the left part
// as its number. A line whose left part is no whole number, as with a null key, is left out.
QList<TdmXml::ListItem> TdmXml::PrepareList1(const TableDecl &table, ColumnName key, ColumnName text,
                                             ColumnName orderBy)
{
    QList<ListItem> items;
    for (const QString &line : PrepareList(table, key, text, orderBy)) {
        if (const auto number = WholeNumber(XmlImport::TextBefore(line, QStringLiteral("="))))
            items.append({XmlImport::TextAfter(line, QStringLiteral("=")), *number});
    }
    return items;
}

QStringList TdmXml::PrepareCodeList()
{
    using namespace ReferenceTables;
    // The inner join leaves out a code whose category does not exist. Rows are sorted by category
    // description and then by code value, and CodeLine puts both texts into the line.
    const QString sql = QStringLiteral("select c.%1, m.%2, c.%3 from %4 c join %5 m on m.%6 = c.%7 order by m.%2, c.%3")
                            .arg(sqlName(MarketingCodeCols::CodeNo), sqlName(MarketingCategoryCols::DESCRIPTION),
                                 sqlName(MarketingCodeCols::CodeValue), sqlName(MarketingCode),
                                 sqlName(MarketingCategory), sqlName(MarketingCategoryCols::CATEGORYNO),
                                 sqlName(MarketingCodeCols::Category_LinkNo));
    QStringList lines;
    try {
        FbStatement &query = statement(sql);
        query.execute(Transaction());
        while (query.next())
            lines << CodeLine(query.value(0).toLongLong(), trimmedText(query, 1), trimmedText(query, 2));
    } catch (const std::exception &) {
        return {};
    }
    return lines;
}

namespace {

/// An amount as "0.##": rounded half away from zero to cents, without trailing zeros.
QString amountText(const Currency &amount)
{
    // The raw value counts ten-thousandths, so dividing by 100 gives cents. Adding or subtracting
    // 50 first rounds halves away from zero, since integer division cuts towards zero: 12.345 is
    // raw 123450, becomes 123500 and gives 1235 cents.
    const qint64 raw = amount.raw();
    const qint64 cents = (raw < 0 ? raw - 50 : raw + 50) / 100;
    const qint64 whole = cents / 100;
    // A whole part of 0 has no sign of its own, so the minus is added by hand: raw -5000 gives -50
    // cents, whole 0 and the text "-0.5". An amount that rounds to 0 cents gets no minus.
    QString text = (cents < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    // Padding to two digits keeps 5 cents as "05" and not "5". The loop then removes zeros from
    // the right: "50" becomes "5", and "00" becomes empty, which also drops the decimal point.
    QString fraction = QStringLiteral("%1").arg(qAbs(cents % 100), 2, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? text : text + u'.' + fraction;
}

/// The whole numbers of the first column of every row.
QSet<qint64> numbersOf(FbStatement &query)
{
    QSet<qint64> numbers;
    while (query.next()) {
        // A null is skipped because toLongLong would turn it into 0 and report a key that no row
        // holds. Repeated numbers collapse in the set.
        if (!query.isNull(0))
            numbers.insert(query.value(0).toLongLong());
    }
    return numbers;
}

} // namespace

// An empty set can mean that the profile has no address types, that its number is malformed or
// that the query failed.
QSet<qint64> TdmXml::GetAddrTypes(const QString &profileNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    if (!profile)
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where %3 = :Profile%4")
                            .arg(sqlName(AddrInstanceCols::AddrType_LinkNo), sqlName(AddrInstance),
                                 sqlName(AddrInstanceCols::Profile_LinkNo), agencyCondition(AddrInstance));
    try {
        return numbersOf(executed(sql, {{QStringLiteral("Profile"), *profile}}));
    } catch (const std::exception &) {
        return {};
    }
}

// True means that the statement ran, not that a row was deleted. The deletion happens in the
// shared transaction, so it becomes final with Commit and a Rollback brings the rows back.
bool TdmXml::DeleteAddrInstance(const QString &profileNo, const QString &addrTypeNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const auto type = WholeNumber(addrTypeNo);
    if (!profile || !type)
        return false;
    const QString sql = QStringLiteral("delete from %1 where %2 = :Profile and %3 = :Type%4")
                            .arg(sqlName(AddrInstance), sqlName(AddrInstanceCols::Profile_LinkNo),
                                 sqlName(AddrInstanceCols::AddrType_LinkNo), agencyCondition(AddrInstance));
    try {
        executed(sql, {{QStringLiteral("Profile"), *profile}, {QStringLiteral("Type"), *type}});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QSet<qint64> TdmXml::GetCommTypes(const QString &profileNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    if (!profile)
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where %3 = 'Y' and %4 = :Profile%5")
                            .arg(sqlName(CommunicationCols::CommType_LinkNo), sqlName(Communication),
                                 sqlName(CommunicationCols::IsPrimary), sqlName(CommunicationCols::Profile_LinkNo),
                                 agencyCondition(Communication));
    try {
        return numbersOf(executed(sql, {{QStringLiteral("Profile"), *profile}}));
    } catch (const std::exception &) {
        return {};
    }
}

// Deletes nothing: the profile's primary entries of this type only lose their mark, going from 'Y'
// to 'N', after which GetCommTypes no longer lists the type. The result is true even when no entry
// was marked.
bool TdmXml::ReplaceCommType(const QString &profileNo, const QString &commType)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const auto type = WholeNumber(commType);
    if (!profile || !type)
        return false;
    const QString primary = sqlName(CommunicationCols::IsPrimary);
    const QString sql = QStringLiteral("update %1 set %2 = 'N' where %3 = :Profile and %4 = :Type and %2 = 'Y'%5")
                            .arg(sqlName(Communication), primary, sqlName(CommunicationCols::Profile_LinkNo),
                                 sqlName(CommunicationCols::CommType_LinkNo), agencyCondition(Communication));
    try {
        executed(sql, {{QStringLiteral("Profile"), *profile}, {QStringLiteral("Type"), *type}});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Looks a branch up by number, identifier or name and returns its number as text. If several
// branches share an identifier or name, the one with the lowest number wins.
QString TdmXml::FindBranch(BranchMatch match, const QString &value)
{
    using namespace SettingsTables;
    if (match == BranchMatch::BranchNo)
        return GetValueFromTable(Branch, BranchCols::BranchNo, BranchCols::BranchNo, value);
    // Identifiers and names are compared in upper case on both sides: BRANCH keeps no upper-case copy of them.
    const ColumnName column = match == BranchMatch::BranchId ? BranchCols::BranchID : BranchCols::Name;
    const QString key = value.trimmed().toUpper();
    if (key.isEmpty())
        return {};
    const QString sql = QStringLiteral("select first 1 %1 from %2 where upper(%3) = :Key%4 order by %1")
                            .arg(sqlName(BranchCols::BranchNo), sqlName(Branch), sqlName(column),
                                 agencyCondition(Branch));
    try {
        return firstValue(sql, {{QStringLiteral("Key"), key}}).toString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TdmXml::FindBank(const QString &bankNo)
{
    using namespace SettingsTables;
    return GetValueFromTable(Bank, BankCols::BankNo, BankCols::BankNo, bankNo);
}

QString TdmXml::FindArc(const QString &arcNo)
{
    using namespace SettingsTables;
    return GetValueFromTable(ArcBranch, ArcBranchCols::ARCNo, ArcBranchCols::ARCNo, arcNo);
}

QString TdmXml::FindProfile(ProfileMatch match, const QString &value, const QString &profileType)
{
    using namespace ProfilesTables;
    // The number is the default match, so the first case has nothing to set. Only the name is
    // trimmed and put in upper case, because its column holds upper-case text; the other
    // identifiers have to match exactly as given.
    ColumnName column = ProfileCols::ProfileNo;
    QString key = value;
    switch (match) {
    case ProfileMatch::ProfileNo:
        break;
    case ProfileMatch::InterfaceId:
        column = ProfileCols::InterfaceID;
        break;
    case ProfileMatch::WebId:
        column = ProfileCols::WebId;
        break;
    case ProfileMatch::Name:
        column = ProfileCols::NameUpper;
        key = value.trimmed().toUpper();
        break;
    }
    const auto bound = boundKey(column, key);
    // The emptiness check stands beside boundKey because a text column accepts an empty key, which
    // would otherwise find a profile whose identifier or name is stored empty. A name of blanks
    // alone is also empty by now.
    if (!bound || key.isEmpty())
        return {};
    QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Key%4")
                      .arg(sqlName(ProfileCols::ProfileNo), sqlName(Profile), sqlName(column),
                           agencyCondition(Profile));
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Key"), *bound}};
    // The type is optional and narrows the search only when given. The order by clause is added
    // after this step, since no further condition may follow it.
    if (!profileType.isEmpty()) {
        sql += QStringLiteral(" and %1 = :Type").arg(sqlName(ProfileCols::ProfileType_LinkCode));
        values.append({QStringLiteral("Type"), profileType});
    }
    try {
        return firstValue(sql + QStringLiteral(" order by %1").arg(sqlName(ProfileCols::ProfileNo)), values).toString();
    } catch (const std::exception &) {
        return {};
    }
}

namespace {

/// " and PROFILETYPE_LINKCODE = :Type" with its value, for a profile type that is given.
QString profileTypeCondition(const QString &profileType, QList<std::pair<QString, QVariant>> &values,
                             const QString &alias = {})
{
    if (profileType.isEmpty())
        return {};
    values.append({QStringLiteral("Type"), profileType});
    return QStringLiteral(" and %1%2 = :Type")
        .arg(alias.isEmpty() ? QString() : alias + u'.', sqlName(ProfilesTables::ProfileCols::ProfileType_LinkCode));
}

} // namespace

// Both identifier and agent must match, and among several profiles the lowest number wins. An
// empty identifier or an agent number that is not whole ends the search before any query.
QString TdmXml::FindProfileByAgent(const QString &interfaceId, const QString &agentNo, const QString &profileType)
{
    using namespace ProfilesTables;
    const auto agent = WholeNumber(agentNo);
    if (interfaceId.isEmpty() || !agent)
        return {};
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Id"), interfaceId}, {QStringLiteral("Agent"), *agent}};
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Id and %4 = :Agent%5%6 order by %1")
                            .arg(sqlName(ProfileCols::ProfileNo), sqlName(Profile), sqlName(ProfileCols::InterfaceID),
                                 sqlName(ProfileCols::PrimaryAgent_LinkNo), agencyCondition(Profile),
                                 profileTypeCondition(profileType, values));
    try {
        return firstValue(sql, values).toString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TdmXml::FindProfileByWebLogin(const QString &webId, const QString &webPassword, const QString &profileType)
{
    using namespace ProfilesTables;
    // Either part being empty ends the search, so a profile stored with an empty identifier or
    // password cannot match a document that leaves them out.
    if (webId.isEmpty() || webPassword.isEmpty())
        return {};
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Id"), webId}, {QStringLiteral("Password"), webPassword}};
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Id and %4 = :Password%5%6 order by %1")
                            .arg(sqlName(ProfileCols::ProfileNo), sqlName(Profile), sqlName(ProfileCols::WebId),
                                 sqlName(ProfileCols::WebPassword), agencyCondition(Profile),
                                 profileTypeCondition(profileType, values));
    try {
        return firstValue(sql, values).toString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TdmXml::FindProfileByPrimaryEmail(const QString &email, const QString &profileType)
{
    using namespace ProfilesTables;
    if (email.isEmpty())
        return {};
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Value"), email}};
    const QString sql =
        QStringLiteral("select first 1 p.%1 from %2 p where exists (select 1 from %3 c where c.%4 = p.%1 and c.%5 = "
                       ":Value and c.%6 = 3 and c.%7 = 'Y')%8%9 order by p.%1")
            .arg(sqlName(ProfileCols::ProfileNo), sqlName(Profile), sqlName(Communication),
                 sqlName(CommunicationCols::Profile_LinkNo), sqlName(CommunicationCols::CommValue),
                 sqlName(CommunicationCols::CommType_LinkNo), sqlName(CommunicationCols::IsPrimary),
                 agencyCondition(Profile, QStringLiteral("p")), profileTypeCondition(profileType, values, QStringLiteral("p")));
    try {
        return firstValue(sql, values).toString();
    } catch (const std::exception &) {
        return {};
    }
}

// Unlike the Find look-ups, this lets a database error through, so nullopt means only that the key
// is no whole number or that no row has it. Every column of the row is in the result under its
// upper-case name; a null column is present with an invalid value.
std::optional<QHash<QString, QVariant>> TdmXml::GetRow(const TableDecl &table, ColumnName key, const QString &value)
{
    requireColumn(table, key);
    const auto number = WholeNumber(value);
    if (!number)
        return std::nullopt;
    const QString sql = QStringLiteral("select * from %1 where %2 = :Key%3")
                            .arg(sqlName(table), sqlName(key), agencyCondition(table));
    FbStatement &query = executed(sql, {{QStringLiteral("Key"), *number}});
    std::optional<QHash<QString, QVariant>> row;
    if (query.next()) {
        row.emplace();
        const QList<FbColumn> &columns = query.columns();
        for (int i = 0; i < columns.size(); ++i)
            row->insert(columns.at(i).name.toUpper(), query.isNull(i) ? QVariant() : query.value(i));
    }
    query.close();
    return row;
}

// Reaches the passenger through the table linking it to the profile, so someone of the same name
// under another profile is not found. The given name is trimmed and put in upper case, while the
// stored one is only put in upper case.
QString TdmXml::FindProfilePassenger(const QString &profileNo, const QString &name)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const QString key = name.trimmed().toUpper();
    if (!profile || key.isEmpty())
        return {};
    const QString sql =
        QStringLiteral("select first 1 t.%1 from %2 t join %3 l on l.%4 = t.%1 where l.%5 = :Profile and "
                       "upper(t.%6) = :Name%7 order by t.%1")
            .arg(sqlName(PassengerCols::PassengerNo), sqlName(Passenger), sqlName(ProfilePassenger),
                 sqlName(ProfilePassengerCols::Passenger_LinkNo), sqlName(ProfilePassengerCols::Profile_LinkNo),
                 sqlName(PassengerCols::Name), agencyCondition(Passenger, QStringLiteral("t")));
    try {
        return firstValue(sql, {{QStringLiteral("Profile"), *profile}, {QStringLiteral("Name"), key}}).toString();
    } catch (const std::exception &) {
        return {};
    }
}

bool TdmXml::HasCommunication(const QString &profileNo, const QString &value, const QString &isPrimary,
                              const QString &passengerNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    if (!profile)
        return false;
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Profile"), *profile},
                                               {QStringLiteral("Value"), value},
                                               {QStringLiteral("IsPrimary"), isPrimary}};
    const QString passenger = sqlName(CommunicationCols::Passenger_LinkNo);
    // Without a usable passenger number the search covers only entries that belong to no
    // passenger, not those of all passengers. With "15" it covers only that passenger's entries.
    // The two forms are different SQL texts and are cached separately.
    QString traveler = QStringLiteral(" and %1 is null").arg(passenger);
    if (const auto passengerKey = WholeNumber(passengerNo)) {
        traveler = QStringLiteral(" and %1 = :Passenger").arg(passenger);
        values.append({QStringLiteral("Passenger"), *passengerKey});
    }
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Profile and %4 = :Value and %5 = "
                                       ":IsPrimary%6%7")
                            .arg(sqlName(CommunicationCols::CommNo), sqlName(Communication),
                                 sqlName(CommunicationCols::Profile_LinkNo), sqlName(CommunicationCols::CommValue),
                                 sqlName(CommunicationCols::IsPrimary), traveler, agencyCondition(Communication));
    try {
        // The selected column is the entry's own key, so a valid value means that a row was found.
        // A failed query also answers false, the same as a missing entry.
        return firstValue(sql, values).isValid();
    } catch (const std::exception &) {
        return false;
    }
}

// All given columns have to match for an address to count as the same one. With an empty list of
// values the profile's address with the lowest number is returned.
QString TdmXml::FindAddress(const QString &profileNo, const QList<std::pair<ColumnName, QString>> &values)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    if (!profile)
        return {};
    QList<std::pair<QString, QVariant>> bound{{QStringLiteral("Profile"), *profile}};
    QString conditions;
    for (const auto &[column, value] : values) {
        requireColumn(Address, column);
        // Names come from the number of values bound so far. The profile is already the first, so
        // the columns get V1, V2 and so on, each distinct even if a column is given twice.
        const QString parameter = QStringLiteral("V%1").arg(bound.size());
        // The coalesce makes a null column equal to an empty text; a plain comparison with null is
        // never true in SQL, so such an address would not be found.
        conditions += QStringLiteral(" and coalesce(%1, '') = :%2").arg(sqlName(column), parameter);
        bound.append({parameter, value});
    }
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Profile%4%5 order by %1")
                            .arg(sqlName(AddressCols::AddressNo), sqlName(Address),
                                 sqlName(AddressCols::Profile_LinkNo), conditions, agencyCondition(Address));
    try {
        return firstValue(sql, bound).toString();
    } catch (const std::exception &) {
        return {};
    }
}

// Returns the number of the address that the profile uses for this address type, not the key of
// the linking row. If there are several, the lowest address number is taken.
QString TdmXml::FindAddrInstanceAddress(const QString &profileNo, const QString &addrTypeNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const auto type = WholeNumber(addrTypeNo);
    if (!profile || !type)
        return {};
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Profile and %4 = :Type%5 order by %1")
                            .arg(sqlName(AddrInstanceCols::Address_LinkNo), sqlName(AddrInstance),
                                 sqlName(AddrInstanceCols::Profile_LinkNo), sqlName(AddrInstanceCols::AddrType_LinkNo),
                                 agencyCondition(AddrInstance));
    try {
        return firstValue(sql, {{QStringLiteral("Profile"), *profile}, {QStringLiteral("Type"), *type}}).toString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TdmXml::FindProfMoreField(const QString &profileNo, const QString &moreFieldCatNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const auto category = WholeNumber(moreFieldCatNo);
    if (!profile || !category)
        return {};
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = :Profile and %4 = :Category%5 order by %1")
                            .arg(sqlName(ProfMoreFieldCols::ProfMoreFieldNo), sqlName(ProfMoreField),
                                 sqlName(ProfMoreFieldCols::Profile_LinkNo),
                                 sqlName(ProfMoreFieldCols::MoreFieldCat_LinkNo), agencyCondition(ProfMoreField));
    try {
        return firstValue(sql, {{QStringLiteral("Profile"), *profile}, {QStringLiteral("Category"), *category}})
            .toString();
    } catch (const std::exception &) {
        return {};
    }
}

// Compares without regard to case but does not trim, so blanks around the value count. The lowest
// key wins if several rows carry the same text.
QString TdmXml::FindKeyByUpperText(const TableDecl &table, ColumnName key, ColumnName text, const QString &value)
{
    requireColumn(table, key);
    requireColumn(table, text);
    const QString sql = QStringLiteral("select first 1 %1 from %2 where upper(%3) = :Text%4 order by %1")
                            .arg(sqlName(key), sqlName(table), sqlName(text), agencyCondition(table));
    try {
        return firstValue(sql, {{QStringLiteral("Text"), value.toUpper()}}).toString();
    } catch (const std::exception &) {
        return {};
    }
}

bool TdmXml::HasGroup(const QString &profileNo, const QString &typeNo, const QString &value)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    const auto type = WholeNumber(typeNo);
    if (!profile || !type)
        return false;
    // Counts instead of fetching a key, because only existence matters here. Case is ignored on
    // both sides.
    const QString sql = QStringLiteral("select count(*) from %1 where %2 = :Profile and %3 = :Type and upper(%4) = :Value%5")
                            .arg(sqlName(Marketing), sqlName(MarketingCols::Profile_LinkNo),
                                 sqlName(MarketingCols::MarketingType_LinkNo), sqlName(MarketingCols::MarketingValue),
                                 agencyCondition(Marketing));
    try {
        return firstValue(sql, {{QStringLiteral("Profile"), *profile},
                                {QStringLiteral("Type"), *type},
                                {QStringLiteral("Value"), value.toUpper()}})
                   .toLongLong()
               > 0;
    } catch (const std::exception &) {
        return false;
    }
}

QSet<qint64> TdmXml::CheckedCodes(const QString &profileNo)
{
    using namespace ProfilesTables;
    const auto profile = WholeNumber(profileNo);
    if (!profile)
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where %3 = :Profile and %4 = 'Y'%5")
                            .arg(sqlName(ProfileMarketingCols::Code_LinkNo), sqlName(ProfileMarketing),
                                 sqlName(ProfileMarketingCols::Profile_LinkNo),
                                 sqlName(ProfileMarketingCols::Checked), agencyCondition(ProfileMarketing));
    try {
        return numbersOf(executed(sql, {{QStringLiteral("Profile"), *profile}}));
    } catch (const std::exception &) {
        return {};
    }
}

// Writes in the shared transaction, so the change waits for Commit. The result tells whether the
// statement ran; it is also true when no row has the key.
bool TdmXml::UpdateColumn(const TableDecl &table, ColumnName column, const QVariant &value, ColumnName key,
                          qint64 keyValue)
{
    requireColumn(table, column);
    requireColumn(table, key);
    const QString sql = QStringLiteral("update %1 set %2 = :Value where %3 = :Key%4")
                            .arg(sqlName(table), sqlName(column), sqlName(key), agencyCondition(table));
    try {
        executed(sql, {{QStringLiteral("Value"), value}, {QStringLiteral("Key"), keyValue}}).close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

const CipherKey &TdmXml::AgencyCipherKey() const
{
    return m_session.AgencySettings().CipherKey;
}

// A setting that is missing, unreadable or not a number gives 0.
int TdmXml::CountryVersionNo()
{
    return agencySetting(CountryVersionSetting).trimmed().toInt();
}

// Each table's columns are read once and kept until DisconnectFromDB clears them. The returned
// reference, and the pointers FieldDef gives into it, must not be used after that.
const QList<FbColumn> &TdmXml::GetFieldDefs(const TableDecl &table)
{
    const QString name = sqlName(table);
    auto found = m_fieldDefs.constFind(name);
    if (found == m_fieldDefs.constEnd()) {
        // Prepared, never run: the statement's metadata is what the database declares.
        FbStatement columns(Database(), Transaction(), QStringLiteral("select * from %1").arg(name));
        found = m_fieldDefs.insert(name, columns.columns());
    }
    return *found;
}

const FbColumn *TdmXml::FieldDef(const TableDecl &table, const QString &column)
{
    for (const FbColumn &definition : GetFieldDefs(table)) {
        if (definition.name.compare(column, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

QString TdmXml::FieldValueAsString(const FbColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Amounts are recognised by the type of the value before the column type is looked at, so they
    // always take the fixed cents format and not the text form of the switch below.
    if (value.typeId() == qMetaTypeId<Currency>())
        return amountText(value.value<Currency>());
    switch (column.type) {
    case FbType::Date:
    case FbType::Timestamp: {
        // A date column has no time, so midnight is added and both types share one format: 5 March
        // 2024 gives "2024-03-05T00:00:00.000".
        const QDateTime moment =
            column.type == FbType::Date ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    }
    case FbType::BinaryBlob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    case FbType::Float:
    case FbType::Double:
        // The default number format keeps at most six significant digits: 1234.5678 becomes
        // "1234.57".
        return QString::number(value.toDouble());
    default:
        return value.toString();
    }
}

// Reads one value in a transaction that lives only for this call, with a statement that is not
// cached. It sees what is committed at that moment, and neither ends nor reads the pending changes
// of the import's shared transaction.
QVariant TdmXml::privateValue(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    FbTransaction own(Database());
    FbStatement query(Database(), own, sql);
    for (const auto &[name, value] : values)
        query.bindValue(name, value);
    if (query.hasParameter(AgencyParameter))
        query.bindValue(AgencyParameter, AgencyNo());
    query.execute(own);
    QVariant result;
    if (query.next())
        result = query.value(0);
    query.close();
    own.commit();
    return result;
}

bool TdmXml::CheckSyncEnabled()
{
    using namespace ReferenceTables;
    // A step of 0 reads the generator's current value without moving it. That value is the number
    // of this database copy; it is compared with the stored rows here and in
    // CheckIsSyncPrimaryDatabase.
    const qint64 copy = privateValue(QStringLiteral("select gen_id(SYNCDBGUIDNO_PTR, 0) from RDB$DATABASE"), {})
                            .toLongLong();
    // A number that is not positive means this copy has none, so the table need not be asked.
    // Errors of either query are passed on and not answered with false.
    if (copy <= 0)
        return false;
    const QString sql = QStringLiteral("select count(*) from %1 where %2 = :Copy%3")
                            .arg(sqlName(SyncDBGuid), sqlName(SyncDBGuidCols::SYNCDBGUIDNO),
                                 agencyCondition(SyncDBGuid));
    return privateValue(sql, {{QStringLiteral("Copy"), copy}}).toLongLong() > 0;
}

bool TdmXml::CheckIsSyncPrimaryDatabase()
{
    using namespace ReferenceTables;
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = 'Y' and %4 = 'Y'%5 order by %1")
                            .arg(sqlName(SyncDBGuidCols::SYNCDBGUIDNO), sqlName(SyncDBGuid),
                                 sqlName(SyncDBGuidCols::ISACTIVE), sqlName(SyncDBGuidCols::ISPRIMARY),
                                 agencyCondition(SyncDBGuid));
    const qint64 primary = privateValue(sql, {}).toLongLong();
    const qint64 copy = privateValue(QStringLiteral("select gen_id(SYNCDBGUIDNO_PTR, 0) from RDB$DATABASE"), {})
                            .toLongLong();
    // The test for a positive number matters when no active primary row exists: the query then
    // gives 0, and a generator still at 0 would otherwise count as a match.
    return primary > 0 && copy == primary;
}

// Reads one numbered setting of the agency as text. A missing row, a null and a failed query all
// give an empty text, so callers cannot tell them apart.
QString TdmXml::agencySetting(int fieldNo)
{
    using namespace SettingsTables;
    const QString sql = QStringLiteral("select %1 from %2 where %3 = :FieldNo%4")
                            .arg(sqlName(VelorSettingsCols::FieldStrValue), sqlName(VelorSettings),
                                 sqlName(VelorSettingsCols::FieldNo), agencyCondition(VelorSettings));
    try {
        return privateValue(sql, {{QStringLiteral("FieldNo"), fieldNo}}).toString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TdmXml::GetAgencyGUID()
{
    return agencySetting(47);
}

QString TdmXml::GetCipherTest()
{
    return agencySetting(48);
}

namespace {

// GetInvoiceNum and UpdateInvoiceNo both take the column from here, so the counter read and the
// counter written are the same one for a given kind of invoice.
QString invoiceCounter(bool isRefund)
{
    using namespace SettingsTables;
    return sqlName(isRefund ? BranchCols::KSPRefundInvoiceNextNo : BranchCols::KSPInvoiceNextNo);
}

} // namespace

// Only reads the branch's counter and does not advance it; a new value is stored by
// UpdateInvoiceNo. The result is 0 for an unknown branch, an empty counter or a failed query.
qint64 TdmXml::GetInvoiceNum(qint64 branchNo, bool isRefund)
{
    using namespace SettingsTables;
    const QString sql = QStringLiteral("select %1 from %2 where %3 = :Branch%4")
                            .arg(invoiceCounter(isRefund), sqlName(Branch), sqlName(BranchCols::BranchNo),
                                 agencyCondition(Branch));
    try {
        return privateValue(sql, {{QStringLiteral("Branch"), branchNo}}).toLongLong();
    } catch (const std::exception &) {
        return 0;
    }
}

// Stores the number exactly as given, without adding one, and commits at once in its own
// transaction. A later Rollback of the import therefore does not bring the old counter back.
bool TdmXml::UpdateInvoiceNo(qint64 invoiceNo, qint64 branchNo, bool isRefund)
{
    using namespace SettingsTables;
    const QString sql = QStringLiteral("update %1 set %2 = :Number where %3 = :Branch%4")
                            .arg(sqlName(Branch), invoiceCounter(isRefund), sqlName(BranchCols::BranchNo),
                                 agencyCondition(Branch));
    try {
        FbTransaction own(Database());
        FbStatement update(Database(), own, sql);
        update.bindValue(QStringLiteral("Number"), invoiceNo);
        update.bindValue(QStringLiteral("Branch"), branchNo);
        update.bindValue(AgencyParameter, AgencyNo());
        update.execute(own);
        // An update that matches no branch is no database error, so the row count decides whether
        // the number was really stored. A false result covers both that case and an exception.
        const bool stored = update.rowsAffected() > 0;
        own.commit();
        return stored;
    } catch (const std::exception &) {
        return false;
    }
}

// Without a matching entry max() is null and the date is invalid, which callers have to test. A
// database error is passed on, unlike in the Find look-ups.
QDate TdmXml::LatestClosingEntryDate()
{
    using namespace AccountingTables;
    const QString sql = QStringLiteral("select max(%1) from %2 where %3 = 2%4")
                            .arg(sqlName(JECols::CreationDate), sqlName(JE), sqlName(JECols::JEType_LinkNo),
                                 agencyCondition(JE));
    return firstValue(sql, {}).toDate();
}

// Takes the first row only; a missing row or a null gives an invalid date.
QDate TdmXml::GlobalEndOfPeriod()
{
    using namespace SettingsTables;
    const QString sql = QStringLiteral("select %1 from %2%3")
                            .arg(sqlName(VelorGlobalCols::EOPDATE), sqlName(VelorGlobal), agencyWhere(VelorGlobal));
    return firstValue(sql, {}).toDate();
}

// Sets a column to its own value, so no data changes, yet the database treats each row as updated
// and runs any update triggers on it. The shared transaction must no longer hold uncommitted
// changes to these invoices, because the separate transaction used here would conflict with them.
void TdmXml::TouchInvoices(const QList<qint64> &invoiceNos)
{
    using namespace AccountingTables;
    if (invoiceNos.isEmpty())
        return;
    const QString issued = sqlName(InvoiceCols::IssueDate);
    const QString sql = QStringLiteral("update %1 set %2 = %2 where %3 = :Touched%4")
                            .arg(sqlName(Invoice), issued, sqlName(InvoiceCols::InvoiceNo), agencyCondition(Invoice));
    // A row another workstation holds fails the touch at once rather than holding up the end of the run.
    FbTransaction own(Database(), {.wait = false});
    try {
        FbStatement touch(Database(), own, sql);
        // One prepared statement serves all invoices and the commit follows the loop, so either
        // every invoice is touched or, after a failure on one of them, none is.
        for (const qint64 invoiceNo : invoiceNos) {
            touch.bindValue(QStringLiteral("Touched"), invoiceNo);
            if (touch.hasParameter(AgencyParameter))
                touch.bindValue(AgencyParameter, AgencyNo());
            touch.execute(own);
        }
        own.commit();
    } catch (...) {
        // The commit itself can be what failed, so the transaction is rolled back only if it is
        // still active. The exception then goes on to the caller, who decides what a failed touch
        // means for the run.
        if (own.isActive())
            own.rollback();
        throw;
    }
}
