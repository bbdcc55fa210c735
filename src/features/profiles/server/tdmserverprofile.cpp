/*
 * Defines the shape of a profile record with its nested datasets, holds the write queries for its
 * linked tables, and can reveal a stored card number. Loading and deleting are forwarded to helper
 * objects, which are built over this provider and work through it, as are the helpers for applied
 * rows and for statements. The field definitions come from CreateFieldDefs, and AfterCreateHook
 * has the statements prepared once the base class has finished its own step. Read queries are
 * cached by their SQL text, and the field maps kept in the load plans are emptied whenever the
 * datasets are unbound. ViewCardNumber stands apart: it runs a query of its own after checking the
 * user's rights.
 */
#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/server/profileapplyrows.h"
#include "features/profiles/server/profileapplystatements.h"
#include "features/profiles/server/profileloadrules.h"
#include "features/profiles/server/profileserverdelete.h"
#include "features/profiles/server/profileserverload.h"

#include "data/columnname.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldhandle.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/rowappender.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/reference/model/referencetables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "server/serverquery.h"

#include <algorithm>
#include <memory>

namespace CardCols = ProfilesTables::CardCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

using namespace ProfileLoadRules;

// The queries get only their names here; preparing statements is left to AfterCreateHook. The
// helpers receive *this while the provider is still being constructed. Members are initialised in
// the order the class declares them, not the order of this list, so a helper constructor that
// touches a query member depends on that declaration order.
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
    , m_rows(std::make_unique<ProfileApplyRows>(*this))
    , m_statements(std::make_unique<ProfileApplyStatements>(*this))
    , m_delete(std::make_unique<ProfileServerDelete>(*this))
    , m_load(std::make_unique<ProfileServerLoad>(*this))
{
}

// Defaulted here, where the helper headers are included, because destroying a unique_ptr needs the
// complete type it points to.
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

// Fills the profile's own address dataset. A traveler's address does not pass through here: its
// columns are added to the traveler row itself, under a prefix.
void TdmServerProfile::PrepAddressCDS(FieldDefs &fieldDefs)
{
    addCarried(fieldDefs, Tables::Address);
}

// Builds the tree of fields: the base class's fields, the profile's columns, then one nested
// dataset per linked table. Some nested datasets hold a further level, such as addresses with
// their instances and travelers with their cards. Fields added with addLike take their declaration
// from a column of another table, so they follow that column if it changes.
void TdmServerProfile::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // The nested datasets keep this order: an apply writes them in field order.
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addCarried(fieldDefs, Tables::Profile);
    addCardFields(addNested(fieldDefs, QStringLiteral("CardQuery")));
    addCommFields(addNested(fieldDefs, QStringLiteral("CommQuery")));
    FieldDefs &address = addNested(fieldDefs, QStringLiteral("AddressQuery"));
    PrepAddressCDS(address);
    addCarried(addNested(address, QStringLiteral("AddressInstanceQuery")), Tables::AddrInstance);
    FieldDefs &specialDates = addNested(fieldDefs, QStringLiteral("ProfileSpecialDateQuery"));
    addCarried(specialDates, Tables::SpecialDate);
    // The description belongs to the reference table of date types, so it is declared like the
    // column there and not carried with the special date.
    addLike(specialDates, QStringLiteral("SpecialDateTypeDesc"),
            ReferenceTables::SpecialDateType.column(u"Description"));
    addCarried(addNested(fieldDefs, QStringLiteral("MarketingQuery")), Tables::Marketing);
    addCarried(addNested(fieldDefs, QStringLiteral("TravelCategoryQuery")), Tables::ProfileTravelCategory);
    FieldDefs &agents = addNested(fieldDefs, QStringLiteral("AgentQuery"));
    addCarried(agents, Tables::ClientAgent);
    addLike(agents, QStringLiteral("Name"), Tables::Profile.column(u"Name"));
    FieldDefs &attachments = addNested(fieldDefs, QStringLiteral("AttachmentQuery"));
    addCarried(attachments, Tables::Attachment);
    // The link to the profile is declared in AttachmentProfile, not in Attachment, so it has to be
    // added separately.
    addLike(attachments, QStringLiteral("Profile_LinkNo"), Tables::AttachmentProfile.column(u"Profile_LinkNo"));
    addCarried(addNested(fieldDefs, QStringLiteral("AgentRateQuery")), Tables::AgentRate);

    // A traveler row combines several sources: the link fields, the passenger's columns, a count,
    // four communication values and the address. Its own communications, cards, preferred vendors
    // and PNR entries are nested below it.
    FieldDefs &traveler = addNested(fieldDefs, QStringLiteral("PassengerQuery"));
    for (const auto &[column, name] : travelerLinkFields())
        addLike(traveler, name, *column);
    addCarried(traveler, Tables::Passenger);
    // Has no column declaration to follow, so its type is spelled out.
    traveler.add(QStringLiteral("LinkedProfileCount"), ftInteger);
    const ColumnDecl &commValue = Tables::Communication.column(u"CommValue");
    // Yields COMMVALUE_FAX, COMMVALUE_PHONE, COMMVALUE_EMAIL and COMMVALUE_WEB, all four declared
    // like the one CommValue column.
    for (const char *type : {"FAX", "PHONE", "EMAIL", "WEB"})
        addLike(traveler, QStringLiteral("COMMVALUE_") + QLatin1String(type), commValue);
    // The prefix keeps the address columns apart from the passenger columns in the same row.
    addCarried(traveler, Tables::Address, AddrPrefix);
    addCommFields(addNested(traveler, QStringLiteral("PassengerCommQuery")));
    addCardFields(addNested(traveler, QStringLiteral("PassengerCardQuery")));
    FieldDefs &vendors = addNested(traveler, QStringLiteral("PassengerPrefVendorQuery"));
    addCarried(vendors, Tables::PrefVendor);
    addLike(vendors, QStringLiteral("Name"), Tables::Profile.column(u"Name"));
    addCarried(addNested(traveler, QStringLiteral("PassengerPNREntryQuery")), Tables::PNREntry);

    FieldDefs &codes = addNested(fieldDefs, QStringLiteral("ProfileMarketingQuery"));
    addCarried(codes, Tables::ProfileMarketing);
    // The category is a property of the marketing code, not of the link between code and profile.
    addLike(codes, QStringLiteral("Category_LinkNo"), Tables::MarketingCode.column(u"Category_LinkNo"));
    addCarried(addNested(fieldDefs, QStringLiteral("ProfMoreFieldQuery")), Tables::ProfMoreField);
    FieldDefs &remarks = addNested(fieldDefs, QStringLiteral("ItinInvRemarksQuery"));
    addCarried(remarks, Tables::ItinInvRemarks);
    // Whether the remark prints on each document: "X" or empty.
    for (const char *document : {"INCINV", "INCITIN", "INCSTMT", "INCRCPT", "INCPROP"})
        remarks.add(QLatin1String(document), ftString, FlagSize);
    addCarried(addNested(remarks, QStringLiteral("ItinInvRemInstanceQuery")), Tables::ItinInvRemInstance);
    FieldDefs &codesAtProviders = addNested(fieldDefs, QStringLiteral("VendorTidewireQuery"));
    addCarried(codesAtProviders, Tables::VendorTidewire);
    // Typed by hand as text of 60, because no column declaration is used for it.
    codesAtProviders.add(QStringLiteral("TidewireProviderName"), ftString, 60);
    FieldDefs &providers = addNested(fieldDefs, QStringLiteral("ProfProvLinkQuery"));
    addCarried(providers, Tables::ProfProvLink);
    // Describes the linked provider by five columns of the Profile table, each under its own
    // column name.
    for (ColumnName column : {ProfileCols::Name, ProfileCols::InterfaceID, ProfileCols::FirstName,
                              ProfileCols::LastName, ProfileCols::VendorId})
        addLike(providers, QString(column), Tables::Profile.column(column));
    // The same table is also nested under each traveler; this dataset sits directly under the
    // profile.
    addCarried(addNested(fieldDefs, QStringLiteral("ProfilePNREntryQuery")), Tables::PNREntry);
}

void TdmServerProfile::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftBoolean, NoCCDataParam);
}

// The base class's hook runs first, and the statements are prepared only after it.
void TdmServerProfile::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    m_statements->prepareStatements();
}

// ---------------------------------------------------------------------------
// Loading

ServerQuery &TdmServerProfile::loadQuery(const QString &sql)
{
    // Returns the same query for the same SQL text and creates it on first use. The lookup itself
    // inserts an empty entry, so the size already counts the new query: the first is named
    // LoadQuery1, the second LoadQuery2. Texts that differ in a single blank count as different
    // queries.
    ServerQuery *&query = m_loadQueries[sql];
    if (!query)
        query = &CreateQuery(QStringLiteral("LoadQuery%1").arg(m_loadQueries.size()),
                             ServerQuery::TransactionKind::ReadOnly);
    return *query;
}

void TdmServerProfile::UnbindDatasets()
{
    TdmBaseDSUpdateProvider::UnbindDatasets();
    // A statement prepared again may describe other columns.
    for (auto &[id, plan] : m_load->m_loadPlans) {
        // Only the inner maps are emptied. The lists around them keep their length, so a position
        // within a plan still refers to the same entry.
        for (std::vector<int> &map : plan.fieldMaps)
            map.clear();
        for (auto &copied : plan.copiedFields)
            copied.clear();
    }
}

// Returns the full number of one card and logs the viewing. Both rights are tested before the
// query is built, and a failed test throws, so no card data is read for a user without them.
QString TdmServerProfile::ViewCardNumber(qint64 profileNo, qint64 ccNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    ProfileReadRight::require(session, profileNo);

    ConnectionHold hold(*this, Name() + QStringLiteral(":ViewCardNumber"));
    ServerQuery query(QStringLiteral("ViewCardNumberQuery"));
    // The card must belong to the agency, and also either to the profile itself or to a traveler
    // linked to that profile. The read right was tested for profileNo alone, so without this
    // condition a card number from some other profile could be asked for under it.
    query.setSql(QStringLiteral(
        "select C.CCNUMBER, C.NUMBERENCRYPT from CC C where C.CCNO=:CCNO and C.AGENCY_LINKNO=:AGENCY_LINKNO "
        "and (C.PROFILE_LINKNO=:ProfileNo or exists (select 1 from PROFILEPASSENGER P where "
        "P.PASSENGER_LINKNO=C.PASSENGER_LINKNO and P.PROFILE_LINKNO=:ProfileNo and P.AGENCY_LINKNO=:AGENCY_LINKNO))"));
    query.paramByName(CardCols::CCNo).setAsLargeInt(ccNo);
    query.paramByName(ProfileCols::ProfileNo).setAsLargeInt(profileNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    query.open(session);
    // A card that does not exist and one that belongs to another profile or agency end in the same
    // message.
    if (query.eof()) {
        query.close();
        throw Exception(QStringLiteral("Record Not Found."));
    }
    // Both columns are used before the query closes: the encrypted one is a reference into the
    // open result, so decryption cannot be moved below the close.
    const Field &encrypted = query.result().fieldByName(CardCols::NumberEncrypt);
    const QString masked = query.result().fieldByName(CardCols::CCNumber).asString();
    // A card kept without its enciphered twin has only the stored text.
    const QString number = encrypted.isNull() ? masked : session.DecryptField(encrypted);
    query.close();
    // Released by hand so that the log entry is written after the hold has ended, not inside it.
    hold.release();
    // The entry receives the CCNUMBER text as stored, not the decrypted result. It is written
    // before the return, so if logging throws, the caller gets no number.
    session.LogMsg(QStringLiteral("PROFILE"), QStringLiteral("View Encrypted Field"), profileNo, {},
                   QStringLiteral("CC No"), masked, {});
    return number;
}

// Deleting and loading live in the helpers; these methods only pass their arguments on, so a
// change in behaviour belongs there.
void TdmServerProfile::DeleteInOpenTransaction(qint64 recNo) { m_delete->DeleteInOpenTransaction(recNo); }
void TdmServerProfile::InternalDeleteRecord(qint64 recNo) { m_delete->InternalDeleteRecord(recNo); }

void TdmServerProfile::GetData(DataSet &dataSet, DataSet *sourceDataSet) { m_load->GetData(dataSet, sourceDataSet); }
