/*
 * Fills the main window's status bar with labels and keeps them current through calls from the
 * shell and two timers. The constructor registers the panes in m_panes under their object names,
 * and the later methods look them up there, so a renamed pane must be renamed at its lookups too.
 * One timer rewrites the clock text between StartClock and StopClock; the other flips the colour
 * of the alarm count while the alarm indicator is on. ShowLogin, ShowAlarmType and ClearSession
 * change texts without measuring them again: the widths follow at the next Refresh or alarm
 * update.
 */
#include "shell/mainstatusbar.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace {

QString statusText(const char *text)
{
    // The lookup context is the main window's, "TfmMain", not this class's, so translations of
    // these texts must be kept under that name.
    return QCoreApplication::translate("TfmMain", text);
}

QString clockText()
{
    const QLocale locale;
    // The long time format carries seconds, which is why the clock timer ticks once a second.
    return locale.toString(QDateTime::currentDateTime(),
                           locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::LongFormat));
}

} // namespace

MainStatusBar::MainStatusBar(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    QStatusBar *bar = window->statusBar();
    bar->setObjectName(QStringLiteral("sbMain"));
    // The menu has to exist before the first addPane call, which adds its toggle to it.
    m_pmStatus = new QMenu(window);
    m_pmStatus->setObjectName(QStringLiteral("pmStatus"));

    addPane("pnLoginName", "LoginName1", "Login Name");
    addPane("pnDatabasePath", "Database1", "Database");
    addPane("pnMemory", "MemoryResource1", "Memory Resource Meter");
    addPane("pnClock", "CalendarClock1", "Calendar/Clock");
    QLabel *alarms = addPane("pnAlarms", "AlarmsIndicator1", "Alarms Indicator");
    m_alarmGlyph = new QLabel(bar);
    m_alarmGlyph->setObjectName(QStringLiteral("pnAlarmsGlyph"));
    const int glyphSize = window->style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_alarmGlyph->setPixmap(window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(glyphSize, glyphSize));
    m_alarmGlyph->setToolTip(statusText("Alarms"));
    m_alarmGlyph->hide();
    bar->addWidget(m_alarmGlyph);
    m_alarmBlink = new QTimer(this);
    m_alarmBlink->setInterval(500);
    // The style sheet itself holds the blink state: empty turns red, red turns empty, so one full
    // blink takes two ticks, or one second. The label is the connection's context, so the
    // connection ends with it.
    connect(m_alarmBlink, &QTimer::timeout, alarms, [alarms] {
        alarms->setStyleSheet(alarms->styleSheet().isEmpty() ? QStringLiteral("color: red") : QString());
    });
    // Without a menu name the pane gets no toggle, so the user cannot hide the alarm type from the
    // menu.
    addPane("spAlarmType", nullptr, nullptr);
    alarms->setText(statusText("Alarms"));
    // The meters have no figures to show; the memory pane only holds its place.
    m_panes.value(QStringLiteral("pnMemory"))->setVisible(false);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint &at) { m_pmStatus->popup(bar->mapToGlobal(at)); });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this,
            [this] { m_panes.value(QStringLiteral("pnClock"))->setText(clockText()); });
}

QLabel *MainStatusBar::addPane(const char *name, const char *menuName, const char *menuCaption)
{
    QStatusBar *bar = m_window->statusBar();
    auto *pane = new QLabel(bar);
    pane->setObjectName(QString::fromLatin1(name));
    bar->addWidget(pane);
    m_panes.insert(QString::fromLatin1(name), pane);
    if (menuName) {
        QAction *toggle = m_pmStatus->addAction(statusText(menuCaption));
        toggle->setObjectName(QString::fromLatin1(menuName));
        toggle->setCheckable(true);
        // Checked before the connection is made, so that this first change does not run the
        // handler and lay out panes that are still being built.
        toggle->setChecked(true);
        connect(toggle, &QAction::toggled, this, [this, pane](bool on) {
            pane->setVisible(on);
            layoutPanes();
        });
    }
    return pane;
}

void MainStatusBar::ShowLogin(const QString &loginName)
{
    m_panes.value(QStringLiteral("pnLoginName"))->setText(u' ' + statusText("Login Name") + u'=' + loginName);
}

void MainStatusBar::ShowAlarmType(const QString &caption)
{
    QLabel *alarmType = m_panes.value(QStringLiteral("spAlarmType"));
    if (caption.isEmpty()) {
        alarmType->clear();
        return;
    }
    alarmType->setText(caption);
    alarmType->setToolTip(statusText("Alarms are set to ") + caption);
}

void MainStatusBar::ClearSession()
{
    m_panes.value(QStringLiteral("pnLoginName"))->clear();
    m_panes.value(QStringLiteral("pnDatabasePath"))->clear();
}

void MainStatusBar::StartClock()
{
    m_clockTimer->start();
}

void MainStatusBar::StopClock()
{
    m_clockTimer->stop();
}

void MainStatusBar::Refresh()
{
    // StopClock leaves the last time standing in the pane; it is this check of the timer that
    // empties it.
    m_panes.value(QStringLiteral("pnClock"))->setText(m_clockTimer->isActive() ? clockText() : QString());
    layoutPanes();
}

void MainStatusBar::layoutPanes()
{
    for (auto it = m_panes.cbegin(); it != m_panes.cend(); ++it) {
        QLabel *pane = it.value();
        // The extra "W " is measured with the text as a margin, so an empty pane still keeps the
        // width of those two characters.
        int width = pane->fontMetrics().horizontalAdvance(pane->text() + QStringLiteral("W "));
        if (it.key() == QLatin1String("pnAlarms"))
            width += 16;
        pane->setMinimumWidth(width);
    }
}

void MainStatusBar::SetAlarmCount(int count)
{
    QLabel *pane = m_panes.value(QStringLiteral("pnAlarms"));
    pane->setText(QString::number(count) + u' ' + statusText("Alarms"));
    const bool show = count > 0;
    // Compared before ShowAlarmIndicator overwrites the flag, so the beep marks the change from
    // none to some: going from 0 to 3 beeps, from 3 to 5 stays silent, and a new alarm after a
    // return to 0 beeps again.
    if (show && !m_alarmIndicatorVisible)
        QApplication::beep();
    ShowAlarmIndicator(show);
}

void MainStatusBar::ShowAlarmIndicator(bool show)
{
    m_alarmIndicatorVisible = show;
    QLabel *pane = m_panes.value(QStringLiteral("pnAlarms"));
    // isHidden tells whether the pane itself was hidden; isVisible would also be false while the
    // main window is not shown yet, and the glyph would then stay hidden.
    m_alarmGlyph->setVisible(show && !pane->isHidden());
    if (show) {
        if (!m_alarmBlink->isActive())
            m_alarmBlink->start();
    } else {
        m_alarmBlink->stop();
        // The timer may stop on a red phase, so the colour is cleared here or the count would stay
        // red.
        pane->setStyleSheet(QString());
    }
    layoutPanes();
}

bool MainStatusBar::IsAlarmWidget(const QObject *object) const
{
    // The null test comes first because a lookup that finds no pane also gives null and would
    // match a null object.
    return object && (object == m_panes.value(QStringLiteral("pnAlarms")) || object == m_alarmGlyph);
}
