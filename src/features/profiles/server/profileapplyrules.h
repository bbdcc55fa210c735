#pragma once

// The names, key rules and small helpers the profile apply shares between its statements and row writers.

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/deltaroutines.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/settings/model/settingscolumns.h"

#include <QString>
#include <QStringList>

namespace ProfileApplyRules {

// The tables the apply writes, by their short names.
namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace AttachmentProfileCols = ProfilesTables::AttachmentProfileCols;
namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace ItinInvRemInstanceCols = SettingsTables::ItinInvRemInstanceCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
const QString ProfileLink = QStringLiteral("Profile_LinkNo");
const QString PassengerLink = QStringLiteral("Passenger_LinkNo");
const QString RecordNotFound = QStringLiteral("Record not found or changed by another user");
// Parameters whose values never reach the log.
const QString SecretParams = QStringLiteral("NumberEncrypt,WebPassword,SecurityCode,BankAccountNoEncrypt");
// The profile row's change stamps, renewed when only its nested rows changed.
namespace StampColumns {
const QString ModifyBy = ProfilesTables::ProfileCols::ModifyBy;
const QString ModifyDateTime = ProfilesTables::ProfileCols::ModifyDateTime;
} // namespace StampColumns
constexpr qint64 CreditCardType = 0;
constexpr qint64 BankAccountType = 6;
/// The address type that several addresses of a profile may hold, each for its own months.
constexpr int SeasonalAddressType = 4;

// Fields of a changed row and the parameters they bind, pair by pair, for the statements that
// bind the same names on every row.
const QStringList TravelerLinkFields = {ProfileLink,
                                       ProfilesTables::PassengerCols::PassengerNo,
                                       ProfilesTables::ProfilePassengerCols::Dept,
                                       ProfilesTables::ProfilePassengerCols::Relationship,
                                       ProfilesTables::ProfilePassengerCols::IsPrimary,
                                       ProfilesTables::ProfilePassengerCols::SortNo};
const QStringList TravelerLinkParams = {ProfileLink,
                                       PassengerLink,
                                       QStringLiteral("Dept"),
                                       QStringLiteral("Relationship"),
                                       QStringLiteral("IsPrimary"),
                                       QStringLiteral("SortNo")};
const QStringList OtherPrimaryTravelerFields = {ProfileLink, ProfilesTables::PassengerCols::PassengerNo};
const QStringList OtherPrimaryTravelerParams = {QStringLiteral("PROFILE_LINKNO"),
                                                QStringLiteral("PASSENGER_LINKNO")};
const QStringList OtherPrimaryProfileCommNames = {ProfileLink, ProfilesTables::CommunicationCols::CommType_LinkNo,
                                                  ProfilesTables::CommunicationCols::CommNo};
const QStringList OtherPrimaryTravelerCommNames = {PassengerLink, ProfilesTables::CommunicationCols::CommType_LinkNo,
                                                   ProfilesTables::CommunicationCols::CommNo};

// Columns of PROFILE that the full-row update leaves alone: balances that payments change in place
// are written only when the client changed them and only while they still hold what it loaded; the
// web password is never loaded, so it is written only when the client sets a new one.
const QString GuardedProfileColumns = QStringLiteral("UnappliedBalance,CreditLimit");
const QString UnsentProfileColumns = ProfilesTables::ProfileCols::WebPassword;

// The traveler's own address fields (the row carries them as ADDR_<column>) that make an address not empty.
const QString TravelerAddressValueFields[] = {
    QStringLiteral("ADDR_Address1"), QStringLiteral("ADDR_Address2"),    QStringLiteral("ADDR_City"),
    QStringLiteral("ADDR_State"),    QStringLiteral("ADDR_Zip"),         QStringLiteral("ADDR_Country"),
    QStringLiteral("ADDR_AptSuite"), QStringLiteral("ADDR_Description"), QStringLiteral("ADDR_SPUniqueID")};

struct TableRule
{
    const char *nestedField;
    const TableDecl *table;
    const char *updateLeftOut; ///< columns the update leaves to the rules that write them apart
    bool insert;
    bool update;
    bool remove;
};

// The statements of each nested dataset (the profile row itself is the base's own).
constexpr TableRule TableRules[] = {
    {"MarketingQuery", &ProfilesTables::Marketing, "", true, true, true},
    {"CommQuery", &ProfilesTables::Communication, "", true, true, true},
    {"PassengerCommQuery", &ProfilesTables::Communication, "", true, true, true},
    {"AgentQuery", &ProfilesTables::ClientAgent, "", true, true, true},
    {"AddressQuery", &ProfilesTables::Address, "", true, true, true},
    {"TravelCategoryQuery", &ProfilesTables::ProfileTravelCategory, "", true, false, true},
    {"AgentRateQuery", &ProfilesTables::AgentRate, "", true, true, false},
    // Keyed by its address too: a profile may hold several seasonal addresses.
    {"AddressInstanceQuery", &ProfilesTables::AddrInstance, "", true, true, true},
    {"ProfileMarketingQuery", &ProfilesTables::ProfileMarketing, "", true, false, false},
    {"VendorTidewireQuery", &ProfilesTables::VendorTidewire, "", true, true, true},
    {"ProfMoreFieldQuery", &ProfilesTables::ProfMoreField, "", true, true, true},
    {"ProfileSpecialDateQuery", &ProfilesTables::SpecialDate, "", true, true, true},
    {"ProfilePNREntryQuery", &ProfilesTables::PNREntry, "", true, true, true},
    {"PassengerPNREntryQuery", &ProfilesTables::PNREntry, "", true, true, true},
    {"ItinInvRemarksQuery", &ProfilesTables::ItinInvRemarks, "", true, true, true},
    {"ItinInvRemInstanceQuery", &ProfilesTables::ItinInvRemInstance, "", true, true, true},
    // The update serves a stored row that arrives as inserted; the client itself never modifies one.
    {"PassengerPrefVendorQuery", &ProfilesTables::PrefVendor, "", true, true, true},
    // The number columns are rewritten by the card rules, never from a loaded (masked) row.
    {"CardQuery", &ProfilesTables::Card, "CCNumber,NumberEncrypt", true, true, true},
    {"PassengerCardQuery", &ProfilesTables::Card, "CCNumber,NumberEncrypt", true, true, true},
    // The file is written only when the client sends a new one: loads never carry it.
    {"AttachmentQuery", &ProfilesTables::Attachment, "Data", true, true, true},
};

/// The table's key columns as a comma list.
inline QString keyList(const TableDecl &table)
{
    QStringList keys;
    for (const ColumnDecl *key : table.keyColumns())
        keys << key->columnName();
    return keys.join(u',');
}

inline QString nestedName(const DataSet &delta)
{
    return delta.dataSetField() ? delta.dataSetField()->fieldName() : QString();
}

/// The row of the level above, or nullptr for the profile row.
inline DataSet *parentRow(const DataSet &delta)
{
    return delta.dataSetField() ? &delta.dataSetField()->dataSet() : nullptr;
}

inline qint64 effectiveKey(const DataSet &delta, const QString &field)
{
    return GetDeltaValueAsInteger(delta, field);
}

/// The key as the row was loaded (its current value for an inserted row).
inline QVariant loadedValue(const Field &field)
{
    return field.oldValue().isValid() ? field.oldValue() : field.value();
}


} // namespace ProfileApplyRules
