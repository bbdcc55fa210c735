// The itinerary of a cruise or tour provider: a day table with the days at sea and in port
// filled in, or a list of "Depart" and "Arrive" sentences per itinerary row.

#include "features/documents/ui/tfmbaseitinrep.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"

#include "client/tdmbaselocaldatasnap.h"

#include <QLocale>

namespace {

// Stands in the arrive and depart cells of the day table for a day without a clock time.
const QString NoTime = QStringLiteral("---");

/// A port or city as printed: "-" is a blank; a name all in capitals in proper case, any other unchanged.
QString portName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("-"))
        return QStringLiteral(" ");
    // A text without letters, such as "12", equals both its upper and its lower case form. The
    // second test keeps it away from ProperCase.
    if (trimmed == trimmed.toUpper() && trimmed != trimmed.toLower())
        return InvoicePrintFuncs::ProperCase(trimmed);
    return trimmed;
}

// Midnight counts as no time entered, so a row at exactly 0:00 prints without a time.
bool hasTime(const QDateTime &moment)
{
    return moment.isValid() && moment.time() != QTime(0, 0);
}

QString timeOrDashes(const QDateTime &moment)
{
    return hasTime(moment) ? QLocale().toString(moment.time(), QLocale::ShortFormat) : NoTime;
}

/// A date counts when it is after the zero day (`after` days of it).
bool datedAfter(const QDateTime &moment, int after)
{
    // With after = 0 the first date that counts is 31 December 1899, with after = 1 it is 1
    // January 1900. An invalid moment never counts.
    return moment.isValid() && QDate(1899, 12, 30).daysTo(moment.date()) > after;
}

// A row with neither a second date nor a second city. PrintItineraryRow then counts from the row's
// own date, so no days are filled in before it.
bool standsAlone(const ProvItinRow &row)
{
    return !row.ITINDATE2.isValid() && row.ITINCITY2.isEmpty();
}

} // namespace

// Clears what PrintItineraryRow carries from row to row. FirstItin makes the next row print as a
// departure whatever its type, which gives both dates a start to count from.
void TfmBaseItinRep::ResetItineraryTrackers()
{
    FirstItin = true;
    LastArriveDate = LastDepartDate = QDate();
    LastArriveCity.clear();
    LastDepartCity.clear();
    TabNo = 0;
}

// Sets one stop for each cell that printDayRow fills: day, date, port, arrive and depart. With
// headings, the font is left at Arial 10 with bold off.
void TfmBaseItinRep::SetItineraryTabs(ReportCanvas &report, bool withHeadings)
{
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Left, 0.4);
    for (const double width : {0.6, 2.5, 1.0, 1.0})
        report.SetTab(-1, TabJustify::Left, width);
    if (!withHeadings)
        return;
    report.SetFont(QStringLiteral("Arial"), 9);
    report.SetBold(true);
    for (const char *heading : {"Day", " ", "Port", "Arrive", "Depart"})
        report.PrintTab(QString::fromLatin1(heading));
    report.Print(QStringLiteral("Description"));
    report.SetBold(false);
    report.NewLine();
    report.SetFont(QStringLiteral("Arial"), 10);
}

// With endLine false the line stops after the arrive cell and `depart` is ignored, so that a
// departure from the same port on the same day can still fill the last cell. The caller must then
// set TabNo, or the next row would run on in this line.
void TfmBaseItinRep::printDayRow(ReportCanvas &report, const QDateTime &date, const QString &port,
                                 const QString &arrive, const QString &depart, bool endLine)
{
    report.PrintTab(InvoicePrintFuncs::GetDayOfWeekAbbrev(date.date()));
    report.PrintTab(InvoicePrintFuncs::FormatDayMonth(iLang, date.date()));
    report.PrintTab(port);
    report.PrintTab(arrive);
    if (!endLine)
        return;
    report.PrintTab(depart);
    report.NewLine();
}

// Prints the days that follow `after`, not that day itself: after = 3 May and count = 2 give rows
// for 4 and 5 May. A count of zero or less prints nothing.
void TfmBaseItinRep::printFillRows(ReportCanvas &report, const QDate &after, qint64 count, const QString &port)
{
    for (qint64 day = 1; day <= count; ++day)
        printDayRow(report, QDateTime(after.addDays(day), QTime(0, 0)), port, NoTime, NoTime, true);
}

void TfmBaseItinRep::printDepartureRow(ReportCanvas &report, const ProvItinRow &row)
{
    LastDepartDate = row.ITINDATE.date();
    LastDepartCity = row.ITINNAME;
    // The opening row has no arrival before it. Taking its own date and city as the arrival lets a
    // second departure right after it count its days in port from here.
    if (FirstItin) {
        LastArriveDate = LastDepartDate;
        LastArriveCity = LastDepartCity;
    }
    FirstItin = false;
    printDayRow(report, row.ITINDATE, portName(row.ITINNAME), NoTime, timeOrDashes(row.ITINDATE), true);
    TabNo = 0;
}

// Prints the row at m_provItinRow without advancing it; past the end it does nothing. In the day
// table, type 2 is an arrival and type 1 a departure, and other types print only as the opening
// row.
void TfmBaseItinRep::PrintItineraryRow(ReportCanvas &report, bool byDate)
{
    if (m_provItinRow >= m_provItin.size())
        return;
    const ProvItinRow &row = m_provItin[m_provItinRow];
    if (!byDate) {
        printListRow(report, row);
        return;
    }
    if (FirstItin) {
        printDepartureRow(report, row);
        return;
    }
    if (row.ITINTYPE == 2) {
        // The arrival before this one had no matching departure, so its line is still open.
        if (TabNo > 0)
            report.NewLine();
        if (standsAlone(row)) {
            LastDepartDate = row.ITINDATE.date();
            LastDepartCity = row.ITINNAME;
        }
        // Departure on 3 May and arrival on 6 May give 3 days and two "At Sea" rows, for 4 and 5
        // May. Arrival on the next day gives 1 and no such row.
        const qint64 days = LastDepartDate.isValid() ? LastDepartDate.daysTo(row.ITINDATE.date()) : 0;
        if (days > 1)
            printFillRows(report, LastDepartDate, days - 1, QStringLiteral("At Sea"));
        LastArriveDate = row.ITINDATE.date();
        LastArriveCity = row.ITINNAME;
        printDayRow(report, row.ITINDATE, portName(row.ITINNAME), timeOrDashes(row.ITINDATE), QString(), false);
        // Above zero means that an arrival line is open and waits for its depart cell. The code
        // tests only whether the value is positive.
        TabNo = 5;
        return;
    }
    if (row.ITINTYPE != 1)
        return;
    const bool alone = standsAlone(row);
    if (alone)
        LastArriveDate = row.ITINDATE.date();
    const qint64 days = LastArriveDate.isValid() ? LastArriveDate.daysTo(row.ITINDATE.date()) : 0;
    // The ship or tour leaves the port of the open line on the day it arrived, so the time
    // completes that line instead of starting a new one. City names are compared without regard to
    // case.
    if (days == 0 && row.ITINNAME.toUpper() == LastArriveCity.toUpper() && TabNo > 0) {
        report.PrintTab(hasTime(row.ITINDATE) ? QLocale().toString(row.ITINDATE.time(), QLocale::ShortFormat)
                                              : QStringLiteral(" "));
        report.NewLine();
        TabNo = 0;
        LastDepartDate = row.ITINDATE.date();
        LastDepartCity = row.ITINNAME;
        return;
    }
    // A departure without a date is skipped before any line end, so an open arrival line stays
    // open for the next row.
    if (!datedAfter(row.ITINDATE, 0))
        return;
    if (TabNo > 0)
        report.NewLine();
    TabNo = 0;
    // The days between are spent in the port of the last arrival: arriving on 3 May and leaving on
    // 6 May repeats that port for 4 and 5 May, then prints the departure.
    if (days > 1)
        printFillRows(report, LastArriveDate, days - 1, portName(LastArriveCity));
    printDepartureRow(report, row);
}

// The stored name wins, and the code is looked up only when the name is blank or "-". A usable
// code follows in parentheses either way, as in "Miami (MIA)".
QString TfmBaseItinRep::cityText(const QString &name, const QString &code) const
{
    QString result;
    if (!name.trimmed().isEmpty() && name.trimmed() != QLatin1String("-")) {
        result = portName(name);
    } else if (!code.isEmpty() && code != QLatin1String("-")) {
        auto cities = CreateClientDM<TdmCityClient>(&FdmRes->DMAppServerClient());
        result = cities->LookUpCityNameByCityCode(code, QString()).trimmed();
    }
    if (!code.isEmpty() && code != QLatin1String("-"))
        result += QStringLiteral(" (") + code + u')';
    return result;
}

// Prints up to three lines: departure, arrival and description. `last` keeps the sentence built
// most recently, because the cells before the next text depend on whether that sentence was empty.
void TfmBaseItinRep::printListRow(ReportCanvas &report, const ProvItinRow &row)
{
    report.RestoreTabs(2);
    const auto blanks = [&] {
        report.PrintTab(QString(19, u' '));
        report.PrintTab(QString(29, u' '));
    };
    const auto present = [](const QString &value) { return !value.trimmed().isEmpty() && value.trimmed() != QLatin1String("-"); };
    const auto moveText = [&](const QString &lead, const QString &city, const QDateTime &moment) {
        return lead + city + (hasTime(moment) ? QStringLiteral(" at ") + QLocale().toString(moment.time(), QLocale::ShortFormat) : QString())
            + QStringLiteral(". ");
    };
    // Exactly what moveText returns without a city and a time. Comparing with it suppresses a
    // sentence that would say nothing.
    const QString emptyDepart = QStringLiteral("Depart . ");
    const QString emptyArrive = QStringLiteral("Arrive . ");
    QString last;
    if (present(row.STARTCITYNAME) || present(row.STARTCITY) || datedAfter(row.STARTDATETIME, 0)) {
        last = moveText(QStringLiteral("Depart "), cityText(row.STARTCITYNAME, row.STARTCITY), row.STARTDATETIME);
        if (last != emptyDepart) {
            // A date one day after the zero day is enough to build the sentence, but not to print
            // a day and date beside it.
            if (datedAfter(row.STARTDATETIME, 1)) {
                report.PrintTab(PadTime(InvoicePrintFuncs::GetDayName(iLang, row.STARTDATETIME.date())));
                report.PrintTab(PadTime(QLocale().toString(row.STARTDATETIME.date(), QStringLiteral("d MMM yyyy"))));
            } else {
                blanks();
            }
            report.PrintTab(last);
            report.NewLine();
        }
    }
    if (present(row.ENDCITYNAME) || present(row.ENDCITY) || datedAfter(row.ENDDATETIME, 0)) {
        const QString arrive = moveText(QStringLiteral("Arrive "), cityText(row.ENDCITYNAME, row.ENDCITY), row.ENDDATETIME);
        // A move within one day shows its date once, on the departure line. Without a start date
        // the arrival prints its own, since an invalid date differs from a valid one.
        const bool otherDay = row.STARTDATETIME.date() != row.ENDDATETIME.date() && datedAfter(row.ENDDATETIME, 1);
        if (arrive != emptyArrive) {
            report.RestoreTabs(2);
            if (otherDay) {
                report.PrintTab(PadTime(InvoicePrintFuncs::GetDayName(iLang, row.ENDDATETIME.date())));
                report.PrintTab(PadTime(QLocale().toString(row.ENDDATETIME.date(), QStringLiteral("d MMM yyyy"))));
            } else if (last != emptyDepart) {
                blanks();
            }
            report.PrintTab(arrive);
            report.NewLine();
        }
        last = arrive;
    }
    if (!row.DESCRIPTION.isEmpty()) {
        report.RestoreTabs(2);
        // Two blank cells put the description below the sentence text. After an empty sentence it
        // starts in the first cell.
        if (last != emptyDepart && last != emptyArrive)
            blanks();
        report.PrintTab(row.DESCRIPTION);
        report.NewLine();
    }
}
