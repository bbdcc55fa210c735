#pragma once

class EnvironmentKeys;
class QString;

/**
 * The splitter positions and hot-spot states of one login's windows, below
 * its workstation key: read from and written to the store on each call
 * (another window of the same login may have moved them meanwhile). A view
 * over the login's keys and the values last read or written, which its
 * owner keeps; a write of the value last seen is skipped.
 */
class WorkstationLayout
{
public:
    /// The values last read or written.
    struct Cache
    {
        bool mgrListHotSpotClosed = false;
        int mgrListWidth = -1;
        bool topDashAreaClosed = false;
        int topDashAreaHeight = -1;
        bool resResvtnHotSpotClosed = false;
        int resvtnAmountsWidth = -1;
        bool twHotSpotClosed = false;
        int twProfInfoWidth = -1;
    };

    WorkstationLayout(const EnvironmentKeys &keys, Cache &cache);

    /// Forgets the values last read or written (a new login's start).
    void Reset();

    bool MgrListHotSpotClosed();
    void SetMgrListHotSpotClosed(bool value);
    int MgrListWidth();
    void SetMgrListWidth(int value);
    bool TopDashAreaClosed() const { return m_cache.topDashAreaClosed; }
    void SetTopDashAreaClosed(bool value);
    int TopDashAreaHeight();
    void SetTopDashAreaHeight(int value);
    bool ResResvtnHotSpotClosed();
    void SetResResvtnHotSpotClosed(bool value);
    int ResvtnAmountsWidth();
    void SetResvtnAmountsWidth(int value);
    bool TWHotSpotClosed();
    void SetTWHotSpotClosed(bool value);
    int TWProfInfoWidth();
    void SetTWProfInfoWidth(int value);
    bool ShowCommissionTotalsOnTravelHistory() const;
    void SetShowCommissionTotalsOnTravelHistory(bool value);

private:
    QString liveKey(const QString &subKey) const;

    const EnvironmentKeys &m_keys;
    Cache &m_cache;
};
