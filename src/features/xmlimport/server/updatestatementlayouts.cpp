#include "features/xmlimport/server/importstatementlayouts.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "features/xmlimport/server/importcolumnruns.h"

// The keys each update of the import finds its row by. An update sets the columns its table's insert names but
// for these keys; where a table's update sets other columns than its insert, the difference is named below.

namespace {

using When = ImportColumnGroup::When;

/// The column groups of the table's insert, which its update takes but for the keys.
std::span<const ImportColumnGroup> insertGroups(TdmInserts::Table table)
{
    return ImportStatementLayouts::insert(table)->groups;
}

constexpr ColumnName ProfileUpdateKeys[] = {ProfilesTables::ProfileCols::ProfileNo};
constexpr ColumnName AddressUpdateKeys[] = {ProfilesTables::AddressCols::AddressNo};
constexpr ColumnName CommunicationUpdateKeys[] = {ProfilesTables::CommunicationCols::CommNo};
// A passenger's update sets the columns of the insert's first two groups, not those of the edition's 2.07.00
// tables.
constexpr ColumnName PassengerUpdateKeys[] = {ProfilesTables::PassengerCols::PassengerNo};
constexpr ColumnName ProfilePassengerUpdateKeys[] = {
    ProfilesTables::ProfilePassengerCols::Profile_LinkNo,
    ProfilesTables::ProfilePassengerCols::Passenger_LinkNo,
};
// Marketing categories, codes of more fields' categories and a profile's marketing codes are inserted only
// with the edition's columns, but updated on every database, so these updates name their own columns.
constexpr ColumnName MarketingCategoryUpdateAlways[] = {
    ReferenceTables::MarketingCategoryCols::DESCRIPTION,
};
constexpr ImportColumnGroup MarketingCategoryUpdateGroups[] = {
    {When::Always, MarketingCategoryUpdateAlways, nullptr},
};
constexpr ColumnName MarketingCategoryUpdateKeys[] = {ReferenceTables::MarketingCategoryCols::CATEGORYNO};
constexpr ColumnName MarketingCodeUpdateKeys[] = {ReferenceTables::MarketingCodeCols::CodeNo};
// A profile's marketing code also sets the key columns it finds its row by, and its check mark.
constexpr ColumnName ProfileMarketingUpdateAlways[] = {
    ProfilesTables::ProfileMarketingCols::Profile_LinkNo,
    ProfilesTables::ProfileMarketingCols::Code_LinkNo,
    ProfilesTables::ProfileMarketingCols::Checked,
};
constexpr ImportColumnGroup ProfileMarketingUpdateGroups[] = {
    {When::Always, ProfileMarketingUpdateAlways, nullptr},
};
constexpr ColumnName ProfileMarketingUpdateKeys[] = {
    ProfilesTables::ProfileMarketingCols::Profile_LinkNo,
    ProfilesTables::ProfileMarketingCols::Code_LinkNo,
};
constexpr ColumnName MoreFieldCatUpdateAlways[] = {
    ReferenceTables::MoreFieldCatCols::CATEGORY,
};
constexpr ImportColumnGroup MoreFieldCatUpdateGroups[] = {
    {When::Always, MoreFieldCatUpdateAlways, nullptr},
};
constexpr ColumnName MoreFieldCatUpdateKeys[] = {ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO};
// A profile's more field is found by its category and profile; its own number stays as the insert wrote it.
constexpr ColumnName ProfMoreFieldUpdateUnchanged[] = {ProfilesTables::ProfMoreFieldCols::ProfMoreFieldNo};
constexpr ColumnName ProfMoreFieldUpdateKeys[] = {
    ProfilesTables::ProfMoreFieldCols::MoreFieldCat_LinkNo,
    ProfilesTables::ProfMoreFieldCols::Profile_LinkNo,
};
constexpr ColumnName SpecialDateTypeUpdateKeys[] = {ReferenceTables::SpecialDateTypeCols::SPECIALDATETYPENO};
constexpr ColumnName SpecialDateUpdateKeys[] = {ProfilesTables::SpecialDateCols::SpecialDateNo};
// The update leaves an invoice's ARC as the insert wrote it.
constexpr ColumnName InvoiceUpdateUnchanged[] = {AccountingTables::InvoiceCols::ARC_LinkNo};
constexpr ColumnName InvoiceUpdateKeys[] = {AccountingTables::InvoiceCols::InvoiceNo};
// BOOKING has no stored columns for the figures its print rows calculate (CALCHIGHFARE and the others), so
// its update writes only the stored ones.
// A booking's update sets its card number on every database (its insert only with the edition's columns, and
// with the encrypted one), and leaves its reservation as it is.
constexpr ColumnName BookingUpdateCardNo[] = {
    AccountingTables::BookingCols::VaviRezezCCNo,
};
constexpr ImportColumnGroup BookingUpdateGroups[] = {
    {When::Always, ImportColumnRuns::BookingFares, nullptr},
    {When::Always, BookingUpdateCardNo, nullptr},
    {When::Always, ImportColumnRuns::BookingConverted, nullptr},
    {When::WithPlus, ImportColumnRuns::BookingClientGst, nullptr},
};
constexpr ColumnName BookingUpdateKeys[] = {AccountingTables::BookingCols::BookingNo};
// A res card's update names its creating agent next to its profile, where its insert names it by its branch.
constexpr ColumnName ResCardUpdateOwner[] = {
    RescardsTables::RescardCols::PROFILE_LINKNO,
    RescardsTables::RescardCols::CREATEAGENT_LINKNO,
};
constexpr ColumnName ResCardUpdateBranch[] = {
    RescardsTables::RescardCols::BRANCH_LINKNO,
};
constexpr ImportColumnGroup ResCardUpdateGroups[] = {
    {When::WithPlus, ResCardUpdateOwner, nullptr},
    {When::WithPlus, ImportColumnRuns::ResCardTrip, nullptr},
    {When::WithPlus, ResCardUpdateBranch, nullptr},
    {When::WithPlusFromKsp, ImportColumnRuns::ResCardTripDates, "2.05.00"},
};
constexpr ColumnName ResCardUpdateKeys[] = {RescardsTables::RescardCols::RESCARDNO};
constexpr ColumnName ResCardReservationUpdateKeys[] = {RescardsTables::RescardReservationCols::RESERVATIONNO};
// The import inserts no travel types, so their update names its own columns.
constexpr ColumnName TravelTypeUpdateAlways[] = {
    SettingsTables::TravelTypeCols::TravelCategory_LinkNo,
    SettingsTables::TravelTypeCols::TravelType,
};
constexpr ImportColumnGroup TravelTypeUpdateGroups[] = {
    {When::Always, TravelTypeUpdateAlways, nullptr},
};
constexpr ColumnName TravelTypeUpdateKeys[] = {SettingsTables::TravelTypeCols::TravelTypeNo};

} // namespace

const ImportStatementLayout *ImportStatementLayouts::update(TdmUpdates::Table statement)
{
    switch (statement) {
    case TdmUpdates::Table::Address: {
        static const ImportStatementLayout layout{&ProfilesTables::Address, insertGroups(TdmInserts::Table::Address),
                                              AddressUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::Communication: {
        static const ImportStatementLayout layout{&ProfilesTables::Communication, insertGroups(TdmInserts::Table::Communication),
                                              CommunicationUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::MarketingCategory: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::MarketingCategory, MarketingCategoryUpdateGroups,
                                                  MarketingCategoryUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::MarketingCode: {
        static const ImportStatementLayout layout{&ReferenceTables::MarketingCode, insertGroups(TdmInserts::Table::MarketingCode),
                                              MarketingCodeUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::MoreFieldCat: {
        static constexpr ImportStatementLayout layout{&ReferenceTables::MoreFieldCat, MoreFieldCatUpdateGroups,
                                                  MoreFieldCatUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::Passenger: {
        static const ImportStatementLayout layout{&ProfilesTables::Passenger, insertGroups(TdmInserts::Table::Passenger).first(2),
                                              PassengerUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::ProfilePassenger: {
        static const ImportStatementLayout layout{&ProfilesTables::ProfilePassenger, insertGroups(TdmInserts::Table::ProfilePassenger),
                                              ProfilePassengerUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::Profile: {
        static const ImportStatementLayout layout{&ProfilesTables::Profile, insertGroups(TdmInserts::Table::Profile),
                                              ProfileUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::ProfileMarketing: {
        static constexpr ImportStatementLayout layout{&ProfilesTables::ProfileMarketing, ProfileMarketingUpdateGroups,
                                                  ProfileMarketingUpdateKeys, {}, true};
        return &layout;
    }
    case TdmUpdates::Table::ProfMoreField: {
        static const ImportStatementLayout layout{&ProfilesTables::ProfMoreField, insertGroups(TdmInserts::Table::ProfMoreField),
                                              ProfMoreFieldUpdateKeys, ProfMoreFieldUpdateUnchanged};
        return &layout;
    }
    case TdmUpdates::Table::SpecialDateType: {
        static const ImportStatementLayout layout{&ReferenceTables::SpecialDateType, insertGroups(TdmInserts::Table::SpecialDateType),
                                              SpecialDateTypeUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::SpecialDate: {
        static const ImportStatementLayout layout{&ProfilesTables::SpecialDate, insertGroups(TdmInserts::Table::SpecialDate),
                                              SpecialDateUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::Invoice: {
        static const ImportStatementLayout layout{&AccountingTables::Invoice, insertGroups(TdmInserts::Table::Invoice),
                                              InvoiceUpdateKeys, InvoiceUpdateUnchanged};
        return &layout;
    }
    case TdmUpdates::Table::Booking: {
        static constexpr ImportStatementLayout layout{&AccountingTables::Booking, BookingUpdateGroups, BookingUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::ResCard: {
        static constexpr ImportStatementLayout layout{&RescardsTables::Rescard, ResCardUpdateGroups, ResCardUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::ResCardReservation: {
        static const ImportStatementLayout layout{&RescardsTables::RescardReservation, insertGroups(TdmInserts::Table::ResCardReservation),
                                              ResCardReservationUpdateKeys};
        return &layout;
    }
    case TdmUpdates::Table::TravelType: {
        static constexpr ImportStatementLayout layout{&SettingsTables::TravelType, TravelTypeUpdateGroups,
                                                  TravelTypeUpdateKeys};
        return &layout;
    }
    default:
        return nullptr;
    }
}
