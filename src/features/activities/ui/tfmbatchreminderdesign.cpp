/*
 * Edits one reminder template by copying a TReminderBuffer into widgets and back. The constructor
 * builds the inputs from the sources and sets the values of a new template; LoadFromReminder then
 * replaces them with those of an existing one. OK only closes the window, so the caller has to
 * call SaveToReminder to get the result. Several combo boxes are stored by index, which ties the
 * order of their items to the meaning of the buffer's fields. The three check boxes for timeless,
 * completed and alarm govern which other inputs can be used, and updateEnabled works that out
 * afresh after each change.
 */
#include "features/activities/ui/tfmbatchreminderdesign.h"

#include "features/activities/client/batchreminders.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/kspenviron.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Serves both as the duration of a new template and as the alarm lead shown while the alarm is
// off.
constexpr int DefaultMinutes = 15;

// Counts the minutes from midnight, so 870 becomes "2:30 PM".
QString quarterText(int minutes)
{
    return QTime(0, 0).addSecs(qint64(minutes) * 60).toString(QStringLiteral("h:mm AP"));
}

/// Drops the items after `last` (the longest choice the box offers).
void endListAt(QComboBox *box, const QString &last)
{
    // A text that is not in the box gives -1 and leaves the list whole. Items go from the end, so
    // the position found stays valid during the loop.
    const int at = box->findText(last);
    while (at >= 0 && box->count() > at + 1)
        box->removeItem(box->count() - 1);
}

// Rounds to the nearest minute instead of cutting off, so 14.9 gives 15. If AsMinutes throws a
// std::exception the result is 0, which lets SaveToReminder finish with the other fields.
int designMinutes(const TIntervalComboBox *box)
{
    try {
        return int(std::lround(box->AsMinutes()));
    } catch (const std::exception &) {
        return 0;
    }
}

/// Selects the item equal to `text` (an exact-case match first); an unmatched text stays as typed.
void selectDesignText(QComboBox *box, const QString &text)
{
    // MatchFixedString alone ignores case. With both "Call" and "CALL" in the list, the first
    // search finds the right one of the two, and the second search accepts "call" as well.
    int at = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at < 0)
        at = box->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        box->setCurrentIndex(at);
    else
        box->setEditText(text);
}

} // namespace

// The sources are read only while the constructor runs and no reference to them is kept.
TfmBatchReminderDesign::TfmBatchReminderDesign(const BatchWindowSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("TfmBatchReminderDesign"));
    setWindowTitle(tr("Batch Reminder Design"));
    const auto combo = [this](const char *name, const QStringList &items) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        return box;
    };
    const auto check = [this](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cbBatchSelected = combo("cbBatchSelected", {tr("Optional"), tr("Always")});
    // The index is cast to and from TReminderBuffer::DateBase, so these items must stay in the
    // order of its values.
    cbResDateUsing = combo("cbResDateUsing",
                           {tr("Current Date"), tr("Res Card Create Date"), tr("Trip Start Date"), tr("Trip Return Date")});
    // Index 0 is stored as plus and index 1 as minus.
    cbDatePlusMinus = combo("cbDatePlusMinus", {QStringLiteral("+"), QStringLiteral("-")});
    edNumDays = new QLineEdit(this);
    edNumDays->setObjectName(QStringLiteral("edNumDays"));
    edNumDays->setMaxLength(4);
    // Only the size of the offset is typed here; its sign comes from cbDatePlusMinus.
    edNumDays->setValidator(new QIntValidator(0, 9999, edNumDays));
    teEventTime = combo("teEventTime", {});
    // Each item carries its minutes since midnight as data, from 0 to 1425 in 96 steps. Loading
    // and saving go by that number, so the wording of the items can change freely.
    for (int minutes = 0; minutes < 24 * 60; minutes += 15)
        teEventTime->addItem(quarterText(minutes), minutes);
    icDuration = new TIntervalComboBox(this);
    icDuration->setObjectName(QStringLiteral("icDuration"));
    endListAt(icDuration, QStringLiteral("10 hours"));
    chTimeless = check("chTimeless", tr("To Do (Timeless)"));
    cbReminderType = combo("cbReminderType", sources.reminderTypes);
    cbReminderType->setEditable(sources.freeReminderTypes);
    // A box that is not editable has no line edit, hence the test after setEditable.
    if (cbReminderType->lineEdit())
        cbReminderType->lineEdit()->setMaxLength(sources.reminderTypeMaxLength);
    cbDescription = combo("cbDescription", sources.subjects);
    cbDescription->setEditable(sources.freeSubjects);
    if (cbDescription->lineEdit())
        cbDescription->lineEdit()->setMaxLength(sources.subjectMaxLength);
    cbPriority = combo("cbPriority", {tr("High"), tr("Medium"), tr("Low")});
    // The current user must stay the first item: index 0 is what gets saved as "=".
    cbLoginName = combo("cbLoginName", QStringList{tr("<Current User>")} + sources.loginNames);
    chPrivate = check("chPrivate", tr("Private"));
    chSetAlarm = check("chSetAlarm", tr("Set Alarm"));
    edAlarmPrior = new TIntervalComboBox(this);
    edAlarmPrior->setObjectName(QStringLiteral("edAlarmPrior"));
    endListAt(edAlarmPrior, QStringLiteral("2 days"));
    lAlarmPrior = new QLabel(tr("prior to scheduled time of Reminder"), this);
    chCompleted = check("chCompleted", tr("Completed"));
    dpCompletedDate = new QLineEdit(this);
    dpCompletedDate->setObjectName(QStringLiteral("dpCompletedDate"));
    mmDetails = new QPlainTextEdit(this);
    mmDetails->setObjectName(QStringLiteral("mmDetails"));
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *dateBase = new QHBoxLayout;
    dateBase->addWidget(cbResDateUsing, 1);
    dateBase->addWidget(new QLabel(tr("plus/minus"), this));
    dateBase->addWidget(cbDatePlusMinus);
    dateBase->addWidget(new QLabel(tr("Number of Days"), this));
    dateBase->addWidget(edNumDays);
    auto *alarm = new QHBoxLayout;
    alarm->addWidget(chSetAlarm);
    alarm->addWidget(edAlarmPrior);
    alarm->addWidget(lAlarmPrior, 1);
    auto *completed = new QHBoxLayout;
    completed->addWidget(chCompleted);
    completed->addWidget(dpCompletedDate, 1);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Create Reminder"), cbBatchSelected);
    fields->addRow(tr("Default Date Using"), dateBase);
    fields->addRow(tr("Start Time"), teEventTime);
    fields->addRow(tr("Duration"), icDuration);
    fields->addRow(QString(), chTimeless);
    fields->addRow(tr("Reminder Type"), cbReminderType);
    fields->addRow(tr("Subject"), cbDescription);
    fields->addRow(tr("Priority"), cbPriority);
    fields->addRow(tr("Login Name"), cbLoginName);
    fields->addRow(QString(), chPrivate);
    fields->addRow(alarm);
    fields->addRow(completed);
    fields->addRow(tr("Remarks"), mmDetails);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The handlers hang on clicked, not toggled, because setChecked does not emit clicked. Loading
    // a template therefore cannot overwrite its alarm lead or completion date through them.
    connect(chSetAlarm, &QCheckBox::clicked, this, &TfmBatchReminderDesign::chSetAlarmClick);
    connect(chCompleted, &QCheckBox::clicked, this, &TfmBatchReminderDesign::chCompletedClick);
    connect(chTimeless, &QCheckBox::clicked, this, &TfmBatchReminderDesign::chTimelessClick);

    // A new template: always made, from today, at medium priority, for a quarter of an hour.
    cbBatchSelected->setCurrentIndex(1);
    cbResDateUsing->setCurrentIndex(0);
    cbDatePlusMinus->setCurrentIndex(0);
    edNumDays->setText(QStringLiteral("0"));
    // No start time is chosen yet; saved like this, it becomes 0, which is midnight.
    teEventTime->setCurrentIndex(-1);
    icDuration->SetAsMinutes(DefaultMinutes);
    cbPriority->setCurrentIndex(1);
    cbLoginName->setCurrentIndex(-1);
    cbReminderType->setCurrentIndex(-1);
    cbDescription->setCurrentIndex(-1);
    chSetAlarm->setChecked(sources.alarmOnByDefault);
    // Follows the same rule as chSetAlarmClick: 0 minutes with the alarm on, 15 with it off.
    edAlarmPrior->SetAsMinutes(sources.alarmOnByDefault ? 0 : DefaultMinutes);
    updateEnabled();
    // Has to come after updateEnabled, which sets the enabled state of the time, alarm and
    // completion inputs by itself.
    if (sources.syncCopy)
        setReadOnly();
}

TfmBatchReminderDesign::~TfmBatchReminderDesign() = default;

// Disables the choices and OK, but makes the day count and the remarks read-only instead, so their
// text can still be selected, copied and scrolled. Those two get the read-only background colour,
// as they would otherwise look open for typing.
void TfmBatchReminderDesign::setReadOnly()
{
    for (QWidget *input : std::initializer_list<QWidget *>{
             cbBatchSelected, cbResDateUsing, cbDatePlusMinus, teEventTime, icDuration, chTimeless, cbReminderType,
             cbDescription, cbPriority, cbLoginName, chPrivate, chSetAlarm, edAlarmPrior, chCompleted,
             dpCompletedDate, btnOk})
        input->setEnabled(false);
    edNumDays->setReadOnly(true);
    mmDetails->setReadOnly(true);
    for (QWidget *field : std::initializer_list<QWidget *>{edNumDays, mmDetails}) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Base, ReadOnlyColor());
        field->setPalette(colours);
    }
}

void TfmBatchReminderDesign::LoadFromReminder(const TReminderBuffer &r)
{
    cbBatchSelected->setCurrentIndex(r.Selected ? 1 : 0);
    cbResDateUsing->setCurrentIndex(int(r.ResDateUsing));
    // Any value other than 0 counts as minus.
    cbDatePlusMinus->setCurrentIndex(r.DatePlusMinus == 0 ? 0 : 1);
    edNumDays->setText(QString::number(r.NumDays));
    teEventTime->setCurrentIndex(teEventTime->findData(r.EventTimeMinutes));
    icDuration->SetAsMinutes(r.DurationMinutes);
    chTimeless->setChecked(r.Timeless);
    chPrivate->setChecked(r.Private);
    // "=" is the stored mark for whoever runs the batch, not a login to look up.
    if (r.LoginName == QLatin1String("="))
        cbLoginName->setCurrentIndex(0);
    else
        cbLoginName->setCurrentIndex(cbLoginName->findText(r.LoginName));
    selectDesignText(cbReminderType, r.ReminderType);
    selectDesignText(cbDescription, r.Description);
    // A priority outside 0 to 2 shows as no choice, and SaveToReminder stores that as -1.
    cbPriority->setCurrentIndex(r.Priority >= 0 && r.Priority <= 2 ? r.Priority : -1);
    mmDetails->setPlainText(r.Details.join(u'\n'));
    chSetAlarm->setChecked(r.SetAlarm);
    edAlarmPrior->SetAsMinutes(r.AlarmPriorMinutes);
    chCompleted->setChecked(r.Completed);
    // A formula, or a text without a valid date behind it, is shown as it was stored. Only a real
    // date is formatted anew, in the short date format that SaveToReminder parses.
    dpCompletedDate->setText(r.CompletedDateText.startsWith(u'=') || !r.CompletedDate.isValid()
                                 ? r.CompletedDateText
                                 : r.CompletedDate.toString(StringFuncs::ShortDateFormat()));
    // The setChecked calls above run no click handler, so the dependent inputs must be brought
    // into line here.
    updateEnabled();
}

// Writes only the fields this window shows; others, such as EventDate, keep what the caller's
// buffer held.
void TfmBatchReminderDesign::SaveToReminder(TReminderBuffer &r) const
{
    r.Selected = cbBatchSelected->currentIndex() != 0;
    // A box without a choice has index -1, which qMax turns into the first item.
    r.ResDateUsing = TReminderBuffer::DateBase(qMax(0, cbResDateUsing->currentIndex()));
    r.DatePlusMinus = qMax(0, cbDatePlusMinus->currentIndex());
    r.NumDays = edNumDays->text().toInt();
    r.EventTimeMinutes = teEventTime->currentIndex() < 0 ? 0 : teEventTime->currentData().toInt();
    r.DurationMinutes = designMinutes(icDuration);
    r.Timeless = chTimeless->isChecked();
    r.Private = chPrivate->isChecked();
    r.LoginName = cbLoginName->currentIndex() == 0 ? QStringLiteral("=") : cbLoginName->currentText();
    // Takes the text and not the index, because a typed text need not match an item.
    r.ReminderType = cbReminderType->currentText();
    r.Description = cbDescription->currentText();
    r.Priority = cbPriority->currentIndex();
    r.Details = mmDetails->toPlainText().split(u'\n');
    // Splitting an empty text gives one empty string. Clearing it stores empty remarks as no lines
    // instead of one blank line.
    if (r.Details == QStringList{QString()})
        r.Details.clear();
    r.SetAlarm = chSetAlarm->isChecked();
    r.AlarmPriorMinutes = designMinutes(edAlarmPrior);
    r.Completed = chCompleted->isChecked();
    // A formula stays a formula; a plain date is kept as date and text.
    const QString completedText = dpCompletedDate->text().trimmed();
    r.CompletedDateText = completedText;
    r.CompletedDate = completedText.startsWith(u'=')
        ? QDate()
        : QDate::fromString(completedText, StringFuncs::ShortDateFormat());
    // Blank or unreadable text ends with neither date nor text, so the two fields never disagree.
    if (!completedText.startsWith(u'=') && !r.CompletedDate.isValid())
        r.CompletedDateText.clear();
}

// Ticking sets the lead to 0 minutes, meaning at the scheduled time; unticking puts back 15. A
// lead chosen before the click is lost either way.
void TfmBatchReminderDesign::chSetAlarmClick()
{
    edAlarmPrior->SetAsMinutes(chSetAlarm->isChecked() ? 0 : DefaultMinutes);
    updateEnabled();
}

// Ticking switches the alarm off and fills in today's date. Unticking leaves the date text in the
// hidden field and does not bring the alarm back.
void TfmBatchReminderDesign::chCompletedClick()
{
    if (chCompleted->isChecked()) {
        chSetAlarm->setChecked(false);
        dpCompletedDate->setText(QDate::currentDate().toString(StringFuncs::ShortDateFormat()));
    }
    updateEnabled();
}

// A timeless reminder has neither alarm nor completion, so ticking clears both. Unticking frees
// the inputs again without restoring them.
void TfmBatchReminderDesign::chTimelessClick()
{
    if (chTimeless->isChecked()) {
        chSetAlarm->setChecked(false);
        chCompleted->setChecked(false);
    }
    updateEnabled();
}

// Derives the state of the inputs from the three check boxes and changes no value, so it can be
// called at any time, but only after the boxes are set. Timeless outranks completed, and completed
// outranks the alarm. A loaded reminder can have combinations that clicking would not produce:
// with alarm and completed both ticked, the alarm lead is visible but greyed.
void TfmBatchReminderDesign::updateEnabled()
{
    const bool timeless = chTimeless->isChecked();
    const bool completed = chCompleted->isChecked();
    const bool alarm = chSetAlarm->isChecked();
    teEventTime->setEnabled(!timeless);
    icDuration->setEnabled(!timeless);
    chSetAlarm->setEnabled(!timeless && !completed);
    edAlarmPrior->setVisible(alarm);
    lAlarmPrior->setVisible(alarm);
    edAlarmPrior->setEnabled(alarm && !timeless && !completed);
    lAlarmPrior->setEnabled(alarm && !timeless && !completed);
    chCompleted->setEnabled(!timeless);
    dpCompletedDate->setVisible(completed);
    dpCompletedDate->setEnabled(!timeless);
}
