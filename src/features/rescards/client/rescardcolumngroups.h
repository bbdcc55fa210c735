#pragma once

/**
 * The column catalogue groups of the res card tables: the res card, its reservations,
 * service providers and destinations, by the names column lists add them with.
 */
namespace RescardColumnGroups {

inline constexpr char ResCard[] = "RESCARD";
inline constexpr char Reservation[] = "RESCARDRESERVATION";
inline constexpr char ResProvider[] = "RESCARDPROVIDER";
inline constexpr char ResDestination[] = "RESCARDDESTINATION";

/// Registers the groups above and the captions of their tables with the column catalogue (ColumnGroups).
void Register();

} // namespace RescardColumnGroups
