/*
 * Lets the user set one field, or convert the type, of the activities in a query result. The
 * chosen type and field decide which editors are shown: arrangeActivityFunction() fills the field
 * list, arrangeActivityEditors() picks the editors and arrangeCheckEditors() adds the parts that
 * hang on check boxes. On the button's click the input is checked, the records are read into a
 * plan and the editors' contents are frozen into a change. The run panel then applies that to each
 * record through one activity module owned by the page, so the run must end before the page does.
 */
#include "features/admin/ui/globalmodifyactivitypage.h"

#include "features/admin/ui/globalmodifypagehost.h"
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

// Offers the day in quarter hours, 96 entries, starting at noon. The QTime is kept as item data so
// that change() needn't parse the caption: 795 minutes give QTime(13, 15), shown as "1:15 PM". The
// C locale keeps AM and PM the same on every system.
QComboBox *timeCombo(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (int minutes = 0; minutes < 24 * 60; minutes += 15) {
        const QTime time(minutes / 60, minutes % 60);
        box->addItem(QLocale::c().toString(time, QStringLiteral("h:mm AP")), time);
    }
    box->setCurrentIndex(box->findData(QTime(12, 0)));
    return box;
}

// Each entry carries its length in minutes as item data, whatever unit its caption uses: "2 hours"
// holds 120 and "2 days" holds 2880. The list begins on index 1, which is 5 minutes.
QComboBox *intervalCombo(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (int minutes = 0; minutes <= 30; minutes += 5)
        box->addItem(QCoreApplication::translate("GlobalModifyActivityPage", "%1 minutes").arg(minutes), minutes);
    box->addItem(QCoreApplication::translate("GlobalModifyActivityPage", "1 hour"), 60);
    for (int hours = 2; hours <= 10; ++hours)
        box->addItem(QCoreApplication::translate("GlobalModifyActivityPage", "%1 hours").arg(hours), hours * 60);
    box->addItem(QCoreApplication::translate("GlobalModifyActivityPage", "1 day"), 24 * 60);
    box->addItem(QCoreApplication::translate("GlobalModifyActivityPage", "2 days"), 2 * 24 * 60);
    box->setCurrentIndex(1);
    return box;
}

// Values travel as text; this form, such as 2024-03-05, is one of the fixed formats
// RecordValueWriter reads, so it doesn't depend on the user's locale.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

GlobalModifyActivityPage::GlobalModifyActivityPage(GlobalModifyPageHost &host, Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("tabActivity"));
    for (TKSPColList *list : std::initializer_list<TKSPColList *>{&m_reminderCols, &m_noteCols, &m_mailerCols})
        list->ResetCols();
    using E = Editor;
    // Entry n tells how column n of the matching column list is edited. One combo position indexes
    // both, here through column() and there through fieldOf(), so the two must keep the same
    // order. For reminders, position 3 gets the priority editor and writes to the field at
    // position 3 of m_reminderCols.
    m_columns[0] = {{E::Date, {}},   {E::ToDo, {}},   {E::Login, {}},
                    {E::Priority, {}}, {E::Private, {}}, {E::Lookup, m_sources.reminderTypes},
                    {E::Lookup, m_sources.reminderSubjects}, {E::Completed, {}}, {E::Remarks, {}}};
    m_columns[1] = {{E::Date, {}},    {E::Time, {}},  {E::Login, {}},
                    {E::Private, {}}, {E::Lookup, m_sources.noteSubjects}, {E::Remarks, {}}};
    m_columns[2] = {{E::Date, {}},     {E::Time, {}},    {E::Login, {}},
                    {E::Response, {}}, {E::Lookup, m_sources.mailerSubjects}, {E::Remarks, {}},
                    {E::Lookup, m_sources.mailerTypes}};

    auto *layout = new QVBoxLayout(this);
    gActDetails = new QGroupBox(tr("Details"), this);
    auto *grid = new QGridLayout(gActDetails);
    grid->addWidget(new QLabel(tr("What to do"), gActDetails), 0, 0);
    cbActivityFunc = new QComboBox(gActDetails);
    cbActivityFunc->addItems({tr("Set Value"), tr("Convert Type")});
    grid->addWidget(cbActivityFunc, 0, 1);
    rgActivityType = new QGroupBox(tr("Activity to Modify"), gActDetails);
    auto *types = new QHBoxLayout(rgActivityType);
    rbReminders = new QRadioButton(tr("Reminders"), rgActivityType);
    rbNotes = new QRadioButton(tr("Notes"), rgActivityType);
    rbMailers = new QRadioButton(tr("Mailers"), rgActivityType);
    rbReminders->setChecked(true);
    for (QRadioButton *type : {rbReminders, rbNotes, rbMailers})
        types->addWidget(type);
    grid->addWidget(rgActivityType, 1, 0, 1, 2);
    lbActModify = new QLabel(tr("Field To Modify"), gActDetails);
    cbActivityFieldToModify = new QComboBox(gActDetails);
    cbActivityFieldToModify->setMinimumContentsLength(28);
    grid->addWidget(lbActModify, 2, 0);
    grid->addWidget(cbActivityFieldToModify, 2, 1);

    lbActivitySetValue = new QLabel(tr("Set Value"), gActDetails);
    grid->addWidget(lbActivitySetValue, 3, 0, Qt::AlignTop);
    auto *editors = new QWidget(gActDetails);
    auto *column = new QGridLayout(editors);
    column->setContentsMargins(0, 0, 0, 0);
    gbActDateFuncs = new QGroupBox(editors);
    auto *dates = new QGridLayout(gbActDateFuncs);
    rbChangeDate = new QRadioButton(tr("Change Date to:"), gbActDateFuncs);
    rbChangeDate->setChecked(true);
    edChangeActDateValue = new TVlDateEdit(gbActDateFuncs);
    rbAdjustHours = new QRadioButton(tr("Adjust +/- Hours:"), gbActDateFuncs);
    edShiftHours = new QSpinBox(gbActDateFuncs);
    // A spin box stops at 0 to 99 by default, which would rule out shifting back in time.
    edShiftHours->setRange(INT_MIN, INT_MAX);
    dates->addWidget(rbChangeDate, 0, 0);
    dates->addWidget(edChangeActDateValue, 0, 1);
    dates->addWidget(rbAdjustHours, 1, 0);
    dates->addWidget(edShiftHours, 1, 1);
    edActTimeValue = timeCombo(editors);
    lbStartTime = new QLabel(tr("Start Time:"), editors);
    edActStartTimeValue = timeCombo(editors);
    lbActDuration = new QLabel(tr("Duration:"), editors);
    icActDurationValue = intervalCombo(editors);
    chkActSetAlarm = new QCheckBox(tr("Set Alarm"), editors);
    icActAlarmValue = intervalCombo(editors);
    chkActCheckValue = new QCheckBox(editors);
    edActCompletedDateValue = new TVlDateEdit(editors);
    cbActComboValue = new QComboBox(editors);
    mmActMemoValue = new QPlainTextEdit(editors);
    mmActMemoValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmActMemoValue->setMaximumHeight(80);
    column->addWidget(gbActDateFuncs, 0, 0, 1, 2);
    column->addWidget(edActTimeValue, 1, 0);
    column->addWidget(chkActCheckValue, 2, 0);
    column->addWidget(edActCompletedDateValue, 2, 1);
    column->addWidget(lbStartTime, 3, 0);
    column->addWidget(edActStartTimeValue, 3, 1);
    column->addWidget(lbActDuration, 4, 0);
    column->addWidget(icActDurationValue, 4, 1);
    column->addWidget(chkActSetAlarm, 5, 0);
    column->addWidget(icActAlarmValue, 5, 1);
    column->addWidget(cbActComboValue, 6, 0, 1, 2);
    column->addWidget(mmActMemoValue, 7, 0, 1, 2);
    grid->addWidget(editors, 3, 1);
    // Room for the tallest set of editors (a timed reminder's), since the window keeps its size.
    const int rowHeight = std::max(edActStartTimeValue->sizeHint().height(), chkActSetAlarm->sizeHint().height());
    // Takes the largest of three needs: the date group, six rows with the five gaps between them,
    // and the memo at its height limit. With rows of 24 and gaps of 6 the middle one is 6 * 24 + 5
    // * 6 = 174.
    editors->setMinimumHeight(std::max({gbActDateFuncs->sizeHint().height(), 6 * rowHeight + 5 * column->spacing(),
                                        mmActMemoValue->maximumHeight()}));
    // arrangeActivityEditors() hides exactly these before showing the ones it needs. An editor
    // left out of the list would stay on screen for every column.
    m_editors = {gbActDateFuncs,      edActTimeValue,  chkActCheckValue, edActCompletedDateValue,
                 lbStartTime,         edActStartTimeValue, lbActDuration, icActDurationValue,
                 chkActSetAlarm,      icActAlarmValue, cbActComboValue,  mmActMemoValue};
    layout->addWidget(gActDetails);
    layout->addStretch();
    pnResultsActivity = new GlobalModifyRunPanel(tr("Global Modify Now"), {}, {}, this);
    pnResultsActivity->setObjectName(QStringLiteral("pnResultsActivity"));
    pnResultsActivity->btnDoProfModify1->setObjectName(QStringLiteral("btnDoActModify"));
    layout->addWidget(pnResultsActivity);

    const std::pair<QObject *, const char *> named[] = {
        {gActDetails, "gActDetails"},
        {cbActivityFunc, "cbActivityFunc"},
        {rgActivityType, "rgActivityType"},
        {rbReminders, "rbReminders"},
        {rbNotes, "rbNotes"},
        {rbMailers, "rbMailers"},
        {lbActModify, "lbActModify"},
        {cbActivityFieldToModify, "cbActivityFieldToModify"},
        {lbActivitySetValue, "lbActivitySetValue"},
        {gbActDateFuncs, "gbActDateFuncs"},
        {rbChangeDate, "rbChangeDate"},
        {edChangeActDateValue, "edChangeActDateValue"},
        {rbAdjustHours, "rbAdjustHours"},
        {edShiftHours, "edShiftHours"},
        {edActTimeValue, "edActTimeValue"},
        {lbStartTime, "lbStartTime"},
        {edActStartTimeValue, "edActStartTimeValue"},
        {lbActDuration, "lbActDuration"},
        {icActDurationValue, "icActDurationValue"},
        {chkActSetAlarm, "chkActSetAlarm"},
        {icActAlarmValue, "icActAlarmValue"},
        {chkActCheckValue, "chkActCheckValue"},
        {edActCompletedDateValue, "edActCompletedDateValue"},
        {cbActComboValue, "cbActComboValue"},
        {mmActMemoValue, "mmActMemoValue"}};
    for (const auto &[object, name] : named)
        object->setObjectName(QLatin1String(name));

    connect(cbActivityFunc, &QComboBox::currentIndexChanged, this, &GlobalModifyActivityPage::arrangeActivityFunction);
    for (QRadioButton *type : {rbReminders, rbNotes, rbMailers})
        connect(type, &QRadioButton::toggled, this, [this](bool on) {
            // A change of type toggles two buttons, the one going off and the one coming on;
            // reacting only to the latter rebuilds the field list once.
            if (on)
                arrangeActivityFunction();
        });
    connect(cbActivityFieldToModify, &QComboBox::currentIndexChanged, this,
            &GlobalModifyActivityPage::arrangeActivityEditors);
    connect(chkActCheckValue, &QCheckBox::toggled, this, &GlobalModifyActivityPage::arrangeCheckEditors);
    // Uses clicked and not toggled because the handler may untick the box itself: setChecked()
    // doesn't emit clicked, so the handler isn't entered again.
    connect(chkActSetAlarm, &QCheckBox::clicked, this, &GlobalModifyActivityPage::chkActSetAlarmClick);
    connect(rbChangeDate, &QRadioButton::toggled, this, [this](bool on) {
        edChangeActDateValue->setEnabled(on);
        edShiftHours->setEnabled(!on);
    });
    // rbChangeDate was checked before its signal was connected, so the matching state of the hours
    // box is set by hand.
    edShiftHours->setEnabled(false);
    connect(pnResultsActivity->btnDoProfModify1, &QPushButton::clicked, this,
            &GlobalModifyActivityPage::btnDoActModifyClick);
    // Fills the field list for the initial choice, for which no signal has reached the page.
    arrangeActivityFunction();
}

GlobalModifyActivityPage::~GlobalModifyActivityPage()
{
    // The run's steps use the page's activity module: they end before it goes.
    pnResultsActivity->Stop();
}

// Gives 0 for reminders, 1 for notes and 2 for mailers. The number indexes m_columns and the
// column lists, is passed on in the change, and matches the order of the "Convert To" entries, so
// the numbering must stay the same in all of them.
int GlobalModifyActivityPage::activityType() const
{
    return rbNotes->isChecked() ? 1 : rbMailers->isChecked() ? 2 : 0;
}

// Answers null when converting, when no field is chosen (index -1) or when the position has no
// editor, so callers must test it before use. While converting, the combo lists activity types and
// its index doesn't mean a column.
const GlobalModifyActivityPage::Column *GlobalModifyActivityPage::column() const
{
    const int at = cbActivityFieldToModify->currentIndex();
    const QList<Column> &columns = m_columns[activityType()];
    return converting() || at < 0 || at >= columns.size() ? nullptr : &columns.at(at);
}

// The position isn't checked here: it has to be one of the columns of the chosen type.
QString GlobalModifyActivityPage::fieldOf(int position) const
{
    const TKSPColList *lists[] = {&m_reminderCols, &m_noteCols, &m_mailerCols};
    return lists[activityType()]->GetColItems(position)->FieldName;
}

void GlobalModifyActivityPage::arrangeActivityFunction()
{
    // Clearing and refilling the combo moves its current index, which would rearrange the editors
    // against a half-built list. With signals blocked they are arranged once, by the call at the
    // end.
    const QSignalBlocker blocker(cbActivityFieldToModify);
    cbActivityFieldToModify->clear();
    if (converting()) {
        lbActModify->setText(tr("Convert To"));
        cbActivityFieldToModify->addItems({tr("Reminders"), tr("Notes"), tr("Mailers")});
    } else {
        lbActModify->setText(tr("Field To Modify"));
        const TKSPColList *lists[] = {&m_reminderCols, &m_noteCols, &m_mailerCols};
        const TKSPColList &list = *lists[activityType()];
        for (int i = 0; i < list.Count(); ++i)
            cbActivityFieldToModify->addItem(list.GetColItems(i)->DisplayText);
    }
    // A combo selects its first entry when it is filled; this takes that back so the user has to
    // choose a field or type.
    cbActivityFieldToModify->setCurrentIndex(-1);
    arrangeActivityEditors();
}

void GlobalModifyActivityPage::arrangeActivityEditors()
{
    // Starts from nothing shown, so the switch below only has to show what the new column needs.
    // Without a column, as when converting, everything stays hidden.
    for (QWidget *editor : m_editors)
        editor->hide();
    const Column *chosen = column();
    if (chosen) {
        switch (chosen->editor) {
        case Editor::Date:
            // Only an empty date is filled with today's, so a date already entered survives a
            // change to another column and back.
            if (edChangeActDateValue->Date().isNull())
                edChangeActDateValue->SetDate(QDate::currentDate());
            gbActDateFuncs->show();
            break;
        case Editor::Time:
            edActTimeValue->show();
            break;
        case Editor::ToDo:
        case Editor::Private:
        case Editor::Completed:
        case Editor::Response: {
            // Four columns share one check box, so its caption is set each time. Its tick isn't
            // reset and carries over from the column shown before.
            const char *captions[] = {"To Do", "Private", "Completed", "Responded Date"};
            const int caption = chosen->editor == Editor::ToDo      ? 0
                                : chosen->editor == Editor::Private ? 1
                                : chosen->editor == Editor::Completed ? 2
                                                                      : 3;
            chkActCheckValue->setText(tr(captions[caption]));
            chkActCheckValue->show();
            break;
        }
        case Editor::Login:
        case Editor::Lookup:
            cbActComboValue->clear();
            // Logins and look-up values may be typed as well as picked, since change() takes the
            // text and not the index.
            cbActComboValue->setEditable(true);
            cbActComboValue->addItems(chosen->editor == Editor::Login ? m_sources.loginNames : chosen->lookups);
            // A login starts on the first name in the list, a look-up starts empty; an empty list
            // of logins also gives -1.
            cbActComboValue->setCurrentIndex(chosen->editor == Editor::Login && cbActComboValue->count() > 0 ? 0 : -1);
            cbActComboValue->show();
            break;
        case Editor::Priority:
            cbActComboValue->clear();
            // Typing is off because change() saves the position and not the text: High is 0,
            // Medium 1 and Low 2. Reordering the entries would change the stored values.
            cbActComboValue->setEditable(false);
            cbActComboValue->addItems({tr("High"), tr("Medium"), tr("Low")});
            cbActComboValue->setCurrentIndex(1);
            cbActComboValue->show();
            break;
        case Editor::Remarks:
            mmActMemoValue->show();
            break;
        }
    }
    lbActivitySetValue->setVisible(chosen != nullptr);
    // Must come after the loop that hides everything, as it shows the parts that depend on the
    // check boxes again.
    arrangeCheckEditors();
}

void GlobalModifyActivityPage::arrangeCheckEditors()
{
    const Column *chosen = column();
    const bool toDo = chosen && chosen->editor == Editor::ToDo;
    // A reminder has a start time, duration and alarm only when it isn't a to-do. Unticking "To
    // Do" shows those parts, and the alarm interval follows only if "Set Alarm" is ticked as well.
    const bool timed = toDo && !chkActCheckValue->isChecked();
    for (QWidget *part : std::initializer_list<QWidget *>{lbStartTime, edActStartTimeValue, lbActDuration,
                                                          icActDurationValue, chkActSetAlarm})
        part->setVisible(timed);
    icActAlarmValue->setVisible(timed && chkActSetAlarm->isChecked());
    // Completed and Responded Date need a date only when ticked; unticked they clear the stored
    // one, so the date editor stays hidden.
    const bool dated = chosen && (chosen->editor == Editor::Completed || chosen->editor == Editor::Response)
                       && chkActCheckValue->isChecked();
    if (dated && edActCompletedDateValue->Date().isNull())
        edActCompletedDateValue->SetDate(QDate::currentDate());
    edActCompletedDateValue->setVisible(dated);
}

void GlobalModifyActivityPage::chkActSetAlarmClick()
{
    // The question is asked only when the alarm is switched on. Answering no unticks the box, and
    // the call below then hides the interval again.
    if (chkActSetAlarm->isChecked()
        && !MessagePresenter::instance().askYesNo(window(), tr("Setting alarm will clear all completed dates.")
                                                                + QStringLiteral("\n\n") + tr("Continue?")))
        chkActSetAlarm->setChecked(false);
    arrangeCheckEditors();
}

bool GlobalModifyActivityPage::validateActivityDates()
{
    // Looks only at editors on screen, so an empty date belonging to another column doesn't block
    // the run. With "Adjust +/- Hours" chosen the date isn't needed either.
    const bool missingChange = gbActDateFuncs->isVisible() && rbChangeDate->isChecked()
                               && edChangeActDateValue->Date().isNull();
    const bool missingCompleted = edActCompletedDateValue->isVisible() && edActCompletedDateValue->Date().isNull();
    if (!missingChange && !missingCompleted)
        return true;
    MessagePresenter::instance().showInformation(window(), tr("A Date Is Required"));
    return false;
}

ActivitySetValue::Change GlobalModifyActivityPage::change() const
{
    using ActivitySetValue::DateRule;
    ActivitySetValue::Change result;
    result.type = activityType();
    const int position = cbActivityFieldToModify->currentIndex();
    const QString field = fieldOf(position);
    const bool checked = chkActCheckValue->isChecked();
    // Gives both branches of the conditional for Private the type optional<QString>; a QString and
    // nullopt alone have no common type.
    const auto text = [](const QString &value) { return std::optional<QString>(value); };
    switch (column()->editor) {
    case Editor::Date:
        result.rule = rbChangeDate->isChecked() ? DateRule::ChangeDate : DateRule::AdjustHours;
        result.date = edChangeActDateValue->Date();
        result.hours = edShiftHours->value();
        break;
    case Editor::Time:
        result.rule = DateRule::TimeOfDay;
        result.time = edActTimeValue->currentData().toTime();
        break;
    case Editor::ToDo:
        // The tick selects the rule, while time and duration are filled in either way. Unticked,
        // with noon, "1 hour" and an alarm of "5 minutes", the change is MarkTimed with 12:00, 60
        // and 5.
        result.rule = checked ? DateRule::MarkToDo : DateRule::MarkTimed;
        result.time = edActStartTimeValue->currentData().toTime();
        result.duration = icActDurationValue->currentData().toLongLong();
        // Without a tick the alarm keeps the value a new Change starts with.
        if (chkActSetAlarm->isChecked())
            result.alarm = icActAlarmValue->currentData().toLongLong();
        break;
    case Editor::Private:
        result.values = {{QString(ActivityCols::Private), checked ? text(QStringLiteral("1")) : std::nullopt}};
        break;
    case Editor::Completed:
        // Marking as completed also clears the alarm offset, so no alarm is left on a finished
        // reminder. Unticking clears the completion date and leaves the alarm offset alone.
        if (checked)
            result.values = {{QString(ActDateTimeCols::CompletionDate), isoDate(edActCompletedDateValue->Date())},
                             {QString(ActDateTimeCols::AlarmMinOffset), std::nullopt}};
        else
            result.values = {{QString(ActDateTimeCols::CompletionDate), std::nullopt}};
        break;
    case Editor::Response:
        // The date and the agent go together: a response is recorded under the name of the
        // logged-in user, and removing it clears both fields.
        if (checked)
            result.values = {{QString(ActDateTimeCols::CompletionDate), isoDate(edActCompletedDateValue->Date())},
                             {QString(ActDateTimeCols::CompleteAgent), m_sources.loginName}};
        else
            result.values = {{QString(ActDateTimeCols::CompletionDate), std::nullopt},
                             {QString(ActDateTimeCols::CompleteAgent), std::nullopt}};
        break;
    case Editor::Priority:
        // Saves the index as text, so Medium is written as "1".
        result.values = {{field, QString::number(cbActComboValue->currentIndex())}};
        break;
    case Editor::Login:
    case Editor::Lookup:
        result.values = {{field, cbActComboValue->currentText()}};
        break;
    case Editor::Remarks:
        result.values = {{field, mmActMemoValue->toPlainText()}};
        break;
    }
    return result;
}

void GlobalModifyActivityPage::btnDoActModifyClick()
{
    MessagePresenter &messages = MessagePresenter::instance();
    // With no field chosen the click does nothing. When converting, column() is always null, so
    // that case is checked separately further down.
    if (!converting() && !column())
        return;
    if (!m_host.ConfirmRun(*pnResultsActivity))
        return;
    const int from = activityType();
    const int to = cbActivityFieldToModify->currentIndex();
    if (converting() && to < 0)
        return messages.showInformation(window(), tr("Please select an activity to convert to."));
    // Both numbers use the same order, so they can be compared directly: Notes to Notes is 1 and 1
    // and is refused.
    if (converting() && to == from)
        return messages.showInformation(window(), tr("Convert From/To Activities cannot be the same."));
    if (!converting() && !validateActivityDates())
        return;
    DataSet *result = GlobalModifyRunPanel::ResultSetOf(m_host.ResultGrid());
    if (!result)
        return;
    // The records to change are read before the run starts, and each step then works from a key in
    // the plan, not from the grid's current row.
    RecordPlan plan = RecordPlan::Read(*result, m_host.Choice(), QStringLiteral("ACTIVITYNO"));
    // The module is created on the first run and kept for later ones, so opening the page alone
    // doesn't create it.
    if (!m_activity)
        m_activity = m_sources.newActivityModule();
    pnResultsActivity->ClearResults(m_host.RecordsToModify());
    // The steps hold a plain pointer while m_activity keeps ownership; this holds because the
    // page's destructor stops the run before its members go.
    TdmActivityClient *activity = m_activity.get();
    if (converting()) {
        pnResultsActivity->StartSteps(std::move(plan), [activity, from, to](const RecordStep &step) {
            return ActivitySetValue::ConvertActivityType(*activity, step.key, from, to);
        });
        return;
    }
    // change() is evaluated once, as the lambda is built. Every record gets the same values even
    // if the editors are altered during the run, and the steps never read a widget.
    pnResultsActivity->StartSteps(std::move(plan), [activity, change = change()](const RecordStep &step) {
        return ActivitySetValue::SetActivityFields(*activity, step.key, change);
    });
}
