#pragma once

/**
 * The column catalogue groups of the activity tables: the activity and its date-times,
 * by the names column lists add them with.
 */
namespace ActivityColumnGroups {

inline constexpr char Activity[] = "ACTIVITY";
inline constexpr char ActDateTime[] = "ACTDATETIME";

/// Registers the groups above and the captions of their tables with the column catalogue (ColumnGroups).
void Register();

} // namespace ActivityColumnGroups
