// The day-by-day itineraries' common run: the rows from the report module, day and category
// headings, the insurance options after the last day, and the parts both orderings print with.

#include "features/documents/ui/tfmitindaybydayrep.h"

#include "features/documents/client/documentrows.h"
#include "features/documents/client/itinerarytexts.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"

#include "client/tkscache.h"
#include "client/tdmbaselocaldatasnap.h"
#include "util/dateroutines.h"
#include "util/lookupstring.h"

#include <QLocale>

using namespace InvoiceRows;
namespace ProvCols = RescardsTables::RescardProviderCols;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace ProvPassCols = RescardsTables::ResProvPassengersCols;
namespace CardPassCols = RescardsTables::RescardPassengersCols;
namespace TravelerCols = ProfilesTables::PassengerCols;

namespace {

// The names the itinerary rows give the reservation's and the provider's own columns.
constexpr QStringView ResCategoryColumn = u"RESTRAVELCAT";
// One row carries both categories and they can differ: the reservation's decides whether the row
// is skipped as a service fee, the provider's picks the printer and the type heading.
constexpr QStringView ProvCategoryColumn = u"SPTRAVELCAT";
constexpr QStringView ProvStartColumn = u"SP_STARTDATE";
constexpr QStringView ProvEndColumn = u"SP_ENDDATE";
constexpr QStringView ProvRemarksColumn = u"SP_REMARKS";

// Stands for "no date" throughout. DayOf maps invalid and earlier dates to it too, so day
// comparisons need no separate check for null.
const QDate DayZero(1899, 12, 30);
// The time column of a line without a time.
const QString BlankTimeColumn(19, u' ');

// An empty value stays empty instead of becoming a bare suffix, so callers can test the result or
// append it unconditionally.
QString withSuffix(const QString &value, const QString &suffix)
{
    return value.isEmpty() ? QString() : value + suffix;
}

} // namespace

TfmItinDayByDayRep::TfmItinDayByDayRep(QWidget *parent)
    : TfmBaseItinRep(parent)
{
}

// Defaulted here and not in the header, because deleting the unique_ptr's TdmRescardReportClient
// needs the complete type, which the header only forward-declares.
TfmItinDayByDayRep::~TfmItinDayByDayRep() = default;

// --- the run ---------------------------------------------------------------------------

void TfmItinDayByDayRep::rsItineraryReportBefore(ReportCanvas &report)
{
    TfmBaseItinRep::rsItineraryReportBefore(report);
    // The module is created on the first run and kept for later ones, so whatever a run leaves in
    // it has to be reset here.
    if (!m_module)
        m_module = CreateClientDM<TdmRescardReportClient>(&FdmRes->DMAppServerClient());
    // The query may still be open from an earlier run. It is closed before the descendant prepares
    // it and opened only once PrepareRows is done.
    m_module->MainQuery().close();
    PrepareRows(*m_module);
    // A plain pointer to the opened rows, not owned here. cdsRep() dereferences it without a
    // check, so the row helpers can be used only from this point on.
    m_rows = &m_module->OpenQuery(m_module->MainQuery());
    // State of one run. Left over, the old insurance texts would print again and ships already
    // listed would lose their details.
    AddOptions.clear();
    PrintedProvList.clear();
    // Together with PrevType this means "no heading yet": undated rows at the start match DayZero
    // and open no day, while the first type heading still prints.
    LastDateTime = DayZero;
    PrevType = -1;
}

void TfmItinDayByDayRep::rsItineraryBodyBefore(ReportCanvas &report)
{
    // Prints the first day's heading ahead of the rows. PrintDayHeading records the day, so the
    // first row finds it already open and does not print it twice.
    TfmBaseItinRep::rsItineraryBodyBefore(report);
    m_rows->first();
    if (m_rows->eof())
        return;
    const int category = ReservationCategory();
    // Neither category should open a day here: service-fee reservations are skipped and insurance
    // is deferred to the end. The first row that does print then opens its own day.
    if (category != Insurance && category != ServiceFee)
        PrintDayHeading(report, RowDay());
}

void TfmItinDayByDayRep::PrintBody(ReportCanvas &report)
{
    // Insurance rows only add to AddOptions during this loop, so the footer has to come after it.
    for (m_rows->first(); !m_rows->eof(); m_rows->next())
        rsItineraryRowPrint(report);
    rsItineraryReportFooter(report);
}

void TfmItinDayByDayRep::rsItineraryRowPrint(ReportCanvas &report)
{
    // Must come before the day check, or a skipped row could open a day with nothing under it. A
    // service-fee provider on another category's reservation passes here and is handled in
    // PrintRow.
    if (ReservationCategory() == ServiceFee)
        return;
    const QDate day = RowDay();
    // Only the last heading's day is compared, so the rows must come sorted by day: days 3, 5, 3
    // would give three headings. An insurance row prints nothing in place and leaves LastDateTime
    // alone; if it is the first row of day 5, the next printing row of day 5 still gets the
    // heading.
    if (day != LastDateTime && ProviderCategory() != Insurance)
        PrintDayHeading(report, day);
    // PrintDayHeading switches to tab set 4, so the set for rows has to be restored before each
    // row.
    report.RestoreTabs(5);
    PrintRow(report);
}

void TfmItinDayByDayRep::rsItineraryReportFooter(ReportCanvas &report)
{
    report.NewLine();
    // The join is only a test for any visible text; entries that are all blank print nothing.
    if (!AddOptions.join(QString()).trimmed().isEmpty())
        RPPFuncs::PrintMultiLineText(report, AddOptions.join(u'\n'), TabJustify::Left, report.LeftMargin,
                                     report.PageWidth() - report.RightMargin);
}

void TfmItinDayByDayRep::rsItineraryReportAfter(ReportCanvas &report)
{
    if (FInvSettings.IncludeRemarks) {
        const QString remarks = GetInvoiceRemarks();
        if (!remarks.isEmpty())
            RPPFuncs::PrintMultiLineText(report, remarks, TabJustify::Left, report.LeftMargin,
                                         report.PageWidth() - report.RightMargin);
    }
    // Closes the rows but keeps the module for another run.
    m_module->MainQuery().close();
    TfmBaseItinRep::rsItineraryReportAfter(report);
}

void TfmItinDayByDayRep::PrintRow(ReportCanvas &report)
{
    // Travel segments reach the descendant for every row, as a start and an end may print
    // differently. Insurance, fees and miscellaneous items print or collect only on the start row,
    // so an ordering that lists a segment twice still shows them once. An unknown category prints
    // nothing.
    switch (ProviderCategory()) {
    case Air: PrintAirRail(report, false); break;
    case Hotel: PrintHotel(report); break;
    case Car: PrintCarTransfer(report, Translated("CARDESC_TEXT", "Car")); break;
    case Cruise: PrintCruise(report); break;
    case Tour: PrintTour(report); break;
    case Rail: PrintAirRail(report, true); break;
    case Transportation: PrintCarTransfer(report, Translated("TRANSPORATION_TEXT", "Transportation")); break;
    case Insurance:
        if (IsStartRow())
            AddInsuranceOptions();
        break;
    case ServiceFee:
        // Both conditions are needed: the first avoids a repeat under the end day, the second lets
        // a descendant leave these fees out entirely.
        if (IsStartRow() && PrintsServiceFeeProviders())
            PrintMiscFee(report, Translated("AGENCYFEE_TEXT", "Agency Fee"));
        break;
    case Miscellaneous:
        if (IsStartRow())
            PrintMiscFee(report, Translated("MISCDESC_TEXT", "Miscellaneous"));
        break;
    default: break;
    }
}

// --- the row ---------------------------------------------------------------------------

int TfmItinDayByDayRep::ProviderCategory() const
{
    return int(number(cdsRep(), ProvCategoryColumn));
}

int TfmItinDayByDayRep::ReservationCategory() const
{
    return int(number(cdsRep(), ResCategoryColumn));
}

QString TfmItinDayByDayRep::StatusWord() const
{
    return number(cdsRep(), ResCols::RESCONFSTATUS_LINKNO) == 2 ? QStringLiteral("reserved") : QStringLiteral("quoted");
}

QDate TfmItinDayByDayRep::DayOf(const QDateTime &moment)
{
    // Drops the time and folds every date up to day 0 into DayZero, so two moments without a date
    // compare equal.
    return moment.isValid() && moment.date() > DayZero ? moment.date() : DayZero;
}

bool TfmItinDayByDayRep::IsSet(const QDateTime &moment)
{
    // A time stored without a date sits on day 0 and counts as set: 30 December 1899 09:15 is set,
    // 30 December 1899 00:00 is not.
    return moment.isValid() && (moment.date() > DayZero || moment.time() > QTime(0, 0));
}

QString TfmItinDayByDayRep::LongDate(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("d MMMM yyyy"));
}

QString TfmItinDayByDayRep::ClockText(const QDateTime &moment)
{
    // AP makes the hour run on the 12-hour clock: 14:05 gives "2:05 PM". The AM/PM words follow
    // the default locale.
    return QLocale().toString(moment.time(), QStringLiteral("h:mm AP"));
}

void TfmItinDayByDayRep::PrintDayHeading(ReportCanvas &report, const QDate &day)
{
    // Recorded even when no heading prints, so that further rows of the same undated day do not
    // come back here.
    LastDateTime = day;
    report.RestoreTabs(4);
    // Day 1 is the empty date of the rows: it opens a day without a heading.
    if (day > DayZero.addDays(1)) {
        report.SetFont(QStringLiteral("Arial"), 11);
        // Works on a copy of the current font so that both styles are set at once.
        ReportFont boldItalic = report.Font();
        boldItalic.style |= BoldStyle | ItalicStyle;
        report.SetFont(boldItalic);
        report.PrintTab(DateRoutines::DayName(day) + QString(5, u' '));
        report.PrintTab(LongDate(day));
        report.NewLine();
        report.NewLine();
    }
    // Setting the font by name and size takes bold and italic off.
    report.SetFont(QStringLiteral("Arial"), 10);
    // A new day starts a new run of categories: a hotel that follows yesterday's hotel gets its
    // type heading again.
    PrevType = -1;
}

void TfmItinDayByDayRep::PrintTypeHeading(ReportCanvas &report, const QString &caption)
{
    // Only the heading printed last counts: air, hotel, air within one day gives three headings,
    // while air, air gives one.
    if (ProviderCategory() == PrevType)
        return;
    report.SetBold(true);
    report.PrintTab(BlankTimeColumn);
    report.PrintTab(caption);
    report.NewLine();
    report.SetBold(false);
    PrevType = ProviderCategory();
}

QString TfmItinDayByDayRep::GetTimeText(const QDateTime &moment) const
{
    // Looks at the time of day alone, so midnight counts as no time even when the moment has a
    // date. PrintProviderTime tests with IsSet instead and prints a dated midnight as 12:00 AM.
    if (!moment.isValid() || moment.time() <= QTime(0, 0))
        return BlankTimeColumn;
    return ClockText(moment);
}

void TfmItinDayByDayRep::PrintTime(ReportCanvas &report, const QDateTime &moment)
{
    report.PrintTab(PadTime(GetTimeText(moment)));
}

QString TfmItinDayByDayRep::Translated(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

void TfmItinDayByDayRep::PrintNoTime(ReportCanvas &report)
{
    report.PrintTab(BlankTimeColumn);
}

void TfmItinDayByDayRep::PrintLine(ReportCanvas &report, const QString &text)
{
    PrintNoTime(report);
    report.PrintTab(text);
    report.NewLine();
}

void TfmItinDayByDayRep::PrintWrapped(ReportCanvas &report, const QString &text)
{
    // The text starts after the time column and is TextColumn wide: a left margin of 0.5 gives a
    // block from 1.3 to 7.3.
    const double start = report.LeftMargin + TimeColumn;
    RPPFuncs::PrintMultiLineText(report, text, TabJustify::Left, start, start + TextColumn);
}

// Counts calendar days, not hours: 3 May 23:00 to 5 May 01:00 is 2 nights. If either date is
// missing the result is 0, so a result above 1 also tells callers that both dates can be printed.
qint64 TfmItinDayByDayRep::GetNights() const
{
    const QDate start = DayOf(moment(cdsRep(), ProvStartColumn));
    const QDate end = DayOf(moment(cdsRep(), ProvEndColumn));
    return start > DayZero && end > DayZero ? start.daysTo(end) : 0;
}

// --- the shared parts ------------------------------------------------------------------

void TfmItinDayByDayRep::PrintProviderAddress(ReportCanvas &report, bool withName)
{
    const DataSet &row = cdsRep();
    // The name does not depend on PRINTPROVADDR, which governs only the address, phone and fax
    // below.
    if (withName)
        PrintLine(report, text(row, ProvCols::SERVICEPROVIDERNAME));
    if (!isYes(row, ProvCols::PRINTPROVADDR))
        return;
    const QString lines[] = {
        (text(row, ProvCols::ADDRLINE1) + u' ' + text(row, ProvCols::ADDRLINE2)).trimmed(),
        (text(row, ProvCols::ADDRCITY) + u' ' + text(row, ProvCols::ADDRSTATE) + u' ' + text(row, ProvCols::ADDRZIP)
         + u' ' + text(row, ProvCols::ADDRCOUNTRY))
            .trimmed(),
        withSuffix(text(row, ProvCols::ADDRPHONE), QStringLiteral(" (Phone)")),
        withSuffix(text(row, ProvCols::ADDRFAX), QStringLiteral(" (Fax)")),
    };
    // Parts without data were trimmed or suffixed to an empty string above, so they take up no
    // line.
    for (const QString &line : lines)
        if (!line.isEmpty())
            PrintLine(report, line);
}

void TfmItinDayByDayRep::PrintConfirmationNo(ReportCanvas &report)
{
    const QString confirmation = text(cdsRep(), ResCols::CONFIRMATIONNUMBER);
    if (!confirmation.isEmpty())
        PrintLine(report, QStringLiteral("Confirmation No: ") + confirmation);
}

void TfmItinDayByDayRep::PrintProviderRemarks(ReportCanvas &report)
{
    const QString remarks = text(cdsRep(), ProvRemarksColumn);
    // The settings can turn remarks off for the whole document; then the surrounding new lines are
    // left out as well.
    if (remarks.isEmpty() || !FInvSettings.IncludeRemarks)
        return;
    if (LineBeforeRemarks())
        report.NewLine();
    // Remarks start at the left margin, not in the text column as PrintWrapped does, and run to a
    // fixed right edge.
    RPPFuncs::PrintMultiLineText(report, remarks, TabJustify::Left, report.LeftMargin, 7.5);
    report.NewLine();
}

void TfmItinDayByDayRep::PrintCategoryAndDescription(ReportCanvas &report)
{
    for (const QStringView column : {QStringView(ProvCols::CATEGORY), QStringView(ProvCols::DESCRIPTION)}) {
        const QString value = text(cdsRep(), column);
        if (!value.isEmpty())
            PrintLine(report, value);
    }
}

void TfmItinDayByDayRep::ForEachTraveler(const std::function<void(const DataSet &)> &print)
{
    // Uses a query of its own, so the current row of MainQuery stays put and cdsRep() remains
    // valid inside `print`. The callback must not call ForEachTraveler itself, as that would close
    // and refill this same query.
    ServerQuery &query = m_module->DetailQuery1();
    query.close();
    m_module->PrepareProvRepPassengers(number(cdsRep(), ProvCols::PROVIDERNO));
    // The query is closed however the printing ends.
    struct Closer
    {
        // The destructor also runs when `print` throws, so the next call does not find the query
        // open.
        ServerQuery &query;
        ~Closer() { query.close(); }
    } closer{query};
    DataSet &travelers = m_module->OpenQuery(query);
    for (travelers.first(); !travelers.eof(); travelers.next())
        print(travelers);
}

QString TfmItinDayByDayRep::TravelerName(const DataSet &traveler)
{
    // A traveler linked to a profile takes the name from the profile columns; one without a link
    // takes the name entered on the res card. Either way the form is "Last/First Middle", and
    // trimming drops the blank left by a missing middle name.
    const bool linked = number(traveler, CardPassCols::PASSENGER_LINKNO) > 0;
    const QString name = linked ? text(traveler, TravelerCols::LastName) + u'/' + text(traveler, TravelerCols::FirstName)
            + u' ' + text(traveler, TravelerCols::MiddleInit)
                                : text(traveler, CardPassCols::PASSLASTNAME) + u'/'
            + text(traveler, CardPassCols::PASSFIRSTNAME) + u' ' + text(traveler, CardPassCols::MIDDLENAME);
    return InvoicePrintFuncs::TitleCaseIfUpperCase(name.trimmed());
}

QString TfmItinDayByDayRep::TravelerDetails(const DataSet &traveler) const
{
    // Each part brings its own punctuation: status HK, class Y, seat 12A and seat type Window give
    // "HK. Y. Seat No. 12A (Window). ".
    QString details = withSuffix(text(traveler, ProvPassCols::STATUS), QStringLiteral(". "))
        + withSuffix(text(traveler, ProvPassCols::CLASSOFSERVICE), QStringLiteral(". "));
    const QString seat = text(traveler, ProvPassCols::SEATNO);
    if (!seat.isEmpty())
        details += QStringLiteral("Seat No. ") + seat;
    const QString seatType = text(traveler, ProvPassCols::SEATTYPE);
    if (!seatType.isEmpty())
        details += QStringLiteral(" (") + seatType + QStringLiteral("). ");
    const TKSGlobalSettings *settings = FdmRes->GlobalSettings();
    const QString meal = text(traveler, TravelerCols::AirMealPref);
    // The category is that of the provider's row, not of the traveler, so meals appear for flights
    // only, and only under this one country setting.
    if (settings && settings->DBCountryCode() == TCountryCodeType::Ver_VIVARU && ProviderCategory() == Air
        && !meal.isEmpty())
        details += QStringLiteral("Meal Pref: ") + meal + u'.';
    return details;
}

QString TfmItinDayByDayRep::DepartureText(bool rail) const
{
    const DataSet &row = cdsRep();
    // With city Lima, code LIM, carrier Skyway, code SW, number 123 and terminal 2 a flight reads
    // "Depart Lima (LIM) Airport on Skyway Flight SW123. Terminal 2."; rail drops "Airport" and
    // says "Train".
    QString depart = QStringLiteral("Depart ") + CityWithCode(ProvCols::DEPARTCITYNAME, ProvCols::DEPARTCITYCODE)
        + (rail ? QStringLiteral(" on ") : QStringLiteral(" Airport on ")) + text(row, ProvCols::SERVICEPROVIDERNAME).trimmed();
    // The carrier code is joined to the number, so without a number the code is left out too.
    if (!text(row, ProvCols::FLIGHTNO).isEmpty())
        depart += (rail ? QStringLiteral(" Train ") : u' ' + Translated("FLIGHT_TEXT", "Flight") + u' ')
            + (text(row, ProvCols::SERVICEPROVIDERCODE) + text(row, ProvCols::FLIGHTNO)).trimmed();
    depart += QStringLiteral(". ");
    if (!text(row, ProvCols::CHECKINTERMINAL).isEmpty())
        depart += QStringLiteral("Terminal ") + text(row, ProvCols::CHECKINTERMINAL) + u'.';
    return depart;
}

QString TfmItinDayByDayRep::PickUpText() const
{
    const DataSet &row = cdsRep();
    const QString city = text(row, ProvCols::DEPARTCITYNAME);
    // A city is enough for the long form, even without a pick-up time. With neither the text is
    // empty.
    if (!city.isEmpty())
        return QStringLiteral("Pick-up at ") + text(row, ProvCols::SERVICEPROVIDERNAME) + u' '
            + InvoicePrintFuncs::ProperCase(city);
    return IsSet(moment(row, ProvCols::STARTTIME)) ? QStringLiteral("Pick-up") : QString();
}

void TfmItinDayByDayRep::PrintProviderTime(ReportCanvas &report, QStringView column)
{
    const QDateTime time = moment(cdsRep(), column);
    // Either branch fills the time column, so the text printed next lines up in the second column.
    if (IsSet(time))
        report.PrintTab(PadTime(ClockText(time)));
    else
        PrintNoTime(report);
}

void TfmItinDayByDayRep::PrintCheckInTime(ReportCanvas &report)
{
    // Without a time the whole line is dropped, not just its time column.
    if (!IsSet(moment(cdsRep(), ProvCols::STARTTIME)))
        return;
    PrintProviderTime(report, ProvCols::STARTTIME);
    report.PrintTab(QStringLiteral("Check-in time."));
    report.NewLine();
}

QString TfmItinDayByDayRep::DurationText() const
{
    return ItineraryTexts::DurationPhrase(text(cdsRep(), ProvCols::FLIGHTLENGTH));
}

QString TfmItinDayByDayRep::LookUpCity(const QString &code)
{
    TKSCache *cache = Cache();
    // A missing cache or a blank code gives an empty name instead of a lookup.
    return cache && !code.trimmed().isEmpty() ? cache->dmCity().LookUpCityNameByCityCode(code, QString()) : QString();
}

QString TfmItinDayByDayRep::CityName(QStringView nameColumn, QStringView codeColumn) const
{
    const QString name = text(cdsRep(), nameColumn);
    // Only the row's own name is proper-cased; a looked-up name is returned as it comes.
    return name.isEmpty() ? LookUpCity(text(cdsRep(), codeColumn)) : InvoicePrintFuncs::ProperCase(name);
}

QString TfmItinDayByDayRep::CityWithCode(QStringView nameColumn, QStringView codeColumn) const
{
    const QString code = text(cdsRep(), codeColumn);
    // Trimming matters when no name is found: code LIM alone gives "(LIM)" without a leading
    // blank.
    return (CityName(nameColumn, codeColumn) + (code.isEmpty() ? QString() : QStringLiteral(" (") + code + u')'))
        .trimmed();
}

QString TfmItinDayByDayRep::PortName(QStringView nameColumn, QStringView codeColumn) const
{
    const QString name = text(cdsRep(), nameColumn);
    const QString code = text(cdsRep(), codeColumn);
    // Name and code are judged separately: name "-" with code MIA looks up the city and adds "
    // (MIA)", a real name with code "-" stands alone, and "-" in both gives an empty text.
    const bool hasName = !name.isEmpty() && name != u"-";
    const bool hasCode = !code.isEmpty() && code != u"-";
    QString place = hasName ? InvoicePrintFuncs::ProperCase(name) : hasCode ? LookUpCity(code) : QString();
    if (hasCode)
        place += QStringLiteral(" (") + code + u')';
    return place.trimmed();
}

QString TfmItinDayByDayRep::AccommodationText() const
{
    const TKSGlobalSettings *settings = FdmRes->GlobalSettings();
    const bool australia = settings && settings->DBCountryCode() == TCountryCodeType::Ver_Australia;
    const qint64 nights = GetNights();
    // The sentence ends in "at" so that the hotel's name can follow: three confirmed nights give
    // "Accommodations have been reserved for 3 nights at". Australia uses the singular form.
    return (australia ? QStringLiteral("Accommodation has been ") : QStringLiteral("Accommodations have been "))
        + StatusWord() + QStringLiteral(" for ") + QString::number(nights)
        + (nights > 1 ? QStringLiteral(" nights at") : QStringLiteral(" night at"));
}

QString TfmItinDayByDayRep::SmokingText() const
{
    const QString smoking = text(cdsRep(), ProvCols::SMOKING);
    if (smoking == u"T")
        return QStringLiteral("Smoking requested.");
    if (smoking == u"F")
        return QStringLiteral("Non-Smoking requested.");
    // Any value other than T or F means no stated preference and adds no sentence.
    return {};
}

QString TfmItinDayByDayRep::HotelDetails() const
{
    QString details = SmokingText();
    for (const QStringView column :
         {QStringView(ProvCols::CATEGORY), QStringView(ProvCols::BEDDING), QStringView(ProvCols::DESCRIPTION)}) {
        const QString value = text(cdsRep(), column);
        if (!value.isEmpty())
            details += u' ' + value + u'.';
    }
    // Each part is added with a leading blank, so trimming is needed when there is no smoking
    // sentence: category Deluxe and bedding Twin give "Deluxe. Twin."
    return details.trimmed();
}

bool TfmItinDayByDayRep::ProviderPrinted() const
{
    // Only looks, without marking; FirstTimeProvider is the one that changes the list. The list
    // lasts for one run.
    return PrintedProvList.contains(QString::number(number(cdsRep(), ProvCols::PROVIDERNO)));
}

bool TfmItinDayByDayRep::FirstTimeProvider()
{
    if (ProviderPrinted())
        return false;
    // The query has a side effect: a second call for the same row returns false, so call it once
    // and keep the result.
    PrintedProvList.append(QString::number(number(cdsRep(), ProvCols::PROVIDERNO)));
    return true;
}

void TfmItinDayByDayRep::PrintShipDetailsOnce(ReportCanvas &report)
{
    // A cruise can show up on several rows with one provider number. The later ones also skip the
    // confirmation and the remarks, not just the ship's sentence.
    if (!FirstTimeProvider())
        return;
    const DataSet &row = cdsRep();
    QString details = text(row, ProvCols::SERVICEPROVIDERNAME) + u' ' + SmokingText();
    // Adds the lead only with a value, so an empty column leaves no dangling label: cabin 1204
    // adds " Cabin 1204.".
    const auto add = [&](const QString &lead, QStringView column) {
        const QString value = text(row, column);
        if (!value.isEmpty())
            details += lead + value + u'.';
    };
    add(QStringLiteral(" Category "), ProvCols::CATEGORY);
    add(QStringLiteral(" Deck "), ProvCols::SHIPDECK);
    add(QStringLiteral(" Cabin "), ProvCols::CABINROOM);
    add(QStringLiteral(" "), ProvCols::BEDDING);
    add(QStringLiteral(" Dining-"), ProvCols::DINING);
    PrintWrapped(report, details.trimmed());
    PrintConfirmationNo(report);
    PrintProviderRemarks(report);
}

// Prints nothing. Each entry becomes one line when rsItineraryReportFooter joins them, so the
// options appear in the order of their rows.
void TfmItinDayByDayRep::AddInsuranceOptions()
{
    const DataSet &row = cdsRep();
    const QLocale locale;
    QString heading = QStringLiteral("Insurance Option: ");
    // The dates are given only for more than one night: 3 to 10 May gives "Insurance Option: May 3
    // to May 10".
    if (GetNights() > 1)
        heading += locale.toString(moment(row, ProvStartColumn).date(), QStringLiteral("MMM d")) + QStringLiteral(" to ")
            + locale.toString(moment(row, ProvEndColumn).date(), QStringLiteral("MMM d"));
    AddOptions << heading << text(row, ProvCols::SERVICEPROVIDERNAME);
    QString amounts;
    const qint64 coverage = DocumentRows::cents(row, ProvCols::MAXCOVEREGE);
    // Amounts are held in cents; zero counts as not given and adds no text.
    if (coverage > 0)
        amounts = InvoicePrintFuncs::FormatCentsAmount(coverage) + QStringLiteral(" Maximum insurance coverage. ");
    const qint64 deductible = DocumentRows::cents(row, ProvCols::DEDUCTIBLES);
    if (deductible > 0)
        amounts += InvoicePrintFuncs::FormatCentsAmount(deductible) + QStringLiteral(" Deductible.");
    if (!amounts.isEmpty())
        AddOptions << amounts;
    if (!text(row, ProvCols::DESCRIPTION).isEmpty())
        AddOptions << text(row, ProvCols::DESCRIPTION);
    if (!text(row, ResCols::CONFIRMATIONNUMBER).isEmpty())
        AddOptions << QStringLiteral("Confirmation No: ") + text(row, ResCols::CONFIRMATIONNUMBER);
    // The blank entry becomes an empty-looking line that sets the remarks apart from the option
    // above them.
    if (!text(row, ProvRemarksColumn).isEmpty() && FInvSettings.IncludeRemarks)
        AddOptions << QStringLiteral(" ") << text(row, ProvRemarksColumn);
}

void TfmItinDayByDayRep::PrintMiscFee(ReportCanvas &report, const QString &caption)
{
    const DataSet &row = cdsRep();
    // With a range the dates take the place of the time column over two lines: "3 May to" beside
    // the description, "10 May" beside the provider's name. Otherwise both lines start with the
    // blank column.
    const bool range = GetNights() > 1;
    const auto dateColumn = [&](QStringView column, const QString &tail) {
        if (range)
            report.PrintTab(QLocale().toString(moment(row, column).date(), QStringLiteral("d MMM")) + tail);
        else
            PrintNoTime(report);
    };
    PrintTypeHeading(report, caption);
    dateColumn(ProvStartColumn, QStringLiteral(" to"));
    report.PrintTab(text(row, ProvCols::DESCRIPTION));
    report.NewLine();
    dateColumn(ProvEndColumn, QString());
    report.PrintTab(text(row, ProvCols::SERVICEPROVIDERNAME));
    report.NewLine();
    // Without the name, which the line above has just printed.
    PrintProviderAddress(report, false);
    report.NewLine();
    PrintConfirmationNo(report);
    PrintProviderRemarks(report);
}
