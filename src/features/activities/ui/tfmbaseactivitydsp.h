#pragma once

#include "ui/tfmbasetransactionrecord.h"

#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>

class ActivityRecord;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDMAppServerClient;
class TKSCache;
class TLoginSecurity;
class TActMandatoryField;
class TVLProfileEdit;
class TdmKSPLookupItemsClient;
class TVlDateEdit;
class TVlLookupRecord;
class TdmSelectProfileClient;
class TdmSelectRescardClient;

/// What an activity window takes from the program.
struct ActivityFormContext
{
    TDMAppServerClient *connection = nullptr;
    const TLoginSecurity *login = nullptr;
    /// The active login names "Login Name" lists.
    std::function<QStringList()> loginNames;
    /// After a save: the open windows that list the activities of the profile and of the res card (-1: none) reload.
    std::function<void(qint64 profileNo, qint64 rescardNo)> activitySaved;
    /// The agency's lookup lists (reminder types and subjects) with their lengths and free-text flags.
    TdmKSPLookupItemsClient *lookupItems = nullptr;
    /// The agency's field rules of reminders; none: no rule.
    std::function<const TActMandatoryField *()> reminderRules;
    /// The agency's field rules of notes and of mailers; none: no rule.
    std::function<const TActMandatoryField *()> noteRules;
    std::function<const TActMandatoryField *()> mailerRules;
    /// The agency's default of a new reminder's alarm.
    std::function<bool()> alarmDefault;
    /// After a reminder is saved: the main window counts the due alarms again.
    std::function<void()> checkForActiveAlarms;

    /// The logged-in program's connection, login and login names; the res card windows reload their Activities tab.
    static ActivityFormContext FromCache(TKSCache &cache);
};

/**
 * The record window of one activity (a reminder, note or mailer) in its own
 * window: its date, the client profile with the client's address, phone and
 * e-mail, the res card, the details and the login it is assigned to. Times
 * are shown in local time and stored in UTC (a to-do keeps its bare date).
 * The typed windows of reminders, notes and mailers build on it.
 *
 * Apply saves and reloads the activity; Ok saves and closes. A save the
 * server refuses says "Error Saving Activity: " and why; the window keeps
 * the change and its changed mark, so closing still asks. Without write
 * access to the activity's type the window is read-only.
 */
class TfmBaseActivityDSP : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    /// `newActType` is the type a new activity of this window gets; a loaded one keeps its own.
    TfmBaseActivityDSP(ActivityFormContext context, int newActType, QMdiArea *mdiArea, QMenu *windowsMenu,
                       QWidget *parent = nullptr);
    ~TfmBaseActivityDSP() override;

    /// PROFILENO of the linked profile; -1 without one.
    qint64 ProfileNo() const;
    /// Links the profile (negative: none), filters the res card look-up to it and shows its address.
    void SetProfileNo(qint64 value);
    /// The linked res card; -1 without one.
    qint64 ResCardNo() const;
    /// Links the res card; a number that is not found raises "Invalid Record Number".
    void SetResCardNo(qint64 value);
    qint64 ActivityNo() const;
    qint64 ActDateTimeNo() const;
    QString GetProfileName() const;
    int ActivityType() const;

    /// Places the window among the other activity windows, then shows activity `recNo`.
    void ShowRecordMDIChild(qint64 recNo) override;
    /**
     * Refuses without a profile ("Please assign the activity to a valid
     * Profile"), then writes and applies the activity; the changed mark is
     * cleared only once the server accepted it.
     */
    bool SaveRecord() override;

    /// The rows of "fmBaseActivityDSP", which the typed windows share.
    void Translate() override;

    void OkClicked();
    void ApplyClicked();
    void CloseClicked();
    void GoToProfile();
    void GoToResCard();
    /**
     * The activity detail report of the saved activity, shown in the report
     * preview; with unsaved changes "Please save changes before continuing."
     * instead. Answers whether the preview opened.
     */
    bool PrintDetail();

    QFrame *pnlHeader = nullptr;
    QLabel *lblHeader = nullptr;
    QToolButton *btnGoToProfile = nullptr;
    QToolButton *btnPrintDetail = nullptr;
    QLabel *lblAddress[5] = {};
    QLabel *lblPhoneCaption = nullptr;
    QLabel *lblPhone = nullptr;
    QLabel *lblEmailCaption = nullptr;
    QLabel *lblEmail = nullptr;
    TVlDateEdit *edDate = nullptr;
    TVLProfileEdit *edProfile = nullptr;
    TVlLookupRecord *edResCard = nullptr;
    QToolButton *btnGoToResCard = nullptr;
    QPlainTextEdit *mmDetails = nullptr;
    QLabel *lblCreateDateCaption = nullptr;
    QLabel *lblCreateDate = nullptr;
    QLabel *lblCreateUserCaption = nullptr;
    QLabel *lblCreateUser = nullptr;
    QComboBox *cbLoginName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void FormCreate() override;
    void InitControls() override;
    void ClearForm() override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;
    void DoPrepareNewRecord() override;
    bool GetIsNewRecord() const override;
    void SetIsNewRecord(bool isNew) override;
    qint64 GetRecordNo() const override;
    void SetRecordNo(qint64 recordNo) override;
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return -1; }
    bool DoSaveRecord() override;
    void SetDefaultBounds() override;
    void DoAssignFieldValues() override;
    /// The time of day a saved date takes; the typed windows give their time edit's. The base keeps the loaded one.
    virtual QTime ActivityTimeOfDay() const { return m_loadedTime; }

    const ActivityFormContext &Context() const { return m_context; }
    ActivityRecord &Record() { return *m_record; }

private:
    void buildForm();
    void applyWriteAccess();
    void connectControls();
    void profileEdited();
    /// Reads the profile's row (negative: none) and follows it, leaving the profile edit as it is.
    void linkProfile(qint64 value);
    void refreshAddress();
    void rescardFound(QString &text);
    bool mayOpenRescardsOfType(const QString &profileType) const;
    void refreshGoToProfile();
    bool dateMissing();
    QString loginName() const;

    ActivityFormContext m_context;
    int m_newActType;
    std::unique_ptr<ActivityRecord> m_record;
    std::unique_ptr<TdmSelectProfileClient> m_profileSearch;
    std::unique_ptr<TdmSelectProfileClient> m_profileRow;
    std::unique_ptr<TdmSelectRescardClient> m_rescards;
    bool m_isNewRecord = false;
    QTime m_loadedTime;
};
