/*
 * Turns profile search criteria into SQL, runs it and finishes the rows. BeforeGetData first runs
 * the nested queries, which leave a list of profile numbers to keep and one to leave out.
 * PrepareQuery then collects conditions, notes in a Joins value which tables they and the
 * requested columns need, and picks a plain select, a select that pages the profile table first,
 * or a union over communications. ExecuteMainQuery repeats the statement while the keep list
 * lasts, and AfterGetData fills status columns and clears the lists. Parameter names and table
 * aliases tie these steps together as plain text, so a rename must reach all of them.
 */
#include "features/profiles/server/tdmserverksprofilequery.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/tdmserverhistory.h"
#include "features/query/server/nestedqueries.h"
#include "server/querycolumns.h"

#include <algorithm>
#include <array>

namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileTypeCols = ProfilesTables::ProfileTypeCols;

namespace {

// Column expressions, conditions and joins below write the prefix 'P.' as plain text. Changing
// this value alone would leave them pointing at an alias the statement no longer has.
const QString Alias = QStringLiteral("P");

// The padding lets dates built from such parts compare correctly as text. March 5 becomes '0305'
// and sorts before December 1 as '1201'; unpadded, '35' would sort after '121'. A number of more
// than two digits is not cut.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

/// The given comma list of integers; items outside `low`…`high` are dropped, other text raises.
QList<int> integerList(const QString &text, int low, int high)
{
    QList<int> values;
    for (const QString &item : SplitNameList(text)) {
        bool ok = false;
        const int value = item.toInt(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(item));
        // Keeps the first appearance of a number and its place: with bounds 1 and 5 the text
        // '2,9,2,1' yields 2 and 1. The address search relies on both tests, because it uses each
        // value as an index into a six-slot array and adds one set of conditions per value.
        if (value >= low && value <= high && !values.contains(value))
            values << value;
    }
    return values;
}

/// The allowed agents as an SQL list; a user without any gets a number no profile has.
QString allowedAgentsList(const TKSUserPermissions &permissions)
{
    const QString agents = permissions.AgentsAllowedCommaText();
    // The text goes straight between the brackets of an SQL In condition, where an empty list
    // would be a syntax error.
    return agents.isEmpty() ? QStringLiteral("-1") : agents;
}

// Pairs the prefix of a result column's name with the word that displayNameOf hands on to build
// its display name.
struct GroupWord
{
    const char *prefix;
    const char *word;
};

// The underscore belongs to the prefix, so 'trP_commValue' does not match 'tr_'. No name can match
// two entries, and their order is therefore free. PrepareQuery asks for columns by these same
// prefixes to decide which tables to join.
constexpr GroupWord GroupWords[] = {
    {"pr_", "Profile"},         {"prA_", "ProfileAddress"}, {"prP_", "ProfilePhone"},
    {"prE_", "ProfileEmail"},   {"prF_", "ProfileFax"},     {"tr_", "Traveler"},
    {"trP_", "TravelerPhone"},  {"trE_", "TravelerEmail"},  {"trF_", "TravelerFax"},
};

QString displayNameOf(const QString &name)
{
    for (const GroupWord &group : GroupWords) {
        if (name.startsWith(QLatin1String(group.prefix)))
            return QueryColumns::displayName(QLatin1String(group.word), name);
    }
    // A name outside the groups, such as 'profileNo', gets a null string instead of a display
    // name.
    return {};
}

// Each expression has to use an alias that the From clause really provides. P is there in every
// statement, but SD is joined just for special-date criteria or when one of the two special-date
// columns is requested; a further SD column must be added to that test in PrepareQuery as well.
// The attachment count is a subselect and not a table column, so its row states type and size
// itself.
const QueryColumns::Column ProfileColumns[] = {
    {"pr_profileType_LinkCode", ProfilesTables::Profile, "P.ProfileType_LinkCode"},
    {"pr_name", ProfilesTables::Profile, "P.Name"},
    {"pr_firstName", ProfilesTables::Profile, "P.FirstName"},
    {"pr_middleName", ProfilesTables::Profile, "P.MiddleInit"},
    {"pr_lastName", ProfilesTables::Profile, "P.LastName"},
    {"pr_courtesyTitle", ProfilesTables::Profile, "P.CourtesyTitle"},
    {"pr_creationDate", ProfilesTables::Profile, "P.CreationDate"},
    {"pr_createBy", ProfilesTables::Profile, "P.CreateBy"},
    {"pr_additionalName", ProfilesTables::Profile, "P.AdditionalName"},
    {"pr_modifyBy", ProfilesTables::Profile, "P.ModifyBy"},
    {"pr_modifyDateTime", ProfilesTables::Profile, "P.ModifyDateTime"},
    {"pr_referredBy", ProfilesTables::Profile, "P.ReferredBy"},
    {"pr_salutation", ProfilesTables::Profile, "P.Salutation"},
    {"pr_interfaceID", ProfilesTables::Profile, "P.InterfaceID"},
    {"pr_altInterfaceID", ProfilesTables::Profile, "P.AltInterfaceID"},
    {"pr_misc1", ProfilesTables::Profile, "P.Misc1"},
    {"pr_SPUniqueID", ProfilesTables::Profile, "P.SPUniqueID"},
    {"pr_PCC", ProfilesTables::Profile, "P.PCC"},
    {"pr_rate1", ProfilesTables::Profile, "P.Rate1"},
    {"pr_outsideRate", ProfilesTables::Profile, "P.OutsideRate"},
    {"pr_webId", ProfilesTables::Profile, "P.WebID"},
    {"pr_webPassword", ProfilesTables::Profile, "P.WebPassword"},
    {"pr_vendorID", ProfilesTables::Profile, "P.VendorID"},
    {"pr_primaryAgent_LinkNo", ProfilesTables::Profile, "P.PrimaryAgent_LinkNo"},
    {"pr_preferredVendor", ProfilesTables::Profile, "P.PreferredVendor"},
    {"pr_branch_LinkNo", ProfilesTables::Profile, "P.Branch_LinkNo"},
    {"pr_isActive", ProfilesTables::Profile, "P.IsActive"},
    {"pr_serviceProviderOnly", ProfilesTables::Profile, "P.ServiceProviderOnly"},
    {"pr_KSPLookupItem_LinkNo", ProfilesTables::Profile, "P.KSPLookupItem_LinkNo"},
    {"pr_specialDateMDByType", ProfilesTables::SpecialDate, "SD.MonthDay"},
    {"pr_specialDateYMDByType", ProfilesTables::SpecialDate, "SD.YearMonthDay"},
    {"pr_attachmentCount", ftInteger, 0,
     "(select count(*) from AttachmentProfile AP where AP.Profile_LinkNo=P.ProfileNo)"},
};

// AD is the alias of address type 1. These columns therefore show the type 1 address even when the
// search itself runs on types 2 to 5, whose aliases are AD2 to AD5.
const QueryColumns::Column AddressColumns[] = {
    {"prA_address1", ProfilesTables::Address, "AD.Address1"},     {"prA_address2", ProfilesTables::Address, "AD.Address2"},
    {"prA_aptSuite", ProfilesTables::Address, "AD.AptSuite"},     {"prA_city", ProfilesTables::Address, "AD.City"},
    {"prA_stateProvince", ProfilesTables::Address, "AD.State"},   {"prA_zipPostalCode", ProfilesTables::Address, "AD.Zip"},
    {"prA_country", ProfilesTables::Address, "AD.Country"},       {"prA_description", ProfilesTables::Address, "AD.Description"},
    {"prA_permitMarket", ProfilesTables::Address, "AD.PermitMarket"}, {"prA_isValid", ProfilesTables::Address, "AD.IsValid"},
};

// T is joined when a column with the prefix 'tr_' is requested or a traveler criterion is given,
// so a new column here must keep that prefix to bring its table along. The second passport sits in
// columns with a trailing 2, a pattern the passport condition builds on.
const QueryColumns::Column TravelerColumns[] = {
    {"tr_passengerNo", ProfilesTables::Passenger, "T.PassengerNo"},
    {"tr_name", ProfilesTables::Passenger, "T.Name"},
    {"tr_firstName", ProfilesTables::Passenger, "T.FirstName"},
    {"tr_middleName", ProfilesTables::Passenger, "T.MiddleInit"},
    {"tr_lastName", ProfilesTables::Passenger, "T.LastName"},
    {"tr_courtesyTitle", ProfilesTables::Passenger, "T.CourtesyTitle"},
    {"tr_tourSpecial", ProfilesTables::Passenger, "T.TourSpecial"},
    {"tr_specialServices", ProfilesTables::Passenger, "T.SpecialServices"},
    {"tr_smoking", ProfilesTables::Passenger, "T.Smoking"},
    {"tr_salutation", ProfilesTables::Passenger, "T.Salutation"},
    {"tr_redressNo", ProfilesTables::Passenger, "T.RedressNo"},
    {"tr_knownTravNo", ProfilesTables::Passenger, "T.KnownTravNo"},
    {"tr_gender", ProfilesTables::Passenger, "T.Gender"},
    {"tr_citizenship", ProfilesTables::Passenger, "T.Citizenship"},
    {"tr_passportNo", ProfilesTables::Passenger, "T.PassportNo"},
    {"tr_passportOriginCountry", ProfilesTables::Passenger, "T.OriginCountry"},
    {"tr_passportIssueCity", ProfilesTables::Passenger, "T.IssueCity"},
    {"tr_passportIssueDate", ProfilesTables::Passenger, "T.IssueDate"},
    {"tr_passportExpireDate", ProfilesTables::Passenger, "T.PassportExpire"},
    {"tr_passportNo2", ProfilesTables::Passenger, "T.PassportNo2"},
    {"tr_passportOriginCountry2", ProfilesTables::Passenger, "T.OriginCountry2"},
    {"tr_passportIssueCity2", ProfilesTables::Passenger, "T.IssueCity2"},
    {"tr_passportIssueDate2", ProfilesTables::Passenger, "T.IssueDate2"},
    {"tr_passportExpireDate2", ProfilesTables::Passenger, "T.PassportExpire2"},
    {"tr_htlSpecial", ProfilesTables::Passenger, "T.HtlSpecial"},
    {"tr_htlRoomLocation", ProfilesTables::Passenger, "T.HtlRoomLocation"},
    {"tr_htlBedding", ProfilesTables::Passenger, "T.HtlBedding"},
    {"tr_escortPrefID", ProfilesTables::Passenger, "T.EscortPrefID"},
    {"tr_cruiseSpecial", ProfilesTables::Passenger, "T.CruiseSpecial"},
    {"tr_cruiseSize", ProfilesTables::Passenger, "T.CruiseSize"},
    {"tr_cruiseDining", ProfilesTables::Passenger, "T.CruiseDining"},
    {"tr_departPort", ProfilesTables::Passenger, "T.DepartPort"},
    {"tr_cruiseShipName", ProfilesTables::Passenger, "T.CruiseShipName"},
    {"tr_aircraft", ProfilesTables::Passenger, "T.Aircraft"},
    {"tr_airClass", ProfilesTables::Passenger, "T.AirClass"},
    {"tr_airSeats", ProfilesTables::Passenger, "T.AirSeats"},
    {"tr_airMeals", ProfilesTables::Passenger, "T.AirMeals"},
    {"tr_airMealPrefCode", ProfilesTables::Passenger, "T.AirMealPrefCode"},
    {"tr_airMealPref", ProfilesTables::Passenger, "T.AirMealPref"},
    {"tr_airSpecial", ProfilesTables::Passenger, "T.AirSpecial"},
    {"tr_carType", ProfilesTables::Passenger, "T.CarType"},
    {"tr_carSpecial", ProfilesTables::Passenger, "T.CarSpecial"},
    {"tr_birthMDYDay", ProfilesTables::Passenger, "T.BirthMDYDay"},
    {"tr_birthMDYMonth", ProfilesTables::Passenger, "T.BirthMDYMonth"},
    {"tr_birthMDYYear", ProfilesTables::Passenger, "T.BirthMDYYear"},
    {"tr_emergncName", ProfilesTables::Passenger, "T.EmergncName"},
    {"tr_emergncRelationship", ProfilesTables::Passenger, "T.EmergncRelationship"},
    {"tr_emergncPhone", ProfilesTables::Passenger, "T.EmergncPhone"},
    {"tr_emergncEmail", ProfilesTables::Passenger, "T.EmergncEmail"},
    {"tr_emergncMisc", ProfilesTables::Passenger, "T.EmergncMisc"},
    {"tr_SPUniqueID", ProfilesTables::Passenger, "T.SPUniqueID"},
    {"tr_PCC", ProfilesTables::Passenger, "T.PCC"},
};

/// The five columns of a primary communication joined as `alias`.
void addCommunicationColumns(TVelorFieldDefs &defs, const QString &prefix, const QString &alias)
{
    const struct
    {
        const char *name;
        const char *column;
    } columns[] = {{"commValue", "CommValue"},
                   {"description", "Description"},
                   {"permitMarket", "PermitMarket"},
                   {"isValid", "IsValid"},
                   {"isPrimary", "IsPrimary"}};
    for (const auto &column : columns) {
        const QString name = prefix + QLatin1String(column.name);
        // Name and expression are put together from the two arguments: with 'prP_' and 'CP' the
        // first turn adds the column prP_commValue, read from CP.CommValue. The alias must be the
        // one fromClause gives to the matching communication join.
        QueryColumns::add(defs, name, ProfilesTables::Communication, alias + u'.' + QLatin1String(column.column),
                          displayNameOf(name));
    }
}

// A value in one of these parameters switches PrepareQuery to the union over communications. Since
// addCommunicationConditions runs only after this check, a new communication criterion must be
// listed here too, or it would have no effect when given by itself.
const char *const CommunicationParams[] = {"phoneCountryCode", "phoneAreaCode", "phoneNumber", "commType",
                                           "commSubType", "commDescription", "commMarketingPermission", "commValue"};

} // namespace

/// The tables a statement joins besides the profile.
struct TdmServerKSProfileQuery::Joins
{
    bool travelers = false;
    // An inner join is used when a traveler criterion or a passenger number has to be met. When
    // traveler columns are merely shown, the join is a left one, so that profiles without
    // travelers stay in the result.
    bool travelersInner = false;
    bool travelerPhone = false;
    bool travelerEmail = false;
    bool travelerFax = false;
    bool profilePhone = false;
    bool profileEmail = false;
    bool profileFax = false;
    bool marketing = false;
    // The four cases differ in how SD is joined. The two typed cases use an inner join, which
    // drops profiles without such a date; the untyped case is a left join on dates that carry no
    // type.
    enum class SpecialDate { None, ByDescription, ByType, Untyped } specialDate = SpecialDate::None;
    // Slot 0 is never set, so the type number can serve as the index without a shift.
    std::array<bool, 6> address{};      // by address type 1…5
    // Set for the types that are searched on. Type 1 can be joined without it, when its columns
    // are shown but not searched; that join must not drop profiles that have no address.
    std::array<bool, 6> addressInner{};
    // Holds each category once, because the category number is part of the join's alias. Category
    // 7 listed twice would define MF7 twice in one statement.
    QList<qint64> moreFieldCategories;
};

TdmServerKSProfileQuery::TdmServerKSProfileQuery() = default;

TdmServerKSProfileQuery::~TdmServerKSProfileQuery() = default;

QString TdmServerKSProfileQuery::GetTableName() const
{
    return QStringLiteral("Profile");
}

QString TdmServerKSProfileQuery::GetTableAlias() const
{
    return Alias;
}

QString TdmServerKSProfileQuery::GetPrimaryKeyFields() const
{
    return QStringLiteral("profileNo");
}

// Lets a sort by name ignore letter case without computing Upper for each row. The page-first
// statement depends on the exact text: its name-index walk is chosen when the order reads
// P.NameUpper, P.Name, P.ProfileNo. For other fields the empty result says there is no such
// column.
QString TdmServerKSProfileQuery::CaseFreeSortColumn(const TVelorFieldDef &def) const
{
    // The trigger of the profile table keeps NameUpper equal to Upper(Name).
    if (def.Name().compare(QLatin1String("pr_name"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("P.NameUpper");
    return {};
}

void TdmServerKSProfileQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetName(QStringLiteral("profileQuery"));
    defs.SetTableName(QStringLiteral("Profile"));
    defs.SetTableAlias(Alias);
    // AfterGetData finds rows to remove by this field, so it has to keep its name.
    QueryColumns::add(defs, QStringLiteral("profileNo"), ProfilesTables::Profile, QStringLiteral("P.ProfileNo"))
        .SetFlags(tffPKField | tffSelectOnly);
    QueryColumns::addColumns(defs, ProfileColumns, displayNameOf);
    // Each of the ten columns yields the category number itself when the profile has that category
    // and null when it has not: pr_PTC3 is either 3 or null.
    for (int category = 1; category <= 10; ++category) {
        QueryColumns::add(defs, QStringLiteral("pr_PTC%1").arg(category), ftLargeint, 0,
                          QStringLiteral("(select TravelCategory_LinkNo from ProfileTrvlCat where "
                                         "Profile_LinkNo=P.ProfileNo and TravelCategory_LinkNo=%1)")
                              .arg(category),
                          QStringLiteral("Profile_PTC%1").arg(category));
    }
    // These columns read their value through a subselect of their own. They do not depend on the
    // MF joins, which PrepareQuery adds for criteria, so showing a value never narrows the result.
    for (int category = 1; category <= 99; ++category) {
        // max(): one value per profile and category is the rule; a stray second row must not fail the search.
        QueryColumns::add(defs, QStringLiteral("pr_moreFieldValue%1").arg(category), ftString, 80,
                          QStringLiteral("(select max(FieldValue) from ProfMoreField where Profile_LinkNo=P.ProfileNo "
                                         "and MoreFieldCat_LinkNo=%1 and Agency_LinkNo=P.Agency_LinkNo)")
                              .arg(category),
                          QStringLiteral("Profile_MoreFieldValue%1").arg(category));
    }
    QueryColumns::addColumns(defs, AddressColumns, displayNameOf);
    // CP, CE and CF are the aliases that the primary phone, email and fax joins in fromClause
    // introduce; the two places must agree.
    addCommunicationColumns(defs, QStringLiteral("prP_"), QStringLiteral("CP"));
    addCommunicationColumns(defs, QStringLiteral("prE_"), QStringLiteral("CE"));
    addCommunicationColumns(defs, QStringLiteral("prF_"), QStringLiteral("CF"));
    QueryColumns::addColumns(defs, TravelerColumns, displayNameOf);
    // Gives the column a second expression for statements that compare whole rows, such as a
    // distinct select or the union. The field is looked up by name and used at once, so this must
    // come after the traveler columns have been added.
    defs.FindField(QStringLiteral("tr_specialServices"))
        ->SetDistinctSQL(QStringLiteral("%DistinctVarCharCast(T.SpecialServices)%"));
    defs.FindField(QStringLiteral("tr_passportExpireDate"))->SetDisplayName(QStringLiteral("Traveler_PassportExpireDat"));
    addCommunicationColumns(defs, QStringLiteral("trP_"), QStringLiteral("TCP"));
    addCommunicationColumns(defs, QStringLiteral("trE_"), QStringLiteral("TCE"));
    addCommunicationColumns(defs, QStringLiteral("trF_"), QStringLiteral("TCF"));

    // Both hidden columns look up a change-log time between modifyDateFrom and modifyDateTo, one
    // for the creation and one for updates. PrepareQuery includes them when a status column is
    // requested and at least one of the dates is set, and AfterGetData works out the visible
    // status from them.
    const auto statusColumn = [&defs](const QString &name, bool created) {
        QueryColumns::add(defs, name, ftDateTime, 0,
                          QueryColumns::changeLogStatusSQL(created, QStringLiteral("PROFILE"), Alias,
                                                           QStringLiteral("ProfileNo"), QStringLiteral("modifyDateFrom"),
                                                           QStringLiteral("modifyDateTo")),
                          displayNameOf(name))
            .SetFlags(tffHidden | tffSelectOnly);
    };
    statusColumn(QStringLiteral("pr_statusCreated"), true);
    statusColumn(QStringLiteral("pr_statusUpdated"), false);
    // Calculated fields have no SQL behind them. AfterGetData fills this one and pr_modifyStatus
    // from the two hidden columns, and it does so only when a modification date was given.
    defs.Add(QStringLiteral("pr_StatusDateTime"), ftDateTime, tffCalculated).SetDisplayName(
        QStringLiteral("Profile_StatusDateTime"));
    TVelorFieldDef &status = defs.Add(QStringLiteral("pr_modifyStatus"), ftInteger, tffCalculated);
    status.SetDisplayName(QStringLiteral("Profile_ModifyStatus"));
    status.SetDescription(QStringLiteral("0 = Created, 1 = Modified"));
}

void TdmServerKSProfileQuery::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    params.AddString(QStringLiteral("profileType"), true).SetCheckValueList(QStringLiteral("I,C,V,S,A,O"));
    params.AddLargeInt(QStringLiteral("profileNoFrom"));
    params.AddLargeInt(QStringLiteral("profileNoTo"));
    // A 'Combo' parameter carries the comparison mode for the text parameter beside it. While the
    // mode is not above zero, the text is ignored even if it is filled in.
    params.AddStringCompare(QStringLiteral("profileNameCombo"));
    params.AddString(QStringLiteral("ProfileName"));
    for (const char *name : {"firstName", "middleName", "lastName", "courtesyTitle", "additionalName"})
        params.AddString(QLatin1String(name));
    params.AddStringCompare(QStringLiteral("interfaceIDCombo"));
    params.AddString(QStringLiteral("interfaceID"));
    params.AddInteger(QStringLiteral("travelCategory"), QStringLiteral("1"), QStringLiteral("10"), true);
    params.AddLargeInt(QStringLiteral("primaryAgent"));
    params.AddString(QStringLiteral("profileGroup"));
    for (const char *name : {"webID", "webPassword", "referredBy", "vendorID", "salutation", "payeeName", "other",
                             "notes", "additionalNotes", "busType"})
        params.AddString(QLatin1String(name));
    params.AddBoolean(QStringLiteral("preferredVendor"));
    params.AddBoolean(QStringLiteral("isActive"));
    params.AddLargeInt(QStringLiteral("branchNo"));
    params.AddInteger(QStringLiteral("airlineNoFrom"));
    params.AddInteger(QStringLiteral("airlineNoTo"));
    params.AddString(QStringLiteral("profileSPUniqueID"));
    params.AddStringCompare(QStringLiteral("profileSPUniqueIDCombo"));
    params.AddString(QStringLiteral("profilePCC"));
    params.AddStringCompare(QStringLiteral("profilePCCCombo"));
    params.AddLargeInt(QStringLiteral("KSPLookupItemNo"), {}, {}, true);
    params.AddString(QStringLiteral("modifyAction"), true);
    params.AddDate(QStringLiteral("modifyDateFrom"));
    params.AddDate(QStringLiteral("modifyDateTo"));
    params.AddString(QStringLiteral("modifyBy"));
    params.AddString(QStringLiteral("travelPref"));
    params.AddLargeInt(QStringLiteral("passengerNo"));
    params.AddBoolean(QStringLiteral("hasAttachments"));
    params.AddString(QStringLiteral("phoneCountryCode"));
    params.AddString(QStringLiteral("phoneAreaCode"));
    params.AddString(QStringLiteral("phoneNumber"));
    params.AddInteger(QStringLiteral("commType"), QStringLiteral("1"), QStringLiteral("5"), true);
    params.AddInteger(QStringLiteral("commSubType"));
    params.AddString(QStringLiteral("commValue"));
    params.AddString(QStringLiteral("commDescription"));
    params.AddBoolean(QStringLiteral("commMarketingPermission"));
    // The names are put together from a stem and 'From' or 'To', while addSpecialDateCondition
    // spells them out in full. A changed stem has to be changed there and in PrepareQuery's test
    // for special-date criteria as well.
    for (const char *end : {"From", "To"}) {
        params.AddInteger(QStringLiteral("specialDateDay") + QLatin1String(end), QStringLiteral("1"), QStringLiteral("31"));
        params.AddInteger(QStringLiteral("specialDateMonth") + QLatin1String(end), QStringLiteral("1"),
                          QStringLiteral("12"));
        params.AddInteger(QStringLiteral("specialDateYear") + QLatin1String(end));
    }
    params.AddLargeInt(QStringLiteral("specialDateTypeNo"));
    params.AddString(QStringLiteral("specialDateTypeDescription"));
    // The bounds 1 and 5 are the ones addAddressConditions uses to filter the list, and they fit
    // the address slots of Joins.
    params.AddInteger(QStringLiteral("addressTypes"), QStringLiteral("1"), QStringLiteral("5"), true);
    params.AddInteger(QStringLiteral("addressSecondMonthFrom"), QStringLiteral("1"), QStringLiteral("12"));
    params.AddInteger(QStringLiteral("addressSecondMonthTo"), QStringLiteral("1"), QStringLiteral("12"));
    for (const char *name : {"addressLine1", "addressLine2", "addressAptSuite", "addressZipPostalCode", "addressCity",
                             "addressStateProvince", "addressCountry"})
        params.AddString(QLatin1String(name));
    for (const char *name : {"addressLine1Combo", "addressZipPostalCodeCombo", "addressCityCombo",
                             "addressStateProvinceCombo", "addressCountryCombo"})
        params.AddStringCompare(QLatin1String(name));
    params.AddBoolean(QStringLiteral("addressMarketingPermission"));
    params.AddBoolean(QStringLiteral("addressIsValid"));
    for (const char *end : {"From", "To"}) {
        params.AddInteger(QStringLiteral("birthdayDay") + QLatin1String(end), QStringLiteral("1"), QStringLiteral("31"));
        params.AddInteger(QStringLiteral("birthdayMonth") + QLatin1String(end), QStringLiteral("1"),
                          QStringLiteral("12"));
        params.AddInteger(QStringLiteral("birthdayYear") + QLatin1String(end));
    }
    // Number and value belong together by their index: moreFieldNo3 names the category whose field
    // is compared with moreFieldValue3. PrepareQuery walks the same nine pairs, so a tenth would
    // need both loops changed.
    for (int n = 1; n <= 9; ++n) {
        params.AddInteger(QStringLiteral("moreFieldNo%1").arg(n));
        params.AddString(QStringLiteral("moreFieldValue%1").arg(n));
    }
    for (int n = 1; n <= 9; ++n) {
        params.AddInteger(QStringLiteral("checkedMarketingCategoryCodes%1").arg(n), {}, {}, true)
            .SetDescription(QStringLiteral("At least one code checked within the same category. Values are "
                                           "ProfileMarketing.Code_LinkNo"));
    }
    for (const char *name : {"travelerName", "travelerFirstName", "travelerMiddleName", "travelerLastName"}) {
        params.AddString(QLatin1String(name));
        params.AddStringCompare(QLatin1String(name) + QStringLiteral("Combo"));
    }
    for (const char *name : {"travelerSalutation", "travelerCitizenship", "travelerRelationship", "travelerDepartment",
                             "travelerGender"})
        params.AddString(QLatin1String(name));
    params.AddBoolean(QStringLiteral("travelerIsPrimary"));
    params.AddBoolean(QStringLiteral("travelerPassportIsPrimary"));
    params.AddString(QStringLiteral("travelerPassportNumber"));
    params.AddString(QStringLiteral("travelerPassportIssuingCity"));
    params.AddString(QStringLiteral("travelerPassportIssuingCountry"));
    for (const char *name : {"travelerPassportIssueDateFrom", "travelerPassportIssueDateTo",
                             "travelerPassportExpDateFrom", "travelerPassportExpDateTo"})
        params.AddDate(QLatin1String(name));
    params.AddString(QStringLiteral("travelerSPUniqueID"));
    params.AddStringCompare(QStringLiteral("travelerSPUniqueIDCombo"));
    params.AddString(QStringLiteral("travelerPCC"));
    params.AddStringCompare(QStringLiteral("travelerPCCCombo"));
    // Without child definitions the six nested query members are not created here. prepareLists
    // takes a null module as one that restricts nothing, so such an instance works with its own
    // parameters alone.
    if (!noChildDefs) {
        fdmActivityQuery = NestedQueries::Make(QStringLiteral("TdmServerActivityQuery"));
        fdmActivityQueryExclude = NestedQueries::Make(QStringLiteral("TdmServerActivityQuery"));
        fdmResCardQuery = NestedQueries::Make(QStringLiteral("TdmServerResCardQuery"));
        fdmResCardQueryExclude = NestedQueries::Make(QStringLiteral("TdmServerResCardQuery"));
        // Make can come back empty; the request then simply does not offer the group, and its
        // parameters cannot be set.
        if (fdmActivityQuery) {
            params.AddChild(QStringLiteral("activityQuery"), &QueryColumns::nestedParamDefs(*fdmActivityQuery));
            params.AddChild(QStringLiteral("activityQueryExclude"),
                            &QueryColumns::nestedParamDefs(*fdmActivityQueryExclude));
        }
        if (fdmResCardQuery) {
            params.AddChild(QStringLiteral("resCardQuery"), &QueryColumns::nestedParamDefs(*fdmResCardQuery));
            params.AddChild(QStringLiteral("resCardQueryExclude"),
                            &QueryColumns::nestedParamDefs(*fdmResCardQueryExclude));
        }
        fdmInvoiceQuery = NestedQueries::Make(QStringLiteral("TdmServerInvoiceQuery"));
        fdmInvoiceQueryExclude = NestedQueries::Make(QStringLiteral("TdmServerInvoiceQuery"));
        if (fdmInvoiceQuery) {
            params.AddChild(QStringLiteral("invoiceQuery"), &QueryColumns::nestedParamDefs(*fdmInvoiceQuery));
            params.AddChild(QStringLiteral("invoiceQueryExclude"),
                            &QueryColumns::nestedParamDefs(*fdmInvoiceQueryExclude));
        }
    }
    // Made in either case, unlike the queries above, because the modification criteria are this
    // class's own. prepareLists copies them into this hidden group, which callers are not meant to
    // fill themselves.
    fdmHistory = std::make_unique<TdmServerHistory>();
    params.AddChild(QStringLiteral("history"), &QueryColumns::nestedParamDefs(*fdmHistory)).SetFlags(tpfHidden);
}

// ---------------------------------------------------------------------------
// Conditions

bool TdmServerKSProfileQuery::compare(const QString &column, const QString &paramName, int mode, bool columnIsUpper)
{
    // Callers set columnIsUpper for columns such as NameUpper that already hold upper-case text.
    // The two fixed flags are the same for every text criterion that comes through here, so a
    // change to them alters all of those searches at once.
    return Where().addStringCompareMode(column, paramName, false, true, columnIsUpper, mode);
}

bool TdmServerKSProfileQuery::comboCompare(const QString &column, const QString &paramName, const QString &comboName,
                                           bool columnIsUpper)
{
    // The companion parameter decides whether there is a condition at all. With a mode of zero or
    // less the call returns false and leaves the Where list untouched.
    const int mode = int(QueryColumns::number(*this, comboName));
    return mode > 0 && compare(column, paramName, mode, columnIsUpper);
}

void TdmServerKSProfileQuery::addProfileConditions()
{
    const QString types = GetParamAsString(ProfileTypeCols::ProfileType).toUpper();
    if (!types.trimmed().isEmpty()) {
        int count = 0;
        QString list;
        QuotedValueList(types, count, list, Where().values(), QStringLiteral("profileType"));
        if (count == 1)
            Where().add(QStringLiteral("P.ProfileType_LinkCode = Upper(:profileType)"));
        else if (count > 1)
            Where().add(QStringLiteral("P.ProfileType_LinkCode in ") + list);
    }
    comboCompare(QStringLiteral("P.NameUpper"), QStringLiteral("ProfileName"), QStringLiteral("profileNameCombo"), true);
    const struct
    {
        const char *param;
        const char *column;
    } startingWith[] = {{"firstName", "P.FirstName"},
                        {"middleName", "P.MiddleInit"},
                        {"lastName", "P.LastName"},
                        {"courtesyTitle", "P.CourtesyTitle"},
                        {"additionalName", "P.AdditionalName"}};
    // These columns have no mode parameter of their own. They are compared from the start of the
    // value, so 'Jo' finds both 'Joan' and 'John'.
    for (const auto &item : startingWith)
        compare(QLatin1String(item.column), QLatin1String(item.param), scmStartingWith);
    const int interfaceMode = int(QueryColumns::number(*this, QStringLiteral("interfaceIDCombo")));
    if (interfaceMode > 0) {
        // One search text is tried on two columns, so the two conditions are fetched as text and
        // joined by OR inside brackets. Adding them one after the other, as comboCompare would,
        // would demand a match in both columns. Without the brackets the OR would break up the AND
        // chain of the whole Where clause.
        const QString first = Where().stringCompareCondition(QStringLiteral("P.InterfaceID"),
                                                             QStringLiteral("interfaceID"), false, true, true,
                                                             interfaceMode);
        const QString second = Where().stringCompareCondition(QStringLiteral("P.AltInterfaceID"),
                                                              QStringLiteral("interfaceID"), false, true, true,
                                                              interfaceMode);
        if (!first.isEmpty() && !second.isEmpty())
            Where().add(u'(' + first + QStringLiteral(" OR ") + second + u')');
    }
    const QString categories = GetParamAsString(QStringLiteral("travelCategory"));
    if (!categories.trimmed().isEmpty()) {
        int count = 0;
        QString list;
        NormalizeValueList(categories, count, list, Where().values(), QStringLiteral("travelCategory"));
        if (count > 0) {
            // A subselect and not a join: a profile that has three of the listed categories still
            // comes back as one row.
            Where().add(QStringLiteral("Exists (select * from ProfileTrvlCat where Profile_LinkNo=P.ProfileNo and "
                                       "TravelCategory_LinkNo in ")
                        + list + u')');
        }
    }
    // The primary agent is added with the own-profiles rule below.
    if (QueryColumns::hasValue(*this, QStringLiteral("profileGroup")))
        Where().add(QStringLiteral("M.MarketingValue=Upper(:profileGroup) and M.Agency_LinkNo=:AgencyNo"));
    const struct
    {
        const char *param;
        const char *column;
    } moreStartingWith[] = {{"webID", "P.WebID"},         {"webPassword", "P.WebPassword"},
                            {"referredBy", "P.ReferredBy"}, {"vendorID", "P.VendorID"},
                            {"salutation", "P.Salutation"}, {"payeeName", "P.PayeeName"},
                            {"other", "P.Other"},           {"notes", "P.Notes"},
                            {"additionalNotes", "P.AdditionalNotes"}, {"busType", "P.BusinessType"}};
    for (const auto &item : moreStartingWith)
        compare(QLatin1String(item.column), QLatin1String(item.param), scmStartingWith);
    Where().addYNParam(QStringLiteral("P.PreferredVendor"), QStringLiteral("preferredVendor"));
    Where().addYNParam(QStringLiteral("P.IsActive"), QStringLiteral("isActive"));
    Where().addIntParam(QStringLiteral("P.Branch_LinkNo"), QStringLiteral("branchNo"), 0);
    if (QueryColumns::number(*this, QStringLiteral("airlineNoFrom")) != 0 || QueryColumns::number(*this, QStringLiteral("airlineNoTo")) != 0) {
        Where().add(BuildNumberRangeCondition(QStringLiteral("P.AirlineNo"), GetParams(),
                                              QStringLiteral("airlineNoFrom"), QStringLiteral("airlineNoTo")));
    }
    compare(QStringLiteral("P.TravelPref"), QStringLiteral("travelPref"), scmContains);
    // PP exists in the statement because PrepareQuery makes the same null test on this parameter
    // and then joins the travelers. The two tests have to stay alike.
    if (!ParamIsNull(PassengerCols::PassengerNo))
        Where().add(QStringLiteral("PP.Passenger_LinkNo=:passengerNo"));
    // The parameter has three states. Null adds no condition, true asks for at least one
    // attachment, and false asks for profiles that have none.
    if (!ParamIsNull(QStringLiteral("hasAttachments"))) {
        Where().add((GetParamAsBoolean(QStringLiteral("hasAttachments")) ? QStringLiteral("exists")
                                                                         : QStringLiteral("not exists"))
                    + QStringLiteral(" (select * from AttachmentProfile AP where AP.Profile_LinkNo=P.ProfileNo)"));
    }
}

// Special dates are searched as text, either in MonthDay with four digits or in YearMonthDay with
// the year in front. The bounds decide which column is used: a year selects YearMonthDay, a month
// without a year selects MonthDay, and the start bound is asked before the end bound. The SD alias
// needs the join that PrepareQuery selects under the same criteria.
void TdmServerKSProfileQuery::addSpecialDateCondition()
{
    const auto value = [this](const char *name) { return int(QueryColumns::number(*this, QLatin1String(name))); };
    const int dayFrom = value("specialDateDayFrom");
    const int monthFrom = value("specialDateMonthFrom");
    const int yearFrom = value("specialDateYearFrom");
    const int dayTo = value("specialDateDayTo");
    const int monthTo = value("specialDateMonthTo");
    const int yearTo = value("specialDateYearTo");

    QString column;
    // Builds the search text of one bound and, while no column is chosen yet, chooses it. Year
    // 2020, month 3 and day 5 give '20200305'; month 3 and day 5 give '0305'. A day without a
    // month is dropped, because it has no place in either form. A bound with neither year nor
    // month comes back empty and leaves the choice to the other one.
    const auto boundText = [&column](int year, int month, int day, bool mayChoose) {
        const QString monthDay = month > 0 ? twoDigits(month) + (day > 0 ? twoDigits(day) : QString()) : QString();
        if (year > 0) {
            if (mayChoose && column.isEmpty())
                column = QStringLiteral("YearMonthDay");
            return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + monthDay;
        }
        if (month > 0 && mayChoose && column.isEmpty())
            column = QStringLiteral("MonthDay");
        return monthDay;
    };
    const QString start = boundText(yearFrom, monthFrom, dayFrom, true);
    const QString end = boundText(yearTo, monthTo, dayTo, true);

    // Added before the early return below, so a date type can be searched for without any date.
    Where().addIntParam(QStringLiteral("SD.SpecialDateType_LinkNo"), QStringLiteral("specialDateTypeNo"), 1);
    if (column.isEmpty())
        return;
    // The texts are made of digits only; the column name comes from the two above.
    const QString sdColumn = QStringLiteral("SD.") + column;
    // A bound that is missing leaves its side open. A start of '03' takes in the whole of March,
    // since '0301' is longer and therefore sorts after it.
    if (!start.isEmpty() && end.isEmpty()) {
        Where().add(sdColumn + QStringLiteral(">=") + QuotedSQLStr(start));
    } else if (start.isEmpty() && !end.isEmpty()) {
        Where().add(sdColumn + QStringLiteral("<=") + QuotedSQLStr(end));
    } else if (start <= end) {
        Where().add(sdColumn + QStringLiteral(" between ") + QuotedSQLStr(start) + QStringLiteral(" and ")
                    + QuotedSQLStr(end));
    } else if (column == QLatin1String("MonthDay")) {
        Where().add(QStringLiteral("((SD.MonthDay between %1 and '12?\?') or (SD.MonthDay between '0100' and %2))")
                        .arg(QuotedSQLStr(start), QuotedSQLStr(end)));
    } else {
        // A dated range that ends before it starts matches no row.
        Where().add(QStringLiteral("YearMonthDay<>''"));
        Where().add(QStringLiteral("YearMonthDay is not null"));
        Where().add(QStringLiteral("YearMonthDay>=") + QuotedSQLStr(start));
        Where().add(QStringLiteral("YearMonthDay<=") + QuotedSQLStr(end));
    }
}

// First adds the requested primary agent, which holds for everyone, and then the limit for users
// who may see their own profiles only. The two parts share one column, so the second part takes a
// different form when an agent was requested.
void TdmServerKSProfileQuery::addOwnProfilesRestriction()
{
    Where().addIntParam(QStringLiteral("P.PrimaryAgent_LinkNo"), QStringLiteral("primaryAgent"), 1);
    const bool primaryAgent = QueryColumns::number(*this, QStringLiteral("primaryAgent")) >= 1;
    if (primaryAgent)
        Where().add(QStringLiteral("P.ProfileType_LinkCode In ('I', 'C')"));
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Back-office sessions, and users without the own-profiles setting, leave here with just the
    // criterion they asked for.
    if (session.AppType() == LoginProgram::BackOffice || !session.KSUserPermissions().ViewOwnProfilesOnly())
        return;
    const TKSUserPermissions &permissions = session.KSUserPermissions();
    if (!primaryAgent) {
        // The list holds numbers of the user's own settings only.
        const QString agents = allowedAgentsList(permissions);
        Where().add(
            QStringLiteral("(   P.ProfileType_LinkCode in ('V', 'S', 'O') or   (    P.ProfileType_LinkCode='A' and "
                           "    P.ProfileNo In (")
            + agents
            + QStringLiteral(")  ) or   (    P.ProfileType_LinkCode In ('I', 'C') and "
                             "    P.PrimaryAgent_LinkNo In (")
            + agents + QStringLiteral(")  ))"));
    } else if (!permissions.IsAgentInAllowedAgents(QueryColumns::number(*this, QStringLiteral("primaryAgent")))) {
        // The requested agent is not among the user's own. The condition above already asks for a
        // number of at least 1 in this column, so asking for -1 as well makes the search come back
        // empty without an error.
        Where().add(QStringLiteral("P.PrimaryAgent_LinkNo=-1"));
    }
}

void TdmServerKSProfileQuery::addAddressConditions(Joins &joins)
{
    // The address criteria take effect through the listed types. Without a type the loop does not
    // run, and neither a condition nor a join is added for the address texts.
    const QList<int> types = integerList(GetParamAsString(QStringLiteral("addressTypes")), 1, 5);
    for (const int type : types) {
        // Both flags are set, so fromClause joins this type with an inner join. With types 1 and 2
        // a profile needs both addresses, and each of them has to meet the same criteria, because
        // every pass adds its own conditions to one AND chain.
        joins.address[size_t(type)] = true;
        joins.addressInner[size_t(type)] = true;
        // Type 1 has the bare alias 'AD.', while type 3 has 'AD3.'. fromClause builds its aliases
        // by the same rule.
        const QString alias = type == 1 ? QStringLiteral("AD.") : QStringLiteral("AD%1.").arg(type);
        compare(alias + QStringLiteral("Address1Upper"), QStringLiteral("addressLine1"), scmStartingWith, true);
        compare(alias + QStringLiteral("Address2"), QStringLiteral("addressLine2"), scmStartingWith);
        compare(alias + QStringLiteral("AptSuite"), QStringLiteral("addressAptSuite"), scmStartingWith);
        compare(alias + QStringLiteral("Zip"), QStringLiteral("addressZipPostalCode"), scmStartingWith, true);
        compare(alias + QStringLiteral("City"), QStringLiteral("addressCity"), scmStartingWith);
        compare(alias + QStringLiteral("State"), QStringLiteral("addressStateProvince"), scmEqual, true);
        compare(alias + QStringLiteral("Country"), QStringLiteral("addressCountry"), scmStartingWith);
        // The address keeps its marketing permission in PermitMarket.
        Where().addYNParam(alias + QStringLiteral("PermitMarket"), QStringLiteral("addressMarketingPermission"));
        Where().addYNParam(alias + QStringLiteral("IsValid"), QStringLiteral("addressIsValid"));
    }
}

void TdmServerKSProfileQuery::addTravelerConditions()
{
    // The number of conditions before and after the calls below shows whether any traveler
    // criterion took effect, with no need to test each parameter again. A condition on another
    // table must not be added in between, or it would count as one on travelers.
    const int before = Where().count();
    comboCompare(QStringLiteral("T.NameUpper"), QStringLiteral("travelerName"), QStringLiteral("travelerNameCombo"), true);
    comboCompare(QStringLiteral("T.FirstNameUpper"), QStringLiteral("travelerFirstName"),
                 QStringLiteral("travelerFirstNameCombo"), true);
    comboCompare(QStringLiteral("T.MiddleInit"), QStringLiteral("travelerMiddleName"),
                 QStringLiteral("travelerMiddleNameCombo"));
    comboCompare(QStringLiteral("T.LastNameUpper"), QStringLiteral("travelerLastName"),
                 QStringLiteral("travelerLastNameCombo"), true);
    compare(QStringLiteral("T.Salutation"), QStringLiteral("travelerSalutation"), scmStartingWith);
    compare(QStringLiteral("T.Citizenship"), QStringLiteral("travelerCitizenship"), scmStartingWith);
    compare(QStringLiteral("PP.Relationship"), QStringLiteral("travelerRelationship"), scmStartingWith);
    compare(QStringLiteral("PP.Dept"), QStringLiteral("travelerDepartment"), scmStartingWith);
    compare(QStringLiteral("T.Gender"), QStringLiteral("travelerGender"), scmEqual);
    Where().addYNParam(QStringLiteral("PP.IsPrimary"), QStringLiteral("travelerIsPrimary"));
    addPassportCondition();
    comboCompare(QStringLiteral("T.SPUniqueID"), QStringLiteral("travelerSPUniqueID"),
                 QStringLiteral("travelerSPUniqueIDCombo"), true);
    comboCompare(QStringLiteral("T.PCC"), QStringLiteral("travelerPCC"), QStringLiteral("travelerPCCCombo"), true);
    addBirthdayCondition();
    // PrepareQuery reads this flag to make the traveler joins inner and to decide on a distinct
    // select. It is assigned on each call, so a value from an earlier run does not linger.
    m_travelerCondition = Where().count() > before;
}

// Birth dates are kept in three number columns, so a range over month and day has to be spelled
// out case by case. The year is tested separately from month and day. The cases are: one month or
// no days, an ordinary range of months, and a range across the year end, the last two with
// variants for a missing day.
void TdmServerKSProfileQuery::addBirthdayCondition()
{
    const auto value = [this](const char *name) { return QueryColumns::number(*this, QLatin1String(name)); };
    const qint64 dayFrom = value("birthdayDayFrom");
    const qint64 monthFrom = value("birthdayMonthFrom");
    const qint64 yearFrom = value("birthdayYearFrom");
    const qint64 dayTo = value("birthdayDayTo");
    const qint64 monthTo = value("birthdayMonthTo");
    const qint64 yearTo = value("birthdayYearTo");
    // Not one bound is given, so there is nothing to check and no condition to add.
    if (dayFrom <= 0 && monthFrom <= 0 && yearFrom <= 0 && dayTo <= 0 && monthTo <= 0 && yearTo <= 0)
        return;
    // A day is compared only together with its month, so a day by itself is refused with a message
    // and not quietly ignored.
    if (dayFrom > 0 && monthFrom <= 0)
        throw Exception(QStringLiteral("From Month must be specified if From Day is specified."));
    if (dayTo > 0 && monthTo <= 0)
        throw Exception(QStringLiteral("To Month must be specified if To Day is specified."));

    // Returns whether a condition was added. The month case below uses this answer to decide if
    // the days may be tested too.
    const auto range = [this](const QString &column, const char *from, const char *to, qint64 low, qint64 high) {
        if (low <= 0 && high <= 0)
            return false;
        return Where().add(BuildNumberRangeCondition(column, GetParams(), QLatin1String(from), QLatin1String(to)));
    };
    // The year is a range of its own. Years 1980 to 1990 with months 3 to 5 find births from March
    // to May of each of those years, not one unbroken stretch from March 1980 to May 1990.
    range(QStringLiteral("T.BirthMDYYear"), "birthdayYearFrom", "birthdayYearTo", yearFrom, yearTo);
    const bool dayGiven = dayFrom > 0 || dayTo > 0;
    if (monthTo >= monthFrom) {
        if (monthFrom == monthTo || !dayGiven) {
            // Days can be a plain range only when both ends lie in the same month: March 5 to
            // March 20 becomes month 3 and day 5 to 20. With no month at all both values are 0,
            // range returns false, and the days are left alone.
            if (range(QStringLiteral("T.BirthMDYMonth"), "birthdayMonthFrom", "birthdayMonthTo", monthFrom, monthTo)
                && monthFrom == monthTo)
                range(QStringLiteral("T.BirthMDYDay"), "birthdayDayFrom", "birthdayDayTo", dayFrom, dayTo);
        } else if (dayTo > 0) {
            // From March 10 to May 5 this takes March from the 10th, the whole of April, and May
            // up to the 5th. Two separate ranges for month and day would lose April 20, for
            // example.
            Where().add(QStringLiteral("((T.BirthMDYMonth=:birthdayMonthFrom and T.BirthMDYDay>=:birthdayDayFrom) or "
                                       "(T.BirthMDYMonth>:birthdayMonthFrom and T.BirthMDYMonth<:birthdayMonthTo) or "
                                       "(T.BirthMDYMonth=:birthdayMonthTo and T.BirthMDYDay<=:birthdayDayTo))"));
        } else {
            // With a start day but no end day the last month counts in full, hence '<=' on the
            // month: from March 10 to May takes in May 31.
            Where().add(QStringLiteral("((T.BirthMDYMonth=:birthdayMonthFrom and T.BirthMDYDay>=:birthdayDayFrom) or "
                                       "(T.BirthMDYMonth>:birthdayMonthFrom and T.BirthMDYMonth<=:birthdayMonthTo))"));
        }
    } else if (dayGiven) {
        // Across the year end.
        if (dayTo > 0) {
            // From November 10 to February 5 it takes November from the 10th, December, January,
            // and February up to the 5th. The two middle parts are joined by OR, because no month
            // is both above 11 and below 2.
            Where().add(QStringLiteral("((T.BirthMDYMonth=:birthdayMonthFrom and T.BirthMDYDay>=:birthdayDayFrom) or "
                                       "(T.BirthMDYMonth>:birthdayMonthFrom) or (T.BirthMDYMonth<:birthdayMonthTo) or "
                                       "(T.BirthMDYMonth=:birthdayMonthTo and T.BirthMDYDay<=:birthdayDayTo))"));
        } else {
            // The same span without an end day: the closing month is taken whole, so from November
            // 10 to February also finds February 28.
            Where().add(QStringLiteral("((T.BirthMDYMonth=:birthdayMonthFrom and T.BirthMDYDay>=:birthdayDayFrom) or "
                                       "(T.BirthMDYMonth>:birthdayMonthFrom) or (T.BirthMDYMonth<=:birthdayMonthTo))"));
        }
    } else {
        // Whole months across the year end: 11 to 2 finds months 11, 12, 1 and 2. With AND in
        // place of OR nothing could match.
        Where().add(QStringLiteral("((T.BirthMDYMonth>=:birthdayMonthFrom) or (T.BirthMDYMonth<=:birthdayMonthTo))"));
    }
}

void TdmServerKSProfileQuery::addPassportCondition()
{
    const QString number = QStringLiteral("travelerPassportNumber");
    const QString city = QStringLiteral("travelerPassportIssuingCity");
    const QString country = QStringLiteral("travelerPassportIssuingCountry");
    const QString issueFrom = QStringLiteral("travelerPassportIssueDateFrom");
    const QString issueTo = QStringLiteral("travelerPassportIssueDateTo");
    const QString expFrom = QStringLiteral("travelerPassportExpDateFrom");
    const QString expTo = QStringLiteral("travelerPassportExpDateTo");
    const bool anyDate = !ParamIsNull(issueFrom) || !ParamIsNull(issueTo) || !ParamIsNull(expFrom) || !ParamIsNull(expTo);
    // The flag for the primary passport is no criterion in itself. When it is the only value
    // given, nothing is added, and the search is not narrowed to profiles with travelers.
    if (!QueryColumns::hasValue(*this, number) && !QueryColumns::hasValue(*this, city) && !QueryColumns::hasValue(*this, country) && !anyDate)
        return;
    const auto dateRange = [this](const QString &column, const QString &from, const QString &to) {
        return BuildDateRangeCondition(column, GetParams(), from, to, false);
    };
    const QString primary = QStringLiteral("travelerPassportIsPrimary");
    // The flag has three states. Null searches both passports of a traveler, true the first one,
    // and false the second one.
    if (ParamIsNull(primary)) {
        const auto either = [&](const QString &column, const QString &param) {
            if (QueryColumns::hasValue(*this, param)) {
                Where().add(QStringLiteral("(Upper(T.%1)=Upper(:%2) or Upper(T.%1"
                                           "2)=Upper(:%2))")
                                .arg(column, param));
            }
        };
        either(QStringLiteral("PassportNo"), number);
        either(QStringLiteral("IssueCity"), city);
        either(QStringLiteral("OriginCountry"), country);
        const auto eitherRange = [&](const QString &column, const QString &from, const QString &to) {
            // Both halves read the same two date parameters, so testing the first text for empty
            // answers for both. Issue and expiry date are separate conditions, which means that
            // one may be met by the first passport and the other by the second.
            const QString first = dateRange(QStringLiteral("T.") + column, from, to);
            if (!first.isEmpty())
                Where().add(u'(' + first + QStringLiteral(" or ")
                            + dateRange(QStringLiteral("T.") + column + u'2', from, to) + u')');
        };
        eitherRange(QStringLiteral("IssueDate"), issueFrom, issueTo);
        eitherRange(QStringLiteral("PassportExpire"), expFrom, expTo);
        // The rest of the method is for a request that names one passport; going on would narrow
        // the search to that one.
        return;
    }
    // The second passport has the same column names with a 2 at the end, so one suffix steers all
    // five comparisons: PassportNo for the first passport, PassportNo2 for the second.
    const QString suffix = GetParamAsBoolean(primary) ? QString() : QStringLiteral("2");
    compare(QStringLiteral("T.PassportNo") + suffix, number, scmEqual);
    compare(QStringLiteral("T.IssueCity") + suffix, city, scmEqual);
    compare(QStringLiteral("T.OriginCountry") + suffix, country, scmEqual);
    Where().add(dateRange(QStringLiteral("T.IssueDate") + suffix, issueFrom, issueTo));
    Where().add(dateRange(QStringLiteral("T.PassportExpire") + suffix, expFrom, expTo));
}

bool TdmServerKSProfileQuery::hasCommunicationCriteria()
{
    for (const char *name : CommunicationParams) {
        if (QueryColumns::hasValue(*this, QLatin1String(name)))
            return true;
    }
    return false;
}

void TdmServerKSProfileQuery::addCommunicationConditions()
{
    // PrepareQuery joins the Communication table under the alias CommMatchParam in both halves of
    // its union, once for the travelers and once for the profile itself. One set of conditions can
    // therefore serve both statements.
    const QString column = QStringLiteral("CommMatchParam.CommValueUpper");
    const bool country = QueryColumns::hasValue(*this, QStringLiteral("phoneCountryCode"));
    const bool area = QueryColumns::hasValue(*this, QStringLiteral("phoneAreaCode"));
    const bool phone = QueryColumns::hasValue(*this, QStringLiteral("phoneNumber"));
    // The stored values read "+<country> (<area>) <number>"; the search text is put together in SQL from bound parts.
    const auto startingWith = [&](const QString &text) {
        Where().add(QStringLiteral("%StartingWith(") + column + QStringLiteral(", Upper(") + text
                    + QStringLiteral("))%"));
    };
    const auto containing = [&](const QString &text) {
        Where().add(QStringLiteral("%Containing(") + column + QStringLiteral(", Upper(") + text + QStringLiteral("))%"));
    };
    // With country 1, area 212 and number 555 the value must start with '+1 (212) 555'. Without
    // the number the text ends after the bracket and its space, so every number of that area is
    // found.
    if (country && area) {
        startingWith(QStringLiteral("'+'||:phoneCountryCode||' ('||:phoneAreaCode||') '")
                     + (phone ? QStringLiteral("||:phoneNumber") : QString()));
    } else if (country) {
        // The space after the code closes it: '+1 ' does not match a value that begins with '+12
        // '. The area is unknown here, so a phone number is looked for anywhere in the value.
        startingWith(QStringLiteral("'+'||:phoneCountryCode||' '"));
        if (phone)
            containing(QStringLiteral(":phoneNumber"));
    } else if (area) {
        // The country in front is unknown, so the bracketed area may stand anywhere in the value:
        // '(212) 555' is found behind any country code.
        containing(phone ? QStringLiteral("'('||:phoneAreaCode||') '||:phoneNumber")
                         : QStringLiteral("'('||:phoneAreaCode||') '"));
    } else if (phone) {
        // The closing bracket and the space tie the text to the start of the local number: 555
        // finds '+1 (212) 5551234' but not '+1 (212) 1235551'.
        containing(QStringLiteral("') '||:phoneNumber"));
    }
    const bool commType = Where().addInList(QStringLiteral("CommMatchParam.CommType_LinkNo"),
                                            QStringLiteral("commType"));
    // Parts of a phone number make no sense for an email, so without a chosen type the search
    // keeps to 1 and 2, the numbers fromClause uses for fax and phone. A type given by the caller
    // takes precedence.
    if ((country || area || phone) && !commType)
        Where().add(QStringLiteral("CommMatchParam.CommType_LinkNo In (1, 2)"));
    // A communication keeps its sub-type in SocMedSubType_LinkNo and its marketing permission in PermitMarket.
    Where().addIntParam(QStringLiteral("CommMatchParam.SocMedSubType_LinkNo"), QStringLiteral("commSubType"), 1);
    compare(QStringLiteral("CommMatchParam.CommValueUpper"), QStringLiteral("commValue"), scmStartingWith, true);
    compare(QStringLiteral("CommMatchParam.Description"), QStringLiteral("commDescription"), scmEqual);
    Where().addYNParam(QStringLiteral("CommMatchParam.PermitMarket"), QStringLiteral("commMarketingPermission"));
}

// ---------------------------------------------------------------------------
// Statement

QString TdmServerKSProfileQuery::PrepareQuery()
{
    TdmServerBaseQuery::PrepareQuery();
    Joins joins;
    // The request is asked by prefix, not column by column. Each group of columns reads from a
    // table of its own, and a table nobody asked for is not joined.
    const bool travelerColumns = IsColumnRequested(QStringLiteral("tr_"));
    joins.travelerPhone = IsColumnRequested(QStringLiteral("trP_"));
    joins.travelerFax = IsColumnRequested(QStringLiteral("trF_"));
    joins.travelerEmail = IsColumnRequested(QStringLiteral("trE_"));
    joins.profilePhone = IsColumnRequested(QStringLiteral("prP_"));
    joins.profileFax = IsColumnRequested(QStringLiteral("prF_"));
    joins.profileEmail = IsColumnRequested(QStringLiteral("prE_"));
    // Requested address columns bring in type 1 as a left join. If the criteria name type 1 as
    // well, addAddressConditions later turns this same join into an inner one.
    joins.address[1] = IsColumnRequested(QStringLiteral("prA_"));

    // The change history restricts through lists only a data request builds; a record-number request
    // (nested criteria of another query) would silently drop the criteria.
    if (!m_listsPrepared
        && (!ParamIsNull(QStringLiteral("modifyDateFrom")) || !ParamIsNull(QStringLiteral("modifyDateTo"))
            || QueryColumns::hasValue(*this, QStringLiteral("modifyBy"))))
        throw Exception(QStringLiteral("Modification criteria are not supported in nested profile criteria."));
    Where().add(QStringLiteral("P.Agency_LinkNo=:AgencyNo"));
    // A record number takes precedence: the range of profile numbers is looked at only when no
    // condition was added for recNo.
    if (!Where().addIntParam(QStringLiteral("P.ProfileNo"), QStringLiteral("recNo"), 1)
        && (QueryColumns::number(*this, QStringLiteral("profileNoFrom")) != 0
            || QueryColumns::number(*this, QStringLiteral("profileNoTo")) != 0)) {
        Where().add(BuildNumberRangeCondition(QStringLiteral("P.ProfileNo"), GetParams(),
                                              QStringLiteral("profileNoFrom"), QStringLiteral("profileNoTo")));
    }
    addProfileConditions();
    // The condition on the profile group, added just above, uses the alias M. This must be the
    // same test as the one there, or the statement would name a table it does not join.
    joins.marketing = QueryColumns::hasValue(*this, QStringLiteral("profileGroup"));

    // One positive date part, a type number or a description is enough. The answer is kept because
    // the conditions and the join below both depend on it.
    const bool specialDateCriteria = [this] {
        for (const char *name : {"specialDateDayFrom", "specialDateMonthFrom", "specialDateYearFrom", "specialDateDayTo",
                                 "specialDateMonthTo", "specialDateYearTo", "specialDateTypeNo"}) {
            if (QueryColumns::number(*this, QLatin1String(name)) > 0)
                return true;
        }
        return QueryColumns::hasValue(*this, QStringLiteral("specialDateTypeDescription"));
    }();
    if (specialDateCriteria)
        addSpecialDateCondition();
    if (specialDateCriteria || IsColumnRequested(QStringLiteral("pr_specialDateMDByType"))
        || IsColumnRequested(QStringLiteral("pr_specialDateYMDByType"))) {
        // A description goes before a type number when both are given. In the untyped case the
        // join is a left one, yet a date condition on SD in the Where clause still drops profiles
        // without such a date, since a comparison with null is not true.
        if (QueryColumns::hasValue(*this, QStringLiteral("specialDateTypeDescription")))
            joins.specialDate = Joins::SpecialDate::ByDescription;
        else if (QueryColumns::number(*this, QStringLiteral("specialDateTypeNo")) > 0)
            joins.specialDate = Joins::SpecialDate::ByType;
        else
            joins.specialDate = Joins::SpecialDate::Untyped;
    }

    addOwnProfilesRestriction();
    comboCompare(QStringLiteral("P.SPUniqueID"), QStringLiteral("profileSPUniqueID"),
                 QStringLiteral("profileSPUniqueIDCombo"), true);
    comboCompare(QStringLiteral("P.PCC"), QStringLiteral("profilePCC"), QStringLiteral("profilePCCCombo"), true);
    addAddressConditions(joins);
    addTravelerConditions();
    const bool communication = hasCommunicationCriteria();
    if (communication)
        addCommunicationConditions();
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("checkedMarketingCategoryCodes%1").arg(n);
        const QString codes = GetParamAsString(name);
        if (codes.trimmed().isEmpty())
            continue;
        int count = 0;
        QString list;
        NormalizeValueList(codes, count, list, Where().values(), name);
        if (count > 0) {
            // Codes within one parameter are alternatives, while each further parameter adds a
            // demand. With '4,7' in the first and '9' in the second, a profile needs code 9
            // checked and also 4 or 7. The subselect keeps a profile with both 4 and 7 down to one
            // row.
            Where().add(QStringLiteral("exists (select * from ProfileMarketing where Profile_LinkNo=P.ProfileNo and "
                                       "Code_LinkNo in ")
                        + list + QStringLiteral(" and Checked='Y')"));
        }
    }
    for (int n = 1; n <= 9; ++n) {
        const qint64 category = QueryColumns::number(*this, QStringLiteral("moreFieldNo%1").arg(n));
        if (category <= 0)
            continue;
        // A second criterion on the same category adds its condition to the one join of that category.
        if (!joins.moreFieldCategories.contains(category))
            joins.moreFieldCategories << category;
        // The alias carries the category and the parameter the position: category 7 in the third
        // pair compares MF7.FieldValue with moreFieldValue3. The join to MF7 is an inner one, so
        // it already demands a row of that category, whatever this comparison adds.
        compare(QStringLiteral("MF%1.FieldValue").arg(category), QStringLiteral("moreFieldValue%1").arg(n), scmEqual);
    }

    const bool passenger = !ParamIsNull(PassengerCols::PassengerNo);
    // Communications of travelers are joined through T, so asking for a traveler's phone, email or
    // fax alone brings in the traveler tables too. m_travelerCondition is valid here because
    // addTravelerConditions has already run.
    joins.travelers = travelerColumns || joins.travelerPhone || joins.travelerEmail || joins.travelerFax
        || m_travelerCondition || passenger;
    joins.travelersInner = m_travelerCondition || passenger;

    // The exclusion stays for every run of the request; AfterGetData removes what a list too long for SQL left in.
    if (!AddNotInRecNoWhere(m_excludeProfileRecNoList, QStringLiteral("P.ProfileNo")))
        AddInRecNoWhere(m_profileRecNoList, QStringLiteral("P.ProfileNo"), m_profileRecNoIndex);

    const bool statusRequested = IsColumnRequested(QStringLiteral("pr_modifyStatus"))
        || IsColumnRequested(QStringLiteral("pr_StatusDateTime"));
    const bool modifyDates = !ParamIsNull(QStringLiteral("modifyDateFrom")) || !ParamIsNull(QStringLiteral("modifyDateTo"));
    // The two hidden columns look between the modification dates, so they are of use only when a
    // date is given. In other cases an empty text is passed and the change-log lookups stay out of
    // the statement.
    AddIncludeColumns(statusRequested && modifyDates ? QStringLiteral("pr_statusCreated,pr_statusUpdated") : QString());

    // The traveler join repeats a profile for each traveler that matches: two travelers named
    // Smith would show the same profile twice. When no traveler columns are requested the repeated
    // rows look alike, and distinct folds them into one. With traveler columns each traveler is
    // meant to have a row.
    if (m_travelerCondition && !travelerColumns)
        SetSelectDistinct(true);
    const bool distinct = SelectDistinct();
    // Paging the profile table first fits neither the union nor a distinct select, as both can
    // change the number of rows after the page has been cut.
    if (!communication && !distinct && windowsProfilesFirst(joins))
        return profileWindowSelect(joins);
    if (!communication)
        return BuildSelectSQL(fromClause(joins, {}), nullptr, distinct);

    // When a passenger number is given, PP is already joined with an inner join and leads to the
    // communications of that very passenger. Otherwise ProfilePassenger is joined once more under
    // the alias PPC, which cannot clash with a PP join made for traveler columns or criteria.
    const QString travelerComm =
        passenger ? BuildJoinClause(QStringLiteral("Communication"), QStringLiteral("CommMatchParam"),
                                    QStringLiteral("CommMatchParam.Passenger_LinkNo=PP.Passenger_LinkNo"), true)
                  : BuildJoinClause(QStringLiteral("ProfilePassenger"), QStringLiteral("PPC"),
                                    QStringLiteral("PPC.Profile_LinkNo=P.ProfileNo"), true)
                + QStringLiteral("\r\n")
                + BuildJoinClause(QStringLiteral("Communication"), QStringLiteral("CommMatchParam"),
                                  QStringLiteral("CommMatchParam.Passenger_LinkNo=PPC.Passenger_LinkNo"), true);
    // The second half looks at the communications of the profile itself. The Union drops repeated
    // rows, so a profile found both by its own phone and by a traveler's phone appears once.
    const QString profileComm = BuildJoinClause(QStringLiteral("Communication"), QStringLiteral("CommMatchParam"),
                                                QStringLiteral("CommMatchParam.Profile_LinkNo=P.ProfileNo"), true);
    // A union compares whole rows: large texts take their comparable form in both statements.
    SetSelectDistinct(distinct);
    const QString first = BuildSelectSQL(fromClause(joins, travelerComm), nullptr, true);
    // Set again so that the second build starts from the same setting as the first, whatever the
    // first one did to it. The two halves must have matching columns for the Union.
    SetSelectDistinct(distinct);
    const QString second = BuildSelectSQL(fromClause(joins, profileComm), nullptr, true);
    return first + QStringLiteral(" Union ") + second;
}

// Judges the finished Joins value, so it has to be called after all conditions and requested
// columns have left their mark there.
bool TdmServerKSProfileQuery::windowsProfilesFirst(const Joins &joins)
{
    // Worth it when tables are joined to the profile; the joins are then read for the page's rows only.
    const bool joined = joins.profilePhone || joins.profileEmail || joins.profileFax
        || std::any_of(joins.address.begin(), joins.address.end(), [](bool address) { return address; });
    // Without a window the whole result is read anyway, and without a joined table there is no
    // work to put off.
    if (StatementWindow().isEmpty() || !joined)
        return false;
    // Only joins that neither repeat nor drop a profile may follow the window: left joins of one
    // address per type and of the primary communications.
    if (joins.travelers || joins.marketing || joins.specialDate != Joins::SpecialDate::None
        || !joins.moreFieldCategories.isEmpty()
        || std::any_of(joins.addressInner.begin(), joins.addressInner.end(), [](bool inner) { return inner; }))
        return false;
    // The window is ordered by the profile's own columns, ending in its key, so that the rows it keeps
    // are ordered the same way again outside it.
    const QStringList order = SortExpressions();
    if (order.isEmpty())
        return true;
    // The key as last sort column makes the order complete. By name alone, two profiles called
    // Smith could change places between the inner and the outer select.
    if (order.last().compare(QStringLiteral("P.ProfileNo"), Qt::CaseInsensitive) != 0)
        return false;
    // Only plain columns of P pass. 'P.NameUpper' is accepted, while 'T.Name' belongs to a table
    // the window does not read, and an expression with a bracket may be a function or a subselect.
    return std::all_of(order.begin(), order.end(), [](const QString &expression) {
        return expression.startsWith(QStringLiteral("P.")) && !expression.contains(u'(');
    });
}

QString TdmServerKSProfileQuery::profileWindowSelect(const Joins &joins)
{
    // The profiles of the page are found first, from the profile table alone; the joined tables and the
    // primary communications (a procedure per profile) are read for those rows only.
    const QStringList order = SortExpressions();
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral("\r\nOrder By ") + order.join(u',');
    // A working copy: the seek condition added below stays out of Where() and belongs to this one
    // statement.
    QStringList conditions = Where().conditions();
    // A page after one already read starts from that page's last profile in the order, not from the first.
    QString seek;
    // SeekWindow receives the ordered select without its page limits. It returns the rows to read
    // and may fill 'seek' with a condition that marks the starting place. Without a sort order
    // there is no such place, so the window is used as it is.
    const RowWindow rows = order.isEmpty()
        ? StatementWindow()
        : SeekWindow(QStringLiteral("Select P.ProfileNo from Profile P ")
                         + BuildWhereClause(conditions, QStringLiteral("AND")) + orderBy,
                     seek);
    // From a page's last name on, the name index is walked from that name: the engine, when it cannot bound
    // the walk above as well, may otherwise add a bitmap of every profile of the agency from another index
    // and build it anew for each page. Only when the agency and the name are all the profile conditions:
    // another condition may have an index of its own worth more than the walk.
    const bool walkNameIndex = !seek.isEmpty()
        && order == QStringList{QStringLiteral("P.NameUpper"), QStringLiteral("P.Name"), QStringLiteral("P.ProfileNo")}
        && std::all_of(conditions.begin(), conditions.end(), [](const QString &condition) {
               return condition == QLatin1String("P.Agency_LinkNo=:AgencyNo")
                   || condition.startsWith(QLatin1String("P.NameUpper "));
           });
    // Added after the index decision, which judges the conditions of the search and not the seek
    // itself. From here on the seek is one more AND condition of the window.
    if (!seek.isEmpty())
        conditions << seek;
    // The order of the parts is fixed: the optional Plan follows the Where clause, then come the
    // sort order and the row limits, so that rows are counted in sorted order. The Plan refers to
    // the index by name, so renaming that index means changing this text as well.
    const QString window = QStringLiteral("Select P.ProfileNo from Profile P ")
        + BuildWhereClause(conditions, QStringLiteral("AND"))
        + (walkNameIndex ? QStringLiteral("\r\nPlan (P Order IX_PROFILE_AGENCY_NAMEORDER)") : QString()) + orderBy
        + RowsClause(rows);
    // The page is already cut inside the derived table. Cutting again outside would go wrong: for
    // rows 51 to 100 the inner select hands over at most 50 rows, and a second window would skip
    // all of them.
    SetWindowInStatement();
    // PW holds nothing but profile numbers. Profile is joined again under the alias P, so that the
    // column expressions and the joins of fromClause work here as they do in the plain statement.
    const QString driving = u'(' + window + QStringLiteral(") PW\r\n Join Profile P On P.ProfileNo=PW.ProfileNo");
    // The conditions have done their work inside the window. The empty list stands in for them, so
    // the outer select does not test them again.
    const QStringList conditionsInside;
    return BuildSelectSQL(fromClause(joins, {}, driving), &conditionsInside, false);
}

QString TdmServerKSProfileQuery::fromClause(const Joins &joins, const QString &communicationJoin,
                                            const QString &drivingTable) const
{
    // Joins are collected in two groups and written inner first. Within a group they keep the
    // order in which they were added, which matters because a join may use only aliases that stand
    // before it: PP before T, and T before TCP.
    QStringList inner;
    QStringList left;
    const auto join = [&](const QString &table, const QString &alias, const QString &on, bool isInner) {
        (isInner ? inner : left) << BuildJoinClause(table, alias, on, isInner);
    };
    if (joins.travelers) {
        join(QStringLiteral("ProfilePassenger"), QStringLiteral("PP"),
             joins.travelersInner ? QStringLiteral("PP.Profile_LinkNo=P.ProfileNo and PP.Agency_LinkNo=:AgencyNo")
                                  : QStringLiteral("PP.Profile_LinkNo=P.ProfileNo"),
             joins.travelersInner);
        // T is reached through PP, so both joins must be of the same kind. A left join to PP
        // followed by an inner join to T would drop the profiles without travelers after all.
        join(QStringLiteral("Passenger"), QStringLiteral("T"),
             joins.travelersInner ? QStringLiteral("T.PassengerNo=PP.Passenger_LinkNo and T.Agency_LinkNo=:AgencyNo")
                                  : QStringLiteral("T.PassengerNo=PP.Passenger_LinkNo"),
             joins.travelersInner);
        const auto travelerComm = [&](bool wanted, const QString &alias, int type) {
            if (wanted) {
                // This is a left join even when the travelers are joined with an inner one: a
                // traveler without a primary phone still appears, with empty phone columns.
                join(QStringLiteral("Communication"), alias,
                     QStringLiteral("%1.Passenger_LinkNo=T.PassengerNo and %1.CommType_LinkNo=%2 and %1.IsPrimary='Y'")
                         .arg(alias)
                         .arg(type),
                     false);
            }
        };
        travelerComm(joins.travelerPhone, QStringLiteral("TCP"), 2);
        travelerComm(joins.travelerEmail, QStringLiteral("TCE"), 3);
        travelerComm(joins.travelerFax, QStringLiteral("TCF"), 1);
    }
    // The text between the percent signs is a macro like those used for the phone search. Its
    // arguments name the table, its key, its alias here and the alias the primary phone gets,
    // which the prP_ columns read.
    if (joins.profilePhone)
        left << QStringLiteral("Left Join %PrimaryPhoneJoin(Profile, ProfileNo, P, CP)%");
    if (joins.profileEmail)
        left << QStringLiteral("Left Join %PrimaryEmailJoin(Profile, ProfileNo, P, CE)%");
    if (joins.profileFax)
        left << QStringLiteral("Left Join %PrimaryFaxJoin(Profile, ProfileNo, P, CF)%");
    // A profile without a marketing row of type 1 cannot belong to a group, so the inner join
    // loses nothing that the condition on M would keep.
    if (joins.marketing) {
        join(QStringLiteral("Marketing"), QStringLiteral("M"),
             QStringLiteral("M.Profile_LinkNo=P.ProfileNo And M.MarketingType_LinkNo=1"), true);
    }
    // One alias, SD, serves all cases, so columns and conditions need not know which join was
    // chosen.
    switch (joins.specialDate) {
    case Joins::SpecialDate::ByDescription:
        // The type is found through its description within the profile's own agency and without
        // regard to letter case. An unknown description gives null, the join matches nothing, and
        // the result is empty.
        join(QStringLiteral("SpecialDate"), QStringLiteral("SD"),
             QStringLiteral("SD.Profile_LinkNo=P.ProfileNo and SD.specialdatetype_linkno=   (     select "
                            "SpecialDateTypeNo from SpecialDateType where Agency_LinkNo=P.Agency_LinkNo and "
                            "Upper(Description)=Upper(:specialDateTypeDescription)   ) "),
             true);
        break;
    case Joins::SpecialDate::ByType:
        join(QStringLiteral("SpecialDate"), QStringLiteral("SD"),
             QStringLiteral("SD.Profile_LinkNo=P.ProfileNo and SD.SpecialDateType_LinkNo=:SpecialDateTypeNo "), true);
        break;
    case Joins::SpecialDate::Untyped:
        join(QStringLiteral("SpecialDate"), QStringLiteral("SD"),
             QStringLiteral("SD.Profile_LinkNo=P.ProfileNo and SD.SpecialDateType_LinkNo is NULL "), false);
        break;
    case Joins::SpecialDate::None:
        break;
    }
    for (int type = 1; type <= 5; ++type) {
        if (!joins.address[size_t(type)])
            continue;
        // For type 1 the suffix is empty and the aliases are AI and AD; for type 3 they are AI3
        // and AD3. The type number itself goes into the join condition in both cases.
        const QString suffix = type == 1 ? QString() : QString::number(type);
        const bool isInner = joins.addressInner[size_t(type)];
        // AddrInstance ties a profile to an address and says of which type it is, so it must be
        // joined before the address. Both joins share one kind, for the same reason as with the
        // travelers.
        join(QStringLiteral("AddrInstance"), QStringLiteral("AI") + suffix,
             QStringLiteral("AI%1.Profile_LinkNo=P.ProfileNo and AI%1.AddrType_LinkNo=%2").arg(suffix).arg(type),
             isInner);
        join(QStringLiteral("Address"), QStringLiteral("AD") + suffix,
             QStringLiteral("AD%1.AddressNo=AI%1.Address_LinkNo").arg(suffix), isInner);
    }
    // A criterion on a category makes its row necessary, hence an inner join for each. Several
    // categories stand side by side under their own aliases, so MF3 and MF7 can both be tested on
    // one profile.
    for (const qint64 category : joins.moreFieldCategories) {
        join(QStringLiteral("ProfMoreField"), QStringLiteral("MF%1").arg(category),
             QStringLiteral("MF%1.Profile_LinkNo=P.ProfileNo and MF%1.MoreFieldCat_LinkNo=%1").arg(category), true);
    }
    // The paged statement replaces the bare table by its derived one, which likewise offers the
    // alias P. All later joins start from P and need no change.
    QStringList lines{drivingTable.isEmpty() ? QStringLiteral("Profile P") : drivingTable};
    lines << inner;
    // Placed after the inner joins, because for a given passenger it refers to PP, which is one of
    // them.
    if (!communicationJoin.isEmpty())
        lines << communicationJoin;
    lines << left;
    return lines.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------
// Running

bool TdmServerKSProfileQuery::BeforeGetData()
{
    // prepareLists has several ways out with false. They all come back through here, so the lists
    // are cleared in one place.
    const bool run = prepareLists();
    if (!run) {
        // Nothing runs: no list of this request may restrict a later one.
        m_profileRecNoList.clear();
        m_excludeProfileRecNoList.clear();
        m_listsPrepared = false;
    }
    return run;
}

bool TdmServerKSProfileQuery::prepareLists()
{
    // Translates the modification criteria into parameters of the history group for the table
    // PROFILE. This has to happen before the history query below is applied, which reads those
    // parameters.
    QueryColumns::fillHistoryGroup(*this, QStringLiteral("history"), QStringLiteral("PROFILE"),
                                   QStringLiteral("modifyDateFrom"), QStringLiteral("modifyDateTo"),
                                   QStringLiteral("modifyBy"), QStringLiteral("modifyAction"));
    m_profileRecNoList.clear();
    m_profileRecNoIndex = 0;
    m_excludeProfileRecNoList.clear();
    // Tells PrepareQuery that the modification criteria are taken care of by the keep list;
    // without this mark it refuses them with an exception.
    m_listsPrepared = true;
    if (!TdmServerBaseQuery::BeforeGetData())
        return false;
    // Hands the same list to each nested query in turn, so each one narrows what those before it
    // left. The column is the field of the nested query that holds the profile number. False means
    // that no profile can match any more; a module that was not created restricts nothing.
    const auto restrict = [this](TdmServerBaseQuery *module, const char *group, const char *column) {
        return !module || ApplySubQuery(*module, QLatin1String(group), m_profileRecNoList, QLatin1String(column));
    };
    // The chain stops at the first false, so a search that is already known to be empty does not
    // run the remaining nested queries.
    if (!restrict(fdmHistory.get(), "history", "recNo") || !restrict(fdmActivityQuery.get(), "activityQuery", "profileNo")
        || !restrict(fdmResCardQuery.get(), "resCardQuery", "rc_clientNo")
        || !restrict(fdmInvoiceQuery.get(), "invoiceQuery", "client_LinkNo"))
        return false;
    // A profile is left out only when every exclusion group with values finds it: once one finds
    // nothing, nothing is excluded (an empty list would otherwise take the next group's keys whole).
    bool excluding = true;
    bool applied = false;
    const auto exclude = [&](TdmServerBaseQuery *module, const char *group, const char *column) {
        if (!module || !excluding || !ChildParamsHaveValues(QLatin1String(group)))
            return;
        // An earlier group has run and the shared list is empty, so no profile is in all groups.
        // Stopping here keeps a later group from filling the list afresh.
        if (applied && m_excludeProfileRecNoList.isEmpty()) {
            excluding = false;
            return;
        }
        // Narrows the shared list to profiles that this group finds as well: if activities give 5
        // and 8 and reservation cards give 8 and 9, only 8 is left out of the search.
        excluding = ApplySubQuery(*module, QLatin1String(group), m_excludeProfileRecNoList, QLatin1String(column));
        applied = true;
    };
    exclude(fdmActivityQueryExclude.get(), "activityQueryExclude", "profileNo");
    exclude(fdmResCardQueryExclude.get(), "resCardQueryExclude", "rc_clientNo");
    exclude(fdmInvoiceQueryExclude.get(), "invoiceQueryExclude", "client_LinkNo");
    if (!excluding)
        m_excludeProfileRecNoList.clear();
    // The excluded numbers are also taken out of the keep list itself. The answer decides whether
    // the query runs at all.
    return QueryColumns::subtractExcluded(m_profileRecNoList, m_excludeProfileRecNoList);
}

// A keep list too long for one statement is worked off in parts. Each pass runs PrepareQuery's
// statement for the next stretch of numbers and moves the index on. If a pass took 1000 of 2500
// numbers, the index would go from 0 to 1000, 2000 and 2500, in three passes.
void TdmServerKSProfileQuery::ExecuteMainQuery()
{
    m_profileRecNoIndex = 0;
    int start = 0;
    do {
        start = m_profileRecNoIndex;
        // The loop ends when the list is used up or when a pass has not moved the index. The
        // second test covers statements that do not use the keep list, which run once and would
        // otherwise repeat forever.
        TdmServerBaseQuery::ExecuteMainQuery();
    } while (m_profileRecNoIndex > start && m_profileRecNoIndex < m_profileRecNoList.size());
}

void TdmServerKSProfileQuery::AfterGetData()
{
    TdmServerBaseQuery::AfterGetData();
    DataSet &rows = MainCDSQuery();
    // Up to this size the statement itself has left the excluded profiles out. A longer list could
    // not go into the SQL, so its rows are deleted here by their key.
    if (m_excludeProfileRecNoList.size() > MaxInListCount)
        QueryColumns::deleteRowsWithKeys(rows, QStringLiteral("profileNo"), m_excludeProfileRecNoList);
    const bool modifyDates = !ParamIsNull(QStringLiteral("modifyDateFrom")) || !ParamIsNull(QStringLiteral("modifyDateTo"));
    const bool status = IsColumnRequested(QStringLiteral("pr_modifyStatus"));
    const bool dateTime = IsColumnRequested(QStringLiteral("pr_StatusDateTime"));
    // The times to work from were fetched under the same conditions in PrepareQuery: a status
    // column requested and a modification date given. The rows must also be open.
    if ((status || dateTime) && modifyDates && rows.isActive()) {
        // Filled in stored order: a row posted under a sort on a status column would move away from the walk.
        const QString order = rows.indexFieldNames();
        rows.setIndexFieldNames({});
        QueryColumns::fillModifyStatus(rows, QStringLiteral("pr_statusCreated"), QStringLiteral("pr_statusUpdated"),
                                       QStringLiteral("pr_modifyStatus"), QStringLiteral("pr_StatusDateTime"), status,
                                       dateTime);
        // Puts the caller's sort back, now that the status values are in place and can be sorted
        // on.
        rows.setIndexFieldNames(order);
    }
    // The lists belong to this one request. They are cleared at the end because the deletion above
    // still needs the exclusion list.
    m_profileRecNoList.clear();
    m_excludeProfileRecNoList.clear();
    m_listsPrepared = false;
}

QString TdmServerKSProfileQuery::RunQueryJSON(bool useDatasetPath)
{
    m_profileRecNoList.clear();
    m_profileRecNoIndex = 0;
    m_excludeProfileRecNoList.clear();
    // Some criteria work through lists built in prepareLists, namely the modification criteria and
    // the nested groups below. They need the dataset path, which goes through that preparation. A
    // caller can also ask for that path outright.
    bool datasetPath = useDatasetPath || !ParamIsNull(QStringLiteral("modifyDateFrom"))
        || !ParamIsNull(QStringLiteral("modifyDateTo")) || QueryColumns::hasValue(*this, QStringLiteral("modifyBy"));
    for (const char *group : {"activityQuery", "activityQueryExclude", "resCardQuery", "resCardQueryExclude",
                              "invoiceQuery", "invoiceQueryExclude"})
        datasetPath = datasetPath || ChildParamsHaveValues(QLatin1String(group));
    // The column lists are read only while the path is still open, as a criterion found above has
    // settled it already.
    if (!datasetPath) {
        // The column lists are read by PrepareQuery; here only to choose the path.
        ResetFilters();
        // The modify status is filled by AfterGetData on rows held in a dataset, so a request for
        // it cannot do without that path.
        datasetPath = IsColumnRequested(QStringLiteral("pr_modifyStatus"));
    }
    // Ties the flag to this call, also when the run ends with an exception. It must stay a named
    // variable: a temporary would be destroyed at the end of its own line, before the query runs.
    const QueryColumns::ListsPreparedReset listsReset(m_listsPrepared);
    return TdmServerBaseQuery::RunQueryJSON(datasetPath);
}
