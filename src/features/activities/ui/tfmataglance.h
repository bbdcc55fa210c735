#pragma once

#include "features/activities/client/ataglanceitems.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class DataSet;
class QAbstractItemView;
class QCalendarWidget;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSplitter;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDMAppServerClient;
class TLoginSecurity;
class TdmSelectActivityClient;

/**
 * The logged-in user's open reminders at a glance: a day (15-minute rows),
 * Monday-to-Sunday week or month view of the timed reminders, a small month
 * calendar to move between dates and the list of open timeless reminders
 * (to-do items). From it reminders are added, opened, moved to another
 * date, completed and deleted.
 */
class TfmAtAGlance : public QWidget
{
    Q_OBJECT

public:
    TfmAtAGlance(TDMAppServerClient *connection, const TLoginSecurity &login, QWidget *parent = nullptr);
    ~TfmAtAGlance() override;

    GlanceMode ActionDisplay() const { return m_mode; }
    QDate DateDisplayed() const { return m_date; }
    void SetActionDisplay(GlanceMode mode);
    void SetDateDisplayed(const QDate &date);
    void RefreshAtAGlance();

    /// The format a dragged calendar item travels in: its index in Items().
    inline static const QString ItemMimeType = QStringLiteral("application/x-kestrovane-glance-item");

    const QList<GlanceItem> &Items() const { return m_items; }
    /**
     * Moves calendar item `index` to `newDate` as a drop does: refused without write access or on its own
     * day; asks the move question, saves the new date (a timed reminder's local time as UTC) and answers
     * whether it moved.
     */
    bool MoveItem(int index, const QDate &newDate);
    /// Completes the to-do item in row `row` after the question; unchecked again on No.
    void CompleteToDo(int row);
    /// Deletes the to-do item in row `row` or calendar item `index` after the question.
    void DeleteToDo(int row);
    void DeleteReminder(int index);
    /**
     * The Delete key: in day mode the day view's selected reminder while the day view has the focus, else
     * the to-do list's focused item while the list has it; in week and month mode the focused to-do item.
     */
    void DeleteSelectedActivity();

    QTreeWidget *lvToDo = nullptr;
    QTableWidget *dvDayGlance = nullptr;
    QTableWidget *wvWeekGlance = nullptr;
    QTableWidget *fcMonthGlance = nullptr;
    QCalendarWidget *fcMiniCalendar = nullptr;
    /// The small calendar's panel; the splitter beside the to-do list resizes it.
    QWidget *pnMiniCalendar = nullptr;
    QSplitter *spSide = nullptr;
    QGroupBox *pnToDo = nullptr;
    QLabel *lbHeader = nullptr;
    QLabel *stTodayDate = nullptr;
    QToolButton *btnDayGlance = nullptr;
    QToolButton *btnWeekGlance = nullptr;
    QToolButton *btnMonthGlance = nullptr;
    QMenu *pmToDo = nullptr;
    QMenu *pmDayGlance = nullptr;
    QMenu *pmPeriodGlance = nullptr;
    /// The view types: the window, the today panel, the header and the small calendar's navigator.
    QMenu *pmActViewTypes = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acceptDrops(QWidget *viewport);
    QAbstractItemView *viewOf(QObject *viewport) const;
    QDate dropDate(QAbstractItemView *view, const QPoint &position) const;
    int itemAt(QAbstractItemView *view, const QPoint &position) const;
    void startDrag(QAbstractItemView *view);

    void buildWindow();
    void buildSidePanel(QHBoxLayout *body);
    void buildViewTypesMenu();
    bool viewEvent(QAbstractItemView *view, QEvent *event);
    void wheelOver(QAbstractItemView *view, int angle);
    void showSelectionColours(QAbstractItemView *view, bool entered);
    void fitMiniCalendar();
    void markDisplayedDate();
    void deleteSelectedFrom(const QWidget *focused);
    QToolButton *toolButton(const char *name, const QString &text, const QString &hint = {});
    void applyRights();
    void loadAppointments();
    void clearViews();
    void showItemsInViews();
    void updateGlanceHeader();
    void addToDo(const GlanceToDo &item);
    void toDoChanged(QTreeWidgetItem *item);
    void openActivity(qint64 activityNo);
    void openToDo();
    void openDayItem();
    void showToDoMenu();
    void showDayMenu();
    void showPeriodMenu();
    void newReminder(bool timeless, const QTime &time);
    void dayNavigate(int step);
    int selectedDayItem() const;
    void saveActivity(qint64 activityNo, const std::function<void(DataSet &)> &change, bool askCalendar);
    bool deleteActivityNo(qint64 activityNo);
    bool mayWrite() const;
    bool mayDelete() const;

    TDMAppServerClient *m_connection;
    const TLoginSecurity &m_login;
    std::unique_ptr<TdmSelectActivityClient> m_query;
    GlanceCalendarCheck m_calendar;
    GlanceMode m_mode = GlanceMode::None;
    QDate m_date;
    bool m_updatingDate = false;
    int m_loadingToDo = 0;
    QList<GlanceItem> m_items;
    QList<GlanceToDo> m_toDos;
    QPoint m_pressedAt;
    int m_pressedItem = -1;
    int m_wheelAngle = 0;
    /// The small calendar's least height with its navigator shown.
    int m_fullCalendarHeight = 0;
};
