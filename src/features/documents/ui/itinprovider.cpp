// The block of one service provider in an itinerary: its name, address and the detail lines of
// its travel category in whole sentences, then the travelers' seats and classes.

#include "features/documents/client/documentrows.h"
#include "features/documents/client/itinerarytexts.h"
#include "features/documents/ui/tfmbaseitinrep.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"

#include "util/lookupstring.h"

#include <QLocale>

using namespace InvoiceRows;
namespace ProvCols = RescardsTables::RescardProviderCols;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace ProvPassCols = RescardsTables::ResProvPassengersCols;

namespace {

/// A date counts when its day is after the zero day; a time when it is set.
QDate setDate(const DataSet &rows, QStringView column)
{
    // An unset date comes back as an invalid QDate, which printDayDate turns into blank cells, so
    // callers need to test only isValid().
    const QDateTime value = moment(rows, column);
    return value.isValid() && value.date() > QDate(1899, 12, 30) ? value.date() : QDate();
}

// Empty for a null value and for midnight. Callers choose their wording without a time by testing
// for the empty string; the date part of the column is ignored.
QString timeText(const DataSet &rows, QStringView column)
{
    const QDateTime value = moment(rows, column);
    if (!value.isValid() || value.time() == QTime(0, 0))
        return {};
    return QLocale().toString(value.time(), QLocale::ShortFormat);
}

// Keeps a suffix such as " (Fax)" or a full stop from being printed alone when the value is empty.
QString suffixed(const QString &value, const QString &suffix)
{
    return value.isEmpty() ? QString() : value + suffix;
}

} // namespace

QString TfmBaseItinRep::PadTime(const QString &text) const
{
    // The date serves only to get a day name: 1 January 2027 is a Friday, so PadTime receives the
    // word for Friday in the report's language along with the text.
    return ItineraryTexts::PadTime(text, InvoicePrintFuncs::GetDayName(iLang, QDate(2027, 1, 1)));
}

QString TfmBaseItinRep::dayCell(const QDate &date) const
{
    return PadTime(InvoicePrintFuncs::GetDayName(iLang, date));
}

QString TfmBaseItinRep::dateCell(const QDate &date) const
{
    return PadTime(QLocale().toString(date, QStringLiteral("d MMM yyyy")));
}

// Fills two cells in either case, so that the caller's next PrintTab lands in the text column.
// Passing an invalid date is the way to ask for blank cells. Only those depend on airOrRail: 14
// and 24 spaces for air and rail, 19 and 29 for the rest.
void TfmBaseItinRep::printDayDate(ReportCanvas &report, const QDate &date, bool airOrRail)
{
    if (date.isValid()) {
        report.PrintTab(dayCell(date));
        report.PrintTab(dateCell(date));
        return;
    }
    report.PrintTab(QString(airOrRail ? 14 : 19, u' '));
    report.PrintTab(QString(airOrRail ? 24 : 29, u' '));
}

// The block runs from the left margin over a width of 7.0 and does not depend on the tab stops in
// force.
void TfmBaseItinRep::printTextLines(ReportCanvas &report, const QString &text)
{
    report.PrintMemo(text, TabJustify::Left, report.LeftMargin, report.LeftMargin + 7.0, true);
}

// Prints the provider on which cdsResvtnProv stands, without moving the data set. The methods
// called from here read that same row, so the position must not change while the block is printed.
void TfmBaseItinRep::PrintProvider(ReportCanvas &report)
{
    DataSet &provider = FdmRes->cdsResvtnProv();
    if (provider.eof() || provider.isEmpty())
        return;
    report.SetBold(true);
    report.PrintCenter(text(provider, ProvCols::SERVICEPROVIDERNAME), report.PageWidth() / 2);
    report.SetBold(false);
    report.NewLine();
    report.RestoreTabs(3);
    // Air and rail share one method and differ by its flag; 3 and 7 share the car block, 9 and 10
    // the fee block. For a category not listed, the name printed above is the whole block.
    switch (number(provider, ProvCols::TRAVELCATEGORY_LINKNO)) {
    case 1: printAirRail(report, false); break;
    case 2: printHotel(report); break;
    case 3:
    case 7: printCar(report); break;
    case 4: printCruise(report); break;
    case 5: printTour(report); break;
    case 6: printAirRail(report, true); break;
    case 8: printInsurance(report); break;
    case 9:
    case 10: printFee(report); break;
    default: break;
    }
}

// Prints nothing unless the provider row asks for its address.
void TfmBaseItinRep::printProviderAddress(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    if (!isYes(provider, ProvCols::PRINTPROVADDR))
        return;
    const auto line = [&](const QString &value) {
        // The parts are joined with blanks, so a line whose parts are all empty is not an empty
        // string. Trimming before the test keeps such a line from taking up space.
        if (value.trimmed().isEmpty())
            return;
        report.PrintCenter(value.trimmed(), report.PageWidth() / 2);
        report.NewLine();
    };
    line(text(provider, ProvCols::ADDRLINE1) + u' ' + text(provider, ProvCols::ADDRLINE2));
    line(text(provider, ProvCols::ADDRCITY) + u' ' + text(provider, ProvCols::ADDRSTATE) + u' '
         + text(provider, ProvCols::ADDRZIP) + u' ' + text(provider, ProvCols::ADDRCOUNTRY));
    line(suffixed(text(provider, ProvCols::ADDRPHONE), QStringLiteral(" (Phone)")));
    line(suffixed(text(provider, ProvCols::ADDRFAX), QStringLiteral(" (Fax)")));
}

// Prints the departure, the arrival, up to three lines of facts, the free texts and last the
// travelers. `rail` changes the wording, for instance by dropping "Airport", while the layout
// stays the same.
void TfmBaseItinRep::printAirRail(ReportCanvas &report, bool rail)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    report.RestoreTabs(2);
    const QDate start = setDate(provider, ProvCols::STARTDATE);
    const QDate end = setDate(provider, ProvCols::ENDDATE);
    // Name and code give "Miami (MIA)", a name alone gives "Miami". With a code alone, the final
    // trim removes the leading blank and leaves "(MIA)".
    const auto city = [&](QStringView name, QStringView code) {
        QString result = InvoicePrintFuncs::ProperCase(text(provider, name).trimmed());
        const QString cityCode = text(provider, code).trimmed();
        // "0" marks a city that was never entered.
        if (!cityCode.isEmpty() && cityCode != QLatin1String("0"))
            result += QStringLiteral(" (") + cityCode + u')';
        return result.trimmed();
    };
    const auto sentence = [](const QString &value) { return value.trimmed().isEmpty() ? QString() : value.trimmed() + QStringLiteral(". "); };

    QString depart = city(ProvCols::DEPARTCITYNAME, ProvCols::DEPARTCITYCODE);
    if (!depart.isEmpty())
        depart = QStringLiteral("Depart ") + depart + (rail ? QString() : QStringLiteral(" Airport"));
    const QString startTime = timeText(provider, ProvCols::STARTTIME);
    if (!startTime.isEmpty())
        depart += QStringLiteral(" at ") + startTime;
    const QString flight = text(provider, ProvCols::FLIGHTNO);
    // The flight word can be replaced through LookupString, with "Flight" as the default; the
    // train wording is fixed.
    if (!flight.isEmpty())
        depart += rail ? QStringLiteral(" on Train ") + flight
                       : QStringLiteral(" on ") + LookupString(QStringLiteral("FLIGHT_TEXT"), QStringLiteral("Flight"))
                + u' ' + flight;
    // Closes the sentence before the terminal is added as one of its own: "Depart Miami (MIA)
    // Airport at 9:15 on Flight 123. Terminal 4. " Without a city the text begins with a blank,
    // which is trimmed here.
    depart = sentence(depart);
    if (!text(provider, ProvCols::CHECKINTERMINAL).isEmpty())
        depart += QStringLiteral("Terminal ") + text(provider, ProvCols::CHECKINTERMINAL) + QStringLiteral(". ");
    // A start date alone is enough for a line; the text cell is then left out.
    if (!depart.isEmpty() || start.isValid()) {
        printDayDate(report, start, true);
        if (!depart.isEmpty())
            report.PrintTab(depart);
        report.NewLine();
    }

    QString arrive = city(ProvCols::ARRIVECITYNAME, ProvCols::ARRIVECITYCODE);
    if (!arrive.isEmpty())
        arrive = QStringLiteral("Arrive ") + arrive + (rail ? QString() : QStringLiteral(" Airport"));
    const QString endTime = timeText(provider, ProvCols::ENDTIME);
    if (!endTime.isEmpty())
        arrive += QStringLiteral(" at ") + endTime;
    arrive = sentence(arrive);
    if (!text(provider, ProvCols::CHECKOUTTERMINAL).isEmpty())
        arrive += QStringLiteral("Terminal ") + text(provider, ProvCols::CHECKOUTTERMINAL) + QStringLiteral(". ");
    // The arrival shows its date only when it falls on another day than the departure. Such a date
    // prints a line even without any arrival text, while on the same day the line gets blank cells
    // and needs text to appear.
    const bool otherDay = end.isValid() && end != start;
    if (!arrive.isEmpty() || otherDay) {
        report.RestoreTabs(2);
        printDayDate(report, otherDay ? end : QDate(), true);
        if (!arrive.isEmpty())
            report.PrintTab(arrive);
        report.NewLine();
    }

    QString facts;
    if (isYes(provider, ProvCols::CONNECTINGFLIGHT))
        facts += rail ? QStringLiteral("Connection: ") + text(provider, ProvCols::CONNECTINGFLIGHT) + QStringLiteral(". ")
                      : LookupString(QStringLiteral("CONNECTING_TEXT"), QStringLiteral("Connecting Flight"))
                + QStringLiteral(". ");
    facts += suffixed(text(provider, ProvCols::AIRCRAFTTYPE), rail ? QStringLiteral(" Train Type. ") : QStringLiteral(" Aircraft. "));
    const QString checkIn = timeText(provider, ProvCols::CHECKINTIME);
    if (!checkIn.isEmpty())
        facts += QStringLiteral("Check-in at ") + checkIn + QStringLiteral(". ");
    // Null means that the number of stops is unknown and prints nothing, whereas a stored 0 prints
    // "Non-stop". Without the null test the two could not be told apart.
    if (!isNull(provider, ProvCols::NOOFSTOPS)) {
        const qint64 stops = number(provider, ProvCols::NOOFSTOPS);
        facts += stops == 0 ? QStringLiteral("Non-stop. ")
            : stops == 1    ? QStringLiteral("1 stop. ")
                            : QString::number(stops) + QStringLiteral(" stops. ");
    }
    QString duration;
    // An empty phrase means that there is no duration to print, so the sentence is left out.
    const QString phrase = ItineraryTexts::DurationPhrase(text(provider, ProvCols::FLIGHTLENGTH));
    if (!phrase.isEmpty())
        duration = (rail ? QStringLiteral("Duration is %1.") : QStringLiteral("Flight duration is %1.")).arg(phrase);
    const QString meals = text(provider, ProvCols::MEALSERVICE);
    if (!meals.isEmpty())
        duration += QStringLiteral("Meals: ") + meals + QStringLiteral(". ");
    QString locator;
    const QString airlineLocator = text(provider, ProvCols::AIRCRAFTLOCATOR);
    if (!airlineLocator.isEmpty())
        locator += (rail ? QStringLiteral("Locator ") : QStringLiteral("Airline Locator ")) + airlineLocator + QStringLiteral(". ");
    if (number(provider, ProvCols::SEGMENTMILEAGE) > 0)
        locator += QStringLiteral("Mileage: ") + QString::number(number(provider, ProvCols::SEGMENTMILEAGE)) + QStringLiteral(". ");
    // Each group gets its own line under the text column, in this order, and an empty group takes
    // no line.
    for (const QString &line : {facts, duration, locator}) {
        if (line.isEmpty())
            continue;
        report.RestoreTabs(2);
        printDayDate(report, QDate(), true);
        report.PrintTab(line);
        report.NewLine();
    }
    // PrintMemo takes positions rather than tab stops, so the start is worked out here: 2.05 to
    // the right of the left margin, with a width of 5.5.
    const double textStart = report.LeftMargin + 0.8 + 1.25;
    for (const QStringView column : {QStringView(ProvCols::MISCELLANEOUS), QStringView(ProvCols::DESCRIPTION)}) {
        const QString value = text(provider, column);
        if (!value.isEmpty())
            report.PrintMemo(value, TabJustify::Left, textStart, textStart + 5.5, true);
    }
    report.NewLine();
    printProviderTravelers(report);
}

// Prints the address, one paragraph about the stay, and then a check-in and a check-out line.
// Those two lines appear even when dates or times are missing.
void TfmBaseItinRep::printHotel(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    printProviderAddress(report);
    report.NewLine();
    report.RestoreTabs(3);
    const QDate start = setDate(provider, ProvCols::STARTDATE);
    const QDate end = setDate(provider, ProvCols::ENDDATE);
    // A stay from 10 to 13 May gives 3 nights. If either date is missing the count is 0, and the
    // sentence is printed all the same.
    const qint64 nights = start.isValid() && end.isValid() ? start.daysTo(end) : 0;
    const TKSGlobalSettings *settings = FdmRes->GlobalSettings();
    // Without settings, the plural "Accommodations have been" is used.
    const bool australia = settings && settings->DBCountryCode() == TCountryCodeType::Ver_Australia;
    // The confirmation status comes from the reservation, not from the provider row: 2 reads
    // "reserved", any other value "quoted".
    const bool reserved = number(FdmRes->cdsResvtn(), ResCols::RESCONFSTATUS_LINKNO) == 2;
    QString sentence = (australia ? QStringLiteral("Accommodation has been ") : QStringLiteral("Accommodations have been "))
        + (reserved ? QStringLiteral("reserved") : QStringLiteral("quoted")) + QStringLiteral(" for ")
        + QString::number(nights) + (nights <= 1 ? QStringLiteral(" night.  ") : QStringLiteral(" nights.  "));
    const QString category = text(provider, ProvCols::CATEGORY);
    if (!category.isEmpty())
        sentence += QStringLiteral("Room Type ") + category + QStringLiteral(". ");
    sentence += suffixed(text(provider, ProvCols::BEDDING), QStringLiteral(". "));
    // The column has three states: "T" and "F" each print a request, and any other value, empty
    // included, prints nothing.
    const QString smoking = text(provider, ProvCols::SMOKING);
    if (smoking == QLatin1String("T"))
        sentence += QStringLiteral("Smoking requested. ");
    else if (smoking == QLatin1String("F"))
        sentence += QStringLiteral("Non-Smoking requested. ");
    sentence += text(provider, ProvCols::DESCRIPTION);
    printTextLines(report, sentence);
    report.NewLine();
    const QString in = timeText(provider, ProvCols::STARTTIME);
    const QString out = timeText(provider, ProvCols::ENDTIME);
    report.RestoreTabs(2);
    printDayDate(report, start, false);
    // A missing time changes only the wording; the date cells before it are printed either way.
    report.PrintTab(in.isEmpty() ? QStringLiteral("Check-in.  ") : QStringLiteral("Check-in time is at ") + in + QStringLiteral(".  "));
    report.NewLine();
    report.RestoreTabs(2);
    printDayDate(report, end, false);
    report.PrintTab(out.isEmpty() ? QStringLiteral("Check-out.  ")
                                  : QStringLiteral("Check-out time is at ") + out + QStringLiteral(".  "));
    report.NewLine();
}

void TfmBaseItinRep::printCar(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    printProviderAddress(report);
    report.RestoreTabs(3);
    QString details = suffixed(text(provider, ProvCols::CATEGORY), QStringLiteral(". "));
    // At this point `details` holds the category alone, so the lead word appears only when there
    // is a category. Adding the description first would put "Category" in front of it.
    if (!details.isEmpty())
        details.prepend(QStringLiteral("Category "));
    details += suffixed(text(provider, ProvCols::DESCRIPTION), QStringLiteral(". "));
    if (!details.isEmpty()) {
        printTextLines(report, details);
        report.NewLine();
        report.NewLine();
    }
    // Builds the pick-up and the drop-off line alike. With time and city it reads "Pick-up time is
    // 9:00 at Miami.", with neither it is just "Pick-up."; the line is printed in each case.
    const auto line = [&](QStringView date, QStringView time, QStringView city, const QString &withTime,
                          const QString &without) {
        report.RestoreTabs(2);
        printDayDate(report, setDate(provider, date), false);
        const QString at = timeText(provider, time);
        const QString place = text(provider, city);
        report.PrintTab((at.isEmpty() ? without : withTime + at)
                        + (place.isEmpty() ? QStringLiteral(".") : QStringLiteral(" at ") + place + u'.'));
        report.NewLine();
    };
    line(ProvCols::STARTDATE, ProvCols::STARTTIME, ProvCols::DEPARTCITYNAME, QStringLiteral("Pick-up time is "),
         QStringLiteral("Pick-up"));
    line(ProvCols::ENDDATE, ProvCols::ENDTIME, ProvCols::ARRIVECITYNAME, QStringLiteral("Drop-off time is "),
         QStringLiteral("Drop-off"));
}

// Prints no address, unlike the hotel, car, tour, insurance and fee blocks. The cabin details
// follow in a fixed order, and values that are empty are skipped.
void TfmBaseItinRep::printCruise(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    report.RestoreTabs(3);
    QString sentence;
    const QString smoking = text(provider, ProvCols::SMOKING);
    if (smoking == QLatin1String("T"))
        sentence += QStringLiteral("Smoking requested.  ");
    else if (smoking == QLatin1String("F"))
        sentence += QStringLiteral("Non-Smoking requested.  ");
    const QString category = text(provider, ProvCols::CATEGORY);
    if (!category.isEmpty()) {
        sentence += QStringLiteral("Category ") + category + QStringLiteral(".  ");
        printTextLines(report, sentence);
        // With a category, the smoking request and the category form a block of their own and the
        // text starts again. Without one, the smoking request stays in `sentence` and leads the
        // cabin details.
        sentence.clear();
    }
    // Appends to `sentence`, so the order of the calls below is the printed order.
    const auto add = [&](const QString &lead, QStringView column, const QString &tail) {
        const QString value = text(provider, column);
        if (!value.isEmpty())
            sentence += lead + value + tail;
    };
    add(QStringLiteral("Deck "), ProvCols::SHIPDECK, QStringLiteral(".  "));
    add(QStringLiteral("Cabin No. "), ProvCols::CABINROOM, QStringLiteral(".  "));
    add(QString(), ProvCols::BEDDING, QStringLiteral(". "));
    add(QStringLiteral("Dining-"), ProvCols::DINING, QStringLiteral(".  "));
    add(QString(), ProvCols::DESCRIPTION, QStringLiteral(".  "));
    if (!sentence.isEmpty())
        printTextLines(report, sentence);
}

// Prints the category on its own line and the description as a block. The two line ends at the
// close are printed even when both are empty.
void TfmBaseItinRep::printTour(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    printProviderAddress(report);
    report.RestoreTabs(3);
    const QString category = text(provider, ProvCols::CATEGORY);
    if (!category.isEmpty())
        report.Println(category);
    const QString description = text(provider, ProvCols::DESCRIPTION);
    if (!description.isEmpty())
        printTextLines(report, description);
    report.NewLine();
    report.NewLine();
}

// Prints two lines: the start date with the amounts, then the end date with the description.
// Without any date both lines use tab set 3 and have no day and date cells.
void TfmBaseItinRep::printInsurance(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    printProviderAddress(report);
    const QDate start = setDate(provider, ProvCols::STARTDATE);
    const QDate end = setDate(provider, ProvCols::ENDDATE);
    const bool dated = start.isValid() || end.isValid();
    // An end date without a start date also counts as different, so the first line gets blank
    // cells and the second the end date.
    const bool differ = end.isValid() && end != start;
    report.RestoreTabs(dated ? 2 : 3);
    if (start.isValid()) {
        report.PrintTab(dayCell(start));
        // For cover from 1 to 15 June the date cell reads "1 Jun 2027 to " and the end date stands
        // below it. The words are added before padding, so they are part of the padded text.
        report.PrintTab(PadTime(QLocale().toString(start, QStringLiteral("d MMM yyyy")) + (differ ? QStringLiteral(" to ") : QString())));
    } else if (dated) {
        printDayDate(report, QDate(), false);
    }
    QString amounts;
    // Amounts of zero are left out. The cell is printed even if both are missing, and the line
    // still carries the start date.
    if (DocumentRows::cents(provider, ProvCols::MAXCOVEREGE) > 0)
        amounts += InvoicePrintFuncs::FormatCentsAmount(DocumentRows::cents(provider, ProvCols::MAXCOVEREGE)) + QStringLiteral(" Maximum coverage.  ");
    if (DocumentRows::cents(provider, ProvCols::DEDUCTIBLES) > 0)
        amounts += InvoicePrintFuncs::FormatCentsAmount(DocumentRows::cents(provider, ProvCols::DEDUCTIBLES)) + QStringLiteral(" Deductible.  ");
    report.PrintTab(amounts);
    report.NewLine();
    // The same tab set as on the first line, so that the description stands under the amounts.
    report.RestoreTabs(dated ? 2 : 3);
    // When the end date equals the start or is missing, it is not repeated; blank cells keep the
    // description in its column.
    if (differ)
        printDayDate(report, end, false);
    else if (dated)
        printDayDate(report, QDate(), false);
    report.PrintTab(text(provider, ProvCols::DESCRIPTION));
    report.NewLine();
}

// A fee has no dates, times or amounts here, only the optional address and the description.
void TfmBaseItinRep::printFee(ReportCanvas &report)
{
    printProviderAddress(report);
    report.RestoreTabs(3);
    report.PrintTab(text(FdmRes->cdsResvtnProv(), ProvCols::DESCRIPTION));
    report.NewLine();
}

// Called from the air and rail block. It walks cdsProvPass from the first row and leaves it at the
// end, so a caller that needs its earlier position must restore it. Travelers without status,
// class, seat and seat type get no line.
void TfmBaseItinRep::printProviderTravelers(ReportCanvas &report)
{
    DataSet &travelers = FdmRes->cdsProvPass();
    bool first = true;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        const QString status = text(travelers, ProvPassCols::STATUS);
        const QString cls = text(travelers, ProvPassCols::CLASSOFSERVICE);
        const QString seat = text(travelers, ProvPassCols::SEATNO);
        const QString seatType = text(travelers, ProvPassCols::SEATTYPE);
        if (status.isEmpty() && cls.isEmpty() && seat.isEmpty() && seatType.isEmpty())
            continue;
        // The stops are set anew for every traveler, after the lead word, which is printed with
        // Print and not into a cell.
        report.ClearTabs();
        if (first) {
            report.Print(QString(19, u' ') + QStringLiteral("Traveler:"));
            // Cleared only when a line is really printed, so that skipped travelers do not use up
            // the "Traveler:" lead.
            first = false;
        }
        AddTab(report, 2.05, 1.25);
        AddTab(report, 3.0, 4.0);
        report.PrintTab(GetPassengerName(number(travelers, ProvPassCols::RESCARDPASSENGER_LINKNO)));
        // Status "Confirmed", class "Y", seat "12A" and seat type "Window" give "Confirmed. Y.
        // Seat No. 12A (Window). "
        QString seatText = suffixed(status, QStringLiteral(". ")) + suffixed(cls, QStringLiteral(". "));
        if (!seat.isEmpty())
            seatText += QStringLiteral("Seat No. ") + seat;
        if (!seatType.isEmpty())
            seatText += QStringLiteral(" (") + seatType + QStringLiteral("). ");
        report.PrintTab(seatText);
        report.NewLine();
    }
}
