#pragma once

#include "features/suppliers/client/tidewiresummary.h"

#include <QString>

/**
 * What keeps the ticks of the selection trees consistent. A card-program
 * group ("Frequent Flyer", "Hotel Program", "Car Program", "Cruise Program",
 * "Other Cards", "Discount Card") may have several ticked lines; every other
 * group one. Ticking a line ticks its group; a traveler ticked ticks each of
 * its groups and in each its first line. The functions act on the node given
 * by its position and answer nothing; a position outside the tree changes
 * nothing.
 */
namespace TidewireSelectionRules {

bool IsMultiSelectGroup(const QString &Text);

/// A profile group (`Item` -1) or one of its lines ticked or cleared.
void SetProfileCheck(QList<TidewireSelectionNode> &Tree, int Group, int Item, bool Checked);
/// A traveler (`Category` -1), one of its groups (`Item` -1) or a line of a group ticked or cleared.
void SetTravelerCheck(QList<TidewireSelectionNode> &Tree, int Traveler, int Category, int Item, bool Checked);

/// "Select All" of the profile tree: the first line of every group, or every group cleared.
void SelectAllProfile(QList<TidewireSelectionNode> &Tree, bool Checked);
/// "Select All" of the travelers: every traveler ticked (with the first line of every group) or cleared.
void SelectAllTravelers(QList<TidewireSelectionNode> &Tree, bool Checked);
/// "Select All" of a flat tree (branch, res card, reservation).
void SelectAllLines(QList<TidewireSelectionNode> &Tree, bool Checked);
/// "Select All Options": the five boxes in the order profile, travelers, branch, res card, reservation.
void SelectAllOptions(TidewireSelectionTrees &Trees, bool Checked);

/**
 * A traveler dragged onto the traveler `OnTraveler` moves in front of it; onto
 * no node (-1) to the end. The first traveler does not move, nor does anything
 * move in front of the first. Answers whether the order changed.
 */
bool MoveTraveler(QList<TidewireSelectionNode> &Tree, int Traveler, int OnTraveler);

} // namespace TidewireSelectionRules
