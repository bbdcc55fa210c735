#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

class TDMAppServerClient;
class TKSCache;
class TdmPNRSettingsClient;
class TdmVelorSettingsClient;

/**
 * What the PNR maintenance windows (rules, entry settings, the Teskar
 * pseudo-city list and the address defaults) take from the session: the
 * connection, the cached entry settings and agency settings, the edition, the
 * login's chosen system and whether the database is a synchronised copy.
 */
struct PnrMaintenanceSources
{
    TDMAppServerClient *connection = nullptr;
    /// The cached PNRSETTING rows (one per system).
    TdmPNRSettingsClient *pnrSettings = nullptr;
    TdmVelorSettingsClient *velorSettings = nullptr;
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    /// The system this login last worked with on this workstation; empty for none.
    QString userCrs;
    bool syncCopy = false;
    /// The profiles' user-defined field categories, in list order (the rule catalogue's "More Fields").
    QStringList moreFieldCategories;
    /// Whether the agency keeps Teskar pseudo-cities (setting 2070 not empty).
    bool hasTeskarPseudoCities = false;

    /// Everything from the logged-in session's cache.
    static PnrMaintenanceSources FromCache(TKSCache &cache);
};
