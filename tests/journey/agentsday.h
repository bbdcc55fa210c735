#pragma once

#include "journey.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

/*
 * What the steps of an agent's day share: the day's start (the program,
 * logged in), the client she takes on, and the way she finds her again.
 */
namespace journey {

// A reminder of `login`'s whose alarm rang `minutesAgo` minutes ago, as the reminder window saves one: the
// activity and its time, stored in UTC, the alarm at the time itself.
inline void seedReminder(const QString &login, const QString &subject, int minutesAgo)
{
    const qint64 activityNo = value(QStringLiteral("select gen_id(ACTIVITYNO_GEN, 1) from RDB$DATABASE")).toLongLong();
    const qint64 timeNo = value(QStringLiteral("select gen_id(ACTDATETIMENO_GEN, 1) from RDB$DATABASE")).toLongLong();
    const QList<std::pair<QString, QVariant>> activity{
        {QStringLiteral("NO"), activityNo}, {QStringLiteral("LOGIN"), login}, {QStringLiteral("SUBJECT"), subject}};
    execute(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, CREATEUSER, SUBJECT, ISTODO, "
                           "PRIVATE, AGENCY_LINKNO) values (:NO, 0, :LOGIN, :LOGIN, :SUBJECT, 'N', '0', 1)"),
            activity);
    const QDateTime due = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    execute(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET, "
                           "AGENCY_LINKNO) values (:TIMENO, :NO, :AT, 0, 1)"),
            {{QStringLiteral("TIMENO"), timeNo},
             {QStringLiteral("NO"), activityNo},
             {QStringLiteral("AT"), QDateTime(due.date(), due.time())}});
}

// The home folder the steps before left, in use before the program starts.
struct HomeInUse
{
    HomeInUse() { useHome(false); }
};

// The agency's edition setting (2060); empty when it never stored one.
inline QString storedEditionSetting()
{
    HomeInUse home;
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2060 and AGENCY_LINKNO = 1"))
        .toString();
}

// No window of this version switches the edition: a partner's installation stores it (empty: none stored).
inline void storeEditionSetting(const QString &edition)
{
    HomeInUse home;
    if (edition.isEmpty()) {
        execute(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 2060 and AGENCY_LINKNO = 1"));
        return;
    }
    execute(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (2060, :Value, 1) matching (AGENCY_LINKNO, FIELDNO)"),
            {{QStringLiteral("Value"), edition}});
}

// What every step after the first starts with: the program, logged in as `login`.
struct Day
{
    explicit Day(const QString &login = AdminLogin, const QString &password = AdminPassword)
    {
        main = &program.logIn(login, password);
    }

    HomeInUse home;
    Messages messages;
    Program program;
    QMainWindow *main = nullptr;
};

// Opens the dialog `name` from the main menu's `path`, lets `act` work in it and waits until it is gone; false
// when it did not come or did not go. A dialog its OK could not close (a refused save) fails the step and is
// closed without saving, so that the step goes on.
inline bool inMenuDialog(Day &day, const QStringList &path, const QString &name,
                         const std::function<void(QWidget *dialog)> &act)
{
    return inMenuDialog(*day.main, path, name, [&](QWidget *dialog) {
        act(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << name.toStdString() << " stayed open: " << day.messages.seen().join(u'\n').toStdString();
            day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::No);
            dialog->close();
        }
    });
}

// The client the agent takes on, as typed.
inline const struct
{
    QString lastName = QStringLiteral("Whitaker");
    QString firstName = QStringLiteral("Nora");
    QString address = QStringLiteral("12 Harbour Street");
    QString city = QStringLiteral("Boston");
    QString state = QStringLiteral("MA");
    QString zip = QStringLiteral("02110");
    QString areaCode = QStringLiteral("617");
    QString phone = QStringLiteral("5550142");
    QString email = QStringLiteral("nora.whitaker@example.com");
} Client;

// The profile manager of the Query Manager window, which opens on Profiles after the login.
inline QWidget *profileManager()
{
    return waitForShown(QStringLiteral("frProfileManager"));
}

// Level 1: the last name typed into the first filter lists the client after a moment, without Find.
inline int findClientInLevel1(QWidget *manager)
{
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbProfFields1")), QStringLiteral("Last Name"));
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), Client.lastName.left(4));
    return waitForRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), Client.lastName);
}

// The client found in the profile manager, then Reports > Profile Reports > Current Query Results over her
// (the options dialog taken as it comes); the report window, null when it did not open.
inline QWidget *currentQueryResultsOfClient(QMainWindow &main)
{
    QWidget *manager = profileManager();
    if (!manager || findClientInLevel1(manager) < 0)
        return nullptr;
    whenDialog(QStringLiteral("fmCurrentQryDialog"), [](QWidget *options) { click(button(options, QStringLiteral("OK"))); });
    choose(main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Current Query Results")});
    return waitForShown(QStringLiteral("fmCurrentQry"));
}

// The vendor the journey's bookings and imports take.
inline const QString VendorName = QStringLiteral("Air France");

// The main menu's path to one of the res card defaults windows.
inline QStringList resCardDefaults(const QString &item)
{
    return {QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults"), item};
}

// The res card's Proposal asks for the format first: the agent takes the invoice-style proposal.
inline void takeInvoiceStyleProposalWhenAsked()
{
    whenDialog(QStringLiteral("fmPrintTripProposal"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), QStringLiteral("Client Quote Invoice Style"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOk")));
    });
}

// The inventory pull list's item that pulls the chosen record and goes on into the supplier wizard.
inline const QString PullAndLaunchTideWire = QStringLiteral("Pull From Inventory and Launch Tide Wire");

// Clicks `button`, whose menu drops down, and `caption` in that menu; false when the menu does not offer it.
inline bool chooseFromButtonMenu(QAbstractButton *button, const QString &caption)
{
    auto offered = std::make_shared<bool>(false);
    auto looked = std::make_shared<bool>(false);
    auto *watch = new QTimer(button);
    watch->setInterval(50);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, looked, offered, caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        watch->stop();
        watch->deleteLater();
        *looked = true;
        for (QAction *action : menu->actions()) {
            if (action->text() == caption && action->isEnabled()) {
                *offered = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    watch->start();
    click(button);
    waitUntil([looked] { return *looked; });
    return *offered;
}

// Clicks the tree node `caption` under the group `group` (none: a top node).
inline void clickTreeNode(QTreeWidget *tree, const QString &group, const QString &caption)
{
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !found; ++it) {
        QTreeWidgetItem *parent = (*it)->parent();
        if ((*it)->text(0) == caption && (parent ? parent->text(0) == group : group.isEmpty()))
            found = *it;
    }
    ASSERT_NE(found, nullptr) << caption.toStdString();
    tree->scrollToItem(found);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found).center());
}

// Finds the client in Level 1 and opens her profile with Go To.
inline QWidget *openClient(Day &day)
{
    QWidget *manager = profileManager();
    if (!manager)
        return nullptr;
    const int row = findClientInLevel1(manager);
    if (row < 0)
        return nullptr;
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    click(button(day.main, QStringLiteral("Go To")));
    return waitForShown(QStringLiteral("fmProfileDSP"));
}

// Merge To > Labels for the client chosen in Level 1, the selected profile only: the label report window,
// nullptr when it did not open.
inline QWidget *openClientsLabelReport(Day &day)
{
    QWidget *manager = profileManager();
    if (!manager)
        return nullptr;
    const int row = findClientInLevel1(manager);
    if (row < 0)
        return nullptr;
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    whenDialog(QStringLiteral("fmLabelDialog"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    return waitForShown(QStringLiteral("fmLabelRep"));
}

// File > New > Res Card for the client chosen in Level 1 of the Profile Manager: the agent picks herself
// and the main office and turns to the Reservations tab. nullptr when the res card did not open.
inline QWidget *newRescardOnReservationsTab(QMainWindow &main, QWidget *manager)
{
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), findClientInLevel1(manager));
    choose(main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Res Card")});
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    if (!rescard)
        return nullptr;
    pickProfile(child<QLineEdit>(rescard, QStringLiteral("cbAgent")), AgentName.left(4));
    chooseItem(child<QComboBox>(rescard, QStringLiteral("edBranchNo")), QStringLiteral("[0] Main Office"));
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    return rescard;
}

// The SQL condition that res card `r` is one of `:AGENT`'s: her agent profile is its agent. The client's res cards
// are not all the agent's: the administrator booked her first trip on day one.
inline const QString RescardOfAgent =
    QStringLiteral("r.CREATEAGENT_LINKNO in (select PROFILENO from PROFILE where PROFILETYPE_LINKCODE = 'A' and "
                   "NAME = :AGENT)");

// Opens res card `rescardNo` from the Res Cards tab of the client's profile window, finding it by its number: the
// tab's order of res cards is not the order they were made in. nullptr when the tab does not list it.
inline QWidget *openRescardFromProfile(QWidget *profile, const QString &rescardNo)
{
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *rescards = waitForShown(QStringLiteral("frProfResCardsDSP"));
    if (!rescards || rescardNo.isEmpty())
        return nullptr;
    auto *list = rescards->findChild<QAbstractItemView *>();
    if (!waitUntil([list] { return list->model()->rowCount() > 0; }))
        return nullptr;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (cellOf(list, row, QStringLiteral("Res Card No.")) == rescardNo) {
            doubleClickRow(list, row);
            return waitForShown(QStringLiteral("fmRescard"));
        }
    }
    return nullptr;
}

// The number of the client's first res card of the agent `agent` (the agent's own unless named).
inline QString clientsFirstRescardNo(const QString &agent = AgentName)
{
    return value(QStringLiteral("select min(r.RESCARDNO) from RESCARD r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO "
                                "where p.LASTNAME = :LAST and ")
                     + RescardOfAgent,
                 {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), agent}})
        .toString();
}

// The client's first res card of the agent `agent` (the agent's own unless named), opened from her profile window.
inline QWidget *openClientsFirstRescard(QWidget *profile, const QString &agent = AgentName)
{
    return openRescardFromProfile(profile, clientsFirstRescardNo(agent));
}

// The number of the agent's res card that holds an invoice (her first one billed).
inline QString clientsInvoicedRescardNo()
{
    return value(QStringLiteral("select min(V.RESCARD_LINKNO) from BOOKING B join RESCARDRESERVATION V on "
                                "V.RESERVATIONNO = B.RESERVATION_LINKNO join RESCARD r on r.RESCARDNO = V.RESCARD_LINKNO "
                                "where B.INVOICE_LINKNO is not null and ")
                     + RescardOfAgent,
                 {{QStringLiteral("AGENT"), AgentName}})
        .toString();
}

// The agent's res card that holds an invoice (her first one billed), opened from the client's profile window.
inline QWidget *openClientsInvoicedRescard(QWidget *profile)
{
    return openRescardFromProfile(profile, clientsInvoicedRescardNo());
}

// Runs `act` once on the next file dialog, when it is the active modal window.
inline void whenFileDialog(std::function<void(QFileDialog *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        activate(dialog);
        act(dialog);
    });
    timer->start();
}

// On the res card's Reservations tab: Add, an Air reservation of the "Air..." vendor with `base` and `tax`
// typed, OK, then Apply. The res card window shown after the apply, or null.
inline QWidget *addAirReservationAndApply(QWidget *rescard, const char *base, const char *tax)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    if (!reservation) {
        ADD_FAILURE() << "Add on the Reservations tab opened no reservation";
        return nullptr;
    }
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), QStringLiteral("Air"));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edBase")), typedMoney(base));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edBase")));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edTax")), typedMoney(tax));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edTax")));
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    if (!rescard)
        return nullptr;
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    return waitForShown(QStringLiteral("fmRescard"));
}

// The report window's pages as the agent saves them: Save, the file's name typed into the dialog; the PDF's path,
// empty when nothing was written.
inline QString saveReportAsPdf(QWidget *report, const QString &name)
{
    const QString pdf = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    whenDialog(QStringLiteral("dlgSave"), [pdf](QWidget *dialog) {
        auto *fileName = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        if (!fileName) {
            ADD_FAILURE() << "the save dialog has no file name";
            return;
        }
        fileName->setText(pdf);
        static_cast<QDialog *>(dialog)->accept();
    });
    click(child<QToolButton>(report, QStringLiteral("SBSave")));
    return waitUntil([pdf] { return QFileInfo(pdf).size() > 0; }) ? pdf : QString();
}

// The text of every page of a PDF file, as a PDF reader gives it.
inline QString pdfText(const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// How much of a saved PDF's first page is ink: its dark pixels at 100 dots per inch.
inline qsizetype pdfInkOfFirstPage(const QString &pdf)
{
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None || document.pageCount() == 0)
        return -1;
    const QSizeF points = document.pagePointSize(0);
    // The page is drawn on a transparent image: ink is what is both opaque and dark.
    const QImage page = document.render(0, (points * 100.0 / 72.0).toSize()).convertToFormat(QImage::Format_ARGB32);
    qsizetype dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        dark += std::count_if(line, line + page.width(), [](QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 128; });
    }
    return dark;
}

// The Reservations tab's PNR drop-down, item "PNR Import", of an open res card.
inline void openPnrImportOnReservationsTab(QWidget *rescard)
{
    auto *pnr = child<QToolButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnPNR"));
    ASSERT_NE(pnr, nullptr);
    ASSERT_NE(pnr->menu(), nullptr);
    for (QAction *action : pnr->menu()->actions()) {
        if (action->text() == u"PNR Import") {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no PNR Import in the PNR drop-down";
}

// Should an import ask for the vendor of a carrier that names no vendor profile yet, the agent takes Air France
// from the vendor query.
inline void takeAirFranceWhenAskedForTheVendor()
{
    whenDialog(QStringLiteral("fmPNRVendor"), [](QWidget *dialog) {
        click(child<QPushButton>(dialog, QStringLiteral("btnQuery")));
    });
    whenDialog(QStringLiteral("fmPNRVendorQuery"), [](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eVendorName")), QStringLiteral("Air"));
        click(child<QPushButton>(dialog, QStringLiteral("btnSearch")));
        auto *vendors = child<QTableView>(dialog, QStringLiteral("lvVendors"));
        const int row = waitForRow(vendors, QStringLiteral("Air France"));
        if (row >= 0)
            clickRow(vendors, row);
        click(child<QPushButton>(dialog, QStringLiteral("btnUseVendor")));
    });
}

// The agent imports the PNR `locator` of `system` into the open res card from its Reservations tab: should the
// carrier name no vendor profile yet she takes Air France from the vendor query, and as the agency matches
// imported travelers while the new res card has none, she adds the client. Waits until the import closes.
inline void importPnrTakingAirFranceAndAddingTheTraveler(QWidget *rescard, const QString &system, const QString &locator)
{
    takeAirFranceWhenAskedForTheVendor();
    whenDialog(QStringLiteral("fmPNRTraveler"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbAddNewTraveler")));
        click(child<QPushButton>(dialog, QStringLiteral("btnNext")));
    });
    whenDialog(QStringLiteral("fmPNRImport"), [system, locator](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), system);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), locator);
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    openPnrImportOnReservationsTab(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));
}

// From the main window the agent starts a res card for the client, imports the PNR `locator` of `system`
// into it (Air France, the client added), sees it imported and saves the res card.
inline void importPnrIntoANewRescardAndSave(QMainWindow &main, Messages &messages, const QString &system,
                                            const QString &locator)
{
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    messages.clear();
    importPnrTakingAirFranceAndAddingTheTraveler(rescard, system, locator);
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text(), locator);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}

// Clicks the row on its first shown cell, as the user clicks a row of the result.
inline void clickShownCell(QTableView *view, int row)
{
    ASSERT_NE(view, nullptr);
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return;
    }
    ADD_FAILURE() << "The result shows no column";
}

// What My Login holds of the user's e-mail, as its fields show it.
struct MailSettings
{
    QString address;
    QString calendarRule;
    QString client;
    QString sender;
    QString server;
    QString port;
    QString account;
};

// Utilities > My Login: the e-mail fields set to `wanted` (the password typed when given), OK; answers what they
// showed before.
inline MailSettings setMyMail(QMainWindow &main, const MailSettings &wanted, const QString &password)
{
    MailSettings shown;
    whenDialog(QStringLiteral("fmUserSettings"), [&](QWidget *editor) {
        auto *tabs = child<QTabWidget>(editor, QStringLiteral("pcUserSettings"));
        auto *address = child<QLineEdit>(editor, QStringLiteral("edUserProfileEmail"));
        auto *rule = child<QComboBox>(editor, QStringLiteral("cbExpToEmailCal"));
        auto *client = child<QComboBox>(editor, QStringLiteral("cbEmailClient"));
        auto *sender = child<QLineEdit>(editor, QStringLiteral("edUserEmail"));
        auto *server = child<QLineEdit>(editor, QStringLiteral("edSMTPServer"));
        auto *port = child<QLineEdit>(editor, QStringLiteral("edSMTPPort"));
        auto *account = child<QLineEdit>(editor, QStringLiteral("edSMTPAccount"));
        if (!tabs || !address || !rule || !client || !sender || !server || !port || !account) {
            ADD_FAILURE() << "My Login lacks an e-mail field";
            click(child<QAbstractButton>(editor, QStringLiteral("btnCancel")));
            return;
        }
        shown = {address->text(), rule->currentText(), client->currentText(), sender->text(), server->text(),
                 port->text(), account->text()};
        chooseTab(tabs, QStringLiteral("User Settings"));
        // The rule first: a rule other than "Never" needs the address.
        if (wanted.address.isEmpty())
            chooseItem(rule, wanted.calendarRule);
        typeInto(address, wanted.address);
        chooseItem(rule, wanted.calendarRule);
        chooseTab(tabs, QStringLiteral("E-mail Settings"));
        // The account's fields show for the SMTP client only: they are typed with it chosen, then the client wanted.
        chooseItem(client, QStringLiteral("SMTP Client"));
        typeInto(sender, wanted.sender);
        typeInto(server, wanted.server);
        typeInto(port, wanted.port);
        chooseItem(child<QComboBox>(editor, QStringLiteral("cbSMTPAuthType")), QStringLiteral("Default"));
        typeInto(account, wanted.account);
        if (!password.isEmpty())
            typeInto(child<QLineEdit>(editor, QStringLiteral("edSMTPPassword")), password);
        chooseItem(client, wanted.client);
        click(child<QAbstractButton>(editor, QStringLiteral("btnOK")));
    });
    choose(main, {QStringLiteral("Utilities"), QStringLiteral("My Login")});
    return shown;
}

} // namespace journey

/// A step of the journey; the run on a shared database needs the tests' Firebird server.
class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (journey::onServer() && qEnvironmentVariableIsEmpty("KV_FIREBIRD_SERVER"))
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to share the database (test.sh starts one).";
        journey::takeScreenFitFailures();
    }
    // A window or dialog of the step that does not fit the screen fails the step.
    void TearDown() override
    {
        const QStringList unfit = journey::takeScreenFitFailures();
        if (!unfit.isEmpty())
            ADD_FAILURE() << "Windows that do not fit the screen:\n" << unfit.join(u'\n').toStdString();
    }
};

