// The day-by-day itinerary by date: each segment's start and end rows under their own days.

#include "features/documents/ui/tfmitindateorderrep.h"

#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/rescards/model/rescardscolumns.h"


using namespace InvoiceRows;
namespace ProvCols = RescardsTables::RescardProviderCols;
namespace SegCols = RescardsTables::RescardSegmentCols;

namespace {

// The row's start or end date-time; an end row holds the segment's end city under the start's names.
constexpr QStringView DateOrderMomentColumn = u"F_2";

} // namespace

TfmItinDateOrderRep::TfmItinDateOrderRep(QWidget *parent)
    : TfmItinDayByDayRep(parent)
{
    setObjectName(QStringLiteral("fmItinDateOrderRep"));
}

void TfmItinDateOrderRep::PrepareRows(TdmRescardReportClient &module)
{
    // The rows prepared here hold a segment's start and its end separately, so the print methods
    // below first ask IsStartRow which half they are printing.
    module.PrepareDateOrderItin(ResCardNo);
}

bool TfmItinDateOrderRep::IsStartRow() const
{
    // Read by position: the first column holds 1 on a start row, and any other value makes it an
    // end row.
    return cdsRep().field(0).asLargeInt() == 1;
}

QDateTime TfmItinDateOrderRep::RowMoment() const
{
    return moment(cdsRep(), DateOrderMomentColumn);
}

QDate TfmItinDateOrderRep::RowDay() const
{
    // Start and end rows each give their own day, so a hotel stay from 3 to 6 May puts the
    // check-in under 3 May and the check-out under 6 May.
    return DayOf(RowMoment());
}

void TfmItinDateOrderRep::PrintTravelers(ReportCanvas &report)
{
    ForEachTraveler([&](const DataSet &traveler) {
        // The line is printed with two tab sets in turn. The name's column starts at 0.5 and is
        // 1.75 wide, so it ends at 2.25, where the column of the details begins. Clearing the tabs
        // in between makes the next PrintTab use the first tab of the new set; the line itself
        // goes on until NewLine.
        report.ClearTabs();
        AddTab(report, 0.5, 1.75);
        report.PrintTab(TravelerName(traveler));
        report.ClearTabs();
        AddTab(report, 2.25, 5.0);
        report.PrintTab(TravelerDetails(traveler));
        report.NewLine();
    });
}

// --- air and rail ----------------------------------------------------------------------

void TfmItinDateOrderRep::PrintAirRail(ReportCanvas &report, bool rail)
{
    PrintTypeHeading(report, rail ? Translated("TRAIN_TEXT", "Train") : Translated("FLIGHT_TEXT", "Flight"));
    if (IsStartRow())
        printDeparture(report, rail);
    else
        printArrival(report, rail);
    // Closes the entry for both halves, also when printArrival returned without printing a line.
    report.NewLine();
}

void TfmItinDateOrderRep::printDeparture(ReportCanvas &report, bool rail)
{
    const DataSet &row = cdsRep();
    PrintTime(report, RowMoment());
    QString depart = DepartureText(rail);
    if (!text(row, ProvCols::AIRCRAFTTYPE).isEmpty())
        depart += u' ' + text(row, ProvCols::AIRCRAFTTYPE) + (rail ? QStringLiteral(" Train Type.") : QStringLiteral(" Aircraft."));
    report.PrintTab(depart);
    report.NewLine();

    // The facts are gathered into one sentence line instead of one line each, and nothing is
    // printed if none is known.
    QString facts;
    if (isYes(row, ProvCols::CONNECTINGFLIGHT))
        facts += rail ? QStringLiteral("Connection: ") + text(row, ProvCols::CONNECTINGFLIGHT) + QStringLiteral(". ")
                      : Translated("CONNECTING_TEXT", "Connecting Flight") + QStringLiteral(". ");
    if (IsSet(moment(row, ProvCols::CHECKINTIME)))
        facts += QStringLiteral("Check-in at ") + ClockText(moment(row, ProvCols::CHECKINTIME)) + QStringLiteral(". ");
    // Null adds nothing because the number is unknown; a stored 0 adds "Non-stop. " and 2 adds "2
    // stops.".
    if (!isNull(row, ProvCols::NOOFSTOPS)) {
        const qint64 stops = number(row, ProvCols::NOOFSTOPS);
        facts += stops == 1 ? QStringLiteral("1 stop.")
            : stops < 1     ? QStringLiteral("Non-stop. ")
                            : QString::number(stops) + QStringLiteral(" stops.");
    }
    const QString duration = DurationText();
    if (!duration.isEmpty())
        facts += (rail ? QStringLiteral("Duration is %1.") : QStringLiteral("Flight duration is %1.")).arg(duration);
    if (!facts.isEmpty())
        PrintLine(report, facts);

    // Meals and locator form a second line, independent of the facts: either line can be missing
    // without leaving a gap.
    QString service;
    if (!text(row, ProvCols::MEALSERVICE).isEmpty())
        service += QStringLiteral("Meals: ") + text(row, ProvCols::MEALSERVICE) + QStringLiteral(". ");
    if (!text(row, ProvCols::AIRCRAFTLOCATOR).isEmpty())
        service += (rail ? QStringLiteral("Locator ") : QStringLiteral("Airline Locator "))
            + text(row, ProvCols::AIRCRAFTLOCATOR) + QStringLiteral(". ");
    if (!service.isEmpty())
        PrintLine(report, service);

    PrintConfirmationNo(report);
    if (!text(row, ProvCols::DESCRIPTION).isEmpty())
        PrintLine(report, text(row, ProvCols::DESCRIPTION));
    PrintTravelers(report);
    PrintProviderRemarks(report);
    // PrintTravelers has replaced the tab set, so it is restored before the closing line and the
    // next entry.
    report.RestoreTabs(5);
}

void TfmItinDateOrderRep::printArrival(ReportCanvas &report, bool rail)
{
    const DataSet &row = cdsRep();
    // Reads the provider's arrival city, not the segment's start columns that the cruise and tour
    // rows use for both halves.
    const QString place = CityWithCode(ProvCols::ARRIVECITYNAME, ProvCols::ARRIVECITYCODE);
    // Without a place the time and the terminal are dropped too; only the heading of the entry
    // remains.
    if (place.isEmpty())
        return;
    PrintTime(report, RowMoment());
    QString arrive = QStringLiteral("Arrive ") + place + (rail ? QStringLiteral(".") : QStringLiteral(" Airport."));
    if (!text(row, ProvCols::CHECKOUTTERMINAL).isEmpty())
        arrive += QStringLiteral(" Terminal ") + text(row, ProvCols::CHECKOUTTERMINAL);
    report.PrintTab(arrive);
    report.NewLine();
}

// --- the other categories --------------------------------------------------------------

void TfmItinDateOrderRep::PrintHotel(ReportCanvas &report)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, Translated("HOTELDESC_TEXT", "Hotel"));
    // The full description belongs to the check-in. The check-out row, which may stand several
    // days later, names the hotel again so that it can be understood alone.
    if (IsStartRow()) {
        PrintLine(report, AccommodationText());
        PrintProviderAddress(report, true);
        PrintConfirmationNo(report);
        const QString details = HotelDetails();
        if (!details.isEmpty())
            PrintWrapped(report, details);
        PrintProviderRemarks(report);
        PrintCheckInTime(report);
    } else {
        // The check-out time is the provider's end time; the row's own moment only decides the day
        // the row stands under.
        PrintProviderTime(report, ProvCols::ENDTIME);
        report.PrintTab(QStringLiteral("Check-out ") + text(row, ProvCols::SERVICEPROVIDERNAME));
        report.NewLine();
    }
    report.NewLine();
}

void TfmItinDateOrderRep::PrintCarTransfer(ReportCanvas &report, const QString &caption)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, caption);
    // Address, confirmation, remarks and description go with the pick-up. The drop-off row has
    // just its time, the city and the provider's name.
    if (IsStartRow()) {
        PrintProviderAddress(report, true);
        PrintConfirmationNo(report);
        PrintProviderRemarks(report);
        PrintCategoryAndDescription(report);
        const QString pickUp = PickUpText();
        // The start time is printed only in front of a pick-up text, so no line is left with a
        // time alone.
        if (!pickUp.isEmpty()) {
            PrintProviderTime(report, ProvCols::STARTTIME);
            report.PrintTab(pickUp);
            report.NewLine();
        }
    } else {
        PrintProviderTime(report, ProvCols::ENDTIME);
        report.PrintTab(QStringLiteral("Drop-off at ") + InvoicePrintFuncs::ProperCase(text(row, ProvCols::ARRIVECITYNAME)).trimmed()
                        + u' ' + text(row, ProvCols::SERVICEPROVIDERNAME));
        report.NewLine();
    }
    report.NewLine();
}

void TfmItinDateOrderRep::PrintCruise(ReportCanvas &report)
{
    // One lookup serves both halves, because an end row carries the segment's end city in the
    // start city's columns. Reading the end city columns for the arrival would bypass that
    // arrangement.
    const QString place = PortName(SegCols::STARTCITYNAME, SegCols::STARTCITY);
    if (IsStartRow()) {
        // Heading and ship details appear on start rows only; an arrival row goes straight to its
        // time and port.
        PrintTypeHeading(report, Translated("CRUISEDESC_TEXT", "Cruise"));
        PrintShipDetailsOnce(report);
        if (!place.isEmpty()) {
            PrintTime(report, RowMoment());
            report.PrintTab(QStringLiteral("Depart ") + place + QStringLiteral(". "));
            report.NewLine();
        }
        // A departure ends here, without the closing line and without the segment's description,
        // both of which come with the arrival row.
        return;
    }
    if (!place.isEmpty()) {
        PrintTime(report, RowMoment());
        report.PrintTab(QStringLiteral("Arrive ") + place + QStringLiteral(". "));
        report.NewLine();
    }
    // The description is printed even when the port is unknown and the arrival line was skipped.
    const QString description = text(cdsRep(), SegmentDescriptionColumn);
    if (!description.isEmpty())
        PrintLine(report, description);
    report.NewLine();
}

void TfmItinDateOrderRep::PrintTour(ReportCanvas &report)
{
    const bool start = IsStartRow();
    if (start) {
        PrintTypeHeading(report, Translated("TOURDESC_TEXT", "Tour"));
        // A tour of several segments has a start row for each; address, description and remarks
        // are printed only with the provider's first. The heading stands outside this test and
        // comes with every start row.
        if (FirstTimeProvider()) {
            PrintProviderAddress(report, true);
            PrintCategoryAndDescription(report);
            PrintProviderRemarks(report);
        }
    }
    // As with the cruise, the start columns hold the end city on an end row, so the same call
    // gives the place of departure or of arrival.
    const QString place = CityWithCode(SegCols::STARTCITYNAME, SegCols::STARTCITY);
    if (!place.isEmpty()) {
        PrintTime(report, RowMoment());
        const QString description = text(cdsRep(), SegmentDescriptionColumn);
        // Only the verb tells the two halves apart. The segment's description follows in the same
        // line on both rows, and without a place it is left out along with the time.
        report.PrintTab((start ? QStringLiteral("Depart ") : QStringLiteral("Arrive ")) + place + QStringLiteral(". ")
                        + description);
        report.NewLine();
    }
    // Printed for either half, even when the place is empty and no line came before it.
    report.NewLine();
}
