/*
 * Maps each insert the import can make to a constant layout: the table it writes and the groups of
 * columns its statement is put together from. The data is built in three layers: arrays of column
 * names, groups that tie an array to a condition, and layouts that tie the groups to a table. One
 * lookup hands out the layouts. It tests no condition and builds no statement, so which groups
 * take part is settled by the code that reads the layout. Everything is constexpr with static
 * storage, so nothing here changes at run time or depends on set-up order. Since the value binder
 * leaves a value without a column unbound, these lists also decide which imported values can be
 * stored.
 */
#include "features/xmlimport/server/importstatementlayouts.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "features/xmlimport/server/importcolumnruns.h"

// The columns each insert of the import names, in the order the import's document brings them; later groups
// follow earlier ones in the statement.

namespace {

using When = ImportColumnGroup::When;

// These 28 columns are named whatever the conditions of the import are. The entries are constants
// of the table's model and not string literals, so a column renamed or removed there stops the
// build here instead of producing a statement that fails at run time. The same holds for the other
// arrays.
constexpr ColumnName ProfileInsertAlways[] = {
    ProfilesTables::ProfileCols::ProfileNo,
    ProfilesTables::ProfileCols::ProfileType_LinkCode,
    ProfilesTables::ProfileCols::Name,
    ProfilesTables::ProfileCols::NameUpper,
    ProfilesTables::ProfileCols::InterfaceID,
    ProfilesTables::ProfileCols::Title,
    ProfilesTables::ProfileCols::BusinessType,
    ProfilesTables::ProfileCols::FirstName,
    ProfilesTables::ProfileCols::LastName,
    ProfilesTables::ProfileCols::MiddleInit,
    ProfilesTables::ProfileCols::CourtesyTitle,
    ProfilesTables::ProfileCols::ModifyBy,
    ProfilesTables::ProfileCols::ModifyDateTime,
    ProfilesTables::ProfileCols::CreationDate,
    ProfilesTables::ProfileCols::AirlineNo,
    ProfilesTables::ProfileCols::PreferredVendor,
    ProfilesTables::ProfileCols::Notes,
    ProfilesTables::ProfileCols::AdditionalNotes,
    ProfilesTables::ProfileCols::Other,
    ProfilesTables::ProfileCols::StmtRemarks,
    ProfilesTables::ProfileCols::IsActive,
    ProfilesTables::ProfileCols::PayeeName,
    ProfilesTables::ProfileCols::Rate1,
    ProfilesTables::ProfileCols::OutsideRate,
    ProfilesTables::ProfileCols::UnappliedBalance,
    ProfilesTables::ProfileCols::TravelPref,
    ProfilesTables::ProfileCols::Salutation,
    ProfilesTables::ProfileCols::PrimaryAgent_LinkNo,
};
// Branch_LinkNo is listed here and again in ProfileInsertVersion. Keep it out of
// ProfileInsertAlways: an insert that names one column twice is rejected by the database.
constexpr ColumnName ProfileInsertPlus[] = {
    ProfilesTables::ProfileCols::KS_Notes,
    ProfilesTables::ProfileCols::VendorId,
    ProfilesTables::ProfileCols::ReferredBy,
    ProfilesTables::ProfileCols::ServiceProviderOnly,
    ProfilesTables::ProfileCols::Branch_LinkNo,
    ProfilesTables::ProfileCols::AgencyRemarks,
    ProfilesTables::ProfileCols::CreateBy,
    ProfilesTables::ProfileCols::WebId,
    ProfilesTables::ProfileCols::WebPassword,
    ProfilesTables::ProfileCols::Misc1,
    ProfilesTables::ProfileCols::Misc2,
};
// A one-column array of its own because a group carries one condition for its whole array.
// Branch_LinkNo is needed under a second condition that the other columns of ProfileInsertPlus do
// not share.
constexpr ColumnName ProfileInsertVersion[] = {
    ProfilesTables::ProfileCols::Branch_LinkNo,
};
// The last two groups must never apply together, as both bring Branch_LinkNo. With the Plus group
// the column comes 33rd, after the 28 fixed ones and four others; with the version group it comes
// 29th and ends the list. The third member is the version a condition compares with, and it is
// nullptr for conditions that need none.
constexpr ImportColumnGroup ProfileInsertGroups[] = {
    {When::Always, ProfileInsertAlways, nullptr},
    {When::WithPlus, ProfileInsertPlus, nullptr},
    {When::WithoutPlusFrom, ProfileInsertVersion, "2.00.00"},
};
// The row is nothing but a pair of links, a profile and a travel category. It has no number of its
// own, so there is no key column to bind as there is for the profile.
constexpr ColumnName ProfileTrvlCatInsertAlways[] = {
    ProfilesTables::ProfileTravelCategoryCols::Profile_LinkNo,
    ProfilesTables::ProfileTravelCategoryCols::TravelCategory_LinkNo,
};
constexpr ImportColumnGroup ProfileTrvlCatInsertGroups[] = {
    {When::Always, ProfileTrvlCatInsertAlways, nullptr},
};
// Another link row without its own number, here with two columns that describe the link itself.
// Relationship and Dept belong to the pair, so they are not repeated in the passenger's lists.
constexpr ColumnName ProfilePassengerInsertAlways[] = {
    ProfilesTables::ProfilePassengerCols::Profile_LinkNo,
    ProfilesTables::ProfilePassengerCols::Passenger_LinkNo,
    ProfilesTables::ProfilePassengerCols::Relationship,
    ProfilesTables::ProfilePassengerCols::Dept,
};
constexpr ImportColumnGroup ProfilePassengerInsertGroups[] = {
    {When::Always, ProfilePassengerInsertAlways, nullptr},
};
constexpr ColumnName AddressInsertAlways[] = {
    ProfilesTables::AddressCols::AddressNo,
    ProfilesTables::AddressCols::Profile_LinkNo,
    ProfilesTables::AddressCols::Address1,
    ProfilesTables::AddressCols::Address2,
    ProfilesTables::AddressCols::City,
    ProfilesTables::AddressCols::State,
    ProfilesTables::AddressCols::Zip,
    ProfilesTables::AddressCols::Country,
    ProfilesTables::AddressCols::AptSuite,
};
// Kept apart from the fixed columns so that an import without the Plus condition does not name
// Description at all. A description in such a document finds no column and is left unbound.
constexpr ColumnName AddressInsertPlus[] = {
    ProfilesTables::AddressCols::Description,
};
// Groups add up in this order: nine fixed columns, then Description as the tenth when its
// condition holds. Moving a group moves its columns in the finished statement.
constexpr ImportColumnGroup AddressInsertGroups[] = {
    {When::Always, AddressInsertAlways, nullptr},
    {When::WithPlus, AddressInsertPlus, nullptr},
};
// Three links followed by one column for each month. The month columns carry their number in the
// name, so JAN1 to DEC12 must be spelled as the model has them; a value offered under a plain
// month name would match no column.
constexpr ColumnName AddrInstanceInsertAlways[] = {
    ProfilesTables::AddrInstanceCols::Profile_LinkNo,
    ProfilesTables::AddrInstanceCols::AddrType_LinkNo,
    ProfilesTables::AddrInstanceCols::Address_LinkNo,
    ProfilesTables::AddrInstanceCols::JAN1,
    ProfilesTables::AddrInstanceCols::FEB2,
    ProfilesTables::AddrInstanceCols::MAR3,
    ProfilesTables::AddrInstanceCols::APR4,
    ProfilesTables::AddrInstanceCols::MAY5,
    ProfilesTables::AddrInstanceCols::JUN6,
    ProfilesTables::AddrInstanceCols::JUL7,
    ProfilesTables::AddrInstanceCols::AUG8,
    ProfilesTables::AddrInstanceCols::SEP9,
    ProfilesTables::AddrInstanceCols::OCT10,
    ProfilesTables::AddrInstanceCols::NOV11,
    ProfilesTables::AddrInstanceCols::DEC12,
};
constexpr ImportColumnGroup AddrInstanceInsertGroups[] = {
    {When::Always, AddrInstanceInsertAlways, nullptr},
};
constexpr ColumnName CommunicationInsertAlways[] = {
    ProfilesTables::CommunicationCols::CommNo,
    ProfilesTables::CommunicationCols::Profile_LinkNo,
    ProfilesTables::CommunicationCols::IsPrimary,
    ProfilesTables::CommunicationCols::CommType_LinkNo,
    ProfilesTables::CommunicationCols::CommValue,
    ProfilesTables::CommunicationCols::Description,
};
// Only the link to a passenger depends on the condition. Without it the row still has its
// Profile_LinkNo, so the entry stays attached to the profile.
constexpr ColumnName CommunicationInsertPlus[] = {
    ProfilesTables::CommunicationCols::Passenger_LinkNo,
};
constexpr ImportColumnGroup CommunicationInsertGroups[] = {
    {When::Always, CommunicationInsertAlways, nullptr},
    {When::WithPlus, CommunicationInsertPlus, nullptr},
};
// Only the first passport is covered here, by its number and expiry. The second passport and the
// countries of origin are in PassengerInsertPlus, and the issue dates and cities in
// PassengerInsertKspVersion, so a full passport record needs all three groups.
constexpr ColumnName PassengerInsertAlways[] = {
    ProfilesTables::PassengerCols::PassengerNo,
    ProfilesTables::PassengerCols::Name,
    ProfilesTables::PassengerCols::LastName,
    ProfilesTables::PassengerCols::FirstName,
    ProfilesTables::PassengerCols::Smoking,
    ProfilesTables::PassengerCols::CruiseSize,
    ProfilesTables::PassengerCols::CruiseDining,
    ProfilesTables::PassengerCols::HtlBedding,
    ProfilesTables::PassengerCols::HtlSpecial,
    ProfilesTables::PassengerCols::HtlRoomLocation,
    ProfilesTables::PassengerCols::AirSpecial,
    ProfilesTables::PassengerCols::CarSpecial,
    ProfilesTables::PassengerCols::Notes,
    ProfilesTables::PassengerCols::Description,
    ProfilesTables::PassengerCols::PassportNo,
    ProfilesTables::PassengerCols::PassportExpire,
    ProfilesTables::PassengerCols::CourtesyTitle,
};
// The columns ending in 2 belong to the second passport. They sit in the same group as
// OriginCountry, so the second number, expiry and country are named together or not at all.
constexpr ColumnName PassengerInsertPlus[] = {
    ProfilesTables::PassengerCols::EscortPrefId,
    ProfilesTables::PassengerCols::OriginCountry,
    ProfilesTables::PassengerCols::AirMeals,
    ProfilesTables::PassengerCols::AirSeats,
    ProfilesTables::PassengerCols::AirClass,
    ProfilesTables::PassengerCols::CarType,
    ProfilesTables::PassengerCols::SpecialServices,
    ProfilesTables::PassengerCols::PassportNo2,
    ProfilesTables::PassengerCols::PassportExpire2,
    ProfilesTables::PassengerCols::OriginCountry2,
};
// These columns have a version bound as well as the Plus condition, so they cannot be merged into
// PassengerInsertPlus. Doing so would name them for databases that the bound is there to exclude.
constexpr ColumnName PassengerInsertKspVersion[] = {
    ProfilesTables::PassengerCols::MiddleInit,
    ProfilesTables::PassengerCols::IssueDate,
    ProfilesTables::PassengerCols::IssueDate2,
    ProfilesTables::PassengerCols::IssueCity,
    ProfilesTables::PassengerCols::IssueCity2,
    ProfilesTables::PassengerCols::Gender,
    ProfilesTables::PassengerCols::Citizenship,
};
// The list grows in steps: 17 columns, 27 with the Plus group and 34 when the version group
// applies too. The version group is written to follow the Plus group, so the longer statement
// keeps the shorter one as its beginning.
constexpr ImportColumnGroup PassengerInsertGroups[] = {
    {When::Always, PassengerInsertAlways, nullptr},
    {When::WithPlus, PassengerInsertPlus, nullptr},
    {When::WithPlusFromKsp, PassengerInsertKspVersion, "2.07.00"},
};
// CCNumber is the column for the masked form of a card number. Its enciphered twin, NumberEncrypt,
// is in the next array and so depends on a condition that CCNumber does not.
constexpr ColumnName CCInsertAlways[] = {
    ProfilesTables::CardCols::CCNo,
    ProfilesTables::CardCols::Profile_LinkNo,
    ProfilesTables::CardCols::CCNumber,
    ProfilesTables::CardCols::NameOnAcct,
    ProfilesTables::CardCols::ExpDate,
    ProfilesTables::CardCols::CardType_LinkNo,
};
// NumberEncrypt is the twin column that takes the number as given, enciphered with the agency key.
// When this group does not apply, the statement has no such column, the enciphered value stays
// unbound and the row holds the masked number alone.
constexpr ColumnName CCInsertPlus[] = {
    ProfilesTables::CardCols::Passenger_LinkNo,
    ProfilesTables::CardCols::IssuedBy,
    ProfilesTables::CardCols::CardCode,
    ProfilesTables::CardCols::CardDescription,
    ProfilesTables::CardCols::FFMiles,
    ProfilesTables::CardCols::FFMilesDate,
    ProfilesTables::CardCols::CardLimit,
    ProfilesTables::CardCols::CardDetails,
    ProfilesTables::CardCols::NumberEncrypt,
};
// Six columns come from the first group and nine from the second, which puts NumberEncrypt in 15th
// and last place. The binder addresses both number columns by name, so the distance between them
// does not matter.
constexpr ImportColumnGroup CCInsertGroups[] = {
    {When::Always, CCInsertAlways, nullptr},
    {When::WithPlus, CCInsertPlus, nullptr},
};
constexpr ColumnName MarketingInsertAlways[] = {
    ProfilesTables::MarketingCols::MarketingNo,
    ProfilesTables::MarketingCols::Profile_LinkNo,
    ProfilesTables::MarketingCols::MarketingType_LinkNo,
    ProfilesTables::MarketingCols::MarketingValue,
};
constexpr ImportColumnGroup MarketingInsertGroups[] = {
    {When::Always, MarketingInsertAlways, nullptr},
};
// There is no Always array for this table, so the whole insert depends on the Plus condition. The
// constants are upper case here, unlike those of the code table below, and must be used as the
// model declares them.
constexpr ColumnName MarketingCategoryInsertPlus[] = {
    ReferenceTables::MarketingCategoryCols::CATEGORYNO,
    ReferenceTables::MarketingCategoryCols::DESCRIPTION,
};
constexpr ImportColumnGroup MarketingCategoryInsertGroups[] = {
    {When::WithPlus, MarketingCategoryInsertPlus, nullptr},
};
// A code row points to its category through Category_LinkNo. Unlike the category's own insert,
// this one is unconditional, so its columns are named even in an import where the category's group
// does not apply.
constexpr ColumnName MarketingCodeInsertAlways[] = {
    ReferenceTables::MarketingCodeCols::CodeNo,
    ReferenceTables::MarketingCodeCols::Category_LinkNo,
    ReferenceTables::MarketingCodeCols::CodeValue,
};
constexpr ImportColumnGroup MarketingCodeInsertGroups[] = {
    {When::Always, MarketingCodeInsertAlways, nullptr},
};
// Ties a profile to a marketing code and records whether it is checked. It is separate from
// MarketingInsertAlways, which keeps a type and a free value in a numbered row of another table.
constexpr ColumnName ProfileMarketingInsertPlus[] = {
    ProfilesTables::ProfileMarketingCols::Profile_LinkNo,
    ProfilesTables::ProfileMarketingCols::Code_LinkNo,
    ProfilesTables::ProfileMarketingCols::Checked,
};
// A layout whose groups all need Plus yields no columns when the condition fails. Code that builds
// a statement from it has to allow for an empty list, as an insert without columns is not what
// these rows need.
constexpr ImportColumnGroup ProfileMarketingInsertGroups[] = {
    {When::WithPlus, ProfileMarketingInsertPlus, nullptr},
};
constexpr ColumnName MoreFieldCatInsertPlus[] = {
    ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO,
    ReferenceTables::MoreFieldCatCols::CATEGORY,
};
constexpr ImportColumnGroup MoreFieldCatInsertGroups[] = {
    {When::WithPlus, MoreFieldCatInsertPlus, nullptr},
};
// FieldValue is meaningful only together with MoreFieldCat_LinkNo, which says which extra field it
// fills. Both are in one group, so neither can be named without the other.
constexpr ColumnName ProfMoreFieldInsertPlus[] = {
    ProfilesTables::ProfMoreFieldCols::MoreFieldCat_LinkNo,
    ProfilesTables::ProfMoreFieldCols::Profile_LinkNo,
    ProfilesTables::ProfMoreFieldCols::ProfMoreFieldNo,
    ProfilesTables::ProfMoreFieldCols::FieldValue,
};
constexpr ImportColumnGroup ProfMoreFieldInsertGroups[] = {
    {When::WithPlus, ProfMoreFieldInsertPlus, nullptr},
};
constexpr ColumnName SpecialDateTypeInsertPlus[] = {
    ReferenceTables::SpecialDateTypeCols::SPECIALDATETYPENO,
    ReferenceTables::SpecialDateTypeCols::DESCRIPTION,
};
constexpr ImportColumnGroup SpecialDateTypeInsertGroups[] = {
    {When::WithPlus, SpecialDateTypeInsertPlus, nullptr},
};
// A date can be given as month and day or as a full date, and each form has its own column. Both
// are named in every statement that uses this group; the form a document leaves empty stays
// unbound.
constexpr ColumnName SpecialDateInsertPlus[] = {
    ProfilesTables::SpecialDateCols::SpecialDateNo,
    ProfilesTables::SpecialDateCols::Profile_LinkNo,
    ProfilesTables::SpecialDateCols::Passenger_LinkNo,
    ProfilesTables::SpecialDateCols::SpecialDateType_LinkNo,
    ProfilesTables::SpecialDateCols::MonthDay,
    ProfilesTables::SpecialDateCols::YearMonthDay,
    ProfilesTables::SpecialDateCols::Description,
};
constexpr ImportColumnGroup SpecialDateInsertGroups[] = {
    {When::WithPlus, SpecialDateInsertPlus, nullptr},
};
// The activity's own date and time of day are not here. They go to ActDateTimeInsertAlways, whose
// rows point back through Activity_LinkNo, so an activity with a schedule takes two inserts.
constexpr ColumnName ActivityInsertAlways[] = {
    ActivitiesTables::ActivityCols::ActivityNo,
    ActivitiesTables::ActivityCols::Profile_LinkNo,
    ActivitiesTables::ActivityCols::ResCard_LinkNo,
    ActivitiesTables::ActivityCols::ActType_LinkNo,
    ActivitiesTables::ActivityCols::CreateDate,
    ActivitiesTables::ActivityCols::UserName,
    ActivitiesTables::ActivityCols::Subject,
    ActivitiesTables::ActivityCols::Priority,
    ActivitiesTables::ActivityCols::Private,
    ActivitiesTables::ActivityCols::SubCategory,
    ActivitiesTables::ActivityCols::Duration,
    ActivitiesTables::ActivityCols::IsRecurException,
    ActivitiesTables::ActivityCols::IsToDo,
    ActivitiesTables::ActivityCols::Remarks,
};
constexpr ImportColumnGroup ActivityInsertGroups[] = {
    {When::Always, ActivityInsertAlways, nullptr},
};
// AlarmMinOffset is stored beside ActDateTime as an offset, not as a second point in time, so a
// change to the date does not call for a change to the alarm.
constexpr ColumnName ActDateTimeInsertAlways[] = {
    ActivitiesTables::ActDateTimeCols::ActDateTimeNo,
    ActivitiesTables::ActDateTimeCols::Activity_LinkNo,
    ActivitiesTables::ActDateTimeCols::ActDateTime,
    ActivitiesTables::ActDateTimeCols::CompleteAgent,
    ActivitiesTables::ActDateTimeCols::CompletionDate,
    ActivitiesTables::ActDateTimeCols::AlarmMinOffset,
};
constexpr ImportColumnGroup ActDateTimeInsertGroups[] = {
    {When::Always, ActDateTimeInsertAlways, nullptr},
};
// The two number columns are split from ResCardInsertAgentBranch because a shared run of columns
// has to come between them. Joining the two arrays would change the order of the statement.
constexpr ColumnName ResCardInsertOwner[] = {
    RescardsTables::RescardCols::RESCARDNO,
    RescardsTables::RescardCols::PROFILE_LINKNO,
};
constexpr ColumnName ResCardInsertAgentBranch[] = {
    RescardsTables::RescardCols::CREATEAGENT_LINKNO,
    RescardsTables::RescardCols::BRANCH_LINKNO,
};
// Three groups with the same condition stand in a row only to place the run ResCardTrip between
// the two local arrays. The runs are defined in importcolumnruns.h, so a column added there enters
// this insert without an edit here; check that it is not also in a local array. The trip dates
// need their version as well as Plus.
constexpr ImportColumnGroup ResCardInsertGroups[] = {
    {When::WithPlus, ResCardInsertOwner, nullptr},
    {When::WithPlus, ImportColumnRuns::ResCardTrip, nullptr},
    {When::WithPlus, ResCardInsertAgentBranch, nullptr},
    {When::WithPlusFromKsp, ImportColumnRuns::ResCardTripDates, "2.05.00"},
};
constexpr ColumnName ResCardPassengersInsertPlus[] = {
    RescardsTables::RescardPassengersCols::RESCARDPASSENGERNO,
    RescardsTables::RescardPassengersCols::RESCARD_LINKNO,
    RescardsTables::RescardPassengersCols::PASSENGER_LINKNO,
    RescardsTables::RescardPassengersCols::PASSNAME,
    RescardsTables::RescardPassengersCols::PASSLASTNAME,
    RescardsTables::RescardPassengersCols::PASSFIRSTNAME,
    RescardsTables::RescardPassengersCols::PASSTYPE,
    RescardsTables::RescardPassengersCols::PRIMARYPASSENGER,
};
// A single column with a version bound of its own. It uses the same bound, 2.07.00, as the
// passenger's MiddleInit, so the two middle name columns should be kept in step when either bound
// changes.
constexpr ColumnName ResCardPassengersInsertKspVersion[] = {
    RescardsTables::RescardPassengersCols::MIDDLENAME,
};
// The statement has eight columns with Plus alone and nine when the version bound is met as well.
// Without Plus neither group applies.
constexpr ImportColumnGroup ResCardPassengersInsertGroups[] = {
    {When::WithPlus, ResCardPassengersInsertPlus, nullptr},
    {When::WithPlusFromKsp, ResCardPassengersInsertKspVersion, "2.07.00"},
};
// The four tax amounts come before the four tax rates. An amount and its rate belong together by
// the digit in the name, TAX2AMT with TAX2RATE for example, and not by neighbouring places. Values
// are bound by column name, so a new column needs its place only for the order of the statement.
constexpr ColumnName ResCardReservationInsertPlus[] = {
    RescardsTables::RescardReservationCols::RESERVATIONNO,
    RescardsTables::RescardReservationCols::RESCARD_LINKNO,
    RescardsTables::RescardReservationCols::VENDOR_LINKNO,
    RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO,
    RescardsTables::RescardReservationCols::RESDATE,
    RescardsTables::RescardReservationCols::CONFIRMATIONNUMBER,
    RescardsTables::RescardReservationCols::RECORDLOCATOR,
    RescardsTables::RescardReservationCols::SOURCEOFBOOKING,
    RescardsTables::RescardReservationCols::INVOICEREMARKS,
    RescardsTables::RescardReservationCols::AGENTREMARKS,
    RescardsTables::RescardReservationCols::TOTALBASE,
    RescardsTables::RescardReservationCols::TOTALTAX,
    RescardsTables::RescardReservationCols::TOTALCOMMISSION,
    RescardsTables::RescardReservationCols::STARTDATE,
    RescardsTables::RescardReservationCols::ENDDATE,
    RescardsTables::RescardReservationCols::TOTALTAXPERCENT,
    RescardsTables::RescardReservationCols::TOTALCOMMPERCENT,
    RescardsTables::RescardReservationCols::DURATION,
    RescardsTables::RescardReservationCols::NOOFUNITS,
    RescardsTables::RescardReservationCols::NOOFPAX,
    RescardsTables::RescardReservationCols::CHARGEDAS,
    RescardsTables::RescardReservationCols::STATUS,
    RescardsTables::RescardReservationCols::DEPOSITDUEDATE,
    RescardsTables::RescardReservationCols::FINALPYMNTDUEDATE,
    RescardsTables::RescardReservationCols::TIDEWIRE_LINKNO,
    RescardsTables::RescardReservationCols::LASTMODIFIEDDATE,
    RescardsTables::RescardReservationCols::ISSUEDTHROUGHARC,
    RescardsTables::RescardReservationCols::VALIDAL,
    RescardsTables::RescardReservationCols::TAX1AMT,
    RescardsTables::RescardReservationCols::TAX2AMT,
    RescardsTables::RescardReservationCols::TAX3AMT,
    RescardsTables::RescardReservationCols::TAX4AMT,
    RescardsTables::RescardReservationCols::TAX1RATE,
    RescardsTables::RescardReservationCols::TAX2RATE,
    RescardsTables::RescardReservationCols::TAX3RATE,
    RescardsTables::RescardReservationCols::TAX4RATE,
    RescardsTables::RescardReservationCols::PRINTINDICATOR,
    RescardsTables::RescardReservationCols::SORTNO,
    RescardsTables::RescardReservationCols::INCLUDEGST,
    RescardsTables::RescardReservationCols::CLIENTGSTAMT,
    RescardsTables::RescardReservationCols::CLIENTGSTRATE,
    RescardsTables::RescardReservationCols::COMMGSTAMT,
    RescardsTables::RescardReservationCols::COMMGSTRATE,
};
constexpr ImportColumnGroup ResCardReservationInsertGroups[] = {
    {When::WithPlus, ResCardReservationInsertPlus, nullptr},
};
// Repeats the tax and GST columns of the reservation for one passenger of it. The constants come
// from another column set although many are spelled alike, so an entry copied from the list above
// must have its qualifier changed or it names a column of the wrong table.
constexpr ColumnName ResRvtnPassengersInsertPlus[] = {
    RescardsTables::ResrvtnPassengersCols::RESRVTNPASSENGERNO,
    RescardsTables::ResrvtnPassengersCols::RESERVATION_LINKNO,
    RescardsTables::ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO,
    RescardsTables::ResrvtnPassengersCols::STARTTICKETNUMBER,
    RescardsTables::ResrvtnPassengersCols::ENDTICKETNUMBER,
    RescardsTables::ResrvtnPassengersCols::BASE,
    RescardsTables::ResrvtnPassengersCols::TAX,
    RescardsTables::ResrvtnPassengersCols::COMMISSION,
    RescardsTables::ResrvtnPassengersCols::FARELATTER,
    RescardsTables::ResrvtnPassengersCols::FAREREMARKS,
    RescardsTables::ResrvtnPassengersCols::TAX1AMT,
    RescardsTables::ResrvtnPassengersCols::TAX2AMT,
    RescardsTables::ResrvtnPassengersCols::TAX3AMT,
    RescardsTables::ResrvtnPassengersCols::TAX4AMT,
    RescardsTables::ResrvtnPassengersCols::TAX1RATE,
    RescardsTables::ResrvtnPassengersCols::TAX2RATE,
    RescardsTables::ResrvtnPassengersCols::TAX3RATE,
    RescardsTables::ResrvtnPassengersCols::TAX4RATE,
    RescardsTables::ResrvtnPassengersCols::INCLUDEGST,
    RescardsTables::ResrvtnPassengersCols::CLIENTGSTAMT,
    RescardsTables::ResrvtnPassengersCols::CLIENTGSTRATE,
    RescardsTables::ResrvtnPassengersCols::COMMGSTAMT,
    RescardsTables::ResrvtnPassengersCols::COMMGSTRATE,
    RescardsTables::ResrvtnPassengersCols::COMMPERCENT,
};
constexpr ImportColumnGroup ResRvtnPassengersInsertGroups[] = {
    {When::WithPlus, ResRvtnPassengersInsertPlus, nullptr},
};
// The row names its client as Client_LinkNo, where other tables use Profile_LinkNo. A value bound
// under the more common name would find no column here and be left out.
constexpr ColumnName InvoiceInsertAlways[] = {
    AccountingTables::InvoiceCols::InvoiceNo,
    AccountingTables::InvoiceCols::Client_LinkNo,
    AccountingTables::InvoiceCols::IssueDate,
    AccountingTables::InvoiceCols::Branch_LinkNo,
    AccountingTables::InvoiceCols::RecordLocator,
    AccountingTables::InvoiceCols::PayStatus_LinkCode,
    AccountingTables::InvoiceCols::InvoiceType_LinkCode,
    AccountingTables::InvoiceCols::InvoiceNumber,
    AccountingTables::InvoiceCols::Remarks,
    AccountingTables::InvoiceCols::PartPayAmt,
    AccountingTables::InvoiceCols::InvoiceGroup,
    AccountingTables::InvoiceCols::AltInvoiceNumber,
    AccountingTables::InvoiceCols::ARC_LinkNo,
    AccountingTables::InvoiceCols::PNRCreationDate,
    AccountingTables::InvoiceCols::ReceivedBy,
    AccountingTables::InvoiceCols::FacturaNo,
    AccountingTables::InvoiceCols::ServicioNo,
};
constexpr ImportColumnGroup InvoiceInsertGroups[] = {
    {When::Always, InvoiceInsertAlways, nullptr},
};
// Split off so that it can follow the two shared runs and precede the conditional columns. An
// array can only be placed as a whole, so even one column needs its own when its neighbours come
// from elsewhere.
constexpr ColumnName BookingInsertReservation[] = {
    AccountingTables::BookingCols::Reservation_LinkNo,
};
// Masked number and enciphered twin share one group, so a statement has either both or neither.
// Keep them together: with the first alone, the number as given would have nowhere to go.
constexpr ColumnName BookingInsertCardNumbers[] = {
    AccountingTables::BookingCols::VaviRezezCCNo,
    AccountingTables::BookingCols::VaviRezezCCNoEncrypt,
};
// The fares, converted amounts and client GST columns come from importcolumnruns.h, and only the
// reservation link and the card numbers are listed here. The first three groups are unconditional,
// so a booking always has columns, and the two Plus groups extend the end of the list without
// shifting what precedes them.
constexpr ImportColumnGroup BookingInsertGroups[] = {
    {When::Always, ImportColumnRuns::BookingFares, nullptr},
    {When::Always, ImportColumnRuns::BookingConverted, nullptr},
    {When::Always, BookingInsertReservation, nullptr},
    {When::WithPlus, BookingInsertCardNumbers, nullptr},
    {When::WithPlus, ImportColumnRuns::BookingClientGst, nullptr},
};
// Joins one agent to one booking, with Amount and Rate for that agent's part. IndexNo is a
// separate column from AgentBkgNo, so the place in the list and the row's number are two values to
// bind.
constexpr ColumnName AgentBkgInsertAlways[] = {
    AccountingTables::AgentBkgCols::AgentBkgNo,
    AccountingTables::AgentBkgCols::Invoice_LinkNo,
    AccountingTables::AgentBkgCols::Booking_LinkNo,
    AccountingTables::AgentBkgCols::Agent_LinkNo,
    AccountingTables::AgentBkgCols::DatePaid,
    AccountingTables::AgentBkgCols::IndexNo,
    AccountingTables::AgentBkgCols::AgentStatus_LinkCode,
    AccountingTables::AgentBkgCols::Remarks,
    AccountingTables::AgentBkgCols::Amount,
    AccountingTables::AgentBkgCols::Rate,
};
// The link to a payment is the one conditional column and comes 11th, after the ten fixed ones.
// DatePaid is among the fixed ones, so a paid date can be stored even when the link is not named.
constexpr ColumnName AgentBkgInsertPlus[] = {
    AccountingTables::AgentBkgCols::Payment_LinkNo,
};
constexpr ImportColumnGroup AgentBkgInsertGroups[] = {
    {When::Always, AgentBkgInsertAlways, nullptr},
    {When::WithPlus, AgentBkgInsertPlus, nullptr},
};
// Departure and arrival each have one column for date and time together, so the two parts of a
// moment must be one value before it is bound.
constexpr ColumnName SegmentsInsertAlways[] = {
    AccountingTables::SegmentsCols::SegmentNo,
    AccountingTables::SegmentsCols::IndexNo,
    AccountingTables::SegmentsCols::Invoice_LinkNo,
    AccountingTables::SegmentsCols::Booking_LinkNo,
    AccountingTables::SegmentsCols::Airline,
    AccountingTables::SegmentsCols::ArriveCity,
    AccountingTables::SegmentsCols::ArriveDateTime,
    AccountingTables::SegmentsCols::Connection,
    AccountingTables::SegmentsCols::DepartCity,
    AccountingTables::SegmentsCols::DepartDateTime,
    AccountingTables::SegmentsCols::FlightNo,
    AccountingTables::SegmentsCols::FareBasis,
    AccountingTables::SegmentsCols::Fare,
    AccountingTables::SegmentsCols::ClassOfSvc,
};
constexpr ImportColumnGroup SegmentsInsertGroups[] = {
    {When::Always, SegmentsInsertAlways, nullptr},
};
// The columns UDIDNo and UDID differ by two letters only: the first is the number and the second
// the value filed under it. Swapping them would still compile, as both are plain column names.
constexpr ColumnName UdidInsertAlways[] = {
    AccountingTables::UDIDSCols::Booking_LinkNo,
    AccountingTables::UDIDSCols::UDIDNo,
    AccountingTables::UDIDSCols::Invoice_LinkNo,
    AccountingTables::UDIDSCols::UDID,
};
constexpr ImportColumnGroup UdidInsertGroups[] = {
    {When::Always, UdidInsertAlways, nullptr},
};
// CkCCNo and CkCCNoEncrypt are the masked and enciphered pair of this table. Both are
// unconditional, so unlike the card insert this one has a column for the enciphered number in
// every import. CheckNo is a column apart and not part of the pair.
constexpr ColumnName PaymentInsertAlways[] = {
    AccountingTables::PaymentCols::PaymentNo,
    AccountingTables::PaymentCols::PayType_LinkNo,
    AccountingTables::PaymentCols::Bank_LinkNo,
    AccountingTables::PaymentCols::Code,
    AccountingTables::PaymentCols::PaymentDate,
    AccountingTables::PaymentCols::DateCleared,
    AccountingTables::PaymentCols::PayMethod_LinkNo,
    AccountingTables::PaymentCols::Profile_LinkNo,
    AccountingTables::PaymentCols::CkCCNo,
    AccountingTables::PaymentCols::CkCCNoEncrypt,
    AccountingTables::PaymentCols::CheckNo,
    AccountingTables::PaymentCols::SubmitTo_LinkCode,
    AccountingTables::PaymentCols::Amount,
    AccountingTables::PaymentCols::AppExCr,
    AccountingTables::PaymentCols::ConvRate,
    AccountingTables::PaymentCols::Remarks,
    AccountingTables::PaymentCols::PayeeName,
    AccountingTables::PaymentCols::EquivAmount,
    AccountingTables::PaymentCols::PaymentGroup,
    AccountingTables::PaymentCols::CurrencyCode,
    AccountingTables::PaymentCols::PayeeAddr,
    AccountingTables::PaymentCols::AltCheckNo,
};
constexpr ImportColumnGroup PaymentInsertGroups[] = {
    {When::Always, PaymentInsertAlways, nullptr},
};
// One row assigns a part of a payment to an invoice and a booking. Amount here is that part, while
// the payment's whole sum is in the Amount of PaymentInsertAlways.
constexpr ColumnName PayDtlInsertAlways[] = {
    AccountingTables::PayDtlCols::PayDetailNo,
    AccountingTables::PayDtlCols::Payment_LinkNo,
    AccountingTables::PayDtlCols::Invoice_LinkNo,
    AccountingTables::PayDtlCols::Booking_LinkNo,
    AccountingTables::PayDtlCols::Amount,
    AccountingTables::PayDtlCols::ProfileType_LinkCode,
};
constexpr ImportColumnGroup PayDtlInsertGroups[] = {
    {When::Always, PayDtlInsertAlways, nullptr},
};

} // namespace

// Returns the layout of `statement`, or nullptr for a value without a case, so callers must test
// the result before use. The pointer refers to static constant data: it stays valid for the whole
// run, must not be deleted and is the same on each call. A result that is not null does not
// promise any columns, since the groups' conditions are not looked at here.
const ImportStatementLayout *ImportStatementLayouts::insert(TdmInserts::Table statement)
{
    // Each case has its own braces because each declares a constant with the same name, `layout`.
    // Without them the second declaration would clash with the first.
    switch (statement) {
    case TdmInserts::Table::AgentBkg: {
        // The layout must be static, as its address leaves the function; a plain local would be
        // gone by the time the caller reads it. Being constexpr, it is filled in at compile time,
        // so concurrent first calls need no guard. The empty last member is the same in every
        // insert.
        static constexpr ImportStatementLayout layout{&AccountingTables::AgentBkg, AgentBkgInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ActDateTime: {
        static constexpr ImportStatementLayout layout{&ActivitiesTables::ActDateTime, ActDateTimeInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Activity: {
        static constexpr ImportStatementLayout layout{&ActivitiesTables::Activity, ActivityInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Address: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Address, AddressInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::AddrInstance: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::AddrInstance, AddrInstanceInsertGroups, {}};
        return &layout;
    }
    // The enumerator is CC while the table is ProfilesTables::Card, so a search for one does not
    // find the other.
    case TdmInserts::Table::CC: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Card, CCInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Communication: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Communication, CommunicationInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Marketing: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Marketing, MarketingInsertGroups, {}};
        return &layout;
    }
    // This table, like MarketingCode, MoreFieldCat and SpecialDateType, comes from the reference
    // model. Their inserts add entries that other rows link to, and do not belong to a single
    // profile.
    case TdmInserts::Table::MarketingCategory: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::MarketingCategory,
                                                  MarketingCategoryInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::MarketingCode: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::MarketingCode, MarketingCodeInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::MoreFieldCat: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::MoreFieldCat, MoreFieldCatInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Passenger: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Passenger, PassengerInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ProfilePassenger: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::ProfilePassenger, ProfilePassengerInsertGroups, {}};
        return &layout;
    }
    // Table and groups are paired by hand in every case, and nothing in the types ties a group to
    // its table. A case copied from another one compiles with the wrong groups, so check both
    // names.
    case TdmInserts::Table::Profile: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::Profile, ProfileInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ProfileMarketing: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::ProfileMarketing, ProfileMarketingInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ProfileTrvlCat: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::ProfileTravelCategory,
                                                  ProfileTrvlCatInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ProfMoreField: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::ProfMoreField, ProfMoreFieldInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::SpecialDateType: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::SpecialDateType, SpecialDateTypeInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::SpecialDate: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::SpecialDate, SpecialDateInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Payment: {
        static constexpr ImportStatementLayout layout{&AccountingTables::Payment, PaymentInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::PayDtl: {
        static constexpr ImportStatementLayout layout{&AccountingTables::PayDtl, PayDtlInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Invoice: {
        static constexpr ImportStatementLayout layout{&AccountingTables::Invoice, InvoiceInsertGroups, {}};
        return &layout;
    }
    // The groups given here contain the shared booking runs, so the length of this insert cannot
    // be read from this source alone.
    case TdmInserts::Table::Booking: {
        static constexpr ImportStatementLayout layout{&AccountingTables::Booking, BookingInsertGroups, {}};
        return &layout;
    }
    // ResCard, like the three cases after it, has conditional groups only. The layout is returned
    // all the same when the import does not meet their conditions.
    case TdmInserts::Table::ResCard: {
        static constexpr ImportStatementLayout layout{&RescardsTables::Rescard, ResCardInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ResCardPassengers: {
        static constexpr ImportStatementLayout layout{&RescardsTables::RescardPassengers,
                                                  ResCardPassengersInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ResCardReservation: {
        static constexpr ImportStatementLayout layout{&RescardsTables::RescardReservation,
                                                  ResCardReservationInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::ResRvtnPassengers: {
        static constexpr ImportStatementLayout layout{&RescardsTables::ResrvtnPassengers,
                                                  ResRvtnPassengersInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Segments: {
        static constexpr ImportStatementLayout layout{&AccountingTables::Segments, SegmentsInsertGroups, {}};
        return &layout;
    }
    case TdmInserts::Table::Udid: {
        static constexpr ImportStatementLayout layout{&AccountingTables::UDIDS, UdidInsertGroups, {}};
        return &layout;
    }
    // Catches a table without a layout. Because of this default, compilers do not give their usual
    // warning about an enumerator missing from the switch, so a newly added insert without a case
    // shows up only as nullptr at run time.
    default:
        return nullptr;
    }
}
