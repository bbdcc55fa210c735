#pragma once

#include "features/security/client/tloginsecurity.h"

class LookupList;

/**
 * Clears `list` and adds, for each tab of `tabs` in the fixed order of the
 * rights editors, its translated caption with its ProfileTabType number as
 * object; the partner segmentation tab is captioned with the edition's
 * caption (`privateLabelNo`) before "Segmentation". The product and retired
 * tabs never appear.
 */
void FillProfileTabList(LookupList &list, ProfileTabTypes tabs, int privateLabelNo);
