// The profile window's walk through the profile manager's result set.

#include "features/profiles/ui/profilewindownavigation.h"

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

// Unscoped, so that the values convert to the int parameter of navigate.
enum Move { MoveFirst, MovePrior, MoveNext, MoveLast };

class NavigationBusyCursor
{
public:
    // Override cursors are stacked, so each one set needs exactly one restore; the destructor
    // gives it on every return and exception.
    NavigationBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~NavigationBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice for one set.
    NavigationBusyCursor(const NavigationBusyCursor &) = delete;
    NavigationBusyCursor &operator=(const NavigationBusyCursor &) = delete;
};

} // namespace

// The buttons are updated before the comparison below, so they are right even when the same
// dataset is set again. Null hides them.
void ProfileWindowNavigation::SetProfManagerDataSet(DataSet *dataSet)
{
    for (QPushButton *button : {m_w.m_header->btnFirst, m_w.m_header->btnPrev, m_w.m_header->btnNext, m_w.m_header->btnLast})
        button->setVisible(dataSet != nullptr);
    m_w.m_quickView->SyncNavigationButtons(dataSet != nullptr);
    // Taking a new bookmark for the same dataset would replace the shown profile's row with
    // wherever the result set stands now.
    if (dataSet == m_w.m_profManagerDataSet)
        return;
    // The bookmark belongs to the old dataset, so it is dropped before the pointer changes.
    FreeManagerBookmark();
    m_w.m_profManagerDataSet = dataSet;
    TakeManagerBookmark();
}

// Only an open dataset with rows has a row to remember; otherwise the flag is false and
// GotoManagerBookmark does nothing.
void ProfileWindowNavigation::TakeManagerBookmark()
{
    m_hasManagerBookmark = m_w.m_profManagerDataSet && m_w.m_profManagerDataSet->isActive() && !m_w.m_profManagerDataSet->isEmpty();
    m_managerBookmark = m_hasManagerBookmark ? m_w.m_profManagerDataSet->bookmark() : Bookmark();
}

void ProfileWindowNavigation::FreeManagerBookmark()
{
    m_hasManagerBookmark = false;
    m_managerBookmark = Bookmark();
}

void ProfileWindowNavigation::GotoManagerBookmark()
{
    // The result set can be closed or refilled while this window is open, so the bookmark is
    // checked again before each use.
    if (m_hasManagerBookmark && m_w.m_profManagerDataSet && m_w.m_profManagerDataSet->isActive()
        && m_w.m_profManagerDataSet->bookmarkValid(m_managerBookmark))
        m_w.m_profManagerDataSet->gotoBookmark(m_managerBookmark);
}

void ProfileWindowNavigation::NavigateFirst(bool quickView)
{
    navigate(MoveFirst, quickView);
}

void ProfileWindowNavigation::NavigatePrior(bool quickView)
{
    navigate(MovePrior, quickView);
}

void ProfileWindowNavigation::NavigateNext(bool quickView)
{
    navigate(MoveNext, quickView);
}

void ProfileWindowNavigation::NavigateLast(bool quickView)
{
    navigate(MoveLast, quickView);
}

bool ProfileWindowNavigation::rowQualifies(bool quickView) const
{
    if (!quickView)
        return true;
    const TLoginSecurity *login = m_w.Context().login;
    const Field *type = m_w.m_profManagerDataSet->findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    if (!login || !type)
        return false;
    const QString letter = type->asString();
    return (letter == u"I" && login->IndProfTabs().contains(ProfileTabType::ptQuickView))
           || (letter == u"C" && login->ComProfTabs().contains(ProfileTabType::ptQuickView));
}

// Settles the open traveler window and unsaved changes first, then moves the result set, then
// loads its row. Every return before the move leaves the shown profile loaded.
void ProfileWindowNavigation::navigate(int move, bool quickView)
{
    DataSet *rows = m_w.m_profManagerDataSet;
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    if ((move == MoveFirst || move == MovePrior) && rows->bof())
        return;
    if ((move == MoveNext || move == MoveLast) && rows->eof())
        return;
    if (m_w.m_travelerForm) {
        auto *traveler = qobject_cast<TfmKSBase *>(m_w.m_travelerForm.data());
        // An unchanged traveler window is simply closed. A changed one, or a form that isn't a
        // TfmKSBase and so can't be asked, stops the move and is brought up.
        if (traveler && !traveler->RecordChanged()) {
            m_w.m_travelerForm->close();
        } else {
            MessagePresenter::instance().showInformation(
                &m_w, LookupString(QStringLiteral("TRAVELERWINDOWOPENMSG"), QStringLiteral("A Traveler window is still open.")));
            m_w.GoToTravelerForm();
            return;
        }
    }

    const NavigationBusyCursor busy;
    // The result set may have been moved since this profile was loaded, so prior and next have to
    // start from the shown profile's row.
    if (move != MoveFirst)
        GotoManagerBookmark();
    if (m_w.RecordChanged()) {
        const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
            &m_w, LookupString(QStringLiteral("SAVEPROFILECHANGESQUESTION"), QStringLiteral("Save changes to profile?")));
        // Cancel stops the move. No goes on, and the edits are given up when
        // SetRecordChanged(false) runs below.
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            try {
                // A save that returns false or throws also stops the move, so the edits stay in
                // the window.
                if (!m_w.ApplyChanges())
                    return;
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(&m_w, error.message());
                return;
            }
        }
    }
    if (quickView)
        m_w.m_quickView->SaveQuickViewListSettings();

    // Noted before anything moves, for the way back after a failed load. -1 marks a new record,
    // which has no number to load again.
    const qint64 shownProfileNo = m_w.IsNewRecord() ? -1 : m_w.RecordNo();
    // Copies, because FreeManagerBookmark and LoadManagerRow overwrite the members before a
    // failure can be known.
    const Bookmark shownRow = m_managerBookmark;
    const bool hadShownRow = m_hasManagerBookmark;
    // Moves over the rows that qualify; at the end of the rows the last (first) row stays when it
    // qualifies, otherwise the shown profile's row comes back.
    const auto seek = [&](bool forward) {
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
        rows->prior();
        seek(false);
        break;
    case MoveNext:
        rows->next();
        seek(true);
        break;
    case MoveLast:
        rows->last();
        // Searches backwards although the command is "last": after the last row, only earlier ones
        // are left to try.
        seek(false);
        break;
    }

    // Not dropped sooner, because seek may need it to return to the shown profile's row.
    FreeManagerBookmark();
    m_w.SetRecordChanged(false);
    const qint64 rowProfileNo = rows->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    m_w.m_quickView->ShowLoadingNotice(true);
    // C++ takes the first handler that matches, so the two "already open" cases stand before the
    // general one. They close the window, so only the general handler restores the old profile.
    try {
        LoadManagerRow();
    } catch (const ERecordAlreadyOpen &) {
        m_w.m_quickView->ShowLoadingNotice(false);
        alreadyOpen(rowProfileNo);
        return;
    } catch (const DatabaseLockConflictError &) {
        m_w.m_quickView->ShowLoadingNotice(false);
        alreadyOpen(rowProfileNo);
        return;
    } catch (const Exception &error) {
        m_w.m_quickView->ShowLoadingNotice(false);
        MessagePresenter::instance().showError(&m_w, error.message());
        // The window keeps the profile it showed, and the result set its row.
        m_managerBookmark = shownRow;
        m_hasManagerBookmark = hadShownRow;
        // Needs the two members restored above, as it reads the bookmark from them.
        GotoManagerBookmark();
        if (shownProfileNo >= 0) {
            try {
                // LoadManagerRow cleared this flag, so it is set again before the window's own
                // profile is reloaded. That reload goes straight to LoadRecordNo and skips the
                // check for other windows.
                m_w.m_alreadyOpen = true;
                m_w.LoadRecordNo(shownProfileNo);
            } catch (const Exception &again) {
                MessagePresenter::instance().showError(&m_w, again.message());
            }
        }
        return;
    }
    m_w.m_quickView->AfterNavigation();
    m_w.m_quickView->ShowLoadingNotice(false);
}

// Brings the window that has the profile to the front, if a callback for that is set, and then
// closes this one.
void ProfileWindowNavigation::alreadyOpen(qint64 profileNo)
{
    MessagePresenter::instance().showInformation(
        &m_w, LookupString(QStringLiteral("PROFILEALREADYOPENMSG"), QStringLiteral("This Profile is already open.")));
    if (m_w.m_bringToFront)
        m_w.m_bringToFront(profileNo);
    m_w.close();
}

// Remembers the new row before loading it, so when the load throws, the bookmark already names the
// new row and navigate has to put the old one back.
void ProfileWindowNavigation::LoadManagerRow()
{
    FreeManagerBookmark();
    TakeManagerBookmark();
    m_w.m_alreadyOpen = false;
    const qint64 profileNo = m_w.m_profManagerDataSet->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    // The same profile in two windows would make two sets of changes to one row.
    if (m_w.m_openElsewhere && m_w.m_openElsewhere(profileNo))
        throw ERecordAlreadyOpen(
            LookupString(QStringLiteral("PROFILEALREADYOPENMSG"), QStringLiteral("This Profile is already open.")));
    m_w.LoadRecordNo(profileNo);
    // Only a window still on its blank page is sent to the General tab; otherwise the user stays
    // on the same tab from profile to profile.
    if (m_w.m_notebook->currentWidget() == m_w.m_blankPage)
        m_w.GoToTab(ProfileTabType::ptGeneral);
    // Done after the load, when the window already holds the new profile.
    if (m_w.m_rescards)
        m_w.RefreshRescardsDataset();
}
