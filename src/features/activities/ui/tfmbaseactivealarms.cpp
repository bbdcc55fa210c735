/*
 * Watches a user's due reminder alarms from the poll timer through the list to the tray bell. Each
 * tick counts m_cycles down; at zero or below CheckForAlarms re-queries the alarm module, sorts
 * the list and works out the next count, otherwise the list is just repainted. Snooze and dismiss
 * work through ForEachAlarm and then run the same check. List, details box and commands share one
 * dataset and move its current record, so activity numbers are collected before an action runs.
 * The poll timer is single-shot and has to be restarted after each pass.
 */
#include "features/activities/ui/tfmbaseactivealarms.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/client/alarmcheck.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ActivityCols = ActivitiesTables::ActivityCols;

namespace {

// Looks the text up under a fixed context, since the free functions here have no tr() of their
// own. Descendants share these translations too.
QString alarmTr(const char *text)
{
    return QCoreApplication::translate("TfmBaseActiveAlarms", text);
}

// Four frames of 250 ms make one full swing a second.
constexpr int BellFrameCount = 4;
constexpr int BellFrameMs = 250;
// Used when the chosen interval cannot be read; it equals the first entry of the snooze list.
constexpr int DefaultSnoozeMinutes = 5;
// The definition index of the "Due in" column.
constexpr int DueInColumn = 2;

/// Stored activity times are UTC, whatever zone the dataset hands them out in.
QDateTime asUtc(const Field &field)
{
    // Rebuilding from date and time relabels the value instead of converting it: 14:00 handed out
    // as local time stays 14:00 in UTC, where toUTC() would shift it by the zone's offset.
    const QDateTime stored = field.asDateTime();
    return QDateTime(stored.date(), stored.time(), QTimeZone::utc());
}

// Returns the hours with a leading space, or nothing for zero, so the parts can be joined freely
// and dueText trims the front.
QString hourPart(int hours)
{
    if (hours >= 2)
        return u' ' + alarmTr("%1 hours").arg(hours);
    return hours == 1 ? u' ' + alarmTr("1 hour") : QString();
}

// Seconds matter only when there are no whole minutes: 0 minutes 45 seconds reads as 1 minute,
// while 5 minutes 45 seconds reads as 5 minutes.
QString minutePart(int minutes, int seconds)
{
    if (minutes >= 2)
        return u' ' + alarmTr("%1 minutes").arg(minutes);
    return minutes == 1 || (minutes == 0 && seconds > 0) ? u' ' + alarmTr("1 minute") : QString();
}

// The text gets coarser with distance: from two days on just the days, at one day the hours as
// well, below that hours and minutes. 1 day 2 hours 3 minutes gives "1 day 2 hours", and 2 days 5
// hours gives "2 days".
QString dueText(qint64 days, int hours, int minutes, int seconds)
{
    if (days >= 2)
        return alarmTr("%1 days").arg(days);
    if (days == 1)
        return (alarmTr("1 day") + hourPart(hours)).trimmed();
    return (hourPart(hours) + minutePart(minutes, seconds)).trimmed();
}

/// One frame of the tray's bell: a bell swinging a little to either side.
QIcon bellFrame(int frame)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Degrees for each frame; the modulo below keeps a larger frame number inside the table.
    static const int swing[BellFrameCount] = {0, 12, 0, -12};
    // Moves the origin to the top centre of the bell, so the rotation swings it from its crown.
    // The transform comes first because it applies to what is drawn after it.
    painter.translate(16, 4);
    painter.rotate(swing[frame % BellFrameCount]);
    painter.setBrush(QColor(230, 170, 20));
    painter.setPen(QPen(QColor(120, 80, 0), 1.5));
    // The body spans y 0 to 20 and the clapper, centred at 23 with radius 3, ends at 26. With the
    // shift of 4 an upright bell reaches 30 of the 32 pixels.
    QPainterPath bell;
    bell.moveTo(-10, 20);
    bell.cubicTo(-9, 4, -6, 0, 0, 0);
    bell.cubicTo(6, 0, 9, 4, 10, 20);
    bell.closeSubpath();
    painter.drawPath(bell);
    painter.drawEllipse(QPointF(0, 23), 3, 3);
    return QIcon(pixmap);
}

} // namespace

// The session is captured by reference. That holds because the delegated constructor calls the
// lambda before it returns and keeps no copy of it.
TfmBaseActiveAlarms::TfmBaseActiveAlarms(const TBaseDatabaseDataModule &session, Clock utcNow)
    : TfmBaseActiveAlarms([&session](TdmAlarmsClone &alarms) { alarms.dbLogin(session); }, std::move(utcNow))
{
}

// std::function needs a copyable callable, so the lambda cannot own the unique_ptr and refers to
// the parameter instead. The session is handed over while the constructor runs.
TfmBaseActiveAlarms::TfmBaseActiveAlarms(std::unique_ptr<TBaseDatabaseDataModule> openedSession, Clock utcNow)
    : TfmBaseActiveAlarms([&openedSession](TdmAlarmsClone &alarms) { alarms.dbLogin(std::move(openedSession)); },
                          std::move(utcNow))
{
}

// Shared by both public constructors; logIn decides how the alarm module gets its session. If it
// throws, the destructor does not run, but the members and the base built so far are released.
TfmBaseActiveAlarms::TfmBaseActiveAlarms(const std::function<void(TdmAlarmsClone &)> &logIn, Clock utcNow)
    : TfmBaseDlg(nullptr, false)
    , m_utcNow(std::move(utcNow))
    , m_dmAlarms(std::make_unique<TdmAlarmsClone>())
{
    setObjectName(QStringLiteral("fmActiveAlarms"));
    setWindowFlag(Qt::Window);
    // Closing hides the window; the login frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(720, 444);
    // The clock is set before the login, so the module already has it when the session opens.
    if (m_utcNow)
        m_dmAlarms->SetUTCClock(m_utcNow);
    // Raises "Unable to create secondary connection for alarms: " and the reason; no window then.
    logIn(*m_dmAlarms);
    // An empty handler stands in until SetBeforeAlarmRefresh replaces it.
    m_dmAlarms->SetBeforeAlarmRefresh([](TdmAlarmsClone &) {});

    m_tmPollAlarm.setObjectName(QStringLiteral("tmPollAlarm"));
    // Single-shot, so ticks cannot pile up behind a slow re-query; PollAlarmTimer starts the next
    // one itself.
    m_tmPollAlarm.setSingleShot(true);
    // A coarse timer may fire before the minute and count one tick twice.
    m_tmPollAlarm.setTimerType(Qt::PreciseTimer);
    // StartPolling replaces this with FirstPollMs before it starts the timer.
    m_tmPollAlarm.setInterval(4000);
    connect(&m_tmPollAlarm, &QTimer::timeout, this, [this] { PollAlarmTimer(); });

    buildForm();
    buildMenu();

    // ShowSelectedAlarm reaches this icon through RefreshAlarmCount with no null check, so it must
    // exist before the first selection change.
    m_tiAlarm = new QSystemTrayIcon(this);
    m_tiAlarm->setObjectName(QStringLiteral("tiAlarm"));
    m_tiAlarm->setIcon(bellFrame(0));
    connect(m_tiAlarm, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Single and double clicks both open the window; other reasons, such as a middle click or
        // a context request, do nothing.
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            ShowAlarms();
    });
    m_bellFrames.setInterval(BellFrameMs);
    connect(&m_bellFrames, &QTimer::timeout, this, [this] {
        // Runs round 0, 1, 2, 3, 0. RefreshAlarmCount starts and stops this timer with the alarm
        // count.
        m_bellFrame = (m_bellFrame + 1) % BellFrameCount;
        m_tiAlarm->setIcon(bellFrame(m_bellFrame));
    });
    // The session ends with the desktop's: the bell stops and goes.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        m_bellFrames.stop();
        m_tiAlarm->setIcon(bellFrame(0));
        m_tiAlarm->hide();
    });
    setWindowTitle(alarmTr("Alarms"));
}

TfmBaseActiveAlarms::~TfmBaseActiveAlarms()
{
    // Both timers stop before the teardown, so a tick cannot reach the list or the alarm module if
    // anything below processes events.
    m_tmPollAlarm.stop();
    m_bellFrames.stop();
    try {
        if (const QString key = GetGridRegKey(); !key.isEmpty())
            m_gActiveAlarms->SaveColumnSettings(key);
    } catch (const std::exception &error) {
        // An exception leaving a destructor would end the program, so failures are logged here
        // instead.
        DebugLog().Add(QStringLiteral("TfmBaseActiveAlarms.Destroy: ") + messageOf(error));
    }
    if (m_tiAlarm)
        m_tiAlarm->hide();
    // The list is a child widget and outlives m_dmAlarms: members go before the QWidget base
    // deletes its children. Without this call the list would keep a pointer to a dataset that is
    // gone.
    m_gActiveAlarms->SetDataset(nullptr);
    try {
        m_dmAlarms->dbLogout();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("TfmBaseActiveAlarms.Destroy: ") + messageOf(error));
    }
}

void TfmBaseActiveAlarms::buildForm()
{
    auto *details = new QGroupBox(this);
    details->setObjectName(QStringLiteral("gbDetails"));
    auto *detailGrid = new QGridLayout(details);
    auto addDetail = [&](int row, const char *caption, QWidget *value) {
        detailGrid->addWidget(new QLabel(alarmTr(caption), details), row, 0, Qt::AlignTop);
        detailGrid->addWidget(value, row, 1);
    };
    m_lblWhen = new QLabel(details);
    m_lblWhen->setObjectName(QStringLiteral("lblWhen"));
    m_lblName = new QLabel(details);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblSubject = new QLabel(details);
    m_lblSubject->setObjectName(QStringLiteral("lblSubject"));
    m_memRemarks = new QPlainTextEdit(details);
    m_memRemarks->setObjectName(QStringLiteral("memRemarks"));
    m_memRemarks->setReadOnly(true);
    m_memRemarks->setMaximumHeight(60);
    addDetail(0, "When:", m_lblWhen);
    addDetail(1, "Name:", m_lblName);
    addDetail(2, "Subject:", m_lblSubject);
    addDetail(3, "Remarks:", m_memRemarks);

    m_gActiveAlarms = new TCDSListView(this);
    m_gActiveAlarms->setObjectName(QStringLiteral("gActiveAlarms"));
    m_gActiveAlarms->SetMultiSelect(true);
    m_gActiveAlarms->setShowGrid(true);
    m_gActiveAlarms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of these Add calls is a rule: DueInColumn counts on "Due in" at index 2 and
    // hideReminderTimeColumn on "Reminder Date/Time" at index 3. A column put in before them means
    // changing both.
    TCDSListColumns &columns = m_gActiveAlarms->DefinedColumns();
    columns.Add(alarmTr("Name"), QStringLiteral("ProfileName")).Width = 150;
    TCDSListColumn &priority = columns.Add(alarmTr("Priority"), ActivityCols::Priority);
    priority.Width = 50;
    // Reads the dataset's current record and ignores the row argument. 0, 1 and 2 map to High,
    // Medium and Low; null becomes -1 and, like other numbers, shows as blank.
    priority.OnGetText = [this](const TCDSListColumn &, QString &text, int) {
        static const char *const names[] = {"High", "Medium", "Low"};
        const Field &field = m_dmAlarms->cdActiveAlarms().fieldByName(ActivityCols::Priority);
        const int value = field.isNull() ? -1 : field.asInteger();
        text = value >= 0 && value < 3 ? alarmTr(names[value]) : QString();
    };
    TCDSListColumn &due = columns.Add(alarmTr("Due in"), ActDateTimeCols::ActDateTime);
    // Wide enough for "Overdue 1 hour 5 minutes".
    due.Width = 180;
    // Worked out from the clock whenever the list asks for the text, so a repaint is enough to
    // move it on between two re-queries.
    due.OnGetText = [this](const TCDSListColumn &, QString &text, int) {
        const Field &field = m_dmAlarms->cdActiveAlarms().fieldByName(ActDateTimeCols::ActDateTime);
        text = field.isNull() ? QString() : DueText(asUtc(field), nowUTC());
    };
    columns.Add(alarmTr("Reminder Date/Time"), QStringLiteral("ActDateTimeLocal")).Width = 0;
    columns.Add(alarmTr("Duration"), ActivityCols::Duration).Width = 50;
    columns.Add(alarmTr("Subject"), ActivityCols::Subject).Width = 175;
    columns.Add(alarmTr("Remarks"), ActivityCols::Remarks).Width = 500;
    m_gActiveAlarms->SetDataset(&m_dmAlarms->cdActiveAlarms());
    connect(m_gActiveAlarms, &TCDSListView::rowDoubleClicked, this, [this] { ViewSelected(); });
    // Setting a model gives a Qt view a new selection model, so the connection is made after
    // SetDataset; a view without a model has none.
    if (m_gActiveAlarms->selectionModel())
        connect(m_gActiveAlarms->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { ShowSelectedAlarm(); });

    // The member pointer is captured by value because the click comes after this helper has
    // returned.
    auto button = [this](const char *name, const char *caption, void (TfmBaseActiveAlarms::*action)()) {
        auto *b = new QPushButton(alarmTr(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    QPushButton *dismiss = button("btnDismissSelected", "Dismiss", &TfmBaseActiveAlarms::DismissSelected);
    QPushButton *view = button("btnViewSelected", "View", &TfmBaseActiveAlarms::ViewSelected);
    m_btnSnoozeSelected = button("btnSnoozeSelected", "Snooze", &TfmBaseActiveAlarms::SnoozeSelected);
    m_btnSnoozeSelected->setDefault(true);
    QPushButton *dismissAll = button("btnDismissAll", "Dismiss All", &TfmBaseActiveAlarms::DismissAll);
    QPushButton *snoozeAll = button("btnSnoozeAll", "Snooze All", &TfmBaseActiveAlarms::SnoozeAll);

    m_lblCount = new QLabel(this);
    m_lblCount->setObjectName(QStringLiteral("lblAlarmCount"));
    m_cbSnoozeInterval = new TIntervalComboBox(this);
    m_cbSnoozeInterval->setObjectName(QStringLiteral("cbSnoozeInterval"));
    // Drops whatever the combo box holds, so the list below is the whole choice. SnoozeSelected
    // returns to its first entry, 5 minutes, and snoozeMinutes reads the chosen one through
    // AsMinutes.
    m_cbSnoozeInterval->clear();
    m_cbSnoozeInterval->addItems({alarmTr("5 minutes"), alarmTr("10 minutes"), alarmTr("15 minutes"), alarmTr("30 minutes"), alarmTr("1 hour"),
                                  alarmTr("2 hours"), alarmTr("3 hours"), alarmTr("4 hours"), alarmTr("5 hours"), alarmTr("6 hours"),
                                  alarmTr("7 hours"), alarmTr("8 hours"), alarmTr("9 hours"), alarmTr("10 hours"), alarmTr("11 hours"),
                                  alarmTr("18 hours"), alarmTr("1 day"), alarmTr("2 days"), alarmTr("3 days"), alarmTr("4 days")});
    m_cbSnoozeInterval->setCurrentIndex(0);

    auto *side = new QVBoxLayout;
    side->addWidget(dismiss);
    side->addWidget(view);
    side->addWidget(m_btnSnoozeSelected);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_gActiveAlarms, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(dismissAll);
    bottom->addWidget(new QLabel(alarmTr("Alarm Count:"), this));
    bottom->addWidget(m_lblCount);
    bottom->addStretch();
    bottom->addWidget(snoozeAll);
    bottom->addWidget(new QLabel(alarmTr("Click Snooze to re-activate alarm in"), this));
    bottom->addWidget(m_cbSnoozeInterval);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(details);
    outer->addLayout(middle, 1);
    outer->addLayout(bottom);
}

void TfmBaseActiveAlarms::buildMenu()
{
    m_pmAlarmsGrid = new QMenu(this);
    m_pmAlarmsGrid->setObjectName(QStringLiteral("pmAlarmsGrid"));
    auto item = [this](const char *name, const char *caption, std::function<void()> action, bool visible = true) {
        QAction *a = m_pmAlarmsGrid->addAction(alarmTr(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, std::move(action));
    };
    // Asks state what each row's selection should become, given what it is now. With rows 0 and 2
    // of four selected, inverting leaves 1 and 3. A row that changes fires selectionChanged, so
    // ShowSelectedAlarm runs along the way.
    auto selectEach = [this](const std::function<bool(bool selected)> &state) {
        QItemSelectionModel *selection = m_gActiveAlarms->selectionModel();
        if (!selection)
            return;
        for (int row = 0; row < m_gActiveAlarms->ItemCount(); ++row) {
            const QModelIndex index = m_gActiveAlarms->model()->index(row, 0);
            selection->select(index, (state(selection->isRowSelected(row)) ? QItemSelectionModel::Select
                                                                           : QItemSelectionModel::Deselect)
                                         | QItemSelectionModel::Rows);
        }
    };
    item("SelectAll1", "Select All", [selectEach] { selectEach([](bool) { return true; }); });
    item("SelectNone1", "Select None", [selectEach] { selectEach([](bool) { return false; }); });
    item("InvertSelected1", "Invert Selection", [selectEach] { selectEach([](bool on) { return !on; }); });
    m_pmAlarmsGrid->addSeparator();
    item("DismissSelected1", "Dismiss", [this] { DismissSelected(); });
    item("ViewSelected1", "View", [this] { ViewSelected(); });
    // Calls snooze directly, so unlike the button it leaves the interval in the combo box as the
    // user set it.
    item("SnoozeSelected1", "Snooze", [this] { snooze(true); });
    // These two are created hidden; the buttons below the list offer the same commands.
    item("DismissAll1", "Dismiss All", [this] { DismissAll(); }, false);
    item("SnoozeAll1", "Snooze All", [this] { SnoozeAll(); }, false);
    m_gActiveAlarms->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping; the view itself would be off by the size of its headers.
    connect(m_gActiveAlarms, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pmAlarmsGrid->popup(m_gActiveAlarms->viewport()->mapToGlobal(at)); });
}

QDateTime TfmBaseActiveAlarms::nowUTC() const
{
    // An injected clock may answer in another zone; toUTC puts it on the same footing as the
    // system clock.
    return m_utcNow ? m_utcNow().toUTC() : QDateTime::currentDateTimeUtc();
}

void TfmBaseActiveAlarms::SetBeforeAlarmRefresh(TOnAlarmRefresh handler)
{
    m_dmAlarms->SetBeforeAlarmRefresh(std::move(handler));
}

void TfmBaseActiveAlarms::SetAfterAlarmRefresh(TOnAlarmRefresh handler)
{
    m_dmAlarms->SetAfterAlarmRefresh(std::move(handler));
}

TAlarmType TfmBaseActiveAlarms::GetAlarmType()
{
    // Leaves polling off, since UpdateAlarmRegister stops the timer for this type; a descendant
    // overrides it to poll.
    return TAlarmType::atUnknown;
}

bool TfmBaseActiveAlarms::TrayEnabled() const
{
    return m_tiAlarm && m_tiAlarm->isVisible();
}

int TfmBaseActiveAlarms::AlarmCount() const
{
    return m_dmAlarms->GetAlarmCount();
}

// ---------------------------------------------------------------------------
// Polling

void TfmBaseActiveAlarms::UpdateAlarmRegister()
{
    // Calling this again while polling starts over, with a re-query after FirstPollMs.
    switch (GetAlarmType()) {
    case TAlarmType::atGlobalPolling:
    case TAlarmType::atLocalPolling:
    case TAlarmType::atOverrideWithPolling:
        StartPolling();
        break;
    default:
        m_tmPollAlarm.stop();
        break;
    }
}

void TfmBaseActiveAlarms::StartPolling()
{
    // The first tick always re-queries.
    m_cycles = 0;
    m_tmPollAlarm.setInterval(FirstPollMs);
    m_tmPollAlarm.start();
}

void TfmBaseActiveAlarms::PollAlarmTimer()
{
    DebugLog().Add(QStringLiteral("Polling for active alarms..."));
    // With the timer stopped here, CheckForAlarms finds it inactive and leaves the restart to the
    // end of this method.
    m_tmPollAlarm.stop();
    try {
        // A count of 5 gives four repaint ticks and a re-query on the fifth. A count of 0 becomes
        // -1 and re-queries on this tick. A check that fails before it sets a new count leaves
        // this at zero or below, so the next tick tries again.
        if (--m_cycles > 0) {
            // The due texts move on without a round trip.
            m_gActiveAlarms->Repaint();
            AlignPollToMinute();
        } else {
            CheckForAlarms();
        }
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("TfmBaseActiveAlarms.PollAlarmTimer Error: ") + messageOf(error));
    }
    // Reached after a caught error too; without this restart one failed check would end the
    // polling.
    m_tmPollAlarm.start();
}

void TfmBaseActiveAlarms::AlignPollToMinute()
{
    // Measured afresh on each pass, so the time a query takes does not push later ticks away from
    // the minute.
    const int interval = AlarmCheck::MsToNextMinute(nowUTC().toLocalTime().time());
    m_tmPollAlarm.setInterval(interval);
    DebugLog().Add(QStringLiteral("tmPollAlarm Interval=%1 cycles=%2 (adjusted)").arg(interval).arg(m_cycles));
}

void TfmBaseActiveAlarms::CalcPollCycles()
{
    // Restores the timer's state instead of just starting it, so a manual check with polling off
    // does not switch it on.
    const bool wasActive = m_tmPollAlarm.isActive();
    m_tmPollAlarm.stop();
    int cycles = 1;
    switch (GetAlarmType()) {
    case TAlarmType::atGlobalPolling:
        cycles = GetGlobalPollMinutes();
        break;
    case TAlarmType::atLocalPolling:
        cycles = GetLocalPollMinutes();
        break;
    default:
        break;
    }
    const QDateTime now = nowUTC();
    DebugLog().Add(QStringLiteral("Current Time H=%1 M=%2 S=%3 mS=%4")
                       .arg(now.time().hour())
                       .arg(now.time().minute())
                       .arg(now.time().second())
                       .arg(now.time().msec()));
    // The poll minutes are one input among several: the times of the next and current alarm go in
    // as well, so this has to follow a re-query.
    m_cycles = AlarmCheck::PollCycles(cycles, m_dmAlarms->GetNextAlarmTimeOffsetFromNowInMinutes(), now,
                                      m_dmAlarms->NextAlarmDateTimeUTC(), m_dmAlarms->CurrAlarmDateTimeUTC());
    DebugLog().Add(QStringLiteral("tmPollAlarm Interval=%1 cycles=%2").arg(m_tmPollAlarm.interval()).arg(m_cycles));
    if (wasActive)
        m_tmPollAlarm.start();
}

void TfmBaseActiveAlarms::CheckForAlarms()
{
    // Work below may process events and lead back here; a nested call would re-query the dataset
    // while the outer one is still walking it.
    if (m_checkingAlarms)
        return;
    m_checkingAlarms = true;
    const bool wasActive = m_tmPollAlarm.isActive();
    m_tmPollAlarm.stop();
    QElapsedTimer took;
    took.start();
    DataSet &alarms = m_dmAlarms->cdActiveAlarms();
    try {
        // Row numbers change with the re-query and the sort, so the first selected row is
        // remembered by its activity number. Records count from 1, rows from 0.
        qint64 selectedNo = -1;
        const QList<int> selected = m_gActiveAlarms->SelectedRows();
        if (alarms.isActive() && !alarms.isEmpty() && !selected.isEmpty()) {
            alarms.setRecNo(selected.first() + 1);
            selectedNo = alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt();
        }
        // Stores the column layout before the list is rebuilt; it is loaded back after the sort.
        // An empty key turns both off.
        if (const QString key = GetGridRegKey(); !key.isEmpty())
            m_gActiveAlarms->SaveColumnSettings(key);
        // The numbers listed before the re-query tell known alarms from new ones. If the dataset
        // is still closed the set stays empty, and each row found counts as new.
        std::set<qint64> listed;
        if (alarms.isActive())
            for (alarms.first(); !alarms.eof(); alarms.next())
                listed.insert(alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt());

        // Read before the re-query can lose it; a closed dataset counts as no choice.
        const int sortColumn = alarms.isActive() ? m_gActiveAlarms->SortBy[0] : 0;

        m_dmAlarms->RequeryAlarms();

        // More rows than before is enough; the loop catches an exchange. From 11 and 12 to 12 and
        // 13 the count stays 2, but 13 was not listed, so it is new. From 11 and 12 to just 12
        // nothing is new.
        bool newAlarm = alarms.isActive() && alarms.recordCount() > int(listed.size());
        if (alarms.isActive())
            for (alarms.first(); !alarms.eof(); alarms.next())
                newAlarm = newAlarm || !listed.count(alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt());
        m_gActiveAlarms->OnOpenDataset();
        // Without a column of the user's, the soonest activity comes first.
        if (sortColumn <= 0)
            m_gActiveAlarms->SortBy = {DueInColumn + 1, 0, 0, 0, 0};
        // Sorting comes before the search for the remembered activity, whose row number depends on
        // it.
        m_gActiveAlarms->SortCDS();
        if (const QString key = GetGridRegKey(); !key.isEmpty())
            m_gActiveAlarms->LoadColumnSettings(key);
        // Follows the loading of the stored settings, so they cannot bring the column back.
        hideReminderTimeColumn();
        // The row counter moves with the dataset from the first record, so it matches the list's
        // row number. An activity that has left the list is not reselected.
        if (selectedNo >= 0 && alarms.isActive()) {
            int row = 0;
            for (alarms.first(); !alarms.eof(); alarms.next(), ++row) {
                if (alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt() == selectedNo) {
                    m_gActiveAlarms->SelectRow(row);
                    break;
                }
            }
        }
        ShowSelectedAlarm();
        CalcPollCycles();
        // A check that fails earlier keeps the previous time.
        m_lastRefreshUTC = nowUTC();
        // Just numbers not listed before bring the window up, so an alarm the user has hidden
        // without dismissing does not reopen it at each poll.
        if (newAlarm && isEnabled() && alarms.isActive() && !alarms.isEmpty()) {
            ShowAlarms();
            beep(true);
        }
    } catch (...) {
        // Repeats the closing steps of the normal path. The flag above all must be cleared, or
        // each later check would return at once.
        AlignPollToMinute();
        if (wasActive)
            m_tmPollAlarm.start();
        m_checkingAlarms = false;
        throw;
    }
    DebugLog().Add(QStringLiteral("[CheckForAlarms Time] %1").arg(took.elapsed() / 1000.0));
    AlignPollToMinute();
    if (wasActive)
        m_tmPollAlarm.start();
    m_checkingAlarms = false;
}

// ---------------------------------------------------------------------------
// Commands

int TfmBaseActiveAlarms::snoozeMinutes() const
{
    // Rounds instead of cutting off, so 59.9999 gives 60 and not 59. An entry that AsMinutes
    // refuses falls back to the default.
    try {
        return int(std::lround(m_cbSnoozeInterval->AsMinutes()));
    } catch (const std::exception &) {
        return DefaultSnoozeMinutes;
    }
}

void TfmBaseActiveAlarms::ForEachAlarm(bool selectedOnly, const std::function<void(qint64 activityNo)> &action)
{
    DataSet &alarms = m_dmAlarms->cdActiveAlarms();
    if (!alarms.isActive())
        return;
    // Polling pauses for the whole run, so a timed re-query cannot replace the rows between two
    // actions.
    const bool wasActive = m_tmPollAlarm.isActive();
    m_tmPollAlarm.stop();
    // The rows are read first: each action saves and may change what the list holds.
    std::vector<qint64> activities;
    const QList<int> rows = selectedOnly ? m_gActiveAlarms->SelectedRows() : QList<int>();
    const int count = alarms.recordCount();
    // List rows and dataset records run in the same order, row 0 being record 1.
    for (int row = 0; row < count; ++row) {
        if (selectedOnly && !rows.contains(row))
            continue;
        alarms.setRecNo(row + 1);
        activities.push_back(alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt());
    }
    m_gActiveAlarms->DisableControls();
    try {
        // An action that throws ends the run: the activities before it stay changed, the later
        // ones are untouched, and the re-query in snooze or dismiss is skipped as well.
        for (qint64 activityNo : activities)
            action(activityNo);
    } catch (...) {
        m_gActiveAlarms->EnableControls();
        if (wasActive)
            m_tmPollAlarm.start();
        throw;
    }
    m_gActiveAlarms->EnableControls();
    if (wasActive)
        m_tmPollAlarm.start();
}

void TfmBaseActiveAlarms::snooze(bool selectedOnly)
{
    // Read once, so the chosen alarms all get the same interval.
    const int minutes = snoozeMinutes();
    ForEachAlarm(selectedOnly, [this, minutes](qint64 activityNo) {
        m_dmAlarms->SnoozeAlarmActivityNo(activityNo, minutes, nowUTC());
    });
    // Brings the list, the alarm count, the tray and the poll count in line with the change
    // without waiting for a tick.
    CheckForAlarms();
    hideWhenEmpty();
}

void TfmBaseActiveAlarms::dismiss(bool selectedOnly)
{
    ForEachAlarm(selectedOnly, [this](qint64 activityNo) {
        m_dmAlarms->TurnOffAlarmForActivityNo(activityNo);
        // Called per activity, right after its alarm is turned off, while the list's controls and
        // the poll timer are still suspended.
        if (OnAfterDismissReminderAlarm)
            OnAfterDismissReminderAlarm(activityNo);
    });
    CheckForAlarms();
    hideWhenEmpty();
}

void TfmBaseActiveAlarms::hideWhenEmpty()
{
    if (isVisible() && AlarmCount() == 0)
        hide();
}

void TfmBaseActiveAlarms::SnoozeSelected()
{
    snooze(true);
    // Reset after the snooze has used it; if the snooze throws, the user's choice stays.
    m_cbSnoozeInterval->setCurrentIndex(0);
}

void TfmBaseActiveAlarms::SnoozeAll()
{
    snooze(false);
}

void TfmBaseActiveAlarms::DismissSelected()
{
    dismiss(true);
}

void TfmBaseActiveAlarms::DismissAll()
{
    dismiss(false);
}

void TfmBaseActiveAlarms::ViewSelected()
{
    DataSet &alarms = m_dmAlarms->cdActiveAlarms();
    if (!OnDoOpenReminderAlarm || !alarms.isActive())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        // A modal window keeps the program: it comes forward, nothing opens.
        modal->raise();
        modal->activateWindow();
        beep(false);
        return;
    }
    // Numbers are gathered first, since opening an activity may change the selection or the
    // dataset's current record.
    std::vector<qint64> activities;
    for (int row : m_gActiveAlarms->SelectedRows()) {
        alarms.setRecNo(row + 1);
        activities.push_back(alarms.fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt());
    }
    for (qint64 activityNo : activities)
        OnDoOpenReminderAlarm(activityNo);
}

void TfmBaseActiveAlarms::ShowAlarms()
{
    show();
}

void TfmBaseActiveAlarms::beep(bool warning)
{
    // The sound is the same in both cases; the signal carries the difference.
    QApplication::beep();
    emit beeped(warning);
}

// ---------------------------------------------------------------------------
// What the window shows

QString TfmBaseActiveAlarms::DueText(const QDateTime &actDateTimeUtc, const QDateTime &nowUtc)
{
    // Positive while the activity lies ahead. 93784 seconds split into 1 day, 2 hours, 3 minutes
    // and 4 seconds.
    const qint64 seconds = nowUtc.secsTo(actDateTimeUtc);
    const qint64 total = qAbs(seconds);
    const qint64 days = total / 86400;
    const int hours = int(total % 86400 / 3600);
    const int minutes = int(total % 3600 / 60);
    const int secs = int(total % 60);
    if (seconds >= 0)
        return dueText(days, hours, minutes, secs);
    // Less than a minute late reads "now". Beyond that the seconds are dropped by passing 0, so
    // 3930 seconds late gives "Overdue 1 hour 5 minutes".
    if (days + hours + minutes == 0)
        return alarmTr("now");
    return alarmTr("Overdue") + u' ' + dueText(days, hours, minutes, 0);
}

void TfmBaseActiveAlarms::hideReminderTimeColumn()
{
    // Listed for the column settings; the details box shows the time.
    const int reminderTime = m_gActiveAlarms->DefinedColumns().Count() > 3 ? 3 : -1;
    // Visible columns may stand in another order than the definitions, so each is matched by its
    // tag. The same call unhides the other columns.
    for (int column = 0; column < m_gActiveAlarms->VisibleColumnCount(); ++column)
        m_gActiveAlarms->setColumnHidden(column, m_gActiveAlarms->ColumnTag(column) == reminderTime);
}

void TfmBaseActiveAlarms::ShowSelectedAlarm()
{
    DataSet &alarms = m_dmAlarms->cdActiveAlarms();
    const QList<int> selected = m_gActiveAlarms->SelectedRows();
    // The selection may still name a row that a re-query has removed, hence the bound. With
    // several rows selected the details follow the first one returned.
    if (alarms.isActive() && !selected.isEmpty() && selected.first() < alarms.recordCount()) {
        alarms.setRecNo(selected.first() + 1);
        const Field &when = alarms.fieldByName(QStringLiteral("ActDateTimeLocal"));
        m_lblWhen->setText(when.isNull() ? QString() : QLocale().toString(when.asDateTime(), QLocale::ShortFormat));
        m_lblName->setText(alarms.fieldByName(QStringLiteral("ProfileName")).asString());
        m_lblSubject->setText(alarms.fieldByName(ActivitiesTables::ActivityCols::Subject).asString());
        m_memRemarks->setPlainText(alarms.fieldByName(ActivitiesTables::ActivityCols::Remarks).asString());
    } else {
        m_lblWhen->clear();
        m_lblName->clear();
        m_lblSubject->clear();
        m_memRemarks->clear();
    }
    // Runs with or without a selection, so each call also brings the count and the tray up to
    // date.
    RefreshAlarmCount();
}

void TfmBaseActiveAlarms::RefreshAlarmCount()
{
    DataSet &alarms = m_dmAlarms->cdActiveAlarms();
    const int count = AlarmCount();
    // Blank instead of 0 while the dataset is closed; the tooltip repeats this text.
    m_lblCount->setText(alarms.isActive() ? QString::number(count) : QString());
    m_bellFrame = 0;
    m_tiAlarm->setIcon(bellFrame(0));
    m_tiAlarm->setToolTip(alarmTr("Alarm Count:") + u' ' + m_lblCount->text());
    m_tiAlarm->setVisible(count > 0);
    // Starting a running timer begins its interval again, in step with the frame reset to 0.
    if (count > 0)
        m_bellFrames.start();
    else
        m_bellFrames.stop();
}

void TfmBaseActiveAlarms::showEvent(QShowEvent *event)
{
    TfmBaseDlg::showEvent(event);
    // Dismiss, View and Snooze act on the selection, so a list shown with none gets its first row
    // selected.
    if (m_gActiveAlarms->SelectedRows().isEmpty() && m_gActiveAlarms->ItemCount() > 0) {
        m_gActiveAlarms->SelectRow(0);
        ShowSelectedAlarm();
    }
    // With the focus here, a stray Space key puts the alarm off and does not dismiss it.
    m_btnSnoozeSelected->setFocus();
}

// The poll timer keeps running while the window is hidden, so a later alarm can show it again.
void TfmBaseActiveAlarms::closeEvent(QCloseEvent *event)
{
    // The window lives for the whole login: closing hides it.
    event->ignore();
    hide();
}

// Enabling waits for the event loop, so Qt finishes the disabling first. setEnabled(true) sends
// another EnabledChange, but isEnabled() is true by then, so this does not repeat.
void TfmBaseActiveAlarms::changeEvent(QEvent *event)
{
    // A modal dialog of the main window disables the others; the alarms stay usable.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        QTimer::singleShot(0, this, [this] { setEnabled(true); });
    TfmBaseDlg::changeEvent(event);
}
