/*
 * Keeps panel sizes and closed states in the registry below the login's workstation key, next to a
 * Cache that the caller owns. A caching getter reads the registry, stores the result in the cache
 * and returns it; the matching setter writes the registry first and the cache second. The setters
 * for the manager list and the top dash area return early when the value equals the cached one,
 * whereas those under RESCARD write on every call. The commission flag has no cache field at all.
 */
#include "util/workstationlayout.h"

#include "platform/registry.h"
#include "util/environmentkeys.h"
#include "util/registryfuncs.h"

#include <QString>

// Both arguments are held by reference and must outlive this object. Objects built over the same
// Cache share the values last seen.
WorkstationLayout::WorkstationLayout(const EnvironmentKeys &keys, Cache &cache)
    : m_keys(keys)
    , m_cache(cache)
{
}

// Changes memory only; what the registry holds stays as it is.
void WorkstationLayout::Reset()
{
    m_cache.mgrListHotSpotClosed = false;
    m_cache.mgrListWidth = -1;
    m_cache.topDashAreaClosed = false;
    m_cache.topDashAreaHeight = -1;
}

// subKey is given without a leading backslash, since the separator is added here.
QString WorkstationLayout::liveKey(const QString &subKey) const
{
    return m_keys.WorkstationKey() + u'\\' + subKey;
}

// Not const, because each read refreshes the cached value that the setter compares with.
bool WorkstationLayout::MgrListHotSpotClosed()
{
    m_cache.mgrListHotSpotClosed = RegReadTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("MGRLIST")),
                                             QStringLiteral("HSCLOSED"), false);
    return m_cache.mgrListHotSpotClosed;
}

void WorkstationLayout::SetMgrListHotSpotClosed(bool value)
{
    // The test uses the cache, so it costs no registry read: with true cached, a call with true
    // ends here.
    if (value == m_cache.mgrListHotSpotClosed)
        return;
    RegWriteTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("MGRLIST")), QStringLiteral("HSCLOSED"), value);
    m_cache.mgrListHotSpotClosed = value;
}

// A result of -1 means no width is stored, so a caller has to check for it before using the number
// as a size.
int WorkstationLayout::MgrListWidth()
{
    m_cache.mgrListWidth = RegReadTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("MGRLIST")),
                                       QStringLiteral("WIDTH"), -1);
    return m_cache.mgrListWidth;
}

void WorkstationLayout::SetMgrListWidth(int value)
{
    // After MgrListWidth() has returned 240, setting 240 stops here, while 250 is written and
    // becomes the new cached value.
    if (value == m_cache.mgrListWidth)
        return;
    RegWriteTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("MGRLIST")), QStringLiteral("WIDTH"), value);
    m_cache.mgrListWidth = value;
}

void WorkstationLayout::SetTopDashAreaClosed(bool value)
{
    if (value == m_cache.topDashAreaClosed)
        return;
    // HSCLOSED is also a value name under MGRLIST; the differing subkeys keep the two states
    // apart.
    RegWriteTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("TOPDASHAREA")), QStringLiteral("HSCLOSED"), value);
    m_cache.topDashAreaClosed = value;
}

int WorkstationLayout::TopDashAreaHeight()
{
    m_cache.topDashAreaHeight = RegReadTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("TOPDASHAREA")),
                                            QStringLiteral("HEIGHT"), -1);
    return m_cache.topDashAreaHeight;
}

void WorkstationLayout::SetTopDashAreaHeight(int value)
{
    if (value == m_cache.topDashAreaHeight)
        return;
    RegWriteTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("TOPDASHAREA")), QStringLiteral("HEIGHT"), value);
    m_cache.topDashAreaHeight = value;
}

// This state and the three settings after it share the subkey RESCARD, so their value names have
// to differ.
bool WorkstationLayout::ResResvtnHotSpotClosed()
{
    m_cache.resResvtnHotSpotClosed = RegReadTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")),
                                               QStringLiteral("RESVTNHSCLOSED"), false);
    return m_cache.resResvtnHotSpotClosed;
}

// Writes without comparing first, so the stored value is right even if the cache has not been
// filled by a read.
void WorkstationLayout::SetResResvtnHotSpotClosed(bool value)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")), QStringLiteral("RESVTNHSCLOSED"), value);
    m_cache.resResvtnHotSpotClosed = value;
}

int WorkstationLayout::ResvtnAmountsWidth()
{
    m_cache.resvtnAmountsWidth = RegReadTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")),
                                             QStringLiteral("RESVTNAMTWIDTH"), -1);
    return m_cache.resvtnAmountsWidth;
}

void WorkstationLayout::SetResvtnAmountsWidth(int value)
{
    RegWriteTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")), QStringLiteral("RESVTNAMTWIDTH"), value);
    m_cache.resvtnAmountsWidth = value;
}

bool WorkstationLayout::TWHotSpotClosed()
{
    m_cache.twHotSpotClosed = RegReadTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")),
                                        QStringLiteral("TWHOTSPOTCLOSED"), false);
    return m_cache.twHotSpotClosed;
}

void WorkstationLayout::SetTWHotSpotClosed(bool value)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")), QStringLiteral("TWHOTSPOTCLOSED"), value);
    m_cache.twHotSpotClosed = value;
}

// The value name must match the one in SetTWProfInfoWidth letter for letter, or the saved width is
// not found and -1 comes back.
int WorkstationLayout::TWProfInfoWidth()
{
    m_cache.twProfInfoWidth = RegReadTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")),
                                          QStringLiteral("TWPROFINDOWIDTH"), -1);
    return m_cache.twProfInfoWidth;
}

void WorkstationLayout::SetTWProfInfoWidth(int value)
{
    RegWriteTextNumber(HKEY_CURRENT_USER, liveKey(QStringLiteral("RESCARD")), QStringLiteral("TWPROFINDOWIDTH"), value);
    m_cache.twProfInfoWidth = value;
}

// Can be const because it bypasses the cache. Its default is true, unlike the closed states, which
// default to false.
bool WorkstationLayout::ShowCommissionTotalsOnTravelHistory() const
{
    return RegReadTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("PROFILE")),
                           QStringLiteral("SHOWTHCOMMISSION"), true);
}

void WorkstationLayout::SetShowCommissionTotalsOnTravelHistory(bool value)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, liveKey(QStringLiteral("PROFILE")), QStringLiteral("SHOWTHCOMMISSION"), value);
}
