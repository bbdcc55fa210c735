// A supplier booking read back into a reservation pulled from group inventory: the agent links the sailing's
// vendor to a supplier whose secure site runs on this machine, pulls a blocked cabin into the client's res card
// with "Pull From Inventory and Launch Tide Wire" and books it on the site. The booking differs from the cabin
// the inventory holds, so the program shows the two side by side and asks how to go on; closing the question
// unanswered is asked about, and she completes the import keeping the inventory pulled.

#include "agentsday.h"

#include "common/loopbackwebserver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace journey;

namespace {

// The provider row, the vendor link, the served page and the expectations all take their values
// from these three constants, so a change here reaches each of them. The confirmation number is
// also the key by which the stored reservation is found at the end.
const QString CompareProvider = QStringLiteral("Bluewater Cruise Desk");
const QString CompareVendorCode = QStringLiteral("BW-21");
const QString CompareConfirmation = QStringLiteral("BWC-7731");

// The supplier's page after the trip is posted: the cruise it booked, at its own fare, ship, deck and cabin.
void serveCruiseBooking(LoopbackWebServer &site)
{
    // The booking travels as XML in a hidden div, beside the visible text of the page. DATEFORMAT
    // tells how its dates are written, so 03142027 is 14 March 2027. The two placeholders take the
    // vendor code and the confirmation number; the code has to equal the one entered on the vendor
    // link. Base 1450.00 and tax 120.00 are the source of the compared price and of the stored
    // amounts, so change them together with the expectations.
    site.setPage("/book",
                 QStringLiteral("<html><head><title>Bluewater booking</title></head><body><p>Cruise booked</p>\n"
                                "<div style=\"display:none\"><RESCARD><DATEFORMAT>MMDDYYYY</DATEFORMAT>"
                                "<RESERVATIONLIST><RESERVATION><RESTYPE>3</RESTYPE><VENDORCODE>%1</VENDORCODE>"
                                "<VENDORNAME>Air France</VENDORNAME><STATUS>Confirmed</STATUS>"
                                "<CONFIRMATIONNUMBER>%2</CONFIRMATIONNUMBER><TOTALBASE>1450.00</TOTALBASE>"
                                "<TOTALTAX>120.00</TOTALTAX><SERVICEPROVIDERLIST><SERVICEPROVIDER>"
                                "<PROVIDERTYPE>3</PROVIDERTYPE><SERVICEPROVIDERNAME>Bluewater Star</SERVICEPROVIDERNAME>"
                                "<STARTDATE>03142027</STARTDATE><ENDDATE>03212027</ENDDATE><CATEGORY>OV</CATEGORY>"
                                "<SHIPDECK>Deck 9</SHIPDECK><CABINROOM>9120</CABINROOM>"
                                "<DESCRIPTION>Ocean view stateroom</DESCRIPTION><ITINERARYLIST><ITINERARY>"
                                "<DEPARTCITYNAME>Miami</DEPARTCITYNAME><ARRIVECITYNAME>Nassau</ARRIVECITYNAME>"
                                "</ITINERARY></ITINERARYLIST></SERVICEPROVIDER></SERVICEPROVIDERLIST></RESERVATION>"
                                "</RESERVATIONLIST></RESCARD></div>\n</body></html>")
                     .arg(CompareVendorCode, CompareConfirmation)
                     .toUtf8());
}

// The agent links Air France to `provider` with the airline's code there, from the vendor's profile.
bool linkAirFranceTo(Day &day, const QString &provider, const QString &code)
{
    // Each step that depends on a window or a row gives up with false as soon as that is missing,
    // so the caller can stop with the messages seen. True means that the vendor's profile closed
    // after OK; the stored link itself is not queried here.
    QWidget *manager = profileManager();
    if (!manager)
        return false;
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbProfFields1")), QStringLiteral("Profile Name/Company"));
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), QStringLiteral("Air F"));
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    // The filter is only a prefix, so the row is looked up by the vendor's full name; a negative
    // row means that it did not turn up.
    const int row = waitForRow(results, QStringLiteral("Air France"));
    if (row < 0)
        return false;
    clickRow(results, row);
    click(button(day.main, QStringLiteral("Go To")));
    QWidget *vendor = waitForShown(QStringLiteral("fmProfileDSP"));
    if (!vendor)
        return false;
    // The handlers are nested as the windows are: the list opens from the profile's button and the
    // link window from the list's Add. Each handler has to be in place before the click that opens
    // its window.
    whenDialog(QStringLiteral("frmListView"), [&](QWidget *list) {
        whenDialog(QStringLiteral("fmVenTidewire"), [&](QWidget *link) {
            chooseItem(child<QComboBox>(link, QStringLiteral("cbProvider")), provider);
            typeInto(child<QLineEdit>(link, QStringLiteral("eVendorCode")), code);
            click(child<QAbstractButton>(link, QStringLiteral("bOK")));
        });
        click(child<QAbstractButton>(list, QStringLiteral("btnAdd")));
        // The link window has to be gone before OK is pressed on the list beneath it.
        waitForGone(QStringLiteral("fmVenTidewire"));
        click(child<QAbstractButton>(list, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(vendor, QStringLiteral("bTidewireProv")));
    // The profile is closed with OK only after the list has gone, since the list was opened from
    // it.
    if (!waitForGone(QStringLiteral("frmListView")))
        return false;
    click(child<QAbstractButton>(vendor, QStringLiteral("btnOk")));
    return waitForGone(QStringLiteral("fmProfileDSP"));
}

/// What the compare dialog showed when it opened.
struct ComparedBooking
{
    // Stays false when the dialog did not open, which tells a missing comparison from one with
    // empty fields.
    bool shown = false;
    QString message;
    QStringList headers;
    QStringList vendors;
    QStringList inventoryCabin; ///< provider, description
    QString importedPricing;
    QStringList importedCruise; ///< provider, category, deck, cabin, description
    QStringList importedItinerary;
    // Not filled in by readCompare: the test sets it after trying to close the dialog.
    bool stayedOpenOnClose = false;
};

// Copies the texts out of the widgets, so the expectations can be checked long after the dialog
// has closed. Names ending in 1 belong to the inventory column and names ending in 2 to the
// imported booking.
ComparedBooking readCompare(QWidget *dialog)
{
    ComparedBooking seen;
    seen.shown = true;
    const auto text = [dialog](const char *name) { return child<QLineEdit>(dialog, QLatin1String(name))->text(); };
    seen.message = child<QLabel>(dialog, QStringLiteral("lMessage"))->text();
    seen.headers = {text("edHeader1"), text("edHeader2")};
    seen.vendors = {text("edVendor1"), text("edVendor2")};
    seen.inventoryCabin = {text("edProvider1"), text("edDesc1")};
    seen.importedPricing = text("edPricing2");
    seen.importedCruise = {text("edProvider2"), text("edCategory2"), text("edDeck2"), text("edCabin2"),
                           text("edDesc2")};
    auto *itinerary = child<QListWidget>(dialog, QStringLiteral("lbItin2"));
    // The lines are kept in list order, which the expectation relies on: departure first, then
    // arrival.
    for (int i = 0; i < itinerary->count(); ++i)
        seen.importedItinerary << itinerary->item(i)->text();
    return seen;
}

} // namespace

TEST_F(Journey, a_supplier_booking_that_differs_from_the_pulled_inventory_is_compared_and_imported_keeping_the_inventory)
{
    // Declared before the site, so it is destroyed after it: the folder handed to startTls exists
    // for as long as the server does.
    QTemporaryDir certificates;
    LoopbackWebServer site;
    ASSERT_TRUE(site.startTls(certificates.path())) << "the test's certificate or listening socket could not be made";
    serveCruiseBooking(site);
    // The provider as the administrator keeps it; its window comes with its own issue, meanwhile it is stored as
    // that window stores it.
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, "
                           "TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, ISACTIVE, INVENTORYIMPORT) values "
                           "(gen_id(TIDEWIREPROVIDER_GENERATOR, 1), :NAME, 0, :URL, 4, 'Y', 0, 'Y', 'N')"),
            {{QStringLiteral("NAME"), CompareProvider}, {QStringLiteral("URL"), site.url(QStringLiteral("/book")).toString()}});

    Day day(AgentLogin, AgentFirstPassword);
    // Both answers are set before any window can ask. Yes accepts the certificate the test made
    // for its own site; No turns down cancelling the import, which is what keeps the comparison
    // open when it is closed without a choice.
    day.messages.answerWith(QStringLiteral("is not trusted"), QMessageBox::Yes);
    day.messages.answerWith(QStringLiteral("Cancel Tide Wire Import?"), QMessageBox::No);
    // The link has to exist before the cabin is pulled, because the launch item is offered for a
    // vendor linked to a provider.
    ASSERT_TRUE(linkAirFranceTo(day, CompareProvider, CompareVendorCode)) << day.messages.seen().join(u'\n').toStdString();

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *inventory = child<QAbstractButton>(tab, QStringLiteral("btnInventory"));
    ASSERT_TRUE(waitUntil([inventory] { return inventory->isEnabled(); }));

    // From here on handlers are only registered; the click on the inventory button further down
    // sets them off. The filter leads to the pull window, its launch item to the wizard, the
    // wizard to the supplier session, and grabbing the reservation there to the comparison. All of
    // them must be registered before that click.
    whenDialog(QStringLiteral("fmInvQueryL2Pull"), [](QWidget *filter) {
        chooseItem(child<QComboBox>(filter, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        click(child<QPushButton>(filter, QStringLiteral("btnOk")));
    });
    bool launched = false;
    whenDialog(QStringLiteral("fmInventoryPull"), [&](QWidget *pull) {
        auto *list = child<QAbstractItemView>(pull, QStringLiteral("listview"));
        const int row = waitForRow(list, QStringLiteral("Balcony"));
        // A fatal assertion inside a lambda ends only the lambda, so the test body checks the
        // outcome again through launched.
        ASSERT_GE(row, 0);
        clickRow(list, row);
        launched = chooseFromButtonMenu(child<QAbstractButton>(pull, QStringLiteral("bPull")), PullAndLaunchTideWire);
        // When the menu has no such item the window is cancelled, so that the wait for it to go
        // can end and the failure is reported as a missing launch item.
        if (!launched)
            click(child<QPushButton>(pull, QStringLiteral("bCancel")));
    });
    ComparedBooking compared;
    // The fields are read first, while the dialog is untouched. Then it is closed without a
    // choice, its visibility is noted, and only then is the retain button pressed, which lets the
    // import go on with the inventory kept.
    whenDialog(QStringLiteral("fmTidewireDiff"), [&](QWidget *dialog) {
        compared = readCompare(dialog);
        screenshot(dialog, QStringLiteral("tidewire_compare_with_inventory"));
        // Closing before choosing asks; "No" keeps the comparison open.
        dialog->close();
        compared.stayedOpenOnClose = dialog->isVisible();
        click(child<QPushButton>(dialog, QStringLiteral("btnRetain")));
    });
    bool sessionOpened = false;
    QStringList afterImport;
    whenDialog(QStringLiteral("fmTidewireOptions"), [&](QWidget *wizard) {
        chooseItem(child<QComboBox>(wizard, QStringLiteral("cbProviders")), CompareProvider);
        click(child<QAbstractButton>(wizard, QStringLiteral("sbCreateReservation")));
        // Announced by name before Connect is pressed, since there is no session window to pass to
        // attend until it opens.
        day.messages.attendNamed(QStringLiteral("fmTidewire"));
        click(child<QAbstractButton>(wizard, QStringLiteral("bConnect")));
        QWidget *session = waitForShown(QStringLiteral("fmTidewire"), 60000);
        sessionOpened = session != nullptr;
        if (!session)
            return;
        // The supplier's page takes its time to load: the session window is the agent's, not a forgotten dialog.
        day.messages.attend(session);
        // Two waits in this order: first the trip must have reached the site, then the session
        // must report its page as finished. Grabbing earlier could read a page that does not hold
        // the booking yet.
        waitUntil([&site] { return !site.posts().isEmpty(); }, 60000);
        auto *status = child<QLabel>(session, QStringLiteral("spWeb"));
        waitUntil([status] { return status->text() == QLatin1String("Finished"); }, 60000);
        // Drops the messages of connecting and loading, so that afterImport holds just those
        // raised by the import.
        day.messages.clear();
        // The comparison is answered during this click by the handler registered above, so the
        // messages taken on the next line already include its question as well as the result of
        // the import.
        click(child<QAbstractButton>(session, QStringLiteral("bGrabReservation")));
        afterImport = day.messages.seen();
        // The wizard is left through Exit only if the import has not closed it already.
        if (wizard->isVisible())
            click(child<QAbstractButton>(wizard, QStringLiteral("sbExit")));
    });
    click(inventory);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInventoryPull")));
    ASSERT_TRUE(launched) << "the launch item is offered for a vendor linked to a provider";
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireOptions"), 60000)) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewire")));
    ASSERT_TRUE(sessionOpened) << day.messages.seen().join(u'\n').toStdString();

    // Checked before the fields, which would all be empty if the dialog had not opened.
    ASSERT_TRUE(compared.shown) << "the booking differs from the pulled cabin: " << afterImport.join(u'\n').toStdString();
    EXPECT_EQ(compared.message, QStringLiteral("The %1 booking details will overwrite your original Inventory booking "
                                               "details upon importing into the Reservation. ")
                                    .arg(CompareProvider));
    EXPECT_EQ(compared.headers,
              (QStringList{QStringLiteral("Kestrovane Inventory Details"), CompareProvider + QStringLiteral(" Details")}));
    EXPECT_EQ(compared.vendors, (QStringList{QStringLiteral("Air France"), QStringLiteral("Air France")}));
    EXPECT_EQ(compared.inventoryCabin, (QStringList{QStringLiteral("Aurora"), QStringLiteral("Balcony")}))
        << "the left column is the cabin just pulled";
    // The column shows one total, base plus tax: 1450.00 + 120.00 = 1,570.00.
    EXPECT_EQ(compared.importedPricing, QStringLiteral("1,570.00"));
    EXPECT_EQ(compared.importedCruise,
              (QStringList{QStringLiteral("Bluewater Star"), QStringLiteral("OV"), QStringLiteral("Deck 9"),
                           QStringLiteral("9120"), QStringLiteral("Ocean view stateroom")}));
    // The page's single ITINERARY element gives two lines, one for its departure city and one for
    // its arrival city.
    EXPECT_EQ(compared.importedItinerary, (QStringList{QStringLiteral("Depart Miami"), QStringLiteral("Arrive Nassau")}));
    EXPECT_TRUE(compared.stayedOpenOnClose) << "closing unanswered is asked about and No keeps the comparison";
    // The whole list is compared, so an extra message or another order fails too: the question
    // from closing the comparison comes first, the import result after it.
    EXPECT_EQ(afterImport, (QStringList{QStringLiteral("Cancel Tide Wire Import?"),
                                        QStringLiteral("1 reservation has been imported.")}));

    // The reservation is saved first and then the res card, and the database is read only after
    // both windows have gone.
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation"))) << day.messages.seen().join(u'\n').toStdString();
    // The res card closed as its reservation opened; it opens again once the reservation is saved.
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard"))) << day.messages.seen().join(u'\n').toStdString();
    const QList<QVariantList> stored = rows(
        QStringLiteral("select TOTALBASE, TOTALTAX, INVENTORYINSTANCE_LINKNO from RESCARDRESERVATION where "
                       "CONFIRMATIONNUMBER = :CONFIRMATION"),
        {{QStringLiteral("CONFIRMATION"), CompareConfirmation}});
    // Exactly one row may carry the confirmation number: none means the import was not stored, two
    // that it was stored twice.
    ASSERT_EQ(stored.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    // Amounts are stored in cents, so 1450.00 on the page becomes 145000 and the tax of 120.00
    // becomes 12000.
    EXPECT_EQ(stored[0][0].toLongLong(), 145000) << "the supplier's fare replaces the inventory's";
    EXPECT_EQ(stored[0][1].toLongLong(), 12000);
    // The link to the inventory is what the retain button was pressed for; the fare above is the
    // supplier's all the same.
    EXPECT_FALSE(stored[0][2].isNull()) << "the reservation keeps the inventory it was pulled from";
}
