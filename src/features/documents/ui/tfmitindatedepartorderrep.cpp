// The day-by-day itinerary by departure: each segment once, under the day it starts.

#include "features/documents/ui/tfmitindatedepartorderrep.h"

#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include "util/dateroutines.h"

using namespace InvoiceRows;
namespace ProvCols = RescardsTables::RescardProviderCols;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace SegCols = RescardsTables::RescardSegmentCols;

TfmItinDateDepartOrderRep::TfmItinDateDepartOrderRep(QWidget *parent)
    : TfmItinDayByDayRep(parent)
{
    setObjectName(QStringLiteral("fmItinDateDepartOrderRep"));
}

void TfmItinDateDepartOrderRep::PrepareRows(TdmRescardReportClient &module)
{
    // The day walk of the base class runs over the rows prepared here, which hold each segment
    // once, so the methods below read start and end from the same row.
    module.PrepareDateDepartItin(ResCardNo);
}

QDateTime TfmItinDateDepartOrderRep::StartMoment() const
{
    return moment(cdsRep(), SegCols::STARTDATETIME);
}

QDateTime TfmItinDateDepartOrderRep::EndMoment() const
{
    return moment(cdsRep(), SegCols::ENDDATETIME);
}

QDate TfmItinDateDepartOrderRep::RowDay() const
{
    // The start alone decides the day, so a hotel stay from 3 to 6 May stands under 3 May and
    // nothing is printed for it under 6 May.
    return DayOf(StartMoment());
}

bool TfmItinDateDepartOrderRep::EndsOnAnotherDay() const
{
    // Compares days, not elapsed time: 23:00 to 01:00 counts as another day, 08:00 to 20:00 does
    // not. A missing end is compared as well, so callers that print the end's date must first make
    // sure that there is an end.
    return DayOf(EndMoment()) != RowDay();
}

void TfmItinDateDepartOrderRep::SetDetailTabs(ReportCanvas &report)
{
    report.ClearTabs();
    AddTab(report, 0, TimeColumn);
    AddTab(report, -1, 1.25);
    AddTab(report, -1, 5.0);
}

void TfmItinDateDepartOrderRep::PrintTravelers(ReportCanvas &report)
{
    ForEachTraveler([&](const DataSet &traveler) {
        SetDetailTabs(report);
        // Steps over the empty time column, so the name stands under the labels of the detail
        // lines.
        report.Tab();
        report.PrintTab(TravelerName(traveler));
        report.PrintTab(TravelerDetails(traveler));
        report.NewLine();
    });
}

// --- air and rail ----------------------------------------------------------------------

void TfmItinDateDepartOrderRep::PrintAirRail(ReportCanvas &report, bool rail)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, rail ? Translated("TRAIN_TEXT", "Train") : Translated("FLIGHT_TEXT", "Flight"));
    PrintTime(report, StartMoment());
    report.PrintTab(DepartureText(rail));
    report.NewLine();

    const QString place = CityWithCode(ProvCols::ARRIVECITYNAME, ProvCols::ARRIVECITYCODE);
    // Without an arrival place the whole sentence is left out, with its time and terminal.
    if (!place.isEmpty()) {
        QString arrive = QStringLiteral("Arrive ") + place + (rail ? QStringLiteral(" ") : QStringLiteral(" Airport "));
        const QDateTime end = EndMoment();
        // An arrival on the day of departure shows its time only; on another day the weekday and
        // the date come before the time. A dated start with no valid end meets neither branch and
        // leaves just the place.
        if (!EndsOnAnotherDay())
            arrive += GetTimeText(end);
        else if (end.isValid())
            arrive += DateRoutines::DayName(end.date()) + u' ' + LongDate(end.date()) + u' ' + GetTimeText(end);
        // The text so far may end in a space when no time followed the place; trimming keeps the
        // full stop directly behind the last word.
        arrive = arrive.trimmed() + QStringLiteral(". ");
        if (!text(row, ProvCols::CHECKOUTTERMINAL).isEmpty())
            arrive += QStringLiteral(" Terminal ") + text(row, ProvCols::CHECKOUTTERMINAL) + u'.';
        PrintLine(report, arrive);
    }
    printAirRailDetails(report, rail);
    PrintTravelers(report);
    PrintProviderRemarks(report);
    // The detail and traveler lines have replaced the tab set, so it is restored before the entry
    // closes and the next one prints.
    report.RestoreTabs(5);
    report.NewLine();
}

void TfmItinDateDepartOrderRep::printAirRailDetails(ReportCanvas &report, bool rail)
{
    const DataSet &row = cdsRep();
    // One line of label and value. An empty value leaves the label standing alone, as for
    // "Non-stop" or a connecting flight.
    const auto detail = [&](const QString &label, const QString &value) {
        SetDetailTabs(report);
        report.Tab();
        report.PrintTab(label);
        if (!value.isEmpty())
            report.PrintTab(value);
        report.NewLine();
    };
    // For plain text columns: an empty column prints no line, not even its label.
    const auto column = [&](QStringView name, const QString &label) {
        if (!text(row, name).isEmpty())
            detail(label, text(row, name));
    };
    // Null means that the number is unknown and prints nothing, whereas a stored 0 prints
    // "Non-stop". 1 gives "1 stop" and 2 gives "2 stops".
    if (!isNull(row, ProvCols::NOOFSTOPS)) {
        const qint64 stops = number(row, ProvCols::NOOFSTOPS);
        detail(stops == 1 ? QStringLiteral("1 stop")
                   : stops < 1 ? QStringLiteral("Non-stop")
                               : QString::number(stops) + QStringLiteral(" stops"),
               QString());
    }
    // For rail the column's own text follows the label as its value; for a flight the label says
    // it all.
    if (isYes(row, ProvCols::CONNECTINGFLIGHT))
        detail(rail ? QStringLiteral("Connection") : Translated("CONNECTING_TEXT", "Connecting Flight"),
               rail ? text(row, ProvCols::CONNECTINGFLIGHT) : QString());
    column(ProvCols::AIRCRAFTTYPE, rail ? QStringLiteral("Train Type") : QStringLiteral("Aircraft"));
    if (IsSet(moment(row, ProvCols::CHECKINTIME)))
        detail(QStringLiteral("Check-in time"), ClockText(moment(row, ProvCols::CHECKINTIME)));
    const QString duration = DurationText();
    if (!duration.isEmpty())
        detail(rail ? QStringLiteral("Duration") : QStringLiteral("Flight duration"), duration);
    column(ProvCols::MEALSERVICE, QStringLiteral("Meals"));
    column(ProvCols::AIRCRAFTLOCATOR, rail ? QStringLiteral("Locator") : QStringLiteral("Airline Locator"));
    // Taken from the reservation's columns, unlike the provider columns around it.
    column(ResCols::CONFIRMATIONNUMBER, QStringLiteral("Confirmation No"));
    column(ProvCols::DESCRIPTION, QStringLiteral("Description"));
}

// --- the other categories --------------------------------------------------------------

void TfmItinDateDepartOrderRep::PrintHotel(ReportCanvas &report)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, Translated("HOTELDESC_TEXT", "Hotel"));
    PrintLine(report, AccommodationText());
    PrintProviderAddress(report, true);
    PrintConfirmationNo(report);
    const QString details = HotelDetails();
    if (!details.isEmpty()) {
        PrintNoTime(report);
        PrintWrapped(report, details);
    }
    // A null count prints no line, but a stored 0 would be printed as a number.
    if (!isNull(row, ResCols::NOOFUNITS))
        PrintLine(report, QStringLiteral("No. of rooms: ") + QString::number(number(row, ResCols::NOOFUNITS)));
    PrintProviderRemarks(report);
    PrintCheckInTime(report);
    // DayOf of an empty moment is the day that stands for "no date", so this test leaves out the
    // check-out line when the segment has no end.
    if (DayOf(EndMoment()) > DayOf({})) {
        QString checkOut = QStringLiteral("Check-out");
        // The entry stands under the check-in day, so the date is added only when the check-out
        // falls on a different one.
        if (EndsOnAnotherDay())
            checkOut += u' ' + LongDate(EndMoment().date());
        // The clock time comes from the provider's end time, while the date comes from the
        // segment's end; either can appear without the other.
        if (IsSet(moment(row, ProvCols::ENDTIME)))
            checkOut += u' ' + ClockText(moment(row, ProvCols::ENDTIME));
        PrintLine(report, checkOut);
    }
    report.NewLine();
}

void TfmItinDateDepartOrderRep::PrintCarTransfer(ReportCanvas &report, const QString &caption)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, caption);
    PrintProviderAddress(report, true);
    PrintConfirmationNo(report);
    PrintProviderRemarks(report);
    PrintCategoryAndDescription(report);
    const QString pickUp = PickUpText();
    // The pick-up time is printed only together with a pick-up text; without the text the line is
    // skipped altogether.
    if (!pickUp.isEmpty()) {
        PrintProviderTime(report, ProvCols::STARTTIME);
        report.PrintTab(pickUp);
        report.NewLine();
    }
    // As for the hotel check-out, no end date means no drop-off line.
    if (DayOf(EndMoment()) > DayOf({})) {
        QString dropOff = QStringLiteral("Drop-off at ") + InvoicePrintFuncs::ProperCase(text(row, ProvCols::ARRIVECITYNAME)).trimmed();
        // Trimming drops the space left behind "at" when the city is empty, so only one space
        // stands before the date.
        if (EndsOnAnotherDay())
            dropOff = dropOff.trimmed() + u' ' + LongDate(EndMoment().date());
        if (IsSet(moment(row, ProvCols::ENDTIME)))
            dropOff += u' ' + ClockText(moment(row, ProvCols::ENDTIME));
        PrintLine(report, dropOff);
    }
    report.NewLine();
}

QString TfmItinDateDepartOrderRep::arrivalText(const QString &place) const
{
    QString arrive = place;
    const QDateTime end = EndMoment();
    // The validity test is needed because a missing end also differs from a dated start.
    if (end.isValid() && EndsOnAnotherDay())
        arrive += u' ' + LongDate(end.date());
    // Midnight is treated as a date without a time, so an arrival at exactly 00:00 shows no time.
    if (end.isValid() && end.time() > QTime(0, 0))
        arrive += u' ' + ClockText(end);
    // A place made of a code only arrives with a leading space: " (ROM)" becomes "(ROM)" and the
    // sentence reads "Arrive (ROM). ". If place, date and time are all absent, the result is empty
    // rather than a bare "Arrive . ".
    arrive = arrive.trimmed();
    return arrive.isEmpty() ? QString() : QStringLiteral("Arrive ") + arrive + QStringLiteral(". ");
}

void TfmItinDateDepartOrderRep::printSegmentLine(ReportCanvas &report, const QString &depart, const QString &arrive)
{
    PrintTime(report, StartMoment());
    // Both sentences bring their own ". " at the end, so they join without a separator, and either
    // may be empty. The line is printed even if both are, so the start time still shows.
    report.PrintTab(depart + arrive);
    report.NewLine();
    const QString description = text(cdsRep(), SegmentDescriptionColumn);
    if (!description.isEmpty())
        PrintLine(report, description);
    report.NewLine();
}

void TfmItinDateDepartOrderRep::PrintCruise(ReportCanvas &report)
{
    const DataSet &row = cdsRep();
    PrintTypeHeading(report, Translated("CRUISEDESC_TEXT", "Cruise"));
    // Each segment of a cruise is a row of its own; the ship's details are not repeated with every
    // one.
    PrintShipDetailsOnce(report);
    const QString startName = text(row, SegCols::STARTCITYNAME);
    // A name of "-" counts as no name. The start city is then looked up by its code.
    const QString from = (!startName.isEmpty() && startName != u"-") ? InvoicePrintFuncs::ProperCase(startName)
                                                                     : LookUpCity(text(row, SegCols::STARTCITY));
    const QString depart = from.trimmed().isEmpty() ? QString() : QStringLiteral("Depart ") + from.trimmed() + QStringLiteral(". ");
    const QString endName = text(row, SegCols::ENDCITYNAME);
    // The end place comes from the name alone. With an empty name or "-", arrivalText gets an
    // empty place and builds the sentence from the end's date and time, if there are any.
    printSegmentLine(report, depart,
                     arrivalText((!endName.isEmpty() && endName != u"-") ? InvoicePrintFuncs::ProperCase(endName) : QString()));
}

void TfmItinDateDepartOrderRep::PrintTour(ReportCanvas &report)
{
    PrintTypeHeading(report, Translated("TOURDESC_TEXT", "Tour"));
    // A tour with three segments has three rows: name, address, description and remarks are
    // printed with the first, the departure and arrival line with each of the three.
    if (FirstTimeProvider()) {
        PrintLine(report, text(cdsRep(), ProvCols::SERVICEPROVIDERNAME));
        PrintProviderAddress(report, false);
        report.NewLine();
        PrintCategoryAndDescription(report);
        PrintProviderRemarks(report);
    }
    const QString from = CityWithCode(SegCols::STARTCITYNAME, SegCols::STARTCITY);
    const QString depart = from.isEmpty() ? QString() : QStringLiteral("Depart ") + from + QStringLiteral(". ");
    const QString endName = text(cdsRep(), SegCols::ENDCITYNAME);
    const QString endCode = text(cdsRep(), SegCols::ENDCITY);
    // Builds "Name (CODE)", leaving out a part that is empty or "-". With a code only, the text
    // starts with a space, which arrivalText trims.
    QString to = (!endName.isEmpty() && endName != u"-") ? InvoicePrintFuncs::ProperCase(endName) : QString();
    if (!endCode.isEmpty() && endCode != u"-")
        to += QStringLiteral(" (") + endCode + u')';
    printSegmentLine(report, depart, arrivalText(to));
}
