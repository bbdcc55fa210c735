/*
 * Drives TAmadeusCruiseInt against a scripted cruise program and checks what it registers,
 * publishes, receives and shows, and how it turns a booking's XML into a TPnrRescard. The fixture
 * points HOME at a temporary folder, so the set-up file and the copies of bookings stay out of the
 * user's documents. A test first changes the fields of ScriptedCruiseProgram, then makes a call,
 * then compares the recorded calls and the messages gathered by ShownMessages. Small builders put
 * together the booking XML from price items and ports, and the last test mutates such a booking at
 * random.
 */
#include "features/suppliers/client/amadeuscruise.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "util/filefuncs.h"
#include "util/iconfirm.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// The messages shown, each marked as an error or an information.
class ShownMessages : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    // The prefix lets one string comparison check both the wording and the way a message was
    // shown.
    void showError(const QString &text) override { shown.append(QStringLiteral("error: ") + text); }
    void showInformation(const QString &text) override { shown.append(QStringLiteral("information: ") + text); }
    QStringList shown;
};

/// A cruise program whose answers the test scripts; it records the calls that reach it.
class ScriptedCruiseProgram : public ICruiseExchange
{
public:
    QString GetProductList() override { return products; }
    QString GetProductVersion(const QString &) override { return version; }
    QString GetProductPath(const QString &) override { return path; }
    bool CreateRotAccess() override { return rotAccess; }
    bool CreateManager() override { return manager; }
    void SetConfigData(const QString &setUp) override { configured = setUp; }
    QString XchangeError() override { return error; }
    // The name is kept for the test to compare. The cookie returned is the caller's handle for
    // RevokeFromRot, and 0 stands for a refused registration.
    qint64 RegisterInRot(const QString &name) override
    {
        rotName = name;
        return rotCookie;
    }
    void RevokeFromRot(qint64 cookie) override { revoked = cookie; }
    // Works like RegisterInRot: a component id of 0 means refusal, and any other value is expected
    // in KSPlusID.
    qint64 RegisterComponent(const QString &name) override
    {
        componentName = name;
        return componentId;
    }
    // Recorded without its arguments, so a test can tell that the state was changed but not to
    // what.
    void ChangeState(qint64, int) override { calls << QStringLiteral("ChangeState"); }
    bool Publish(qint64 id, const QString &area, const QString &xml) override
    {
        // The two-argument arg fills both places in one pass, so a percent sign followed by a
        // digit inside the area is not mistaken for the place of the XML.
        calls << QStringLiteral("publish %1 %2 %3").arg(id).arg(area, xml);
        return publishes;
    }
    QString GetData(qint64, const QString &area) override
    {
        calls << QStringLiteral("GetData ") + area;
        return data;
    }
    // Keeps the handler so that a test can call it as the cruise program would when a booking
    // arrives.
    void SetNotifyHandler(NotifyHandler handler) override { notify = std::move(handler); }

    NotifyHandler notify;
    QString products = QStringLiteral("OFFICE;CRUISE;RAIL");
    // The oldest version these tests accept; 3.3P999 is turned down as too old.
    QString version = QStringLiteral("3.4P000");
    QString path;
    bool rotAccess = true;
    bool manager = true;
    // Returned by XchangeError whatever was called before. Even with data at hand or a successful
    // call, a text left here makes initialization or GetData fail, so tests clear it before going
    // on.
    QString error;
    qint64 rotCookie = 7;
    qint64 componentId = 42;
    bool publishes = true;
    QString data;
    QString configured, rotName, componentName;
    qint64 revoked = 0;
    QStringList calls;
};

/// Knows the cruise line RCC for cruises only.
class KnownCruiseLine : public TidewireVendorResolver
{
public:
    bool FindPNRVendor(TVendorInfo &info) override
    {
        // Both the code and the reservation type must fit, so the reader has to set ResType to 3
        // before it searches.
        if (info.VendorID != QLatin1String("RCC") || info.ResType != 3)
            return false;
        info.VendorNo = 300;
        info.VendorName = QStringLiteral("Royal Line");
        return true;
    }
};

// Each test gets its own object and so its own home folder, program and messages; nothing carries
// over from one test to the next.
class AmadeusCruiseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The old value has to be read before the next line overwrites it, because TearDown
        // restores HOME from it.
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        // The Documents folder is made after HOME has changed, since its location is derived from
        // HOME; a new temporary home has none.
        ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        m_documents = GetProductDocumentsFolder();
        // Stops the test before anything is written if the documents folder does not follow HOME,
        // which would mean the user's real folder.
        ASSERT_TRUE(m_documents.startsWith(m_home.path()));
        m_program.path = m_home.filePath(QStringLiteral("Cruise"));
    }
    void TearDown() override { qputenv("HOME", m_oldHome); }

    // The ASSERTs in here return from this helper alone; the calling test runs on and fails later
    // for want of the file. Opening with WriteOnly empties an existing file, so a second call
    // replaces the set-up.
    void writeSetUp(const QString &text)
    {
        // The suffix is appended straight to the path with no separator added, and the parent
        // folder is then created from the result.
        const QString file = m_program.path + TAmadeusCruiseInt::SetUpFileSuffix();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QString m_documents;
    ScriptedCruiseProgram m_program;
    ShownMessages m_messages;
};

namespace {

// Carries the information prefix, so a case that expects it also checks that a missing program is
// not reported as an error.
const QString NotInstalled = QStringLiteral(
    "information: Amadeus Cruise is not installed. Please go to %1 if you are interested in obtaining Amadeus Cruise.")
                                 .arg(TAmadeusCruiseInt::CruiseProductAddress());

// Each part has its own destination: ManagerName is registered in the table, serverName names the
// component, and the config element alone is handed to SetConfigData, without its wrapper or the
// element beside it.
const QString InitFile = QStringLiteral("<InitParams><ManagerName>KSP.XManager</ManagerName><serverName>KSPLUS</serverName>"
                                     "<XChangeSetUp><config mode=\"x\"><area name=\"a\"/></config><other/></XChangeSetUp>"
                                     "</InitParams>");

// Needs the owner's read permission and none of the group's or others' read and write permissions.
// Execute permissions are not looked at.
bool isPrivate(const QString &path)
{
    const QFileDevice::Permissions mode = QFile::permissions(path);
    return mode.testFlag(QFileDevice::ReadOwner)
        && !(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

} // namespace

TEST_F(AmadeusCruiseTest, InitializationFindsTheProgramRegistersAndNamesEachFailure)
{
    writeSetUp(InitFile);
    {
        // The inner block ends this object's life before revoked is checked below, because the
        // cookie is given back on destruction.
        TAmadeusCruiseInt cruise(m_program, &m_messages);
        ASSERT_TRUE(cruise.Initialize());
        EXPECT_TRUE(cruise.IsInitalized());
        EXPECT_TRUE(m_messages.shown.isEmpty()) << m_messages.shown.join(u'\n').toStdString();
        EXPECT_EQ(m_program.rotName, QStringLiteral("KSP.XManager"));
        EXPECT_EQ(m_program.componentName, QStringLiteral("KSPLUS"));
        EXPECT_EQ(m_program.configured, QStringLiteral("<config mode=\"x\"><area name=\"a\"/></config>"));
        EXPECT_EQ(cruise.KSPlusID, 42);
        EXPECT_EQ(m_program.calls, QStringList{QStringLiteral("ChangeState")});
    }
    EXPECT_EQ(m_program.revoked, 7) << "the table entry goes with the exchange";

    struct Case
    {
        const char *name;
        // Each script spoils one thing in a program that would otherwise initialize, so the
        // message shown belongs to that fault.
        std::function<void(ScriptedCruiseProgram &)> script;
        QStringList shown;
    };
    // The older version is the one case with two messages, the upgrade error first and then the
    // notice that nothing is installed. A missing product or set-up file gives the notice alone.
    // The last two messages end in a colon and a blank because the scripted error text is empty.
    const Case cases[] = {
        {"an older cruise program", [](ScriptedCruiseProgram &p) { p.version = QStringLiteral("3.3P999"); },
         {QStringLiteral("error: Information exchange not available. Please upgrade your Amadeus Cruise version."),
          NotInstalled}},
        {"no cruise product", [](ScriptedCruiseProgram &p) { p.products = QStringLiteral("OFFICE"); }, {NotInstalled}},
        {"no set-up file", [](ScriptedCruiseProgram &p) { p.path += QStringLiteral("/elsewhere"); }, {NotInstalled}},
        {"no table access", [](ScriptedCruiseProgram &p) { p.rotAccess = false; },
         {QStringLiteral("error: ROT Access DLL is not installed. Please register XCess.dll.")}},
        {"no manager", [](ScriptedCruiseProgram &p) { p.manager = false; },
         {QStringLiteral("error: XChange DLL is not installed. Please register XChange.dll.")}},
        {"set-up refused", [](ScriptedCruiseProgram &p) { p.error = QStringLiteral("bad area"); },
         {QStringLiteral("error: XManager init failed: bad area")}},
        {"table registration refused", [](ScriptedCruiseProgram &p) { p.rotCookie = 0; },
         {QStringLiteral("error: ROT Registration failed.: ")}},
        {"component refused", [](ScriptedCruiseProgram &p) { p.componentId = 0; },
         {QStringLiteral("error: Component Registration failed: ")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case keeps one script's change out of the next. The path is
        // copied so that the set-up file written above is still found.
        ScriptedCruiseProgram program;
        program.path = m_program.path;
        c.script(program);
        ShownMessages messages;
        TAmadeusCruiseInt cruise(program, &messages);
        EXPECT_FALSE(cruise.Initialize());
        EXPECT_FALSE(cruise.IsInitalized());
        EXPECT_EQ(messages.shown, c.shown);
    }

    // Replaces the good set-up file with one cut off inside an element. The file exists, so the
    // failure is a parse error and not the notice of a missing program.
    writeSetUp(QStringLiteral("<InitParams><ManagerName>"));
    TAmadeusCruiseInt broken(m_program, &m_messages);
    EXPECT_FALSE(broken.Initialize());
    EXPECT_EQ(m_messages.shown.last(), QStringLiteral("error: Cannot parse INIT XML."));

    // The program's own exchange: the cruise program's components are not part of it.
    ShownMessages installed;
    TAmadeusCruiseInt shipped(ProgramCruiseExchange(), &installed);
    EXPECT_FALSE(shipped.Initialize());
    EXPECT_EQ(installed.shown, QStringList{NotInstalled});
}

TEST_F(AmadeusCruiseTest, PublishingAndReceivingShowTheManagersErrors)
{
    TAmadeusCruiseInt cruise(m_program, &m_messages);
    // Set by hand in place of Initialize, which this test never calls; the 42 must reappear in the
    // published calls.
    cruise.KSPlusID = 42;
    EXPECT_FALSE(cruise.Publish(QStringLiteral("name=Smith")));
    EXPECT_EQ(m_messages.shown, QStringList{QStringLiteral("error: Wrong request format.")});
    EXPECT_TRUE(m_program.calls.isEmpty()) << "nothing reaches the manager";

    EXPECT_TRUE(cruise.Publish(QStringLiteral("<XTOAMA><a/></XTOAMA>")));
    // Clearing is itself a publication to the same area, with a cleared element as its content.
    cruise.ClearData();
    EXPECT_EQ(m_program.calls, (QStringList{QStringLiteral("publish 42 xcd_extern_info <XTOAMA><a/></XTOAMA>"),
                                            QStringLiteral("publish 42 xcd_extern_info <XTOAMA><cleared/></XTOAMA>")}));

    m_program.publishes = false;
    m_program.error = QStringLiteral("queue full");
    m_messages.shown.clear();
    EXPECT_FALSE(cruise.Publish(QStringLiteral("<XTOAMA/>")));
    EXPECT_EQ(m_messages.shown, QStringList{QStringLiteral("error: Error publishing: queue full")});

    m_program.data = QStringLiteral("<AMATOX/>");
    m_messages.shown.clear();
    // The program does hand over data here, yet the error text wins and the caller gets an empty
    // string.
    EXPECT_EQ(cruise.GetData(), QString());
    EXPECT_EQ(m_messages.shown,
              QStringList{QStringLiteral("error: Reservation details are not available for import.: queue full")});
    m_program.error.clear();
    EXPECT_EQ(cruise.GetData(), QStringLiteral("<AMATOX/>"));

    // A booking the agent makes in the cruise program arrives through the session's handler.
    QString received;
    // The lambda holds a reference to the local string and stays stored in the fixture's program,
    // so it may be called only while this test body runs.
    cruise.SetNotifyHandler([&](qint64 id, const QString &area, const QString &messages) {
        received = QStringLiteral("%1 %2 %3").arg(id).arg(area, messages);
    });
    ASSERT_TRUE(m_program.notify);
    m_program.notify(42, QStringLiteral("xcd_cruise_info"), QStringLiteral("<AMATOX/>"));
    EXPECT_EQ(received, QStringLiteral("42 xcd_cruise_info <AMATOX/>"));

    // Debugging copies only when asked for, with card numbers masked and for the owner alone.
    const QString request = QStringLiteral("<XTOAMA><card>4111 1111 1111 1234</card></XTOAMA>");
    m_program.publishes = true;
    cruise.PublishAmadeusCruiseRequest(request);
    const QString copy = QDir(m_documents).filePath(QStringLiteral("AmadeusCruisePub.xml"));
    // Has to be checked before KeepDebugCopies is switched on, since the second request writes to
    // this very path.
    EXPECT_FALSE(QFile::exists(copy));
    cruise.KeepDebugCopies = true;
    cruise.PublishAmadeusCruiseRequest(request);
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(kept.readAll());
    // The first group of the card number must be gone from the copy while the last four digits
    // stay readable, even though the number is written with blanks.
    EXPECT_FALSE(written.contains(QLatin1String("4111"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QLatin1String("1234")));
    EXPECT_TRUE(isPrivate(copy));
}

TEST_F(AmadeusCruiseTest, EmptyElementPairsGoInTheirFixedOrder)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // In the first case line1 goes before address, which only then counts as empty. The second
    // works up from type to creditCards, yet passengerInfo stays although nothing is left in it.
    // The third removes both empty age pairs and keeps the filled one. In the last, neither the
    // capitalized pair nor the one holding a blank is touched.
    const Case cases[] = {
        {"<address><line1></line1></address><email></email><x>kept</x>", "<x>kept</x>"},
        {"<passengerInfo><creditCards><creditCard><type></type></creditCard></creditCards><nationality></nationality>"
         "</passengerInfo>",
         "<passengerInfo></passengerInfo>"},
        {"<age></age><age></age><age>4</age><number></number>", "<age>4</age>"},
        {"<Title></Title><title> </title>", "<Title></Title><title> </title>"},
    };
    for (const Case &c : cases) {
        QString text = QLatin1String(c.text);
        // Edits its argument in place, which is why each case works on a copy.
        RemoveEmptyCruiseElements(text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.text;
    }
}

namespace {

/// A booking of the cruise program around the given sailing code, ship, price items and locations.
QString cruiseBooking(const QString &line, const QString &ship, const QString &prices, const QString &locations,
                      const QString &confirmation = QStringLiteral("CF123"))
{
    // The places are filled by number in one pass, so %5 may come first in the text. Some values
    // are there for their edge cases: pricedCode is empty, so the category must come from
    // berthedCode; finalDueDate is no date; and the status is in lower case.
    return QStringLiteral(
               "<XMLDATA><AMATOX><booking><amadeusRecordLocator>ABC123</amadeusRecordLocator>"
               "<confirmationNumber>%5</confirmationNumber><bookingStatusCode>cnf</bookingStatusCode>"
               "<sailing><sailing><cruiselineCode>%1</cruiselineCode><shipCode>%2</shipCode><duration>7</duration>"
               "<numberOfGuest>2</numberOfGuest></sailing><categories><category><pricedCode></pricedCode>"
               "<berthedCode>4D</berthedCode></category></categories><cabin><number>7012</number>"
               "<deckName>Lido</deckName></cabin></sailing></booking>"
               "<passengerInfo><lastName>SMITH</lastName><firstName>JOHN PAUL</firstName></passengerInfo>"
               "<passengerInfo><lastName>SMITH</lastName><firstName>MARY</firstName></passengerInfo>"
               "<dining><preferredSeating>Late</preferredSeating><statusCode>CNF</statusCode></dining>"
               "<pricing><booking><depositDueDate>01032026</depositDueDate><finalDueDate>x</finalDueDate>%3</booking>"
               "</pricing><itinerary>%4</itinerary></AMATOX></XMLDATA>")
        .arg(line, ship, prices, locations, confirmation);
}

// Amounts are whole cents written as text. The alternate qualifier tells apart items that share
// the code 000; the other codes here leave it empty.
QString priceItem(const char *code, const char *alternate, const char *amount)
{
    return QStringLiteral("<priceItem><amountQualifierCode>%1</amountQualifierCode><alternateAmountQualifier>%2"
                          "</alternateAmountQualifier><amount>%3</amount></priceItem>")
        .arg(QLatin1String(code), QLatin1String(alternate), QLatin1String(amount));
}

// The dates go inside the location, so a port can have an arrival, a departure, both or neither.
QString port(const char *name, const char *code, const QString &dates)
{
    return QStringLiteral("<location><portName>%1</portName><countryCode>US</countryCode><portCode>%2</portCode>%3"
                          "</location>")
        .arg(QLatin1String(name), QLatin1String(code), dates);
}

// Qualifier A marks an arrival and D a departure. The date is day, month and year, with the time
// after a blank or a dash.
QString portDate(const char *qualifier, const char *date)
{
    return QStringLiteral("<dates><qualifier>%1</qualifier><date>%2</date></dates>")
        .arg(QLatin1String(qualifier), QLatin1String(date));
}

// Has no dates and no country, so the legs on either side must take their times from the
// neighbouring ports and its name stands without a country.
const QString AtSea = QStringLiteral("<location><portName>AT SEA</portName><portCode>ASE</portCode></location>");

} // namespace

TEST_F(AmadeusCruiseTest, TheCruiseBookingBecomesAReservationWithTheShipsVoyage)
{
    // Two items test less obvious rules: CC1 adds the size of its amount, so -500 raises the
    // commission from 7000 to 7500, and the 800 of ZZZ appears in no total. Tax is 1500 of air
    // fees plus 3000.
    const QString prices = priceItem("000", "PACKAGES/TRANSFERS", "50000") + priceItem("000", "COMMISSION AMOUNT", "7000")
                           + priceItem("000", "AIR FEES", "1500") + priceItem("IDI", "", "2000")
                           + priceItem("IDI", "", "-1000") + priceItem("INS", "", "9900") + priceItem("TAX", "", "3000")
                           + priceItem("CC1", "", "-500") + priceItem("PKG", "", "12.50") + priceItem("ZZZ", "", "800");
    // Four locations make three segments: Miami to sea, sea to Nassau, Nassau to Miami. The last
    // date has a dash before its time, the others a blank.
    const QString voyage = port("MIAMI", "MIA", portDate("D", "01052026 1700")) + AtSea
                           + port("NASSAU", "NAS", portDate("A", "03052026 0800") + portDate("D", "03052026 1800"))
                           + port("MIAMI", "MIA", portDate("A", "05052026-0700"));
    m_program.data.clear();
    TAmadeusCruiseInt cruise(m_program, &m_messages);
    cruise.TidewireNo = 31;
    TPnrRescard rescard;
    ASSERT_TRUE(cruise.ParseCruiseDetail(cruiseBooking(QStringLiteral("CCL"), QStringLiteral("gl"), prices, voyage), rescard));
    EXPECT_TRUE(m_messages.shown.isEmpty());

    ASSERT_EQ(rescard.Passengers.count(), 2);
    // The capitals of the booking are turned into ordinary name case, with the surname first.
    EXPECT_EQ(rescard.Passengers.at(0).Name, QStringLiteral("Smith/John Paul"));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResType, 3);
    EXPECT_EQ(r.TidewireProv, 31);
    EXPECT_EQ(r.RecordLocator, QStringLiteral("ABC123"));
    EXPECT_EQ(r.Status, QStringLiteral("CONFIRMED")) << "codes match in any case";
    EXPECT_EQ(r.SourceOfBooking, QStringLiteral("Amadeus Cruise"));
    EXPECT_EQ(r.Duration, 7);
    EXPECT_EQ(r.NoOfPax, 2);
    // 01032026 is read day first, so it is 1 March and not 3 January.
    EXPECT_EQ(r.DepositDueDate, QDate(2026, 3, 1));
    EXPECT_EQ(r.FinalPymtDueDate, QDate()) << "a date that does not convert leaves the field";
    // 500.00 + 99.00 insurance - 20.00 - 10.00 (IDI lowers by the amount's size); 12.50 has a point and is skipped.
    EXPECT_EQ(r.TotalBase, 50000 + 9900 - 2000 - 1000);
    EXPECT_EQ(r.TotalTax, 1500 + 3000);
    EXPECT_EQ(r.TotalCommission, 7000 + 500);
    EXPECT_EQ(r.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(r.EndDate, QDate(2026, 5, 5));

    ASSERT_EQ(r.Providers.count(), 2);
    const TPnrProvider &ship = r.Providers.at(0);
    EXPECT_EQ(ship.ProviderType, 3);
    EXPECT_EQ(ship.ServiceProviderName, QStringLiteral("CARNIVAL GLORY"));
    EXPECT_EQ(ship.Category, QStringLiteral("4D"));
    EXPECT_EQ(ship.CabinRoom, QStringLiteral("7012"));
    EXPECT_EQ(ship.Deck, QStringLiteral("Lido"));
    // Preferred seating and status are joined with a blank.
    EXPECT_EQ(ship.Dining, QStringLiteral("Late CNF"));
    EXPECT_EQ(ship.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(ship.EndDate, QDate(2026, 5, 5));
    ASSERT_EQ(ship.Segments.count(), 3);
    const QDateTime sailing(QDate(2026, 5, 1), QTime(17, 0));
    const QDateTime nassau(QDate(2026, 5, 3), QTime(8, 0));
    EXPECT_EQ(ship.Segments.at(0).StartDateTime, sailing);
    EXPECT_EQ(ship.Segments.at(0).EndDateTime, sailing) << "closed at sea";
    EXPECT_EQ(ship.Segments.at(0).StartCityName, QStringLiteral("MIAMI, US"));
    EXPECT_EQ(ship.Segments.at(0).EndCityCode, QStringLiteral("ASE"));
    EXPECT_EQ(ship.Segments.at(1).StartCityName, QStringLiteral("AT SEA"));
    // The sea has no times of its own, so this leg both starts and ends at Nassau's arrival, 08:00
    // on 3 May.
    EXPECT_EQ(ship.Segments.at(1).StartDateTime, nassau);
    EXPECT_EQ(ship.Segments.at(1).EndDateTime, nassau);
    EXPECT_EQ(ship.Segments.at(1).EndCityCode, QStringLiteral("NAS"));
    EXPECT_EQ(ship.Segments.at(2).StartCityCode, QStringLiteral("NAS"));
    EXPECT_EQ(ship.Segments.at(2).EndDateTime, QDateTime(QDate(2026, 5, 5), QTime(7, 0)));
    // The INS item gives a second provider with the amount as its base, and the same 9900 also
    // counts in the reservation's TotalBase.
    const TPnrProvider &insurance = r.Providers.at(1);
    EXPECT_EQ(insurance.ProviderType, 4);
    EXPECT_EQ(insurance.Base, 9900);
    EXPECT_EQ(insurance.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(insurance.Segments.count(), 1);

    // The copy is named after the confirmation number and begins at AMATOX, without the XMLDATA
    // wrapper. It is written although KeepDebugCopies was not switched on; AmadeusCruiseRes.xml is
    // then absent.
    QFile copy(QDir(m_documents).filePath(QStringLiteral("CF123.xml")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "the booking's own copy";
    EXPECT_TRUE(QString::fromUtf8(copy.readAll()).startsWith(QLatin1String("<AMATOX><booking>")));
    EXPECT_TRUE(isPrivate(copy.fileName()));
    EXPECT_FALSE(QFile::exists(QDir(m_documents).filePath(QStringLiteral("AmadeusCruiseRes.xml"))));
}

TEST_F(AmadeusCruiseTest, ShipsLinesPricesAndRefusedBookings)
{
    struct ShipCase
    {
        const char *line;
        const char *ship;
        const char *name;
    };
    // A ship code has meaning only together with its line: GL is one ship for CCL and another for
    // CEL. For OCL the code itself serves as the name, while ja for NCL gives an empty one.
    const ShipCase ships[] = {{"CCL", "GL", "CARNIVAL GLORY"}, {"CEL", "GL", "GALAXY"}, {"OCL", "GL", "GL"},
                              {"NCL", "ja", ""},               {"NCL", "je", "Norwegian Jewel"}};
    for (const ShipCase &c : ships) {
        TAmadeusCruiseInt cruise(m_program, &m_messages);
        TPnrRescard rescard;
        // There are no prices and no ports here, yet the ship must still be present as provider 0.
        cruise.ParseCruiseDetail(cruiseBooking(QLatin1String(c.line), QLatin1String(c.ship), QString(), QString()), rescard);
        EXPECT_EQ(rescard.Reservations.at(0).Providers.at(0).ServiceProviderName, QLatin1String(c.name)) << c.line << c.ship;
    }

    struct PriceCase
    {
        const char *line;
        const char *code;
        qint64 base, commission;
    };
    // The same code can land in different totals: IPC is base for NCL and tax for CCL, and CNT is
    // commission for NCL but counts nowhere for CCL.
    const PriceCase prices[] = {{"NCL", "IPC", 1000, 0}, {"CCL", "IPC", 0, 0},  {"OCL", "CRF", 1000, 0},
                                {"NCL", "CNT", 0, 1000}, {"CCL", "CNT", 0, 0}, {"CCL", "FUS", 1000, 0}};
    for (const PriceCase &c : prices) {
        TAmadeusCruiseInt cruise(m_program, &m_messages);
        TPnrRescard rescard;
        cruise.ParseCruiseDetail(
            cruiseBooking(QLatin1String(c.line), QStringLiteral("X"), priceItem(c.code, "", "1000"), QString()), rescard);
        const TPnrReservation &r = rescard.Reservations.at(0);
        EXPECT_EQ(r.TotalBase, c.base) << c.line << c.code;
        EXPECT_EQ(r.TotalCommission, c.commission) << c.line << c.code;
        // The expected tax is derived from the row: only CCL with IPC has that code and a base of
        // 0, giving 1000. Comparing with a QLatin1String compares the characters, not the
        // pointers.
        EXPECT_EQ(r.TotalTax, c.code == QLatin1String("IPC") && c.base == 0 ? 1000 : 0) << "IPC is a tax elsewhere";
    }

    // A voyage that starts at sea, an unknown status, the copy's name and a vendor search.
    KnownCruiseLine vendors;
    TidewireVendorResolver *const kept = TidewireVendorResolver::SetInstance(&vendors);
    TAmadeusCruiseInt cruise(m_program, &m_messages);
    // With this set, the vendor number comes from the resolver installed above.
    cruise.FromRescard = true;
    TPnrRescard rescard;
    QString booking = cruiseBooking(QStringLiteral("RCC"), QStringLiteral("VY"), QString(),
                                    AtSea + port("COZUMEL", "CZM", portDate("A", "02052026 0900")),
                                    QStringLiteral("../../x"));
    // The brackets and the lower case confine the change to the booking's status; the CNF of the
    // dining element stays.
    booking.replace(QStringLiteral(">cnf<"), QStringLiteral(">ZZZ<"));
    EXPECT_TRUE(cruise.ParseCruiseDetail(booking, rescard));
    // Put back right after the one call that needs it, before the ASSERT below can leave the test.
    TidewireVendorResolver::SetInstance(kept);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.Status, QString());
    EXPECT_EQ(r.VendorNo, 300);
    EXPECT_EQ(r.VendorCode, QStringLiteral("RCC"));
    // Two locations make one segment, and a voyage may begin with a location that has no date.
    ASSERT_EQ(r.Providers.at(0).Segments.count(), 1);
    EXPECT_EQ(r.Providers.at(0).Segments.at(0).StartCityName, QStringLiteral("AT SEA"));
    // The confirmation number holds a path, and only its last part may name the copy, which keeps
    // the file inside the documents folder.
    EXPECT_TRUE(QFile::exists(QDir(m_documents).filePath(QStringLiteral("x.xml"))));
    EXPECT_FALSE(QFile::exists(QDir(m_documents).filePath(QStringLiteral("../../x.xml"))));

    // One text is cut short, one is well formed but has no AMATOX element, and one declares an
    // external entity. All three must end in the same single message and leave the rescard as new.
    for (const QString &refused : {QStringLiteral("<AMATOX><booking>"), QStringLiteral("<XMLDATA><OTHER/></XMLDATA>"),
                                   QStringLiteral("<!DOCTYPE AMATOX [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><AMATOX>&e;</AMATOX>")}) {
        m_messages.shown.clear();
        TPnrRescard nothing;
        TAmadeusCruiseInt reader(m_program, &m_messages);
        EXPECT_FALSE(reader.ParseCruiseDetail(refused, nothing));
        EXPECT_EQ(nothing, TPnrRescard());
        EXPECT_EQ(m_messages.shown, QStringList{QStringLiteral("error: Error parsing cruise XML.")});
    }
}

TEST_F(AmadeusCruiseTest, TenThousandMutatedBookingsEndWithoutACrash)
{
    const QString seed = cruiseBooking(
        QStringLiteral("NCL"), QStringLiteral("JE"), priceItem("INS", "", "100") + priceItem("000", "AIR FEES", "5"),
        port("MIAMI", "MIA", portDate("D", "01052026 1700")) + AtSea + port("KEY WEST", "EYW", portDate("A", "03052026 0800")));
    // Besides misplaced tags, the tokens bring a number too large for 32 bits and a date whose
    // time, 25:99, cannot exist.
    const QStringList tokens = {QStringLiteral("<location>"), QStringLiteral("</location>"), AtSea,
                                QStringLiteral("<dates><qualifier>A</qualifier>"), QStringLiteral("<AMATOX>"),
                                QStringLiteral("99999999999"), QStringLiteral("31129999 2599")};
    // The fixed seed makes a failing booking reproducible.
    QRandomGenerator random(119);
    int read = 0;
    for (int i = 0; i < 10000; ++i) {
        QString text = seed;
        for (int step = int(random.bounded(1, 4)); step > 0; --step) {
            const qsizetype at = random.bounded(text.size() + 1);
            const qsizetype length = qMin<qsizetype>(random.bounded(1, 30), text.size() - at);
            switch (random.bounded(3)) {
            case 0: text.remove(at, length); break;
            case 1: text.insert(at, tokens.at(random.bounded(tokens.size()))); break;
            default: text.insert(at, text.mid(at, length));
            }
        }
        // Passing no message receiver also checks that refused bookings are handled when there is
        // nobody to tell.
        TAmadeusCruiseInt cruise(m_program, nullptr);
        TPnrRescard rescard;
        cruise.ParseCruiseDetail(text, rescard);
        // Counts bookings that still gave a reservation, so the limit below shows that the
        // mutations do not all end at the XML parser.
        if (!rescard.Reservations.isEmpty())
            ++read;
    }
    EXPECT_GT(read, 100);
}
