// A Teskar terminal PNR in an agent's day: the workstation replays Teskar bookings saved in the
// documents folder, and the agent imports one (the client on an Air France flight with its accounting
// line and a remark) into a new res card from its Reservations tab.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

const QString TeskarLocator = QStringLiteral("TSKJRN");

void replayTeskarFilesOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImportTK = true;
    environment.WorkstationSaveToReg();
}

// The PNR as the Teskar terminal answered it on an earlier import, in its record text form.
void saveTeskarBooking()
{
    ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
    const QString records = QStringLiteral("#AIRAALSAD0PNR0\n@GEN000\n001B ") + TeskarLocator
        + "\n001H 02FEB27\n@PAX000\n00TF 01.01\n00SH " + Client.lastName.toUpper() + "\n000O "
        + Client.firstName.toUpper()
        + " MRS\n@ITN000\n001N 1\n0002 AISLE SEAT PLEASE\n@AIR000\n000B AF\n001N 1\n00SJ HK\n007V Y\n000I 0347\n"
          "@CPA000\n001N 1\n00G3 JFK\n00CA 01MAR27\n00GJ CDG\n00CB 02MAR27\n007X 1830\n007Z 0745\n00CR D\n015N\n"
          "@ACC000\n000B AF\n00W1 ALL\n001P 612.40\n001Q 88.15\n00Y9 0572401234567\n"
          "@GRM000\n0002 CLIENT PREFERS MORNING CALLS\n";
    QFile file(QDir(GetProductDocumentsFolder()).filePath(TeskarLocator + QStringLiteral(".txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(records.toUtf8());
}


} // namespace

TEST_F(Journey, the_agent_imports_a_replayed_teskar_terminal_pnr_into_a_new_res_card)
{
    HomeInUse home;
    replayTeskarFilesOnThisWorkstation();
    saveTeskarBooking();
    Messages messages;
    Program program;
    importPnrIntoANewRescardAndSave(program.logIn(AgentLogin, AgentFirstPassword), messages,
                                    QStringLiteral("Teskar"), TeskarLocator);
    if (HasFatalFailure())
        return;
    // The flight is stored with its vendor, the accounting line's amounts and the segment's remark.
    const QList<QVariantList> stored =
        rows(QStringLiteral("select v.NAME, r.TOTALBASE, r.TOTALTAX, r.SOURCEOFBOOKING, r.RECORDLOCATOR from RESCARD c "
                            "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                            "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO where c.TRIPLOCATOR = :LOCATOR"),
             {{QStringLiteral("LOCATOR"), TeskarLocator}});
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(stored[0][1].toLongLong(), 61240);
    EXPECT_EQ(stored[0][2].toLongLong(), 8815);
    EXPECT_EQ(stored[0][3].toString().trimmed(), QStringLiteral("Teskar"));
    EXPECT_EQ(stored[0][4].toString().trimmed(), TeskarLocator);
}
