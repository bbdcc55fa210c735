// The supplier booking reader against one plain QXmlStreamReader pass over
// the same text, in one run: a document of 500 reservations (each with two
// travelers, an itemized amount and a service provider with an itinerary leg
// and two travelers of its own) read into a PNR res card, against reading
// every token of it and keeping nothing. Ends with the line
// "ratio tidewire_xml_500: <reader/plain pass>".

#include "benchreport.h"

#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/tidewirexml.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Both benchmarks draw on one generated text, which document() builds on its first call and keeps
// for the rest of the process. main() makes that first call while printing the size, so neither
// timed loop pays for the building. Each benchmark checks its own outcome: the reader by the
// number of reservations in the card, the plain pass by the parser's error state. The reporter is
// handed to the run first and asked for the ratio afterwards.
constexpr int Reservations = 500;

// Numbers vary with n so that the elements are not all alike: %1 becomes n and %2 its last digit.
// For n = 12 that gives vendor V12, confirmation C12, and type 2 for both the reservation and its
// service provider.
QString reservation(int n)
{
    // Zero-padded to two digits and cycling through 01 to 28: n = 27 gives 28, and n = 28 starts
    // again at 01.
    const QString day = QStringLiteral("%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
    // The ampersand in the remarks is escaped twice, so one XML parse still leaves an escaped
    // ampersand in the value.
    return QStringLiteral(
               "<RESERVATION><VENDORCODE>V%1</VENDORCODE><VENDORNAME>Vendor %1</VENDORNAME><RESTYPE>%2</RESTYPE>"
               "<RESDATE>03%3" "2026</RESDATE><CONFIRMATIONNUMBER>C%1</CONFIRMATIONNUMBER><STATUS>Confirmed</STATUS>"
               "<TOTALBASE>1,234.50</TOTALBASE><TOTALTAX>$12.30</TOTALTAX><TAX1RATE>7.5</TAX1RATE>"
               "<TOTALCOMMISSION>100.00</TOTALCOMMISSION><STARTDATE>05%3" "2026</STARTDATE><ENDDATE>06%3" "2026</ENDDATE>"
               "<INVOICEREMARKS>Ocean view|Late &amp;amp; early</INVOICEREMARKS>"
               "<PASSENGERLIST><PASSENGER><LASTNAME>SMITH</LASTNAME><FIRSTNAME>JOHN</FIRSTNAME><PASSBASE>500.00</PASSBASE>"
               "<PASSTAX>5.00</PASSTAX></PASSENGER><PASSENGER><LASTNAME>DOE</LASTNAME><FIRSTNAME>JANE</FIRSTNAME>"
               "<PASSENGERTYPE>C</PASSENGERTYPE><PASSBASE>250.00</PASSBASE></PASSENGER></PASSENGERLIST>"
               "<ITEMAMOUNTLIST><ITEMAMOUNT><QTY>2</QTY><DESCRIPTION>Night</DESCRIPTION><PLUSMINUS>+</PLUSMINUS>"
               "<ITEMBASE>100.00</ITEMBASE></ITEMAMOUNT></ITEMAMOUNTLIST>"
               "<SERVICEPROVIDERLIST><SERVICEPROVIDER><PROVIDERTYPE>%2</PROVIDERTYPE><SERVICEPROVIDERNAME>Provider %1"
               "</SERVICEPROVIDERNAME><STARTDATE>05%3" "2026</STARTDATE><ENDDATE>06%3" "2026</ENDDATE><STARTTIME>1430</STARTTIME>"
               "<ADDRLINE1>1 Harbour Road</ADDRLINE1><ADDRCITY>Miami</ADDRCITY><FLIGHTNO>%1</FLIGHTNO>"
               "<DEPARTCITYCODE>MIA</DEPARTCITYCODE><DEPARTCITYNAME>Miami</DEPARTCITYNAME><ARRIVECITYCODE>BOS</ARRIVECITYCODE>"
               "<ARRIVECITYNAME>Boston</ARRIVECITYNAME><FLIGHTLENGTH>03:25</FLIGHTLENGTH>"
               "<ITINERARYLIST><ITINERARY><DEPARTCITYCODE>MIA</DEPARTCITYCODE><DEPARTCITYNAME>Miami</DEPARTCITYNAME>"
               "<ARRIVECITYCODE>BOS</ARRIVECITYCODE><ARRIVECITYNAME>Boston</ARRIVECITYNAME><DEPARTDATE>05%3" "2026</DEPARTDATE>"
               "<DEPARTTIME>1430</DEPARTTIME><ARRIVEDATE>05%3" "2026</ARRIVEDATE><ARRIVETIME>1755</ARRIVETIME></ITINERARY>"
               "</ITINERARYLIST><SPPASSENGERLIST><PASSENGER><LASTNAME>SMITH</LASTNAME><FIRSTNAME>JOHN</FIRSTNAME>"
               "<SEATNO>12A</SEATNO><SEGMENTFARE>45000</SEGMENTFARE></PASSENGER><PASSENGER><LASTNAME>DOE</LASTNAME>"
               "<FIRSTNAME>JANE</FIRSTNAME><SEATNO>12B</SEATNO></PASSENGER></SPPASSENGERLIST>"
               "</SERVICEPROVIDER></SERVICEPROVIDERLIST></RESERVATION>\n")
        .arg(n)
        .arg(n % 10)
        .arg(day);
}

const QString &document()
{
    static const QString text = [] {
        QString xml = QStringLiteral("<RESCARDLIST><RESCARD><DATEFORMAT>MMDDYYYY</DATEFORMAT><RESERVATIONLIST>\n");
        for (int n = 0; n < Reservations; ++n)
            xml += reservation(n);
        return xml + QStringLiteral("</RESERVATIONLIST></RESCARD></RESCARDLIST>");
    }();
    return text;
}

void BM_ReadTidewireXml(benchmark::State &state)
{
    // Built once outside the loop, so its construction is not part of the measured time.
    const TNewRescardDefaults defaults;
    for (auto _ : state) {
        // A fresh card for each iteration keeps the count below exact. Its construction and
        // destruction are both timed.
        TPnrRescard rescard;
        // The copy shares its data with the static text until one of them is written to, so a
        // change to it cannot reach the text of later iterations.
        QString xml = document();
        const bool accepted = TidewireFuncs::ReadTidewireXml(rescard, xml, false, false, 7, 1, nullptr, defaults);
        // A document read only in part would look fast, so the count must match as well as the
        // returned flag.
        if (!accepted || rescard.Reservations.count() != Reservations)
            state.SkipWithError("the document was not read whole");
        benchmark::DoNotOptimize(rescard);
    }
}

void BM_PlainXmlPass(benchmark::State &state)
{
    for (auto _ : state) {
        QXmlStreamReader xml(document());
        qint64 tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        // atEnd() also turns true on a parse error, so the loop ends early on broken text and only
        // this check tells the two cases apart.
        if (xml.hasError())
            state.SkipWithError("the document is not well-formed");
        benchmark::DoNotOptimize(tokens);
    }
}

// The functions are registered under their own names, which printRatio() in main() repeats as
// strings: rename both together.
BENCHMARK(BM_ReadTidewireXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainXmlPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    // A QString holds two bytes per UTF-16 unit, hence the doubled size.
    std::printf("document: %d reservations, %.1f MB of text\n", Reservations, double(document().size() * 2) / 1e6);
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("tidewire_xml_500", "BM_ReadTidewireXml", "BM_PlainXmlPass");
    benchmark::Shutdown();
    return 0;
}
