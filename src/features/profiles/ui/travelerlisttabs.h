#pragma once

#include <QList>
#include <QString>

class DataSet;
class QTabWidget;
class QWidget;
class TdmTravelerClone;
class TfmTravelerDSP;
class TfrTravelerCards;
class TfrTravelerCommunications;
class TfrTravelerListView;
class TfrTravelerPNRs;
class TfrTravelerProfiles;
class TfrTravPreferences;
struct TravelPrefSources;

/**
 * The tabs of the traveler window after its own fields: Communications,
 * Travel Preferences, Associated Profiles, PNR Entries and Cards, each
 * holding the frame that lists (or edits) those rows of the traveler.
 */
class TravelerListTabs
{
public:
    /// Adds the tabs to `tabs`, in this order.
    TravelerListTabs(QTabWidget *tabs, const TravelPrefSources &prefs);

    /// The list frames, in creation order.
    QList<TfrTravelerListView *> Frames() const;
    /// Whether `widget` belongs to one of the list frames.
    bool Contains(const QWidget *widget) const;
    /// Readies the frames once the window knows its profile: their columns follow the agency's settings and the
    /// user's layout, known with the profile window. The Communications frame is ready from the start.
    void Prepare(TfmTravelerDSP *form, bool readOnly);
    /// Every frame shows the traveler's rows again.
    void Load(TdmTravelerClone *clone);
    void SetReadOnly(bool readOnly);
    /// Before the window goes: the frames keep the user's layout.
    void Destroy();
    /// Shows `tab` with the row of `rows` whose `keyColumn` holds `key` opened in `frame`; false when none does.
    bool OpenRowWithKey(QWidget *tab, TfrTravelerListView *frame, DataSet &rows, const QString &keyColumn, qint64 key);
    /// Shows `tab` with row `row` opened in `frame`.
    void OpenRow(QWidget *tab, TfrTravelerListView *frame, int row);

    QWidget *tabCommunications = nullptr;
    QWidget *tabTravelPrefs = nullptr;
    QWidget *tabAssocProfiles = nullptr;
    QWidget *tabPNRRemarks = nullptr;
    QWidget *tabCCFF = nullptr;
    TfrTravelerCommunications *communications = nullptr;
    TfrTravPreferences *travelPrefs = nullptr;
    TfrTravelerProfiles *profiles = nullptr;
    TfrTravelerPNRs *pnrs = nullptr;
    TfrTravelerCards *cards = nullptr;

private:
    QWidget *addTab(const char *name, const char *key, const char *caption);

    QTabWidget *m_tabs;
    bool m_prepared = false;
};
