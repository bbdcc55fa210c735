#pragma once

#include "features/admin/client/activitysetvalue.h"
#include "features/admin/client/globalmodifycollists.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlobalModifyPageHost;
class GlobalModifyRunPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class TdmActivityClient;
class TVlDateEdit;

/**
 * The "Activities" page: one column set on every activity of one type
 * (reminders, notes or mailers), or the activities of one type converted to
 * another, each activity loaded, changed and saved on its own. Activities of
 * another type, and those whose save fails, are skipped and the run goes on.
 */
class GlobalModifyActivityPage : public QWidget
{
    Q_OBJECT

public:
    struct Sources
    {
        /// An activity editing model on the program's connection.
        std::function<std::unique_ptr<TdmActivityClient>()> newActivityModule;
        /// The logged-in user, recorded as the agent completing a mailer's response.
        QString loginName;
        QStringList loginNames;
        QStringList reminderTypes;
        QStringList reminderSubjects;
        QStringList noteSubjects;
        QStringList mailerSubjects;
        QStringList mailerTypes;
    };

    GlobalModifyActivityPage(GlobalModifyPageHost &host, Sources sources, QWidget *parent = nullptr);
    ~GlobalModifyActivityPage() override;

    QGroupBox *gActDetails = nullptr;
    QComboBox *cbActivityFunc = nullptr;
    QGroupBox *rgActivityType = nullptr;
    QRadioButton *rbReminders = nullptr;
    QRadioButton *rbNotes = nullptr;
    QRadioButton *rbMailers = nullptr;
    QLabel *lbActModify = nullptr;
    QComboBox *cbActivityFieldToModify = nullptr;
    QLabel *lbActivitySetValue = nullptr;
    QGroupBox *gbActDateFuncs = nullptr;
    QRadioButton *rbChangeDate = nullptr;
    TVlDateEdit *edChangeActDateValue = nullptr;
    QRadioButton *rbAdjustHours = nullptr;
    QSpinBox *edShiftHours = nullptr;
    QComboBox *edActTimeValue = nullptr;
    QLabel *lbStartTime = nullptr;
    QComboBox *edActStartTimeValue = nullptr;
    QLabel *lbActDuration = nullptr;
    QComboBox *icActDurationValue = nullptr;
    QCheckBox *chkActSetAlarm = nullptr;
    QComboBox *icActAlarmValue = nullptr;
    QCheckBox *chkActCheckValue = nullptr;
    TVlDateEdit *edActCompletedDateValue = nullptr;
    QComboBox *cbActComboValue = nullptr;
    QPlainTextEdit *mmActMemoValue = nullptr;
    GlobalModifyRunPanel *pnResultsActivity = nullptr;

private:
    /// What a column's editor is.
    enum class Editor { Date, Time, ToDo, Login, Priority, Private, Lookup, Completed, Response, Remarks };
    struct Column
    {
        Editor editor;
        QStringList lookups;
    };

    int activityType() const;
    bool converting() const { return cbActivityFunc->currentIndex() == 1; }
    /// The chosen column of the chosen type; null in "Convert Type" mode or with none chosen.
    const Column *column() const;
    QString fieldOf(int position) const;
    void arrangeActivityFunction();
    void arrangeActivityEditors();
    void arrangeCheckEditors();
    void chkActSetAlarmClick();
    bool validateActivityDates();
    ActivitySetValue::Change change() const;
    void btnDoActModifyClick();

    GlobalModifyPageHost &m_host;
    Sources m_sources;
    QList<Column> m_columns[3];
    TGlobalModActivityReminderColList m_reminderCols;
    TGlobalModActivityNoteColList m_noteCols;
    TGlobalModActivityMailerColList m_mailerCols;
    QList<QWidget *> m_editors;
    std::unique_ptr<TdmActivityClient> m_activity;
};
