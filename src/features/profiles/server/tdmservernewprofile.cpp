/*
 * Builds the tree of field definitions for a profile record: the profile's own columns at the root
 * and below them its cards, communications, addresses, travelers, remarks and other child tables,
 * linked to the key of their parent. Small helpers take a column's type, size and money unit from
 * its declaration, and a Level chooses between the profile's rows and a traveler's where one table
 * serves both. A key has to be added before the tables that link to it, so parents are built ahead
 * of their children. CreateVelorFieldDefs runs the helpers in that order and then attaches the
 * apply hooks to the finished tree. The main query itself is passed on to the NewProfileServerLoad
 * object that the constructor makes.
 */
#include "features/profiles/server/tdmservernewprofile.h"

#include "features/profiles/server/newprofileserverload.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/velorfielddefs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AgentRateCols = ProfilesTables::AgentRateCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace AttachmentProfileCols = ProfilesTables::AttachmentProfileCols;
namespace CardCols = ProfilesTables::CardCols;
namespace ClientAgentCols = ProfilesTables::ClientAgentCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ItinInvRemInstanceCols = SettingsTables::ItinInvRemInstanceCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace MarketingCols = ProfilesTables::MarketingCols;
namespace PNREntryCols = SettingsTables::PNREntryCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace PrefVendorCols = ProfilesTables::PrefVendorCols;
namespace ProfMoreFieldCols = ProfilesTables::ProfMoreFieldCols;
namespace ProfProvLinkCols = ProfilesTables::ProfProvLinkCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;
namespace ProfileTravelCategoryCols = ProfilesTables::ProfileTravelCategoryCols;
namespace SpecialDateCols = ProfilesTables::SpecialDateCols;
namespace VendorTidewireCols = ProfilesTables::VendorTidewireCols;

namespace {

/**
 * The name a column's field has in these records: the declared name with a
 * small first letter, unless the name opens with an abbreviation ("CCNumber",
 * "SPUniqueID"). The export and the clients know the fields by these names.
 */
QString recordName(ColumnName column)
{
    // Works on a copy of the declared name. "ProfileNo" has a small second letter and becomes
    // "profileNo", while "PCC" opens with two capitals and stays as it is. Field names written out
    // as literals elsewhere, such as "profile_LinkNo" or "SPModDateTime", have to follow the same
    // rule by hand.
    QString name = column;
    // The size test comes first because at(1) needs a second character; an empty or one-letter
    // name is returned unchanged.
    if (name.size() > 1 && !(name.at(0).isUpper() && name.at(1).isUpper()))
        name[0] = name.at(0).toLower();
    return name;
}

/**
 * Adds a declared column of the table `defs` is built for, its type, size and
 * money unit taken from the declaration, then `flags`. Memos are carried as
 * ftMemo, as these records always carried them.
 */
TVelorFieldDef &addColumn(TVelorFieldDefs &defs, ColumnName column, TVelorFieldFlagsSet flags = {})
{
    const ColumnDecl &declared = column.declaration();
    const FieldType type = declared.kind == ColumnKind::Memo ? ftMemo : declared.fieldType();
    const QString name = recordName(column);
    // Only strings take the declared size with them; for other types the field type alone settles
    // the storage. The reference returned is the field inside `defs`, so callers can chain a
    // default value, a table alias or other flags onto it.
    TVelorFieldDef &field = type == ftString ? defs.AddString(name, declared.size) : defs.Add(name, type);
    field.setMoneyUnit(declared.unit);
    // The flags that Add or AddString gave are read back and joined with the new ones, so passing
    // `flags` here extends the set. Callers that chain SetFlags with a bare value hand over the
    // whole set themselves.
    field.SetFlags(field.Flags() | flags);
    return field;
}

/// The level a shared child table is built for: the profile's own rows or a traveler's.
enum class Level { Profile, Traveler };

// `name` is what the record calls the child, `table` and `alias` are what the SQL uses. The two
// can differ: the child "agent" reads from clientAgent, and "card" and "passengerCard" both read
// from CC. Aliases repeat between children (A, P, PM and PP each occur twice), so an alias
// identifies a table only within its own child.
TVelorFieldDefs &addChildTable(TVelorFieldDefs &parent, const QString &name, const QString &table,
                               const QString &alias)
{
    TVelorFieldDefs &child = parent.AddChild(name);
    child.SetTableName(table);
    child.SetTableAlias(alias);
    return child;
}

/// The owner links of the card and communication tables: one links to its level's parent, the other is only read.
void addOwnerLinks(TVelorFieldDefs &defs, Level level, TVelorFieldDef &parentKey)
{
    // Exactly one of the two columns becomes the relation to `parentKey`, so `level` and the key
    // passed in must agree: the profile key with Profile, the passenger key with Traveler. The
    // names and types come from the card columns for both tables, so the communication table has
    // to have owner columns of the same names and types.
    if (level == Level::Profile) {
        defs.AddRelation(recordName(CardCols::Profile_LinkNo), parentKey);
        addColumn(defs, CardCols::Passenger_LinkNo, tffSelectOnly);
    } else {
        addColumn(defs, CardCols::Profile_LinkNo, tffSelectOnly);
        defs.AddRelation(recordName(CardCols::Passenger_LinkNo), parentKey);
    }
}

// Called once for the profile and once for the travelers, with the same columns each time; only
// the child's name and its owner link differ. A column added here therefore shows up in both card
// lists.
void addCardTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    TVelorFieldDefs &defs = addChildTable(parent, level == Level::Profile ? QStringLiteral("card")
                                                                          : QStringLiteral("passengerCard"),
                                          QStringLiteral("CC"), QStringLiteral("CC"));
    // Both levels use the generator of the one card table, so the keys of profile cards and
    // traveler cards come from a single series.
    defs.AddGeneratorField(recordName(CardCols::CCNo), ProfilesTables::Card.generatorName());
    addOwnerLinks(defs, level, parentKey);
    addColumn(defs, CardCols::CCNumber);
    addColumn(defs, CardCols::NameOnAcct);
    addColumn(defs, CardCols::ExpDate);
    addColumn(defs, CardCols::CardType_LinkNo);
    // A lookup by correlated subquery: "cc" is the alias given to the child above, and renaming
    // one without the other breaks the statement. A card with no type, or with a type that has no
    // CARDTYPE row, still comes back, with a null description.
    defs.AddString(QStringLiteral("cardTypeDesc"), 20, QString(),
                   QStringLiteral("(select DESCRIPTION from CARDTYPE where CARDTYPENO=cc.CARDTYPE_LINKNO)"));
    addColumn(defs, CardCols::IssuedBy);
    addColumn(defs, CardCols::CardCode);
    addColumn(defs, CardCols::CardDescription);
    addColumn(defs, CardCols::FFMiles);
    addColumn(defs, CardCols::FFMilesDate);
    addColumn(defs, CardCols::CardLimit);
    addColumn(defs, CardCols::CardDetails);
    addColumn(defs, CardCols::SecurityCode);
    addColumn(defs, CardCols::MergeToPNR);
    addColumn(defs, CardCols::SortNo);
    defs.AddEncryptedField(QStringLiteral("numberEncrypt"));
    defs.AddYNField(recordName(CardCols::CCDataMasked)).SetFlags(tffInsertOnly);
    addColumn(defs, CardCols::SPUniqueID).SetFlags(tffReadOnly);
    // Added by name and marked as calculated because it is not taken from the card table's
    // declaration; the same holds for travelerName, extraSortNo and isPrimPass in the
    // communication table.
    defs.AddString(QStringLiteral("travelerName"), 150).SetFlags(tffCalculated);
    addColumn(defs, CardCols::SyncModDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
}

// Has the same shape as addCardTable: one physical table, two children, and addOwnerLinks deciding
// which owner is the parent. Changes to the columns reach both the profile's and the travelers'
// communications.
void addCommTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    TVelorFieldDefs &defs = addChildTable(parent, level == Level::Profile ? QStringLiteral("comm")
                                                                          : QStringLiteral("passengerComm"),
                                          QStringLiteral("communication"), QStringLiteral("C"));
    defs.AddGeneratorField(recordName(CommunicationCols::CommNo), ProfilesTables::Communication.generatorName());
    addOwnerLinks(defs, level, parentKey);
    defs.AddYNField(recordName(CommunicationCols::IsPrimary));
    addColumn(defs, CommunicationCols::CommType_LinkNo, tffRequired);
    addColumn(defs, CommunicationCols::CommValue);
    addColumn(defs, CommunicationCols::Description);
    defs.AddYNField(recordName(CommunicationCols::PermitMarket));
    addColumn(defs, CommunicationCols::SortNo);
    // A new communication counts as valid unless the client says otherwise; isPrimary and
    // permitMarket are given no default here.
    defs.AddYNField(recordName(CommunicationCols::IsValid)).SetDefaultValue(QStringLiteral("Y"));
    addColumn(defs, CommunicationCols::SOCMedSubType_LinkNo);
    addColumn(defs, CommunicationCols::SPUniqueID);
    defs.AddString(QStringLiteral("travelerName"), 150).SetFlags(tffCalculated);
    defs.Add(QStringLiteral("extraSortNo"), ftInteger, tffCalculated);
    defs.AddString(QStringLiteral("isPrimPass"), 1).SetFlags(tffCalculated);
    addColumn(defs, CommunicationCols::SyncModDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
}

/// The address table; at the profile level it carries the address uses (main, bill-to, ship-to).
void addAddressTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &profileKey, TVelorFieldDef *passengerKey)
{
    // The level decides four things: the child's name, its alias (A or PA), how the owner links
    // behave, and whether the address uses are added below it.
    const bool ofProfile = level == Level::Profile;
    TVelorFieldDefs &defs =
        addChildTable(parent, ofProfile ? QStringLiteral("address") : QStringLiteral("passengerAddr"),
                      QStringLiteral("address"), ofProfile ? QStringLiteral("A") : QStringLiteral("PA"));
    // Kept in a variable because the address uses further down link to this key as well as to the
    // profile's.
    TVelorFieldDef &addressKey
        = defs.AddGeneratorField(recordName(AddressCols::AddressNo), ProfilesTables::Address.generatorName());
    // Both levels have the profile link, since `profileKey` is passed for travelers too.
    TVelorFieldDef &profileLink = defs.AddRelation(recordName(AddressCols::Profile_LinkNo), profileKey);
    // `passengerKey` is dereferenced only in this branch. The profile level passes nullptr for it,
    // so a use outside the branch would crash there; the traveler level must pass a real key.
    if (!ofProfile) {
        profileLink.SetFlags(profileLink.Flags() | tffSelectOnly);
        // The address table has no traveler column: the traveler keeps its address's key.
        TVelorFieldDef &passengerLink = defs.AddRelation(QStringLiteral("passenger_LinkNo"), *passengerKey);
        passengerLink.SetFlags(passengerLink.Flags() | tffCalculated);
    }
    addColumn(defs, AddressCols::Address1);
    addColumn(defs, AddressCols::Address2);
    addColumn(defs, AddressCols::City);
    addColumn(defs, AddressCols::State);
    addColumn(defs, AddressCols::Zip);
    addColumn(defs, AddressCols::Country);
    addColumn(defs, AddressCols::AptSuite);
    addColumn(defs, AddressCols::Description);
    // The two defaults point in opposite directions: a new address is valid from the start, but
    // marketing to it is off until someone permits it.
    addColumn(defs, AddressCols::PermitMarket).SetDefaultValue(QStringLiteral("N"));
    defs.AddYNField(recordName(AddressCols::IsValid)).SetDefaultValue(QStringLiteral("Y"));
    addColumn(defs, AddressCols::SPUniqueID).SetFlags(tffReadOnly);
    addColumn(defs, AddressCols::SyncModDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
    // A traveler's address is complete at this point. Only the profile's addresses get the
    // addressInstance child, which needs both `profileKey` and `addressKey`.
    if (!ofProfile)
        return;

    TVelorFieldDefs &uses = addChildTable(defs, QStringLiteral("addressInstance"), QStringLiteral("addrInstance"),
                                          QStringLiteral("AI"));
    // The key of a use is the profile and the address type; the address is an ordinary column.
    // Profile 7 can have address 50 as type 1 and as type 2, giving the rows (7, 1) and (7, 2).
    // Moving type 1 to address 51 changes the address link of row (7, 1) and adds no row, so a
    // profile has at most one address for each type.
    TVelorFieldDef &useProfile = uses.AddRelation(recordName(AddrInstanceCols::Profile_LinkNo), profileKey);
    useProfile.SetFlags(useProfile.Flags() | tffPKField);
    addColumn(uses, AddrInstanceCols::AddrType_LinkNo).SetFlags(tffInsertOnly | tffPKField);
    uses.AddRelation(recordName(AddrInstanceCols::Address_LinkNo), addressKey);
    for (ColumnName month :
        {AddrInstanceCols::JAN1, AddrInstanceCols::FEB2, AddrInstanceCols::MAR3, AddrInstanceCols::APR4,
            AddrInstanceCols::MAY5, AddrInstanceCols::JUN6, AddrInstanceCols::JUL7, AddrInstanceCols::AUG8,
            AddrInstanceCols::SEP9, AddrInstanceCols::OCT10, AddrInstanceCols::NOV11, AddrInstanceCols::DEC12})
        addColumn(uses, month);
    addColumn(uses, AddrInstanceCols::SPUniqueID);
    addColumn(uses, AddrInstanceCols::SyncModDateTime, tffReadOnly);
    uses.AddAgencyLinkNo();
}

// Defines the PNR entries of a profile or of a traveler. Unlike cards and communications, the
// child holds only the link of its own level, written as a literal name, so a row read here does
// not show whether the other owner column is filled.
void addPNREntryTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    const bool ofProfile = level == Level::Profile;
    TVelorFieldDefs &defs =
        addChildTable(parent, ofProfile ? QStringLiteral("profilePNREntry") : QStringLiteral("passengerPNREntry"),
                      QStringLiteral("PNREntry"), QStringLiteral("PE"));
    defs.AddGeneratorField(recordName(PNREntryCols::EntryNo), SettingsTables::PNREntry.generatorName());
    defs.AddRelation(ofProfile ? QStringLiteral("profile_LinkNo") : QStringLiteral("passenger_LinkNo"), parentKey);
    addColumn(defs, PNREntryCols::Branch_LinkNo);
    addColumn(defs, PNREntryCols::CRS);
    addColumn(defs, PNREntryCols::FieldGroup);
    addColumn(defs, PNREntryCols::Description);
    addColumn(defs, PNREntryCols::Entry);
    addColumn(defs, PNREntryCols::AlwaysMove);
    addColumn(defs, PNREntryCols::DisplayOnScreen);
    addColumn(defs, PNREntryCols::AssignPosition);
    addColumn(defs, PNREntryCols::SortNo);
    defs.AddAgencyLinkNo();
}

// Fills the root of the tree. The profile number comes first, and CreateVelorFieldDefs looks it up
// straight afterwards as the parent key for the child tables.
void addProfileColumns(TVelorFieldDefs &defs, bool oracle)
{
    defs.AddGeneratorField(recordName(ProfileCols::ProfileNo), ProfilesTables::Profile.generatorName());
    // The type code is required and checked against six one-letter codes. A new profile type has
    // to be added to this list as well, or the check will not know it.
    addColumn(defs, ProfileCols::ProfileType_LinkCode, tffRequired).SetCheckValueList(QStringLiteral("I,C,V,S,A,O"));
    addColumn(defs, ProfileCols::Name);
    addColumn(defs, ProfileCols::InterfaceID);
    addColumn(defs, ProfileCols::Title);
    addColumn(defs, ProfileCols::BusinessType);
    addColumn(defs, ProfileCols::FirstName);
    addColumn(defs, ProfileCols::LastName);
    addColumn(defs, ProfileCols::MiddleInit);
    addColumn(defs, ProfileCols::CourtesyTitle);
    addColumn(defs, ProfileCols::ModifyBy);
    addColumn(defs, ProfileCols::ModifyDateTime);
    addColumn(defs, ProfileCols::CreationDate);
    addColumn(defs, ProfileCols::AirlineNo);
    addColumn(defs, ProfileCols::GL_LinkNo);
    defs.AddYNField(recordName(ProfileCols::PreferredVendor));
    addColumn(defs, ProfileCols::Notes);
    addColumn(defs, ProfileCols::AdditionalNotes);
    addColumn(defs, ProfileCols::Other);
    addColumn(defs, ProfileCols::StmtRemarks);
    addColumn(defs, ProfileCols::IsActive).SetDefaultValue(QStringLiteral("Y"));
    addColumn(defs, ProfileCols::PayeeName);
    addColumn(defs, ProfileCols::Rate1).SetDefaultValue(QStringLiteral("0"));
    addColumn(defs, ProfileCols::OutsideRate).SetDefaultValue(QStringLiteral("0"));
    // Added by type and not through addColumn, so the declared money unit is not set on the field:
    // in the record it is a plain large integer. creditLimit below and the agent's amount are
    // added the same way, whereas rate1 and outsideRate carry the unit of their declaration.
    defs.Add(recordName(ProfileCols::UnappliedBalance), ftLargeint, tffReadOnly);
    addColumn(defs, ProfileCols::TravelPref);
    addColumn(defs, ProfileCols::Salutation);
    addColumn(defs, ProfileCols::PrimaryAgent_LinkNo);
    addColumn(defs, ProfileCols::KS_Notes);
    addColumn(defs, ProfileCols::VendorId);
    addColumn(defs, ProfileCols::ReferredBy);
    addColumn(defs, ProfileCols::ServiceProviderOnly);
    addColumn(defs, ProfileCols::Branch_LinkNo);
    addColumn(defs, ProfileCols::AgencyRemarks);
    addColumn(defs, ProfileCols::CreateBy);
    addColumn(defs, ProfileCols::WebId);
    // Never read back, and written by an update only when the client sets a new one.
    addColumn(defs, ProfileCols::WebPassword, tffNoSelect | tffHidden | tffUpdateCustom);
    addColumn(defs, ProfileCols::Misc1);
    addColumn(defs, ProfileCols::Misc2);
    addColumn(defs, ProfileCols::GL2_LinkNo);
    addColumn(defs, ProfileCols::GL2Rate);
    defs.Add(recordName(ProfileCols::CreditLimit), ftLargeint);
    addColumn(defs, ProfileCols::GLBranch_LinkNo);
    addColumn(defs, ProfileCols::CheckRemarks);
    addColumn(defs, ProfileCols::AltInterfaceID);
    addColumn(defs, ProfileCols::BankAccountNo);
    addColumn(defs, ProfileCols::BankRoutingNo);
    addColumn(defs, ProfileCols::KSNotesBlobType_LinkNo).SetDefaultValue(QStringLiteral("2"));
    addColumn(defs, ProfileCols::BankAccountNoEncrypt, tffHidden);
    addColumn(defs, ProfileCols::KSPLookupItem_LinkNo);
    addColumn(defs, ProfileCols::AdditionalName);
    addColumn(defs, ProfileCols::ProfileID);
    addColumn(defs, ProfileCols::MiscEcoValue);
    addColumn(defs, ProfileCols::PrivLabel_LinkNo1);
    addColumn(defs, ProfileCols::Seg_LinkNo1);
    addColumn(defs, ProfileCols::PrivLabel_LinkNo2);
    addColumn(defs, ProfileCols::Seg_LinkNo2);
    defs.AddAgencyLinkNo();
    addColumn(defs, ProfileCols::PCC);
    addColumn(defs, ProfileCols::SPUniqueID);
    addColumn(defs, ProfileCols::SyncModDateTime);
    // The field exists only on Oracle. On any other database the record has no SPModDateTime, for
    // the profile or for its travelers, so code that looks it up must be ready not to find it.
    if (oracle)
        defs.Add(QStringLiteral("SPModDateTime"), ftDateTime);
}

// Adds the travelers with their own columns, then the columns of the link row, and then five
// children: addresses, communications, cards, preferred vendors and PNR entries. `profileKey` is
// needed twice, for the link row and for the travelers' addresses.
void addTravelerTables(TVelorFieldDefs &profile, TVelorFieldDef &profileKey, bool oracle)
{
    TVelorFieldDefs &defs = addChildTable(profile, QStringLiteral("passenger"), QStringLiteral("passenger"),
                                          QStringLiteral("P"));
    // Added ahead of everything else because the children below take this field as their parent
    // key.
    TVelorFieldDef &passengerKey
        = defs.AddGeneratorField(recordName(PassengerCols::PassengerNo), ProfilesTables::Passenger.generatorName());

    // The link row (ProfilePassenger) belongs to the profile; the module writes it with its own statements.
    const QString linkAlias = QStringLiteral("PP");
    // A traveler is tied to a profile through ProfilePassenger and not by a column of its own,
    // which is why one traveler can belong to several profiles. The relation therefore reads from
    // alias PP, and a statement built on these definitions has to join ProfilePassenger under that
    // alias next to passenger P.
    TVelorFieldDef &profileLink = defs.AddRelation(recordName(ProfilePassengerCols::Profile_LinkNo), profileKey);
    profileLink.SetFlags(profileLink.Flags() | tffCustom);
    profileLink.SetTableAlias(linkAlias);
    // The display names carry the ProfilePassenger prefix, which tells the link row's columns
    // apart from the traveler's: sortNo, dept and relationship here describe the traveler within
    // this one profile.
    profileLink.SetDisplayName(QStringLiteral("ProfilePassenger_Profile_LinkNo"));
    TVelorFieldDef &passengerLink
        = defs.Add(recordName(ProfilePassengerCols::Passenger_LinkNo), ftLargeint, tffHidden | tffCustom, linkAlias);
    passengerLink.SetDisplayName(QStringLiteral("ProfilePassenger_Passenger_LinkNo"));
    defs.AddString(recordName(ProfilePassengerCols::Relationship), 50, tffCustom, linkAlias)
        .SetDisplayName(QStringLiteral("ProfilePassenger_Relationship"));
    defs.AddString(recordName(ProfilePassengerCols::Dept), 40, tffCustom, linkAlias)
        .SetDisplayName(QStringLiteral("ProfilePassenger_Dept"));
    TVelorFieldDef &sortNo = defs.Add(recordName(ProfilePassengerCols::SortNo), ftInteger, linkAlias);
    sortNo.SetFlags(tffCustom);
    sortNo.SetDisplayName(QStringLiteral("ProfilePassenger_SortNo"));
    TVelorFieldDef &isPrimary = defs.AddYNField(recordName(ProfilePassengerCols::IsPrimary), linkAlias);
    isPrimary.SetFlags(tffCustom);
    isPrimary.SetDisplayName(QStringLiteral("ProfilePassenger_IsPrimary"));

    // Columns taken exactly as declared, with no flags and no default; their order here is the
    // order in which the fields are added. A column that needs a flag is added on its own, as
    // address_LinkNo is below.
    static constexpr ColumnName Columns[] = {
        PassengerCols::Name,
        PassengerCols::LastName,
        PassengerCols::FirstName,
        PassengerCols::MiddleInit,
        PassengerCols::Smoking,
        PassengerCols::CruiseSize,
        PassengerCols::CruiseDining,
        PassengerCols::HtlBedding,
        PassengerCols::HtlSpecial,
        PassengerCols::HtlRoomLocation,
        PassengerCols::AirSpecial,
        PassengerCols::CarSpecial,
        PassengerCols::Notes,
        PassengerCols::Description,
        PassengerCols::PassportNo,
        PassengerCols::PassportExpire,
        PassengerCols::CourtesyTitle,
        PassengerCols::EscortPrefId,
        PassengerCols::OriginCountry,
        PassengerCols::AirMeals,
        PassengerCols::AirSeats,
        PassengerCols::AirClass,
        PassengerCols::CarType,
        PassengerCols::SpecialServices,
        PassengerCols::PassportNo2,
        PassengerCols::PassportExpire2,
        PassengerCols::OriginCountry2,
        PassengerCols::IssueDate,
        PassengerCols::IssueCity,
        PassengerCols::IssueDate2,
        PassengerCols::IssueCity2,
        PassengerCols::Gender,
        PassengerCols::Citizenship,
        PassengerCols::Salutation,
        PassengerCols::BirthMDYMonth,
        PassengerCols::BirthMDYDay,
        PassengerCols::BirthMDYYear,
        PassengerCols::RedressNo,
        PassengerCols::KnownTravNo,
        PassengerCols::EmergncName,
        PassengerCols::EmergncRelationship,
        PassengerCols::EmergncPhone,
        PassengerCols::EmergncEmail,
        PassengerCols::EmergncMisc,
        PassengerCols::TravelerID,
        PassengerCols::AirMealPref,
        PassengerCols::AirMealPrefCode,
        PassengerCols::Aircraft,
        PassengerCols::CruiseSpecial,
        PassengerCols::TourSpecial,
        PassengerCols::CruiseShipName,
        PassengerCols::DepartPort,
    };
    for (ColumnName column : Columns)
        addColumn(defs, column);
    // This column is what ties a traveler to an address, as the address row does not name its
    // traveler. It is marked select-only here, so changing it is not a matter of an ordinary field
    // update.
    addColumn(defs, PassengerCols::Address_LinkNo, tffSelectOnly);
    addColumn(defs, PassengerCols::SPUniqueID);
    addColumn(defs, PassengerCols::PCC);
    if (oracle)
        defs.Add(QStringLiteral("SPModDateTime"), ftDateTime);
    // Counts the profiles the traveler belongs to. The subquery leaves out the current profile and
    // the +1 puts it back: for a traveler on profiles 10, 20 and 30, read through 10, it finds two
    // other rows and returns 3. A traveler of a single profile gives 0 + 1 = 1. It depends on the
    // alias PP of the link row.
    defs.Add(QStringLiteral("linkedProfileCount"), ftInteger, QString(),
             QStringLiteral("(select count(*)+1 from profilepassenger where passenger_linkno=pp.passenger_linkno and "
                            "profile_linkno<>pp.profile_linkno)"));
    // One summary value for each kind of communication. They are calculated fields, so the
    // traveler row has a single slot for each, while the full list is in passengerComm.
    for (const char *comm : {"commValue_Fax", "commValue_Phone", "commValue_Email", "commValue_Web"})
        defs.AddString(QLatin1String(comm), 200).SetFlags(tffCalculated);
    addColumn(defs, PassengerCols::SyncModDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();

    // The address table takes both keys: it links to the profile by a real column and to the
    // traveler by a calculated one. The communications and cards link to the traveler alone.
    addAddressTable(defs, Level::Traveler, profileKey, &passengerKey);
    addCommTable(defs, Level::Traveler, passengerKey);
    addCardTable(defs, Level::Traveler, passengerKey);

    TVelorFieldDefs &vendors = addChildTable(defs, QStringLiteral("pasPrefVendor"), QStringLiteral("pasPrefVendor"),
                                             QStringLiteral("PV"));
    // The key has three parts: traveler, vendor and travel category. Traveler 5 may thus prefer
    // vendor 80 in category 1 and again in category 2, each row with its own desirability and
    // preferences, but not twice in the same category.
    vendors.AddRelation(recordName(PrefVendorCols::Passenger_LinkNo), passengerKey).SetFlags(tffPKField);
    addColumn(vendors, PrefVendorCols::Vendor_LinkNo).SetFlags(tffPKField);
    addColumn(vendors, PrefVendorCols::TravelCategory_LinkNo).SetFlags(tffPKField);
    addColumn(vendors, PrefVendorCols::Desirability);
    addColumn(vendors, PrefVendorCols::Special);
    addColumn(vendors, PrefVendorCols::AirMealPref);
    addColumn(vendors, PrefVendorCols::AirMealPrefCode);
    addColumn(vendors, PrefVendorCols::Aircraft);
    addColumn(vendors, PrefVendorCols::AirClass);
    addColumn(vendors, PrefVendorCols::AirSeats);
    addColumn(vendors, PrefVendorCols::CarType);
    addColumn(vendors, PrefVendorCols::CruiseDining);
    addColumn(vendors, PrefVendorCols::CruiseSize);
    addColumn(vendors, PrefVendorCols::HtlRoomLocation);
    addColumn(vendors, PrefVendorCols::HtlBedding);
    addColumn(vendors, PrefVendorCols::EscortPrefId);
    addColumn(vendors, PrefVendorCols::CruiseShipName);
    addColumn(vendors, PrefVendorCols::DepartPort);
    vendors.AddAgencyLinkNo();
    addColumn(vendors, PrefVendorCols::SPUniqueID);
    // The vendor is itself a profile, so its name is looked up in the profile table. "pv" must
    // stay the alias of this child; the name is null when no profile has that number.
    vendors.AddString(QStringLiteral("name"), 150, QString(),
                      QStringLiteral("(select name from profile where profileno=pv.vendor_linkno)"));

    addPNREntryTable(defs, Level::Traveler, passengerKey);
}

} // namespace

// The loader receives a reference to this module before the constructor's body has run, so the
// module does not have its name yet while the loader is being constructed. The read query is
// created for a read-only transaction, which keeps it unsuitable for writing.
TdmServerNewProfile::TdmServerNewProfile()
    : m_readQuery(CreateQuery(QStringLiteral("ReadQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_load(std::make_unique<NewProfileServerLoad>(*this))
{
    SetName(QStringLiteral("dmServerNewProfile"));
}

// Defined here because deleting the loader through its unique pointer needs the complete
// NewProfileServerLoad type, which this file includes.
TdmServerNewProfile::~TdmServerNewProfile() = default;

// The order of the steps matters: the base class's definitions, then the profile's columns, then
// the key that the children link to, then the children, and the hooks at the end. A new child
// table belongs between the key lookup and attachApplyHooks.
void TdmServerNewProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    // Without a database module the answer is false, so the definitions can still be built, just
    // without the Oracle-only fields.
    const bool oracle = DatabaseDM() && DatabaseDM()->DBType() == TDatabaseInfo::DBTypeOracle;
    fieldDefs.SetTableName(QStringLiteral("profile"));
    fieldDefs.SetTableAlias(QStringLiteral("PR"));
    addProfileColumns(fieldDefs, oracle);
    // Dereferenced without a test, which holds only because addProfileColumns has just added the
    // profile number. The reference is used until the end of the method while many more
    // definitions are added, so the collection must not move its fields as it grows.
    TVelorFieldDef &profileKey = *fieldDefs.FindField(ProfileCols::ProfileNo);

    addCardTable(fieldDefs, Level::Profile, profileKey);
    addCommTable(fieldDefs, Level::Profile, profileKey);
    addAddressTable(fieldDefs, Level::Profile, profileKey, nullptr);

    TVelorFieldDefs &specialDates = addChildTable(fieldDefs, QStringLiteral("specialDate"),
                                                  QStringLiteral("specialDate"), QStringLiteral("SD"));
    specialDates.AddGeneratorField(
        recordName(SpecialDateCols::SpecialDateNo), ProfilesTables::SpecialDate.generatorName());
    specialDates.AddRelation(recordName(SpecialDateCols::Profile_LinkNo), profileKey);
    addColumn(specialDates, SpecialDateCols::SpecialDateType_LinkNo);
    // The description of the date's type is looked up for each row through alias SD; it is not
    // stored with the special date and reads null when the type is missing.
    specialDates.AddString(QStringLiteral("specialDateTypeDesc"), 40, QString(),
                           QStringLiteral("(select description from specialdatetype where "
                                          "specialdatetypeno=SD.SpecialDateType_LinkNo)"));
    addColumn(specialDates, SpecialDateCols::MonthDay);
    addColumn(specialDates, SpecialDateCols::YearMonthDay);
    addColumn(specialDates, SpecialDateCols::Description);
    addColumn(specialDates, SpecialDateCols::SortNo);
    specialDates.AddAgencyLinkNo();

    TVelorFieldDefs &groups =
        addChildTable(fieldDefs, QStringLiteral("marketing"), QStringLiteral("marketing"), QStringLiteral("M"));
    groups.AddGeneratorField(recordName(MarketingCols::MarketingNo), ProfilesTables::Marketing.generatorName());
    groups.AddRelation(recordName(MarketingCols::Profile_LinkNo), profileKey);
    addColumn(groups, MarketingCols::MarketingType_LinkNo);
    addColumn(groups, MarketingCols::MarketingValue);
    groups.AddAgencyLinkNo();

    // The child's name is not the table's name: the record says travelCategory and the SQL says
    // profileTrvlCat. The category number is marked as part of the key, so a profile lists a
    // category once.
    TVelorFieldDefs &categories = addChildTable(fieldDefs, QStringLiteral("travelCategory"),
                                                QStringLiteral("profileTrvlCat"), QStringLiteral("TC"));
    categories.AddRelation(recordName(ProfileTravelCategoryCols::Profile_LinkNo), profileKey);
    addColumn(categories, ProfileTravelCategoryCols::TravelCategory_LinkNo, tffPKField);
    categories.AddAgencyLinkNo();

    // The attachment rows are written to ATTACHMENT; their link to the profile lives in ATTACHMENTPROFILE.
    TVelorFieldDefs &attachments =
        addChildTable(fieldDefs, QStringLiteral("attachment"), QStringLiteral("attachment"), QStringLiteral("A"));
    attachments.AddGeneratorField(recordName(AttachmentCols::AttachNo), ProfilesTables::Attachment.generatorName());
    addColumn(attachments, AttachmentCols::AttachType);
    addColumn(attachments, AttachmentCols::Filename);
    addColumn(attachments, AttachmentCols::DirectoryName);
    addColumn(attachments, AttachmentCols::ComputerName);
    addColumn(attachments, AttachmentCols::OriginalSize);
    addColumn(attachments, AttachmentCols::CompressedSize);
    addColumn(attachments, AttachmentCols::FileDateTime);
    addColumn(attachments, AttachmentCols::ModifiedDateTime);
    addColumn(attachments, AttachmentCols::ModifiedBy);
    addColumn(attachments, AttachmentCols::Data);
    attachments.AddYNField(recordName(AttachmentCols::IsCompressed));
    addColumn(attachments, AttachmentCols::Description);
    addColumn(attachments, AttachmentCols::AppType_Owner);
    attachments.AddAgencyLinkNo();
    // The link column is not in the attachment table, so it gets the alias AP of the link table
    // and tffCustom on top of the flags the relation already has. A statement that reads
    // attachments by profile has to join ATTACHMENTPROFILE under AP.
    TVelorFieldDef &attachmentLink
        = attachments.AddRelation(recordName(AttachmentProfileCols::Profile_LinkNo), profileKey);
    attachmentLink.SetFlags(attachmentLink.Flags() | tffCustom);
    attachmentLink.SetTableAlias(QStringLiteral("AP"));

    TVelorFieldDefs &agentRates = addChildTable(fieldDefs, QStringLiteral("agentRate"),
                                                QStringLiteral("profAgentRateByTT"), QStringLiteral("AR"));
    // Profile and travel type form the key, so there is one row of rates and amounts for each
    // travel type: profile 7 has at most one row for type 3, holding both the inside and the
    // outside figures.
    TVelorFieldDef &rateProfile = agentRates.AddRelation(recordName(AgentRateCols::Profile_LinkNo), profileKey);
    rateProfile.SetFlags(rateProfile.Flags() | tffPKField);
    addColumn(agentRates, AgentRateCols::TravelType_LinkNo, tffPKField);
    for (ColumnName rate :
        {AgentRateCols::InsideRate, AgentRateCols::OutsideRate, AgentRateCols::InsideAmt, AgentRateCols::OutsideAmt})
        addColumn(agentRates, rate);
    agentRates.AddAgencyLinkNo();

    // Called from here and not built inline because travelers bring a second level of children
    // with them; those link to the passenger key made inside the helper.
    addTravelerTables(fieldDefs, profileKey, oracle);

    TVelorFieldDefs &codes = addChildTable(fieldDefs, QStringLiteral("profileMarketing"),
                                           QStringLiteral("profileMarketing"), QStringLiteral("PM"));
    // A marketing code can be attached to a profile only once, since the two links together are
    // the key; `checked` is the state of that one row.
    codes.AddRelation(recordName(ProfileMarketingCols::Profile_LinkNo), profileKey).SetFlags(tffPKField);
    addColumn(codes, ProfileMarketingCols::Code_LinkNo).SetFlags(tffRequired | tffPKField);
    addColumn(codes, ProfileMarketingCols::Checked);
    codes.AddAgencyLinkNo();
    // The category belongs to the code and not to the profile's row, so it is read from
    // marketingcode. If code 12 is moved from category 3 to category 4, profiles with that code
    // show 4 at the next read, with no change to their own rows.
    codes.Add(QStringLiteral("category_LinkNo"), ftInteger, QString(),
              QStringLiteral("(select category_linkno from marketingcode where codeno=PM.code_linkno)"));

    TVelorFieldDefs &moreFields = addChildTable(fieldDefs, QStringLiteral("profMoreField"),
                                                QStringLiteral("profMoreField"), QStringLiteral("PM"));
    moreFields.AddGeneratorField(
        recordName(ProfMoreFieldCols::ProfMoreFieldNo), ProfilesTables::ProfMoreField.generatorName());
    addColumn(moreFields, ProfMoreFieldCols::MoreFieldCat_LinkNo, tffRequired);
    moreFields.AddRelation(recordName(ProfMoreFieldCols::Profile_LinkNo), profileKey);
    addColumn(moreFields, ProfMoreFieldCols::FieldValue);
    // Only here does the agency number join the key; the other tables use the field as
    // AddAgencyLinkNo makes it. The flag is added to the existing ones so that those are kept.
    TVelorFieldDef &moreAgency = moreFields.AddAgencyLinkNo();
    moreAgency.SetFlags(moreAgency.Flags() | tffPKField);

    TVelorFieldDefs &remarks = addChildTable(fieldDefs, QStringLiteral("itinInvRemarks"),
                                             QStringLiteral("itinInvRemarks"), QStringLiteral("IR"));
    // Kept for the remark's own child below, whose rows link to the remark and not to the profile.
    TVelorFieldDef &remarkKey = remarks.AddGeneratorField(
        recordName(ItinInvRemarksCols::ItinInvRemarksNo), SettingsTables::ItinInvRemarks.generatorName());
    remarks.AddRelation(recordName(ItinInvRemarksCols::Profile_LinkNo), profileKey);
    addColumn(remarks, ItinInvRemarksCols::Branch_LinkNo);
    addColumn(remarks, ItinInvRemarksCols::Description);
    addColumn(remarks, ItinInvRemarksCols::AlwaysInclude);
    addColumn(remarks, ItinInvRemarksCols::Remarks);
    addColumn(remarks, ItinInvRemarksCols::SortNo);
    addColumn(remarks, ItinInvRemarksCols::SetupInd);
    remarks.AddAgencyLinkNo();
    // One mark per document the remark prints on.
    const std::pair<const char *, int> documents[] = {
        {"incInv", 0}, {"incItin", 1}, {"incStmt", 2}, {"incRcpt", 5}, {"incProp", 6}};
    // Each mark is 'X' when the remark has an instance row of that document type and null when it
    // has none. A remark 40 with the instance rows (40, 0) and (40, 5) shows X in incInv and
    // incRcpt and nothing in the other three. The subquery may return one row at most, which the
    // key of itinInvRemInstance (remark and type) ensures. Types outside this list, such as 3 and
    // 4, have no mark.
    for (const auto &[name, type] : documents)
        remarks.AddString(QLatin1String(name), 1, QString(),
                          QStringLiteral("(select 'X' from ITININVREMINSTANCE where ITININVREMARKS_LINKNO = "
                                         "ir.ITININVREMARKSNO AND RESREMARKSTYPE_LINKNO = %1)")
                              .arg(type));
    // Sits two levels below the profile. These rows are what the marks above are derived from: a
    // mark is only a selected expression, so choosing another document for a remark means adding
    // or removing a row here.
    TVelorFieldDefs &remarkUses = addChildTable(remarks, QStringLiteral("itinInvRemInstance"),
                                                QStringLiteral("itinInvRemInstance"), QStringLiteral("II"));
    remarkUses.AddRelation(recordName(ItinInvRemInstanceCols::ITININVREMARKS_LINKNO), remarkKey).SetFlags(tffPKField);
    addColumn(remarkUses, ItinInvRemInstanceCols::RESREMARKSTYPE_LINKNO).SetFlags(tffPKField);
    remarkUses.AddAgencyLinkNo();

    TVelorFieldDefs &supplierCodes = addChildTable(fieldDefs, QStringLiteral("vendorTidewire"),
                                                   QStringLiteral("vendorTidewire"), QStringLiteral("VTW"));
    // The key is the profile and the Tidewire number, so a supplier has one vendor code for each
    // provider in that list; the provider's name is looked up through alias VTW.
    supplierCodes.AddRelation(recordName(VendorTidewireCols::Profile_LinkNo), profileKey).SetFlags(tffPKField);
    addColumn(supplierCodes, VendorTidewireCols::Tidewire_LinkNo).SetFlags(tffPKField);
    supplierCodes.AddString(QStringLiteral("tidewireProviderName"), 60, QString(),
                            QStringLiteral("(select PROVIDERNAME from TIDEWIREPROVIDER where "
                                           "TIDEWIRENO=VTW.TIDEWIRE_LINKNO)"));
    addColumn(supplierCodes, VendorTidewireCols::VendorCode);
    supplierCodes.AddAgencyLinkNo();

    // Links one profile to another that acts as its provider. The provider's name, interface ID
    // and so on are profile columns under alias P, while the owning profile is PR, so the reading
    // statement has to join the profile table again as P. They are marked calculated because they
    // belong to the provider's row and not to the link.
    TVelorFieldDefs &providers = addChildTable(fieldDefs, QStringLiteral("profProvLink"),
                                               QStringLiteral("profProvLink"), QStringLiteral("PP"));
    providers.AddRelation(recordName(ProfProvLinkCols::Profile_LinkNo), profileKey);
    addColumn(providers, ProfProvLinkCols::Provider_LinkNo, tffPKField);
    // The provider's own columns, read through the join.
    for (ColumnName name : {ProfileCols::Name, ProfileCols::InterfaceID, ProfileCols::FirstName, ProfileCols::LastName,
             ProfileCols::VendorId})
        addColumn(providers, name, tffCalculated).SetTableAlias(QStringLiteral("P"));
    providers.AddAgencyLinkNo();

    addPNREntryTable(fieldDefs, Level::Profile, profileKey);

    TVelorFieldDefs &agents =
        addChildTable(fieldDefs, QStringLiteral("agent"), QStringLiteral("clientAgent"), QStringLiteral("CA"));
    // The row has a generated key of its own, so the same agent may appear more than once for a
    // client, for example with one row for each period between startDate and endDate. Nothing in
    // these definitions stops two periods from overlapping.
    agents.AddGeneratorField(recordName(ClientAgentCols::RecNo), ProfilesTables::ClientAgent.generatorName());
    agents.AddRelation(recordName(ClientAgentCols::Client_LinkNo), profileKey);
    addColumn(agents, ClientAgentCols::Agent_LinkNo);
    addColumn(agents, ClientAgentCols::StartDate);
    addColumn(agents, ClientAgentCols::EndDate);
    addColumn(agents, ClientAgentCols::AgentStatus_LinkCode);
    addColumn(agents, ClientAgentCols::Remarks);
    agents.Add(recordName(ClientAgentCols::Amount), ftLargeint);
    addColumn(agents, ClientAgentCols::Rate);
    agents.AddString(QStringLiteral("name"), 150, QString(),
                     QStringLiteral("(select name from profile where profileno=CA.agent_linkno)"));
    agents.AddAgencyLinkNo();

    // Comes last so that the hooks are attached to a complete tree; a child table added after this
    // call would not be there when they are set up.
    attachApplyHooks(fieldDefs);
}

// The read is done by the loader, which works through the module reference it was given in the
// constructor.
void TdmServerNewProfile::ExecuteMainQuery() { m_load->ExecuteMainQuery(); }
