#pragma once

#include "ui/tfmksbase.h"

#include <QMdiArea>
#include <QMenu>
#include <QPointer>

/**
 * Base of every window that edits one stored record (profiles, travelers,
 * res cards, reservations, activities, receipts, inventory, settings). The
 * window shows either as a child window in the main window's MDI area,
 * listed in its Windows menu, or as a modal dialog.
 *
 * Callers create the window and call exactly one of ShowRecordMDIChild(),
 * ShowNewRecordMDIChild() or ShowRecordModal(). Descendants keep the
 * record's key and "new" state, load the record when SetRecordNo() is
 * called, copy it into the controls (DoAssignControlValues()) and back
 * (DoAssignFieldValues()), and write it to the database in their SaveRecord()
 * override or DoSaveRecord().
 *
 * Closing with unsaved changes asks "Save changes before closing?": Yes
 * closes when DoSaveRecord() succeeds (a failure is shown and keeps the
 * window open with its changes), No closes without saving, Cancel stays.
 * A new record that holds only the defaults it was shown with closes
 * without a question.
 */
class TfmBaseTransactionRecord : public TfmKSBase
{
    Q_OBJECT

public:
    /// `mdiArea` receives the window as a child; `windowsMenu` lists it (both optional).
    explicit TfmBaseTransactionRecord(QMdiArea *mdiArea, QMenu *windowsMenu = nullptr,
                                      QWidget *parent = nullptr);

    QMdiArea *MdiArea() const { return m_mdiArea; }
    QMenu *WindowsMenu() const { return m_windowsMenu; }
    bool IsNewRecord() const { return GetIsNewRecord(); }
    qint64 RecordNo() const { return GetRecordNo(); }

    /// Shows record `recNo` as a child window.
    virtual void ShowRecordMDIChild(qint64 recNo);
    /// Shows a new, empty record as a child window.
    void ShowNewRecordMDIChild();
    /// Shows record `recNo` modally and answers the dialog's result.
    int ShowRecordModal(qint64 recNo);

    /**
     * False, writing nothing, when ProcessMandatoryFields() refuses; else
     * DoAssignFieldValues(), the record is no longer new and unchanged, and
     * the Windows-menu item takes GetDefaultMenuItemText(). Writing to the
     * database is the descendant's business.
     */
    virtual bool SaveRecord();

    /// A modal window is a top-level dialog; one that is not is a child of the MDI area.
    void SetIsModal(bool modal) override;
    bool FormCloseQuery() override;

protected:
    virtual bool ProcessMandatoryFields();
    /// Fills the defaults of a new record; nothing in the base.
    virtual void DoPrepareNewRecord();
    virtual bool GetIsNewRecord() const = 0;
    virtual void SetIsNewRecord(bool isNew) = 0;
    virtual qint64 GetRecordNo() const = 0;
    /// Loads the record with that number.
    virtual void SetRecordNo(qint64 recordNo) = 0;
    /// Copies the loaded record into the controls.
    virtual void DoAssignControlValues() = 0;
    /// The caption of the window's Windows-menu item.
    virtual QString GetDefaultMenuItemText() = 0;
    virtual int GetDefaultMenuItemIconIndex() = 0;
    /// The save run when the user answers Yes on close.
    virtual bool DoSaveRecord() = 0;
    /// Default size and position; nothing in the base.
    virtual void SetDefaultBounds();
    /// Copies the controls back into the record's data.
    virtual void DoAssignFieldValues() = 0;

    void FormCreate() override;

private:
    void showAsChild();

    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
};
