#pragma once

#include "features/profiles/model/profgeninfotabbuffer.h"

class TVLComboCheckList;

/**
 * The level-3 general-info tab's check lists and what they stand for in its
 * tab buffer: the profile types by caption, the travel categories by
 * position and the colours by item number.
 */
namespace GenInfoL3CheckLists {

using CheckItems = QList<TProfGenInfoTabBuffer2::CheckItem>;
using ProfileTypes = decltype(TProfGenInfoTabBuffer2::profileTypes);

void SaveProfileTypes(const TVLComboCheckList &box, ProfileTypes &types);
void LoadProfileTypes(TVLComboCheckList &box, const ProfileTypes &types);
/// Entries the buffer lacks are added.
void SaveTravelCategories(const TVLComboCheckList &box, CheckItems &categories);
void LoadTravelCategories(TVLComboCheckList &box, const CheckItems &categories);
/// Every colour of the buffer is unchecked first; colours the buffer lacks are added.
void SaveColors(const TVLComboCheckList &box, CheckItems &colors);
void LoadColors(TVLComboCheckList &box, const CheckItems &colors);

} // namespace GenInfoL3CheckLists
