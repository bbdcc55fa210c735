// A PNR saved from a reservation system, imported where no desktop of that system runs: the agent keeps
// the Amadeus answer of a booking in the documents folder, as the README says, and imports it into a
// new res card through the PNR Import dialog, which offers the saved answers since this workstation has
// no Amadeus desktop.

#include "agentsday.h"

#include "util/filefuncs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

const QString SavedLocator = QStringLiteral("KVAM01");

// The answer the Amadeus toolkit gave for the client's booking, in its text form: the client and one Air
// France flight on 10 April 2027. It is the outside system's output, written where the README says.
void saveAmadeusAnswer()
{
    const QString answer = QStringLiteral("Header.RecordLocator=") + SavedLocator + "\nNameElements[0].LastName="
        + Client.lastName.toUpper() + "\nNameElements[0].Initial=" + Client.firstName.toUpper()
        + " MRS\nAirSegments[0].Airline=AF\nAirSegments[0].BoardPoint=JFK\nAirSegments[0].OffPoint=CDG\n"
          "AirSegments[0].Text=HK1 AF 007Y\nAirSegments[0].StatusCode=HK\nAirSegments[0].DepartureDate=2027-04-10\n"
          "AirSegments[0].ArrivalDate=2027-04-11\nAirSegments[0].DepartureTime=18:30\n"
          "AirSegments[0].ArrivalTime=07:45\nAirSegments[0].NbrOfStops=0\n";
    QFile file(QDir(GetProductDocumentsFolder()).filePath(SavedLocator + QStringLiteral(".txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(answer.toUtf8());
}

} // namespace

TEST_F(Journey, the_agent_imports_a_pnr_saved_in_the_documents_folder_where_no_reservation_system_runs)
{
    HomeInUse home;
    saveAmadeusAnswer();
    Messages messages;
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    // AF names no vendor profile by its code: the agent takes Air France from the vendor query.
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
    whenDialog(QStringLiteral("fmPNRTraveler"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbAddNewTraveler")));
        click(child<QPushButton>(dialog, QStringLiteral("btnNext")));
    });

    const QString documents = QDir(GetProductDocumentsFolder()).absolutePath();
    QStringList instructions;
    QStringList firstTry;
    bool openAfterError = false;
    QString pickedIn;
    QString named;
    whenDialog(QStringLiteral("fmPNRImport"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Amadeus"));
        instructions = child<QPlainTextEdit>(dialog, QStringLiteral("mSettings"))->toPlainText().split(u'\n');
        // A locator of which no answer was saved: the message names the file, and the dialog stays.
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), QStringLiteral("KVAM99"));
        messages.clear();
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
        firstTry = messages.seen();
        openAfterError = dialog->isVisible();
        if (!openAfterError)
            return;
        // The agent picks the saved answer instead: the file dialog opens on the folder the import reads.
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), QString());
        whenFileDialog([&](QFileDialog *files) {
            pickedIn = files->directory().absolutePath();
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            typeInto(name, SavedLocator + QStringLiteral(".txt"));
            // The first Return may only close the list of names that complete the typed one.
            for (int press = 0; press < 2 && files->isVisible(); ++press)
                QTest::keyClick(name, Qt::Key_Return);
            if (files->isVisible())
                files->reject();
        });
        click(child<QPushButton>(dialog, QStringLiteral("bPickAnswer")));
        named = child<QLineEdit>(dialog, QStringLiteral("eSavedAnswer"))->text();
        screenshot(dialog, QStringLiteral("pnr_import_saved_answer"));
        messages.clear();
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    openPnrImportOnReservationsTab(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));

    EXPECT_EQ(instructions.value(1),
              QStringLiteral("° No Amadeus desktop on this workstation: the PNR is read from an answer saved from it."));
    EXPECT_EQ(instructions.value(2),
              QStringLiteral("° Saved answers are read from ") + QDir::toNativeSeparators(documents) + u'.');
    EXPECT_EQ(firstTry, QStringList{QStringLiteral("Cannot find file for record locator.\n")
                                    + QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("KVAM99.txt")))});
    ASSERT_TRUE(openAfterError) << "the dialog stays open after an error";
    EXPECT_EQ(pickedIn, documents);
    EXPECT_EQ(named, SavedLocator + QStringLiteral(".txt"));
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text(), SavedLocator);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    // The client's res card keeps the flight with its vendor, booked through Amadeus.
    const QList<QVariantList> stored =
        rows(QStringLiteral("select v.NAME, r.SOURCEOFBOOKING, p.LASTNAME from RESCARD c "
                            "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                            "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO "
                            "join PROFILE p on p.PROFILENO = c.PROFILE_LINKNO where c.TRIPLOCATOR = :LOCATOR"),
             {{QStringLiteral("LOCATOR"), SavedLocator}});
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(stored[0][1].toString().trimmed(), QStringLiteral("Amadeus"));
    EXPECT_EQ(stored[0][2].toString().trimmed(), Client.lastName);
}
