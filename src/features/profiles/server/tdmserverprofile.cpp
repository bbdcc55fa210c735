#include "features/profiles/server/tdmserverprofile.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldhandle.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "server/columntable.h"

#include <memory>

namespace {

constexpr ColumnSpec ProfileColumns[] = {
    {"ProfileNo", ftLargeint, 0},
    {"ProfileType_LinkCode", ftString, 1},
    {"Name", ftString, 150},
    {"InterfaceID", ftString, 10},
    {"Title", ftString, 15},
    {"BusinessType", ftString, 50},
    {"FirstName", ftString, 50},
    {"LastName", ftString, 50},
    {"MiddleInit", ftString, 50},
    {"CourtesyTitle", ftString, 15},
    {"ModifyBy", ftString, 20},
    {"ModifyDateTime", ftDateTime, 0},
    {"CreationDate", ftDateTime, 0},
    {"AirlineNo", ftInteger, 0},
    {"GL_LinkNo", ftInteger, 0},
    {"PreferredVendor", ftString, FlagSize},
    {"Notes", ftString, 128},
    {"AdditionalNotes", ftString, 128},
    {"Other", ftString, 128},
    {"StmtRemarks", ftString, 128},
    {"IsActive", ftString, FlagSize},
    {"PayeeName", ftString, 128},
    {"Rate1", ftInteger, 0},
    {"OutsideRate", ftInteger, 0},
    {"UnappliedBalance", ftLargeint, 0},
    {"TravelPref", ftString, 128},
    {"Salutation", ftString, 80},
    {"PrimaryAgent_LinkNo", ftLargeint, 0},
    {"KS_Notes", ftWideMemo, 0},
    {"VendorId", ftString, 10},
    {"ReferredBy", ftString, 30},
    {"ServiceProviderOnly", ftString, FlagSize},
    {"Branch_LinkNo", ftInteger, 0},
    {"AgencyRemarks", ftWideMemo, 0},
    {"CreateBy", ftString, 20},
    {"WebId", ftString, 128},
    {"WebPassword", ftString, 128},
    {"Misc1", ftString, 20},
    {"Misc2", ftString, 20},
    {"GL2_LinkNo", ftInteger, 0},
    {"GL2Rate", ftInteger, 0},
    {"CreditLimit", ftLargeint, 0},
    {"GLBranch_LinkNo", ftInteger, 0},
    {"CheckRemarks", ftString, 128},
    {"AltInterfaceID", ftString, 20},
    {"BankAccountNo", ftString, 25},
    {"BankRoutingNo", ftString, 9},
    {"KSNotesBlobType_LinkNo", ftInteger, 0},
    {"BankAccountNoEncrypt", ftBlob, 0},
    {"KSPLookupItem_LinkNo", ftLargeint, 0},
    {"AdditionalName", ftString, 80},
    {"ProfileID", ftString, 80},
    {"MiscEcoValue", ftString, 12},
    {"PrivLabel_LinkNo1", ftLargeint, 0},
    {"Seg_LinkNo1", ftLargeint, 0},
    {"PrivLabel_LinkNo2", ftLargeint, 0},
    {"Seg_LinkNo2", ftLargeint, 0},
    {"Agency_LinkNo", ftInteger, 0},
    {"PCC", ftString, 5},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
};

constexpr ColumnSpec CardColumns[] = {
    {"CCNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Passenger_LinkNo", ftLargeint, 0},
    {"CCNumber", ftString, 35},
    {"NameOnAcct", ftString, 40},
    {"ExpDate", ftDateTime, 0},
    {"CardType_LinkNo", ftInteger, 0},
    {"CardTypeDesc", ftString, 20},
    {"IssuedBy", ftString, 25},
    {"CardCode", ftString, 8},
    {"CardDescription", ftString, 25},
    {"FFMiles", ftInteger, 0},
    {"FFMilesDate", ftDateTime, 0},
    {"CardLimit", ftFloat, 0},
    {"CardDetails", ftString, 512},
    {"SecurityCode", ftString, 10},
    {"MergeToPNR", ftInteger, 0},
    {"SortNo", ftInteger, 0},
    {"NumberEncrypt", ftBlob, 0},
    {"CCDataMasked", ftString, FlagSize},
    {"Agency_LinkNo", ftInteger, 0},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
    {"NumberDecrypt", ftString, 35},
    {"TravelerName", ftString, 150},
};

constexpr ColumnSpec CommColumns[] = {
    {"CommNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Passenger_LinkNo", ftLargeint, 0},
    {"IsPrimary", ftString, FlagSize},
    {"CommType_LinkNo", ftInteger, 0},
    {"CommValue", ftString, 200},
    {"Description", ftString, 50},
    {"PermitMarket", ftString, FlagSize},
    {"SortNo", ftInteger, 0},
    {"IsValid", ftString, FlagSize},
    {"SOCMedSubType_LinkNo", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
    {"TravelerName", ftString, 150},
    {"ExtraSortNo", ftInteger, 0},
    {"ISPRIMPASS", ftString, FlagSize},
};

constexpr ColumnSpec AddressColumns[] = {
    {"AddressNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Address1", ftString, 80},
    {"Address2", ftString, 80},
    {"City", ftString, 80},
    {"State", ftString, 30},
    {"Zip", ftString, 12},
    {"Country", ftString, 80},
    {"AptSuite", ftString, 20},
    {"Description", ftString, 40},
    {"PermitMarket", ftString, FlagSize},
    {"IsValid", ftString, FlagSize},
    {"Agency_LinkNo", ftInteger, 0},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
};

constexpr ColumnSpec AddrInstanceColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"AddrType_LinkNo", ftInteger, 0},
    {"Address_LinkNo", ftLargeint, 0},
    {"JAN1", ftString, FlagSize},
    {"FEB2", ftString, FlagSize},
    {"MAR3", ftString, FlagSize},
    {"APR4", ftString, FlagSize},
    {"MAY5", ftString, FlagSize},
    {"JUN6", ftString, FlagSize},
    {"JUL7", ftString, FlagSize},
    {"AUG8", ftString, FlagSize},
    {"SEP9", ftString, FlagSize},
    {"OCT10", ftString, FlagSize},
    {"NOV11", ftString, FlagSize},
    {"DEC12", ftString, FlagSize},
    {"Agency_LinkNo", ftInteger, 0},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
};

constexpr ColumnSpec SpecialDateColumns[] = {
    {"SpecialDateNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Passenger_LinkNo", ftLargeint, 0},
    {"SpecialDateType_LinkNo", ftInteger, 0},
    {"SpecialDateTypeDesc", ftString, 40},
    {"MonthDay", ftString, 4},
    {"YearMonthDay", ftString, 8},
    {"Description", ftString, 40},
    {"SortNo", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec MarketingColumns[] = {
    {"MarketingNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"MarketingType_LinkNo", ftInteger, 0},
    {"MarketingValue", ftString, 128},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec TravelCategoryColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"TravelCategory_LinkNo", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec AgentColumns[] = {
    {"RecNo", ftLargeint, 0},
    {"Client_LinkNo", ftLargeint, 0},
    {"Agent_LinkNo", ftLargeint, 0},
    {"StartDate", ftDateTime, 0},
    {"EndDate", ftDateTime, 0},
    {"AgentStatus_LinkCode", ftString, 1},
    {"Remarks", ftString, 50},
    {"Amount", ftLargeint, 0},
    {"Rate", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
    {"Name", ftString, 150},
};

constexpr ColumnSpec AgentRateColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"TravelType_LinkNo", ftInteger, 0},
    {"InsideRate", ftInteger, 0},
    {"OutsideRate", ftInteger, 0},
    {"InsideAmt", ftInteger, 0},
    {"OutsideAmt", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

// The link row's columns of a traveler (PROFILEPASSENGER).
constexpr ColumnSpec TravelerLinkColumns[] = {
    {"Relationship", ftString, 50},
    {"Dept", ftString, 40},
    {"SortNo", ftInteger, 0},
    {"IsPrimary", ftString, FlagSize},
    {"Profile_LinkNo", ftLargeint, 0},
    {"PP_Agency_LinkNo", ftInteger, 0},
};

// The traveler's own columns (PASSENGER), PassengerNo first.
constexpr ColumnSpec TravelerColumns[] = {
    {"PassengerNo", ftLargeint, 0},
    {"Name", ftString, 150},
    {"LastName", ftString, 50},
    {"FirstName", ftString, 50},
    {"MiddleInit", ftString, 50},
    {"Smoking", ftString, FlagSize},
    {"CruiseSize", ftString, 30},
    {"CruiseDining", ftString, 30},
    {"HtlBedding", ftString, 30},
    {"HtlSpecial", ftString, 30},
    {"HtlRoomLocation", ftString, 30},
    {"AirSpecial", ftString, 30},
    {"CarSpecial", ftString, 30},
    {"Notes", ftString, 512},
    {"Description", ftString, 50},
    {"PassportNo", ftString, 25},
    {"PassportExpire", ftDate, 0},
    {"CourtesyTitle", ftString, 15},
    {"EscortPrefId", ftInteger, 0},
    {"OriginCountry", ftString, 20},
    {"AirMeals", ftInteger, 0},
    {"AirSeats", ftInteger, 0},
    {"AirClass", ftInteger, 0},
    {"CarType", ftInteger, 0},
    {"SpecialServices", ftWideMemo, 0},
    {"PassportNo2", ftString, 25},
    {"PassportExpire2", ftDate, 0},
    {"OriginCountry2", ftString, 20},
    {"IssueDate", ftDate, 0},
    {"IssueCity", ftString, 40},
    {"IssueDate2", ftDate, 0},
    {"IssueCity2", ftString, 40},
    {"Gender", ftString, 1},
    {"Citizenship", ftString, 80},
    {"Salutation", ftString, 80},
    {"BirthMDYMonth", ftInteger, 0},
    {"BirthMDYDay", ftInteger, 0},
    {"BirthMDYYear", ftInteger, 0},
    {"RedressNo", ftString, 13},
    {"KnownTravNo", ftString, 25},
    {"EmergncName", ftString, 50},
    {"EmergncRelationship", ftString, 50},
    {"EmergncPhone", ftString, 40},
    {"EmergncEmail", ftString, 200},
    {"EmergncMisc", ftString, 128},
    {"TravelerID", ftString, 80},
    {"AirMealPref", ftString, 60},
    {"AirMealPrefCode", ftString, 8},
    {"Aircraft", ftString, 30},
    {"CruiseSpecial", ftString, 30},
    {"TourSpecial", ftString, 30},
    {"CruiseShipName", ftString, 30},
    {"DepartPort", ftString, 80},
    {"Address_LinkNo", ftLargeint, 0},
    {"PCC", ftString, 5},
    {"SPUniqueID", ftString, 30},
    {"SyncModDateTime", ftDateTime, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec TravelerClientColumns[] = {
    {"LinkedProfileCount", ftInteger, 0},
    {"COMMVALUE_FAX", ftString, 200},
    {"COMMVALUE_PHONE", ftString, 200},
    {"COMMVALUE_EMAIL", ftString, 200},
    {"COMMVALUE_WEB", ftString, 200},
};

constexpr ColumnSpec PrefVendorColumns[] = {
    {"Passenger_LinkNo", ftLargeint, 0},
    {"Vendor_LinkNo", ftLargeint, 0},
    {"TravelCategory_LinkNo", ftInteger, 0},
    {"Desirability", ftInteger, 0},
    {"Special", ftString, 30},
    {"AirMealPref", ftString, 60},
    {"AirMealPrefCode", ftString, 8},
    {"Aircraft", ftString, 30},
    {"AirClass", ftInteger, 0},
    {"AirSeats", ftInteger, 0},
    {"CarType", ftInteger, 0},
    {"CruiseDining", ftString, 30},
    {"CruiseSize", ftString, 30},
    {"HtlRoomLocation", ftString, 30},
    {"HtlBedding", ftString, 30},
    {"EscortPrefId", ftInteger, 0},
    {"CruiseShipName", ftString, 30},
    {"DepartPort", ftString, 80},
    {"Agency_LinkNo", ftInteger, 0},
    {"SPUniqueID", ftString, 30},
    {"Name", ftString, 150},
};

constexpr ColumnSpec PNREntryColumns[] = {
    {"EntryNo", ftLargeint, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Branch_LinkNo", ftInteger, 0},
    {"Passenger_LinkNo", ftLargeint, 0},
    {"CRS", ftString, 20},
    {"FieldGroup", ftString, 20},
    {"Description", ftString, 40},
    {"Entry", ftString, 80},
    {"AlwaysMove", ftString, FlagSize},
    {"DisplayOnScreen", ftString, FlagSize},
    {"AssignPosition", ftString, FlagSize},
    {"SortNo", ftInteger, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec ProfileMarketingColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"Code_LinkNo", ftLargeint, 0},
    {"Checked", ftString, FlagSize},
    {"Agency_LinkNo", ftInteger, 0},
    {"Category_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec ProfMoreFieldColumns[] = {
    {"ProfMoreFieldNo", ftLargeint, 0},
    {"MoreFieldCat_LinkNo", ftInteger, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"FieldValue", ftString, 80},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec ItinInvRemarksColumns[] = {
    {"ItinInvRemarksNo", ftLargeint, 0},
    {"Branch_LinkNo", ftInteger, 0},
    {"Description", ftString, 15},
    {"AlwaysInclude", ftString, FlagSize},
    {"Remarks", ftWideMemo, 0},
    {"SortNo", ftInteger, 0},
    {"SetupInd", ftInteger, 0},
    {"Profile_LinkNo", ftLargeint, 0},
    {"Agency_LinkNo", ftInteger, 0},
    {"INCINV", ftString, FlagSize},
    {"INCITIN", ftString, FlagSize},
    {"INCSTMT", ftString, FlagSize},
    {"INCRCPT", ftString, FlagSize},
    {"INCPROP", ftString, FlagSize},
};

constexpr ColumnSpec ItinInvRemInstanceColumns[] = {
    {"ITININVREMARKS_LINKNO", ftLargeint, 0},
    {"RESREMARKSTYPE_LINKNO", ftLargeint, 0},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec VendorTidewireColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"Tidewire_LinkNo", ftInteger, 0},
    {"TidewireProviderName", ftString, 60},
    {"VendorCode", ftString, 128},
    {"Agency_LinkNo", ftInteger, 0},
};

constexpr ColumnSpec ProfProvLinkColumns[] = {
    {"Profile_LinkNo", ftLargeint, 0},
    {"Provider_LinkNo", ftLargeint, 0},
    {"Agency_LinkNo", ftInteger, 0},
    {"Name", ftString, 150},
    {"InterfaceID", ftString, 10},
    {"FirstName", ftString, 50},
    {"LastName", ftString, 50},
    {"VendorId", ftString, 10},
};

const QString RecNoParam = QStringLiteral("RecNo");
const QString NoCCDataParam = QStringLiteral("NoCCData");
const QString AddrPrefix = QStringLiteral("ADDR_");
// Card columns the load never reads from the table.
const QString CardLeftOut = QStringLiteral("CardTypeDesc,TravelerName,NumberDecrypt");
// Whatever the request: the enciphered number and the web password do not leave the server.
const QString ProfileNeverSent = QStringLiteral("WebPassword");

/**
 * "alias.Column aliasPrefix_Column, …" over the plain columns of `defs`
 * without `leftOut`; an empty `columnPrefix` keeps the column's own name.
 */
QString selectList(const FieldDefs &defs, const QString &leftOut, const QString &tableAlias,
                   const QString &columnPrefix = {}, const QString &namePrefix = {})
{
    const QStringList excluded = SplitNameList(leftOut.toUpper());
    QStringList items;
    for (int i = 0; i < defs.count(); ++i) {
        const FieldDef &def = defs.at(i);
        if (def.type == ftDataSet || excluded.contains(def.name.toUpper()))
            continue;
        if (!namePrefix.isEmpty() && !def.name.startsWith(namePrefix, Qt::CaseInsensitive))
            continue;
        QString item = tableAlias + u'.' + def.name.mid(namePrefix.size());
        if (!columnPrefix.isEmpty())
            item += u' ' + columnPrefix + u'_' + def.name;
        items << item;
    }
    return items.join(QStringLiteral(", "));
}

/// The columns a detail load does not fill: those it leaves out of its table, less its computed column.
QString notCopied(const QString &leftOut, const QString &computed)
{
    QStringList names = SplitNameList(leftOut);
    const QString computedName = computed.section(u' ', -1).trimmed();
    names.removeIf([&](const QString &name) { return name.compare(computedName, Qt::CaseInsensitive) == 0; });
    return names.join(u',');
}

} // namespace

TdmServerProfile::TdmServerProfile()
    : m_insertPassenger(CreateWriteQuery(QStringLiteral("InsertPassengerQuery")))
    , m_updatePassenger(CreateWriteQuery(QStringLiteral("UpdatePassengerQuery")))
    , m_deletePassenger(CreateWriteQuery(QStringLiteral("DeletePassengerQuery")))
    , m_insertProfilePassenger(CreateWriteQuery(QStringLiteral("InsertProfilePassenger")))
    , m_updateProfilePassenger(CreateWriteQuery(QStringLiteral("UpdateProfilePassenger")))
    , m_deleteProfilePassenger(CreateWriteQuery(QStringLiteral("DeleteProfilePassenger")))
    , m_deleteAddrInstance2(CreateWriteQuery(QStringLiteral("DeleteAddrInstanceQuery2")))
    , m_deleteAddrInstanceOfType(CreateWriteQuery(QStringLiteral("DeleteAddrInstanceOfType")))
    , m_updatePassCommIsPrimaryToN(CreateWriteQuery(QStringLiteral("UpdatePassCommIsPrimaryToN")))
    , m_updateProfCommIsPrimaryToN(CreateWriteQuery(QStringLiteral("UpdateProfCommIsPrimaryToN")))
    , m_updateProfPassIsPrimaryToN(CreateWriteQuery(QStringLiteral("UpdateProfPassIsPrimaryToN")))
    , m_insertProfileMarketing(CreateWriteQuery(QStringLiteral("InsertProfileMarketing")))
    , m_updateProfileMarketing(CreateWriteQuery(QStringLiteral("UpdateProfileMarketing")))
    , m_insertProfProvLink(CreateWriteQuery(QStringLiteral("InsertProfProvLink")))
    , m_deleteProfProvLink(CreateWriteQuery(QStringLiteral("DeleteProfProvLink")))
    , m_insertAttachmentProfile(CreateWriteQuery(QStringLiteral("InsertAttachmentProfile")))
    , m_deleteAttachmentProfile(CreateWriteQuery(QStringLiteral("DeleteAttachmentProfile")))
    , m_updateGuardedColumn(CreateWriteQuery(QStringLiteral("UpdateGuardedColumn")))
    , m_readQuery(CreateWriteQuery(QStringLiteral("ReadQuery")))
{
}

TdmServerProfile::~TdmServerProfile() = default;

QString TdmServerProfile::GetGeneratorName() const
{
    return QStringLiteral("ProfileNo_generator");
}

QString TdmServerProfile::GetTableName() const
{
    return QStringLiteral("Profile");
}

QString TdmServerProfile::GetPrimaryKeyFields() const
{
    return QStringLiteral("ProfileNo");
}

void TdmServerProfile::PrepAddressCDS(FieldDefs &fieldDefs)
{
    addColumns(fieldDefs, AddressColumns);
}

void TdmServerProfile::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addColumns(fieldDefs, ProfileColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("CardQuery")), CardColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("CommQuery")), CommColumns);
    FieldDefs &address = addNested(fieldDefs, QStringLiteral("AddressQuery"));
    addColumns(address, AddressColumns);
    addColumns(addNested(address, QStringLiteral("AddressInstanceQuery")), AddrInstanceColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("ProfileSpecialDateQuery")), SpecialDateColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("MarketingQuery")), MarketingColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("TravelCategoryQuery")), TravelCategoryColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("AgentQuery")), AgentColumns);
    addAttachmentColumns(addNested(fieldDefs, QStringLiteral("AttachmentQuery")), QStringLiteral("Profile_LinkNo"));
    addColumns(addNested(fieldDefs, QStringLiteral("AgentRateQuery")), AgentRateColumns);
    FieldDefs &traveler = addNested(fieldDefs, QStringLiteral("PassengerQuery"));
    addColumns(traveler, TravelerLinkColumns);
    addColumns(traveler, TravelerColumns);
    addColumns(traveler, TravelerClientColumns);
    addColumns(traveler, AddressColumns, AddrPrefix);
    addColumns(addNested(traveler, QStringLiteral("PassengerCommQuery")), CommColumns);
    addColumns(addNested(traveler, QStringLiteral("PassengerCardQuery")), CardColumns);
    addColumns(addNested(traveler, QStringLiteral("PassengerPrefVendorQuery")), PrefVendorColumns);
    addColumns(addNested(traveler, QStringLiteral("PassengerPNREntryQuery")), PNREntryColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("ProfileMarketingQuery")), ProfileMarketingColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("ProfMoreFieldQuery")), ProfMoreFieldColumns);
    FieldDefs &remarks = addNested(fieldDefs, QStringLiteral("ItinInvRemarksQuery"));
    addColumns(remarks, ItinInvRemarksColumns);
    addColumns(addNested(remarks, QStringLiteral("ItinInvRemInstanceQuery")), ItinInvRemInstanceColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("VendorTidewireQuery")), VendorTidewireColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("ProfProvLinkQuery")), ProfProvLinkColumns);
    addColumns(addNested(fieldDefs, QStringLiteral("ProfilePNREntryQuery")), PNREntryColumns);
}

void TdmServerProfile::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftBoolean, NoCCDataParam);
}

void TdmServerProfile::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    prepareStatements();
}

// ---------------------------------------------------------------------------
// Loading

ServerQuery &TdmServerProfile::loadQuery(const QString &sql)
{
    ServerQuery *&query = m_loadQueries[sql];
    if (!query)
        query = &CreateQuery(QStringLiteral("LoadQuery%1").arg(m_loadQueries.size()),
                             ServerQuery::TransactionKind::ReadOnly);
    return *query;
}

void TdmServerProfile::loadLevels(DataSet &packet, const QString &sql, const std::vector<LoadLevel> &levels)
{
    const QString text = ExpandSQLMacros(sql);
    ServerQuery &query = loadQuery(text);
    query.setSql(text);
    CopyQueryParams(query, true);
    LogQueryStart(query);
    LogQueryParams(query);

    // One cursor per level, each following the current row of the level above it.
    std::vector<DataSet *> cursors;
    std::vector<std::unique_ptr<DataSet>> nested;
    DataSet *parent = &packet;
    for (const LoadLevel &level : levels) {
        DataSet *cursor = parent;
        if (!level.nestedField.isEmpty()) {
            nested.push_back(std::make_unique<DataSet>());
            nested.back()->setDataSetField(&parent->fieldByName(level.nestedField));
            cursor = nested.back().get();
        }
        if (!level.keyFields.isEmpty())
            cursor->setIndexFieldNames(QString(level.keyFields).replace(u',', u';'));
        cursors.push_back(cursor);
        parent = cursor;
    }
    std::vector<ParseStr> excludes(levels.size());
    std::vector<std::vector<int>> fieldMaps(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        excludes[i].Parse(levels[i].excludeFields.toUpper(), u',');

    try {
        OpenRequestQuery(query, false);
        DataSet &rows = query.result();
        // The key columns of the levels that are only looked up, found once for every row.
        std::vector<std::vector<FieldHandle>> lookupKeys(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].findOnly && !levels[i].keyFields.isEmpty()) {
                for (const QString &name : SplitNameList(levels[i].keyFields))
                    lookupKeys[i].push_back(rows.fieldHandle(name));
            }
        }
        for (rows.first(); !rows.eof(); rows.next()) {
            for (size_t i = 0; i < levels.size(); ++i) {
                const LoadLevel &level = levels[i];
                DataSet &cursor = *cursors[i];
                if (level.keyFields.isEmpty()) {
                    CopyDatasetRecord(rows, cursor, &excludes[i], {}, false, false, level.prefix, &fieldMaps[i]);
                    break;
                }
                if (level.findOnly) {
                    QVariantList key;
                    for (const FieldHandle &column : lookupKeys[i])
                        key << column.value();
                    if (!cursor.findKey(key))
                        break;
                    continue;
                }
                if (!CheckAddRecord(cursor, rows, false, level.keyFields, &excludes[i], level.prefix, false,
                                    &fieldMaps[i]))
                    break;
            }
        }
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
}

void TdmServerProfile::loadProfileDetail(DataSet &packet, const QString &nestedField, const QString &table,
                                         const QString &linkColumn, const QString &computed,
                                         const QString &condition, const QString &leftOut)
{
    const FieldDefs *defs = nestedDefs(packet.fieldDefs(), nestedField);
    const QString sql = QStringLiteral("select %4 ProfileNo, %1 %2 from %3 where %4=:RecNo AND "
                                       "Agency_LinkNo=:Agency_LinkNo %5")
                            .arg(selectList(*defs, leftOut, table), computed, table, linkColumn, condition);
    loadLevels(packet, sql,
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {nestedField, {}, {}, notCopied(leftOut, computed), false}});
}

void TdmServerProfile::loadTravelerDetail(DataSet &packet, const QString &nestedField, const QString &from,
                                          const QString &alias, const QString &computed, const QString &leftOut)
{
    const FieldDefs *defs = nestedDefs(packet.fieldDefs(), nestedField);
    const QString sql = QStringLiteral("select pp.Profile_LinkNo ProfileNo, pp.Passenger_LinkNo PassengerNo, %1 %2 "
                                       "from ProfilePassenger pp join %3 on %4.Passenger_LinkNo=pp.Passenger_LinkNo "
                                       "and %4.Agency_LinkNo=pp.Agency_LinkNo where pp.Profile_LinkNo=:RecNo AND "
                                       "pp.Agency_LinkNo=:Agency_LinkNo")
                            .arg(selectList(*defs, leftOut, alias), computed, from, alias);
    loadLevels(packet, sql,
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {QStringLiteral("PassengerQuery"), QStringLiteral("PassengerNo"), {}, {}, true},
                {nestedField, {}, {}, notCopied(leftOut, computed), false}});
}

void TdmServerProfile::maskCardNumbers(DataSet &cards, bool withNumbers)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    Field &encrypted = cards.fieldByName(QStringLiteral("NumberEncrypt"));
    Field &shown = cards.fieldByName(QStringLiteral("NumberDecrypt"));
    Field &type = cards.fieldByName(QStringLiteral("CardType_LinkNo"));
    for (cards.first(); !cards.eof(); cards.next()) {
        if (encrypted.isNull())
            continue;
        cards.edit();
        if (withNumbers) {
            // The client sees a card number or bank account only masked; other numbers as entered.
            const QString number = session.DecryptField(encrypted);
            const int cardType = type.isNull() ? -1 : type.asInteger();
            shown.setAsString(cardType == 0 || cardType == 6 ? session.MaskNo(number, cardType == 0) : number);
        }
        encrypted.clear();
        cards.post();
    }
}

void TdmServerProfile::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(RecNoParam))
        return;
    const bool noCCData = !ParamIsNull(NoCCDataParam) && GetParamAsBoolean(NoCCDataParam);
    const FieldDefs &shape = dataSet.fieldDefs();
    const FieldDefs &travelerDefs = *nestedDefs(shape, QStringLiteral("PassengerQuery"));

    // The profile with all its travelers, their links and their own addresses.
    QStringList linkColumns;
    for (const QString &name : columnNames(TravelerLinkColumns)) {
        const QString source = name == u"PP_Agency_LinkNo" ? QStringLiteral("Agency_LinkNo") : name;
        linkColumns << QStringLiteral("pp.") + source + QStringLiteral(" Passe_") + name;
    }
    QStringList travelerColumns;
    for (const QString &name : columnNames(TravelerColumns))
        travelerColumns << QStringLiteral("p.%1 Passe_%1").arg(name);
    const QString mainSql =
        QStringLiteral("select %1, %2, %3, (select count(*)+1 from profilepassenger pp1 where "
                       "pp1.passenger_linkno=pp.passenger_linkno and pp1.profile_linkno<>pp.profile_linkno) "
                       "Passe_LinkedProfileCount, %4 from Profile pr left join ProfilePassenger pp on "
                       "pp.Profile_LinkNo=pr.ProfileNo and pp.Agency_LinkNo=pr.Agency_LinkNo left join Passenger p "
                       "on p.PassengerNo=pp.Passenger_LinkNo left join Address ADDR on "
                       "ADDR.AddressNo=p.Address_LinkNo where pr.ProfileNo=:RecNo and "
                       "pr.Agency_LinkNo=:Agency_LinkNo")
            .arg(selectList(shape, ProfileNeverSent, QStringLiteral("pr")), linkColumns.join(QStringLiteral(", ")),
                 travelerColumns.join(QStringLiteral(", ")),
                 selectList(travelerDefs, {}, QStringLiteral("ADDR"), QStringLiteral("Passe"), AddrPrefix));
    loadLevels(dataSet, mainSql,
               {{{}, QStringLiteral("ProfileNo"), {}, ProfileNeverSent, false},
                {QStringLiteral("PassengerQuery"), QStringLiteral("PassengerNo"), QStringLiteral("Passe"),
                 QStringLiteral("COMMVALUE_FAX,COMMVALUE_PHONE,COMMVALUE_EMAIL,COMMVALUE_WEB"), false}});
    if (dataSet.isEmpty())
        return;
    dataSet.first();

    const QString type = dataSet.fieldByName(QStringLiteral("ProfileType_LinkCode")).asString();
    if (type == u"I" || type == u"C")
        loadProfileDetail(dataSet, QStringLiteral("AgentQuery"), QStringLiteral("CLIENTAGENT"),
                          QStringLiteral("Client_LinkNo"),
                          QStringLiteral(", (select name from profile where profileno=ClientAgent.agent_linkno) Name"),
                          {}, QStringLiteral("Name"));
    else if (type == u"V")
        loadProfileDetail(dataSet, QStringLiteral("VendorTidewireQuery"), QStringLiteral("VENDORTIDEWIRE"),
                          QStringLiteral("Profile_LinkNo"),
                          QStringLiteral(", (select PROVIDERNAME from TIDEWIREPROVIDER where "
                                         "TIDEWIRENO=VendorTidewire.TIDEWIRE_LINKNO) TidewireProviderName"),
                          {}, QStringLiteral("TidewireProviderName"));
    else if (type == u"A")
        loadProfileDetail(dataSet, QStringLiteral("AgentRateQuery"), QStringLiteral("PROFAGENTRATEBYTT"),
                          QStringLiteral("Profile_LinkNo"), {}, {}, {});

    const QString cardLeftOut = CardLeftOut + (noCCData ? QStringLiteral(",NumberEncrypt") : QString());
    const QString cardTypeDesc =
        QStringLiteral(", (select DESCRIPTION from CARDTYPE where CARDTYPENO=CC.CARDTYPE_LINKNO) CardTypeDesc");
    loadProfileDetail(dataSet, QStringLiteral("TravelCategoryQuery"), QStringLiteral("PROFILETRVLCAT"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, QStringLiteral("CardQuery"), QStringLiteral("CC"), QStringLiteral("Profile_LinkNo"),
                      cardTypeDesc, {}, cardLeftOut);
    loadProfileDetail(dataSet, QStringLiteral("CommQuery"), QStringLiteral("COMMUNICATION"),
                      QStringLiteral("Profile_LinkNo"), {}, {},
                      QStringLiteral("TravelerName,ExtraSortNo,ISPRIMPASS"));
    loadProfileDetail(dataSet, QStringLiteral("ProfilePNREntryQuery"), QStringLiteral("PNRENTRY"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, QStringLiteral("MarketingQuery"), QStringLiteral("MARKETING"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, QStringLiteral("ProfMoreFieldQuery"), QStringLiteral("PROFMOREFIELD"),
                      QStringLiteral("Profile_LinkNo"), {}, {}, {});
    loadProfileDetail(dataSet, QStringLiteral("ProfileSpecialDateQuery"), QStringLiteral("SPECIALDATE"),
                      QStringLiteral("Profile_LinkNo"),
                      QStringLiteral(", (select description from specialdatetype where "
                                     "specialdatetypeno=SpecialDate.SpecialDateType_LinkNo) SpecialDateTypeDesc"),
                      {}, QStringLiteral("SpecialDateTypeDesc"));
    loadProfileDetail(dataSet, QStringLiteral("ProfileMarketingQuery"), QStringLiteral("PROFILEMARKETING"),
                      QStringLiteral("Profile_LinkNo"),
                      QStringLiteral(", (select category_linkno from marketingcode where "
                                     "codeno=profilemarketing.code_linkno) Category_LinkNo"),
                      QStringLiteral("AND CHECKED='Y'"), QStringLiteral("Category_LinkNo"));

    // Addresses with the address types each one serves.
    const FieldDefs &addressDefs = *nestedDefs(shape, QStringLiteral("AddressQuery"));
    const FieldDefs &instanceDefs = *nestedDefs(shape, QStringLiteral("AddressInstanceQuery"));
    loadLevels(dataSet,
               QStringLiteral("select A.Profile_LinkNo ProfileNo, %1, %2 from Address A left join AddrInstance AI on "
                              "A.AddressNo=AI.Address_LinkNo and AI.Agency_LinkNo=A.Agency_LinkNo where "
                              "A.Profile_LinkNo=:RecNo AND A.Agency_LinkNo=:Agency_LinkNo ORDER BY A.ADDRESSNO")
                   .arg(selectList(addressDefs, {}, QStringLiteral("A"), QStringLiteral("Addr")),
                        selectList(instanceDefs, {}, QStringLiteral("AI"), QStringLiteral("AI"))),
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {QStringLiteral("AddressQuery"), QStringLiteral("AddressNo"), QStringLiteral("Addr"), {}, false},
                {QStringLiteral("AddressInstanceQuery"), QStringLiteral("AddrType_LinkNo"), QStringLiteral("AI"), {},
                 false}});

    // Attachments: their file content is read on demand, never with the profile.
    const FieldDefs &attachmentDefs = *nestedDefs(shape, QStringLiteral("AttachmentQuery"));
    loadLevels(dataSet,
               QStringLiteral("select AP.Profile_LinkNo ProfileNo, %1 from AttachmentProfile AP join Attachment A on "
                              "AP.Attachment_LinkNo=A.AttachNo and A.Agency_LinkNo=AP.Agency_LinkNo Where "
                              "AP.Profile_LinkNo=:RecNo AND AP.Agency_LinkNo=:Agency_LinkNo")
                   .arg(selectList(attachmentDefs, QStringLiteral("Data,Profile_LinkNo"), QStringLiteral("A"))),
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {QStringLiteral("AttachmentQuery"), {}, {}, QStringLiteral("Data,Profile_LinkNo"), false}});

    loadLevels(dataSet,
               QStringLiteral("select pp.Profile_LinkNo ProfileNo, pp.Profile_LinkNo, pp.Provider_LinkNo, "
                              "pp.Agency_LinkNo, p.name, p.interfaceid, p.firstname, p.lastname, p.vendorid from "
                              "ProfProvLink pp join profile p on p.profileno=pp.provider_linkno and "
                              "p.Agency_LinkNo=pp.Agency_LinkNo Where pp.Profile_LinkNo=:RecNo AND "
                              "pp.Agency_LinkNo=:Agency_LinkNo"),
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {QStringLiteral("ProfProvLinkQuery"), {}, {}, {}, false}});

    // Document remarks with the documents each one prints on.
    const FieldDefs &remarkDefs = *nestedDefs(shape, QStringLiteral("ItinInvRemarksQuery"));
    const FieldDefs &remInstanceDefs = *nestedDefs(shape, QStringLiteral("ItinInvRemInstanceQuery"));
    QStringList documentFlags;
    const std::pair<const char *, int> documents[] = {
        {"INCINV", 0}, {"INCITIN", 1}, {"INCSTMT", 2}, {"INCRCPT", 5}, {"INCPROP", 6}};
    for (const auto &[flag, kind] : documents)
        documentFlags << QStringLiteral("(select 'X' from ITININVREMINSTANCE where ITININVREMARKS_LINKNO = "
                                        "ir.ITININVREMARKSNO AND RESREMARKSTYPE_LINKNO = %1) ItinI_%2")
                             .arg(kind)
                             .arg(QLatin1String(flag));
    const QString documentFlagNames = QStringLiteral("INCINV,INCITIN,INCSTMT,INCRCPT,INCPROP");
    loadLevels(dataSet,
               QStringLiteral("select ir.Profile_LinkNo ProfileNo, %1, %2, %3 from ItinInvRemarks ir left join "
                              "ItinInvRemInstance ii on ii.ITININVREMARKS_LINKNO=ir.ITININVREMARKSNO and "
                              "ii.Agency_LinkNo=ir.Agency_LinkNo where ir.Profile_LinkNo=:RecNo AND "
                              "ir.Agency_LinkNo=:Agency_LinkNo")
                   .arg(selectList(remarkDefs, documentFlagNames, QStringLiteral("ir"), QStringLiteral("ItinI")),
                        documentFlags.join(QStringLiteral(", ")),
                        selectList(remInstanceDefs, {}, QStringLiteral("ii"), QStringLiteral("II"))),
               {{{}, QStringLiteral("ProfileNo"), {}, {}, true},
                {QStringLiteral("ItinInvRemarksQuery"), QStringLiteral("ItinInvRemarksNo"), QStringLiteral("ItinI"),
                 {}, false},
                {QStringLiteral("ItinInvRemInstanceQuery"),
                 QStringLiteral("ITININVREMARKS_LINKNO,RESREMARKSTYPE_LINKNO"), QStringLiteral("II"), {}, false}});

    // The travelers' own rows, each kind in one statement over all travelers of the profile.
    DataSet travelers;
    travelers.setDataSetField(&dataSet.fieldByName(QStringLiteral("PassengerQuery")));
    const bool hasTravelers = !travelers.isEmpty();
    if (hasTravelers) {
        loadTravelerDetail(dataSet, QStringLiteral("PassengerCommQuery"), QStringLiteral("Communication C"),
                           QStringLiteral("C"), {}, QStringLiteral("TravelerName,ExtraSortNo,ISPRIMPASS"));
        loadTravelerDetail(dataSet, QStringLiteral("PassengerCardQuery"), QStringLiteral("CC C"), QStringLiteral("C"),
                           QStringLiteral(", (select DESCRIPTION from CARDTYPE where CARDTYPENO=C.CARDTYPE_LINKNO) "
                                          "CardTypeDesc"),
                           cardLeftOut);
        loadTravelerDetail(dataSet, QStringLiteral("PassengerPrefVendorQuery"), QStringLiteral("PasPrefVendor pv"),
                           QStringLiteral("pv"),
                           QStringLiteral(", (select name from profile where profileno=pv.vendor_linkno) Name"),
                           QStringLiteral("Name"));
        loadTravelerDetail(dataSet, QStringLiteral("PassengerPNREntryQuery"), QStringLiteral("PNREntry E"),
                           QStringLiteral("E"), {}, {});
    }

    DataSet cards;
    cards.setDataSetField(&dataSet.fieldByName(QStringLiteral("CardQuery")));
    maskCardNumbers(cards, !noCCData);
    if (hasTravelers) {
        DataSet travelerCards;
        travelerCards.setDataSetField(&travelers.fieldByName(QStringLiteral("PassengerCardQuery")));
        for (travelers.first(); !travelers.eof(); travelers.next())
            maskCardNumbers(travelerCards, !noCCData);
    }
    dataSet.first();
}
