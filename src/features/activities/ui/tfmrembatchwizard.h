#pragma once

#include "features/activities/client/batchreminders.h"
#include "ui/tfmksbase.h"

#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMAppServerClient;
class TLoginSecurity;
class TdmKSPLookupItemsClient;
class TfmBatchReminderInstance;

/**
 * "Batch Reminder": runs one of the agency's reminder batches for a res
 * card. The chosen batch is dated from today or the res card's dates, the
 * agent edits and ticks its reminders on a working copy (the stored batch
 * never changes), and one reminder activity is created per ticked line.
 * Calendar e-mail is offered once the program can send it.
 */
class TfmRemBatchWizard : public TfmKSBase
{
    Q_OBJECT

public:
    TfmRemBatchWizard(TDMAppServerClient *connection, const TLoginSecurity *login, QWidget *parent = nullptr);
    ~TfmRemBatchWizard() override;

    /// The res card the reminders are for, with its create, start and end date as the res card shows them.
    /// The agency's lookup items: the reminder types (category 20) and subjects (category 30) of the entry dialog.
    void SetLookupItems(TdmKSPLookupItemsClient *items) { m_lookupItems = items; }
    void SetRescard(qint64 profileNo, qint64 rescardNo, const QString &createDate, const QString &startDate,
                    const QString &returnDate);
    /// Shows the batch chooser; true when a batch was chosen (and taken).
    bool LoadBatch();
    /// Takes batch `index` of the loaded batches: dated for this run, copied, shown.
    void ChooseBatch(int index);
    /// Shows the wizard modally.
    void Execute();
    /// Whether the last run created reminders.
    bool RanBatch() const { return m_ranBatch; }
    /// The loaded batches.
    const std::vector<TBatchReminderBuffer> &Batches() const { return m_batches; }
    /// The working copy the wizard edits.
    TBatchReminderBuffer &Batch() { return m_work; }
    /// The default "send to e-mail calendar" would have for the chosen batch.
    bool EmailCalendarDefaultValue() const { return m_emailDefault; }

    /// Toggles the tick of `row`: a ticked line is unticked, an unticked one ticked only with a date.
    void ToggleRow(int row);
    void btnAddClick();
    void btnModClick();
    void btnDelClick();
    void btnUpClick();
    void btnDownClick();
    /// "Create Reminders".
    void btnRunClick();
    /// "Cancel".
    void btnCloseClick();

    QComboBox *cbBatchName = nullptr;
    QLineEdit *edDescription = nullptr;
    QTableWidget *sReminders = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnMod = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnRun = nullptr;
    QPushButton *btnClose = nullptr;
    QCheckBox *ckSendToCalendar = nullptr;

    /// The date PrepareBatchForRun takes as today; the clock's when null (tests set it).
    QDate Today;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Offers the agency's reminder types and subjects in the entry dialog.
    void prepareEntry(TfmBatchReminderInstance &entry) const;
    QString currentLogin() const;
    void cbBatchNameChange(int index);
    void takeBatch(int index);
    /// The e-mail questions of a calendar run; false when the user stops. `sendCalendar`: calendars go out.
    bool calendarChecks(bool &sendCalendar);
    void fillGrid();
    /// Opens the entry dialog on `reminder`; true on OK (the reminder then holds its fields).
    bool editReminder(TReminderBuffer &reminder);
    int currentTemplateRow() const;
    void selectRow(int row);
    QStringList loginNames();

    TDMAppServerClient *m_connection;
    const TLoginSecurity *m_login;
    TdmKSPLookupItemsClient *m_lookupItems = nullptr;
    qint64 m_profileNo = 0;
    qint64 m_rescardNo = -1;
    QString m_createDate, m_startDate, m_returnDate;
    std::vector<TBatchReminderBuffer> m_batches;
    int m_origBatch = -1;
    TBatchReminderBuffer m_work;
    bool m_ranBatch = false;
    bool m_clickedBox = false;
    bool m_emailDefault = false;
    bool m_filling = false;
    QStringList m_loginNames;
    bool m_loginNamesRead = false;
};
