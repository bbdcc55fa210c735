#include "features/activities/ui/tfmataglance.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitywindows.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/client/tdmselectactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QColor>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int SlotMinutes = 15;
constexpr int SlotHeight = 15;
constexpr int WorkingStartRow = 7 * 60 / SlotMinutes;
constexpr int ItemIndexRole = Qt::UserRole + 1;
constexpr int ActivityNoColumn = 2;
const QString ActivityLabel = QStringLiteral("Activity");
/// The small calendar leaves this much of its panel free below it.
constexpr int CalendarFootMargin = 8;
/// One notch of a mouse wheel.
constexpr int WheelNotch = 120;

QString dayTitle(GlanceMode mode)
{
    switch (mode) {
    case GlanceMode::Week:
        return QStringLiteral("Week at a Glance");
    case GlanceMode::Month:
        return QStringLiteral("Month at a Glance");
    default:
        return QStringLiteral("Day at a Glance");
    }
}

QTableWidget *grid(QWidget *parent, const char *name, int rows, int columns)
{
    auto *table = new QTableWidget(rows, columns, parent);
    table->setObjectName(QLatin1String(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setWordWrap(true);
    return table;
}

void addToCell(QTableWidget *table, int row, int column, const GlanceItem &item, int index)
{
    QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        table->setItem(row, column, cell);
    }
    cell->setText(cell->text().isEmpty() ? item.text : cell->text() + u'\n' + item.text);
    QList<QVariant> indexes = cell->data(ItemIndexRole).toList();
    indexes << index;
    cell->setData(ItemIndexRole, indexes);
    cell->setBackground(QColor(item.colour).lighter(170));
}

} // namespace

TfmAtAGlance::TfmAtAGlance(TDMAppServerClient *connection, const TLoginSecurity &login, QWidget *parent)
    : QWidget(parent)
    , m_connection(connection)
    , m_login(login)
    , m_query(CreateClientDM<TdmSelectActivityClient>(connection))
    , m_calendar(login)
{
    setObjectName(QStringLiteral("fmAtAGlance"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    applyRights();
    SetDateDisplayed(TimeZoneUtils::UTCToLocal(QDateTime::currentDateTimeUtc()).date());
    SetActionDisplay(GlanceMode::Day);
}

TfmAtAGlance::~TfmAtAGlance() = default;

QToolButton *TfmAtAGlance::toolButton(const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint.isEmpty() ? text : hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void TfmAtAGlance::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    btnDayGlance = toolButton("btnDayGlance", dayTitle(GlanceMode::Day));
    btnWeekGlance = toolButton("btnWeekGlance", dayTitle(GlanceMode::Week));
    btnMonthGlance = toolButton("btnMonthGlance", dayTitle(GlanceMode::Month));
    auto *modes = new QButtonGroup(this);
    for (QToolButton *button : {btnDayGlance, btnWeekGlance, btnMonthGlance}) {
        button->setCheckable(true);
        modes->addButton(button);
        tools->addWidget(button);
    }
    connect(btnDayGlance, &QToolButton::clicked, this, [this] { SetActionDisplay(GlanceMode::Day); });
    connect(btnWeekGlance, &QToolButton::clicked, this, [this] { SetActionDisplay(GlanceMode::Week); });
    connect(btnMonthGlance, &QToolButton::clicked, this, [this] { SetActionDisplay(GlanceMode::Month); });
    QToolButton *rem1 = toolButton("btnRem1", tr("Reminder"), tr("Add Scheduled Reminder"));
    QToolButton *rem2 = toolButton("btnRem2", tr("To Do"), tr("Add Timeless Reminder"));
    connect(rem1, &QToolButton::clicked, this, [this] {
        const int row = dvDayGlance->currentRow();
        newReminder(false, m_mode == GlanceMode::Day && row >= 0 ? QTime(0, 0).addSecs(row * SlotMinutes * 60)
                                                                  : QTime(12, 0));
    });
    connect(rem2, &QToolButton::clicked, this, [this] { newReminder(true, QTime(12, 0)); });
    tools->addWidget(rem1);
    tools->addWidget(rem2);
    const struct
    {
        const char *name;
        QString text;
        QString hint;
        int step;
    } navigation[] = {
        {"btnDayFirstAppt", tr("First"), tr("Go to the first reminder of the day"), -2},
        {"btnDayPrevAppt", QStringLiteral("<"), tr("Go to previous reminder"), -1},
        {"btnDayNextAppt", QStringLiteral(">"), tr("Go to next reminder"), 1},
        {"btnDayLastAppt", tr("Last"), tr("Go to the last reminder of the day"), 2},
    };
    for (const auto &n : navigation) {
        QToolButton *button = toolButton(n.name, n.text, n.hint);
        connect(button, &QToolButton::clicked, this, [this, step = n.step] { dayNavigate(step); });
        tools->addWidget(button);
    }
    tools->addStretch();
    QToolButton *refresh = toolButton("btnResRefresh", tr("Refresh"));
    connect(refresh, &QToolButton::clicked, this, &TfmAtAGlance::RefreshAtAGlance);
    QToolButton *close = toolButton("btnClose", tr("Close"));
    connect(close, &QToolButton::clicked, this, [this] {
        if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            this->close();
    });
    tools->addWidget(refresh);
    tools->addWidget(close);
    layout->addLayout(tools);

    lbHeader = new QLabel(this);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    // The date shown stands at the header's end, where the tool row's buttons leave it room.
    stTodayDate = new QLabel(this);
    stTodayDate->setObjectName(QStringLiteral("stTodayDate"));
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(lbHeader);
    headerRow->addStretch();
    headerRow->addWidget(stTodayDate, 0, Qt::AlignBottom);
    layout->addLayout(headerRow);

    auto *body = new QHBoxLayout;
    auto *views = new QStackedWidget(this);
    views->setObjectName(QStringLiteral("pnMain"));
    dvDayGlance = grid(views, "dvDayGlance", 24 * 60 / SlotMinutes, 1);
    for (int row = 0; row < dvDayGlance->rowCount(); ++row) {
        dvDayGlance->setRowHeight(row, SlotHeight);
        const QTime slot = QTime(0, 0).addSecs(row * SlotMinutes * 60);
        dvDayGlance->setVerticalHeaderItem(
            row, new QTableWidgetItem(slot.minute() == 0 ? QLocale(QLocale::English).toString(slot, QStringLiteral("h AP"))
                                                      : QString()));
    }
    dvDayGlance->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dvDayGlance->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    dvDayGlance->horizontalHeader()->hide();
    connect(dvDayGlance, &QTableWidget::cellDoubleClicked, this, [this] { openDayItem(); });
    wvWeekGlance = grid(views, "wvWeekGlance", 7, 1);
    wvWeekGlance->horizontalHeader()->hide();
    fcMonthGlance = grid(views, "fcMonthGlance", 6, 7);
    const QStringList dayNames{tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"), tr("Friday"),
                               tr("Saturday"), tr("Sunday")};
    fcMonthGlance->setHorizontalHeaderLabels(dayNames);
    fcMonthGlance->verticalHeader()->hide();
    for (QTableWidget *view : {wvWeekGlance, fcMonthGlance}) {
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // A click or a navigation key shows that day, once the view has finished with the event.
        connect(view, &QTableWidget::currentCellChanged, this, [this, view](int row, int column) {
            const QTableWidgetItem *cell = view->item(row, column);
            if (cell && cell->data(Qt::UserRole).isValid())
                SetDateDisplayed(cell->data(Qt::UserRole).toDate());
        }, Qt::QueuedConnection);
        // A double click shows that day.
        connect(view, &QTableWidget::cellDoubleClicked, this, [this, view](int row, int column) {
            const QDate date = view->item(row, column) ? view->item(row, column)->data(Qt::UserRole).toDate() : QDate();
            if (date.isValid())
                SetDateDisplayed(date);
            SetActionDisplay(GlanceMode::Day);
        });
    }
    views->addWidget(dvDayGlance);
    views->addWidget(wvWeekGlance);
    views->addWidget(fcMonthGlance);
    body->addWidget(views, 3);

    buildSidePanel(body);
    layout->addLayout(body, 1);

    pmToDo = new QMenu(this);
    pmToDo->setObjectName(QStringLiteral("pmToDo"));
    pmDayGlance = new QMenu(this);
    pmDayGlance->setObjectName(QStringLiteral("pmDayGlance"));
    dvDayGlance->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dvDayGlance, &QTableWidget::customContextMenuRequested, this, [this] { showDayMenu(); });
    pmPeriodGlance = new QMenu(this);
    pmPeriodGlance->setObjectName(QStringLiteral("pmWeekGlance"));
    for (QTableWidget *view : {wvWeekGlance, fcMonthGlance}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableWidget::customContextMenuRequested, this, [this, view](const QPoint &position) {
            // The day under the mouse is chosen first.
            if (const QTableWidgetItem *cell = view->itemAt(position); cell && cell->data(Qt::UserRole).isValid())
                SetDateDisplayed(cell->data(Qt::UserRole).toDate());
            showPeriodMenu();
        });
    }

    // Calendar items are dragged between the views' days and onto the small calendar; the views take the
    // Delete key and show their selected cell in the highlight colours while they have the focus.
    QList<QAbstractItemView *> calendars{dvDayGlance, wvWeekGlance, fcMonthGlance};
    if (auto *days = fcMiniCalendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")))
        calendars << days;
    for (QAbstractItemView *view : calendars) {
        acceptDrops(view->viewport());
        view->installEventFilter(this);
        showSelectionColours(view, false);
    }
    lvToDo->installEventFilter(this);
    buildViewTypesMenu();
}

void TfmAtAGlance::buildSidePanel(QHBoxLayout *body)
{
    spSide = new QSplitter(Qt::Vertical, this);
    spSide->setObjectName(QStringLiteral("spSide"));
    spSide->setChildrenCollapsible(false);
    pnMiniCalendar = new QWidget(spSide);
    pnMiniCalendar->setObjectName(QStringLiteral("pnMiniCalendar"));
    auto *calendarLayout = new QVBoxLayout(pnMiniCalendar);
    calendarLayout->setContentsMargins(0, 0, 0, CalendarFootMargin);
    fcMiniCalendar = new QCalendarWidget(pnMiniCalendar);
    fcMiniCalendar->setObjectName(QStringLiteral("fcMiniCalendar"));
    fcMiniCalendar->setFirstDayOfWeek(Qt::Monday);
    fcMiniCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(fcMiniCalendar, &QCalendarWidget::selectionChanged, this,
            [this] { SetDateDisplayed(fcMiniCalendar->selectedDate()); });
    // The panel may be made lower than the calendar with its navigator: the navigator then goes.
    m_fullCalendarHeight = fcMiniCalendar->minimumSizeHint().height();
    fcMiniCalendar->setNavigationBarVisible(false);
    fcMiniCalendar->setMinimumHeight(fcMiniCalendar->minimumSizeHint().height());
    fcMiniCalendar->setNavigationBarVisible(true);
    calendarLayout->addWidget(fcMiniCalendar);
    pnMiniCalendar->installEventFilter(this);
    spSide->addWidget(pnMiniCalendar);

    pnToDo = new QGroupBox(AtAGlance::TimelessReminders, spSide);
    pnToDo->setObjectName(QStringLiteral("pnToDo"));
    auto *toDoLayout = new QVBoxLayout(pnToDo);
    lvToDo = new QTreeWidget(pnToDo);
    lvToDo->setObjectName(QStringLiteral("lvToDo"));
    lvToDo->setRootIsDecorated(false);
    lvToDo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvToDo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Text, then the hidden profile, activity and date-time numbers and the day.
    lvToDo->setColumnCount(5);
    lvToDo->setHeaderLabels({AtAGlance::ToDoColumnTitle(0), QStringLiteral("Profile"), ActivityLabel,
                             QStringLiteral("Date"), QStringLiteral("Day")});
    for (int column = 1; column < 5; ++column)
        lvToDo->setColumnHidden(column, true);
    connect(lvToDo, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { toDoChanged(item); });
    connect(lvToDo, &QTreeWidget::itemDoubleClicked, this, [this] { openToDo(); });
    lvToDo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvToDo, &QTreeWidget::customContextMenuRequested, this, [this] { showToDoMenu(); });
    toDoLayout->addWidget(lvToDo);
    spSide->addWidget(pnToDo);
    spSide->setStretchFactor(1, 1);
    body->addWidget(spSide, 2);
}

void TfmAtAGlance::buildViewTypesMenu()
{
    pmActViewTypes = new QMenu(this);
    pmActViewTypes->setObjectName(QStringLiteral("pmActViewTypes"));
    for (const GlanceMode mode : {GlanceMode::Day, GlanceMode::Week, GlanceMode::Month})
        pmActViewTypes->addAction(dayTitle(mode), this, [this, mode] { SetActionDisplay(mode); });
    pmActViewTypes->addAction(tr("Refresh Glance"), this, &TfmAtAGlance::RefreshAtAGlance);
    // The views and the to-do list have menus of their own; the window's other parts hand their right
    // clicks up to the window.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmActViewTypes->popup(mapToGlobal(at)); });
}

void TfmAtAGlance::fitMiniCalendar()
{
    const bool fits = pnMiniCalendar->height() - CalendarFootMargin >= m_fullCalendarHeight;
    if (fcMiniCalendar->isNavigationBarVisible() != fits)
        fcMiniCalendar->setNavigationBarVisible(fits);
}

void TfmAtAGlance::showSelectionColours(QAbstractItemView *view, bool entered)
{
    const QPalette &system = QApplication::palette();
    QPalette colours = view->palette();
    // Away from the view its selection is drawn in menu text on the inactive border's grey.
    colours.setColor(QPalette::Highlight, system.color(QPalette::Active, entered ? QPalette::Highlight : QPalette::Midlight));
    colours.setColor(QPalette::HighlightedText,
                     system.color(QPalette::Active, entered ? QPalette::HighlightedText : QPalette::WindowText));
    view->setPalette(colours);
}

void TfmAtAGlance::wheelOver(QAbstractItemView *view, int angle)
{
    m_wheelAngle += angle;
    const int notches = m_wheelAngle / WheelNotch;
    if (notches == 0)
        return;
    m_wheelAngle -= notches * WheelNotch;
    // Turned towards the user (a negative angle) the wheel goes on: the day view a row down, the others a
    // day later.
    if (view == dvDayGlance) {
        QScrollBar *rows = dvDayGlance->verticalScrollBar();
        rows->setValue(rows->value() - notches);
        return;
    }
    SetDateDisplayed(m_date.addDays(-notches));
}

bool TfmAtAGlance::viewEvent(QAbstractItemView *view, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier)
            return false;
        deleteSelectedFrom(view);
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (view != lvToDo)
            showSelectionColours(view, event->type() == QEvent::FocusIn);
        return false;
    default:
        return false;
    }
}

void TfmAtAGlance::acceptDrops(QWidget *viewport)
{
    viewport->setAcceptDrops(true);
    viewport->installEventFilter(this);
}

QAbstractItemView *TfmAtAGlance::viewOf(QObject *viewport) const
{
    auto *widget = qobject_cast<QWidget *>(viewport);
    return widget ? qobject_cast<QAbstractItemView *>(widget->parentWidget()) : nullptr;
}

int TfmAtAGlance::itemAt(QAbstractItemView *view, const QPoint &position) const
{
    auto *table = qobject_cast<QTableWidget *>(view);
    const QTableWidgetItem *cell = table ? table->itemAt(position) : nullptr;
    const QList<QVariant> indexes = cell ? cell->data(ItemIndexRole).toList() : QList<QVariant>();
    return indexes.isEmpty() ? -1 : indexes.first().toInt();
}

QDate TfmAtAGlance::dropDate(QAbstractItemView *view, const QPoint &position) const
{
    if (view == dvDayGlance)
        return m_date;
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid())
        return {};
    if (view == wvWeekGlance || view == fcMonthGlance)
        return index.data(Qt::UserRole).toDate();
    // The small calendar shows six weeks around its month: a high day in the first rows is of the month
    // before, a low one in the last rows of the month after.
    bool isDay = false;
    const int day = index.data(Qt::DisplayRole).toInt(&isDay);
    if (!isDay || day < 1)
        return {};
    QDate month(fcMiniCalendar->yearShown(), fcMiniCalendar->monthShown(), 1);
    const int rows = view->model()->rowCount();
    if (index.row() < rows / 2 && day > 20)
        month = month.addMonths(-1);
    else if (index.row() >= rows / 2 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

void TfmAtAGlance::startDrag(QAbstractItemView *view)
{
    const int index = m_pressedItem;
    m_pressedItem = -1;
    auto *data = new QMimeData;
    data->setData(ItemMimeType, QByteArray::number(index));
    auto *drag = new QDrag(view);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool TfmAtAGlance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnMiniCalendar && event->type() == QEvent::Resize)
        fitMiniCalendar();
    if (auto *focusable = qobject_cast<QAbstractItemView *>(watched))
        return viewEvent(focusable, event) || QWidget::eventFilter(watched, event);
    QAbstractItemView *view = viewOf(watched);
    if (!view)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressedAt = mouse->position().toPoint();
        m_pressedItem = mouse->button() == Qt::LeftButton ? itemAt(view, m_pressedAt) : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressedItem >= 0 && mouse->buttons().testFlag(Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            startDrag(view);
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        wheelOver(view, static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Without write access nothing is dropped.
        if (drag->mimeData()->hasFormat(ItemMimeType) && mayWrite())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        bool isIndex = false;
        const int index = drop->mimeData()->data(ItemMimeType).toInt(&isIndex);
        const QDate date = dropDate(view, drop->position().toPoint());
        if (isIndex && date.isValid() && MoveItem(index, date))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfmAtAGlance::mayWrite() const
{
    return m_login.ReminderAccess().testFlag(TSecAccessType::atWrite);
}

bool TfmAtAGlance::mayDelete() const
{
    return m_login.ReminderAccess().testFlag(TSecAccessType::atDelete);
}

void TfmAtAGlance::applyRights()
{
    for (const char *name : {"btnRem1", "btnRem2"})
        if (auto *button = findChild<QToolButton *>(QLatin1String(name)))
            button->setEnabled(m_login.AddReminderEnabled());
}

void TfmAtAGlance::SetActionDisplay(GlanceMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    auto *views = qobject_cast<QStackedWidget *>(dvDayGlance->parentWidget());
    const bool day = mode == GlanceMode::Day;
    views->setCurrentWidget(day ? dvDayGlance : mode == GlanceMode::Week ? wvWeekGlance : fcMonthGlance);
    pnMiniCalendar->setVisible(mode != GlanceMode::Month);
    for (const char *name : {"btnDayFirstAppt", "btnDayPrevAppt", "btnDayNextAppt", "btnDayLastAppt"})
        findChild<QToolButton *>(QLatin1String(name))->setVisible(day);
    QToolButton *pressed = day ? btnDayGlance : mode == GlanceMode::Week ? btnWeekGlance : btnMonthGlance;
    pressed->setChecked(true);
    setWindowTitle(dayTitle(mode));
    RefreshAtAGlance();
}

void TfmAtAGlance::SetDateDisplayed(const QDate &date)
{
    if (m_updatingDate || !date.isValid())
        return;
    m_updatingDate = true;
    WaitCursorScope wait;
    stTodayDate->setText(QLocale().toString(date, QLocale::LongFormat));
    const bool requery = m_mode != GlanceMode::None && AtAGlance::NeedsRequery(m_mode, m_date, date);
    m_date = date;
    if (fcMiniCalendar->selectedDate() != date)
        fcMiniCalendar->setSelectedDate(date);
    if (requery)
        RefreshAtAGlance();
    else if (m_mode != GlanceMode::None)
        markDisplayedDate();
    m_updatingDate = false;
}

void TfmAtAGlance::markDisplayedDate()
{
    pnToDo->setTitle(AtAGlance::ToDoPanelTitle(m_mode, m_date));
    // The views' own change signals would set the date again.
    const QSignalBlocker weekQuiet(wvWeekGlance);
    const QSignalBlocker monthQuiet(fcMonthGlance);
    wvWeekGlance->setCurrentCell(int(AtAGlance::Period(GlanceMode::Week, m_date).first.daysTo(m_date)), 0);
    const QDate monthFirst = AtAGlance::Period(GlanceMode::Month, m_date).first;
    const qint64 cellNo = monthFirst.addDays(1 - monthFirst.dayOfWeek()).daysTo(m_date);
    fcMonthGlance->setCurrentCell(int(cellNo / 7), int(cellNo % 7));
}

void TfmAtAGlance::RefreshAtAGlance()
{
    clearViews();
    const QDateTime shown(m_date, QTime(12, 0));
    switch (m_mode) {
    case GlanceMode::Day:
        m_query->RunDayAtGlanceQuery(shown);
        break;
    case GlanceMode::Week:
        m_query->RunWeekAtGlanceQuery(shown);
        break;
    case GlanceMode::Month:
        m_query->RunMonthAtGlanceQuery(shown);
        break;
    case GlanceMode::None:
        break;
    }
    pnToDo->setTitle(AtAGlance::ToDoPanelTitle(m_mode, m_date));
    if (m_mode != GlanceMode::None)
        loadAppointments();
    updateGlanceHeader();
}

void TfmAtAGlance::clearViews()
{
    ++m_loadingToDo;
    lvToDo->clear();
    --m_loadingToDo;
    m_items.clear();
    m_toDos.clear();
    for (QTableWidget *view : {dvDayGlance, wvWeekGlance, fcMonthGlance})
        view->clearContents();
}

void TfmAtAGlance::loadAppointments()
{
    WaitCursorScope wait;
    DataSet &rows = m_query->GetMainQueryDataset();
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(ActivitiesTables::ActivityCols::ActType_LinkNo).asInteger() != 0)
            continue;
        if (AtAGlance::IsOpenToDo(rows))
            addToDo(AtAGlance::ToDoOf(rows));
        m_items << AtAGlance::CalendarItemOf(rows);
    }
    showItemsInViews();
}

void TfmAtAGlance::showItemsInViews()
{
    for (QTableWidget *view : {dvDayGlance, wvWeekGlance, fcMonthGlance})
        view->clearContents();
    const auto [weekFirst, weekLast] = AtAGlance::Period(GlanceMode::Week, m_date);
    for (int day = 0; day < 7; ++day) {
        const QDate date = weekFirst.addDays(day);
        wvWeekGlance->setVerticalHeaderItem(day, new QTableWidgetItem(QLocale().toString(date, QLocale::ShortFormat)));
        auto *cell = new QTableWidgetItem;
        cell->setData(Qt::UserRole, date);
        wvWeekGlance->setItem(day, 0, cell);
    }
    const QDate monthFirst = AtAGlance::Period(GlanceMode::Month, m_date).first;
    const QDate gridFirst = monthFirst.addDays(1 - monthFirst.dayOfWeek());
    for (int cellNo = 0; cellNo < 42; ++cellNo) {
        const QDate date = gridFirst.addDays(cellNo);
        auto *cell = new QTableWidgetItem(QString::number(date.day()));
        cell->setData(Qt::UserRole, date);
        fcMonthGlance->setItem(cellNo / 7, cellNo % 7, cell);
    }
    for (int index = 0; index < m_items.size(); ++index) {
        const GlanceItem &item = m_items.at(index);
        const QDate date = item.when.date();
        if (!item.toDo && date == m_date)
            addToCell(dvDayGlance, (item.when.time().hour() * 60 + item.when.time().minute()) / SlotMinutes, 0, item,
                      index);
        if (!item.toDo && date >= weekFirst && date <= weekLast)
            addToCell(wvWeekGlance, int(weekFirst.daysTo(date)), 0, item, index);
        const qint64 cellNo = gridFirst.daysTo(date);
        if (!item.toDo && cellNo >= 0 && cellNo < 42)
            addToCell(fcMonthGlance, int(cellNo / 7), int(cellNo % 7), item, index);
    }
    // The working day starts in view.
    dvDayGlance->scrollTo(dvDayGlance->model()->index(WorkingStartRow, 0), QAbstractItemView::PositionAtTop);
    markDisplayedDate();
}

void TfmAtAGlance::addToDo(const GlanceToDo &toDo)
{
    ++m_loadingToDo;
    const int position = AtAGlance::ToDoInsertPosition(m_toDos, toDo);
    m_toDos.insert(position, toDo);
    auto *item = new QTreeWidgetItem({toDo.text, QString::number(toDo.profileNo), QString::number(toDo.activityNo),
                                      QString::number(toDo.actDateTimeNo), QString::number(toDo.dayNumber)});
    if (mayWrite())
        item->setCheckState(0, Qt::Unchecked);
    // Only the three priorities have an image.
    if (toDo.priority >= 0 && toDo.priority <= 2) {
        QPixmap image(10, 10);
        image.fill(QColor(AtAGlance::PriorityColour(toDo.priority)));
        item->setIcon(0, QIcon(image));
    }
    lvToDo->insertTopLevelItem(position, item);
    --m_loadingToDo;
}

void TfmAtAGlance::updateGlanceHeader()
{
    const int toDos = lvToDo->topLevelItemCount();
    const QString header = AtAGlance::HeaderText(int(m_items.size()), toDos);
    lbHeader->setText(header);
    lbHeader->setToolTip(header);
    lvToDo->headerItem()->setText(0, AtAGlance::ToDoColumnTitle(toDos));
}

void TfmAtAGlance::toDoChanged(QTreeWidgetItem *item)
{
    if (m_loadingToDo > 0)
        return;
    if (item->checkState(0) != Qt::Checked)
        return;
    if (!mayWrite()) {
        ++m_loadingToDo;
        item->setCheckState(0, Qt::Unchecked);
        --m_loadingToDo;
        return;
    }
    CompleteToDo(lvToDo->indexOfTopLevelItem(item));
}

void TfmAtAGlance::CompleteToDo(int row)
{
    QTreeWidgetItem *item = lvToDo->topLevelItem(row);
    if (!item)
        return;
    ++m_loadingToDo;
    item->setCheckState(0, Qt::Checked);
    --m_loadingToDo;
    if (!MessagePresenter::instance().askYesNo(this, AtAGlance::CompleteQuestion)) {
        ++m_loadingToDo;
        item->setCheckState(0, Qt::Unchecked);
        --m_loadingToDo;
        return;
    }
    const qint64 activityNo = item->text(ActivityNoColumn).toLongLong();
    if (ActivityWindowOpener *opener = ActivityWindowOpener::Instance())
        opener->CloseActivityWindow(activityNo);
    const QDate today = TimeZoneUtils::UTCToLocal(QDateTime::currentDateTimeUtc()).date();
    try {
        saveActivity(activityNo, [&](DataSet &activity) {
            activity.fieldByName(ActivitiesTables::ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime(today, QTime(0, 0)));
            activity.fieldByName(ActivitiesTables::ActDateTimeCols::CompleteAgent).setAsString(m_login.LoginName());
        }, false);
    } catch (const std::exception &error) {
        ++m_loadingToDo;
        item->setCheckState(0, Qt::Unchecked);
        --m_loadingToDo;
        MessagePresenter::instance().showError(this, messageOf(error));
        return;
    }
    m_toDos.removeAt(row);
    ++m_loadingToDo;
    delete lvToDo->takeTopLevelItem(row);
    --m_loadingToDo;
    updateGlanceHeader();
}

void TfmAtAGlance::saveActivity(qint64 activityNo, const std::function<void(DataSet &)> &change, bool askCalendar)
{
    std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(m_connection);
    module->LoadActivity(activityNo);
    DataSet &activity = module->GetMainQueryDataset();
    if (activity.isEmpty())
        throw Exception(QStringLiteral("Error Saving ") + ActivityLabel + QStringLiteral(": Record Not Found."));
    const bool mayMail = askCalendar && m_calendar.CanSendICS(activity, ReminderCalendarMailer::Instance());
    activity.edit();
    change(activity);
    activity.post();
    module->ApplyUpdates(ActivityLabel);
    if (mayMail && MessagePresenter::instance().askYesNo(this, AtAGlance::UpdateCalendarQuestion)) {
        module->LoadActivity(activityNo);
        SendReminderCalendars(module->GetMainQueryDataset(), *ReminderCalendarMailer::Instance());
    }
}

bool TfmAtAGlance::MoveItem(int index, const QDate &newDate)
{
    if (index < 0 || index >= m_items.size() || !mayWrite())
        return false;
    GlanceItem &item = m_items[index];
    if (item.when.date() == newDate)
        return false;
    if (!MessagePresenter::instance().askYesNo(this, AtAGlance::MoveQuestion(item, newDate)))
        return false;
    const QDateTime moved(newDate, item.when.time());
    const bool toDo = item.toDo;
    try {
        saveActivity(item.activityNo, [&](DataSet &activity) {
            // A timed reminder keeps its local time of day and is stored in UTC; a to-do keeps the bare date.
            activity.fieldByName(ActivitiesTables::ActDateTimeCols::ActDateTime)
                .setAsDateTime(toDo ? QDateTime(newDate, item.when.time()) : TimeZoneUtils::LocalToUTC(moved));
        }, true);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    item.text = AtAGlance::MovedText(item, moved);
    item.when = moved;
    showItemsInViews();
    return true;
}

bool TfmAtAGlance::deleteActivityNo(qint64 activityNo)
{
    if (ActivityWindowOpener *opener = ActivityWindowOpener::Instance())
        opener->CloseActivityWindow(activityNo);
    try {
        if (ActivityDeleter *deleter = ActivityDeleter::Instance())
            return deleter->DeleteActivity(activityNo);
        CreateClientDM<TdmActivityClient>(m_connection)->DeleteActivityNo(activityNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    return true;
}

void TfmAtAGlance::DeleteToDo(int row)
{
    QTreeWidgetItem *item = lvToDo->topLevelItem(row);
    if (!item)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    if (!mayDelete()) {
        messages.askOkCancel(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    if (!messages.askYesNo(this, AtAGlance::DeleteToDoQuestion))
        return;
    if (!deleteActivityNo(item->text(ActivityNoColumn).toLongLong()))
        return;
    m_toDos.removeAt(row);
    ++m_loadingToDo;
    delete lvToDo->takeTopLevelItem(row);
    --m_loadingToDo;
    updateGlanceHeader();
}

void TfmAtAGlance::DeleteSelectedActivity()
{
    deleteSelectedFrom(QApplication::focusWidget());
}

void TfmAtAGlance::deleteSelectedFrom(const QWidget *focused)
{
    QTreeWidgetItem *toDo = lvToDo->currentItem();
    const int toDoRow = toDo ? lvToDo->indexOfTopLevelItem(toDo) : -1;
    if (m_mode == GlanceMode::Day) {
        if (focused == dvDayGlance)
            DeleteReminder(selectedDayItem());
        else if (focused == lvToDo)
            DeleteToDo(toDoRow);
    } else if (m_mode != GlanceMode::None) {
        DeleteToDo(toDoRow);
    }
    updateGlanceHeader();
}

void TfmAtAGlance::DeleteReminder(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    if (!mayDelete()) {
        messages.askOkCancel(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    if (!messages.askYesNo(this, AtAGlance::DeleteReminderQuestion))
        return;
    if (!deleteActivityNo(m_items.at(index).activityNo))
        return;
    m_items.removeAt(index);
    showItemsInViews();
    updateGlanceHeader();
}

void TfmAtAGlance::openActivity(qint64 activityNo)
{
    if (ActivityWindowOpener *opener = ActivityWindowOpener::Instance())
        opener->ShowActivity(activityNo, 0);
}

void TfmAtAGlance::openToDo()
{
    if (QTreeWidgetItem *item = lvToDo->currentItem())
        openActivity(item->text(ActivityNoColumn).toLongLong());
}

int TfmAtAGlance::selectedDayItem() const
{
    const QTableWidgetItem *cell = dvDayGlance->currentItem();
    const QList<QVariant> indexes = cell ? cell->data(ItemIndexRole).toList() : QList<QVariant>();
    return indexes.isEmpty() ? -1 : indexes.first().toInt();
}

void TfmAtAGlance::openDayItem()
{
    const int index = selectedDayItem();
    if (index >= 0)
        openActivity(m_items.at(index).activityNo);
}

void TfmAtAGlance::showToDoMenu()
{
    pmToDo->clear();
    const bool has = lvToDo->topLevelItemCount() > 0 && lvToDo->currentItem();
    const int row = has ? lvToDo->indexOfTopLevelItem(lvToDo->currentItem()) : -1;
    QAction *add = pmToDo->addAction(tr("Add To Do Item"), this, [this] { newReminder(true, QTime(12, 0)); });
    add->setEnabled(m_login.AddReminderEnabled());
    QAction *modify = pmToDo->addAction(mayWrite() ? tr("Modify To Do Item") : tr("View To Do Item"), this,
                                        [this] { openToDo(); });
    modify->setEnabled(has);
    pmToDo->addAction(tr("Delete To Do Item"), this, [this, row] { DeleteToDo(row); })
        ->setEnabled(has && mayDelete());
    pmToDo->addAction(tr("Complete To Do Item"), this, [this, row] { CompleteToDo(row); })
        ->setEnabled(has && mayWrite());
    pmToDo->addAction(tr("Refresh Glance"), this, &TfmAtAGlance::RefreshAtAGlance);
    pmToDo->popup(QCursor::pos());
}

void TfmAtAGlance::showDayMenu()
{
    pmDayGlance->clear();
    const int selected = selectedDayItem();
    pmDayGlance->addAction(tr("Add Reminder"), this, [this] {
        const int row = dvDayGlance->currentRow();
        newReminder(false, row >= 0 ? QTime(0, 0).addSecs(row * SlotMinutes * 60) : QTime(12, 0));
    })->setEnabled(m_login.AddReminderEnabled());
    pmDayGlance->addAction(tr("Modify Reminder"), this, [this] { openDayItem(); })
        ->setEnabled(selected >= 0 && mayWrite());
    pmDayGlance->addAction(tr("Delete Reminder"), this, [this, selected] { DeleteReminder(selected); })
        ->setEnabled(selected >= 0 && mayDelete());
    pmDayGlance->addAction(tr("Refresh Glance"), this, &TfmAtAGlance::RefreshAtAGlance);
    pmDayGlance->popup(QCursor::pos());
}

void TfmAtAGlance::showPeriodMenu()
{
    pmPeriodGlance->clear();
    pmPeriodGlance->addAction(tr("Add Reminder"), this, [this] { newReminder(false, QTime(12, 0)); })
        ->setEnabled(m_login.AddReminderEnabled());
    pmPeriodGlance->addAction(tr("Add To Do Item"), this, [this] { newReminder(true, QTime(12, 0)); })
        ->setEnabled(m_login.AddReminderEnabled());
    pmPeriodGlance->addSeparator();
    for (const GlanceMode mode : {GlanceMode::Day, GlanceMode::Week, GlanceMode::Month})
        pmPeriodGlance->addAction(dayTitle(mode), this, [this, mode] { SetActionDisplay(mode); });
    pmPeriodGlance->addAction(tr("Refresh Glance"), this, &TfmAtAGlance::RefreshAtAGlance);
    pmPeriodGlance->popup(QCursor::pos());
}

void TfmAtAGlance::newReminder(bool timeless, const QTime &time)
{
    ActivityWindowOpener *opener = ActivityWindowOpener::Instance();
    if (!opener)
        return;
    const QDateTime when(fcMiniCalendar->selectedDate(), time);
    if (timeless)
        opener->CreateNewToDoReminder(-1, -1, when);
    else
        opener->CreateNewReminder(-1, -1, when);
}

void TfmAtAGlance::dayNavigate(int step)
{
    QList<int> timed;
    for (int index = 0; index < m_items.size(); ++index)
        if (!m_items.at(index).toDo && m_items.at(index).when.date() == m_date)
            timed << index;
    if (timed.isEmpty()) {
        QApplication::beep();
        return;
    }
    const int current = int(timed.indexOf(selectedDayItem()));
    int target = -1;
    if (step == -2)
        target = 0;
    else if (step == 2)
        target = int(timed.size()) - 1;
    else if (current < 0)
        target = step > 0 ? 0 : int(timed.size()) - 1;
    else
        target = current + step;
    if (target < 0 || target >= timed.size() || target == current) {
        QApplication::beep();
        return;
    }
    const QTime time = m_items.at(timed.at(target)).when.time();
    const int row = (time.hour() * 60 + time.minute()) / SlotMinutes;
    dvDayGlance->setCurrentCell(row, 0);
}
