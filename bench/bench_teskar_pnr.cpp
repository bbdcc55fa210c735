// The Teskar web-services conversion against the raw tools doing the same
// reading and writing, in one run: 1,000 TravelItinerary documents of 10
// flights each (two passengers, a price quote, seats and an accounting line)
// through the server module's ParseTeskarWebServicesXmlToTidewireXml, against
// one plain QXmlStreamReader pass over each document plus writing a text of
// the size of its booking XML. Ends with the line
// "ratio teskar_ws_to_xml_1k: <conversion/plain pass and write>".

#include "benchreport.h"

#include "features/pnrimport/server/tdmserverteskarpnr.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <cstdio>
#include <vector>

namespace {

// The generated documents and the sizes of their conversions sit in two function-local statics,
// filled once and matched by index. main() fills both before the benchmarks run: the size line
// builds the documents, and bookingSizes() converts each of them once. The conversion benchmark
// then times the module alone, while the plain one parses the same texts and writes filler up to
// the recorded sizes. This gives both sides a comparable amount of input and output.
constexpr int Documents = 1000;
// flight() uses n + 1 as the day of June, so more than 30 flights would produce dates that do not
// exist.
constexpr int Flights = 10;

// One reservation item, usable only inside itinerary(), whose root element declares the tir39
// prefix; alone, a namespace-aware parser would reject it. Airlines alternate with n: n = 0 gives
// segment 1, AA 100 on 2027-06-01, and n = 9 gives segment 10, UA 109 on 2027-06-10.
QString flight(int document, int n)
{
    const QString day = QStringLiteral("%1").arg(1 + n, 2, 10, QLatin1Char('0'));
    const QString airline = n % 2 == 0 ? QStringLiteral("AA") : QStringLiteral("UA");
    return QStringLiteral(
               "<tir39:Item><tir39:FlightSegment SegmentNumber=\"%1\" FlightNumber=\"%2\" NumberInParty=\"2\" "
               "Status=\"HK\" DepartureDateTime=\"2027-06-%3T08:15\" ArrivalDateTime=\"2027-06-%3T11:40\" "
               "DayOfWeekInd=\"\" ConnectionInd=\"O\" ElapsedTime=\"03.25\" AirMilesFlown=\"1100\" StopQuantity=\"0\" "
               "ResBookDesigCode=\"Y\"><tir39:MarketingAirline Code=\"%4\" FlightNumber=\"%2\"><tir39:Banner>MARKETED BY "
               "CARRIER %4</tir39:Banner></tir39:MarketingAirline><tir39:OriginLocation LocationCode=\"JFK\" "
               "TerminalCode=\"8\"/><tir39:DestinationLocation LocationCode=\"MIA\" TerminalCode=\"N\"/>"
               "<tir39:Equipment AirEquipType=\"738\"/><tir39:SupplierRef ID=\"DC%4*LOC%5\"/><tir39:Meal Code=\"S\"/>"
               "<tir39:Text>Flight %2 of booking %5</tir39:Text></tir39:FlightSegment></tir39:Item>")
        .arg(n + 1)
        .arg(100 + n)
        .arg(day, airline)
        .arg(document);
}

// Wraps the flights into a whole document. The name numbers 1.1 and 2.1 tie the two passengers to
// the price quote, and 1.1 also to the seat, so they have to change together.
QString itinerary(int document)
{
    QString items;
    QString fares;
    for (int n = 0; n < Flights; ++n) {
        items += flight(document, n);
        // The fare segments repeat the segment number, airline and flight number that flight()
        // gives for the same n. A change to either formula belongs in both places, or the price
        // quote describes other flights than the itinerary.
        fares += QStringLiteral("<tir39:FlightSegment SegmentNumber=\"%1\"><tir39:FareBasis Code=\"Y%1\"/>"
                                "<tir39:MarketingAirline Code=\"%2\" FlightNumber=\"%3\"/>"
                                "<tir39:OriginLocation LocationCode=\"JFK\"/></tir39:FlightSegment>")
                     .arg(n + 1)
                     .arg(n % 2 == 0 ? QStringLiteral("AA") : QStringLiteral("UA"))
                     .arg(100 + n);
    }
    // The seat refers to segment 1, which exists as long as there is at least one flight.
    items += QStringLiteral("<tir39:Item><tir39:Seats><tir39:Seat SegmentNumber=\"1\" NameNumber=\"1.1\" Number=\"12A\" "
                            "TypeTwo=\"NW\" Status=\"HRS\"/></tir39:Seats></tir39:Item>");
    // Fares and items go in through one two-argument call, which fills both places in a single
    // pass and does not search the inserted text for further markers.
    return QStringLiteral(
               "<stl:GetReservationRS xmlns:stl=\"urn:stl\" xmlns:tir39=\"urn:tir39\"><tir39:TravelItinerary>"
               "<tir39:ItineraryRef ID=\"LOC%1\"><tir39:Source CreateDateTime=\"2027-02-01T10:00\"/></tir39:ItineraryRef>"
               "<tir39:CustomerInfo><tir39:PersonName NameNumber=\"1.1\" PassengerType=\"ADT\"><tir39:GivenName>JOHN MR"
               "</tir39:GivenName><tir39:Surname>SMITH</tir39:Surname></tir39:PersonName><tir39:PersonName NameNumber="
               "\"2.1\" PassengerType=\"CNN\"><tir39:GivenName>ANNA</tir39:GivenName><tir39:Surname>SMITH</tir39:Surname>"
               "</tir39:PersonName></tir39:CustomerInfo><tir39:ItineraryInfo><tir39:ItineraryPricing><tir39:PriceQuote>"
               "<tir39:PricedItinerary StatusCode=\"A\" ValidatingCarrier=\"AA\"><tir39:AirItineraryPricingInfo>"
               "<tir39:ItinTotalFare><tir39:BaseFare Amount=\"812.00\"/><tir39:Taxes><tir39:Tax Amount=\"96.40\" "
               "TaxCode=\"US\"/></tir39:Taxes></tir39:ItinTotalFare><tir39:PTC_FareBreakdown>%2</tir39:PTC_FareBreakdown>"
               "</tir39:AirItineraryPricingInfo></tir39:PricedItinerary><tir39:PriceQuotePlus><tir39:PassengerInfo>"
               "<tir39:PassengerData NameNumber=\"1.1\"/><tir39:PassengerData NameNumber=\"2.1\"/></tir39:PassengerInfo>"
               "</tir39:PriceQuotePlus></tir39:PriceQuote></tir39:ItineraryPricing><tir39:ReservationItems>%3"
               "</tir39:ReservationItems></tir39:ItineraryInfo></tir39:TravelItinerary></stl:GetReservationRS>")
        .arg(document)
        .arg(fares, items);
}

// All the texts stay in memory together, so the timed loops only read them.
const std::vector<QString> &documents()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        for (int d = 0; d < Documents; ++d)
            all.push_back(itinerary(d));
        return all;
    }();
    return texts;
}

/// The size of each document's booking XML, which the plain side writes as well.
const std::vector<qsizetype> &bookingSizes()
{
    // Entry d belongs to document d, since the loop follows the order of documents(). The
    // conversion arguments must stay the same as in BM_TeskarWsToXml, otherwise the plain side
    // writes to the sizes of a different output.
    static const std::vector<qsizetype> sizes = [] {
        std::vector<qsizetype> all;
        TdmServerTeskarPNR module;
        for (const QString &text : documents())
            all.push_back(module.ParseTeskarWebServicesXmlToTidewireXml(text, QStringLiteral("US"), {}, {}, {},
                                                                        QStringLiteral("XG"), 2)
                              .size());
        return all;
    }();
    return sizes;
}

void BM_TeskarWsToXml(benchmark::State &state)
{
    // One module serves all documents and iterations, so its construction is not timed.
    TdmServerTeskarPNR module;
    for (auto _ : state) {
        qsizetype written = 0;
        for (const QString &text : documents())
            written += module.ParseTeskarWebServicesXmlToTidewireXml(text, QStringLiteral("US"), {}, {}, {},
                                                                     QStringLiteral("XG"), 2)
                           .size();
        // The sum is zero only if every conversion returned an empty text; a single non-empty
        // result passes.
        if (written == 0)
            state.SkipWithError("nothing was converted");
        benchmark::DoNotOptimize(written);
    }
}

void BM_PlainPassAndWrite(benchmark::State &state)
{
    // Fetched before the loop, so the lookup stays out of the measured time.
    const std::vector<qsizetype> &sizes = bookingSizes();
    for (auto _ : state) {
        qsizetype written = 0;
        for (size_t d = 0; d < documents().size(); ++d) {
            QXmlStreamReader xml(documents()[d]);
            qint64 tokens = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                ++tokens;
            }
            // A parse error ends the token loop just as the end of the document does, so it has to
            // be asked for separately.
            if (xml.hasError())
                state.SkipWithError("a document is not well-formed");
            QString out;
            out.reserve(sizes[d]);
            // Whole 13-character tags are appended until the size is reached, so the text can run
            // over by up to 12 characters: a size of 30 is met at 39. A size of zero writes
            // nothing.
            while (out.size() < sizes[d])
                out += QStringLiteral("<RESERVATION>");
            // Characters and tokens are added together merely to give the optimizer a result that
            // depends on both the parsing and the writing.
            written += out.size() + tokens;
        }
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK(BM_TeskarWsToXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPassAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    // The total is an estimate from the first document. The document number occurs 21 times in
    // each text, so number 999 is 42 characters longer than number 0.
    std::printf("documents: %d of %d flights, %.1f MB of text\n", Documents, Flights,
                double(documents().front().size() * 2) * Documents / 1e6);
    // Called for its effect on the static alone: the extra conversion of all documents is over
    // before the first benchmark starts.
    bookingSizes();
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both names must match the registered functions, with the conversion first as the upper part
    // of the ratio.
    reporter.printRatio("teskar_ws_to_xml_1k", "BM_TeskarWsToXml", "BM_PlainPassAndWrite");
    benchmark::Shutdown();
    return 0;
}
