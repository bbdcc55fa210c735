// The reservation-order itinerary and client quote: the walk over the res card's reservations,
// their providers and the cruise and tour itineraries, and the service fee totals.

#include "features/documents/ui/tfmitinresorderrep.h"

#include "features/documents/client/documentrows.h"
#include "features/documents/client/itinerarytexts.h"
#include "features/rescards/client/printlabels.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/rescardtripdocuments.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QLocale>

using namespace InvoiceRows;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace ProvCols = RescardsTables::RescardProviderCols;

namespace {

// The vendor's name is read with the reservation, not stored on it.
constexpr QStringView VendorNameColumn = u"VENDORNAME";
constexpr int ServiceFeeCategory = 9;
constexpr int CruiseCategory = 4;
constexpr int TourCategory = 5;

} // namespace

TfmItinResOrderRep::TfmItinResOrderRep(QWidget *parent)
    : TfmBaseItinRep(parent)
{
    setObjectName(QStringLiteral("fmItinResOrderRep"));
}

// Tells the two documents this class prints apart. The answer decides where the vendor's name
// goes, what starts a new group and whether the fee totals are printed.
bool TfmItinResOrderRep::isClientQuote() const
{
    return SortBy == TripDocumentFormats::ClientQuote;
}

// Each heading is printed ahead of its first row: here for the first reservation, later by
// rsItineraryGroupAfter, which also moves the data set on. The loop tests at its end, so it needs
// the check for an empty data set before it.
void TfmItinResOrderRep::PrintBody(ReportCanvas &report)
{
    // Both trackers are reset because they still hold the last category and reservation of an
    // earlier run; a leftover reservation number would make rsItineraryRowPrint skip that
    // reservation.
    LastResType = 0;
    LastReservationNo = 0;
    // Each run totals its own fees.
    m_invTot.clear();
    DataSet &reservations = FdmRes->cdsResvtn();
    reservations.first();
    if (!reservations.eof()) {
        rsItineraryBodyHeader(report);
        do
            rsItineraryRowPrint(report);
        while (rsItineraryGroupAfter(report));
    }
    // Fees are added up for both documents, but only the client quote prints them.
    if (isClientQuote())
        printFeeTotals(report);
}

void TfmItinResOrderRep::rsItineraryBodyHeader(ReportCanvas &report)
{
    const DataSet &res = FdmRes->cdsResvtn();
    const int category = int(number(res, ResCols::TRAVELCATEGORY_LINKNO));
    // A service fee gets no heading and leaves LastResType as it was, so categories 4, 9, 4 in a
    // row print the heading for 4 once.
    if (category == ServiceFeeCategory)
        return;
    report.RestoreTabs(1);
    report.SetFont(QStringLiteral("Arial"), 11);
    ReportFont boldItalic = report.Font();
    boldItalic.style |= BoldStyle | ItalicStyle;
    report.SetFont(boldItalic);
    if (isClientQuote()) {
        report.PrintTab(text(res, VendorNameColumn));
        report.NewLine();
    } else {
        // The row that follows ends the heading's line.
        report.PrintTab(ResCardFuncs::TravelTypeResCaption(ResCardFuncs::TravelCategoryCaption(category)));
        // Only the itinerary keeps this, since the quote groups by reservation number instead.
        LastResType = category;
    }
    // Setting the font by name and size takes bold and italic off.
    report.SetFont(QStringLiteral("Arial"), 10);
}

// Prints one reservation with its providers, or only adds it up when it is a service fee. Either
// way LastReservationNo must end up holding its number, because the repeat check here and the
// client quote's grouping both compare against it.
void TfmItinResOrderRep::rsItineraryRowPrint(ReportCanvas &report)
{
    DataSet &res = FdmRes->cdsResvtn();
    const qint64 reservationNo = number(res, ResCols::RESERVATIONNO);
    // Further rows with the number just handled are passed over, so a reservation is printed, or
    // its fee counted, once for a run of equal numbers.
    if (reservationNo == LastReservationNo)
        return;
    if (number(res, ResCols::TRAVELCATEGORY_LINKNO) == ServiceFeeCategory) {
        addServiceFee();
        LastReservationNo = reservationNo;
        return;
    }
    // The client quote already has the vendor's name as its group heading.
    if (!isClientQuote()) {
        report.RestoreTabs(1);
        report.SetBold(true);
        report.NewLine();
        report.PrintTab(text(res, VendorNameColumn));
        report.NewLine();
        report.SetBold(false);
    }
    report.RestoreTabs(2);
    PrintReservation(report);
    runProviders(report);
}

// Compares the row moved to with what was printed last: the reservation number for a quote, the
// category for an itinerary. The heading it prints therefore belongs to the new current row.
bool TfmItinResOrderRep::rsItineraryGroupAfter(ReportCanvas &report)
{
    DataSet &res = FdmRes->cdsResvtn();
    res.next();
    if (res.eof())
        return false;
    const bool newGroup = isClientQuote() ? number(res, ResCols::RESERVATIONNO) != LastReservationNo
                                          : number(res, ResCols::TRAVELCATEGORY_LINKNO) != LastResType;
    if (newGroup) {
        report.NewLine();
        rsItineraryBodyHeader(report);
    }
    return true;
}

// Adds the current fee to the totals under one currency. By default that is the agency's currency
// with the adjusted total; with vendor currency in use, both the code and the amount are replaced,
// so the two always belong together.
void TfmItinResOrderRep::addServiceFee()
{
    const DataSet &res = FdmRes->cdsResvtn();
    QString currency = AgencyCurr;
    Currency amount = Currency::fromCents(DocumentRows::cents(res, ResCols::CALCTOTALAFTERADJUST));
    if (UseVendorCurrency()) {
        currency = text(res, ResCols::VENDORCURRENCY);
        amount = GetVendorFeeAmount();
    }
    AddCurrencyTotals(currency, true, amount.toCents(), 0, 0, 0, 0, 0, 0, 0, 0);
}

Currency TfmItinResOrderRep::GetVendorFeeAmount()
{
    const DataSet &res = FdmRes->cdsResvtn();
    // CHARGEDAS goes in together with the duration, units and travelers, and one quantity comes
    // back. A base of 20.00 and a tax of 1.50 with a quantity of 3 give 64.50.
    const int quantity = ResCardFuncs::SelectQuantity(int(number(res, ResCols::CHARGEDAS)), int(number(res, ResCols::DURATION)),
                                                      int(number(res, ResCols::NOOFUNITS)), int(number(res, ResCols::NOOFPAX)));
    const Field *base = InvoiceRows::find(res, ResCols::VENDORBASEAMT);
    const Field *tax = InvoiceRows::find(res, ResCols::VENDORTAXAMT);
    // A missing or null base or tax counts as zero, so a fee with only one of them still has an
    // amount.
    const Currency each = (base && !base->isNull() ? base->asAmount() : Currency())
        + (tax && !tax->isNull() ? tax->asAmount() : Currency());
    return each * quantity;
}

// --- the providers of one reservation ---------------------------------------------------

void TfmItinResOrderRep::runProviders(ReportCanvas &report)
{
    // Set before the check for providers, so that a reservation without any is marked as handled
    // too.
    LastReservationNo = number(FdmRes->cdsResvtn(), ResCols::RESERVATIONNO);
    DataSet &providers = FdmRes->cdsResvtnProv();
    providers.first();
    if (providers.eof())
        return;
    PrintProviderHeader(report);
    // One pass prints one itinerary row of the current provider; the provider changes only when
    // its rows are used up. Three rows give three passes, and a provider without rows still gets
    // one, which is why printProviderRow checks the index itself.
    for (;;) {
        printProviderRow(report);
        if (++m_provItinRow < m_provItin.size())
            continue;
        if (!m_provItin.empty() && isYes(providers, ProvCols::SORTITINBYDATE) && !FirstItin)
            report.NewLine();
        providers.next();
        if (providers.eof())
            break;
        PrintProviderHeader(report);
    }
}

// Prints the provider's block and prepares its itinerary for printProviderRow. It must run after
// every move to another provider, since PrintItin and the loaded rows belong to the current one.
void TfmItinResOrderRep::PrintProviderHeader(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    PrintProvider(report);
    const QString feedback = text(provider, ProvCols::CLIENTFEEDBACK);
    if (!feedback.isEmpty() && FInvSettings.IncludeRemarks) {
        report.NewLine();
        // PrintRemarks is handed no text, so the feedback is put in FRemarks first.
        FRemarks = feedback;
        PrintRemarks(report);
        report.NewLine();
    }
    ResetItineraryTrackers();
    // Chooses the form of the itinerary: with places it is printed as a table under its own tabs,
    // without them a by-date itinerary shrinks to start and end date lines.
    PrintItin = HasItineraryPlaces(FdmRes->cdsProvItin());
    const bool byDate = isYes(provider, ProvCols::SORTITINBYDATE);
    LoadProviderItinerary(byDate);
    if (PrintItin) {
        report.NewLine();
        SetItineraryTabs(report, byDate);
    }
}

void TfmItinResOrderRep::printProviderRow(ReportCanvas &report)
{
    const DataSet &provider = FdmRes->cdsResvtnProv();
    const int category = int(number(provider, ProvCols::TRAVELCATEGORY_LINKNO));
    // Only cruises and tours print an itinerary here, and only when the provider has itinerary
    // records.
    if ((category != CruiseCategory && category != TourCategory) || FdmRes->cdsProvItin().isEmpty())
        return;
    const bool byDate = isYes(provider, ProvCols::SORTITINBYDATE);
    if (PrintItin) {
        PrintItineraryRow(report, byDate);
        return;
    }
    if (!byDate)
        return;
    if (m_provItinRow < m_provItin.size()) {
        const ProvItinRow &row = m_provItin[m_provItinRow];
        const auto dateLine = [&](const char *key, const char *english) {
            report.Print(LookupString(QString::fromLatin1(key), QString::fromLatin1(english)) + QStringLiteral(": ")
                         + QLocale().toString(row.ITINDATE.date(), QStringLiteral("d MMM yyyy")));
        };
        // Type 1 gives the start line and type 2 the end line, such as "Start Date: 4 Mar 2025".
        // Other types and rows without a valid date print no text, but the line still ends below.
        if (row.ITINDATE.isValid() && row.ITINTYPE == 1)
            dateLine("STARTDATE_TEXT", "Start Date");
        else if (row.ITINDATE.isValid() && row.ITINTYPE == 2)
            dateLine("ENDDATE_TEXT", "End Date");
    }
    report.NewLine();
}

// Prints one line for each currency collected in m_invTot; without fees the list is empty and
// nothing is printed.
void TfmItinResOrderRep::printFeeTotals(ReportCanvas &report)
{
    const QString label = PrintLabels::ServiceFeeLabel(FInvSettings.SFLabel, iLang);
    for (const InvTotalsRow &row : m_invTot) {
        // A total without a currency code is shown with the country's sign instead.
        const QString currency = row.CURRCODE.isEmpty() ? CountrySign() : row.CURRCODE;
        report.RestoreTabs(1);
        report.NewLine();
        report.PrintTab(label + QStringLiteral("  ") + (currency + u' ' + StringFuncs::FormatCents(row.SFBASE)).trimmed());
        report.NewLine();
    }
}
