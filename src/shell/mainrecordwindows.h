#pragma once

#include <QtGlobal>

class QMdiArea;
class QMenu;
class QWidget;
class TfmBaseTransactionRecord;

/**
 * The record windows of the main window's work area: found through the
 * Windows menu, where each has its item, in menu order; brought to the
 * front, and closed or freed the last opened first.
 */
class MainRecordWindows
{
public:
    MainRecordWindows(QMenu *windowsMenu, QMdiArea *area)
        : m_windowsMenu(windowsMenu)
        , m_area(area)
    {
    }

    /// The first record window in Windows-menu order that inherits `className` and shows record `recNo`.
    TfmBaseTransactionRecord *Find(const char *className, qint64 recNo) const;
    TfmBaseTransactionRecord *ProfileForm(qint64 recNo) const;
    /// The traveler window of record `recNo` whose property "ParentProfileNo" is `parentProfileNo`.
    TfmBaseTransactionRecord *TravelerForm(qint64 recNo, qint64 parentProfileNo) const;
    /// A traveler window whose property "ParentProfileNo" is `profileNo` is open.
    bool ProfileHasTravelerOpen(qint64 profileNo) const;
    /// Asks every open window that watches attachments, in Windows-menu order, to read back edited copies.
    void CheckAttachmentsChanged() const;
    /// Brings the profile window forward and answers it, or nullptr when it is not open.
    TfmBaseTransactionRecord *BringToFrontProfile(qint64 recNo) const;
    /// The parent profile first, then the traveler window.
    TfmBaseTransactionRecord *BringToFrontTraveler(qint64 recNo, qint64 parentProfileNo) const;
    /// Deletes the windows left in the area but `manager`'s, before the session and the cache they read go.
    void FreeAll(const QWidget *manager) const;
    /**
     * Closes every window of the area but `manager`, the last opened first,
     * each asking about its unsaved changes; a window that hands another back
     * as it closes (a reservation its res card) has that one asked in turn.
     * False, leaving the rest open, when one stays open.
     */
    bool CloseAll(const QWidget *manager) const;

private:
    QMenu *m_windowsMenu;
    QMdiArea *m_area;
};
