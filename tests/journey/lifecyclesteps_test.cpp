// What happens to the agent's open windows while she works on: a window with unsaved changes stays open and
// listed when she opens another, asks before it, its owner or her session closes, and no window outlives the
// session; a window she only looked at closes without a question.

#include "agentsday.h"

#include <QListWidget>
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

namespace {

// The item `caption` of the Activities tab's Add menu on `rescard`; the window it opens, named `objectName`.
QWidget *addActivity(QWidget *rescard, const QString &caption, const QString &objectName)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Activities"));
    QWidget *activities = waitForShown(QStringLiteral("frResActivity"));
    if (!activities)
        return nullptr;
    auto *add = child<QToolButton>(activities, QStringLiteral("btnAdd"));
    for (QAction *item : add->menu()->actions())
        if (item->text() == caption)
            item->trigger();
    return waitForShown(objectName);
}

// What drops down over `window`: the popups shown and the lists shown inside the window.
QList<QWidget *> shownDropDowns(const QWidget *window)
{
    QList<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Popup)
            shown << top;
    for (QWidget *list : window->findChildren<QListWidget *>())
        if (list->isVisible() && list->parentWidget() == window)
            shown << list;
    return shown;
}

// Escape as the agent presses it: on the open drop-down, else on the control that has the keyboard.
void pressEscape()
{
    QWidget *target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (target)
        QTest::keyClick(target, Qt::Key_Escape);
}

} // namespace

// On a new reminder from the res card the agent opens each drop-down and leaves it with Escape: only the drop-down
// closes. Closing the reminder and a note she typed nothing into asks nothing, and a dialog of the res card hands
// it the front again, as each of those windows does when it closes.
TEST_F(Journey, escape_closes_only_an_open_drop_down_and_untouched_activities_close_unasked)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return frontWindow(*day.main) == rescard; }));

    QWidget *reminder = addActivity(rescard, QStringLiteral("Reminder"), QStringLiteral("fmReminderDSP"));
    ASSERT_NE(reminder, nullptr) << day.messages.seen().join(u'\n').toStdString();
    day.messages.clear();
    for (const char *name : {"cbStartTime", "icDuration", "cbPriority", "cbReminderType", "cbSubject", "icAlarmOffset"}) {
        SCOPED_TRACE(name);
        auto *box = child<QComboBox>(reminder, QLatin1String(name));
        ASSERT_NE(box, nullptr);
        if (!box->isVisible() || !box->isEnabled() || box->count() == 0)
            continue;
        activate(reminder);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(waitUntil([box] { return box->view()->isVisible(); })) << "the drop-down opens";
        pressEscape();
        EXPECT_TRUE(waitUntil([box] { return !box->view()->isVisible(); })) << "Escape closes the drop-down";
        settle();
        EXPECT_TRUE(reminder->isVisible()) << "and only the drop-down";
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    // The drop-downs of the edits: the calendar and the logins. check list.
    for (const char *name : {"edDate", "clLogins"}) {
        SCOPED_TRACE(name);
        auto *edit = child<QWidget>(reminder, QLatin1String(name));
        ASSERT_NE(edit, nullptr);
        if (!edit->isVisible() || !edit->isEnabled())
            continue;
        activate(reminder);
        const QList<QWidget *> shownBefore = shownDropDowns(reminder);
        clickDropDown(edit);
        QWidget *dropDown = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *shown : shownDropDowns(reminder))
                if (!shownBefore.contains(shown))
                    dropDown = shown;
            return dropDown != nullptr;
        })) << "the drop-down opens";
        pressEscape();
        EXPECT_TRUE(waitUntil([&] { return !dropDown || !dropDown->isVisible(); })) << "Escape closes the drop-down";
        settle();
        EXPECT_TRUE(reminder->isVisible()) << "and only the drop-down";
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    day.messages.clear();
    click(child<QAbstractButton>(reminder, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReminderDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList()) << "nothing was typed into the reminder";
    EXPECT_TRUE(waitUntil([&] { return frontWindow(*day.main) == rescard; })) << "the res card is in front again";

    QWidget *note = addActivity(rescard, QStringLiteral("Note"), QStringLiteral("fmNoteDSP"));
    ASSERT_NE(note, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(note, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmNoteDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList()) << "nothing was typed into the note";
    EXPECT_TRUE(waitUntil([&] { return frontWindow(*day.main) == rescard; })) << "the res card is in front again";

    // A dialog of the res card: its invoice print settings, left with Cancel.
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    auto *format = child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResInvoice")), QStringLiteral("bInvFormat"));
    ASSERT_TRUE(waitUntil([format] { return format->isVisible(); }));
    whenDialog(QStringLiteral("fmInvoiceSettings"), [](QWidget *dialog) {
        click(child<QAbstractButton>(dialog, QStringLiteral("btnCancel")));
    });
    click(format);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInvoiceSettings")));
    EXPECT_TRUE(waitUntil([&] { return frontWindow(*day.main) == rescard; })) << "the res card is in front again";
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, day.main);
    EXPECT_TRUE(rescard->isAncestorOf(QApplication::focusWidget())) << "the keyboard is on the res card";

    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList()) << "nothing was changed";
}

namespace {

// One record window of the sweep below: how the agent opens it from the client's windows, the field she changes
// and whether the change reached the database.
struct RecordWindow
{
    const char *name;
    const char *objectName;
    std::function<QWidget *(QWidget *profile, QWidget *rescard)> open;
    const char *field;
    std::function<int(const QString &typed)> stored;
};

// Types `text` into the field as the agent does, whatever kind of edit it is.
void change(QWidget *window, const char *field, const QString &text)
{
    auto *edit = child<QWidget>(window, QLatin1String(field));
    if (!edit) {
        ADD_FAILURE() << "no field " << field;
        return;
    }
    typeInto(edit, text);
    if (qobject_cast<QLineEdit *>(edit))
        pressTab(edit);
}

int count(const QString &sql, const QString &typed)
{
    if (!sql.contains(QLatin1String(":TYPED")))
        return value(sql).toInt();
    return value(sql, {{QStringLiteral("TYPED"), typed}}).toInt();
}

// Closes `window` as the agent does with its title bar's close button.
void closeFromTitleBar(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
    settle();
}

QWidget *activityOf(QWidget *rescard, const QString &caption, const QString &objectName)
{
    return addActivity(rescard, caption, objectName);
}

const QList<RecordWindow> &recordWindows()
{
    static const QList<RecordWindow> windows{
        // A receipt opens only while the profile holds no unsaved change, an activity of the res card only while
        // the res card holds none: they come first.
        {"receipt", "fmReceipt",
         [](QWidget *profile, QWidget *) {
             click(child<QAbstractButton>(profile, QStringLiteral("btnReceipt")));
             return waitForShown(QStringLiteral("fmReceipt"));
         },
         "edAmount", [](const QString &) { return count(QStringLiteral("select count(*) from PAYMENT"), {}); }},
        {"note", "fmNoteDSP",
         [](QWidget *, QWidget *rescard) { return activityOf(rescard, QStringLiteral("Note"), QStringLiteral("fmNoteDSP")); },
         "mmDetails",
         [](const QString &typed) {
             return count(QStringLiteral("select count(*) from ACTIVITY where cast(REMARKS as varchar(200)) = :TYPED"), typed);
         }},
        {"reminder", "fmReminderDSP",
         [](QWidget *, QWidget *rescard) {
             return activityOf(rescard, QStringLiteral("Reminder"), QStringLiteral("fmReminderDSP"));
         },
         "mmDetails",
         [](const QString &typed) {
             return count(QStringLiteral("select count(*) from ACTIVITY where cast(REMARKS as varchar(200)) = :TYPED"), typed);
         }},
        {"profile", "fmProfileDSP",
         [](QWidget *profile, QWidget *) {
             chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
             return profile;
         },
         "edSalutation",
         [](const QString &typed) {
             return count(QStringLiteral("select count(*) from PROFILE where SALUTATION = :TYPED"), typed);
         }},
        {"traveler", "fmTravelerDSP",
         [](QWidget *profile, QWidget *) -> QWidget * {
             chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travelers"));
             QWidget *travelers = waitForShown(QStringLiteral("frProfTravelerDSP"));
             if (!travelers)
                 return nullptr;
             auto *list = travelers->findChild<QAbstractItemView *>();
             clickRow(list, waitForRow(list, Client.firstName));
             click(button(travelers, QStringLiteral("Modify")));
             return waitForShown(QStringLiteral("fmTravelerDSP"));
         },
         "mmRemarks",
         [](const QString &typed) { return count(QStringLiteral("select count(*) from PASSENGER where NOTES = :TYPED"), typed); }},
        {"res card", "fmRescard", [](QWidget *, QWidget *rescard) { return rescard; }, "edTripName",
         [](const QString &typed) { return count(QStringLiteral("select count(*) from RESCARD where TRIPTITLE = :TYPED"), typed); }},
        {"reservation", "fmReservation",
         [](QWidget *, QWidget *rescard) -> QWidget * {
             chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
             auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
             auto *list = tab->findChild<QAbstractItemView *>();
             if (!waitUntil([list] { return list->model()->rowCount() > 0; }))
                 return nullptr;
             clickRow(list, 0);
             click(child<QAbstractButton>(tab, QStringLiteral("btnModify")));
             return waitForShown(QStringLiteral("fmReservation"));
         },
         "edConfirmationNo",
         [](const QString &typed) {
             return count(QStringLiteral("select count(*) from RESCARDRESERVATION where CONFIRMATIONNUMBER = :TYPED"), typed);
         }},
    };
    return windows;
}

} // namespace

// Every window that edits one of the client's records, changed in one field: closing it asks (Cancel keeps it,
// No closes it and stores nothing), and so does the log out for all of them at once, which leaves no window.
TEST_F(Journey, every_record_window_asks_before_it_or_the_session_closes_and_none_is_left)
{
    Day day(AgentLogin, AgentFirstPassword);
    const int paymentsBefore = count(QStringLiteral("select count(*) from PAYMENT"), {});
    const auto openOwners = [&](QWidget *&profile, QWidget *&rescard) {
        profile = openClient(day);
        ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
        rescard = openClientsFirstRescard(profile);
        ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    };
    // A receipt's amount takes money; the others take the window's name.
    const auto typedInto = [](const RecordWindow &window) {
        return QLatin1String(window.field) == QLatin1String("edAmount")
                   ? typedMoney("12.34")
                   : QStringLiteral("Sweep %1").arg(QLatin1String(window.name));
    };
    const auto nothingStored = [&](const RecordWindow &window) {
        const int stored = window.stored(typedInto(window));
        return QLatin1String(window.name) == QLatin1String("receipt") ? stored == paymentsBefore : stored == 0;
    };

    for (const RecordWindow &record : recordWindows()) {
        SCOPED_TRACE(record.name);
        QWidget *profile = nullptr;
        QWidget *rescard = nullptr;
        openOwners(profile, rescard);
        if (HasFatalFailure())
            return;
        QWidget *window = record.open(profile, rescard);
        ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
        change(window, record.field, typedInto(record));
        day.messages.clear();
        day.messages.clearAnswers();
        day.messages.answerWith(QString(), QMessageBox::Cancel);
        closeFromTitleBar(window);
        EXPECT_EQ(day.messages.seen().size(), 1) << "closing asks: " << day.messages.seen().join(u'\n').toStdString();
        ASSERT_TRUE(window->isVisible()) << "Cancel keeps it open";
        const QPointer<QWidget> closing(window);
        day.messages.clear();
        day.messages.clearAnswers();
        day.messages.answerWith(QString(), QMessageBox::No);
        closeFromTitleBar(window);
        EXPECT_TRUE(waitUntil([&] { return !closing || !closing->isVisible(); }));
        EXPECT_EQ(day.messages.seen().size(), 1) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_TRUE(nothingStored(record)) << "No stores nothing";
        // What the sweep opened besides goes unchanged and unasked.
        day.messages.clear();
        for (const char *owner : {"fmReservation", "fmRescard", "fmProfileDSP"}) {
            while (QPointer<QWidget> open = waitForShown(QLatin1String(owner), 200)) {
                closeFromTitleBar(open);
                if (open && open->isVisible())
                    break;
            }
        }
        EXPECT_EQ(day.messages.seen(), QStringList()) << "nothing else was changed";
        EXPECT_TRUE(waitUntil([&] { return subWindows(*day.main).size() == 1; })) << "only the manager is left";
    }

    // A traveler window and its owner, the profile: closing the profile asks about the traveler's change.
    {
        const auto traveler = std::find_if(recordWindows().begin(), recordWindows().end(), [](const RecordWindow &window) {
            return QLatin1String(window.name) == QLatin1String("traveler");
        });
        QPointer<QWidget> profile = openClient(day);
        ASSERT_NE(profile, nullptr);
        QPointer<QWidget> window = traveler->open(profile, nullptr);
        ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
        change(window, traveler->field, QStringLiteral("Sweep owner"));
        day.messages.clear();
        day.messages.clearAnswers();
        day.messages.answerWith(QString(), QMessageBox::Cancel);
        closeFromTitleBar(profile);
        EXPECT_EQ(day.messages.seen().size(), 1) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_TRUE(profile && profile->isVisible() && window && window->isVisible()) << "Cancel keeps both";
        day.messages.clear();
        day.messages.clearAnswers();
        day.messages.answerWith(QString(), QMessageBox::No);
        closeFromTitleBar(profile);
        EXPECT_TRUE(waitUntil([&] { return (!profile || !profile->isVisible()) && (!window || !window->isVisible()); }))
            << day.messages.seen().join(u'\n').toStdString();
        EXPECT_EQ(traveler->stored(QStringLiteral("Sweep owner")), 0);
        EXPECT_TRUE(waitUntil([&] { return subWindows(*day.main).size() == 1; })) << "only the manager is left";
    }

    // All of them at once, with the log out: a Cancel keeps every one, No to each leaves none.
    QWidget *profile = nullptr;
    QWidget *rescard = nullptr;
    openOwners(profile, rescard);
    if (HasFatalFailure())
        return;
    QList<QPointer<QWidget>> opened;
    for (const RecordWindow &record : recordWindows()) {
        SCOPED_TRACE(record.name);
        QWidget *window = record.open(profile, rescard);
        ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
        change(window, record.field, typedInto(record));
        opened << window;
    }
    day.messages.clear();
    day.messages.clearAnswers();
    day.messages.answerWith(QString(), QMessageBox::Cancel);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    settle();
    EXPECT_EQ(day.messages.seen().size(), 1) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled());
    for (const QPointer<QWidget> &window : std::as_const(opened)) {
        if (window && window->objectName() != QLatin1String("fmRescard")) {
            EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString() << " is kept";
        }
    }

    day.messages.clear();
    day.messages.clearAnswers();
    day.messages.answerWith(QString(), QMessageBox::No);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    ASSERT_TRUE(waitUntil([&] { return !menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled(); }));
    EXPECT_GE(day.messages.seen().size(), recordWindows().size()) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([&] { return subWindows(*day.main).isEmpty(); }, 5000)) << "no window outlives the session";
    for (const RecordWindow &record : recordWindows())
        EXPECT_TRUE(nothingStored(record)) << record.name;
}
