// The service providers of a reservation block: flights and trains segment by segment, the
// other categories with their own details, the provider's address, the travelers' seats and
// the itineraries of cruises and tours, by day or by segment.

#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/reports/client/invoiceproviderssection.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoiceamountssection.h"
#include "features/reports/client/invoicetotalssection.h"
#include "features/reports/client/invoicerows.h"

#include "data/debuglog.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QLocale>

using namespace InvoiceRows;
namespace Cap = InvoiceCaptions;
namespace Cat = InvoiceCategory;
namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;

namespace {

// Stands in the arrival or departure column of a cruise or tour day that has no time of its own,
// such as a day at sea or a port day between arrival and departure.
const QString NoTime = QStringLiteral("---");

// Splits the providers into two layouts: flights and trains go through writeSegment, or two rows
// in the short form, while the other categories get a name heading and the captions of
// writeProviderDetails.
bool isSegment(int category)
{
    return category == Cat::Air || category == Cat::Rail;
}

/// A city or port as printed: "-" is no place; a name typed all in capitals is proper-cased.
QString placeName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("-"))
        return {};
    // The second test keeps texts without letters out of the casing: "123" equals both its upper
    // and lower form and is returned as it is. "MIAMI" is proper-cased, "Miami" stays as typed,
    // and an empty name stays empty, which callers use as the sign for no place.
    if (trimmed == trimmed.toUpper() && trimmed != trimmed.toLower())
        return InvoicePrintFuncs::ProperCase(trimmed);
    return trimmed;
}

// Gives the by-day itinerary a visible mark where FormatTimeIfSet answers an empty text, so a
// printed time cell there is either a time or dashes.
QString timeOrDashes(const QDateTime &moment)
{
    const QString time = InvoicePrintFuncs::FormatTimeIfSet(moment);
    return time.isEmpty() ? NoTime : time;
}

QString dateAndTime(const QDateTime &date, const QDateTime &time)
{
    // Trimming drops the joining blank when the date or the time is empty, so a lone date or a
    // lone time prints without a stray blank.
    return (InvoicePrintFuncs::FormatDateOnly(date) + u' ' + InvoicePrintFuncs::FormatTimeOrBlank(false, time)).trimmed();
}

} // namespace

// --- common texts ----------------------------------------------------------------------

QString InvoiceProvidersSection::departText(bool withCaption) const
{
    // Reads whichever provider row is current. The loop in writeServiceProviders does the
    // positioning, and these text helpers never move the cursor.
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    QString result = text(provider, RescardProviderCols::DEPARTCITYNAME).trimmed();
    if (result == QLatin1String("-"))
        result.clear();
    const QString code = text(provider, RescardProviderCols::DEPARTCITYCODE);
    if (!code.isEmpty())
        result += QStringLiteral(" (") + code + u')';
    // The caption is added only to a place that has some text, so a provider without departure
    // name and code yields an empty text and not a caption standing alone. The short form passes
    // false because it puts its own caption in front of the line.
    if (withCaption && !result.isEmpty())
        result = Cap::Depart.text(m_doc.iLang) + u' ' + result;
    return result;
}

// Mirrors departText on the arrival columns: name "Miami" with code "MIA" gives "Miami (MIA)", a
// name of "-" counts as no name, and the caption goes only before a text that is not empty. Keep
// the two in step when changing either.
QString InvoiceProvidersSection::arriveText(bool withCaption) const
{
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    QString result = text(provider, RescardProviderCols::ARRIVECITYNAME).trimmed();
    if (result == QLatin1String("-"))
        result.clear();
    const QString code = text(provider, RescardProviderCols::ARRIVECITYCODE);
    if (!code.isEmpty())
        result += QStringLiteral(" (") + code + u')';
    if (withCaption && !result.isEmpty())
        result = Cap::Arrive.text(m_doc.iLang) + u' ' + result;
    return result;
}

// Takes the column as a parameter so that one routine serves the check-in and the check-out
// terminal. No terminal gives an empty text, without the caption word.
QString InvoiceProvidersSection::terminalText(QStringView column) const
{
    const QString terminal = text(m_doc.PrintData().cdsResProvider, column);
    return terminal.isEmpty() ? QString() : Cap::Terminal.text(m_doc.iLang) + u' ' + terminal;
}

// The column has three states: "T" and "F" each print their own request, and any other value, an
// empty one included, prints nothing, so an unanswered question is not shown as a non-smoking
// request.
QString InvoiceProvidersSection::smokingText() const
{
    const QString smoking = text(m_doc.PrintData().cdsResProvider, RescardProviderCols::SMOKING);
    if (smoking == QLatin1String("T"))
        return Cap::SmokingRequested.text(m_doc.iLang);
    if (smoking == QLatin1String("F"))
        return Cap::NonSmokingRequested.text(m_doc.iLang);
    return {};
}

// Picks the heading by category number in the document's language. An unknown number gives an
// empty title; writeProvider still passes it to PrintHeading, so the heading call is made either
// way.
QString InvoiceProvidersSection::groupTitle(int category) const
{
    switch (category) {
    case 1: return Cap::Flights.text(m_doc.iLang);
    case 2: return Cap::Hotel.text(m_doc.iLang);
    case 3: return Cap::Car.text(m_doc.iLang);
    case 4: return Cap::Cruise.text(m_doc.iLang);
    case 5: return Cap::Tour.text(m_doc.iLang);
    case 6: return Cap::Rail.text(m_doc.iLang);
    case 7: return Cap::Transportation.text(m_doc.iLang);
    case 8: return Cap::CategoryInsurance.text(m_doc.iLang);
    case 9: return Cap::ServiceFee.text(m_doc.iLang);
    case 10: return Cap::CategoryTitleMiscellaneous.text(m_doc.iLang);
    default: return {};
    }
}

void InvoiceProvidersSection::writeFlightCell(int &col, int count)
{
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    const QString flight = text(provider, RescardProviderCols::FLIGHTNO);
    if (flight.isEmpty()) {
        // The column is filled with blanks even without a flight number, because the date and
        // place cells that follow take their position from `col`, which PrintCell moves on.
        m_doc.PrintCell(QStringLiteral("  "), false, false, count, col);
        return;
    }
    const int category = int(number(provider, u"PROVIDER_TRAVELCATEGORY_LINKNO"));
    // Rail and air share the FLIGHTNO column; only the word before the number differs.
    const QString word = (category == Cat::Rail ? Cap::Train : Cap::Flight).text(m_doc.iLang);
    m_doc.PrintCell(QStringLiteral("  ") + word + u' ' + flight, m_doc.iRepInd == InvoiceRepInd::Invoice, true, count, col);
}

// --- the provider list -----------------------------------------------------------------

void InvoiceProvidersSection::writeServiceProviders()
{
    // The category comes from the reservation, not from its providers. A reservation whose
    // category is printed as line items under the current settings gets no provider list at all,
    // not even the closing blank line.
    const int category = int(number(m_doc.PrintData().cdsReservation, RescardProviderCols::TRAVELCATEGORY_LINKNO));
    if (InvoicePrintFuncs::IsLineItemPrinted(category, m_doc.FiSet))
        return;
    DebugLog().Add(QStringLiteral("[INV]PrintServiceProviders."));
    DataSet &providers = m_doc.PrintData().cdsResProvider;
    // Providers print in SortNo order, not grouped by category, and a title is printed at each
    // change of category. Categories 1, 2, 1 in that order therefore give the titles Flights,
    // Hotel and Flights again. The index is taken off after the loop so that it does not stay on
    // the shared data set.
    providers.setIndexFieldNames(QStringLiteral("SortNo"));
    // No provider has been printed yet: -1 differs from the real categories, so the first provider
    // gets its title, and writeProvider uses the same value to leave out the blank line before it.
    int lastCategory = -1;
    for (providers.first(); !providers.eof(); providers.next()) {
        if (m_doc.FiSet.InvoiceOnly)
            writeShortProvider(lastCategory);
        else
            writeProvider(lastCategory);
    }
    providers.setIndexFieldNames({});
    m_doc.NewLine();
}

// Prints the full form of the current provider: title, name, segment or details, remarks, then the
// itinerary. `lastCategory` is read to decide on the title and then set for the next call, so the
// caller must pass the same variable through the whole loop.
void InvoiceProvidersSection::writeProvider(int &lastCategory)
{
    DataSet &provider = m_doc.PrintData().cdsResProvider;
    const int category = int(number(provider, u"PROVIDER_TRAVELCATEGORY_LINKNO"));
    double x = 0;
    if (category != lastCategory) {
        if (lastCategory != -1)
            m_doc.NewLine();
        if (m_doc.FiSet.IncludeSPGraphics) {
            // The picture call comes before the heading because a drawn picture moves YPos by 0.25
            // to set the title beside it. The text starts at 0.6 even when nothing was drawn, so
            // titles line up across categories; a text e-mail keeps the left edge at 0.
            const bool drew = m_doc.drawCategoryGraphic(category, 0);
            if (!m_doc.isTextEmail()) {
                if (drew)
                    m_doc.YPos += 0.25;
                x = 0.6;
            }
        }
        m_doc.PrintHeading(groupTitle(category), false, true, x, true);
    } else if (m_doc.FiSet.IncludeSPGraphics && !m_doc.isTextEmail()) {
        // Later providers of the same category get no picture or title, but they keep the indent
        // of the first so that their names stay aligned under it.
        x = 0.6;
    }
    lastCategory = category;

    // A flight or train has its carrier's name in the first cell of the departure row, so no name
    // heading is printed here. With pictures on, an empty heading is printed in its place before
    // the segment rows.
    if (!isSegment(category))
        m_doc.PrintHeading(text(provider, RescardProviderCols::SERVICEPROVIDERNAME), false, false, x, true);
    else if (m_doc.FiSet.IncludeSPGraphics && !m_doc.isTextEmail())
        m_doc.PrintHeading(QString(), false, false, x, true);

    if (isSegment(category)) {
        writeSegment();
    } else {
        // Cruises skip the address even when the provider is marked to print it; the other
        // categories handled here leave that decision to writeProviderAddress.
        if (category != Cat::Cruise)
            writeProviderAddress(x);
        writeProviderDetails(category);
    }
    // An invoice prints the provider's remarks regardless of the setting; the other documents
    // print them only when remarks are included.
    if (m_doc.iRepInd == InvoiceRepInd::Invoice || m_doc.FiSet.IncludeRemarks)
        m_doc.PrintRemarksBlock(text(provider, RescardProviderCols::CLIENTFEEDBACK));
    if (category == Cat::Cruise || category == Cat::Tour) {
        if (isYes(provider, RescardProviderCols::SORTITINBYDATE)) {
            // The by-day table reads cdsProvItinDate, so that set has to be filled for the current
            // provider first. Without this call writeItineraryByDay would work on whatever rows
            // the set held before.
            m_doc.PrintData().CacheProvItinDate();
            writeItineraryByDay();
        } else {
            writeItinerarySegments();
        }
    }
}

// The compact form for invoice-only documents: one caption line for a hotel, car, cruise and the
// like, and for a flight or train one row for the departure and one for the arrival. Addresses,
// details, seats, remarks and itineraries are left to writeProvider.
void InvoiceProvidersSection::writeShortProvider(int &lastCategory)
{
    DataSet &provider = m_doc.PrintData().cdsResProvider;
    const int category = int(number(provider, u"PROVIDER_TRAVELCATEGORY_LINKNO"));
    if (!isSegment(category)) {
        m_doc.PrintCaptionLine(groupTitle(category), text(provider, RescardProviderCols::SERVICEPROVIDERNAME));
        lastCategory = category;
        return;
    }
    // A run of flights shares one title; each further flight of the run is set off by a blank line
    // instead.
    if (category != lastCategory)
        m_doc.PrintCaptionLine(groupTitle(category), QString());
    else if (lastCategory != -1)
        m_doc.NewLine();
    const int count = m_doc.LoadProviderLineColumns();
    const auto placeLine = [this](const QString &caption, const QString &place, const QString &terminal,
                                  const QDateTime &time) {
        // Trimming removes the joining blank when the place or the terminal is empty, and also the
        // blank that departText and arriveText leave before a code without a name.
        QString line = (place + u' ' + terminal).trimmed();
        // An unset time drops the "at" word too. No blank is added around that word here, so its
        // spacing comes from the caption text itself.
        if (time.isValid())
            line += Cap::At.text(m_doc.iLang) + InvoicePrintFuncs::FormatTimeOrBlank(false, time);
        return caption + u' ' + line;
    };
    int col = 1;
    m_doc.PrintCell(text(provider, RescardProviderCols::SERVICEPROVIDERNAME), false, true, count, col);
    m_doc.PrintCell(InvoicePrintFuncs::FormatDateOnly(moment(provider, u"PROVIDER_STARTDATE")), false, false, count,
                    col);
    // The text wraps within the third column, whose width is the distance between its tab stop and
    // the next. The row is ended here only when PrintWrapped answers false; the same pattern
    // closes the arrival row below.
    if (!m_doc.PrintWrapped(placeLine(Cap::Depart.text(m_doc.iLang), departText(false),
                                      terminalText(RescardProviderCols::CHECKINTERMINAL),
                                      moment(provider, RescardProviderCols::STARTTIME)),
                            true, m_doc.TabCols[4] - m_doc.TabCols[3], m_doc.TabCols[3]))
        m_doc.EndRow(col, count);
    // The second row starts again from the first column, with the flight number under the
    // carrier's name.
    col = 1;
    writeFlightCell(col, count);
    m_doc.PrintCell(InvoicePrintFuncs::FormatDateOnly(moment(provider, u"PROVIDER_ENDDATE")), false, false, count, col);
    if (!m_doc.PrintWrapped(placeLine(Cap::ArriveIn.text(m_doc.iLang), arriveText(false),
                                      terminalText(RescardProviderCols::CHECKOUTTERMINAL),
                                      moment(provider, RescardProviderCols::ENDTIME)),
                            true, m_doc.TabCols[4] - m_doc.TabCols[3], m_doc.TabCols[3]))
        m_doc.EndRow(col, count);
    lastCategory = category;
}

void InvoiceProvidersSection::writeProviderAddress(double x)
{
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    if (!isYes(provider, RescardProviderCols::PRINTPROVADDR))
        return;
    // Address lines stand a little further in than the provider's name: an indent of 0.6 becomes
    // 1.0. With no indent, or in a text e-mail, they start where the name does.
    const double left = x > 0 && !m_doc.isTextEmail() ? x + 0.4 : x;
    QString street = text(provider, RescardProviderCols::ADDRLINE1).trimmed();
    const QString second = text(provider, RescardProviderCols::ADDRLINE2);
    if (!second.isEmpty())
        street += QStringLiteral(", ") + second;
    const QString city =
        (text(provider, RescardProviderCols::ADDRCITY) + u' ' + text(provider, RescardProviderCols::ADDRSTATE) + u' '
         + text(provider, RescardProviderCols::ADDRZIP) + u' ' + text(provider, RescardProviderCols::ADDRCOUNTRY))
            .trimmed();
    const QString phone = text(provider, RescardProviderCols::ADDRPHONE);
    const QString fax = text(provider, RescardProviderCols::ADDRFAX);
    QStringList lines{street, city};
    if (!phone.isEmpty())
        lines << phone + QStringLiteral(" (") + Cap::Phone.text(m_doc.iLang) + u')';
    if (!fax.isEmpty())
        lines << fax + QStringLiteral(" (") + Cap::Fax.text(m_doc.iLang) + u')';
    // Empty lines are skipped, so a provider with only a city and a phone number prints two lines
    // without a gap between them.
    for (const QString &line : lines)
        if (!line.isEmpty())
            m_doc.PrintLine(line, left);
}

// Prints captioned cells for a provider that is neither flight nor train. The columns are loaded
// first because `count` and the tab stops steer each cell; after that the order of the calls is
// the order on paper, so moving a call moves the cell.
void InvoiceProvidersSection::writeProviderDetails(int category)
{
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    const int count = m_doc.LoadProviderDetailColumns();
    int col = 1;
    // Captures `col` by reference, so successive calls fill successive cells of one running row.
    const auto cell = [&](const InvoiceCaption &caption, const QString &value, bool wrap = false) {
        m_doc.PrintCaptionCell(caption.text(m_doc.iLang), value, wrap, count, col);
    };
    const auto date = [&provider](QStringView column) {
        return InvoicePrintFuncs::FormatDateOnly(moment(provider, column));
    };
    const QDateTime start = moment(provider, u"PROVIDER_STARTDATE");
    const QDateTime end = moment(provider, u"PROVIDER_ENDDATE");
    switch (category) {
    case Cat::Hotel:
        cell(Cap::CheckIn, dateAndTime(start, moment(provider, RescardProviderCols::STARTTIME)));
        cell(Cap::CheckOut, dateAndTime(end, moment(provider, RescardProviderCols::ENDTIME)));
        // The CATEGORY column has a different meaning by travel category: the room type of a
        // hotel, the tour name of a tour, and a plain category for cars, transportation and
        // cruises.
        cell(Cap::RoomType, text(provider, RescardProviderCols::CATEGORY));
        cell(Cap::Smoking, smokingText());
        cell(Cap::Bedding, text(provider, RescardProviderCols::BEDDING));
        break;
    case Cat::Car:
    case Cat::Transportation:
        cell(Cap::PickUp, dateAndTime(start, moment(provider, RescardProviderCols::STARTTIME)));
        cell(Cap::DropOff, dateAndTime(end, moment(provider, RescardProviderCols::ENDTIME)));
        cell(Cap::PickUpCity, text(provider, RescardProviderCols::DEPARTCITYNAME));
        cell(Cap::DropOffCity, text(provider, RescardProviderCols::ARRIVECITYNAME));
        cell(Cap::Category, text(provider, RescardProviderCols::CATEGORY));
        break;
    case Cat::Cruise:
        cell(Cap::StartDate, date(u"PROVIDER_STARTDATE"));
        cell(Cap::EndDate, date(u"PROVIDER_ENDDATE"));
        cell(Cap::Category, text(provider, RescardProviderCols::CATEGORY));
        cell(Cap::Deck, text(provider, RescardProviderCols::SHIPDECK));
        cell(Cap::CabinRoom, text(provider, RescardProviderCols::CABINROOM));
        cell(Cap::Dining, text(provider, RescardProviderCols::DINING));
        cell(Cap::Smoking, smokingText());
        cell(Cap::Bedding, text(provider, RescardProviderCols::BEDDING));
        break;
    case Cat::Insurance:
        cell(Cap::StartDate, date(u"PROVIDER_STARTDATE"));
        cell(Cap::EndDate, date(u"PROVIDER_ENDDATE"));
        // Amounts are whole hundredths: 25000 prints as 250.00 in an English locale. Zero or less
        // gives an empty value, so an unset deductible or coverage is not shown as 0.00.
        cell(Cap::Deductible,
             InvoicePrintFuncs::FormatPositiveCents(number(provider, RescardProviderCols::DEDUCTIBLES)));
        cell(Cap::MaxCoverage,
             InvoicePrintFuncs::FormatPositiveCents(number(provider, RescardProviderCols::MAXCOVEREGE)));
        break;
    case Cat::Tour:
        cell(Cap::StartDate, date(u"PROVIDER_STARTDATE"));
        cell(Cap::EndDate, date(u"PROVIDER_ENDDATE"));
        cell(Cap::TourName, text(provider, RescardProviderCols::CATEGORY));
        break;
    // A category without a case of its own still shows its dates and, after the switch, its
    // description.
    default:
        cell(Cap::StartDate, date(u"PROVIDER_STARTDATE"));
        cell(Cap::EndDate, date(u"PROVIDER_ENDDATE"));
        break;
    }
    // Comes last for every category because it is the one cell allowed to wrap; the row is ended
    // straight after it.
    cell(Cap::Description, text(provider, RescardProviderCols::DESCRIPTION), true);
    m_doc.EndRow(col, count);
}

// --- flights and trains ----------------------------------------------------------------

bool InvoiceProvidersSection::namesDatesByLocale() const
{
    // A document in the default English printed under a locale of another language writes its day
    // and month names as that locale does, as it writes its amounts and dates.
    const QLocale::Language language = QLocale().language();
    // The C locale is excluded along with English because its day and month names are English
    // already. Documents in language 2 or 3 keep their own caption names whatever the locale is.
    return m_doc.iLang == 1 && language != QLocale::English && language != QLocale::C;
}

QString InvoiceProvidersSection::itineraryDayName(const QDate &date) const
{
    if (!namesDatesByLocale())
        return InvoicePrintFuncs::GetDayName(m_doc.iLang, date);
    // GetDayName is asked first only to see whether the date has a name at all, so a date that
    // prints blank in the caption languages also prints blank under the locale.
    return InvoicePrintFuncs::GetDayName(m_doc.iLang, date).isEmpty() ? QString()
                                                                 : QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

QString InvoiceProvidersSection::itineraryDayMonth(const QDate &date) const
{
    // Covers two cases with one call: the document's own language, and a date for which
    // FormatDayMonth has no text, whose empty result is passed on.
    if (!namesDatesByLocale() || InvoicePrintFuncs::FormatDayMonth(m_doc.iLang, date).isEmpty())
        return InvoicePrintFuncs::FormatDayMonth(m_doc.iLang, date);
    // The day is padded to two digits, so the 5th gives "05 " followed by the locale's short month
    // name.
    return QStringLiteral("%1 ").arg(date.day(), 2, 10, QLatin1Char('0'))
        + QLocale().monthName(date.month(), QLocale::ShortFormat);
}

// Prints a flight or train in four steps: departure and arrival rows, captioned details, the
// miscellaneous note, then the seats. Each step loads its own columns, so `count` and `col` must
// be renewed before its first cell.
void InvoiceProvidersSection::writeSegment()
{
    const DataSet &provider = m_doc.PrintData().cdsResProvider;
    const int category = int(number(provider, u"PROVIDER_TRAVELCATEGORY_LINKNO"));
    int count = m_doc.LoadSegmentColumns();
    // Fills the rest of a row whose first cell is already written: day name, day and month, boxed
    // place, time and terminal. The terminal is wrapped at the tab stop `col` has reached by then,
    // so adding or dropping a cell before it shifts the terminal as well.
    const auto placeRow = [&](int &col, const QDateTime &day, const QString &place, const QDateTime &time,
                              QStringView terminalColumn) {
        m_doc.PrintCell(itineraryDayName(day.date()), false, false, count, col);
        m_doc.PrintCell(itineraryDayMonth(day.date()), false, false, count, col);
        m_doc.PrintBoxCell(place, col, count);
        m_doc.PrintCell(InvoicePrintFuncs::FormatTimeOrBlank(false, time), false, false, count, col);
        if (!m_doc.PrintWrapped(terminalText(terminalColumn), true, 1.25, m_doc.TabCols[size_t(col)]))
            m_doc.EndRow(col, count);
    };
    int col = 1;
    m_doc.PrintCell(text(provider, RescardProviderCols::SERVICEPROVIDERNAME), false, true, count, col);
    placeRow(col, moment(provider, u"PROVIDER_STARTDATE"), departText(true),
             moment(provider, RescardProviderCols::STARTTIME), u"CHECKINTERMINAL");
    // True when there is no flight number, end date, arrival city name, arrival terminal or
    // arrival time. The second row is then left out; a single one of these values, such as an
    // arrival time, is enough to print it.
    const bool departureOnly = text(provider, RescardProviderCols::FLIGHTNO).isEmpty()
        && isNull(provider, u"PROVIDER_ENDDATE") && text(provider, RescardProviderCols::ARRIVECITYNAME).isEmpty()
        && text(provider, RescardProviderCols::CHECKOUTTERMINAL).isEmpty()
        && isNull(provider, RescardProviderCols::ENDTIME);
    if (!departureOnly) {
        col = 1;
        writeFlightCell(col, count);
        placeRow(col, moment(provider, u"PROVIDER_ENDDATE"), arriveText(true),
                 moment(provider, RescardProviderCols::ENDTIME), u"CHECKOUTTERMINAL");
    }

    count = m_doc.LoadProviderDetailColumns();
    col = 1;
    // `count` is captured by reference on purpose: the same lambda is used again after
    // LoadNoteColumns has changed it, and a copy would keep the detail layout's column count.
    const auto cell = [&](const InvoiceCaption &caption, const QString &value, bool wrap = false) {
        m_doc.PrintCaptionCell(caption.text(m_doc.iLang), value, wrap, count, col);
    };
    const QString duration =
        InvoicePrintFuncs::FormatDurationText(text(provider, RescardProviderCols::FLIGHTLENGTH), m_doc.iLang);
    const QString connecting = isYes(provider, RescardProviderCols::CONNECTINGFLIGHT) ? QStringLiteral("Y") : QString();
    cell(Cap::CheckIn, InvoicePrintFuncs::FormatTimeOrBlank(false, moment(provider, RescardProviderCols::CHECKINTIME)));
    if (category == Cat::Air) {
        cell(Cap::ConnectingFlight, connecting);
        cell(Cap::AircraftType, text(provider, RescardProviderCols::AIRCRAFTTYPE));
        cell(Cap::Meal, text(provider, RescardProviderCols::MEALSERVICE));
        cell(Cap::FlightDuration, duration);
    } else {
        // Trains use the same columns as flights under other captions; the AIRCRAFTTYPE column,
        // for example, prints as the train type.
        cell(Cap::Connection, connecting);
        cell(Cap::TrainType, text(provider, RescardProviderCols::AIRCRAFTTYPE));
        cell(Cap::Meal, text(provider, RescardProviderCols::MEALSERVICE));
        cell(Cap::SegmentDuration, duration);
    }
    if (number(provider, RescardProviderCols::SEGMENTMILEAGE) > 0)
        cell(Cap::Mileage, text(provider, RescardProviderCols::SEGMENTMILEAGE));
    cell(Cap::Locator, text(provider, RescardProviderCols::AIRCRAFTLOCATOR));
    // Tested for null and not for zero, unlike the mileage above: 0 stops is information worth
    // printing, while a mileage of 0 is left out.
    if (!isNull(provider, RescardProviderCols::NOOFSTOPS))
        cell(Cap::NoOfStops, text(provider, RescardProviderCols::NOOFSTOPS));
    cell(Cap::Description, text(provider, RescardProviderCols::DESCRIPTION), true);
    m_doc.EndRow(col, count);

    // The note gets a layout of its own, so the detail row has to be ended before these columns
    // are loaded.
    count = m_doc.LoadNoteColumns();
    col = 1;
    cell(Cap::SegmentMiscellaneous, text(provider, RescardProviderCols::MISCELLANEOUS), true);
    m_doc.EndRow(col, count);
    writeSeats();
}

// Walks every row of cdsProvPassenger without filtering by provider, so the set must already hold
// just the travelers of the current provider.
void InvoiceProvidersSection::writeSeats()
{
    DataSet &seats = m_doc.PrintData().cdsProvPassenger;
    for (seats.first(); !seats.eof(); seats.next()) {
        const QString seatClass = text(seats, ResProvPassengersCols::CLASSOFSERVICE);
        const QString status = text(seats, ResProvPassengersCols::STATUS);
        const QString seatNo = text(seats, ResProvPassengersCols::SEATNO);
        const QString seatType = text(seats, ResProvPassengersCols::SEATTYPE);
        // A traveler with no class, status, seat number or seat type is skipped before the
        // heading, so no name is printed with nothing under it.
        if (seatClass.isEmpty() && status.isEmpty() && seatNo.isEmpty() && seatType.isEmpty())
            continue;
        m_doc.PrintHeading(m_doc.passengerName(seats), false, true, 0.5, false);
        const int count = m_doc.LoadSeatColumns();
        int col = 1;
        m_doc.PrintCaptionCell(Cap::Class.text(m_doc.iLang), seatClass, false, count, col);
        m_doc.PrintCaptionCell(Cap::Status.text(m_doc.iLang), status, false, count, col);
        m_doc.PrintCaptionCell(Cap::SeatNo.text(m_doc.iLang), seatNo, false, count, col);
        m_doc.PrintCaptionCell(Cap::SeatType.text(m_doc.iLang), seatType, false, count, col);
        m_doc.EndRow(col, count);
    }
}

// --- itineraries -----------------------------------------------------------------------

void InvoiceProvidersSection::writeItineraryByDay()
{
    DataSet &days = m_doc.PrintData().cdsProvItinDate;
    days.first();
    const int rows = days.recordCount();
    // Three or more rows are worth a table; two are only if the first names a city or a port;
    // fewer never are. Nothing, not even the captions, is printed otherwise.
    const bool meaningful = rows > 2
        || (rows == 2
            && (!text(days, u"ITINCITY").trimmed().isEmpty() || !text(days, u"ITINNAME").trimmed().isEmpty()));
    if (!meaningful)
        return;
    const int count = m_doc.LoadItineraryDayColumns();
    int col = 1;
    m_doc.PrintCell(Cap::Day.text(m_doc.iLang), true, false, count, col);
    // Day name and day with month take two columns, and the Day caption stands over the first, so
    // the second needs an empty cell to keep Port, Arrive and Depart over their own columns.
    m_doc.PrintCell(QString(), false, false, count, col);
    m_doc.PrintCell(Cap::Port.text(m_doc.iLang), true, false, count, col);
    m_doc.PrintCell(Cap::Arrive.text(m_doc.iLang), true, false, count, col);
    m_doc.PrintCell(Cap::Depart.text(m_doc.iLang), true, false, count, col);

    // An arrival row stays open (its departure column pending) until its departure or the next row.
    const auto dayStart = [&](const QDate &day, const QString &port, const QString &arrival) {
        m_doc.PrintCell(itineraryDayName(day), false, false, count, col);
        m_doc.PrintCell(itineraryDayMonth(day), false, false, count, col);
        m_doc.PrintCell(port, false, true, count, col);
        m_doc.PrintCell(arrival, false, false, count, col);
    };
    const auto dayRow = [&](const QDate &day, const QString &port, const QString &arrival, const QString &departure) {
        dayStart(day, port, arrival);
        m_doc.PrintCell(departure, false, false, count, col);
    };
    // Four of the five cells are written. A new row may begin only after the fifth, so each branch
    // below fills it first; otherwise the next day's name would land in the departure column.
    const auto rowOpen = [&col] { return col == 5; };

    // The first row is the start of the trip: its time is a departure, and dashes stand for the
    // arrival. Its date and port also seed the values that the later gap filling counts from, even
    // when the row itself is too empty to print.
    const QDateTime first = moment(days, u"ITINDATE");
    QDate lastDeparture = first.date();
    QDate arrivalDate = first.date();
    QString arrivalPort = text(days, u"ITINNAME");
    if (!text(days, u"ITINCITY").trimmed().isEmpty() || !text(days, u"ITINNAME").trimmed().isEmpty())
        dayRow(first.date(), placeName(arrivalPort), NoTime, timeOrDashes(first));
    for (days.next(); !days.eof(); days.next()) {
        const QDateTime when = moment(days, u"ITINDATE");
        const QString name = text(days, u"ITINNAME");
        // The row has neither a second date nor a second city. Below, such a row moves the date
        // its gap is counted from to its own date, which leaves no days in between to fill.
        const bool single = isNull(days, u"ITINDATE2") && text(days, u"ITINCITY2").isEmpty();
        if (number(days, u"ITINTYPE") == 2) {
            if (single)
                lastDeparture = when.date();
            // The previous arrival never got a departure, so its last cell is closed with a blank
            // before the new arrival begins.
            if (rowOpen())
                m_doc.PrintCell(QString(), false, false, count, col);
            // Only full days between the two dates are filled: a departure on 3 March and an
            // arrival on 6 March give sea rows for 4 and 5 March, while an arrival on the next day
            // gives none. A departure without a valid date gives no starting point, so nothing is
            // filled.
            if (lastDeparture.isValid() && lastDeparture.daysTo(when.date()) > 1)
                for (QDate sea = lastDeparture.addDays(1); sea < when.date(); sea = sea.addDays(1))
                    dayRow(sea, Cap::AtSea.text(m_doc.iLang), NoTime, NoTime);
            arrivalDate = when.date();
            arrivalPort = name;
            dayStart(when.date(), placeName(name), timeOrDashes(when));
            // Leaves the row open and skips the update of lastDeparture at the end of the loop,
            // which belongs to departures only.
            continue;
        }
        if (single)
            arrivalDate = when.date();
        // A departure on the arrival's date from the same port, ignoring case, completes the open
        // row, so a one-day call prints as one line with both times.
        if (rowOpen() && when.date() == arrivalDate && name.compare(arrivalPort, Qt::CaseInsensitive) == 0) {
            m_doc.PrintCell(timeOrDashes(when), false, false, count, col);
        } else if (when.isValid()) {
            if (rowOpen())
                m_doc.PrintCell(NoTime, false, false, count, col);
            // The ship stayed for days: an arrival on 6 March and a departure on 8 March close the
            // 6th with dashes, add the 7th under the arrival port with dashes twice, and give the
            // 8th its own row with the departure time. A departure without a valid date does not
            // get here and prints no row.
            if (arrivalDate.isValid())
                for (QDate inPort = arrivalDate.addDays(1); inPort < when.date(); inPort = inPort.addDays(1))
                    dayRow(inPort, placeName(arrivalPort), NoTime, NoTime);
            dayRow(when.date(), placeName(name), NoTime, timeOrDashes(when));
        }
        lastDeparture = when.date();
    }
    // Also finishes a last arrival that no departure followed.
    m_doc.EndRow(col, count);
}

// Prints one row for each itinerary segment, departure on the left and arrival on the right. The
// segment index set here is cleared on both ways out, so a new early return must clear it too.
void InvoiceProvidersSection::writeItinerarySegments()
{
    DataSet &segments = m_doc.PrintData().cdsProvItin;
    segments.setIndexFieldNames(QStringLiteral("ResCardSegmentNo"));
    const auto blank = [&segments](QStringView column) { return text(segments, column).trimmed().isEmpty(); };
    // Stricter than `blank`: a "-" is filled in but is no city. A single segment holding only "-"
    // therefore passes the check for an empty itinerary, yet its row is treated as one without a
    // city.
    const auto realCity = [&segments](QStringView column) {
        const QString value = text(segments, column).trimmed();
        return !value.isEmpty() && value != QLatin1String("-");
    };
    segments.first();
    const int rows = segments.recordCount();
    if (rows == 0
        || (rows == 1 && blank(u"STARTCITYNAME") && blank(u"STARTCITY") && blank(u"ENDCITYNAME")
            && blank(u"ENDCITY"))) {
        segments.setIndexFieldNames({});
        return;
    }
    const int count = m_doc.LoadItinerarySegmentColumns();
    m_doc.SetCaptionFont();
    // Each half of the row has four cells (day name, day and month, time, place), so the arrival
    // half begins at the fifth tab stop. The captions are written straight at YPos, and NewLine
    // then moves below them.
    m_doc.Writer()->TextOut(m_doc.TabCols[1], m_doc.YPos, Cap::Depart.text(m_doc.iLang));
    m_doc.Writer()->TextOut(m_doc.TabCols[5], m_doc.YPos, Cap::Arrive.text(m_doc.iLang));
    // Restores the font before the rows, which would otherwise print in the caption font.
    m_doc.SetDefaultFont();
    m_doc.NewLine();
    for (; !segments.eof(); segments.next()) {
        const QString description = text(segments, RescardSegmentCols::DESCRIPTION);
        const bool hasCity =
            realCity(u"STARTCITYNAME") || realCity(u"STARTCITY") || realCity(u"ENDCITYNAME") || realCity(u"ENDCITY");
        // With a city the description goes on lines of its own above the row, 6.2 wide from 0.8;
        // without one it takes the departure place in the row instead, so it is not printed twice.
        if (!description.isEmpty() && hasCity && m_doc.PrintWrapped(description, false, 6.2, 0.8))
            m_doc.NewLine();
        // Falls back to the code when the name is empty or "-".
        const auto place = [&](QStringView name, QStringView code) {
            const QString city = placeName(text(segments, name));
            return city.isEmpty() ? text(segments, code) : city;
        };
        int col = 1;
        // Both calls share `col`, so the second continues in the arrival half; its place has no
        // description to fall back on.
        const auto endpoint = [&](const QDateTime &when, const QString &where) {
            m_doc.PrintCell(itineraryDayName(when.date()), false, false, count, col);
            m_doc.PrintCell(itineraryDayMonth(when.date()), false, false, count, col);
            m_doc.PrintCell(InvoicePrintFuncs::FormatTimeIfSet(when), false, false, count, col);
            m_doc.PrintCell(where, false, true, count, col);
        };
        endpoint(moment(segments, RescardSegmentCols::STARTDATETIME),
                 hasCity ? place(u"STARTCITYNAME", u"STARTCITY") : description);
        endpoint(moment(segments, RescardSegmentCols::ENDDATETIME), place(u"ENDCITYNAME", u"ENDCITY"));
        m_doc.EndRow(col, count);
    }
    segments.setIndexFieldNames({});
}
