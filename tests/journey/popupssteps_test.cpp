// A supplier session on a secure site of this machine: the agent opens Tide Wire from a new res card of the
// client, the program asks about the site's certificate (the test made it) and she accepts it, the wizard posts
// the trip, the site shows the booking in a frame of another address, and "Import Reservation" brings it into
// the res card, where the agency's traveler matching asks about the traveler the res card does not have yet. When
// the supplier changes the booking, the reservation's "Supplier" button opens the update wizard, which retrieves it
// from the site again.

#include "agentsday.h"

#include "common/loopbackwebserver.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace journey;

namespace {

const QString SecureProvider = QStringLiteral("Lagoon Secure Tours");
// A provider of an earlier step, whose address is plain http.
const QString PlainHarbourProvider = QStringLiteral("Plain Harbour Tours");
const QString PopupsConfirmation = QStringLiteral("LST-4410");

// The supplier's site: the trip is posted to /book, whose page shows the booking in a frame of another address
// (localhost, where the page is 127.0.0.1), as booking engines that run on a site of their own do.
void serveBooking(LoopbackWebServer &site)
{
    site.setPage("/framed",
                 QStringLiteral("<html><body><p>Your booking</p>\n<div style=\"display:none\"><RESCARD><RESERVATIONLIST>"
                                "<RESERVATION><RESTYPE>0</RESTYPE><VENDORNAME>Air France</VENDORNAME>"
                                "<STATUS>Confirmed</STATUS><CONFIRMATIONNUMBER>%1</CONFIRMATIONNUMBER>"
                                "<TOTALBASE>310.00</TOTALBASE><TOTALTAX>21.50</TOTALTAX><PASSENGERLIST><PASSENGER>"
                                "<LASTNAME>Holloway</LASTNAME><FIRSTNAME>Iris</FIRSTNAME></PASSENGER></PASSENGERLIST>"
                                "</RESERVATION></RESERVATIONLIST></RESCARD></div>\n</body></html>")
                     .arg(PopupsConfirmation)
                     .toUtf8());
    site.setPage("/book", QStringLiteral("<html><head><title>Lagoon booking</title></head><body><p>Booking made</p>"
                                         "<iframe src=\"%1\"></iframe></body></html>")
                              .arg(site.url(QStringLiteral("/framed"), QStringLiteral("localhost")).toString())
                              .toUtf8());
}

// The booking as the supplier changed it: a higher fare, shown on the page itself.
void serveUpdatedBooking(LoopbackWebServer &site)
{
    site.setPage("/book",
                 QStringLiteral("<html><head><title>Lagoon booking</title></head><body><p>Booking changed</p>\n"
                                "<div style=\"display:none\"><RESCARD><RESERVATIONLIST><RESERVATION><RESTYPE>0</RESTYPE>"
                                "<VENDORNAME>Air France</VENDORNAME><STATUS>Confirmed</STATUS>"
                                "<CONFIRMATIONNUMBER>%1</CONFIRMATIONNUMBER><TOTALBASE>335.00</TOTALBASE>"
                                "<TOTALTAX>24.00</TOTALTAX></RESERVATION></RESERVATIONLIST></RESCARD></div>\n"
                                "</body></html>")
                     .arg(PopupsConfirmation)
                     .toUtf8());
}

} // namespace

TEST_F(Journey, a_booking_on_a_secure_supplier_site_shown_in_a_frame_of_another_address_is_imported_with_its_traveler_matched_and_updated_later)
{
    HomeInUse home;
    QTemporaryDir certificates;
    LoopbackWebServer site;
    ASSERT_TRUE(site.startTls(certificates.path())) << "the test's certificate or listening socket could not be made";
    serveBooking(site);
    // The provider as the administrator keeps it; its window comes with its own issue, meanwhile it is stored as
    // that window stores it.
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, "
                           "TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, ISACTIVE, INVENTORYIMPORT) values "
                           "(gen_id(TIDEWIREPROVIDER_GENERATOR, 1), :NAME, 0, :URL, 5, 'Y', 0, 'Y', 'N')"),
            {{QStringLiteral("NAME"), SecureProvider}, {QStringLiteral("URL"), site.url(QStringLiteral("/book")).toString()}});

    Messages messages;
    messages.answerWith(QStringLiteral("is not trusted"), QMessageBox::Yes);
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    takeAirFranceWhenAskedForTheVendor();
    QString matchChoice;
    whenDialog(QStringLiteral("fmPNRTraveler"), [&matchChoice](QWidget *dialog) {
        auto *add = child<QRadioButton>(dialog, QStringLiteral("rbAddNewTraveler"));
        ASSERT_NE(add, nullptr);
        matchChoice = add->text();
        screenshot(dialog, QStringLiteral("popups_traveler_match"));
        click(add);
        click(child<QPushButton>(dialog, QStringLiteral("btnNext")));
    });
    bool sessionOpened = false;
    bool posted = false;
    bool bookingShown = false;
    QStringList beforeImport;
    QStringList afterImport;
    QStringList newSessionProviders;
    QStringList secureButtons;
    bool secondPage = false;
    whenDialog(QStringLiteral("fmTidewireOptions"), [&](QWidget *wizard) {
        chooseItem(child<QComboBox>(wizard, QStringLiteral("cbProviders")), SecureProvider);
        click(child<QAbstractButton>(wizard, QStringLiteral("sbCreateReservation")));
        // The wizard and its session window are the agent's while the supplier's pages load and the booking
        // is read: a busy machine may keep either in front longer than a forgotten dialog may stay.
        messages.attend(wizard);
        messages.attendNamed(QStringLiteral("fmTidewire"));
        click(child<QAbstractButton>(wizard, QStringLiteral("bConnect")));
        QWidget *session = waitForShown(QStringLiteral("fmTidewire"), 60000);
        sessionOpened = session != nullptr;
        if (!session)
            return;
        posted = waitUntil([&site] { return !site.posts().isEmpty(); }, 60000);
        // The agent sees the booking once the page, and its frame, have loaded.
        auto *status = child<QLabel>(session, QStringLiteral("spWeb"));
        bookingShown = waitUntil(
            [&] {
                bool framed = false;
                for (const LoopbackWebServer::Request &request : site.requests)
                    framed = framed || request.path == "/framed";
                return framed && status->text() == QLatin1String("Finished");
            },
            60000);
        screenshot(session, QStringLiteral("popups_secure_session"));

        // Before importing, the agent opens another supplier on a page of its own: "+" asks for the provider,
        // and the plain address of the one she takes is questioned before anything is posted there.
        whenDialog(QStringLiteral("fmTidewireSecure"), [&](QWidget *question) {
            for (QPushButton *button : question->findChildren<QPushButton *>())
                if (button->isVisible())
                    secureButtons << button->text();
            screenshot(question, QStringLiteral("popups_secure_question"));
            click(child<QPushButton>(question, QStringLiteral("bSendNoLogin")));
        });
        whenDialog(QStringLiteral("fmTidewireNewSession"), [&](QWidget *dialog) {
            auto *providers = child<QComboBox>(dialog, QStringLiteral("cbProviders"));
            for (int i = 0; i < providers->count(); ++i)
                newSessionProviders << providers->itemText(i);
            chooseItem(providers, PlainHarbourProvider);
            screenshot(dialog, QStringLiteral("popups_new_session"));
            click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
        });
        auto *pages = child<QTabWidget>(session, QStringLiteral("tsMain"));
        chooseTab(pages, QStringLiteral("+"));
        secondPage = waitUntil([pages] { return pages->tabText(1) == PlainHarbourProvider; });
        chooseTab(pages, SecureProvider);
        beforeImport = messages.seen();
        messages.clear();
        click(child<QAbstractButton>(session, QStringLiteral("bGrabReservation")));
        afterImport = messages.seen();
        if (wizard->isVisible())
            click(child<QAbstractButton>(wizard, QStringLiteral("sbExit")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnTidewire")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireOptions"), 60000)) << messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewire")));

    ASSERT_TRUE(sessionOpened) << messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(std::any_of(beforeImport.cbegin(), beforeImport.cend(), [](const QString &text) {
        return text.startsWith(QStringLiteral("The certificate of 127.0.0.1 is not trusted: "));
    })) << "the agent is asked about the site's certificate: " << beforeImport.join(u'\n').toStdString();
    EXPECT_TRUE(posted) << "the trip never reached the site";
    ASSERT_EQ(site.posts().size(), 1) << "one post";
    EXPECT_EQ(site.posts().first().path, QByteArray("/book"));
    EXPECT_TRUE(bookingShown);
    EXPECT_TRUE(newSessionProviders.contains(PlainHarbourProvider) && newSessionProviders.contains(SecureProvider))
        << newSessionProviders.join(u',').toStdString();
    EXPECT_EQ(secureButtons.size(), 2) << "a provider that exchanges no files is not offered all data: "
                                       << secureButtons.join(u',').toStdString();
    EXPECT_TRUE(secureButtons.contains(QStringLiteral("Send Client Data without Login or Payment Info")));
    EXPECT_TRUE(secondPage) << "the second supplier's page";
    EXPECT_EQ(afterImport, QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(matchChoice, QStringLiteral("Add Holloway/Iris to the Res Card as a new traveler"));

    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();
    const QList<std::pair<QString, QVariant>> confirmation{{QStringLiteral("CONFIRMATION"), PopupsConfirmation}};
    const QList<QVariantList> stored =
        rows(QStringLiteral("select v.NAME, r.TOTALBASE, r.TOTALTAX from RESCARDRESERVATION r join PROFILE v on "
                            "v.PROFILENO = r.VENDOR_LINKNO where r.CONFIRMATIONNUMBER = :CONFIRMATION"),
             confirmation);
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(stored[0][1].toLongLong(), 31000);
    EXPECT_EQ(stored[0][2].toLongLong(), 2150);
    const QList<QVariantList> travelers =
        rows(QStringLiteral("select p.PASSLASTNAME, p.PASSFIRSTNAME from RESCARDRESERVATION r join RESCARDPASSENGERS p "
                            "on p.RESCARD_LINKNO = r.RESCARD_LINKNO where r.CONFIRMATIONNUMBER = :CONFIRMATION and "
                            "p.PASSLASTNAME = 'Holloway'"),
             confirmation);
    ASSERT_EQ(travelers.size(), 1) << "the matched traveler joined the res card";
    EXPECT_EQ(travelers[0][1].toString(), QStringLiteral("Iris"));

    // The supplier changes the booking: the agent opens the reservation and its "Supplier" button offers the
    // update wizard, which retrieves the booking from the site again and takes its new fare.
    serveUpdatedBooking(site);
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *reservations = tab->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([reservations] { return reservations->model()->rowCount() > 0; }));
    clickRow(reservations, 0);
    click(child<QAbstractButton>(tab, QStringLiteral("btnModify")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << messages.seen().join(u'\n').toStdString();
    QString updateConfirmation;
    QString updateProvider;
    bool updatePosted = false;
    QStringList afterUpdate;
    whenDialog(QStringLiteral("fmTidewireGetUpdate"), [&](QWidget *wizard) {
        updateConfirmation = child<QLabel>(wizard, QStringLiteral("lConfirmNo"))->text();
        updateProvider = child<QLabel>(wizard, QStringLiteral("lTWProvider"))->text();
        screenshot(wizard, QStringLiteral("popups_update_wizard"));
        click(child<QAbstractButton>(wizard, QStringLiteral("sbRetrieveRes")));
        // The wizard and its session window are the agent's while the supplier's pages load and the booking
        // is read: a busy machine may keep either in front longer than a forgotten dialog may stay.
        messages.attend(wizard);
        messages.attendNamed(QStringLiteral("fmTidewire"));
        click(child<QAbstractButton>(wizard, QStringLiteral("bConnect")));
        QWidget *session = waitForShown(QStringLiteral("fmTidewire"), 60000);
        if (!session)
            return;
        updatePosted = waitUntil([&site] { return site.posts().size() == 2; }, 60000);
        auto *status = child<QLabel>(session, QStringLiteral("spWeb"));
        waitUntil([status] { return status->text() == QLatin1String("Finished"); }, 60000);
        messages.clear();
        click(child<QAbstractButton>(session, QStringLiteral("bGrabReservation")));
        afterUpdate = messages.seen();
        if (wizard->isVisible())
            click(child<QAbstractButton>(wizard, QStringLiteral("sbExit")));
    });
    click(button(reservation, QStringLiteral("Supplier")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireGetUpdate"), 60000)) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(updateConfirmation, PopupsConfirmation);
    EXPECT_EQ(updateProvider, SecureProvider);
    EXPECT_TRUE(updatePosted) << "the update never reached the site";
    EXPECT_EQ(afterUpdate, QStringList{QStringLiteral("1 reservation has been imported.")});
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation"))) << messages.seen().join(u'\n').toStdString();
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard"))) << messages.seen().join(u'\n').toStdString();
    const QList<QVariantList> updated =
        rows(QStringLiteral("select TOTALBASE, TOTALTAX from RESCARDRESERVATION where CONFIRMATIONNUMBER = :CONFIRMATION"),
             confirmation);
    ASSERT_EQ(updated.size(), 1) << "the update replaces the reservation's values, it adds no reservation";
    EXPECT_EQ(updated[0][0].toLongLong(), 33500);
    EXPECT_EQ(updated[0][1].toLongLong(), 2400);
}
