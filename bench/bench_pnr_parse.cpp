// The PNR import of each reservation system from memory into a fresh PNR model, with the look-ups held
// in memory: a realistic PNR (4 travelers, 8 flights with stored fares and e-tickets, a hotel, a car,
// 20 remarks) per iteration, against a plain scan of the same text (its lines and fields split,
// nothing built). Prints PNRs per second of each and ends with the lines
//   "ratio pnr_parse_amadeus: <import/scan>"
//   "ratio pnr_parse_worldspan: <import/scan>"
//   "ratio pnr_parse_teskar_terminal: <import/scan>"
//   "ratio pnr_parse_apollo: <import/token pass>"
//   "ratio pnr_parse_getreservation: <parse/token pass>"
// The Apollo/Galileo import reads its three XML documents (PNR, fare quote, tickets) against a
// QXmlStreamReader token pass over the same documents; the Teskar GetReservationRS parse reads one
// document (the same travelers, flights with accounting lines, hotel, car and remarks) against a token
// pass over it.

#include "benchreport.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/pnrimport/client/teskardecoder.h"
#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/server/viewpointxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Some texts below repeat these counts as literals, such as HK4 and the seats P1 to P4 of the
// Amadeus text or the segment numbers 9 and 10 after the eight flights. A change here has to be
// carried into them by hand.
constexpr int Travelers = 4;
constexpr int Flights = 8;
constexpr int Remarks = 20;
// One city more than there are flights: flight i goes from Cities[i] to Cities[i + 1], so the last
// flight, i = 7, runs from DUB back to YYZ.
const char *const Cities[Flights + 1] = {"YYZ", "FRA", "MUC", "VIE", "ZRH", "CDG", "LHR", "DUB", "YYZ"};
// Last name, then first name with the title behind a blank. Two travelers share a last name, so
// the last name alone does not tell them apart.
const char *const Names[Travelers][2] = {{"SMITH", "JOHN MR"}, {"SMITH", "JANE MRS"}, {"DOE", "ANN MS"},
                                         {"BROWN", "PAUL MR"}};

// Builds a fixed-column line from pairs of a column, counted from 1, and its text. Parts may come
// in any order; where two overlap, the later one wins, and gaps stay blank. With {4, "AC"} alone
// the result is three blanks and AC.
QString columns(std::initializer_list<std::pair<int, QString>> parts)
{
    QString line;
    for (const auto &[col, text] : parts) {
        // The line is padded up to the end of the part first: column 4 with two characters needs a
        // length of 5. After that the replacement swaps equally many characters, so nothing to the
        // right of it moves.
        if (line.size() < col - 1 + text.size())
            line = line.leftJustified(col - 1 + text.size(), u' ');
        line.replace(col - 1, text.size(), text);
    }
    return line;
}

// Returns one set of tables shared by all the imports. It is built on the first call, which falls
// into the first import that runs; later calls only hand out the reference, and it stays valid
// until the program ends.
MemoryPnrLookups &lookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        for (const char *city : Cities)
            t.cities.insert(QString::fromLatin1(city), QStringLiteral("City ") + QString::fromLatin1(city));
        t.airlines = {{"AC", "Air Canada"}, {"LH", "Lufthansa"}};
        // The hotel keys are the chain code followed by the property code as the texts below give
        // them: HI with YYZ01 in the Amadeus and GetReservationRS data, HI with 12345 in the other
        // three. A new hotel code in a text needs its key here too.
        t.vendors = {{"AC", {1, "AIR CANADA", 500}}, {"HIYYZ01", {2, "HOLIDAY INN", 1000}},
                     {"HI12345", {2, "HOLIDAY INN", 1000}}, {"ZE", {3, "HERTZ", 800}}};
        return t;
    }();
    return tables;
}

// --- Amadeus: the PNR's elements and the stored-fare displays ------------------------------------------------

QString amadeusPnr()
{
    // Each line is a path with an index, an equals sign and a value. Fields without content are
    // still written with nothing after the sign, so the importer meets them as present but empty.
    QString t = QStringLiteral("Header.RecordLocator=ABC123\n");
    for (int i = 0; i < Travelers; ++i) {
        const QString at = QStringLiteral("NameElements[%1].").arg(i);
        t += at + "LastName=" + Names[i][0] + "\n" + at + "Initial=" + Names[i][1] + "\n";
        const QString tk = QStringLiteral("FareAutoTktElements[%1].").arg(i);
        // The traveler index is padded to two digits, so traveler 0 has ticket 1234567800 and
        // traveler 3 has 1234567803. The number has to agree between the Text line, where it
        // follows 014-, and the TicketNo line.
        t += tk + "ElectronicTicketingCarrier=AC\n" + tk + "PassengerType=PAX\n" + tk
            + QStringLiteral("Text=FA PAX 014-12345678%1/ETAC/CAD1000.00/01MAR27\n").arg(i, 2, 10, QChar(u'0')) + tk
            + QStringLiteral("TicketNo=12345678%1\n").arg(i, 2, 10, QChar(u'0')) + tk + "ConjunctedTicketNo=\n";
    }
    t += "FareCommissionElements[0].Flatamount=\nFareCommissionElements[0].Percent=7.5\n";
    for (int i = 0; i < Flights; ++i) {
        // One flight a day: flight 0 leaves on 2027-03-01 and flight 7 on 2027-03-08, each landing
        // on its own day, which matches DayChange=0. The flight number is 8 followed by the index,
        // in the Text line as well as in FlightNo.
        const QString at = QStringLiteral("AirSegments[%1].").arg(i);
        t += at + "Airline=AC\n" + at + "BoardPoint=" + Cities[i] + "\n" + at + "OffPoint=" + Cities[i + 1] + "\n"
            + at + "Text=HK4 AC 8" + QString::number(i) + "Y\n" + at + "StatusCode=HK\n" + at
            + QStringLiteral("DepartureDate=2027-03-%1\n").arg(i + 1, 2, 10, QChar(u'0')) + at
            + QStringLiteral("ArrivalDate=2027-03-%1\n").arg(i + 1, 2, 10, QChar(u'0')) + at + "DayChange=0\n" + at
            + "DepartureTime=08:00\n" + at + "ArrivalTime=10:15\n" + at + "FlightNo=8" + QString::number(i) + "\n"
            + at + "Equipment=320\n" + at + "MealSvc=L\n" + at + "CheckinTime=07:00\n" + at + "AirportBoardZone=1\n"
            + at + "AirlineReference=ACXYZ1\n" + at + "NbrOfStops=0\n";
        // The seat element names its flight by the two airports run together, YYZFRA for the
        // first. One Text line holds the seats of all four travelers, told apart by P1 to P4.
        const QString seat = QStringLiteral("SSRSeatElements[%1].").arg(i);
        t += seat + "AirportPair=" + Cities[i] + Cities[i + 1] + "\n" + seat + "RequestType=RQST\n" + seat
            + "Text=X/12AN,P1/12BN,P2/12CN,P3/12DN,P4/\n" + seat + "SeatData=\n";
    }
    t += "HotelSegments[0].ConfirmationNo=H1\nHotelSegments[0].StatusCode=HK\nHotelSegments[0].Rate=120.00\n"
         "HotelSegments[0].NbrOfRooms=2\nHotelSegments[0].ChainCode=HI\nHotelSegments[0].PropetyCode=YYZ01\n"
         "HotelSegments[0].PropertyName=HOLIDAY INN\nHotelSegments[0].CheckinDate=2027-03-03\n"
         "HotelSegments[0].CheckoutDate=2027-03-05\nHotelSegments[0].HotelMessage=LATE ARRIVAL\n"
         "CarSegments[0].ConfirmationNo=C1\nCarSegments[0].StatusCode=HK\nCarSegments[0].Company=ZE\n"
         "CarSegments[0].RateGuaranteeAmount=59.99\nCarSegments[0].NbrOfCars=1\nCarSegments[0].PickupDate=2027-03-03\n"
         "CarSegments[0].DropoffDate=2027-03-05\nCarSegments[0].ArrivalInformation=0730PM\n"
         "CarSegments[0].ReturnTime=1030\nCarSegments[0].Location=YYZ\nCarSegments[0].DropoffInformation=YYZ\n"
         "CarSegments[0].CarType=ICAR\nCarSegments[0].Text=CAR\n";
    for (int i = 0; i < Remarks; ++i)
        t += QStringLiteral("RemarkElements[%1].Text=REMARK NUMBER %1 FOR THE TRAVELERS\n").arg(i);
    return t;
}

// Lays out the stored fare of one traveler as a screen in fixed columns. The argument counts from
// 0 and the number on the screen from 1, so traveler 0 gets TST00001.
QString storedFareDisplay(int traveler)
{
    QStringList lines{QStringLiteral("TST0000%1     LON1A0980 AA/SU  9MAR     OD YYZYYZ").arg(traveler + 1),
                      QStringLiteral("T-"),
                      QStringLiteral("   1.") + Names[traveler][0] + u'/' + Names[traveler][1]};
    // Runs to Flights inclusive, because eight flights touch nine cities. The first row holds OR
    // and the origin without a carrier; each later row holds the next city with AC in column 10.
    for (int i = 0; i <= Flights; ++i)
        lines << columns({{1, i == 0 ? QStringLiteral("OR") : QString()}, {6, QString::fromLatin1(Cities[i])},
                          {10, i == 0 ? QString() : QStringLiteral("AC")}});
    // The amounts agree with each other: 1000.00 + 25.50 + 10.00 = 1035.50. The columns of each
    // tax are counted from behind its own TX, since every columns call starts a new line of its
    // own.
    lines << columns({{1, QStringLiteral("FARE   CAD")}, {12, QStringLiteral("1000.00")}})
          << QStringLiteral("TX") + columns({{10, QStringLiteral("    25.50")}, {20, QStringLiteral("CA")}})
                 + QStringLiteral("  TX") + columns({{10, QStringLiteral("    10.00")}, {20, QStringLiteral("XG")}})
          << columns({{1, QStringLiteral("TOTAL  CAD")}, {12, QStringLiteral("     1035.50")}});
    // The rows end in carriage return and line feed, unlike the PNR text, which has line feeds
    // only.
    return lines.join(QStringLiteral("\r\n"));
}

// Maps TQT/T1 to TQT/T4 to the fare screens of travelers 0 to 3. The number in the key and the one
// in the screen's first line are both the index plus one and have to stay in step.
QMap<QString, QString> amadeusScreens()
{
    QMap<QString, QString> screens;
    for (int i = 0; i < Travelers; ++i)
        screens.insert(QStringLiteral("TQT/T") + QString::number(i + 1), storedFareDisplay(i));
    return screens;
}

// --- Worldspan: one DIR message ------------------------------------------------------------------------------

QString worldspanMessage()
{
    // Each list is announced by a SIZE line, and its elements carry indexes from 0 up to one below
    // that size. A loop that writes more or fewer elements has to change its SIZE line as well.
    QString t = QStringLiteral("PNR.H=WSP123\nPNR.NA.SIZE=%1\n").arg(Travelers);
    for (int i = 0; i < Travelers; ++i) {
        const QString at = QStringLiteral("PNR.NA[%1].NS.").arg(i);
        // The digits behind ADT are 00, the traveler number and 01, so the first traveler has
        // 1ADT00101 and the fourth 1ADT00401. The fixed zeros leave room for one digit only, so
        // the layout holds up to nine travelers.
        t += at + QStringLiteral("F=1ADT00%1%2\n").arg(i + 1).arg(1, 2, 10, QChar(u'0')) + at + "S=" + Names[i][0]
            + "\n" + at + "G=" + Names[i][1] + "\n";
    }
    // The two extra elements are the hotel and the car, written below with the literal indexes 8
    // and 9. They follow the flights only while Flights is 8.
    t += QStringLiteral("PNR.IA.SIZE=%1\n").arg(Flights + 2);
    for (int i = 0; i < Flights; ++i) {
        const QString at = QStringLiteral("PNR.IA[%1].B0B2.").arg(i);
        // The leading 0 of the date is fixed text, so 60 + i has to stay at two digits: the first
        // flight has 2027060 and the eighth 2027067. Several parts touch without a gap, such as
        // the two airports in columns 30 and 33, so a longer text would be cut into by its
        // neighbor.
        t += at + "F="
            + columns({{4, "AC"}, {11, QStringLiteral("20270%1").arg(60 + i)}, {18, "HK"}, {23, QStringLiteral("08%1").arg(i, 2, 10, QChar(u'0'))},
                       {27, "Y "}, {30, QString::fromLatin1(Cities[i])}, {33, QString::fromLatin1(Cities[i + 1])},
                       {36, "0800"}, {40, "1015"}, {44, "O"}, {48, "Y"}, {49, "00350"}, {56, "A"}, {57, "N"}})
            + "\n" + at + "ET=Y\n" + at + "D=AIRL ACXYZ1\n" + at + "FSA.SIZE=1\n" + at + "FSA[0].FS="
            + columns({{13, "1 "}, {21, "3 "}, {23, "L"}, {27, "320"}, {45, " 2"}, {47, "15"}}) + "\n";
    }
    // The hotel's dates 2027062 and 2027064 lie within the run of flight dates, which ends at
    // 2027067, and the car below uses the same two.
    t += "PNR.IA[8].B10.F="
        + columns({{4, "HI"}, {11, "2027062"}, {18, "HK"}, {20, "001"}, {23, "12345"}, {33, "2027064"},
                   {46, "HOLIDAY INN DOWNTOWN"}, {76, "2"}})
        + "\nPNR.IA[8].B10.RG=USD120.00\nPNR.IA[8].B10.AD1=100 KING ST\nPNR.IA[8].B10.AD2=TORONTO ON\n"
          "PNR.IA[8].B10.STC=ONCA\nPNR.IA[8].B10.PH=416 555 0100\nPNR.IA[8].B10.CM=10.00\nPNR.IA[8].B10.CF=H1\n"
          "PNR.IA[9].B12.F="
        + columns({{4, "ZE"}, {11, "2027062"}, {18, "HK"}, {20, "001"}, {26, "YYZ"}, {34, "2027064"}, {41, "I"},
                   {42, "D"}, {43, "A"}, {44, "R"}, {46, "1700"}})
        + "\nPNR.IA[9].B12.CF=XYZ123 X\nPNR.IA[9].B12.RI=89.99\nPNR.IA[9].B12.ARR=AC0801 1015\n";
    // One fare for the whole PNR, with the same base of 1000.00 and the same tax total, 35.50, as
    // each Amadeus screen.
    t += "PNR.SFQ.FQ.SIZE=1\nPNR.SFQ.FQ.FLA.SIZE=1\nPNR.SFQ.FQ.FLA[0].FLD.FL=ADTYYZ AC FRA1000.00NUC\n"
         "PNR.SFQ.FQ.FLA[0].FLD.BF=1000.00\nPNR.SFQ.FQ.FLA[0].FLD.TX=35.50\n";
    // One element for each traveler on each flight, 8 * 4 = 32. The flat index is flight * 4 +
    // traveler, so traveler 1 on flight 2 is element 9; the numbers run from 0 to 31 without gaps.
    t += QStringLiteral("PNR.SA.SIZE=%1\n").arg(Flights * Travelers);
    for (int i = 0; i < Flights; ++i)
        for (int p = 0; p < Travelers; ++p)
            t += QStringLiteral("PNR.SA[%1].SS.F=").arg(i * Travelers + p)
                + columns({{7, "SEAT"}, {11, "HK"}, {13, QStringLiteral("00%1").arg(p + 1)}, {16, "01"},
                           {21, QString::fromLatin1(Cities[i])}, {24, QString::fromLatin1(Cities[i + 1])},
                           {27, QStringLiteral("08%1").arg(i, 2, 10, QChar(u'0'))}, {31, "Y"},
                           {40, QStringLiteral("12%1").arg(QChar(u'A' + p))}})
                + "\n";
    t += QStringLiteral("PNR.ETRA.SIZE=%1\n").arg(Travelers);
    for (int p = 0; p < Travelers; ++p) {
        const QString at = QStringLiteral("PNR.ETRA[%1].ETR.TD.").arg(p);
        // The blank is taken out of the first name here, so JOHN MR from the name list appears as
        // JOHNMR on the ticket. Each traveler has two ticket numbers, ending in p * 2 and p * 2 +
        // 1: 0 and 1 for the first, 6 and 7 for the fourth. With more than five travelers the
        // ending would grow to two digits.
        t += at + "NS.S=" + Names[p][0] + "\n" + at + "NS.G=" + QString::fromLatin1(Names[p][1]).remove(u' ') + "\n"
            + at + "TA.SIZE=2\n" + at + QStringLiteral("TA[0].T.TN=01412345678%1\n").arg(p * 2) + at
            + QStringLiteral("TA[1].T.TN=01412345678%1\n").arg(p * 2 + 1);
        // The fare basis lines, one per flight, hang on the first ticket number only; the second
        // has none.
        for (int c = 0; c < Flights; ++c)
            t += at + QStringLiteral("TA[0].T.CA[%1].CD.FBC=YLOWCA\n").arg(c);
    }
    t += QStringLiteral("PNR.RA.SIZE=%1\n").arg(Remarks);
    for (int i = 0; i < Remarks; ++i)
        t += QStringLiteral("PNR.RA[%1].FF=REMARK NUMBER %1 FOR THE TRAVELERS\n").arg(i);
    return t;
}

// --- Teskar terminal: the records of one PNR display ----------------------------------------------------------

QString teskarRecords()
{
    // A record opens with an @ line, and the lines below it belong to it until the next @. Each of
    // them has a code of four characters, a blank and the value, so the codes must keep their
    // width.
    QString t = QStringLiteral("#AIRAALSAD0PNR0\n@GEN000\n001B TSK123\n001H 02FEB27\n");
    for (int i = 0; i < Travelers; ++i)
        t += QStringLiteral("@PAX000\n00TF 0%1.01\n00SH %2\n000O %3\n")
                 .arg(i + 1)
                 .arg(QLatin1String(Names[i][0]), QLatin1String(Names[i][1]));
    for (int i = 0; i < Flights; ++i) {
        // The flights run from 10MAR27 to 17MAR27, one a day. The hotel and the car further down
        // start on 18MAR27, the day after the last one.
        const QString day = QStringLiteral("%1MAR27").arg(10 + i);
        // The flight's number from 1 serves twice, as the segment in 001N and as the last digit of
        // the flight, so the first segment is flight 81. The CPA and PRS records repeat the same
        // 001N value, which ties them to their flight.
        t += QStringLiteral("@AIR000\n000B AC\n001N %1\n00SJ HK\n007V Y\n000I 8%1\n00SN AC*QWE123\n").arg(i + 1);
        // The day fills both places marked %3, the one beside the origin and the one beside the
        // destination, so each flight lands on the day it leaves. The last arg call fills three
        // places at once.
        t += QStringLiteral("@CPA000\n001N %1\n0020 320\n00G3 %2\n00CA %3\n00GJ %4\n00CB %3\n007X 0800\n007Z 1015\n"
                            "00CR L\n015N\n01J9 2.15\n000F 350\n")
                 .arg(i + 1)
                 .arg(QLatin1String(Cities[i]), day, QLatin1String(Cities[i + 1]));
        for (int p = 0; p < Travelers; ++p)
            t += QStringLiteral("@PRS000\n001N %1\n004W 12%2\n00CQ NW\n00YU HK\n00TF 0%3.01\n")
                     .arg(i + 1)
                     .arg(QChar(u'A' + p))
                     .arg(p + 1);
    }
    t += QStringLiteral("@HHL000\n00VS HI\n01CO 12345\n01L2 HOLIDAY INN DOWNTOWN\n00SJ HK\n01KM 120.00\n00WH 18MAR27\n"
                        "00WI 20MAR27\n01KN 100 KING ST\n01KO TORONTO ON M5V1J9\n01KP 416 555 0100\n0026 2\n");
    t += QStringLiteral("@CAR000\n00VS ZE\n00SJ HK\n01KQ XYZ123\n00WH 18MAR27\n00WI 20MAR27\n00G3 YYZ\n003A ICAR\n"
                        "00SS 89.99DY\n01LB 0900A\n01L9 0500P\n015N\n");
    // The fare's parts agree: 25.00 and 10.50 make the 35.50 of the line above them. Its flight,
    // 81 on 10MAR from YYZ, is the first AIR record, and the 4000.00 in the ACC record below is
    // 1000.00 for each of the four travelers.
    t += QStringLiteral("@WSR001\n00SJ A\n@WSR002\n00UG ADT\n001P 1000.00\n001Q 35.50\n01NZ 25.00XG\n01NZ 10.50CA\n"
                        "@WSR005\n00G3 YYZ\n00EX AC\n000I 81\n00CA 10MAR\n007X 800\n00Z1 YLOWCA\n@WSR006\n");
    t += QStringLiteral("@ACC000\n000B AC\n00W1 ALL\n001P 4000.00\n00Y9 0141234567890\n");
    // The first ticket number is written in full and the second only by its last two digits:
    // 014123456780/81 for traveler 0 and 014123456786/87 for traveler 3. Starting at 80 keeps both
    // endings at two digits. Of the first name only the part before the blank is taken, without
    // the title.
    for (int p = 0; p < Travelers; ++p)
        t += QStringLiteral("@TRM000\n01PQ TKT0141234567%1/%2-XX %3/%4\n")
                 .arg(p * 2 + 80)
                 .arg(p * 2 + 81)
                 .arg(QLatin1String(Names[p][0]), QString::fromLatin1(Names[p][1]).section(u' ', 0, 0));
    t += QStringLiteral("@GRM000\n");
    for (int i = 0; i < Remarks; ++i)
        t += QStringLiteral("0002 REMARK NUMBER %1 FOR THE TRAVELERS\n").arg(i);
    return t;
}

// Has to be called after the loop, when the iteration count is final. The rate flag makes the
// library divide it by the measured time, which gives PNRs per second because every iteration
// handles one PNR.
void countPnrs(benchmark::State &state)
{
    state.counters["PNRs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

/// The plainest reading of the texts: lines split and each line cut at its first "=" (or its blanks).
void plainScan(benchmark::State &state, const QStringList &texts)
{
    // The texts are built by the caller before this loop, so only the reading is timed.
    for (auto _ : state) {
        qsizetype fields = 0;
        // The split works on views, so the characters are not copied; only the list of pieces is
        // new for each text.
        for (const QString &text : texts)
            for (QStringView line : QStringView(text).split(u'\n')) {
                // A line without an equals sign is taken whole as the key. A line such as
                // ConjunctedTicketNo= still counts through its key, while the empty piece after
                // the last line feed does not.
                const qsizetype eq = line.indexOf(u'=');
                const QStringView key = eq < 0 ? line : line.left(eq);
                const QStringView value = eq < 0 ? QStringView() : line.mid(eq + 1);
                if (!key.isEmpty() || !value.trimmed().isEmpty())
                    ++fields;
            }
        // Makes the compiler treat the count as used; without it the whole scan could be removed
        // as having no effect.
        benchmark::DoNotOptimize(fields);
    }
    countPnrs(state);
}

/// One PNR per iteration read by `import` into a fresh model; `import` answers whether the PNR was read.
template<class Import>
void importEach(benchmark::State &state, const char *failure, Import import)
{
    qsizetype reservations = 0;
    for (auto _ : state) {
        // The model is created and destroyed inside the loop, so both are part of the measured
        // time, and no reservation carries over from one PNR to the next.
        TPnrRescard rescard;
        if (!import(rescard))
            state.SkipWithError(failure);
        // Keeps the number from the last round, shown beside the time as a plain counter. A sudden
        // change in it tells that the import built something else, so its time no longer compares
        // with earlier ones.
        reservations = rescard.Reservations.count();
        benchmark::DoNotOptimize(rescard);
    }
    state.counters["reservations"] = double(reservations);
    countPnrs(state);
}

void BM_AmadeusImport(benchmark::State &state)
{
    const QString pnr = amadeusPnr();
    const QMap<QString, QString> screens = amadeusScreens();
    // Starts from the platform's hosts and replaces the Amadeus one by a host that answers from
    // the texts above. The factory holds them by reference, which works because they live until
    // this function returns.
    GdsHosts hosts = GdsHosts::Platform();
    hosts.amadeus = [&] { return std::make_unique<TextAmadeusHost>(pnr, screens); };
    // Each PNR gets a new importer, pointed at the fresh model and the shared tables before the
    // import starts. The locator is the one in the first line of the PNR text.
    importEach(state, "the Amadeus import failed", [&hosts](TPnrRescard &rescard) {
        TAmadeusPNRImport importer(hosts);
        importer.Rescard = &rescard;
        importer.Lookups = &lookups();
        importer.RecordLocator = QStringLiteral("ABC123");
        return importer.ImportAmadeusPNR();
    });
}

void BM_AmadeusScan(benchmark::State &state)
{
    // Adds the four fare screens to the PNR text, so the scan covers the same material that the
    // import's host has to offer. Iterating the map gives its values, not the keys.
    QStringList texts{amadeusPnr()};
    for (const QString &screen : amadeusScreens())
        texts << screen;
    plainScan(state, texts);
}

void BM_WorldspanImport(benchmark::State &state)
{
    // The message is made once, outside the timed part, and each round parses it again with a new
    // importer.
    const QString message = worldspanMessage();
    const GdsHosts hosts = GdsHosts::Platform();
    importEach(state, "the Worldspan import failed", [&](TPnrRescard &rescard) {
        TWorldspanPNRImport importer(hosts);
        importer.Rescard = &rescard;
        importer.Lookups = &lookups();
        return importer.ParseWorldspanDIR(message);
    });
}

void BM_WorldspanScan(benchmark::State &state)
{
    plainScan(state, {worldspanMessage()});
}

void BM_TeskarTerminalImport(benchmark::State &state)
{
    // The decoding takes bytes, so the text is converted once before the loop; the scan reads the
    // same records as a QString.
    const QByteArray records = teskarRecords().toUtf8();
    const GdsHosts hosts = GdsHosts::Platform();
    importEach(state, "the Teskar import failed", [&](TPnrRescard &rescard) {
        TTeskarPNR importer(hosts);
        importer.Rescard = &rescard;
        importer.Lookups = &lookups();
        // A decoder of its own for each PNR, so nothing it may hold after one decoding reaches the
        // next.
        TextTeskarDecoder decoder;
        return importer.DecodePNR(records, decoder);
    });
}

void BM_TeskarTerminalScan(benchmark::State &state)
{
    plainScan(state, {teskarRecords()});
}

// --- Apollo/Galileo: the PNR, fare quote and ticket documents -------------------------------------------------

QString xmlLeaf(const char *name, const QString &text)
{
    // Puts the text between an opening and a closing tag as it is, without escaping, so it must
    // not hold an ampersand or a less-than sign. An empty text gives an empty element, as with
    // NameType. Both places are filled in one call, so a percent sign in the text would not be
    // taken for a place.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
}

QStringList apolloDocuments()
{
    // The three documents grow side by side in the traveler loop, so that the same number n marks
    // a traveler in the PNR and in the fare quote. FNameItem stays open here and is closed after
    // that loop.
    QString pnr = QStringLiteral("<PNRBFRetrieve><GenPNRInfo><RecLoc>ABC123</RecLoc><CreationDt>20270301</CreationDt>"
                                 "</GenPNRInfo><FNameItem>");
    QString fare = QStringLiteral("<FareQuote>");
    QString tickets = QStringLiteral("<DocProdInfo>");
    for (int p = 0; p < Travelers; ++p) {
        const QString n = QString::number(p + 1);
        pnr += QStringLiteral("<LNameInfo>") + xmlLeaf("LNameNum", n) + xmlLeaf("NumPsgrs", QStringLiteral("1"))
            + xmlLeaf("NameType", QString()) + xmlLeaf("LName", QString::fromLatin1(Names[p][0]))
            + QStringLiteral("</LNameInfo><FNameInfo>") + xmlLeaf("PsgrNum", QStringLiteral("1"))
            + xmlLeaf("AbsNameNum", n) + xmlLeaf("FName", QString::fromLatin1(Names[p][1])) + QStringLiteral("</FNameInfo>");
        // The base fare has no decimal point but a count of decimals: 100000 with 2 is 1000.00.
        // The taxes are written with their point, so the two forms must not be mixed up. The
        // AppliesTo element then names the traveler the quote is for.
        fare += QStringLiteral("<GenQuoteDetails>") + xmlLeaf("BaseFareAmt", QStringLiteral("100000"))
            + xmlLeaf("BaseDecPos", QStringLiteral("2")) + QStringLiteral("<TaxDataAry><TaxData>")
            + xmlLeaf("Country", QStringLiteral("CA")) + xmlLeaf("Amt", QStringLiteral("25.50"))
            + QStringLiteral("</TaxData><TaxData>") + xmlLeaf("Country", QStringLiteral("XG"))
            + xmlLeaf("Amt", QStringLiteral("10.00")) + QStringLiteral("</TaxData></TaxDataAry></GenQuoteDetails>")
            + QStringLiteral("<PlatingAirVMod>") + xmlLeaf("AirV", QStringLiteral("AC"))
            + QStringLiteral("</PlatingAirVMod><AgntEnteredPsgrDescInfo><ApplesToAry><AppliesTo>")
            + xmlLeaf("LNameNum", n) + xmlLeaf("FNameNum", QStringLiteral("1")) + xmlLeaf("AbsNameNum", n)
            + QStringLiteral("</AppliesTo></ApplesToAry></AgntEnteredPsgrDescInfo><CommissionMod>")
            + xmlLeaf("Percent", QStringLiteral("7")) + QStringLiteral("</CommissionMod>");
        // The ticket names its traveler by last name, slash and first name with the title, not by
        // number. The ticket number ends in the index p, and LastTkNum stays empty.
        tickets += QStringLiteral("<ETicketNum>")
            + xmlLeaf("Name", QString::fromLatin1(Names[p][0]) + u'/' + QString::fromLatin1(Names[p][1]))
            + xmlLeaf("FirstTkNum", QStringLiteral("01412345678%1").arg(p)) + xmlLeaf("LastTkNum", QString())
            + xmlLeaf("TkType", QStringLiteral("E")) + xmlLeaf("AirV", QStringLiteral("AC"))
            + xmlLeaf("Fare", QStringLiteral("1000.00")) + QStringLiteral("</ETicketNum>");
    }
    pnr += QStringLiteral("</FNameItem>");
    for (int i = 0; i < Flights; ++i) {
        const QString segment = QString::number(i + 1);
        pnr += QStringLiteral("<AirSeg>") + xmlLeaf("SegNum", segment) + xmlLeaf("Status", QStringLiteral("HK"))
            + xmlLeaf("Dt", QStringLiteral("202703%1").arg(i + 1, 2, 10, QChar(u'0')))
            + xmlLeaf("AirV", QStringLiteral("AC")) + xmlLeaf("FltNum", QStringLiteral("8") + QString::number(i))
            + xmlLeaf("BIC", QStringLiteral("Y")) + xmlLeaf("StartAirp", QString::fromLatin1(Cities[i]))
            + xmlLeaf("EndAirp", QString::fromLatin1(Cities[i + 1])) + xmlLeaf("StartTm", QStringLiteral("800"))
            + xmlLeaf("EndTm", QStringLiteral("1015")) + QStringLiteral("</AirSeg><SeatSeg>")
            + xmlLeaf("FltSegNum", segment) + QStringLiteral("</SeatSeg>");
        // A seat assignment carries no segment or traveler number. Only its place ties it to the
        // SeatSeg before it, and within that the order of the travelers, so these elements must
        // directly follow their flight's SeatSeg.
        for (int p = 0; p < Travelers; ++p)
            pnr += QStringLiteral("<SeatAssignment>") + xmlLeaf("Locn", QStringLiteral("12") + QChar(u'A' + p))
                + QStringLiteral("</SeatAssignment>");
        pnr += QStringLiteral("<SegRelatedInfo>") + xmlLeaf("RelSegNum", segment)
            + xmlLeaf("FIC", QStringLiteral("YLOWCA")) + QStringLiteral("</SegRelatedInfo>");
    }
    // Segment numbers 9 and 10 follow the eight flights. The two nights agree with the dates
    // 20270303 and 20270305, and the rates again have their decimals apart: 12000 is 120.00 and
    // 25000 is 250.00.
    pnr += QStringLiteral("<HtlSeg>") + xmlLeaf("SegNum", QStringLiteral("9")) + xmlLeaf("Status", QStringLiteral("HK"))
        + xmlLeaf("HtlV", QStringLiteral("HI")) + xmlLeaf("HtlPropNum", QStringLiteral("12345"))
        + xmlLeaf("PropName", QStringLiteral("HOLIDAY INN")) + xmlLeaf("StartDt", QStringLiteral("20270303"))
        + xmlLeaf("EndDt", QStringLiteral("20270305")) + xmlLeaf("NumRooms", QStringLiteral("2"))
        + xmlLeaf("RateAmt", QStringLiteral("12000")) + xmlLeaf("RateDecPos", QStringLiteral("2"))
        + xmlLeaf("NumNights", QStringLiteral("2")) + QStringLiteral("</HtlSeg><CarSeg>")
        + xmlLeaf("SegNum", QStringLiteral("10")) + xmlLeaf("CarV", QStringLiteral("ZE"))
        + xmlLeaf("StartDt", QStringLiteral("20270303")) + xmlLeaf("EndDt", QStringLiteral("20270310"))
        + xmlLeaf("RateType", QStringLiteral("W")) + xmlLeaf("RateAmt", QStringLiteral("25000"))
        + xmlLeaf("DecPos", QStringLiteral("2")) + xmlLeaf("CarType", QStringLiteral("ICAR")) + QStringLiteral("</CarSeg>");
    for (int i = 0; i < Remarks; ++i)
        pnr += QStringLiteral("<ItinRmk>") + xmlLeaf("SegNum", QStringLiteral("0"))
            + xmlLeaf("Rmk", QStringLiteral("REMARK NUMBER %1 FOR THE TRAVELERS").arg(i)) + QStringLiteral("</ItinRmk>");
    // The root elements are closed only here. BM_ApolloImport picks the documents by position, so
    // the order PNR, fare quote, tickets must not change.
    return {pnr + QStringLiteral("</PNRBFRetrieve>"), fare + QStringLiteral("</FareQuote>"),
            tickets + QStringLiteral("</DocProdInfo>")};
}

void BM_ApolloImport(benchmark::State &state)
{
    const QStringList documents = apolloDocuments();
    const GdsHosts hosts = GdsHosts::Platform();
    importEach(state, "the Apollo/Galileo import failed", [&](TPnrRescard &rescard) {
        TApolloGalileoPNR importer(hosts);
        importer.Rescard = &rescard;
        importer.Lookups = &lookups();
        // The documents are parsed inside the timed part, since the token pass on the other side
        // also reads the XML from its text. All three have to be set before ParsePNR runs.
        importer.DElement1 = ViewpointXmlDocument::Parse(documents[0]);
        importer.FareElement = ViewpointXmlDocument::Parse(documents[1]);
        importer.TicketElement = ViewpointXmlDocument::Parse(documents[2]);
        return importer.ParsePNR();
    });
}

/// The plainest reading of XML: every token of the documents read, nothing built.
void xmlTokenPass(benchmark::State &state, const QStringList &documents)
{
    for (auto _ : state) {
        qsizetype tokens = 0;
        for (const QString &document : documents) {
            // A reader goes forward only, so each document needs a new one in every round.
            QXmlStreamReader reader(document);
            // atEnd also becomes true on a parse error, so a malformed document would end the pass
            // early and make the baseline look faster than it is.
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::Characters)
                    tokens += reader.text().size();
        }
        benchmark::DoNotOptimize(tokens);
    }
    countPnrs(state);
}

void BM_ApolloTokens(benchmark::State &state)
{
    xmlTokenPass(state, apolloDocuments());
}

// --- Teskar web services: one GetReservationRS document -----------------------------------------------------

QString getReservationDocument()
{
    QString passengers;
    QString lines;
    for (int p = 0; p < Travelers; ++p) {
        // The traveler's number, 1.1 for the first, links the parts of the document: the passenger
        // has it with a leading 0 as 01.1, the accounting line puts it before the last name as in
        // 1.1SMITH, and the seats below repeat it as NameNumber.
        const QString n = QStringLiteral("%1.1").arg(p + 1);
        passengers += QStringLiteral("<stl19:Passenger nameId=\"0%1\" passengerType=\"ADT\">").arg(n)
            + xmlLeaf("stl19:LastName", QString::fromLatin1(Names[p][0]))
            + xmlLeaf("stl19:FirstName", QString::fromLatin1(Names[p][1])) + QStringLiteral("</stl19:Passenger>");
        lines += QStringLiteral("<stl19:AccountingLine>") + xmlLeaf("stl19:FareApplication", QStringLiteral("ONE"))
            + xmlLeaf("stl19:AirlineDesignator", QStringLiteral("AC"))
            + xmlLeaf("stl19:DocumentNumber", QStringLiteral("01412345678%1").arg(p))
            + xmlLeaf("stl19:PassengerName", n + QString::fromLatin1(Names[p][0]))
            + xmlLeaf("stl19:BaseFare", QStringLiteral("1000.00")) + xmlLeaf("stl19:TaxAmount", QStringLiteral("35.50"))
            + xmlLeaf("stl19:CommissionPercentage", QStringLiteral("7.00"))
            + xmlLeaf("stl19:TaxSurchargeCode2", QStringLiteral("XG")) + QStringLiteral("</stl19:AccountingLine>");
    }
    QString segments;
    for (int i = 0; i < Flights; ++i) {
        // The date is shared by departure and arrival, with 08:00 and 10:15 behind it, which
        // agrees with the elapsed time of 02.15.
        const QString day = QStringLiteral("2027-03-%1").arg(i + 1, 2, 10, QChar(u'0'));
        segments += QStringLiteral("<stl19:Segment sequence=\"%1\"><stl19:Air StopQuantity=\"0\">").arg(i + 1)
            + xmlLeaf("stl19:DepartureAirport", QString::fromLatin1(Cities[i]))
            + xmlLeaf("stl19:ArrivalAirport", QString::fromLatin1(Cities[i + 1]))
            + xmlLeaf("stl19:MarketingAirlineCode", QStringLiteral("AC"))
            + xmlLeaf("stl19:FlightNumber", QStringLiteral("8") + QString::number(i))
            + xmlLeaf("stl19:ClassOfService", QStringLiteral("Y")) + xmlLeaf("stl19:ActionCode", QStringLiteral("HK"))
            + xmlLeaf("stl19:DepartureDateTime", day + QStringLiteral("T08:00:00"))
            + xmlLeaf("stl19:ArrivalDateTime", day + QStringLiteral("T10:15:00"))
            + xmlLeaf("stl19:ElapsedTime", QStringLiteral("02.15"))
            + xmlLeaf("stl19:Banner", QStringLiteral("MARKETED BY AIR CANADA"))
            + QStringLiteral("<stl19:Cabin Name=\"ECONOMY\"/><stl19:Seats><stl19:PreReservedSeats>");
        // Here each seat names its traveler, so it does not depend on its place. The elements
        // opened around the seats are closed right after this loop.
        for (int p = 0; p < Travelers; ++p)
            segments += QStringLiteral("<stl19:PreReservedSeat>") + xmlLeaf("stl19:NameNumber", QStringLiteral("%1.1").arg(p + 1))
                + xmlLeaf("stl19:SeatNumber", QStringLiteral("12") + QChar(u'A' + p)) + QStringLiteral("</stl19:PreReservedSeat>");
        segments += QStringLiteral("</stl19:PreReservedSeats></stl19:Seats></stl19:Air></stl19:Segment>");
    }
    // The sequence numbers 9 and 10 are literals that continue the flights' 1 to 8. The duration
    // of 2 agrees with the hotel's two dates.
    segments += QStringLiteral("<stl19:Segment sequence=\"9\"><stl19:Hotel><stl19:Reservation NumberInParty=\"2\">")
        + xmlLeaf("stl19:LineStatus", QStringLiteral("HK")) + xmlLeaf("stl19:ChainCode", QStringLiteral("HI"))
        + xmlLeaf("stl19:HotelCode", QStringLiteral("YYZ01")) + xmlLeaf("stl19:HotelName", QStringLiteral("HOLIDAY INN"))
        + xmlLeaf("stl19:TimeSpanStart", QStringLiteral("2027-03-03T15:00:00"))
        + xmlLeaf("stl19:TimeSpanEnd", QStringLiteral("2027-03-05T11:00:00"))
        + xmlLeaf("stl19:TimeSpanDuration", QStringLiteral("2"))
        + QStringLiteral("<stl19:RoomRates>") + xmlLeaf("stl19:AmountBeforeTax", QStringLiteral("120.00"))
        + QStringLiteral("</stl19:RoomRates></stl19:Reservation></stl19:Hotel></stl19:Segment>")
        + QStringLiteral("<stl19:Segment sequence=\"10\"><stl19:Vehicle>") + xmlLeaf("stl19:LineStatus", QStringLiteral("HK"))
        + xmlLeaf("stl19:VendorCode", QStringLiteral("ZE"))
        + xmlLeaf("stl19:PickUpDateTime", QStringLiteral("2027-03-03T09:00:00"))
        + xmlLeaf("stl19:ReturnDateTime", QStringLiteral("2027-03-10T09:00:00"))
        + QStringLiteral("<stl19:RentalRate><stl19:VehicleCharges>")
        + xmlLeaf("stl19:VehicleChargeAmount", QStringLiteral("250.00WY"))
        + QStringLiteral("</stl19:VehicleCharges></stl19:RentalRate></stl19:Vehicle></stl19:Segment>");
    QString remarks;
    for (int i = 0; i < Remarks; ++i)
        remarks += QStringLiteral("<stl19:Remark segmentNumber=\"0\"><stl19:RemarkLines><stl19:RemarkLine>")
            + xmlLeaf("stl19:Text", QStringLiteral("REMARK NUMBER %1 FOR THE TRAVELERS").arg(i))
            + QStringLiteral("</stl19:RemarkLine></stl19:RemarkLines></stl19:Remark>");
    // The stl19 prefix is used throughout, so it has to be declared on the root; QXmlStreamReader
    // reports an undeclared prefix as an error. The pieces built above are put in here in the
    // order passengers, segments, remarks, accounting lines.
    return QStringLiteral("<stl19:GetReservationRS xmlns:stl19=\"urn:teskar\"><stl19:Reservation><stl19:BookingDetails>")
        + xmlLeaf("stl19:RecordLocator", QStringLiteral("ABC123"))
        + xmlLeaf("stl19:CreationTimestamp", QStringLiteral("2027-02-02T10:00:00"))
        + QStringLiteral("</stl19:BookingDetails><stl19:PassengerReservation><stl19:Passengers>") + passengers
        + QStringLiteral("</stl19:Passengers><stl19:Segments>") + segments
        + QStringLiteral("</stl19:Segments></stl19:PassengerReservation><stl19:Remarks>") + remarks
        + QStringLiteral("</stl19:Remarks><stl19:AccountingLines>") + lines
        + QStringLiteral("</stl19:AccountingLines></stl19:Reservation></stl19:GetReservationRS>");
}

void BM_GetReservationParse(benchmark::State &state)
{
    const QString document = getReservationDocument();
    TeskarParseSettings settings;
    // XG is the code that every accounting line of the document carries in TaxSurchargeCode2.
    settings.Tax1Code = QStringLiteral("XG,");
    settings.CountryCode = 1;
    // Unlike the importers above, one constant parser serves all rounds; the settings have to be
    // filled before it is made from them.
    const TeskarGetReservation parser(settings);
    importEach(state, "the GetReservationRS parse failed",
               [&](TPnrRescard &rescard) { return parser.ParseGetReservationXML(document, rescard); });
}

void BM_GetReservationTokens(benchmark::State &state)
{
    xmlTokenPass(state, {getReservationDocument()});
}

// The library registers each benchmark under its function name, and the table below looks the
// results up by the same names as text. Renaming a function means changing its entry there too.
BENCHMARK(BM_AmadeusImport);
BENCHMARK(BM_AmadeusScan);
BENCHMARK(BM_WorldspanImport);
BENCHMARK(BM_WorldspanScan);
BENCHMARK(BM_TeskarTerminalImport);
BENCHMARK(BM_TeskarTerminalScan);
BENCHMARK(BM_ApolloImport);
BENCHMARK(BM_ApolloTokens);
BENCHMARK(BM_GetReservationParse);
BENCHMARK(BM_GetReservationTokens);

/// Each system's import against the plainest reading of the same text.
struct Comparison
{
    const char *system;
    const char *work;
    const char *baselineName;
    const char *ratio;
    std::string import;
    std::string baseline;
};

const Comparison Comparisons[] = {
    {"Amadeus", "import", "scan", "pnr_parse_amadeus", "BM_AmadeusImport", "BM_AmadeusScan"},
    {"Worldspan", "import", "scan", "pnr_parse_worldspan", "BM_WorldspanImport", "BM_WorldspanScan"},
    {"Teskar terminal", "import", "scan", "pnr_parse_teskar_terminal", "BM_TeskarTerminalImport", "BM_TeskarTerminalScan"},
    {"Apollo/Galileo", "import", "token pass", "pnr_parse_apollo", "BM_ApolloImport", "BM_ApolloTokens"},
    {"Teskar GetReservationRS", "parse", "token pass", "pnr_parse_getreservation", "BM_GetReservationParse",
     "BM_GetReservationTokens"},
};

// One iteration is one PNR, so the rate is one divided by the seconds: 0.0005 seconds give 2000
// PNRs per second. Without a positive time it prints nothing, which also avoids a division by
// zero.
void printRate(const BenchReport::RecordingReporter &reporter, const std::string &what, const std::string &name)
{
    const double seconds = reporter.seconds(name);
    if (seconds > 0)
        std::printf("%s: %.0f PNRs per second\n", what.c_str(), 1.0 / seconds);
}

} // namespace

int main(int argc, char **argv)
{
    // The Amadeus import empties its log in the documents folder: a folder of the run's own, with the
    // documents folder a user has, so the log is written as at a workstation.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    // The environment has to be changed before the benchmarks run, because Qt works out the
    // documents folder from it when asked.
    qputenv("HOME", home.path().toUtf8());
    // On Linux the configuration folder can hold a file that sends the documents folder elsewhere,
    // so it is moved into the temporary folder as well; otherwise the user's own setting could
    // still apply.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // All rates come first and the ratios after them in a second loop, so the ratio lines stand
    // together at the end of the output.
    for (const Comparison &c : Comparisons) {
        printRate(reporter, std::string(c.system) + ' ' + c.work, c.import);
        printRate(reporter, std::string(c.system) + ' ' + c.baselineName, c.baseline);
    }
    for (const Comparison &c : Comparisons)
        reporter.printRatio(c.ratio, c.import, c.baseline);
    return 0;
}
