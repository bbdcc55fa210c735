#include "features/profiles/client/tdmprofileclient.h"

#include "data/firebird/evelordatabaseexception.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "server/tdmbasedsupdateprovider.h"

#include "platform/exception.h"

#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/client/travelhistoryquery.h"
#include "features/profiles/server/profilemethods.h"
#include "features/settings/client/ksglobalsettings.h"

#include <QCoreApplication>

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ItinInvRemInstanceCols = SettingsTables::ItinInvRemInstanceCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace MarketingCols = ProfilesTables::MarketingCols;
namespace PNREntryCols = SettingsTables::PNREntryCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfMoreFieldCols = ProfilesTables::ProfMoreFieldCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;
namespace SpecialDateCols = ProfilesTables::SpecialDateCols;

namespace Rules = ProfileClientRules;

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

void setText(DataSet &row, QStringView column, const QString &value)
{
    row.fieldByName(column).setAsString(value);
}

void setNumber(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsLargeInt(value);
}

qint64 numberOf(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asLargeInt();
}

/// Posts a pending edit of a cursor so that the apply sees it.
void postPending(DataSet &dataSet)
{
    if (dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert)
        dataSet.post();
}

} // namespace

TdmProfileClient::TdmProfileClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
    , m_travelers(std::make_unique<ProfileTravelerRows>(*this))
{
    const std::pair<DataSet *, const char *> names[] = {
        {&m_dsPassenger, "dsPassenger"},         {&m_dsPassCommun, "dsPassCommun"},
        {&m_dsPassCCFF, "dsPassCCFF"},           {&m_dsPassVendorPrefs, "dsPassVendorPrefs"},
        {&m_dsPassPNR, "dsPassPNR"},             {&m_dsProfileCCFF, "dsProfileCCFF"},
        {&m_dsProfileCommun, "dsProfileCommun"}, {&m_dsMarketing, "dsMarketing"},
        {&m_dsZRDMarketing, "dsZRDMarketing"},   {&m_dsProfTravelCats, "dsProfTravelCats"},
        {&m_dsAttachments, "dsAttachments"},     {&m_dsAddress, "dsAddress"},
        {&m_dsAddrInstance, "dsAddrInstance"},   {&m_dsSpecialDates, "dsSpecialDates"},
        {&m_dsTidewire, "dsTidewire"},           {&m_dsMoreFields, "dsMoreFields"},
        {&m_dsProfilePNR, "dsProfilePNR"},       {&m_dsProviders, "dsProviders"},
        {&m_dsResRemarks, "dsResRemarks"},       {&m_dsResRemIns, "dsResRemIns"}};
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QString::fromLatin1(name));

    // A back-office marketing value is kept once per profile.
    m_dsZRDMarketing.clearIndexDefs();
    m_dsZRDMarketing.addIndex(QStringLiteral("MARKETING_MARKETINGVALUE"), QStringLiteral("MARKETINGVALUE"),
                              IndexOption::Unique);
    installHandlers();
}

TdmProfileClient::~TdmProfileClient()
{
    // The clones go before the datasets they share rows with.
    dropClones();
}

std::unique_ptr<TdmBaseDataSnap> TdmProfileClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerProfile>();
}

qint64 TdmProfileClient::profileNo()
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return 0;
    return numberOf(main, ProfileCols::ProfileNo);
}

// ---------------------------------------------------------------------------
// Defaults of new rows and the events of the cursors

void TdmProfileClient::installHandlers()
{
    // Every child table of a profile or a traveler names its owner by a column of the same name.
    auto keyAndLink = [](DataSet &row, QStringView keyColumn, QStringView linkColumn, qint64 link) {
        if (!keyColumn.isEmpty())
            setNumber(row, keyColumn, GetNextTempRecNo());
        setNumber(row, linkColumn, link);
    };
    auto toProfile = [this, keyAndLink](DataSet &dataSet, QStringView keyColumn) {
        dataSet.setAfterInsert([this, keyAndLink, keyColumn](DataSet &row) {
            keyAndLink(row, keyColumn, AddressCols::Profile_LinkNo, profileNo());
        });
    };
    auto toTraveler = [this, keyAndLink](DataSet &dataSet, QStringView keyColumn) {
        dataSet.setAfterInsert([this, keyAndLink, keyColumn](DataSet &row) {
            keyAndLink(row, keyColumn, CardCols::Passenger_LinkNo, numberOf(m_dsPassenger, PassengerCols::PassengerNo));
        });
    };
    auto sortCounter = [](DataSet &dataSet, int &counter) {
        dataSet.setAfterOpen([&counter](DataSet &opened) { counter = Rules::raisedToMaxSortNo(opened, counter); });
        dataSet.setAfterPost([&counter](DataSet &posted) {
            Rules::raiseSortNo(counter, posted.fieldByName(CommunicationCols::SortNo).asInteger());
        });
    };

    m_dsPassenger.setAfterInsert([this](DataSet &row) {
        m_passNo = GetNextTempRecNo();
        setNumber(row, PassengerCols::PassengerNo, m_passNo);
        setNumber(row, ProfilePassengerCols::Profile_LinkNo, profileNo());
        // The pending row is not counted yet: an empty list makes the first traveler the primary one.
        setText(row, ProfilePassengerCols::IsPrimary, row.recordCount() == 0 ? Yes : No);
    });
    m_dsPassenger.setAfterOpen([this](DataSet &) { passengersOpened(); });
    m_dsPassenger.setBeforeDelete([this](DataSet &) { travelerDeleting(); });

    m_dsPassCommun.setAfterInsert([this](DataSet &row) {
        setNumber(row, CommunicationCols::CommNo, GetNextTempRecNo());
        setNumber(row, CommunicationCols::Passenger_LinkNo, numberOf(m_dsPassenger, PassengerCols::PassengerNo));
        setText(row, CommunicationCols::IsValid, Yes);
        row.fieldByName(CommunicationCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCommunicationSortNo));
    });
    sortCounter(m_dsPassCommun, m_maxCommunicationSortNo);
    m_dsPassCommun.setAfterPost([this](DataSet &) { travelerCommPosted(); });

    m_dsPassCCFF.setAfterInsert([this](DataSet &row) {
        setNumber(row, CardCols::CCNo, GetNextTempRecNo());
        setNumber(row, CardCols::Passenger_LinkNo, numberOf(m_dsPassenger, PassengerCols::PassengerNo));
        setText(row, CardCols::CCDataMasked, No);
        row.fieldByName(CardCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCCFFSortNo));
    });
    sortCounter(m_dsPassCCFF, m_maxCCFFSortNo);

    toTraveler(m_dsPassVendorPrefs, {});
    toTraveler(m_dsPassPNR, PNREntryCols::EntryNo);

    m_dsProfileCCFF.setAfterInsert([this](DataSet &row) {
        setNumber(row, CardCols::CCNo, GetNextTempRecNo());
        setNumber(row, CardCols::Profile_LinkNo, profileNo());
        setText(row, CardCols::CCDataMasked, No);
        row.fieldByName(CardCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCCFFSortNo));
    });
    sortCounter(m_dsProfileCCFF, m_maxCCFFSortNo);

    m_dsProfileCommun.setAfterInsert([this](DataSet &row) {
        setNumber(row, CommunicationCols::CommNo, GetNextTempRecNo());
        setNumber(row, CommunicationCols::Profile_LinkNo, profileNo());
        setText(row, CommunicationCols::IsValid, Yes);
        row.fieldByName(CommunicationCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxCommunicationSortNo));
        // The communication editor sets its own group afterwards.
        const bool primaryTraveler = m_dsPassenger.isActive() && !m_dsPassenger.isEmpty()
            && m_dsPassenger.fieldByName(ProfilePassengerCols::IsPrimary).asString() == Yes;
        row.fieldByName(QStringLiteral("EXTRASORTNO"))
            .setAsInteger(primaryTraveler ? Rules::PrimaryTravelerCommGroup : m_allCommExtraSortNo);
    });
    sortCounter(m_dsProfileCommun, m_maxCommunicationSortNo);

    toProfile(m_dsMarketing, {});
    m_dsMarketing.setAfterOpen([this](DataSet &) { marketingOpened(); });
    toProfile(m_dsZRDMarketing, MarketingCols::MarketingNo);
    toProfile(m_dsProfTravelCats, {});
    toProfile(m_dsAttachments, AttachmentCols::AttachNo);
    m_dsAddress.setAfterInsert([this, keyAndLink](DataSet &row) {
        keyAndLink(row, AddressCols::AddressNo, AddressCols::Profile_LinkNo, profileNo());
        addressInserted();
    });
    m_dsAddress.setBeforeDelete([this](DataSet &) { addressDeleting(); });
    m_dsAddrInstance.setAfterInsert([this](DataSet &row) {
        setNumber(row, AddrInstanceCols::Profile_LinkNo, profileNo());
        setNumber(row, PassengerCols::Address_LinkNo, numberOf(m_dsAddress, AddressCols::AddressNo));
    });
    toProfile(m_dsSpecialDates, SpecialDateCols::SpecialDateNo);
    toProfile(m_dsTidewire, {});
    toProfile(m_dsMoreFields, ProfMoreFieldCols::ProfMoreFieldNo);
    toProfile(m_dsProfilePNR, PNREntryCols::EntryNo);
    toProfile(m_dsProviders, {});

    m_dsResRemarks.setAfterInsert([this](DataSet &row) {
        setNumber(row, ItinInvRemarksCols::ItinInvRemarksNo, GetNextTempRecNo());
        setNumber(row, ItinInvRemarksCols::Profile_LinkNo, profileNo());
        row.fieldByName(ItinInvRemarksCols::SortNo).setAsInteger(Rules::takeNextSortNo(m_maxItinInvRemarksSortNo));
    });
    sortCounter(m_dsResRemarks, m_maxItinInvRemarksSortNo);
    m_dsResRemIns.setAfterInsert([this](DataSet &row) {
        setNumber(row, ItinInvRemInstanceCols::ITININVREMARKS_LINKNO,
            numberOf(m_dsResRemarks, ItinInvRemarksCols::ItinInvRemarksNo));
    });
}

void TdmProfileClient::passengersOpened()
{
    m_dsPassCommun.setIndexFieldNames(QStringLiteral("SORTNO;COMMNO"));
    m_dsPassCommun.setDataSetField(&m_dsPassenger.fieldByName(QStringLiteral("PassengerCommQuery")));
    m_dsPassCCFF.setIndexFieldNames(QStringLiteral("SORTNO;CCNO"));
    m_dsPassCCFF.setDataSetField(&m_dsPassenger.fieldByName(QStringLiteral("PassengerCardQuery")));
    m_dsPassVendorPrefs.setDataSetField(&m_dsPassenger.fieldByName(QStringLiteral("PassengerPrefVendorQuery")));
    m_dsPassPNR.setDataSetField(&m_dsPassenger.fieldByName(QStringLiteral("PassengerPNREntryQuery")));
}

void TdmProfileClient::travelerDeleting()
{
    if (!m_globalSettings || m_globalSettings->CopyTable != TCopyTable::ctPassenger)
        return;
    if (m_globalSettings->CopyRecNo == numberOf(m_dsPassenger, PassengerCols::PassengerNo)) {
        m_globalSettings->CopyTable = TCopyTable::ctNone;
        m_globalSettings->CopyRecNo = -1;
    }
}

void TdmProfileClient::addressDeleting()
{
    if (!m_dsAddrInstance.isActive())
        return;
    m_dsAddrInstance.first();
    while (!m_dsAddrInstance.isEmpty())
        m_dsAddrInstance.deleteRow();
}

// ---------------------------------------------------------------------------
// Clone cursors

void TdmProfileClient::dropClones()
{
    m_dsPassengerCLONE.reset();
    m_dsProfileCommCLONE.reset();
    m_dsProfileCCFFCLONE.reset();
}

DataSet &TdmProfileClient::clone(std::unique_ptr<DataSet> &clone, DataSet &source)
{
    if (!clone)
        clone = std::make_unique<DataSet>();
    if (source.isActive() && !clone->isActive())
        clone->cloneCursor(source, false, true);
    return *clone;
}

DataSet &TdmProfileClient::dsPassengerCLONE()
{
    return clone(m_dsPassengerCLONE, m_dsPassenger);
}

DataSet &TdmProfileClient::dsProfileCommCLONE()
{
    return clone(m_dsProfileCommCLONE, m_dsProfileCommun);
}

DataSet &TdmProfileClient::dsProfileCCFFCLONE()
{
    return clone(m_dsProfileCCFFCLONE, m_dsProfileCCFF);
}

// ---------------------------------------------------------------------------
// Loading, new profiles and saving

qint64 TdmProfileClient::LoadProfile(qint64 RecNo, bool LogView)
{
    dropClones();
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), LogView);
    m_openBalanceFetched = false;
    // A credit limit kept from the previous profile would be another client's.
    m_creditLimitFetched = false;

    DataSet &main = GetMainQueryDataset();
    struct Binding
    {
        DataSet *dataSet;
        DataSet *parent;
        const char *field;
        const char *indexFieldNames;
    };
    const Binding bindings[] = {
        {&m_dsPassenger, &main, "PassengerQuery", "SORTNO;NAME"},
        {&m_dsProfileCCFF, &main, "CardQuery", "SORTNO;CCNO"},
        {&m_dsProfileCommun, &main, "CommQuery", "ExtraSortNo;SORTNO;COMMNO"},
        {&m_dsMarketing, &main, "ProfileMarketingQuery", "CATEGORY_LINKNO;CODE_LINKNO"},
        {&m_dsProfTravelCats, &main, "TravelCategoryQuery", nullptr},
        {&m_dsAttachments, &main, "AttachmentQuery", nullptr},
        {&m_dsAddress, &main, "AddressQuery", nullptr},
        {&m_dsAddrInstance, &m_dsAddress, "AddressInstanceQuery", nullptr},
        {&m_dsSpecialDates, &main, "ProfileSpecialDateQuery", nullptr},
        {&m_dsTidewire, &main, "VendorTidewireQuery", nullptr},
        {&m_dsZRDMarketing, &main, "MarketingQuery", nullptr},
        {&m_dsMoreFields, &main, "ProfMoreFieldQuery", nullptr},
        {&m_dsProfilePNR, &main, "ProfilePNREntryQuery", nullptr},
        {&m_dsProviders, &main, "ProfProvLinkQuery", nullptr},
        {&m_dsResRemarks, &main, "ItinInvRemarksQuery", "SORTNO;ITININVREMARKSNO"},
        {&m_dsResRemIns, &m_dsResRemarks, "ItinInvRemInstanceQuery", nullptr},
    };
    for (DataSet *dataSet : {&m_dsPassCommun, &m_dsPassCCFF, &m_dsPassVendorPrefs, &m_dsPassPNR})
        dataSet->setIndexFieldNames(QString());
    for (const Binding &binding : bindings) {
        binding.dataSet->setIndexFieldNames(QString::fromLatin1(binding.indexFieldNames));
        binding.dataSet->setDataSetField(&binding.parent->fieldByName(QString::fromLatin1(binding.field)));
    }

    m_passNo = -1;
    m_allCommExtraSortNo = Rules::appendTravelerCopies(m_dsPassenger, m_dsPassCCFF, m_dsPassCommun, m_dsProfileCCFF,
                                                       m_dsProfileCommun, true);
    return key;
}

qint64 TdmProfileClient::NewProfile(const QString &aProfileType)
{
    const qint64 key = LoadProfile(NewGeneratorRecNo, false);
    DataSet &main = GetMainQueryDataset();
    // Its creation and modification stamps are the server's, written when it is saved.
    Rules::setNewProfileDefaults(main, key, aProfileType);
    if (m_services && m_services->InterfaceIDIsProfileNo())
        setText(main, ProfileCols::InterfaceID, QString::number(key));
    return key;
}

void TdmProfileClient::ApplyProfileUpdates()
{
    DataSet *const cursors[] = {&m_dsPassCommun, &m_dsPassCCFF, &m_dsPassVendorPrefs, &m_dsPassPNR,
                                &m_dsAddrInstance, &m_dsResRemIns, &m_dsPassenger, &m_dsProfileCCFF,
                                &m_dsProfileCommun, &m_dsMarketing, &m_dsZRDMarketing, &m_dsProfTravelCats,
                                &m_dsAttachments, &m_dsAddress, &m_dsSpecialDates, &m_dsTidewire,
                                &m_dsMoreFields, &m_dsProfilePNR, &m_dsProviders, &m_dsResRemarks};
    try {
        for (DataSet *cursor : cursors)
            postPending(*cursor);
        DataSet &main = GetMainQueryDataset();
        if (main.isActive() && (main.state() != DataSetState::Browse || main.changeCount() > 0))
            logServerCall(ClassName() + QStringLiteral(".ApplyProfileUpdates"));
        // A write is never sent twice: no reconnect and no repeat here.
        ApplyProviderUpdates();
    } catch (const std::exception &error) {
        // The reason the apply raised is the server's; its last recorded message stands in
        // only when the failure carries none.
        QString reason = messageOf(error);
        if (reason.isEmpty())
            reason = GetExceptionMsg();
        const QString message = QCoreApplication::translate("TdmProfileClient", "Error Saving") + u' '
                                + QCoreApplication::translate("TdmProfileClient", "Profile") + QStringLiteral(": ")
                                + reason;
        // The form tells another user's change apart by the class, never by the text.
        if (IsLockConflict(error))
            throw DatabaseLockConflictError(message);
        throw Exception(message);
    }
}

void TdmProfileClient::DeleteProfile(qint64 recno)
{
    DeleteRecord(recno);
}

// ---------------------------------------------------------------------------
// Questions answered by the server

bool TdmProfileClient::CheckInterfaceIDExists(const QString &ID, const QString &ProfType, qint64 ProfNo)
{
    return call(ProfileMethods::CheckInterfaceID, ID, ProfType, ProfNo);
}

bool TdmProfileClient::IsPassengerLinkedToRescardPassengers(qint64 PassengerNo)
{
    return call(ProfileMethods::IsPassengerLinkedToRescardPassengers, PassengerNo);
}

bool TdmProfileClient::ProfileHasSingleLinkSPTravelers(qint64 ProfileNo)
{
    return call(ProfileMethods::ProfileHasSingleLinkSPTravelers, ProfileNo);
}

qint64 TdmProfileClient::GetProfileOpenBalance(qint64 ProfileNo)
{
    if (!m_openBalanceFetched) {
        m_openBalance = call(ProfileMethods::GetProfileOpenBalance, ProfileNo);
        m_openBalanceFetched = true;
    }
    return m_openBalance;
}

qint64 TdmProfileClient::GetProfileCreditLimit(qint64 ProfileNo)
{
    if (!m_creditLimitFetched) {
        m_creditLimit = call(ProfileMethods::GetProfileCreditLimit, ProfileNo);
        m_creditLimitFetched = true;
    }
    return m_creditLimit;
}

QString TdmProfileClient::ViewCardNumber(qint64 ProfileNo, qint64 CCNo)
{
    return call(ProfileMethods::ViewCardNumber, ProfileNo, CCNo);
}

qint64 TdmProfileClient::GetProfileUnappliedBalance(qint64 ProfileNo)
{
    return call(ProfileMethods::GetUnappliedBalance, ProfileNo);
}

bool TdmProfileClient::IsVendorLinkedToBookings(qint64 ProfNo)
{
    std::unique_ptr<TravelHistoryQuery> bookings = TravelHistoryQuery::Make(&DMAppServerClient());
    if (!bookings)
        return false;
    bookings->RunKSTravHistQuery(0, 0, ProfNo, 1, true, {}, {}, {}, 0, 0, {}, {}, 0, {}, {}, {}, {}, {}, {},
                                 {}, {});
    return !bookings->HistoryRows().isEmpty();
}

QString TdmProfileClient::GetProfType()
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return {};
    const QString type = main.fieldByName(ProfileCols::ProfileType_LinkCode).asString();
    return type == QLatin1String("I") ? QStringLiteral("L") : type;
}

void TdmProfileClient::travelerCommPosted()
{
    DataSet &comms = m_dsPassCommun;
    if (!comms.eof() && comms.fieldByName(CommunicationCols::IsPrimary).asString() == QLatin1String("Y")) {
        static const char *const TravelerColumns[] = {"COMMVALUE_FAX", "COMMVALUE_PHONE", "COMMVALUE_EMAIL",
                                                      "COMMVALUE_WEB"};
        const int type = comms.fieldByName(CommunicationCols::CommType_LinkNo).asInteger();
        if (type >= 1 && type <= 4) {
            m_dsPassenger.edit();
            m_dsPassenger.fieldByName(QString::fromLatin1(TravelerColumns[type - 1]))
                .setAsString(comms.fieldByName(CommunicationCols::CommValue).asString());
            m_dsPassenger.post();
        }
    }
    ProfileClientRules::raiseSortNo(m_maxCommunicationSortNo, comms.fieldByName(CommunicationCols::SortNo).asInteger());
}
