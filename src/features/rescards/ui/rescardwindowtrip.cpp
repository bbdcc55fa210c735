// The trip of a res card: its destinations, its status and the trip dates its reservations span.
#include "features/rescards/ui/rescardwindowtrip.h"

#include "features/rescards/ui/tfmrescard.h"

#include "features/rescards/ui/rescardwindowdocuments.h"
#include "features/rescards/ui/rescardwindowmerge.h"
#include "features/rescards/ui/rescardwindowsave.h"
#include "features/rescards/ui/rescardwindowtabs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresreservations.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "ui/editcontrols.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/rescardinvoicedtotals.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Compared with a reservation's RESCONFSTATUS_LINKNO, whereas CancelledIndex is compared with the
// index given to statusChanged. The equal values are unrelated, so one cannot stand in for the
// other.
constexpr qint64 ConfirmedStatus = 2;
constexpr int CancelledIndex = 2;

} // namespace

void RescardWindowTrip::loadDestinationItems()
{
    // Covers the whole refill, including the nested merge, so that signals from the changing
    // controls can be told from the user's edits; statusChanged, for one, returns early while a
    // load is running.
    const TfmRescard::LoadingScope loading(m_w);
    LookupList items;
    if (m_w.m_context.destinations) {
        if (m_w.m_allowDestFreeFlow) {
            // The first region entry and an empty selection both become -1; a later entry passes
            // the number stored as its item data. The check list branch looks the region up by its
            // text instead.
            const qint64 regionNo = m_w.cbRegion->currentIndex() > 0 ? m_w.cbRegion->currentData().toLongLong() : -1;
            m_w.m_context.destinations->LoadDestinationsListForRegion(regionNo, items);
        } else {
            m_w.m_context.destinations->LoadDestinationsCheckListForRegion(m_w.cbRegion->currentText(), items);
        }
    }
    if (m_w.m_allowDestFreeFlow) {
        // Clearing the box empties its edit line, and the first item added can become the current
        // text, so what was typed is kept and put back afterwards, even if the new region does not
        // list it.
        const QString typed = m_w.cbDestination->currentText();
        m_w.cbDestination->clear();
        for (const LookupList::Item &item : items)
            m_w.cbDestination->addItem(item.text);
        m_w.cbDestination->setEditText(typed);
        return;
    }
    m_w.cbDestinationList->clear();
    for (const LookupList::Item &item : items)
        m_w.cbDestinationList->addItem(item.text);
    // The lines added above are only raw input: the merge rebuilds them with check boxes and adds
    // chosen destinations that the region lacks. With no destination source, just the chosen ones
    // remain.
    mergeChosenDestinations();
}

void RescardWindowTrip::mergeChosenDestinations()
{
    const TfmRescard::LoadingScope loading(m_w);
    // Gathers the shown and the chosen names once each before the widget is cleared, since
    // clearing deletes its items. With Paris and Rome shown and Rome and Oslo chosen, the list
    // becomes Oslo, Paris, Rome, with Oslo and Rome checked.
    LookupList all;
    all.setSorted(true);
    for (int i = 0; i < m_w.cbDestinationList->count(); ++i)
        if (all.indexOf(m_w.cbDestinationList->item(i)->text()) < 0)
            all.add(m_w.cbDestinationList->item(i)->text());
    for (const LookupList::Item &item : m_w.m_chosenDestinations)
        if (all.indexOf(item.text) < 0)
            all.add(item.text);
    m_w.cbDestinationList->clear();
    for (const LookupList::Item &item : all) {
        auto *line = new QListWidgetItem(item.text, m_w.cbDestinationList);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the check box appear. The state comes from
        // m_chosenDestinations, not from the old lines, so that list decides what counts as
        // chosen.
        line->setCheckState(m_w.m_chosenDestinations.indexOf(item.text) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QString RescardWindowTrip::destinationText() const
{
    if (m_w.m_allowDestFreeFlow)
        return m_w.cbDestination->currentText();
    // Joined without a space, so Oslo and Rome read "Oslo,Rome".
    return m_w.m_chosenDestinations.texts().join(u',');
}

void RescardWindowTrip::writeDestinations()
{
    // Without an edit the stored rows are left untouched; otherwise they are all replaced rather
    // than compared one by one.
    if (!m_w.m_destinationChanged)
        return;
    DataSet &dest = m_w.m_module->cdsDest();
    // Each pass goes back to the first row before deleting, so the loop does not depend on where
    // the cursor lands after a delete.
    while (!dest.isEmpty()) {
        dest.first();
        dest.deleteRow();
    }
    QStringList names;
    if (m_w.m_allowDestFreeFlow) {
        // An empty box adds no name, which leaves the res card without destination rows. Typed
        // text becomes a single row even if it contains commas.
        if (!m_w.cbDestination->currentText().isEmpty())
            names << m_w.cbDestination->currentText();
    } else {
        names = m_w.m_chosenDestinations.texts();
    }
    for (const QString &name : std::as_const(names)) {
        dest.append();
        dest.fieldByName(RescardsTables::RescardDestinationCols::DESTINATION).setAsString(name);
        dest.post();
    }
}

void RescardWindowTrip::statusChanged(int index)
{
    // Index changes caused by filling the window neither prompt nor mark it changed, and they
    // leave m_status alone.
    if (m_w.LoadingRecord() > 0)
        return;
    // Only a move into cancelled is checked; choosing it again while m_status already holds it
    // does not repeat the message.
    if (index != m_w.m_status && index == CancelledIndex) {
        DataSet &reservations = m_w.m_module->cdsResvtn();
        bool confirmed = false;
        if (reservations.isActive()) {
            // The scan moves the cursor of the module's own reservation set, and steps once more
            // after a match, so the bookmark restores the row that was current.
            const Bookmark current = reservations.bookmark();
            for (reservations.first(); !reservations.eof() && !confirmed; reservations.next())
                confirmed = reservations.fieldByName(RescardsTables::RescardReservationCols::RESCONFSTATUS_LINKNO).asLargeInt()
                            == ConfirmedStatus;
            reservations.gotoBookmark(current);
        }
        // The message only informs: the new status is taken over below whether or not a confirmed
        // reservation was found.
        if (confirmed)
            MessagePresenter::instance().showInformation(
                &m_w, m_w.tr("Confirmed Reservations still exist for this Res Card.  Change Reservation Booking Status "
                         "to Cancelled before changing the Res Card status to Cancelled."));
    }
    m_w.m_status = index;
    m_w.changed();
}

void RescardWindowTrip::recalcTripDates()
{
    const TfmRescard::LoadingScope loading(m_w);
    QString startText;
    QString endText;
    QDate start;
    QDate end;
    m_w.m_module->CalculateTripStartEndDate(startText, endText, start, end);
    // The trip spans at least its confirmed reservations: a date they give is shown and locked, and then
    // follows them; a date of the header's own that lies beyond them stays, and so does one without them.
    const std::array<QDate, 2> found{start, end};
    // Index 0 is the start and 1 the end in both arrays and in TripDatesFollowReservations, so the
    // three must keep the same order.
    const std::array<TVlDateEdit *, 2> edits{m_w.dTripStartDate, m_w.dTripEndDate};
    for (size_t i = 0; i < edits.size(); ++i) {
        TVlDateEdit *edit = edits[i];
        const QDate own = edit->Date();
        // Beyond means earlier for the start and later for the end. A header start of 3 May
        // against a first reservation on 5 May is beyond and stays editable; a header end of 10
        // May against 12 May is not, so it becomes 12 May and is locked.
        const bool beyond = own.isValid() && found[i].isValid() && (i == 0 ? own < found[i] : own > found[i]);
        // A date that already follows keeps following even when the reservations shrink: if a
        // start following 5 May finds 8 May, it moves to 8 May although 5 May would count as
        // beyond. An empty header date is never beyond and is simply filled.
        const bool follows = found[i].isValid() && (m_w.m_module->TripDatesFollowReservations[i] || !beyond);
        if (follows)
            edit->SetDate(found[i]);
        // Remembered in the module for the next recalculation. When no date is found this turns
        // false, so the field keeps its last date and opens again unless the window is read-only.
        m_w.m_module->TripDatesFollowReservations[i] = follows;
        edit->setEnabled(!follows && !m_w.ReadOnlyMode());
    }
}
