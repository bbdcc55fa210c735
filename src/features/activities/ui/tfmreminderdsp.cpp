/*
 * Builds and runs the window for one reminder on top of the base activity window, from control
 * creation through loading to storing. The constructor creates the extra controls before
 * connecting them, and FormCreate later fills the lists and brings the boxes into agreement. The
 * to-do, alarm, completion and login boxes depend on one another, so each has a rule method that
 * toggles and loading both go through. On saving, ProcessMandatoryFields runs first and leaves the
 * calendar answer in m_doICal; DoAssignFieldValues writes one record per checked login; SaveRecord
 * then keeps the new keys and sends the mails.
 */
#include "features/activities/ui/tfmreminderdsp.h"

#include "features/activities/client/activityrecord.h"
#include "features/activities/client/activitywindowrules.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/ui/activityformparts.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/reference/client/manditoryfields.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

// Lookup category that loadLookupLists hands over with the reminder type list; the subject list
// uses the one below, so the two combos must not swap them.
constexpr qint64 ReminderTypeCategory = 20;
constexpr qint64 ReminderSubjectCategory = 30;
// Spacing in minutes of the start time list. SelectClosestTime picks an entry of that list, so a
// time between two entries is shown as the nearer one, and ActivityTimeOfDay reads back the listed
// entry.
constexpr int TimeStepMinutes = 15;

// Looks the text up under the class name as a fixed translation context, which lets free functions
// and members share one set of translations. A changed context string would leave the existing
// translations unfound.
QString reminderText(const char *text)
{
    return QCoreApplication::translate("TfmReminderDSP", text);
}

/// The form layout of the base window that holds `field`.
QFormLayout *formOf(QWidget *window, QWidget *field)
{
    // indexOf gives -1 for a widget the layout does not hold itself, so the search goes on to the
    // next form. The result is null when no form holds the field, and callers test for that before
    // they touch a row.
    for (QFormLayout *form : window->findChildren<QFormLayout *>())
        if (form->indexOf(field) >= 0)
            return form;
    return nullptr;
}

/// The box layout of the base window that holds `widget`.
QBoxLayout *rowOf(QWidget *window, QWidget *widget)
{
    // Same search as formOf, for box layouts; the constructor uses it to find the row of the Ok
    // button.
    for (QBoxLayout *row : window->findChildren<QBoxLayout *>())
        if (row->indexOf(widget) >= 0)
            return row;
    return nullptr;
}

// Turns the fractional minutes of an interval box into the whole number that is stored. std::round
// takes halves away from zero, so 22.5 becomes 23.
int roundedMinutes(double minutes)
{
    // The limit is tested while the value is still a double, because converting a double too large
    // for int is undefined behaviour. Larger values become INT_MAX.
    const double rounded = std::round(minutes);
    return rounded > double(INT_MAX) ? INT_MAX : int(rounded);
}

} // namespace

// The controls must exist before connectReminderControls runs, since it dereferences their
// pointers. Values set while building therefore reach no rule method; FormCreate applies the rules
// once the lists are filled.
TfmReminderDSP::TfmReminderDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseActivityDSP(std::move(context), 0, mdiArea, windowsMenu, parent)
{
    setObjectName(QStringLiteral("fmReminderDSP"));
    setWindowTitle(reminderText("Reminder"));
    lblHeader->setText(reminderText("Reminder"));
    buildReminderControls();
    connectReminderControls();
}

TfmReminderDSP::~TfmReminderDSP() = default;

void TfmReminderDSP::buildReminderControls()
{
    // The base window owns the date field and its caption, so the caption is found through the
    // form layout and reworded. Nothing happens if the field sits in no form or its label is not a
    // QLabel.
    if (QFormLayout *form = formOf(this, edDate))
        if (auto *caption = qobject_cast<QLabel *>(form->labelForField(edDate)))
            caption->setText(reminderText("Date of Reminder"));

    lblStartTime = Named(new QLabel(reminderText("Start Time"), this), "lblStartTime");
    cbStartTime = Named(new QComboBox(this), "cbStartTime");
    ActivityFormParts::FillTimeList(cbStartTime, TimeStepMinutes);
    ActivityFormParts::SelectClosestTime(cbStartTime, QTime(12, 0));
    lblDuration = Named(new QLabel(reminderText("Duration"), this), "lblDuration");
    icDuration = Named(new TIntervalComboBox(this), "icDuration");
    // A duration is counted in minutes and hours: the day choices go, "45 minutes" comes after "30 minutes".
    for (const QString &day : {QStringLiteral("1 day"), QStringLiteral("2 days")})
        icDuration->removeItem(icDuration->findText(day));
    // findText gives -1 for a missing entry, so the new one lands at index 0 when "30 minutes" is
    // not listed. With "30 minutes" at index 2 it goes in at index 3.
    icDuration->insertItem(icDuration->findText(QStringLiteral("30 minutes")) + 1, QStringLiteral("45 minutes"));
    icDuration->SetAsMinutes(15);
    ckToDo = Named(new QCheckBox(reminderText("To Do (Timeless)"), this), "ckToDo");
    cbPriority = Named(new QComboBox(this), "cbPriority");
    // The position in this list is the stored priority: 0 High, 1 Medium, 2 Low.
    // writeReminderFields saves the index and DoAssignControlValues selects by it, so reordering
    // the entries would change the meaning of stored reminders.
    cbPriority->addItems({reminderText("High"), reminderText("Medium"), reminderText("Low")});
    cbPriority->setCurrentIndex(1);
    ckPrivate = Named(new QCheckBox(reminderText("Private"), this), "ckPrivate");
    auto *typeCaption = Named(new QToolButton(this), "btnReminderTypeCaption");
    typeCaption->setText(reminderText("Reminder Type"));
    typeCaption->setAutoRaise(true);
    cbReminderType = Named(new QComboBox(this), "cbReminderType");
    auto *subjectCaption = Named(new QToolButton(this), "btnSubjectCaption");
    subjectCaption->setText(reminderText("Subject"));
    subjectCaption->setAutoRaise(true);
    cbSubject = Named(new QComboBox(this), "cbSubject");
    // The boxes must become editable before the length limits below, because lineEdit() is null
    // for a combo that is not editable. NoInsert keeps typed text from being added to the list.
    for (QComboBox *box : {cbReminderType, cbSubject}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    cbReminderType->lineEdit()->setMaxLength(20);
    cbSubject->lineEdit()->setMaxLength(50);
    // The captions are buttons: a click reloads both lookup lists, whichever caption was used, and
    // then puts the focus in the box beside it unless that box is disabled.
    const auto reloadOnClick = [this](QToolButton *caption, QComboBox *box) {
        connect(caption, &QToolButton::clicked, this, [this, box] {
            loadLookupLists();
            if (box->isEnabled())
                box->setFocus();
        });
    };
    reloadOnClick(typeCaption, cbReminderType);
    reloadOnClick(subjectCaption, cbSubject);

    ckSetAlarm = Named(new QCheckBox(reminderText("Set Alarm"), this), "ckSetAlarm");
    ckSetAlarm->setChecked(true);
    icAlarmOffset = Named(new TIntervalComboBox(this), "icAlarmOffset");
    lblAlarmPrior = Named(new QLabel(reminderText("prior to scheduled time of Reminder"), this), "lblAlarmPrior");
    ckCompleted = Named(new QCheckBox(reminderText("Completed"), this), "ckCompleted");
    edCompletionDate = Named(new TVlDateEdit(this), "edCompletionDate");

    auto *grid = new QGridLayout;
    grid->addWidget(lblStartTime, 0, 0);
    grid->addWidget(cbStartTime, 0, 1);
    grid->addWidget(lblDuration, 0, 2);
    grid->addWidget(icDuration, 0, 3);
    grid->addWidget(ckToDo, 0, 4);
    grid->addWidget(new QLabel(reminderText("Priority"), this), 1, 0);
    grid->addWidget(cbPriority, 1, 1);
    grid->addWidget(ckPrivate, 1, 2);
    grid->addWidget(typeCaption, 2, 0);
    grid->addWidget(cbReminderType, 2, 1, 1, 4);
    grid->addWidget(subjectCaption, 3, 0);
    grid->addWidget(cbSubject, 3, 1, 1, 4);
    grid->addWidget(ckSetAlarm, 4, 0);
    grid->addWidget(icAlarmOffset, 4, 1);
    grid->addWidget(lblAlarmPrior, 4, 2, 1, 3);
    grid->addWidget(ckCompleted, 5, 0);
    grid->addWidget(edCompletionDate, 5, 1);
    grid->setColumnStretch(4, 1);
    // The grid goes directly above the details memo. Were the memo not an item of this layout,
    // indexOf would give -1 and insertLayout would append the grid at the end.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertLayout(layout->indexOf(mmDetails), grid);

    // A new reminder is assigned with the check list, an existing one shows its login in the combo.
    clLogins = Named(new TVLComboCheckList(this), "clLogins");
    clLogins->SetShowNone(true);
    clLogins->setVisible(false);
    // The check list gets its own row right below the login combo, under the same caption. Just
    // one of the two rows is meant to show: DoPrepareNewRecord and DoAssignControlValues switch
    // them, row and widget together.
    if (QFormLayout *form = formOf(this, cbLoginName)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(cbLoginName, &row, &role);
        form->insertRow(row + 1, reminderText("Login Name"), clLogins);
        form->setRowVisible(clLogins, false);
    }

    ckUpdateCalendar =
        Named(new QCheckBox(reminderText("Update E-mail Calendar after Saving Changes"), this), "ckUpdateCalendar");
    if (QBoxLayout *buttons = rowOf(this, btnOk))
        buttons->insertWidget(buttons->indexOf(btnOk), ckUpdateCalendar);
}

void TfmReminderDSP::connectReminderControls()
{
    // Toggles run the rule of their box whether the user or the code changed it, so a setChecked
    // that changes the state already has the dependent controls adjusted when it returns.
    connect(ckToDo, &QCheckBox::toggled, this, [this] { applyToDoRule(); });
    connect(ckSetAlarm, &QCheckBox::toggled, this, [this] { applyAlarmRule(); });
    // Today's date and the cleared alarm and calendar boxes are meant for a user who ticks
    // Completed. While a record is loading they are skipped, or a reminder finished last week
    // would be given today's date. The completion rule runs in both cases.
    connect(ckCompleted, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked && LoadingRecord() == 0) {
            edCompletionDate->SetDate(QDate::currentDate());
            ckSetAlarm->setChecked(false);
            ckUpdateCalendar->setChecked(false);
        }
        applyCompletionRule();
    });
    connect(clLogins, &TVLComboCheckList::OnValueChanged, this, [this] {
        if (LoadingRecord() == 0)
            SetRecordChanged(true);
        applyLoginRule();
    });
    // Registers the controls for change tracking. The login check list is left out because its own
    // handler above marks the record as changed. A new input control has to be added here, and in
    // SetControlsEnabled if it follows the read-only state.
    for (QWidget *control : std::initializer_list<QWidget *>{cbStartTime, icDuration, ckToDo, cbPriority, ckPrivate,
                                                             cbReminderType, cbSubject, ckSetAlarm, icAlarmOffset,
                                                             ckCompleted, edCompletionDate, ckUpdateCalendar})
        watchForChanges(control);
}

void TfmReminderDSP::FormCreate()
{
    // The base runs first because the names for the check list are copied from its login combo.
    // Both then offer the same logins in the same order.
    TfmBaseActivityDSP::FormCreate();
    const LoadingScope loading(*this);
    QStringList names;
    for (int i = 0; i < cbLoginName->count(); ++i)
        names << cbLoginName->itemText(i);
    clLogins->SetItems(names);
    SetStartTime(QTime::currentTime());
    cbPriority->setCurrentIndex(1);
    loadLookupLists();
    // The calendar box is usable only if a mailer is installed by the time the form is created.
    // SetControlsEnabled leaves this box alone, and refreshCalendarDefault does not tick it while
    // it is disabled.
    ckUpdateCalendar->setEnabled(ReminderCalendarMailer::Instance() != nullptr);
    applyToDoRule();
    applyAlarmRule();
    applyCompletionRule();
}

void TfmReminderDSP::loadLookupLists()
{
    // Without a lookup client the combos keep what they have, and the user can still type a text.
    // Besides FormCreate, a click on either caption comes here to fetch the lists again.
    TdmKSPLookupItemsClient *items = Context().lookupItems;
    if (!items)
        return;
    const auto load = [items](QComboBox *box, const LookupList &list, qint64 category) {
        ActivityFormParts::LoadLookupCombo(*items, box, list, category);
    };
    load(cbReminderType, items->ReminderTypeItemList(), ReminderTypeCategory);
    load(cbSubject, items->ReminderRegardingItemList(), ReminderSubjectCategory);
}

void TfmReminderDSP::SetStartTime(const QTime &time)
{
    ActivityFormParts::SelectClosestTime(cbStartTime, time);
}

void TfmReminderDSP::SetDateAndTime(const QDateTime &dateTime)
{
    // The writes count as loading, so handlers that test LoadingRecord() do not take a preset date
    // and time for the user's input.
    const LoadingScope loading(*this);
    edDate->SetDate(dateTime.date());
    SetStartTime(dateTime.time());
}

QString TfmReminderDSP::currentLogin() const
{
    return Context().login ? Context().login->LoginName() : QString();
}

// --- the rules of the boxes ----------------------------------------------------------------------

void TfmReminderDSP::applyToDoRule()
{
    // A to-do has no time of day, hence no start, no duration and no alarm. Unticking it brings
    // the time controls back but does not tick the alarm again, since its former state is not
    // kept.
    const bool toDo = ckToDo->isChecked();
    if (toDo)
        ckSetAlarm->setChecked(false);
    for (QWidget *control : std::initializer_list<QWidget *>{lblStartTime, cbStartTime, lblDuration, icDuration})
        control->setVisible(!toDo);
    ckSetAlarm->setEnabled(!ReadOnlyMode() && !toDo && !ckCompleted->isChecked());
    // Called directly because the toggled signal stays silent when the alarm box was already
    // clear, and the offset controls must still follow the to-do state.
    applyAlarmRule();
}

void TfmReminderDSP::applyAlarmRule()
{
    // Shows the offset for a ticked alarm and resets its value: 0 minutes with the alarm on, 15
    // with it off. The reset happens on each call, so a stored offset has to be written after the
    // last call of this method. A stored 30 set before it would turn into 0.
    const bool alarm = ckSetAlarm->isChecked();
    icAlarmOffset->setVisible(alarm);
    lblAlarmPrior->setVisible(alarm);
    icAlarmOffset->SetAsMinutes(alarm ? 0 : 15);
    const bool enabled = !ReadOnlyMode() && alarm && !ckToDo->isChecked() && !ckCompleted->isChecked();
    icAlarmOffset->setEnabled(enabled);
    lblAlarmPrior->setEnabled(enabled);
}

void TfmReminderDSP::applyCompletionRule()
{
    // Uses the same conditions as applyAlarmRule but leaves the offset value alone. That is why
    // DoAssignControlValues can call it after it has filled in the stored offset.
    edCompletionDate->setVisible(ckCompleted->isChecked());
    ckSetAlarm->setEnabled(!ReadOnlyMode() && !ckToDo->isChecked() && !ckCompleted->isChecked());
    const bool enabled = !ReadOnlyMode() && ckSetAlarm->isChecked() && !ckToDo->isChecked() && !ckCompleted->isChecked();
    icAlarmOffset->setEnabled(enabled);
    lblAlarmPrior->setEnabled(enabled);
}

void TfmReminderDSP::applyLoginRule()
{
    // The rule concerns new reminders, where the check list is in use; for an existing one the
    // state of Apply is left as it was. isHidden() reads the widget's own flag, so the rule also
    // works before the window is on screen, when isVisible() would still be false.
    if (clLogins->isHidden())
        return;
    // Several logins are saved with Ok, which stores one reminder each.
    btnApply->setEnabled(!ReadOnlyMode() && RecordChanged() && clLogins->CheckedCount() <= 1);
}

void TfmReminderDSP::RecordChangedColors(bool changed)
{
    // The login rule runs after the base so that its word on Apply is the last one: with two
    // logins checked, Apply ends up disabled although the record has changed. The pointer is null
    // until the controls are built.
    TfmBaseActivityDSP::RecordChangedColors(changed);
    if (clLogins)
        applyLoginRule();
}

void TfmReminderDSP::refreshCalendarDefault(const QString &login)
{
    const TLoginSecurity *me = Context().login;
    // True when the reminder belongs to the logged-in user, compared without regard to case, and
    // that user's profile has an address that is not blank. With no login it is false.
    const bool ownWithEmail = me && login.compare(me->LoginName(), Qt::CaseInsensitive) == 0
                              && !me->UserProfileEmail().trimmed().isEmpty();
    // The default depends on the completed, to-do and alarm boxes, so callers set those first and
    // refresh last.
    const bool checked = ActivityWindowRules::CalendarEmailDefault(
        ownWithEmail, ckCompleted->isChecked(), me ? me->ExportToEmailCalendar() : 0, ckToDo->isChecked(),
        ckSetAlarm->isChecked());
    ckUpdateCalendar->setChecked(checked && ckUpdateCalendar->isEnabled());
}

// --- the form ------------------------------------------------------------------------------------

void TfmReminderDSP::ClearForm()
{
    TfmBaseActivityDSP::ClearForm();
    edDate->SetDate(QDate());
    cbPriority->setCurrentIndex(1);
    icDuration->SetAsMinutes(15);
    ckToDo->setChecked(false);
    // The alarm default comes from the context's callback, asked anew each time. A context without
    // one gets a ticked alarm.
    ckSetAlarm->setChecked(Context().alarmDefault ? Context().alarmDefault() : true);
}

void TfmReminderDSP::SetColors(const QColor &color)
{
    TfmBaseActivityDSP::SetColors(color);
    for (QWidget *control : std::initializer_list<QWidget *>{cbStartTime, icDuration, cbPriority, cbReminderType,
                                                             cbSubject, icAlarmOffset})
        SetControlColor(color, control);
    for (QWidget *control : std::initializer_list<QWidget *>{edCompletionDate, clLogins})
        EditControls::SetBackground(control, color);
}

void TfmReminderDSP::SetControlsEnabled(bool enabled)
{
    TfmBaseActivityDSP::SetControlsEnabled(enabled);
    for (QWidget *control : std::initializer_list<QWidget *>{ckToDo, cbStartTime, icDuration, cbPriority, ckPrivate,
                                                             cbReminderType, cbSubject, edCompletionDate, clLogins,
                                                             ckCompleted})
        control->setEnabled(enabled);
    // The alarm controls cannot simply follow the argument: enabling the form must not open the
    // alarm of a to-do or a completed reminder. The offset then follows the state just set on the
    // alarm box.
    ckSetAlarm->setEnabled(enabled && !ckToDo->isChecked() && !ckCompleted->isChecked());
    const bool offset = ckSetAlarm->isEnabled() && ckSetAlarm->isChecked();
    icAlarmOffset->setEnabled(offset);
    lblAlarmPrior->setEnabled(offset);
    // Apply is only ever switched off here. Enabling the form is no reason to offer it, since that
    // also depends on whether the record has changed.
    if (!enabled)
        btnApply->setEnabled(false);
}

void TfmReminderDSP::DoPrepareNewRecord()
{
    TfmBaseActivityDSP::DoPrepareNewRecord();
    const LoadingScope loading(*this);
    setWindowTitle(reminderText("New") + u' ' + reminderText("Reminder"));
    // Keys of an earlier save are dropped, so SavedActivityNos() does not report them for the new
    // reminder.
    m_savedKeys.clear();
    cbLoginName->setVisible(false);
    if (QFormLayout *form = formOf(this, cbLoginName)) {
        form->setRowVisible(cbLoginName, false);
        form->setRowVisible(clLogins, true);
    }
    clLogins->setVisible(true);
    clLogins->SetAllChecked(false);
    // The own login is looked up in upper case and must match a list entry exactly. If it is not
    // listed, indexOf gives -1 and nothing is checked; saved like that, the reminder gets an empty
    // user name.
    const int own = clLogins->Items().indexOf(currentLogin().toUpper());
    if (own >= 0)
        clLogins->SetChecked(own, true);
    ckSetAlarm->setChecked(Context().alarmDefault ? Context().alarmDefault() : true);
    // Comes after the alarm box is set, because the calendar default reads it.
    refreshCalendarDefault(currentLogin());
    applyLoginRule();
}

void TfmReminderDSP::DoAssignControlValues()
{
    TfmBaseActivityDSP::DoAssignControlValues();
    // New records show the check list and existing ones the combo. Both rows are set each time
    // because the same window may have shown the other kind before.
    const bool isNew = IsNewRecord();
    if (QFormLayout *form = formOf(this, cbLoginName)) {
        form->setRowVisible(cbLoginName, !isNew);
        form->setRowVisible(clLogins, isNew);
    }
    cbLoginName->setVisible(!isNew);
    clLogins->setVisible(isNew);
    setWindowTitle(reminderText("Reminder") + QStringLiteral(" (") + GetProfileName() + u')');

    const ActivityRecord::ReminderValues reminder = Record().Reminder();
    ckToDo->setChecked(reminder.isToDo);
    applyToDoRule();
    // Without a valid date and time the date field is given an invalid date and the start time
    // keeps its present selection.
    const QDateTime shown = Record().ShownDateTime();
    edDate->SetDate(shown.isValid() ? shown.date() : QDate());
    if (shown.isValid())
        SetStartTime(shown.time());
    icDuration->SetAsMinutes(reminder.durationMinutes.value_or(0));
    // Keeps a stored priority within the three entries: 5 selects Low and -1 selects High.
    cbPriority->setCurrentIndex(qBound(0, reminder.priority, 2));
    ckPrivate->setChecked(reminder.isPrivate);
    ComboBoxFuncs::SetComboTextByItem(cbReminderType, reminder.reminderType, true);
    ComboBoxFuncs::SetComboTextByItem(cbSubject, reminder.subject, true);
    // The alarm shows only for a reminder that is not completed, has a stored offset and has a
    // valid date. An offset of 0 still counts, as the optional is tested for presence and not for
    // its value.
    const bool alarm = !reminder.completionDate.isValid() && reminder.alarmMinOffset && shown.isValid();
    ckSetAlarm->setChecked(alarm);
    // Has to precede the offset below, because it resets the offset box. Negative stored offsets
    // are then shown as 0.
    applyAlarmRule();
    if (alarm)
        icAlarmOffset->SetAsMinutes(qMax(0, *reminder.alarmMinOffset));
    ckCompleted->setChecked(reminder.completionDate.isValid());
    applyCompletionRule();
    if (reminder.completionDate.isValid())
        edCompletionDate->SetDate(reminder.completionDate);
    // Last, since it reads the to-do, alarm and completed boxes filled above.
    refreshCalendarDefault(cbLoginName->currentText());
}

QTime TfmReminderDSP::ActivityTimeOfDay() const
{
    // A to-do is stored at midnight of its day; a timed reminder takes the time selected in the
    // list.
    if (ckToDo->isChecked())
        return QTime(0, 0);
    return ActivityFormParts::ListedTime(cbStartTime);
}

// --- saving --------------------------------------------------------------------------------------

bool TfmReminderDSP::ProcessMandatoryFields()
{
    // Cleared first so that a yes from an earlier save does not send mails again. The calendar
    // question comes second and is not asked when a mandatory field is missing. False from either
    // step makes this method return false.
    m_doICal = false;
    return mandatoryPasses() && calendarDecision();
}

bool TfmReminderDSP::mandatoryPasses()
{
    // Without a rules callback, or when it returns null, no field is mandatory.
    const TActMandatoryField *rules = Context().reminderRules ? Context().reminderRules() : nullptr;
    if (!rules)
        return true;
    // Each entry pairs a rule with the control it concerns, the caption for that control and its
    // present text.
    return ActivityFormParts::FieldRulesPass(
        this, reminderText("Reminder"),
        {{rules->ReminderType, cbReminderType, reminderText("Reminder Type"), cbReminderType->currentText()},
         {rules->Subject, cbSubject, reminderText("Subject"), cbSubject->currentText()},
         {rules->Remarks, mmDetails, reminderText("Remarks"), mmDetails->toPlainText()}});
}

QString TfmReminderDSP::loginEmail(const QString &login) const
{
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    // Empty when no mailer is installed or the login is blank, so callers can test for an address
    // without looking at the mailer themselves.
    return mailer && !login.trimmed().isEmpty() ? mailer->LoginEmail(login) : QString();
}

QStringList TfmReminderDSP::checkedLogins() const
{
    // The names come in list order, and DoAssignFieldValues writes the records in that same order.
    QStringList logins;
    const QStringList items = clLogins->Items();
    for (int i = 0; i < items.size(); ++i)
        if (clLogins->GetChecked(i))
            logins << items.at(i);
    return logins;
}

bool TfmReminderDSP::calendarDecision()
{
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    if (!ckUpdateCalendar->isChecked() || !mailer)
        return true;
    // The question covers those who will receive the reminder: the checked logins of a new one, or
    // the single login of an existing one. With the box clear or no mailer, nothing is asked and
    // m_doICal stays false.
    const QStringList assigned = IsNewRecord() ? checkedLogins() : QStringList{cbLoginName->currentText()};
    const ActivityFormParts::CalendarChoice choice =
        ActivityFormParts::AskCalendarChoice(this, *mailer, assigned, currentLogin());
    // Three outcomes: WithCalendar goes on and sends mails, Stop abandons the save, and another
    // answer goes on without mails.
    m_doICal = choice == ActivityFormParts::CalendarChoice::WithCalendar;
    return choice != ActivityFormParts::CalendarChoice::Stop;
}

void TfmReminderDSP::writeReminderFields(const QString &userName, bool)
{
    // Fills a fresh value set for one user. Fields left untouched keep their defaults, so an
    // unticked alarm stores no offset, while a ticked alarm with 0 minutes does store one. A to-do
    // gets no duration and is loaded back as 0.
    ActivityRecord::ReminderValues reminder;
    reminder.isToDo = ckToDo->isChecked();
    if (!reminder.isToDo)
        reminder.durationMinutes = roundedMinutes(icDuration->AsMinutes());
    // currentIndex is -1 when nothing is selected; that is stored as 0.
    reminder.priority = qMax(0, cbPriority->currentIndex());
    reminder.isPrivate = ckPrivate->isChecked();
    reminder.reminderType = cbReminderType->currentText();
    reminder.subject = cbSubject->currentText();
    if (ckCompleted->isChecked()) {
        reminder.completionDate = edCompletionDate->Date();
        reminder.completeAgent = currentLogin();
    }
    if (ckSetAlarm->isChecked())
        reminder.alarmMinOffset = roundedMinutes(icAlarmOffset->AsMinutes());
    Record().WriteReminder(reminder);
    // The calendar identifier is requested per record, and just for users who have an address.
    // With two logins of which one has none, a single record gets it.
    if (ckUpdateCalendar->isChecked() && !loginEmail(userName).isEmpty())
        Record().EnsureICalUID();

    ActivityRecord::Values values;
    // A blank field means no date, and localDateTime then stays unset. The time of day comes from
    // ActivityTimeOfDay, so a to-do dated 5 May is written as 5 May 00:00.
    const QDate date = edDate->text().trimmed().isEmpty() ? QDate() : edDate->Date();
    if (date.isValid())
        values.localDateTime = QDateTime(date, ActivityTimeOfDay());
    values.profileNo = edProfile->IsInvalid() ? -1 : ProfileNo();
    values.rescardNo = ResCardNo();
    values.remarks = mmDetails->toPlainText();
    values.userName = userName;
    Record().Write(values);
}

void TfmReminderDSP::DoAssignFieldValues()
{
    if (!IsNewRecord()) {
        // An existing reminder keeps its single login, written in upper case.
        writeReminderFields(cbLoginName->currentText().toUpper(), false);
        return;
    }
    const QStringList logins = checkedLogins();
    // With nobody checked, one reminder is still written, with an empty user name.
    if (logins.isEmpty()) {
        writeReminderFields(QString(), true);
        return;
    }
    // The first login uses the record that is already open, and the later ones append their own.
    // Three checked logins thus give two AppendNew calls and three records. Appending for the
    // first as well would leave the open record unfilled.
    for (int i = 0; i < logins.size(); ++i) {
        if (i > 0)
            Record().AppendNew();
        writeReminderFields(logins.at(i), true);
    }
}

bool TfmReminderDSP::SaveRecord()
{
    if (!TfmBaseActivityDSP::SaveRecord())
        return false;
    // Read after the base has saved successfully; a failed save leaves the earlier list in place
    // and sends nothing.
    m_savedKeys = Record().ActivityNos();
    // The reminders are saved: the due alarms are counted again even when an e-mail fails.
    const auto countAlarms = qScopeGuard([this] {
        if (Context().checkForActiveAlarms)
            Context().checkForActiveAlarms();
    });
    // Acts on the answer given in ProcessMandatoryFields, not on the present state of the box. The
    // mailer is fetched again because the pointer was not kept.
    if (m_doICal) {
        if (ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance())
            SendReminderCalendars(Record().Module().GetMainQueryDataset(), *mailer);
    }
    return true;
}
