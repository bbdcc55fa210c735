#ifndef KESTROVANE_FEATURES_PROFILES_UI_RESCARDDESTINATIONS_H
#define KESTROVANE_FEATURES_PROFILES_UI_RESCARDDESTINATIONS_H

#include "util/lookuplist.h"

class DataSet;

/// The destinations of each res card of `rescards` (read with its nested qRescardDest rows), in their order and
/// joined by "/", with the res card number as the object; res cards without destinations are left out. The
/// cursor of `rescards` ends on its first row.
LookupList RescardDestinationsJoined(DataSet &rescards);

#endif
