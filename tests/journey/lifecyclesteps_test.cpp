// What happens to the agent's open windows while she works on: a window with unsaved changes stays open and
// listed when she opens another, asks before it, its owner or her session closes, and no window outlives the
// session; a window she only looked at closes without a question.

#include "agentsday.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

using namespace journey;

namespace {

const QString SaveQuestion = QStringLiteral("Save changes before closing?");

// The sub-windows of the main window's work area, hidden ones among them.
QList<QMdiSubWindow *> subWindows(const QMainWindow &main)
{
    auto *area = main.findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    return area ? area->findChildren<QMdiSubWindow *>() : QList<QMdiSubWindow *>();
}

// The Windows menu's item of `window`; null when the menu does not list it.
QAction *windowsItemOf(const QMainWindow &main, const QWidget *window)
{
    auto *menu = main.findChild<QMenu *>(QStringLiteral("Windows1"));
    if (!menu || !window)
        return nullptr;
    for (QAction *item : menu->actions())
        if (item->parent() == window)
            return item;
    return nullptr;
}

// The window shows in the work area and the Windows menu lists it.
bool openAndListed(const QMainWindow &main, const QWidget *window)
{
    return window && window->isVisible() && windowsItemOf(main, window);
}

// The window the work area has in front.
QWidget *frontWindow(const QMainWindow &main)
{
    auto *area = main.findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    QMdiSubWindow *active = area ? area->activeSubWindow() : nullptr;
    return active ? active->widget() : nullptr;
}

// The res cards of the client whose reservation has `base` as its base amount (in cents).
int storedReservationsWithBase(qint64 cents)
{
    return value(QStringLiteral("select count(*) from RESCARDRESERVATION v join RESCARD r on r.RESCARDNO = "
                                "v.RESCARD_LINKNO where v.TOTALBASE = :BASE"),
                 {{QStringLiteral("BASE"), cents}})
        .toInt();
}

int storedRescards()
{
    return value(QStringLiteral("select count(*) from RESCARD")).toInt();
}

// A new res card for the client with a new air reservation open on it, its base typed and nothing saved.
QWidget *newRescardWithReservationOpen(QMainWindow &main, const char *base)
{
    QWidget *manager = profileManager();
    if (!manager)
        return nullptr;
    QWidget *rescard = newRescardOnReservationsTab(main, manager);
    if (!rescard)
        return nullptr;
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    if (!reservation)
        return nullptr;
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), QStringLiteral("Air"));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edBase")), typedMoney(base));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edBase")));
    return reservation;
}

// File > New > Vendor Profile opens the vendor's quick entry; Cancel on it, untouched, closes it unasked.
void openAndCancelAVendorQuickEntry(Day &day, const QWidget *mustStay)
{
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Vendor Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    settle();
    EXPECT_TRUE(openAndListed(*day.main, mustStay)) << "the window with changes stays open and listed";
    day.messages.clear();
    click(child<QAbstractButton>(entry, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfQuickEntryDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList()) << "nothing was typed into the quick entry";
    EXPECT_TRUE(openAndListed(*day.main, mustStay));
}

// Brings `window` to the front through its Windows-menu item, as the agent does.
bool bringToFrontFromWindowsMenu(const QMainWindow &main, QWidget *window)
{
    QAction *item = windowsItemOf(main, window);
    if (!item)
        return false;
    item->trigger();
    return waitUntil([&] { return frontWindow(main) == window; });
}

// The res card the closed reservation hands back, once it is listed.
QWidget *rescardBack(const QMainWindow &main)
{
    QWidget *rescard = nullptr;
    waitUntil([&] {
        rescard = waitForShown(QStringLiteral("fmRescard"), 100);
        return rescard && windowsItemOf(main, rescard);
    });
    return rescard;
}

} // namespace

// The agent starts a res card with a reservation and, before she saves, opens a vendor's quick entry: both stay
// open and listed. Closing the reservation asks: Cancel keeps it, Yes hands it to the res card, which asks in turn
// and Yes stores both. The same with No stores nothing.
TEST_F(Journey, an_unsaved_res_card_and_its_reservation_stay_open_and_listed_and_ask_before_they_close)
{
    Day day(AgentLogin, AgentFirstPassword);
    const int rescardsBefore = storedRescards();

    QWidget *reservation = newRescardWithReservationOpen(*day.main, "411.00");
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(openAndListed(*day.main, reservation));
    openAndCancelAVendorQuickEntry(day, reservation);
    ASSERT_TRUE(bringToFrontFromWindowsMenu(*day.main, reservation));

    day.messages.clear();
    day.messages.answerWith(SaveQuestion, QMessageBox::Cancel);
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    EXPECT_EQ(day.messages.seen(), QStringList{SaveQuestion});
    settle();
    ASSERT_TRUE(openAndListed(*day.main, reservation)) << "Cancel keeps the reservation open";

    day.messages.clear();
    day.messages.clearAnswers();
    day.messages.answerWith(SaveQuestion, QMessageBox::Yes);
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReservation")));
    QWidget *rescard = rescardBack(*day.main);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList{SaveQuestion});
    openAndCancelAVendorQuickEntry(day, rescard);
    day.messages.clear();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(day.messages.seen(), QStringList{SaveQuestion});
    EXPECT_EQ(storedRescards(), rescardsBefore + 1) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedReservationsWithBase(41100), 1);

    day.messages.clear();
    day.messages.clearAnswers();
    day.messages.answerWith(SaveQuestion, QMessageBox::No);
    reservation = newRescardWithReservationOpen(*day.main, "422.00");
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    openAndCancelAVendorQuickEntry(day, reservation);
    ASSERT_TRUE(bringToFrontFromWindowsMenu(*day.main, reservation));
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReservation")));
    rescard = rescardBack(*day.main);
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(day.messages.seen(), (QStringList{SaveQuestion, SaveQuestion}));
    EXPECT_EQ(storedRescards(), rescardsBefore + 1) << "No stored nothing";
    EXPECT_EQ(storedReservationsWithBase(42200), 0);
}

// Log out asks for every window with changes: Cancel on any question keeps her logged in with her windows; Yes
// stores each, and no window is left once she is logged out.
TEST_F(Journey, logging_out_asks_for_each_changed_window_and_leaves_none_behind)
{
    Day day(AgentLogin, AgentFirstPassword);
    const int rescardsBefore = storedRescards();
    QWidget *reservation = newRescardWithReservationOpen(*day.main, "433.00");
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    openAndCancelAVendorQuickEntry(day, reservation);

    day.messages.clear();
    day.messages.answerWith(SaveQuestion, QMessageBox::Cancel);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    settle();
    EXPECT_EQ(day.messages.seen(), QStringList{SaveQuestion});
    EXPECT_TRUE(menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled())
        << "Cancel keeps the agent logged in";
    EXPECT_TRUE(openAndListed(*day.main, reservation));

    day.messages.clear();
    day.messages.clearAnswers();
    day.messages.answerWith(SaveQuestion, QMessageBox::Yes);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    ASSERT_TRUE(waitUntil([&] {
        return !menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled();
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(day.messages.seen(), (QStringList{SaveQuestion, SaveQuestion})) << "the reservation, then its res card";
    EXPECT_TRUE(waitUntil([&] { return subWindows(*day.main).isEmpty(); }, 5000)) << "no window outlives the session";
    EXPECT_EQ(storedRescards(), rescardsBefore + 1);
    EXPECT_EQ(storedReservationsWithBase(43300), 1);
}
