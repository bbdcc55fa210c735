/*
 * Builds the list tabs of the traveler window and passes loading, read-only state and teardown on
 * to the frames inside them. Frames gathers those that share TfrTravelerListView so that loops can
 * serve them; travel preferences isn't among them and gets its own calls. Prepare has to run
 * before Destroy tears down the frames it created, and m_prepared carries that fact between the
 * two.
 */
#include "features/profiles/ui/travelerlisttabs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravelerpnrs.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/profiles/ui/tfrtravpreferences.h"
#include "features/profiles/ui/travelerformparts.h"
#include "ui/cdslistview.h"

#include <QTabWidget>
#include <QVBoxLayout>

TravelerListTabs::TravelerListTabs(QTabWidget *tabs, const TravelPrefSources &prefs)
    : m_tabs(tabs)
{
    // The order of these calls is the order of the tabs on screen.
    tabCommunications = addTab("tabCommunications", "COMMUNICATIONS", "Communications");
    communications = new TfrTravelerCommunications(tabCommunications);
    tabCommunications->layout()->addWidget(communications);
    tabTravelPrefs = addTab("tabTravelPrefs", "TRAVELPREFERENCES", "Travel Preferences");
    travelPrefs = new TfrTravPreferences(tabTravelPrefs);
    travelPrefs->SetSources(prefs);
    tabTravelPrefs->layout()->addWidget(travelPrefs);
    tabAssocProfiles = addTab("tabAssocProfiles", "ASSOCIATEDPROFILES", "Associated Profiles");
    profiles = new TfrTravelerProfiles(tabAssocProfiles);
    tabAssocProfiles->layout()->addWidget(profiles);
    tabPNRRemarks = addTab("tabPNRRemarks", "PNRENTRIES", "PNR Entries");
    pnrs = new TfrTravelerPNRs(tabPNRRemarks);
    tabPNRRemarks->layout()->addWidget(pnrs);
    tabCCFF = addTab("tabCCFF", "CARDS", "Cards");
    cards = new TfrTravelerCards(tabCCFF);
    tabCCFF->layout()->addWidget(cards);
}

QWidget *TravelerListTabs::addTab(const char *name, const char *key, const char *caption)
{
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    // The layout belongs to the tab, and the constructor adds its frame through tab->layout(),
    // which would be null without it.
    new QVBoxLayout(tab);
    m_tabs->addTab(tab, TravelerForm::Text(key, caption));
    return tab;
}

QList<TfrTravelerListView *> TravelerListTabs::Frames() const
{
    return {profiles, pnrs, communications, cards};
}

bool TravelerListTabs::Contains(const QWidget *widget) const
{
    // isAncestorOf is false for the frame itself, so only widgets inside it count; those in travel
    // preferences don't.
    for (const TfrTravelerListView *frame : Frames())
        if (frame->isAncestorOf(widget))
            return true;
    return false;
}

void TravelerListTabs::Prepare(TfmTravelerDSP *form, bool readOnly)
{
    if (m_prepared)
        return;
    // Set before the loop, so a nested call returns at once.
    m_prepared = true;
    for (TfrTravelerListView *frame : Frames()) {
        if (frame == communications)
            continue;
        frame->DoOnCreateFrame(form);
        frame->SetReadOnlyMode(readOnly);
    }
}

void TravelerListTabs::Load(TdmTravelerClone *clone)
{
    for (TfrTravelerListView *frame : Frames())
        frame->LoadFrameFromData();
    // The clone is handed over first, so that the load that follows works with the new one.
    travelPrefs->SetdmTravelerClone(clone);
    travelPrefs->LoadFrameFromData();
}

void TravelerListTabs::SetReadOnly(bool readOnly)
{
    communications->SetReadOnlyMode(readOnly);
    travelPrefs->SetReadOnlyMode(readOnly);
    for (TfrTravelerListView *frame : Frames())
        frame->SetReadOnlyMode(readOnly);
}

void TravelerListTabs::Destroy()
{
    // Communications is skipped by Prepare and so is torn down in any case; the others only if
    // Prepare ran. Without it, one of the four frames gets the call.
    for (TfrTravelerListView *frame : Frames())
        if (frame == communications || m_prepared)
            frame->DoOnDestroyFrame();
}

bool TravelerListTabs::OpenRowWithKey(QWidget *tab, TfrTravelerListView *frame, DataSet &rows,
                                      const QString &keyColumn, qint64 key)
{
    if (!rows.isActive())
        return false;
    // The scan reads by row index, and the first match wins if a key occurs twice. That index also
    // selects the list row, so the list must show the rows in dataset order.
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, rows.fieldByName(keyColumn)).toLongLong() != key)
            continue;
        OpenRow(tab, frame, row);
        return true;
    }
    return false;
}

void TravelerListTabs::OpenRow(QWidget *tab, TfrTravelerListView *frame, int row)
{
    m_tabs->setCurrentWidget(tab);
    // ModifyRecord takes no row, so the selection must come first.
    frame->listview->SelectRow(row);
    frame->ModifyRecord();
}
