/*
 * Edits one dated reminder, again by copying a TReminderBuffer into widgets and back. Reset gives
 * the blank state, and LoadFromReminder starts from it before filling in the buffer's values.
 * SetLists supplies the types and subjects and can come before or after loading, since it keeps
 * the text in each box. OK passes through BitBtn1Click, which refuses a blank date; the caller
 * reads the result with SaveToReminder. Dates may be formulas beginning with "=", and these are
 * carried as text instead of being turned into a date.
 */
#include "features/activities/ui/tfmbatchreminderinstance.h"

#include "features/activities/client/batchreminders.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/comboboxfuncs.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Used for the duration and for the alarm lead while no alarm is set.
constexpr int DefaultMinutes = 15;
// The start time, 720 minutes after midnight, used when the box has no choice or the stored time
// is not in its list.
constexpr int NoonMinutes = 12 * 60;

// Turns minutes since midnight into the text of an item: 0 gives "12:00 AM" and 720 gives "12:00
// PM".
QString timeText(int minutes)
{
    return QTime(0, 0).addSecs(qint64(minutes) * 60).toString(QStringLiteral("h:mm AP"));
}

// Shows a text in either kind of box. A listed text is selected and an editable box takes any
// other text as typed. A fixed box gets an unknown text as a new last item, so a stored value is
// not lost for want of a match, and an empty text clears the choice.
void selectText(QComboBox *box, const QString &text)
{
    // The default search is exact and minds case, so "call" does not find "Call".
    const int at = box->findText(text);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (box->isEditable())
        box->setEditText(text);
    else if (!text.isEmpty()) {
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    } else {
        box->setCurrentIndex(-1);
    }
}

} // namespace

TfmBatchReminderInstance::TfmBatchReminderInstance(const QString &currentLogin, const QStringList &loginNames,
                                                   QWidget *parent)
    : TfmKSBase(parent, true)
    , m_currentLogin(currentLogin)
{
    setObjectName(QStringLiteral("fmBatchReminderInstance"));
    setWindowTitle(tr("Batch Reminder Entry"));
    dpEventDate = new TVlDateEdit(this);
    dpEventDate->setObjectName(QStringLiteral("dpEventDate"));
    teEventTime = new QComboBox(this);
    teEventTime->setObjectName(QStringLiteral("teEventTime"));
    // The minutes go in as item data, from 0 to 1425, and are what loading searches for and saving
    // reads.
    for (int minutes = 0; minutes < 24 * 60; minutes += 15)
        teEventTime->addItem(timeText(minutes), minutes);
    icDuration = new TIntervalComboBox(this);
    icDuration->setObjectName(QStringLiteral("icDuration"));
    // Durations end at ten hours.
    while (icDuration->count() > 0 && !icDuration->itemText(icDuration->count() - 1).endsWith(u"hours"))
        icDuration->removeItem(icDuration->count() - 1);
    chTimeless = new QCheckBox(tr("To Do (Timeless)"), this);
    chTimeless->setObjectName(QStringLiteral("chTimeless"));
    cbLoginName = new QComboBox(this);
    cbLoginName->setObjectName(QStringLiteral("cbLoginName"));
    QStringList logins = loginNames;
    // The current user must be selectable even when absent from the given logins, and without
    // appearing twice.
    if (!currentLogin.isEmpty() && !logins.contains(currentLogin))
        logins.prepend(currentLogin);
    cbLoginName->addItems(logins);
    cbPriority = new QComboBox(this);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbPriority->addItems({tr("High"), tr("Medium"), tr("Low")});
    chPrivate = new QCheckBox(tr("Private"), this);
    chPrivate->setObjectName(QStringLiteral("chPrivate"));
    cbReminderType = new QComboBox(this);
    cbReminderType->setObjectName(QStringLiteral("cbReminderType"));
    cbDescription = new QComboBox(this);
    cbDescription->setObjectName(QStringLiteral("cbDescription"));
    // Editable from the start, so a text loaded before SetLists shows without being added as an
    // item.
    for (QComboBox *box : {cbReminderType, cbDescription})
        box->setEditable(true);
    mmDetails = new QPlainTextEdit(this);
    mmDetails->setObjectName(QStringLiteral("mmDetails"));
    chSetAlarm = new QCheckBox(tr("Set Alarm"), this);
    chSetAlarm->setObjectName(QStringLiteral("chSetAlarm"));
    edAlarmPrior = new TIntervalComboBox(this);
    edAlarmPrior->setObjectName(QStringLiteral("edAlarmPrior"));
    lAlarmPrior = new QLabel(tr("prior to scheduled time of Reminder"), this);
    chCompleted = new QCheckBox(tr("Completed"), this);
    chCompleted->setObjectName(QStringLiteral("chCompleted"));
    dpCompletedDate = new TVlDateEdit(this);
    dpCompletedDate->setObjectName(QStringLiteral("dpCompletedDate"));
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *alarm = new QHBoxLayout;
    alarm->addWidget(chSetAlarm);
    alarm->addWidget(edAlarmPrior);
    alarm->addWidget(lAlarmPrior, 1);
    auto *completed = new QHBoxLayout;
    completed->addWidget(chCompleted);
    completed->addWidget(dpCompletedDate, 1);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Date of Reminder"), dpEventDate);
    fields->addRow(tr("Start Time"), teEventTime);
    fields->addRow(tr("Duration"), icDuration);
    fields->addRow(QString(), chTimeless);
    fields->addRow(tr("Login Name"), cbLoginName);
    fields->addRow(tr("Priority"), cbPriority);
    fields->addRow(QString(), chPrivate);
    fields->addRow(tr("Reminder Type"), cbReminderType);
    fields->addRow(tr("Subject"), cbDescription);
    fields->addRow(tr("Remarks"), mmDetails);
    fields->addRow(alarm);
    fields->addRow(completed);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(buttons);

    // OK goes to a handler of its own instead of straight to accept, so that the date is checked
    // first.
    connect(BitBtn1, &QPushButton::clicked, this, &TfmBatchReminderInstance::BitBtn1Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // These three react to clicked, which setChecked does not emit, so Reset and LoadFromReminder
    // can set the boxes without triggering them.
    connect(chSetAlarm, &QCheckBox::clicked, this, &TfmBatchReminderInstance::chSetAlarmClick);
    connect(chCompleted, &QCheckBox::clicked, this, &TfmBatchReminderInstance::chCompletedClick);
    connect(chTimeless, &QCheckBox::clicked, this, &TfmBatchReminderInstance::chTimelessClick);

    Reset();
    // Must follow Reset, which leaves the login without a choice.
    selectText(cbLoginName, currentLogin);
}

TfmBatchReminderInstance::~TfmBatchReminderInstance() = default;

// Fills both boxes from their lists, sorted without regard to case in a copy, so the caller's
// lists keep their order.
void TfmBatchReminderInstance::SetLists(const PickList &reminderTypes, const PickList &subjects)
{
    for (auto [box, list] : {std::pair{cbReminderType, &reminderTypes}, std::pair{cbDescription, &subjects}}) {
        // Read before the items are loaded and put back afterwards through selectText, so a
        // reminder already on show keeps its type and subject even if the new list lacks them.
        const QString text = box->currentText();
        QStringList sorted = list->items;
        sorted.sort(Qt::CaseInsensitive);
        ComboBoxFuncs::LoadComboItems(box, sorted, list->maxLength, list->freeFlow);
        selectText(box, text);
    }
}

void TfmBatchReminderInstance::setMinutes(TIntervalComboBox *box, int minutes)
{
    box->SetAsMinutes(minutes);
}

// Rounds to whole minutes, so 29.6 gives 30; a std::exception from AsMinutes counts as 0.
int TfmBatchReminderInstance::minutesOf(const TIntervalComboBox *box) const
{
    try {
        return int(std::lround(box->AsMinutes()));
    } catch (const std::exception &) {
        return 0;
    }
}

// Puts each input back to its starting value: no date, time or login, medium priority, 15 minutes
// for duration and alarm lead. Setting the boxes from code runs no click handler, hence the
// updateEnabled at the end.
void TfmBatchReminderInstance::Reset()
{
    dpEventDate->clear();
    chTimeless->setChecked(false);
    teEventTime->setCurrentIndex(-1);
    setMinutes(icDuration, DefaultMinutes);
    cbLoginName->setCurrentIndex(-1);
    cbPriority->setCurrentIndex(1);
    chPrivate->setChecked(false);
    cbReminderType->setEditText(QString());
    cbDescription->setEditText(QString());
    chSetAlarm->setChecked(false);
    setMinutes(edAlarmPrior, DefaultMinutes);
    chCompleted->setChecked(false);
    dpCompletedDate->clear();
    mmDetails->clear();
    updateEnabled();
}

void TfmBatchReminderInstance::LoadFromReminder(const TReminderBuffer &reminder)
{
    // The event and completion dates below are set only under a condition, so without this reset
    // those of the reminder shown before would remain.
    Reset();
    // The formula is tested first and wins over a date held beside it.
    if (reminder.EventDateText.startsWith(u'='))
        dpEventDate->setText(reminder.EventDateText);
    else if (reminder.EventDate.isValid())
        dpEventDate->SetDate(reminder.EventDate);
    teEventTime->setCurrentIndex(teEventTime->findData(reminder.EventTimeMinutes));
    // A time that is not on a quarter hour, such as 550 for 9:10 AM, is not found in the list and
    // shows as noon.
    if (teEventTime->currentIndex() < 0)
        teEventTime->setCurrentIndex(teEventTime->findData(NoonMinutes));
    setMinutes(icDuration, reminder.DurationMinutes);
    chTimeless->setChecked(reminder.Timeless);
    // The login box is not editable, so selectText adds a login that is missing from the list and
    // the reminder keeps its name.
    selectText(cbLoginName, reminder.ResolvedLogin(m_currentLogin));
    // Clamped to the three items: -1 shows as High and 5 as Low.
    cbPriority->setCurrentIndex(qBound(0, reminder.Priority, 2));
    chPrivate->setChecked(reminder.Private);
    selectText(cbReminderType, reminder.ReminderType);
    selectText(cbDescription, reminder.Description);
    mmDetails->setPlainText(reminder.Details.join(u'\n'));
    chSetAlarm->setChecked(reminder.SetAlarm);
    setMinutes(edAlarmPrior, reminder.AlarmPriorMinutes);
    chCompleted->setChecked(reminder.Completed);
    if (reminder.CompletedDate.isValid())
        dpCompletedDate->SetDate(reminder.CompletedDate);
    updateEnabled();
}

// Leaves the fields it does not name, CompletedDateText among them, as they are in the caller's
// buffer.
void TfmBatchReminderInstance::SaveToReminder(TReminderBuffer &reminder) const
{
    const QString date = dpEventDate->text().trimmed();
    if (date.startsWith(u'=')) {
        // A date formula stays a formula.
        reminder.EventDateText = date;
        reminder.EventDate = QDate();
    } else {
        // A readable date is stored as both date and text. Text that does not fit the short date
        // format leaves both empty, just as a formula leaves the date empty.
        reminder.EventDate = QDate::fromString(date, StringFuncs::ShortDateFormat());
        reminder.EventDateText = reminder.EventDate.isValid() ? date : QString();
    }
    // No choice is stored as noon, in line with what LoadFromReminder shows for an unlisted time.
    reminder.EventTimeMinutes = teEventTime->currentIndex() < 0 ? NoonMinutes : teEventTime->currentData().toInt();
    reminder.DurationMinutes = minutesOf(icDuration);
    reminder.Timeless = chTimeless->isChecked();
    reminder.Priority = cbPriority->currentIndex();
    reminder.LoginName = cbLoginName->currentText();
    reminder.ReminderType = cbReminderType->currentText();
    reminder.Description = cbDescription->currentText();
    reminder.Details = mmDetails->toPlainText().split(u'\n');
    // Empty remarks split into a single empty string, which is stored as no lines at all.
    if (reminder.Details == QStringList{QString()})
        reminder.Details.clear();
    reminder.Private = chPrivate->isChecked();
    reminder.SetAlarm = chSetAlarm->isChecked();
    reminder.AlarmPriorMinutes = minutesOf(edAlarmPrior);
    reminder.Completed = chCompleted->isChecked();
    // An empty box skips the assignment, and the buffer keeps the completion date it came with.
    if (!dpCompletedDate->text().trimmed().isEmpty())
        reminder.CompletedDate = QDate::fromString(dpCompletedDate->text().trimmed(), StringFuncs::ShortDateFormat());
}

// Returning without accept keeps the window open, with the focus already on the date. The test is
// only for blank text, so a formula passes.
void TfmBatchReminderInstance::BitBtn1Click()
{
    if (dpEventDate->text().trimmed().isEmpty()) {
        dpEventDate->setFocus();
        MessagePresenter::instance().showError(this, tr("An Activity date is require to save record."));
        return;
    }
    accept();
}

// Sets the lead to 0 minutes when the alarm goes on and to 15 when it goes off, replacing what was
// chosen before.
void TfmBatchReminderInstance::chSetAlarmClick()
{
    setMinutes(edAlarmPrior, chSetAlarm->isChecked() ? 0 : DefaultMinutes);
    updateEnabled();
}

// A completed reminder needs no alarm, so ticking removes it and enters today as the completion
// date. The alarm lead keeps its value, because setChecked does not run chSetAlarmClick.
void TfmBatchReminderInstance::chCompletedClick()
{
    if (chCompleted->isChecked()) {
        chSetAlarm->setChecked(false);
        dpCompletedDate->SetDate(QDate::currentDate());
    }
    updateEnabled();
}

// Ticking clears alarm and completion; unticking leaves them cleared.
void TfmBatchReminderInstance::chTimelessClick()
{
    if (chTimeless->isChecked()) {
        chSetAlarm->setChecked(false);
        chCompleted->setChecked(false);
    }
    updateEnabled();
}

// Works out the inputs' state from the check boxes alone, so callers must set those first.
// Visibility follows the alarm or completed box by itself, while enabling also looks at timeless.
// A reminder loaded as timeless and completed therefore shows its completion date greyed.
void TfmBatchReminderInstance::updateEnabled()
{
    const bool timeless = chTimeless->isChecked();
    const bool completed = chCompleted->isChecked();
    teEventTime->setEnabled(!timeless);
    icDuration->setEnabled(!timeless);
    chSetAlarm->setEnabled(!timeless && !completed);
    const bool alarm = chSetAlarm->isChecked();
    edAlarmPrior->setVisible(alarm);
    lAlarmPrior->setVisible(alarm);
    edAlarmPrior->setEnabled(alarm && !timeless && !completed);
    lAlarmPrior->setEnabled(alarm && !timeless && !completed);
    chCompleted->setEnabled(!timeless);
    dpCompletedDate->setVisible(completed);
    dpCompletedDate->setEnabled(!timeless);
}
