#pragma once

#include "features/settings/model/settingscolumns.h"

/// The print-defaults flags of a branch (table ITININVDEFAULTS) that the branch windows and modules share.
namespace BranchPrintFlags {

/**
 * The flags every new print-defaults row starts with as 'N', whether the
 * branch module adds the row or a new branch's defaults fill it: the fifteen
 * use-global flags, the invoice's print-only and hiding flags, the eighteen
 * line-item flags, the itinerary's remarks and the trip statement's details
 * and remarks.
 */
inline constexpr ColumnName OffInEveryNewRow[] = {
    SettingsTables::ItinInvDefaultsCols::INVUSEGLOBALHEADER,
    SettingsTables::ItinInvDefaultsCols::INVUSEGLOBALREMARKS,
    SettingsTables::ItinInvDefaultsCols::INVUSEGLOBALSETTINGS,
    SettingsTables::ItinInvDefaultsCols::ITINUSEGLOBALHEADER,
    SettingsTables::ItinInvDefaultsCols::ITINUSEGLOBALREMARKS,
    SettingsTables::ItinInvDefaultsCols::ITINUSEGLOBALSETTINGS,
    SettingsTables::ItinInvDefaultsCols::TRIPSTMTUSEGLOBALHEADER,
    SettingsTables::ItinInvDefaultsCols::TRIPSTMTUSEGLOBALREMARKS,
    SettingsTables::ItinInvDefaultsCols::TRIPSTMTUSEGLOBALSETTINGS,
    SettingsTables::ItinInvDefaultsCols::RCPTUSEGLOBALHEADER,
    SettingsTables::ItinInvDefaultsCols::RCPTUSEGLOBALREMARKS,
    SettingsTables::ItinInvDefaultsCols::RCPTUSEGLOBALSETTINGS,
    SettingsTables::ItinInvDefaultsCols::TRIPPROPUSEGLOBALHEADER,
    SettingsTables::ItinInvDefaultsCols::TRIPPROPUSEGLOBALREMARKS,
    SettingsTables::ItinInvDefaultsCols::TRIPPROPUSEGLOBALSETTINGS,
    SettingsTables::ItinInvDefaultsCols::INVPRINTINVONLY,
    SettingsTables::ItinInvDefaultsCols::INVHIDEVENNAME,
    SettingsTables::ItinInvDefaultsCols::INVHIDERESTOTALS,
    SettingsTables::ItinInvDefaultsCols::INVPRINTAIRASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTHOTELASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTCARASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTCRUISEASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTINSASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTMISCASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTRAILASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTTOURASLINE,
    SettingsTables::ItinInvDefaultsCols::INVPRINTTRANSASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTAIRASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTHOTELASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTCARASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTCRUISEASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTINSASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTMISCASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTRAILASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTTOURASLINE,
    SettingsTables::ItinInvDefaultsCols::ITINPRINTTRANSASLINE,
    SettingsTables::ItinInvDefaultsCols::ITININCREMARKS,
    SettingsTables::ItinInvDefaultsCols::TRIPSTMTINCSPDETAILS,
    SettingsTables::ItinInvDefaultsCols::TRIPSTMTINCREMARKS,
};

} // namespace BranchPrintFlags
