/*
 * Builds the one query behind mailing labels: a row per profile, or per profile and traveler, with
 * address, phone, fax and e-mail. The client's choices arrive as the parameters made in
 * CreateParams, and BuildQuerySQL checks them and turns them into select, join and where text. The
 * result has the same columns in the same order as CreateFieldDefs declares, whatever the choices,
 * so the two methods must be changed together. Values are bound through the Where() object; only
 * checked or fixed names are written into the SQL text.
 */
#include "features/profiles/server/tdmmergelabelserver.h"

#include "data/columnname.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

const QString TdmMergeLabelServer::ProfileNosParam = QStringLiteral("LABELPROFILENOS");
const QString TdmMergeLabelServer::PassengerNosParam = QStringLiteral("LABELPASSENGERNOS");
const QString TdmMergeLabelServer::AddrTypeParam = QStringLiteral("LABELADDRTYPE");
const QString TdmMergeLabelServer::MonthParam = QStringLiteral("LABELMONTH");
const QString TdmMergeLabelServer::WithTravelersParam = QStringLiteral("WITHTRVLR");
const QString TdmMergeLabelServer::WithPhoneParam = QStringLiteral("WITHPHONE");
const QString TdmMergeLabelServer::WithFaxParam = QStringLiteral("WITHFAX");
const QString TdmMergeLabelServer::WithEmailParam = QStringLiteral("WITHEMAIL");
const QString TdmMergeLabelServer::MarketingOnlyParam = QStringLiteral("INCMARKPERMITONLY");
const QString TdmMergeLabelServer::SortByParam = QStringLiteral("LABELSORTBY");

namespace {

// Serves as the list of allowed month names: the client's month must equal one of these columns,
// because it is later written into the SQL as a column name and cannot be bound as a value.
const ColumnName MonthColumns[] = {ProfilesTables::AddrInstanceCols::JAN1, ProfilesTables::AddrInstanceCols::FEB2,
                                   ProfilesTables::AddrInstanceCols::MAR3, ProfilesTables::AddrInstanceCols::APR4,
                                   ProfilesTables::AddrInstanceCols::MAY5, ProfilesTables::AddrInstanceCols::JUN6,
                                   ProfilesTables::AddrInstanceCols::JUL7, ProfilesTables::AddrInstanceCols::AUG8,
                                   ProfilesTables::AddrInstanceCols::SEP9, ProfilesTables::AddrInstanceCols::OCT10,
                                   ProfilesTables::AddrInstanceCols::NOV11, ProfilesTables::AddrInstanceCols::DEC12};
// Drives the field definitions, the profile's address columns and the traveler's alike, so a
// column added here also needs a name at the same place in the next array and a higher bound in
// the two loops that count to 7.
const char16_t *const LabelAddressColumns[] = {u"ADDRESS1", u"ADDRESS2", u"APTSUITE", u"CITY",
                                               u"STATE",    u"ZIP",      u"COUNTRY"};
const char *const TravelerAddressNames[] = {"FAMEMPADDR1", "FAMEMPADDR2", "FAMEMPSUITE", "FAMEMPCITY",
                                            "FAMEMPSTATE", "FAMEMPZIP", "FAMEMPCOUNTRY"};

// Type and size come from the table's own declaration, so a result field follows its source column
// even where it has another name, as AGENTNAME does with NAME.
void addColumn(FieldDefs &defs, const QString &name, const TableDecl &table, const char16_t *column)
{
    const ColumnDecl &decl = table.column(column);
    defs.add(name, decl.fieldType(), decl.size);
}

// Looks the message up in the translations under this class's context; a text without a
// translation comes back as given.
QString refused(const char *what)
{
    return QCoreApplication::translate("TdmMergeLabelServer", what);
}

// The sort key of `code` and whether the rows are ordered by it.
QString sortKey(int code, bool travelers, const QString &address, bool &ordered)
{
    struct Key
    {
        QString column;
        int length;
    };
    // The client's sort code is the index into this array, so the order is fixed: 0 is the
    // profile's name, 5 the zip, 8 the traveler's last name. Address keys go through the caller's
    // template and so sort by the address that is actually shown.
    const Key keys[] = {{QStringLiteral("P.NAME"), 80},        {QStringLiteral("P.FIRSTNAME"), 30},
                        {QStringLiteral("P.LASTNAME"), 50},    {address.arg(QStringLiteral("CITY")), 80},
                        {address.arg(QStringLiteral("STATE")), 30}, {address.arg(QStringLiteral("ZIP")), 12},
                        {address.arg(QStringLiteral("COUNTRY")), 80}, {QStringLiteral("T.FIRSTNAME"), 50},
                        {QStringLiteral("T.LASTNAME"), 30}};
    // Codes 7 and 8 read alias T, which is joined only when travelers are wanted; without them, as
    // for a code outside 0 to 8, the rows get the constant key 1 and no ordering.
    ordered = code >= 0 && code <= 8 && (code < 7 || travelers);
    if (!ordered)
        return QStringLiteral("1");
    // Leading blanks are dropped so that they do not sort a name to the top. Code 5 without a
    // seasonal address gives CAST(TRIM(LEADING FROM LABADDR.ZIP) AS VARCHAR(12)).
    return QStringLiteral("CAST(TRIM(LEADING FROM %1) AS VARCHAR(%2))").arg(keys[code].column).arg(keys[code].length);
}

} // namespace

void TdmMergeLabelServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using namespace ProfilesTables;
    // 80 is the longest length a sort key is cast to, so each key fits.
    fieldDefs.add(QStringLiteral("SORTBYCOL"), ftString, 80);
    for (const char16_t *column : {u"NAMEUPPER", u"PROFILENO", u"PROFILETYPE_LINKCODE", u"NAME", u"FIRSTNAME",
                                   u"MIDDLEINIT", u"LASTNAME", u"COURTESYTITLE", u"SALUTATION"})
        addColumn(fieldDefs, QString::fromUtf16(column), Profile, column);
    addColumn(fieldDefs, QStringLiteral("AGENTNAME"), Profile, u"NAME");
    addColumn(fieldDefs, QStringLiteral("ADDITIONALNAME"), Profile, u"ADDITIONALNAME");
    for (const char16_t *column : LabelAddressColumns)
        addColumn(fieldDefs, QString::fromUtf16(column), Address, column);
    addColumn(fieldDefs, QStringLiteral("PASSENGERNO"), Passenger, u"PASSENGERNO");
    addColumn(fieldDefs, QStringLiteral("FAMEMPCTITLE"), Passenger, u"COURTESYTITLE");
    addColumn(fieldDefs, QStringLiteral("FAMEMPLASTNAME"), Passenger, u"LASTNAME");
    addColumn(fieldDefs, QStringLiteral("FAMEMPFIRSTNAME"), Passenger, u"FIRSTNAME");
    addColumn(fieldDefs, QStringLiteral("FAMEMPMIDDLEINIT"), Passenger, u"MIDDLEINIT");
    addColumn(fieldDefs, QStringLiteral("FAMEMPSALUTATION"), Passenger, u"SALUTATION");
    addColumn(fieldDefs, QStringLiteral("FAMEMPDEPARTMENT"), ProfilePassenger, u"DEPT");
    // Pairs the two arrays by index: FAMEMPCITY takes its type from CITY, both at index 3.
    for (int i = 0; i < 7; ++i)
        addColumn(fieldDefs, QLatin1String(TravelerAddressNames[i]), Address, LabelAddressColumns[i]);
    addColumn(fieldDefs, QStringLiteral("PHONE"), Communication, u"COMMVALUE");
    addColumn(fieldDefs, QStringLiteral("FAX"), Communication, u"COMMVALUE");
    addColumn(fieldDefs, QStringLiteral("COMMNO1"), Communication, u"COMMNO");
    addColumn(fieldDefs, QStringLiteral("EMAIL1"), Communication, u"COMMVALUE");
    addColumn(fieldDefs, QStringLiteral("COMMNO2"), Communication, u"COMMNO");
    addColumn(fieldDefs, QStringLiteral("EMAIL2"), Communication, u"COMMVALUE");
    addColumn(fieldDefs, QStringLiteral("PERMITMARKET"), Address, u"PERMITMARKET");
}

void TdmMergeLabelServer::CreateParams(Params &params)
{
    TdmBaseDSQueryProvider::CreateParams(params);
    // Both number lists travel as comma-separated text, and the address kind is text as well;
    // BuildQuerySQL checks or converts them.
    for (const QString &name : {ProfileNosParam, PassengerNosParam, AddrTypeParam, MonthParam})
        params.createParam(ftString, name);
    for (const QString &name : {WithTravelersParam, WithPhoneParam, WithFaxParam, WithEmailParam, MarketingOnlyParam})
        params.createParam(ftBoolean, name);
    params.createParam(ftInteger, SortByParam);
}

bool TdmMergeLabelServer::flag(const QString &name)
{
    // A flag the client left unset counts as false.
    return !ParamIsNull(name) && GetParamAsBoolean(name);
}

QString TdmMergeLabelServer::BuildQuerySQL()
{
    // The text the base returns is not used; the whole statement is put together below.
    TdmBaseDSQueryProvider::BuildQuerySQL();
    // Without a choice the address kind is 1. Kind 0 asks for the seasonal address and is no
    // stored type itself: it reads type 1 and lets a type 4 address replace it.
    const QString addrType = ParamIsNull(AddrTypeParam) ? QStringLiteral("1") : GetParamAsString(AddrTypeParam);
    static const QStringList addressKinds{"0", "1", "2", "3", "5"};
    if (!addressKinds.contains(addrType))
        throw Exception(refused("Unknown label address kind."));
    const bool seasonal = addrType == u'0';
    QString month;
    if (seasonal) {
        month = ParamIsNull(MonthParam) ? QString() : GetParamAsString(MonthParam);
        // A missing month is empty here, matches no column and is refused like an unknown one. The
        // comparison is exact, including case.
        if (std::find_if(std::begin(MonthColumns), std::end(MonthColumns),
                         [&month](ColumnName name) { return month == QStringView(name); })
            == std::end(MonthColumns))
            throw Exception(refused("Unknown label month."));
    }
    const QString profileNos = ParamIsNull(ProfileNosParam) ? QString() : GetParamAsString(ProfileNosParam);
    // An empty list is tied to profile number 0 instead of being left out, since without a
    // condition the query would take in every profile of the agency.
    if (profileNos.trimmed().isEmpty())
        Where().add(QStringLiteral("P.PROFILENO = :") + Where().values().add(ProfileNosParam, qint64(0)));
    else
        Where().addInList(QStringLiteral("P.PROFILENO"), ProfileNosParam);
    Where().add(QStringLiteral("P.AGENCY_LINKNO = :AGENCY_LINKNO"));
    // The read right is asked for each listed profile, not once for the list, and before any of
    // the select text is built.
    for (const QString &number : profileNos.split(u',', Qt::SkipEmptyParts))
        ProfileReadRight::require(GetDatabaseDM(), number.trimmed().toLongLong());

    const bool travelers = flag(WithTravelersParam);
    const bool phone = flag(WithPhoneParam);
    const bool fax = flag(WithFaxParam);
    const bool email = flag(WithEmailParam);
    const bool marketingOnly = flag(MarketingOnlyParam);
    // The permission test goes into the join condition, not the where clause: an address or number
    // without permission then leaves its columns null and does not remove the row by itself.
    const auto permitted = [marketingOnly](const QString &alias) {
        return marketingOnly ? QStringLiteral(" and %1.PERMITMARKET = 'Y'").arg(alias) : QString();
    };
    // A secondary address in effect this month stands in for the primary one.
    const QString address = seasonal
        ? QStringLiteral("case when SECLABADDR.ADDRESSNO is null then LABADDR.%1 else SECLABADDR.%1 end")
        : QStringLiteral("LABADDR.%1");
    bool ordered = false;
    // No sort code means 0, the profile's name, whereas an unknown code leaves the rows unordered.
    const int sortCode = ParamIsNull(SortByParam) ? 0 : GetParamAsInteger(SortByParam);
    const QString key = sortKey(sortCode, travelers, address, ordered);

    // The key is selected as the first column because a distinct query can be ordered only by
    // something it selects; "order by 1" at the end refers to this place.
    QStringList select{QStringLiteral("select distinct UPPER(") + key + QStringLiteral(") SORTBYCOL"),
                       QStringLiteral("P.NAMEUPPER, P.PROFILENO, P.PROFILETYPE_LINKCODE, P.NAME, P.FIRSTNAME, "
                                      "P.MIDDLEINIT, P.LASTNAME, P.COURTESYTITLE, P.SALUTATION"),
                       QStringLiteral("LABAGENTPREF.NAME AGENTNAME, P.ADDITIONALNAME")};
    for (const char16_t *column : LabelAddressColumns)
        select << address.arg(QString::fromUtf16(column)) + u' ' + QString::fromUtf16(column);
    // Every row has every column; what the layout does not ask for stays empty.
    const auto column = [](bool wanted, const QString &source, const char *name) {
        // A column that is not wanted must not name its alias, which is then not joined. It
        // becomes a typed null instead: bigint for PASSENGERNO and the COMMNO columns, text for
        // the others.
        const QLatin1String field(name);
        const bool key = field == QLatin1String("PASSENGERNO") || field.startsWith(QLatin1String("COMMNO"));
        return (wanted ? source : QStringLiteral("cast(null as %1)").arg(key ? "bigint" : "varchar(1)")) + u' '
            + QLatin1String(name);
    };
    select << column(travelers, QStringLiteral("T.PASSENGERNO"), "PASSENGERNO")
           << column(travelers, QStringLiteral("T.COURTESYTITLE"), "FAMEMPCTITLE")
           << column(travelers, QStringLiteral("T.LASTNAME"), "FAMEMPLASTNAME")
           << column(travelers, QStringLiteral("T.FIRSTNAME"), "FAMEMPFIRSTNAME")
           << column(travelers, QStringLiteral("T.MIDDLEINIT"), "FAMEMPMIDDLEINIT")
           << column(travelers, QStringLiteral("T.SALUTATION"), "FAMEMPSALUTATION")
           << column(travelers, QStringLiteral("PP.DEPT"), "FAMEMPDEPARTMENT");
    for (int i = 0; i < 7; ++i)
        select << column(travelers, QStringLiteral("LABPASSADDR.") + QString::fromUtf16(LabelAddressColumns[i]),
                         TravelerAddressNames[i]);
    select << column(phone, QStringLiteral("LABPHONEPREFIX.COMMVALUE"), "PHONE")
           << column(fax, QStringLiteral("LABFAXPREFIX.COMMVALUE"), "FAX")
           << column(email, QStringLiteral("LABEMAILPROF.COMMNO"), "COMMNO1")
           << column(email, QStringLiteral("LABEMAILPROF.COMMVALUE"), "EMAIL1")
           << column(email && travelers, QStringLiteral("LABEMAILPASS.COMMNO"), "COMMNO2")
           << column(email && travelers, QStringLiteral("LABEMAILPASS.COMMVALUE"), "EMAIL2");
    select << address.arg(QStringLiteral("PERMITMARKET")) + QStringLiteral(" PERMITMARKET");

    // The bound value is 1 for a seasonal request and the chosen kind otherwise, so "0" binds 1
    // and "5" binds 5. The join text uses the name that add returns.
    const QString kind = Where().values().add(AddrTypeParam, qint64(seasonal ? 1 : addrType.toInt()));
    QStringList from{QStringLiteral("from PROFILE P"),
                     QStringLiteral("left join ADDRINSTANCE LABADDRINST on LABADDRINST.PROFILE_LINKNO = P.PROFILENO "
                                    "and LABADDRINST.AGENCY_LINKNO = P.AGENCY_LINKNO and LABADDRINST.ADDRTYPE_LINKNO = :")
                         + kind,
                     QStringLiteral("left join ADDRESS LABADDR on LABADDR.ADDRESSNO = LABADDRINST.ADDRESS_LINKNO "
                                    "and LABADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
                         + permitted(QStringLiteral("LABADDR"))};
    if (seasonal) {
        // The month column is one of the twelve fixed names checked above.
        from << QStringLiteral("left join ADDRINSTANCE SECLABADDRINST on SECLABADDRINST.PROFILE_LINKNO = P.PROFILENO "
                               "and SECLABADDRINST.AGENCY_LINKNO = P.AGENCY_LINKNO and SECLABADDRINST.ADDRTYPE_LINKNO = 4 "
                               "and SECLABADDRINST.%1 = 'X'")
                    .arg(month)
             << QStringLiteral("left join ADDRESS SECLABADDR on SECLABADDR.ADDRESSNO = SECLABADDRINST.ADDRESS_LINKNO "
                               "and SECLABADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
                    + permitted(QStringLiteral("SECLABADDR"));
    }
    // Joins PROFILE a second time to fetch the primary agent's name; as a left join it keeps
    // profiles that have no agent.
    from << QStringLiteral("left join PROFILE LABAGENTPREF on LABAGENTPREF.PROFILENO = P.PRIMARYAGENT_LINKNO "
                           "and LABAGENTPREF.AGENCY_LINKNO = P.AGENCY_LINKNO");
    // Takes only the primary entry of one type: 2 for phone, 1 for fax, 3 for e-mail. A profile
    // without one keeps its row with a null.
    const auto communication = [&](const QString &alias, int type) {
        return QStringLiteral("left join COMMUNICATION %1 on %1.PROFILE_LINKNO = P.PROFILENO and %1.AGENCY_LINKNO = "
                              "P.AGENCY_LINKNO and %1.COMMTYPE_LINKNO = %2 and %1.ISPRIMARY = 'Y'")
                   .arg(alias)
                   .arg(type)
            + permitted(alias);
    };
    if (phone)
        from << communication(QStringLiteral("LABPHONEPREFIX"), 2);
    if (fax)
        from << communication(QStringLiteral("LABFAXPREFIX"), 1);
    if (email)
        from << communication(QStringLiteral("LABEMAILPROF"), 3);
    if (travelers) {
        // The joins below build on each other: PP gives the traveler's number, T the traveler, and
        // T the address and e-mail, so their order matters.
        QString travelerJoin = QStringLiteral("left join PROFILEPASSENGER PP on PP.PROFILE_LINKNO = P.PROFILENO "
                                              "and PP.AGENCY_LINKNO = P.AGENCY_LINKNO");
        const QString passengerNos = ParamIsNull(PassengerNosParam) ? QString() : GetParamAsString(PassengerNosParam);
        QStringList listed;
        for (const QString &number : passengerNos.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 passengerNo = number.trimmed().toLongLong(&ok);
            // Text that is no number refuses the request, while zero and negative numbers are
            // passed over. "12, 0, 15" binds two values, 12 and 15.
            if (!ok)
                throw Exception(refused("Traveler list must be numbers separated by commas."));
            if (passengerNo > 0)
                listed << u':' + Where().values().add(PassengerNosParam, passengerNo);
        }
        // The list narrows the join, so a profile with none of the listed travelers still gives
        // one row with empty traveler columns. With no number left in the list, all travelers of
        // the profile are taken.
        if (!listed.isEmpty())
            travelerJoin += QStringLiteral(" and PP.PASSENGER_LINKNO in (") + listed.join(QStringLiteral(", ")) + u')';
        from << travelerJoin
             << QStringLiteral("left join PASSENGER T on T.PASSENGERNO = PP.PASSENGER_LINKNO "
                               "and T.AGENCY_LINKNO = P.AGENCY_LINKNO")
             << QStringLiteral("left join ADDRESS LABPASSADDR on LABPASSADDR.ADDRESSNO = T.ADDRESS_LINKNO "
                               "and LABPASSADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
                    + permitted(QStringLiteral("LABPASSADDR"));
        if (email)
            from << QStringLiteral("left join COMMUNICATION LABEMAILPASS on LABEMAILPASS.PASSENGER_LINKNO = "
                                   "T.PASSENGERNO and LABEMAILPASS.AGENCY_LINKNO = P.AGENCY_LINKNO and "
                                   "LABEMAILPASS.COMMTYPE_LINKNO = 3 and LABEMAILPASS.ISPRIMARY = 'Y'")
                    + permitted(QStringLiteral("LABEMAILPASS"));
    }
    // Here the row itself is dropped when the address shown lacks permission. A seasonal address
    // without it was already left out by its join, so the primary one is shown and tested instead;
    // with neither, the value is null and the row goes.
    if (marketingOnly)
        Where().add(address.arg(QStringLiteral("PERMITMARKET")) + QStringLiteral(" = 'Y'"));
    return select.join(QStringLiteral(", ")) + u'\n' + from.join(u'\n') + u'\n'
        + BuildWhereClause(Where().conditions(), QStringLiteral("AND"))
        + (ordered ? QStringLiteral("\norder by 1") : QString());
}
