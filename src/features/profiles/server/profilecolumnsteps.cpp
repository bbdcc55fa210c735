/*
 * Builds the parts of a manager's SQL that concern the profile "P" from the result column list.
 * ColumnFlagsOf first reduces the list to flags, the join steps then append to the generator's
 * FROM list, and the select and sort steps append to its SELECT and ORDER BY. The generator is the
 * shared state, and order matters: a join's ON condition may name aliases that earlier joins
 * brought in, and positions in ORDER BY can be looked up only after the select items are there.
 * MoveResCardFirst differs in that it rebuilds a FROM list already written.
 */
#include "features/profiles/server/profilecolumnsteps.h"

#include "features/query/sql/tcollist.h"

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace ManagerSteps {

namespace {

// A category's table name is this text followed by its number, which MoreFieldNumbers cuts off
// again.
const QString kMoreFieldsTable = QStringLiteral("MOREFIELDSTABLE");

// IncludesTable answers with an index, so 0 is a hit and a negative number means absent. A null
// list includes nothing.
bool includes(const TColList *columns, const char *table)
{
    return columns && columns->IncludesTable(QString::fromLatin1(table)) >= 0;
}

} // namespace

// A null list leaves the flags at their defaults. It must return early because MoreFieldNumbers
// takes the list by reference.
ColumnFlags ColumnFlagsOf(const TColList *columns, TManagerOverride entryOverride)
{
    ColumnFlags f;
    if (!columns)
        return f;
    f.addr = includes(columns, "ADDRESS");
    f.addrDef = includes(columns, "ADDRINSTANCE");
    f.comm = includes(columns, "COMMUNICATION");
    f.specialDate = includes(columns, "SPECIALDATE");
    f.profTravCat = includes(columns, "PROFILETRVLCAT");
    f.mark = includes(columns, "PROFILEMARKETING");
    f.act = includes(columns, "ACTIVITY");
    f.actDates = includes(columns, "ACTDATETIME");
    f.cards = includes(columns, "CC");
    // In the activity manager a RESCARD column does not raise this flag, whereas the destination,
    // reservation and provider flags below do not depend on the manager.
    f.resCard = entryOverride != moActivity && includes(columns, "RESCARD");
    f.resDestination = includes(columns, "RESCARDDESTINATION");
    f.reservation = includes(columns, "RESCARDRESERVATION");
    f.provider = includes(columns, "RESCARDPROVIDER");
    // One flag for seven tables: a column of the traveler, of the link to the profile, of the
    // traveler's address or of a primary communication is enough.
    for (const char *table : {"PASSENGER", "PROFILEPASSENGER", "PASSENGERADDRTABLE", "TRAVELER/CONTACTPRIMARYEMAILTABLE",
                              "TRAVELER/CONTACTPRIMARYPHONETABLE", "TRAVELER/CONTACTPRIMARYFAXTABLE",
                              "TRAVELER/CONTACTPRIMARYWEBSITETABLE"})
        f.traveler = f.traveler || includes(columns, table);
    f.invoice = includes(columns, "INVOICE");
    f.booking = includes(columns, "BOOKING");
    f.travCat = includes(columns, "TRAVELCATEGORY");
    f.travType = includes(columns, "TRAVELTYPE");
    f.profile = includes(columns, "PROFILE");
    f.moreFieldNumbers = MoreFieldNumbers(*columns);
    f.primaryAddr = includes(columns, "PRIMARYADDRTABLE");
    f.billToAddr = includes(columns, "BILLTOADDRTABLE");
    f.shipAddr = includes(columns, "SHIPADDRTABLE");
    f.secondaryAddr = includes(columns, "SECONDARYADDRTABLE");
    f.alternateAddr = includes(columns, "ALTERNATEADDRTABLE");
    f.primaryPhone = includes(columns, "PRIMARYPHONETABLE");
    f.primaryFax = includes(columns, "PRIMARYFAXTABLE");
    f.primaryEmail = includes(columns, "PRIMARYEMAILTABLE");
    f.primaryWeb = includes(columns, "PRIMARYWEBSITETABLE");
    // Either table raises the flag, since AddColumnJoins adds the link and the passenger together
    // and the passenger is reachable only through the link.
    f.primaryTraveler = includes(columns, "PRIMPASSPASSENGERTABLE") || includes(columns, "PRIMPASSPROFPASSTABLE");
    f.travelerAddress = includes(columns, "PASSENGERADDRTABLE");
    f.travelerEmail = includes(columns, "TRAVELER/CONTACTPRIMARYEMAILTABLE");
    f.travelerPhone = includes(columns, "TRAVELER/CONTACTPRIMARYPHONETABLE");
    f.travelerFax = includes(columns, "TRAVELER/CONTACTPRIMARYFAXTABLE");
    f.travelerWeb = includes(columns, "TRAVELER/CONTACTPRIMARYWEBSITETABLE");
    return f;
}

// The link and the passenger are joined whatever the switches say, and first, because the address
// join names the passenger's alias and the communication joins name the link's alias.
void AddTravelerContactJoins(TKSPlusSQLGenerator &g, const TColList *columns, bool travelerAddress, bool phone, bool fax,
                             bool eMail, bool webSite)
{
    const QString pp = PrefixOf(columns, u"PROFILEPASSENGER"_s);
    const QString t = PrefixOf(columns, u"PASSENGER"_s);
    g.From().AddItem(u"LEFT JOIN PROFILEPASSENGER %1 ON P.PROFILENO=%1.PROFILE_LINKNO"_s.arg(pp));
    g.From().AddItem(u"LEFT JOIN PASSENGER %1 ON %2.PASSENGER_LINKNO=%1.PASSENGERNO"_s.arg(t, pp));
    if (travelerAddress)
        g.From().AddItem(u"LEFT JOIN ADDRESS %1 ON %2.ADDRESS_LINKNO=%1.ADDRESSNO"_s.arg(
            PrefixOf(columns, u"PASSENGERADDRTABLE"_s), t));
    // The type numbers are the COMMTYPE_LINKNO values of each role: 1 fax, 2 phone, 3 e-mail, 4
    // web site. AddPrimaryCommJoins uses the same numbers, so both lists must stay in step.
    const struct
    {
        bool on;
        const char16_t *table;
        int type;
    } comms[] = {{eMail, u"TRAVELER/CONTACTPRIMARYEMAILTABLE", 3},
                 {fax, u"TRAVELER/CONTACTPRIMARYFAXTABLE", 1},
                 {phone, u"TRAVELER/CONTACTPRIMARYPHONETABLE", 2},
                 {webSite, u"TRAVELER/CONTACTPRIMARYWEBSITETABLE", 4}};
    for (const auto &comm : comms) {
        if (!comm.on)
            continue;
        const QString c = PrefixOf(columns, QString::fromUtf16(comm.table));
        // The primary and type tests belong to the ON condition: in WHERE they would drop
        // travelers without such a row. The first arg call fills %1 and %2 at once and the second
        // fills %3. With the aliases "C_PASSPRIMFAX" and "PP" the fax join links
        // PP.PASSENGER_LINKNO and ends in C_PASSPRIMFAX.COMMTYPE_LINKNO=1.
        g.From().AddItem(u"LEFT OUTER JOIN COMMUNICATION %1 ON %2.PASSENGER_LINKNO=%1.PASSENGER_LINKNO AND "
                         "%1.ISPRIMARY='Y' AND %1.COMMTYPE_LINKNO=%3"_s.arg(c, pp)
                             .arg(comm.type));
    }
}

QString MoreFieldNumbers(const TColList &columns)
{
    QStringList numbers;
    for (int i = 0; i < columns.Count(); ++i) {
        const TColItem &item = *columns.GetColItems(i);
        // "MOREFIELDSTABLE12" gives "12". Columns that are in the list but not selected are passed
        // over, and two selected columns of one category give its number twice.
        if (item.IsSelected() && item.TableName.startsWith(kMoreFieldsTable))
            numbers << item.TableName.mid(kMoreFieldsTable.size());
    }
    return numbers.join(u'\r');
}

bool TravelerContactColumnsIncluded(const TColList *columns)
{
    return includes(columns, "TRAVELER/CONTACTPRIMARYEMAILTABLE") || includes(columns, "TRAVELER/CONTACTPRIMARYPHONETABLE")
        || includes(columns, "TRAVELER/CONTACTPRIMARYFAXTABLE") || includes(columns, "TRAVELER/CONTACTPRIMARYWEBSITETABLE");
}

// Turns "PROFILE P, ..., LEFT JOIN RESCARD RC ON x" into "RESCARD RC, LEFT JOIN PROFILE P ON x,
// ..." and returns true. When the manager, the root or the join does not fit, the FROM list stays
// untouched and the result is false.
bool MoveResCardFirst(TKSPlusSQLGenerator &g, TManagerOverride entryOverride)
{
    TFromClause &from = g.From();
    if (entryOverride != moResCard || from.Count() < 2 || from.Item(0) != QStringLiteral("PROFILE P"))
        return false;
    // The search starts behind the root, so a hit is at least 1 and the erase below cannot remove
    // the root entry.
    const int index = from.IndexOfContains(1, QStringLiteral("LEFT JOIN RESCARD RC ON "));
    if (index < 1)
        return false;
    // Holds an item and its parameters by value, because the clause is cleared before it is
    // refilled and pointers into it must not be used after that.
    struct Entry
    {
        QString text;
        bool hasParam;
        TItemParam param;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < from.Count(); ++i) {
        const TItemParam *param = from.GetItemParams(i);
        entries.push_back({from.Item(i), param != nullptr, param ? *param : TItemParam{}});
    }
    Entry join = entries.at(size_t(index));
    entries.erase(entries.begin() + index);
    const QString target = QStringLiteral("JOIN RESCARD RC");
    // The join was found by a longer text that contains this target, so the position is not
    // negative. Only the table and alias are exchanged; the join word and the ON condition stay as
    // written.
    const qsizetype at = join.text.indexOf(target, 0, Qt::CaseInsensitive);
    join.text.replace(at, target.size(), QStringLiteral("JOIN PROFILE P"));
    // The profile goes directly behind the new root, since the joins after it may name P in their
    // conditions.
    entries.insert(entries.begin() + 1, join);
    entries.front().text = QStringLiteral("RESCARD RC");
    // Read before Clear and set again after it, so that the rebuilt clause carries the same
    // setting whatever Clear does to it.
    const bool joined = from.GetJoinedStatement();
    from.Clear();
    from.SetJoinedStatement(joined);
    for (const Entry &entry : entries) {
        // Items without parameters go back through Add. The others get their reset flag, weight
        // and parameter function again, on which later resets and rewrites of the clause may rely.
        if (!entry.hasParam) {
            from.Add(entry.text);
            continue;
        }
        const int added = from.AddItem(entry.text, entry.param.CanReset, entry.param.Weight);
        if (TItemParam *param = from.GetItemParams(added))
            param->ParamFunc = entry.param.ParamFunc;
    }
    return true;
}

// Each requested role adds two joins: the profile's address instance of that type, then the
// address it points to. The second names the first one's alias, so the pair must keep this order.
void AddAddressColumnJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns)
{
    struct Role
    {
        bool on;
        const char *addrTable;
        const char *defTable;
        int type;
    };
    // The last number is the role's ADDRTYPE_LINKNO. Bill-to is 2, which with the alias "AD_BILL"
    // gives a condition ending in AD_BILL.ADDRTYPE_LINKNO=2.
    const std::array<Role, 5> roles = {{{flags.primaryAddr, "PRIMARYADDRTABLE", "PRIMARYADDRDEFTABLE", 1},
                                        {flags.billToAddr, "BILLTOADDRTABLE", "BILLTOADDRDEFTABLE", 2},
                                        {flags.shipAddr, "SHIPADDRTABLE", "SHIPADDRDEFTABLE", 3},
                                        {flags.secondaryAddr, "SECONDARYADDRTABLE", "SECONDARYADDRDEFTABLE", 4},
                                        {flags.alternateAddr, "ALTERNATEADDRTABLE", "ALTERNATEADDRDEFTABLE", 5}}};
    for (const Role &role : roles) {
        if (!role.on)
            continue;
        const QString a = PrefixOf(columns, QString::fromLatin1(role.addrTable));
        const QString d = PrefixOf(columns, QString::fromLatin1(role.defTable));
        g.From().AddItem(
            QStringLiteral("LEFT OUTER JOIN ADDRINSTANCE %1 ON P.PROFILENO=%1.PROFILE_LINKNO AND %1.ADDRTYPE_LINKNO=%2")
                .arg(d)
                .arg(role.type));
        g.From().AddItem(QStringLiteral("LEFT OUTER JOIN ADDRESS %1 ON %1.ADDRESSNO=%2.ADDRESS_LINKNO").arg(a, d));
    }
}

// Here the rows come from the procedure ProfilePassengerComm, which takes the profile number and
// the type as arguments. Those arguments do the linking, so the ON condition is just 1=1, there
// because an outer join must have one.
void AddPrimaryCommJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns)
{
    struct Role
    {
        bool on;
        const char *table;
        int type;
    };
    const std::array<Role, 4> roles = {{{flags.primaryPhone, "PRIMARYPHONETABLE", 2},
                                        {flags.primaryFax, "PRIMARYFAXTABLE", 1},
                                        {flags.primaryEmail, "PRIMARYEMAILTABLE", 3},
                                        {flags.primaryWeb, "PRIMARYWEBSITETABLE", 4}}};
    for (const Role &role : roles)
        if (role.on)
            g.From().AddItem(QStringLiteral("LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,%1) %2 ON 1=1")
                                 .arg(role.type)
                                 .arg(PrefixOf(columns, QString::fromLatin1(role.table))));
}

// With the alias "PP" the join is named "PP_PRIMPASS", the alias the profile catalogue gives to
// PRIMPASSPROFPASSTABLE. The suffix keeps it apart from a plain PROFILEPASSENGER join in the same
// statement.
void AddPrimaryProfPassJoin(TKSPlusSQLGenerator &g, const TColList *columns)
{
    const QString pp = PrefixOf(columns, QStringLiteral("PROFILEPASSENGER")) + QStringLiteral("_PRIMPASS");
    g.From().AddItem(
        QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER %1 ON P.PROFILENO=%1.PROFILE_LINKNO AND %1.ISPRIMARY='Y'").arg(pp));
}

// Must come after AddPrimaryProfPassJoin, whose alias the condition names. Both build that alias
// the same way, so a change to the suffix concerns both.
void AddPrimaryPassengerJoin(TKSPlusSQLGenerator &g, const TColList *columns)
{
    const QString pp = PrefixOf(columns, QStringLiteral("PROFILEPASSENGER")) + QStringLiteral("_PRIMPASS");
    const QString t = PrefixOf(columns, QStringLiteral("PASSENGER")) + QStringLiteral("_PRIMPASS");
    g.From().AddItem(QStringLiteral("LEFT OUTER JOIN PASSENGER %1 ON %2.PASSENGER_LINKNO=%1.PASSENGERNO").arg(t, pp));
}

void AddColumnJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns)
{
    AddAddressColumnJoins(g, flags, columns);
    AddPrimaryCommJoins(g, flags, columns);
    if (flags.primaryTraveler) {
        AddPrimaryProfPassJoin(g, columns);
        AddPrimaryPassengerJoin(g, columns);
    }
}

void AddDefaultProfileColumns(TKSPlusSQLGenerator &g)
{
    for (const char *field : {"PROFILENO", "PROFILETYPE_LINKCODE", "NAME", "INTERFACEID", "TITLE", "FIRSTNAME",
                              "LASTNAME", "MODIFYBY", "MODIFYDATETIME", "CREATIONDATE", "PREFERREDVENDOR",
                              "SERVICEPROVIDERONLY"})
        g.Select().Add(QStringLiteral("P.") + QString::fromLatin1(field));
}

void AddSelectList(TKSPlusSQLGenerator &g, bool countOnly, const TColList *columns, bool specialDate,
                   const std::function<void()> &countClause, const std::function<QString(const TColItem &)> &itemOf)
{
    if (countOnly) {
        countClause();
        // Set after the callback, so the count is never a SELECT DISTINCT, whatever the callback
        // chose.
        g.Select().SetDistinct(false);
        return;
    }
    if (!columns) {
        AddDefaultProfileColumns(g);
        return;
    }
    for (int i = 0; i < columns->Count(); ++i) {
        const TColItem &column = *columns->GetColItems(i);
        if (column.IsIncludedInSql())
            g.Select().Add(itemOf(column));
    }
    // Selected as an extra item behind the columns, so it does not shift their positions.
    if (specialDate)
        g.Select().Add(QStringLiteral("SD1.YEARMONTHDAY"));
    // A list whose columns are all left out of the SQL would otherwise give an empty SELECT.
    if (g.Select().Count() == 0)
        AddDefaultProfileColumns(g);
}

void AddPrimaryAgentJoin(TKSPlusSQLGenerator &g, const QString &p)
{
    AddResettableOnce(g.From(),
                      QStringLiteral("LEFT OUTER JOIN PROFILE PRIMAGT1 ON PRIMAGT1.PROFILENO=%1.PRIMARYAGENT_LINKNO").arg(p));
}

void AddPrimaryAgentName(TKSPlusSQLGenerator &g, const QString &p)
{
    if (g.Select().IndexOfStartsWith(0, QStringLiteral("P.PRIMARYAGENT_LINKNO")) < 0)
        return;
    const QString name = QStringLiteral("PRIMAGT1.NAMEUPPER PRIMAGT1_NAMEUPPER");
    // Looks for the item first, so a second call does not select the name twice; the join step
    // likewise adds its line once.
    if (g.Select().IndexOfStartsWith(0, name) < 0)
        g.Select().AddItem(name, true);
    AddPrimaryAgentJoin(g, p);
}

// The branches must match UnionSortPosition one by one: that function looks for exactly the text
// added here. PROFILE.NAME is tested first because it has a stored upper-case column and needs no
// UPPER call. A plain column outside a union adds nothing.
void AddSortSelectItem(TKSPlusSQLGenerator &g, const TColItem &column, const QString &c, const QString &p,
                       bool topIsUnion)
{
    if (column.TableName == QStringLiteral("PROFILE") && column.FieldName == QStringLiteral("NAME"))
        g.Select().AddItem(p + QStringLiteral(".NAMEUPPER"), true);
    else if (column.CaseSensitive)
        g.Select().AddItem(QStringLiteral("UPPER(%1.%2)").arg(c, column.FieldName), true);
    else if (topIsUnion)
        g.Select().AddItem(c + u'.' + column.FieldName, true);
}

// The positions are looked up in the select list of `top`, while the order items go to `g`. With
// `ascending` true the type is added with false and the flag with true, so the two run in opposite
// directions.
void AddProfileTypeOrder(TKSPlusSQLGenerator &g, TKSPlusSQLGenerator &top, const QString &p, bool ascending)
{
    AddOrderByPosition(g, PositionStartingWith(top.Select(), p + QStringLiteral(".PROFILETYPE_LINKCODE")), !ascending);
    AddOrderByPosition(g, PositionStartingWith(top.Select(), p + QStringLiteral(".SERVICEPROVIDERONLY")), ascending);
}

// Looks up the texts that AddSortSelectItem adds, so that step has to run first; the tests and
// their order are the same in both.
int UnionSortPosition(TKSPlusSQLGenerator &g, const TColItem &column, const QString &c, const QString &p)
{
    if (column.TableName == QStringLiteral("PROFILE") && column.FieldName == QStringLiteral("NAME"))
        return PositionOf(g.Select(), p + QStringLiteral(".NAMEUPPER"));
    if (column.CaseSensitive)
        return PositionOf(g.Select(), QStringLiteral("UPPER(%1.%2)").arg(c, column.FieldName));
    return PositionOf(g.Select(), c + u'.' + column.FieldName);
}

} // namespace ManagerSteps
