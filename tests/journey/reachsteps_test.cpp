// Windows an agent reaches on her way through an import and the Inventory page: the new-vendor editor a
// carrier without a vendor profile opens during a PNR import; the sailing's itinerary, groups, save question,
// Level 2 search and Copy/Paste; and the label start position picked on the label sheet.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace journey;

namespace {

const QString NewCarrierLocator = QStringLiteral("TKWLHN");
const QString NewCarrierName = QStringLiteral("Lufthansa");

// A Teskar web services answer saved on this workstation: the client on a Lufthansa flight, a carrier the agency
// has no vendor profile for.
void saveLufthansaBooking()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImportTK = true;
    environment.WorkstationSaveToReg();
    ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
    const QString document =
        QStringLiteral("<?xml version=\"1.0\"?>\n<stl19:GetReservationRS xmlns:stl19=\"urn:teskar:pnrbuilder\">\n"
                       "\t<stl19:Reservation><stl19:BookingDetails><stl19:RecordLocator>") +
        NewCarrierLocator +
        QStringLiteral("</stl19:RecordLocator><stl19:CreationTimestamp>2027-02-03T09:00:00</stl19:CreationTimestamp>"
                       "</stl19:BookingDetails><stl19:PassengerReservation><stl19:Passengers>"
                       "<stl19:Passenger nameId=\"01.01\" passengerType=\"ADT\"><stl19:LastName>") +
        Client.lastName.toUpper() + QStringLiteral("</stl19:LastName><stl19:FirstName>") + Client.firstName.toUpper() +
        QStringLiteral(" MRS</stl19:FirstName></stl19:Passenger></stl19:Passengers><stl19:Segments>"
                       "<stl19:Segment sequence=\"1\"><stl19:Air StopQuantity=\"0\">"
                       "<stl19:DepartureAirport>BOS</stl19:DepartureAirport><stl19:ArrivalAirport>FRA</stl19:ArrivalAirport>"
                       "<stl19:MarketingAirlineCode>LH</stl19:MarketingAirlineCode><stl19:FlightNumber>0423</stl19:FlightNumber>"
                       "<stl19:ClassOfService>Y</stl19:ClassOfService><stl19:ActionCode>HK</stl19:ActionCode>"
                       "<stl19:DepartureDateTime>2027-05-04T17:10:00</stl19:DepartureDateTime>"
                       "<stl19:ArrivalDateTime>2027-05-05T06:40:00</stl19:ArrivalDateTime>"
                       "<stl19:Cabin Name=\"ECONOMY\"/>"
                       "</stl19:Air></stl19:Segment></stl19:Segments></stl19:PassengerReservation>"
                       "</stl19:Reservation></stl19:GetReservationRS>\n");
    QFile file(QDir(GetProductDocumentsFolder()).filePath(NewCarrierLocator + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.toUtf8());
}

} // namespace

// The carrier of an imported flight names no vendor: the agent asks for the vendor by name, finds none and
// creates it in the vendor editor the import opens, laid out for a vendor with the carrier's code and travel
// category from the booking; she types the company name, and the flight is stored with the new vendor.
TEST_F(Journey, a_carrier_without_a_vendor_gets_its_new_vendor_profile_during_the_pnr_import)
{
    HomeInUse home;
    saveLufthansaBooking();
    if (HasFatalFailure())
        return;
    Messages messages;
    Program program;
    QMainWindow &main = program.logIn(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    QString carrierAsked;
    whenDialog(QStringLiteral("fmPNRVendor"), [&carrierAsked](QWidget *dialog) {
        carrierAsked = child<QLineEdit>(dialog, QStringLiteral("eIntID"))->text();
        click(child<QPushButton>(dialog, QStringLiteral("btnQuery")));
    });
    QString editorInterfaceID;
    QString editorType;
    whenDialog(QStringLiteral("fmPNRVendorQuery"), [&](QWidget *dialog) {
        // No vendor by that name yet: asked, the agent creates it in the vendor editor.
        whenDialog(QStringLiteral("fmPNRVendorProfile"), [&](QWidget *editor) {
            editorInterfaceID = child<QLineEdit>(editor, QStringLiteral("edInterfaceID"))->text();
            editorType = child<QComboBox>(editor, QStringLiteral("cbProfileType"))->currentText();
            typeInto(child<QLineEdit>(editor, QStringLiteral("edProfileName")), NewCarrierName);
            screenshot(editor, QStringLiteral("pnr_new_vendor_profile"));
            click(child<QPushButton>(editor, QStringLiteral("btnOk")));
        });
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eVendorName")), QStringLiteral("Luft"));
        click(child<QPushButton>(dialog, QStringLiteral("btnSearch")));
    });
    whenDialog(QStringLiteral("fmPNRTraveler"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbAddNewTraveler")));
        click(child<QPushButton>(dialog, QStringLiteral("btnNext")));
    });
    whenDialog(QStringLiteral("fmPNRImport"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Teskar"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("eRecLocator")), NewCarrierLocator);
        click(child<QPushButton>(dialog, QStringLiteral("bImport")));
    });
    messages.clear();
    messages.answerWith(QStringLiteral("No matching profile found."), QMessageBox::Yes);
    openPnrImportOnReservationsTab(rescard);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmPNRImport")));
    EXPECT_EQ(carrierAsked, QStringLiteral("LH"));
    EXPECT_EQ(editorInterfaceID, QStringLiteral("LH"));
    EXPECT_EQ(editorType, QStringLiteral("Vendor"));
    EXPECT_EQ(messages.seen(), QStringList({QStringLiteral("No matching profile found. Do you wish to create a new profile?"),
                                            QStringLiteral("1 reservation has been imported.")}));
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));

    // One vendor profile for the carrier, its interface ID the booking's code, and the flight booked with it.
    const QList<QVariantList> vendors = rows(QStringLiteral(
        "select PROFILENO, NAME, CREATEBY from PROFILE where PROFILETYPE_LINKCODE = 'V' and INTERFACEID = 'LH'"));
    ASSERT_EQ(vendors.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(vendors[0][1].toString().trimmed(), NewCarrierName);
    EXPECT_EQ(vendors[0][2].toString().trimmed(), AgentLogin);
    EXPECT_EQ(value(QStringLiteral("select r.VENDOR_LINKNO from RESCARD c join RESCARDRESERVATION r on "
                                   "r.RESCARD_LINKNO = c.RESCARDNO where c.TRIPLOCATOR = :LOCATOR"),
                    {{QStringLiteral("LOCATOR"), NewCarrierLocator}})
                  .toLongLong(),
              vendors[0][0].toLongLong());
}

namespace {

// The blocked sailing's record number, as the Inventory page lists it.
qint64 balticSailing()
{
    return value(QStringLiteral("select min(INVENTORYNO) from INVENTORY where DESCRIPTION = 'Baltic sailing'"))
        .toLongLong();
}

// Level 2 of the Inventory page: the cruises whose description starts with `start`.
void findCruisesByDescription(QWidget *manager, const QString &start)
{
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    whenDialog(QStringLiteral("fmInvQueryL2"), [start](QWidget *filter) {
        chooseItem(child<QComboBox>(filter, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        typeInto(child<QLineEdit>(filter, QStringLiteral("edDescription")), start);
        screenshot(filter, QStringLiteral("inventory_query_level2"));
        click(child<QPushButton>(filter, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(manager, QStringLiteral("btnFilterL2")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvQueryL2")));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
}

} // namespace

// From the Inventory page the administrator finds the sailing with a Level 2 search, gives it its first day at
// sea in the Itinerary window and a group on the Groups tab, and closes it, saving when asked; Copy and Paste then
// start a new sailing with the same ship, cabins, itinerary and group.
TEST_F(Journey, the_sailings_itinerary_and_group_are_saved_when_asked_and_copy_and_paste_start_the_next_sailing)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    const qint64 sailing = balticSailing();
    ASSERT_GT(sailing, 0);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Inventory Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    findCruisesByDescription(manager, QStringLiteral("Baltic"));
    int row = waitForRow(results, QStringLiteral("Baltic sailing"));
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    // Each of its cabins is a row; the other sailings do not start with "Baltic".
    EXPECT_LT(rowHolding(results, QStringLiteral("Fjord sailing")), 0);
    EXPECT_LT(rowHolding(results, QStringLiteral("Gulf of Finland sailing")), 0);

    doubleClickRow(results, row);
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *tabs = child<QTabWidget>(inventory, QStringLiteral("pcInventory"));
    ASSERT_NE(tabs, nullptr);

    // The Itinerary window: one leg, Stockholm to Helsinki.
    chooseTab(tabs, QStringLiteral("Itinerary"));
    const QString departs = QLocale().toString(QDate(2027, 6, 12), QLocale::ShortFormat);
    whenDialog(QStringLiteral("fmInventoryItin"), [&departs](QWidget *itinerary) {
        typeInto(child<QComboBox>(itinerary, QStringLiteral("cbDepartLongCity"))->lineEdit(), QStringLiteral("Stockholm"));
        auto *date = child<QLineEdit>(itinerary, QStringLiteral("dpDepartDate"));
        typeInto(date, departs);
        pressTab(date);
        typeInto(child<QComboBox>(itinerary, QStringLiteral("cbArrivalLongCity"))->lineEdit(), QStringLiteral("Helsinki"));
        typeInto(child<QLineEdit>(itinerary, QStringLiteral("eDescription")), QStringLiteral("Day at sea"));
        click(child<QPushButton>(itinerary, QStringLiteral("bInsert")));
        auto *legs = child<QTableWidget>(itinerary, QStringLiteral("gItinerary"));
        EXPECT_EQ(legs->rowCount(), 1);
        screenshot(itinerary, QStringLiteral("inventory_itinerary"));
        click(child<QPushButton>(itinerary, QStringLiteral("bOK")));
    });
    click(child<QPushButton>(inventory, QStringLiteral("btnItinerary")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventoryItin")));
    auto *legs = child<QTableWidget>(inventory, QStringLiteral("grItinerary"));
    ASSERT_EQ(legs->rowCount(), 1);
    EXPECT_EQ(legs->item(0, 1)->text(), QStringLiteral("Stockholm"));
    EXPECT_EQ(legs->item(0, 3)->text(), QStringLiteral("Helsinki"));

    // The Groups tab: the sailing joins a group of its own.
    chooseTab(tabs, QStringLiteral("Groups"));
    whenDialog(QStringLiteral("fmGroupItem"), [](QWidget *group) {
        typeInto(child<QComboBox>(group, QStringLiteral("cbGroup"))->lineEdit(), QStringLiteral("Baltic capitals"));
        click(child<QPushButton>(group, QStringLiteral("btnOk")));
    });
    click(child<QPushButton>(inventory, QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmGroupItem")));
    auto *groups = child<QTableWidget>(inventory, QStringLiteral("gGroups"));
    ASSERT_EQ(groups->rowCount(), 1);
    EXPECT_EQ(groups->item(0, 0)->text(), QStringLiteral("BALTIC CAPITALS"));

    // Closing asks to save; Yes saves.
    day.messages.clear();
    day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::Yes);
    click(child<QPushButton>(inventory, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Save changes before closing?")});
    day.messages.clearAnswers();
    const QString itineraryOf =
        QStringLiteral("select list(STARTCITYNAME || '>' || ENDCITYNAME || ' ' || DESCRIPTION, '|') from INVENTORYITIN "
                       "where INVENTORY_LINKNO = :NO");
    const QString groupsOf =
        QStringLiteral("select list(MARKETINGVALUE, '|') from INVENTORYMARKETING where INVENTORY_LINKNO = :NO");
    EXPECT_EQ(value(itineraryOf, {{QStringLiteral("NO"), sailing}}).toString(),
              QStringLiteral("Stockholm>Helsinki Day at sea"));
    EXPECT_EQ(value(groupsOf, {{QStringLiteral("NO"), sailing}}).toString(), QStringLiteral("BALTIC CAPITALS"));
    EXPECT_EQ(value(QStringLiteral("select cast(STARTDATETIME as date) from INVENTORYITIN where INVENTORY_LINKNO = :NO"),
                    {{QStringLiteral("NO"), sailing}})
                  .toDate(),
              QDate(2027, 6, 12));

    // Copy and Paste: a new sailing with what the first one holds, under a description of its own.
    row = waitForRow(results, QStringLiteral("Baltic sailing"));
    ASSERT_GE(row, 0);
    clickRow(results, row);
    click(child<QPushButton>(manager, QStringLiteral("btnInvenCopy")));
    auto *paste = child<QPushButton>(manager, QStringLiteral("btnInvenPaste"));
    ASSERT_TRUE(paste->isEnabled());
    click(paste);
    QWidget *copy = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(copy, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *description = child<QLineEdit>(copy, QStringLiteral("edDescription"));
    EXPECT_EQ(description->text(), QStringLiteral("Baltic sailing"));
    typeInto(description, QStringLiteral("Gulf of Finland sailing"));
    screenshot(copy, QStringLiteral("inventory_pasted"));
    day.messages.clear();
    click(child<QPushButton>(copy, QStringLiteral("btnOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory"))) << day.messages.seen().join(u'\n').toStdString();
    const qint64 pasted =
        value(QStringLiteral("select max(INVENTORYNO) from INVENTORY where DESCRIPTION = 'Gulf of Finland sailing'"))
            .toLongLong();
    ASSERT_GT(pasted, sailing) << day.messages.seen().join(u'\n').toStdString();
    const QString shipAndVendor =
        QStringLiteral("select I.SERVICEPROVIDERNAME || ' ' || P.NAME from INVENTORY I join PROFILE P on "
                       "P.PROFILENO = I.VENDOR_LINKNO where I.INVENTORYNO = :NO");
    EXPECT_EQ(value(shipAndVendor, {{QStringLiteral("NO"), pasted}}).toString(),
              value(shipAndVendor, {{QStringLiteral("NO"), sailing}}).toString());
    const QString cabinsOf = QStringLiteral("select list(QUANTITY || ' ' || DESCRIPTION, '|') from (select * from "
                                            "INVENTORYDETAIL where INVENTORY_LINKNO = :NO order by INVENTORYDETAILNO)");
    EXPECT_EQ(value(cabinsOf, {{QStringLiteral("NO"), pasted}}).toString(),
              value(cabinsOf, {{QStringLiteral("NO"), sailing}}).toString());
    EXPECT_EQ(value(itineraryOf, {{QStringLiteral("NO"), pasted}}).toString(),
              QStringLiteral("Stockholm>Helsinki Day at sea"));
    EXPECT_EQ(value(groupsOf, {{QStringLiteral("NO"), pasted}}).toString(), QStringLiteral("BALTIC CAPITALS"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORY where DESCRIPTION = 'Baltic sailing'")).toInt(), 1);
}

namespace {

// Where the ink of a saved PDF's first page starts: its leftmost and its topmost dark pixel, at 100 dots per
// inch; (-1, -1) for a page without ink.
QPoint inkStartOfFirstPage(const QString &pdf)
{
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None || document.pageCount() == 0)
        return {-1, -1};
    const QImage page = document.render(0, (document.pagePointSize(0) * 100.0 / 72.0).toSize())
                            .convertToFormat(QImage::Format_ARGB32);
    int left = page.width();
    int top = page.height();
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qAlpha(line[x]) > 128 && qGray(line[x]) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    return left == page.width() ? QPoint(-1, -1) : QPoint(left, top);
}

} // namespace

// Merge To > Labels on a sheet of labels partly used: in the label report's Label Setup the agent picks the
// third label of the third row in the start position window, and the client's label prints there.
TEST_F(Journey, the_label_start_position_picked_on_the_sheet_moves_the_clients_label_there)
{
    Day day;
    QWidget *report = openClientsLabelReport(day);
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const QString first = saveReportAsPdf(report, QStringLiteral("kv-journey-label-first-position"));
    ASSERT_FALSE(first.isEmpty());
    const QPoint firstInk = inkStartOfFirstPage(first);
    ASSERT_GE(firstInk.x(), 0);

    QString shownPosition;
    int startColumn = 0;
    int startRow = 0;
    whenDialog(QStringLiteral("fmLabelSetup"), [&](QWidget *setup) {
        chooseTab(child<QTabWidget>(setup, QStringLiteral("pcLabel")), QStringLiteral("Start Position"));
        whenDialog(QStringLiteral("fmLabelPos"), [&shownPosition](QWidget *position) {
            auto *sheet = child<QTableWidget>(position, QStringLiteral("dgLabels"));
            ASSERT_GE(sheet->columnCount(), 3);
            ASSERT_GE(sheet->rowCount(), 3);
            const QRect label = sheet->visualRect(sheet->model()->index(2, 2));
            QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, label.center());
            shownPosition = child<QLabel>(position, QStringLiteral("lColumnNo"))->text() + u'/'
                            + child<QLabel>(position, QStringLiteral("lRowNo"))->text();
            screenshot(position, QStringLiteral("label_start_position"));
            click(child<QPushButton>(position, QStringLiteral("bOK")));
        });
        click(child<QPushButton>(setup, QStringLiteral("bSelectPos")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelPos")));
        startColumn = child<QSpinBox>(setup, QStringLiteral("seStartCol"))->value();
        startRow = child<QSpinBox>(setup, QStringLiteral("seStartRow"))->value();
        click(child<QPushButton>(setup, QStringLiteral("bOK")));
    });
    click(child<QToolButton>(report, QStringLiteral("SBLabelSetup")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmLabelSetup"), 20000));
    EXPECT_EQ(shownPosition, QStringLiteral("3/3"));
    EXPECT_EQ(startColumn, 3);
    EXPECT_EQ(startRow, 3);

    // The same label, two labels to the right and two rows down.
    const QString moved = saveReportAsPdf(report, QStringLiteral("kv-journey-label-third-position"));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(pdfText(moved).simplified(), pdfText(first).simplified());
    const QPoint movedInk = inkStartOfFirstPage(moved);
    EXPECT_GT(movedInk.x(), firstInk.x() + 200) << firstInk.x() << " -> " << movedInk.x();
    EXPECT_GT(movedInk.y(), firstInk.y() + 150) << firstInk.y() << " -> " << movedInk.y();
    QFile::remove(first);
    QFile::remove(moved);
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}
