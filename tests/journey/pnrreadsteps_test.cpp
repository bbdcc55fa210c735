// A Worldspan PNR in an agent's day: the workstation reads Worldspan bookings saved in the documents
// folder, and the agent imports one (a flight with its fare quote, an e-ticket and remarks) into a new
// res card, choosing the vendor by name since the carrier's code names no vendor profile.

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
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

const QString WorldspanLocator = QStringLiteral("WSJRN1");

void readWorldspanFilesOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImportWS = true;
    environment.WorkstationSaveToReg();
}

/// `text` at each 1-based column of a blank line.
QString itemLine(std::initializer_list<std::pair<int, QString>> parts)
{
    QString line;
    for (const auto &[col, text] : parts) {
        if (line.size() < col - 1 + text.size())
            line = line.leftJustified(col - 1 + text.size(), u' ');
        line.replace(col - 1, text.size(), text);
    }
    return line;
}

// The DIR message as the Worldspan host answered it on an earlier import: the client, one Air France
// flight on 1 March 2027 (day 060) with its fare quote and e-ticket, and two remarks.
void saveWorldspanBooking()
{
    ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
    const QString flight = itemLine({{4, "AF"}, {11, "2027060"}, {18, "HK"}, {23, "0347"}, {27, "Y"}, {30, "JFK"},
                                    {33, "CDG"}, {36, "1830"}, {40, "0745"}, {56, "B"}});
    const QString message = QStringLiteral("PNR.H=") + WorldspanLocator + "\nPNR.NA.SIZE=1\nPNR.NA[0].NS.F=1ADT00101\n"
        + "PNR.NA[0].NS.S=" + Client.lastName.toUpper() + "\nPNR.NA[0].NS.G=" + Client.firstName.toUpper()
        + " MRS\nPNR.IA.SIZE=1\nPNR.IA[0].B0B2.F=" + flight + "\nPNR.IA[0].B0B2.ET=Y\n"
        + "PNR.SFQ.FQ.SIZE=1\nPNR.SFQ.FQ.FLA.SIZE=1\nPNR.SFQ.FQ.FLA[0].FLD.FL=ADTNYC AF PAR612.40NUC\n"
          "PNR.SFQ.FQ.FLA[0].FLD.BF=612.40\nPNR.SFQ.FQ.FLA[0].FLD.TX=88.15\n"
          "PNR.ETRA.SIZE=1\nPNR.ETRA[0].ETR.TD.NS.S="
        + Client.lastName.toUpper() + "\nPNR.ETRA[0].ETR.TD.NS.G=" + Client.firstName.toUpper()
        + "MRS\nPNR.ETRA[0].ETR.TD.TA.SIZE=1\nPNR.ETRA[0].ETR.TD.TA[0].T.TN=0572401234567\n"
          "PNR.ETRA[0].ETR.TD.TA[0].T.CA[0].CD.FBC=YLOWFR\n"
          "PNR.RA.SIZE=2\nPNR.RA[0].FF=WINDOW SEAT PLEASE\nPNR.RA[1].FF=VEGETARIAN MEAL\n";
    QFile file(QDir(GetProductDocumentsFolder()).filePath(WorldspanLocator + QStringLiteral(".txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(message.toUtf8());
}

} // namespace

TEST_F(Journey, the_agent_imports_a_worldspan_pnr_and_picks_its_vendor_by_name)
{
    HomeInUse home;
    readWorldspanFilesOnThisWorkstation();
    saveWorldspanBooking();
    Messages messages;
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    // AF names no vendor: the agent asks for the vendor query and takes Air France from it.
    QString notFound;
    whenDialog(QStringLiteral("fmPNRVendor"), [&notFound](QWidget *dialog) {
        notFound = child<QLabel>(dialog, QStringLiteral("lMess"))->text();
        click(child<QPushButton>(dialog, QStringLiteral("btnQuery")));
    });
    bool vendorListed = false;
    whenDialog(QStringLiteral("fmPNRVendorQuery"), [&vendorListed](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eVendorName")), QStringLiteral("Air"));
        click(child<QPushButton>(dialog, QStringLiteral("btnSearch")));
        auto *vendors = child<QTableView>(dialog, QStringLiteral("lvVendors"));
        const int row = waitForRow(vendors, QStringLiteral("Air France"));
        vendorListed = row >= 0;
        if (vendorListed)
            clickRow(vendors, row);
        click(child<QPushButton>(dialog, QStringLiteral("btnUseVendor")));
    });
    // The agency matches imported travelers: the new res card has none yet, so the agent adds her.
    QString matchChoice;
    whenDialog(QStringLiteral("fmPNRTraveler"), [&matchChoice](QWidget *dialog) {
        auto *add = child<QRadioButton>(dialog, QStringLiteral("rbAddNewTraveler"));
        ASSERT_NE(add, nullptr);
        matchChoice = add->text();
        click(add);
        click(child<QPushButton>(dialog, QStringLiteral("btnNext")));
    });
    whenDialog(QStringLiteral("fmPNRImport"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Worldspan"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), WorldspanLocator);
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    messages.clear();
    openPnrImportOnReservationsTab(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));
    EXPECT_EQ(notFound, QStringLiteral("Vendor's Interface ID was not found"));
    EXPECT_TRUE(vendorListed);
    EXPECT_EQ(matchChoice, QStringLiteral("Add Whitaker/Nora to the Res Card as a new traveler"));
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text(), WorldspanLocator);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    // The flight is stored with its vendor, its fare quote and the PNR's remarks.
    const QList<QVariantList> stored =
        rows(QStringLiteral("select v.NAME, r.TOTALBASE, r.TOTALTAX, r.SOURCEOFBOOKING, c.AGENTREMARKS from RESCARD c "
                            "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                            "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO where c.TRIPLOCATOR = :LOCATOR"),
             {{QStringLiteral("LOCATOR"), WorldspanLocator}});
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(stored[0][1].toLongLong(), 61240);
    EXPECT_EQ(stored[0][2].toLongLong(), 8815);
    EXPECT_EQ(stored[0][3].toString().trimmed(), QStringLiteral("Worldspan"));
    EXPECT_TRUE(stored[0][4].toString().contains(QStringLiteral("WINDOW SEAT PLEASE")));
}
