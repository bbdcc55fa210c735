/*
 * Holds the fixed list of declared tables and turns declared names into the upper-case form used
 * in the import's statements. Names come from the table and column declarations, so a rename there
 * carries through to the callers of these functions.
 */
#include "features/xmlimport/server/importtables.h"

#include "features/accounting/model/accountingtables.h"
#include "features/activities/model/activitiestables.h"
#include "features/profiles/model/profilestables.h"
#include "features/reference/model/referencetables.h"
#include "features/rescards/model/rescardstables.h"
#include "features/settings/model/settingstables.h"

namespace ImportTables {

namespace {

// Holds pointers to the declarations, not copies. A table missing here is absent from all().
constexpr const TableDecl *ImportTableList[] = {
    &ProfilesTables::Profile,
    &ProfilesTables::ProfileTravelCategory,
    &ProfilesTables::ProfilePassenger,
    &ProfilesTables::Address,
    &ProfilesTables::AddrInstance,
    &ProfilesTables::Communication,
    &ProfilesTables::Passenger,
    &ProfilesTables::Card,
    &ProfilesTables::Marketing,
    &ProfilesTables::ProfileMarketing,
    &ProfilesTables::ProfMoreField,
    &ProfilesTables::SpecialDate,
    &ReferenceTables::MarketingCategory,
    &ReferenceTables::MarketingCode,
    &ReferenceTables::MoreFieldCat,
    &ReferenceTables::SpecialDateType,
    &ReferenceTables::SyncDBGuid,
    &ActivitiesTables::Activity,
    &ActivitiesTables::ActDateTime,
    &RescardsTables::Rescard,
    &RescardsTables::RescardPassengers,
    &RescardsTables::RescardReservation,
    &RescardsTables::ResrvtnPassengers,
    &AccountingTables::Invoice,
    &AccountingTables::Booking,
    &AccountingTables::AgentBkg,
    &AccountingTables::Segments,
    &AccountingTables::UDIDS,
    &AccountingTables::Payment,
    &AccountingTables::PayDtl,
    &SettingsTables::Branch,
    &SettingsTables::Bank,
    &SettingsTables::ArcBranch,
    &SettingsTables::TravelType,
    &SettingsTables::VelorSettings,
};

} // namespace

std::span<const TableDecl *const> all()
{
    // The span points into the static array, so it stays valid for the whole run and callers need
    // not copy it.
    return ImportTableList;
}

QString sqlName(const TableDecl &table)
{
    return table.tableName().toUpper();
}

QString sqlName(ColumnName column)
{
    return QString(column).toUpper();
}

QString agencyColumn(const TableDecl &table)
{
    const ColumnDecl *agency = table.agencyColumn();
    // A table without an agency column gives a null QString, which callers can test with isEmpty()
    // before they add the column to a statement.
    return agency ? agency->columnName().toUpper() : QString();
}

} // namespace ImportTables
