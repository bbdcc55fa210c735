// Travelers whose names carry accents, imported from answers saved from Amadeus: the agent first tries an
// answer whose air segment was cut short, which the import refuses naming the missing line, and then the
// whole answer, whose traveler keeps their letters and whose flight keeps no commission rate the vendor
// profile does not have.

#include "agentsday.h"

#include "util/filefuncs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

const QString CutShortLocator = QStringLiteral("KVAC01");
const QString WholeLocator = QStringLiteral("KVAC02");

// The Amadeus toolkit's text form of a booking of José Núñez de la Peña on one Air France flight; the cut-short
// copy lost the segment's text line, as an answer saved while the toolkit was still writing it does.
QString accentedAmadeusAnswer(const QString &locator, bool cutShort)
{
    QString answer = QStringLiteral("Header.RecordLocator=") + locator
        + QStringLiteral("\nNameElements[0].LastName=ÑÚÑEZ DE LA PEÑA\nNameElements[0].Initial=JOSÉ MR\n"
                         "AirSegments[0].Airline=AF\nAirSegments[0].BoardPoint=JFK\nAirSegments[0].OffPoint=CDG\n"
                         "AirSegments[0].Text=HK1 AF 009Y\nAirSegments[0].StatusCode=HK\n"
                         "AirSegments[0].DepartureDate=2027-05-02\nAirSegments[0].ArrivalDate=2027-05-03\n"
                         "AirSegments[0].DepartureTime=19:30\nAirSegments[0].ArrivalTime=08:45\n"
                         "AirSegments[0].NbrOfStops=0\n");
    if (cutShort)
        answer.remove(QStringLiteral("AirSegments[0].Text=HK1 AF 009Y\n"));
    return answer;
}

void saveAnswer(const QString &locator, const QString &answer)
{
    QFile file(QDir(GetProductDocumentsFolder()).filePath(locator + QStringLiteral(".txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(answer.toUtf8());
}

} // namespace

TEST_F(Journey, accented_travelers_imported_from_amadeus_keep_their_letters_and_a_cut_short_answer_names_its_line)
{
    HomeInUse home;
    saveAnswer(CutShortLocator, accentedAmadeusAnswer(CutShortLocator, true));
    saveAnswer(WholeLocator, accentedAmadeusAnswer(WholeLocator, false));
    Messages messages;
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    // AF names no vendor profile by its code: the agent takes Air France, whose profile has no commission rate.
    // Each import asks, the cut-short one too: its air segment meets the vendor before its missing line.
    QStringList cutShortTry;
    bool openAfterError = false;
    whenDialog(QStringLiteral("fmPNRImport"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Amadeus"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), CutShortLocator);
        messages.clear();
        takeAirFranceWhenAskedForTheVendor();
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
        cutShortTry = messages.seen();
        openAfterError = dialog->isVisible();
        if (!openAfterError)
            return;
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), WholeLocator);
        messages.clear();
        takeAirFranceWhenAskedForTheVendor();
        whenDialog(QStringLiteral("fmPNRTraveler"), [](QWidget *traveler) {
            click(child<QRadioButton>(traveler, QStringLiteral("rbAddNewTraveler")));
            click(child<QPushButton>(traveler, QStringLiteral("btnNext")));
        });
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    openPnrImportOnReservationsTab(rescard);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));

    EXPECT_EQ(cutShortTry, QStringList{QStringLiteral("The Amadeus PNR is incomplete: air segment 1 has no Text (line "
                                                      "AirSegments[0].Text). Nothing was imported.")});
    ASSERT_TRUE(openAfterError) << "the dialog stays open after an error";
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edTripLocator"))->text(), WholeLocator);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    const QList<QVariantList> travelers =
        rows(QStringLiteral("select p.PASSLASTNAME, p.PASSFIRSTNAME from RESCARD c join RESCARDPASSENGERS p on "
                            "p.RESCARD_LINKNO = c.RESCARDNO where c.TRIPLOCATOR = :LOCATOR and p.PASSLASTNAME <> :CLIENT"),
             {{QStringLiteral("LOCATOR"), WholeLocator}, {QStringLiteral("CLIENT"), Client.lastName}});
    ASSERT_EQ(travelers.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(travelers[0][0].toString(), QStringLiteral("Ñúñez De La Peña"));
    EXPECT_EQ(travelers[0][1].toString(), QStringLiteral("José"));
    // Air France's profile has no rate and the agency no default one: the flight is kept with 0, not -1.
    const QList<QVariantList> flights =
        rows(QStringLiteral("select v.NAME, coalesce(r.TOTALCOMMPERCENT, 0), coalesce(r.TOTALCOMMISSION, 0) from RESCARD c "
                            "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                            "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO where c.TRIPLOCATOR = :LOCATOR"),
             {{QStringLiteral("LOCATOR"), WholeLocator}});
    ASSERT_EQ(flights.size(), 1);
    EXPECT_EQ(flights[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(flights[0][1].toLongLong(), 0);
    EXPECT_EQ(flights[0][2].toLongLong(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD where TRIPLOCATOR = :LOCATOR"),
                    {{QStringLiteral("LOCATOR"), CutShortLocator}})
                  .toLongLong(),
              0)
        << "nothing of the cut-short answer was kept";
}
