// A PNR in an agent's day: the workstation replays Apollo/Galileo bookings saved in the documents
// folder, and the agent imports one into a new res card from its Reservations tab.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

using namespace journey;

namespace {

const QString Locator = QStringLiteral("JRN123");

// The agent's workstation is set to import Apollo/Galileo bookings from saved files, as its administrator sets it.
void replayApolloOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImport = true;
    environment.WorkstationSaveToReg();
}

// The booking as the Viewpoint server handed it out on an earlier import with a local file.
void saveApolloBooking()
{
    ASSERT_TRUE(QDir().mkpath(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("VELOR/Kestrovane"))));
    QFile file(QDir(GetProductDocumentsFolder()).filePath(Locator + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<PNRBFRetrieve><GenPNRInfo><RecLoc>JRN123</RecLoc></GenPNRInfo></PNRBFRetrieve>");
}

// The Reservations tab's PNR drop-down, item "PNR Import".
void choosePnrImport(QWidget *rescard)
{
    auto *pnr = child<QToolButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnPNR"));
    ASSERT_NE(pnr, nullptr);
    ASSERT_TRUE(pnr->isEnabled());
    ASSERT_NE(pnr->menu(), nullptr);
    for (QAction *action : pnr->menu()->actions())
        if (action->text() == u"PNR Import") {
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no PNR Import in the PNR drop-down";
}

} // namespace

TEST_F(Journey, the_agent_imports_an_apollo_pnr_into_a_new_res_card)
{
    HomeInUse home;
    replayApolloOnThisWorkstation();
    saveApolloBooking();
    Messages messages;
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    // A locator with no saved booking: the dialog names the file it looked for and stays open; the agent
    // leaves it with Cancel.
    QStringList instructions;
    bool openAfterError = false;
    whenDialog(QStringLiteral("fmPNRImport"), [&instructions, &openAfterError](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Apollo/Galileo"));
        instructions = child<QPlainTextEdit>(dialog, QStringLiteral("mSettings"))->toPlainText().split(u'\n');
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), QStringLiteral("NOPE99"));
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
        openAfterError = dialog->isVisible();
        click(child<QPushButton>(dialog, QStringLiteral("bCancel")));
    });
    messages.clear();
    choosePnrImport(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));
    EXPECT_TRUE(openAfterError);
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("Cannot find XML file for record locator.\n")
                                           + QDir::toNativeSeparators(QDir(GetProductDocumentsFolder()).filePath(
                                               QStringLiteral("NOPE99.xml")))});
    // No Viewpoint runs on this workstation: the dialog says where it reads the saved bookings.
    EXPECT_EQ(instructions.value(0), QStringLiteral("---Connection/Login Info---"));
    EXPECT_EQ(instructions.value(1),
              QStringLiteral("° No Apollo/Galileo desktop on this workstation: the PNR is read from an answer saved from it."));
    EXPECT_EQ(instructions.value(3), QString());
    EXPECT_TRUE(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text().isEmpty());

    // The saved booking: the dialog remembers Apollo/Galileo, imports it and closes with OK.
    QString shownSystem;
    whenDialog(QStringLiteral("fmPNRImport"), [&shownSystem](QWidget *dialog) {
        shownSystem = child<QComboBox>(dialog, QStringLiteral("cbCRS"))->currentText();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), Locator);
        screenshot(dialog, QStringLiteral("pnr_import_apollo"));
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    messages.clear();
    choosePnrImport(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));
    EXPECT_EQ(shownSystem, QStringLiteral("Apollo/Galileo"));
    EXPECT_EQ(messages.seen(), QStringList());
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text(), Locator);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(messages.seen(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO "
                                   "where p.LASTNAME = :LAST and r.TRIPLOCATOR = :LOCATOR"),
                    {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("LOCATOR"), Locator}})
                  .toInt(),
              1);
}
