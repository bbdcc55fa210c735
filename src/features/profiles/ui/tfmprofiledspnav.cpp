// The profile window's walk through the profile manager's result set.

#include "features/profiles/ui/tfmprofiledsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/profileheaderpanel.h"
#include "features/profiles/ui/profilequickviewpanel.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Passed to navigate() as a plain int, which lets the enum stay local to this file.
enum Move { MoveFirst, MovePrior, MoveNext, MoveLast };

class NavigationBusyCursor
{
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one restore. The destructor
    // supplies it on the early returns of navigate() as well.
    NavigationBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~NavigationBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    NavigationBusyCursor(const NavigationBusyCursor &) = delete;
    NavigationBusyCursor &operator=(const NavigationBusyCursor &) = delete;
};

} // namespace

// The buttons are updated before the comparison, so a repeated call with the same dataset
// refreshes them and keeps the bookmark. For another dataset the old bookmark is dropped first, as
// it means nothing in the new one.
void TfmProfileDSP::SetProfManagerDataSet(DataSet *dataSet)
{
    for (QPushButton *button : {m_header->btnFirst, m_header->btnPrev, m_header->btnNext, m_header->btnLast})
        button->setVisible(dataSet != nullptr);
    m_quickView->SyncNavigationButtons(dataSet != nullptr);
    if (dataSet == m_profManagerDataSet)
        return;
    FreeManagerBookmark();
    m_profManagerDataSet = dataSet;
    TakeManagerBookmark();
}

// Remembers the current row as the one belonging to the shown profile. The flag tells a real
// bookmark from the default one stored for a missing, closed or empty result set.
void TfmProfileDSP::TakeManagerBookmark()
{
    m_hasManagerBookmark = m_profManagerDataSet && m_profManagerDataSet->isActive() && !m_profManagerDataSet->isEmpty();
    m_managerBookmark = m_hasManagerBookmark ? m_profManagerDataSet->bookmark() : Bookmark();
}

void TfmProfileDSP::FreeManagerBookmark()
{
    m_hasManagerBookmark = false;
    m_managerBookmark = Bookmark();
}

// Does nothing when the bookmark has become invalid, for example after its row went away, and the
// result set then stays where it is.
void TfmProfileDSP::GotoManagerBookmark()
{
    if (m_hasManagerBookmark && m_profManagerDataSet && m_profManagerDataSet->isActive()
        && m_profManagerDataSet->bookmarkValid(m_managerBookmark))
        m_profManagerDataSet->gotoBookmark(m_managerBookmark);
}

void TfmProfileDSP::NavigateFirst(bool quickView)
{
    navigate(MoveFirst, quickView);
}

void TfmProfileDSP::NavigatePrior(bool quickView)
{
    navigate(MovePrior, quickView);
}

void TfmProfileDSP::NavigateNext(bool quickView)
{
    navigate(MoveNext, quickView);
}

void TfmProfileDSP::NavigateLast(bool quickView)
{
    navigate(MoveLast, quickView);
}

// Reads the current row of the manager's dataset, which must not be null for a quick view move.
// Type "I" is checked against the individual tabs of the login and "C" against the company tabs;
// other types do not qualify.
bool TfmProfileDSP::rowQualifies(bool quickView) const
{
    if (!quickView)
        return true;
    const TLoginSecurity *login = Context().login;
    const Field *type = m_profManagerDataSet->findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    if (!login || !type)
        return false;
    const QString letter = type->asString();
    return (letter == u"I" && login->IndProfTabs().contains(ProfileTabType::ptQuickView))
           || (letter == u"C" && login->ComProfTabs().contains(ProfileTabType::ptQuickView));
}

// Settles open travelers and unsaved edits before it moves, then loads the new row and handles a
// failed load. Until the move itself, a return leaves the shown profile in place.
void TfmProfileDSP::navigate(int move, bool quickView)
{
    DataSet *rows = m_profManagerDataSet;
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    if ((move == MoveFirst || move == MovePrior) && rows->bof())
        return;
    if ((move == MoveNext || move == MoveLast) && rows->eof())
        return;
    if (m_travelerForm) {
        auto *traveler = qobject_cast<TfmKSBase *>(m_travelerForm.data());
        // An unchanged traveler form is closed without asking. One with changes, or of a class the
        // cast does not recognise, is brought forward and the move is given up.
        if (traveler && !traveler->RecordChanged()) {
            m_travelerForm->close();
        } else {
            MessagePresenter::instance().showInformation(
                this, LookupString(QStringLiteral("TRAVELERWINDOWOPENMSG"), QStringLiteral("A Traveler window is still open.")));
            GoToTravelerForm();
            return;
        }
    }

    const NavigationBusyCursor busy;
    // The user may have moved the manager's list meanwhile. Returning to the shown profile's row
    // makes Prior and Next count from it; First goes to a fixed row and does not need this.
    if (move != MoveFirst)
        GotoManagerBookmark();
    if (RecordChanged()) {
        const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
            this, LookupString(QStringLiteral("SAVEPROFILECHANGESQUESTION"), QStringLiteral("Save changes to profile?")));
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            // A refused or failed save ends the move here, so the edits stay in the window. The
            // answer No goes on and leaves them unsaved.
            try {
                if (!ApplyChanges())
                    return;
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(this, error.message());
                return;
            }
        }
    }
    if (quickView)
        m_quickView->SaveQuickViewListSettings();

    // Number, bookmark and flag are copied now because LoadManagerRow() overwrites the members
    // with the new row before it loads. The error branch below needs the old values.
    const qint64 shownProfileNo = IsNewRecord() ? -1 : RecordNo();
    const Bookmark shownRow = m_managerBookmark;
    const bool hadShownRow = m_hasManagerBookmark;
    // Moves over the rows that qualify; at the end of the rows the last (first) row stays when it
    // qualifies, otherwise the shown profile's row comes back.
    const auto seek = [&](bool forward) {
        // From an "I" row over "V" to "C", a quick view Next stops at "C" if the login has the
        // quick view for that type. Without quick view the loop ends at once, as each row
        // qualifies.
        while (!(forward ? rows->eof() : rows->bof()) && !rowQualifies(quickView))
            forward ? rows->next() : rows->prior();
        if ((forward ? rows->eof() : rows->bof()) && !rowQualifies(quickView))
            GotoManagerBookmark();
    };
    switch (move) {
    case MoveFirst:
        rows->first();
        while (!rows->eof() && !rowQualifies(quickView))
            rows->next();
        break;
    case MovePrior:
        // One step comes before the search, here and for Next. The shown row may qualify itself,
        // and seek() would otherwise stop on it.
        rows->prior();
        seek(false);
        break;
    case MoveNext:
        rows->next();
        seek(true);
        break;
    case MoveLast:
        rows->last();
        seek(false);
        break;
    }

    FreeManagerBookmark();
    SetRecordChanged(false);
    // Read before the load so that the handlers for a profile in use can name it to alreadyOpen().
    const qint64 rowProfileNo = rows->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    m_quickView->ShowLoadingNotice(true);
    try {
        LoadManagerRow();
    } catch (const ERecordAlreadyOpen &) {
        // The notice is taken down before the message appears, in this handler and the two after
        // it.
        m_quickView->ShowLoadingNotice(false);
        alreadyOpen(rowProfileNo);
        return;
    } catch (const DatabaseLockConflictError &) {
        m_quickView->ShowLoadingNotice(false);
        alreadyOpen(rowProfileNo);
        return;
    } catch (const Exception &error) {
        m_quickView->ShowLoadingNotice(false);
        MessagePresenter::instance().showError(this, error.message());
        // The window keeps the profile it showed, and the result set its row.
        m_managerBookmark = shownRow;
        m_hasManagerBookmark = hadShownRow;
        GotoManagerBookmark();
        // A new record was stored as -1 above, and there is no saved profile to load again for it.
        if (shownProfileNo >= 0) {
            try {
                m_alreadyOpen = true;
                LoadRecordNo(shownProfileNo);
            } catch (const Exception &again) {
                MessagePresenter::instance().showError(this, again.message());
            }
        }
        return;
    }
    m_quickView->AfterNavigation();
    m_quickView->ShowLoadingNotice(false);
}

// The callback is optional; without it the user gets the message alone before this window closes.
// navigate() returns straight after this call and leaves the window's state untouched.
void TfmProfileDSP::alreadyOpen(qint64 profileNo)
{
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("PROFILEALREADYOPENMSG"), QStringLiteral("This Profile is already open.")));
    if (m_bringToFront)
        m_bringToFront(profileNo);
    close();
}

// Expects the result set to stand on the row to load. The bookmark moves there before the checks
// that can throw, so a caller that wants to stay on the old profile has to put the old bookmark
// back, as navigate() does.
void TfmProfileDSP::LoadManagerRow()
{
    FreeManagerBookmark();
    TakeManagerBookmark();
    m_alreadyOpen = false;
    const qint64 profileNo = m_profManagerDataSet->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    // The same profile in two windows would make two sets of changes to one row.
    if (m_openElsewhere && m_openElsewhere(profileNo))
        throw ERecordAlreadyOpen(
            LookupString(QStringLiteral("PROFILEALREADYOPENMSG"), QStringLiteral("This Profile is already open.")));
    LoadRecordNo(profileNo);
    // Replaces the blank page once a profile is loaded; a tab that is already showing stays in
    // front.
    if (m_notebook->currentWidget() == m_blankPage)
        GoToTab(ProfileTabType::ptGeneral);
    if (m_rescards)
        RefreshRescardsDataset();
}
