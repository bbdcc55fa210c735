// The itinerary base: its outputs, document header, reservation block, traveler lines and the
// remark blocks that close every itinerary.

#include "features/documents/ui/tfmbaseitinrep.h"

#include "features/documents/client/itinerarytexts.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/rppfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include "client/tdmbaselocaldatasnap.h"
#include "ui/ttranslationmanager.h"
#include "ui/waitcursorscope.h"
#include "util/lookupstring.h"
#include "util/privatetempdir.h"

#include <QDateTime>
#include <QLocale>

using namespace InvoiceRows;
namespace RescardCols = RescardsTables::RescardCols;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace PassCols = RescardsTables::ResrvtnPassengersCols;
namespace CardPassCols = RescardsTables::RescardPassengersCols;
// The linked traveler record's names the res card's travelers carry.
namespace TravelerCols = ProfilesTables::PassengerCols;

namespace {

// Holds the folder that SaveToFile writes into. The static object is built on the first call and
// then serves later calls from any itinerary form until the program ends.
PrivateTempDir &documentFolder()
{
    static PrivateTempDir folder(QStringLiteral("ITN"));
    return folder;
}

QString translated(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

} // namespace

// Sets the page margins in inches and ties the recorder to runItinerary. Nothing prints here; the
// document runs when ReportFiler1 is executed.
TfmBaseItinRep::TfmBaseItinRep(QWidget *parent)
    : TfmBaseItinPropRep(parent)
{
    ReportFiler1.LeftMargin = 0.5;
    ReportFiler1.RightMargin = 0.5;
    ReportFiler1.TopMargin = 1.0;
    ReportFiler1.BottomMargin = 1.0;
    // The handler captures this, so the form must still exist whenever ReportFiler1 executes.
    ReportFiler1.OnPrint = [this](ReportCanvas &report) { runItinerary(report); };
    // The language is read once, at construction. A later change in the translation manager does
    // not reach this form, and the header derives iLang from the stored code.
    LanguageCode = TranslationManager().CurrentLanguageCode();
}

// The order matters: the first step stores the numbered tab sets that later code restores, the
// header settles iLang before captions are chosen from it, and the currency check comes ahead of
// the body. The remark blocks close the document.
void TfmBaseItinRep::runItinerary(ReportCanvas &report)
{
    // The hourglass for as long as the run takes, also when it fails.
    WaitCursorScope wait;
    rsItineraryReportBefore(report);
    rsItineraryReportHeader(report);
    rsItineraryBodyBefore(report);
    PrintBody(report);
    rsItineraryReportAfter(report);
}

// Records the document, then exports the recorded stream as text or RTF and returns the file's
// name. The name is the format's prefix plus the time to the millisecond: an RTF saved on 5 March
// 2024 at 14:07:09.042 is named RTF240305140709042, which keeps successive saves apart.
QString TfmBaseItinRep::SaveToFile()
{
    const bool text = FInvSettings.IsTextFormat;
    QString fileName = documentFolder().path() + (text ? QStringLiteral("TXT") : QStringLiteral("RTF"))
        + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
    // Execute has to come before the export, because the export reads the stream that this run
    // fills.
    ReportFiler1.Execute();
    RPPFuncs::ExportReport(text ? RPPFuncs::ExportKind::Text : RPPFuncs::ExportKind::Rtf, nullptr, fileName,
                           *ReportFiler1.Stream());
    return fileName;
}

// --- report start, header and end -----------------------------------------------------

void TfmBaseItinRep::rsItineraryReportBefore(ReportCanvas &report)
{
    report.SetFont(QStringLiteral("Arial"), 10);
    // Builds one numbered tab set from column widths. The first column starts at the left margin
    // and the value -1 puts the next ones right after their predecessor, so widths 0.8, 1.25 and
    // 5.5 start 0, 0.8 and 2.05 inches from the margin.
    const auto set = [&](int number, std::initializer_list<double> widths, TabJustify justify = TabJustify::Left,
                         double margin = 0, int boxLines = BoxLineNone, int shade = 0) {
        // Without this the columns of the previously built set would be saved again as part of the
        // new one.
        report.ClearTabs();
        bool first = true;
        for (const double width : widths) {
            report.SetTab(first ? report.LeftMargin : -1, justify, width, margin, boxLines, shade);
            first = false;
        }
        report.SaveTabs(number);
    };
    set(1, {7.5});
    set(2, {0.8, 1.25, 5.5});
    set(3, {7.0});
    set(4, {1.0, 2.0}, TabJustify::Left, 0, BoxLineBottom);
    set(5, {0.8, 6.0});
    set(6, {7.5}, TabJustify::Right, 0, BoxLineNone, 20);
    set(7, {1.55, 1, 0.75, 0.75, 0.75, 0.75, 0.75, 1});
    // Set 8 is built by hand because its three middle columns have a 0.05 margin and the others
    // none, while the helper above gives one margin to a whole set.
    report.ClearTabs();
    for (const double width : {1.0, 1.0, 0.25})
        report.SetTab(-1, TabJustify::Left, width);
    for (int i = 0; i < 3; ++i)
        report.SetTab(-1, TabJustify::Left, 1.0, 0.05);
    report.SetTab(-1, TabJustify::Left, 0.75);
    report.SetTab(-1, TabJustify::Left, 1.0);
    report.SaveTabs(8);
    report.ClearTabs();
}

void TfmBaseItinRep::rsItineraryReportHeader(ReportCanvas &report)
{
    // Any other code leaves iLang as it stands, which is 1 unless something else has set it.
    if (LanguageCode == QLatin1String("SP"))
        iLang = 3;
    const DataSet &card = FdmRes->GetMainQueryDataset();
    report.SetFont(QStringLiteral("Arial"), 11);
    report.SetBold(true);
    report.PrintCenter(QStringLiteral("Trip Itinerary"), report.PageWidth() / 2);
    report.NewLine();
    report.NewLine();
    report.Println(text(card, RescardCols::TRIPTITLE));
    report.SetBold(false);
    report.SetFont(QStringLiteral("Arial"), 10);
    report.NewLine();

    report.ClearTabs();
    AddTab(report, 0, 1.7);
    AddTab(report, -1, 6.5);
    report.PrintTab(translated("ESPPREPAREDFOR2TEXT", "Especially Prepared for") + u':');
    QStringList address;
    // The address comes either from the text stored on the res card or, when the card says to use
    // the profile's, from a query for ProfileNo. Both ways end in a list of lines, so the printing
    // below is shared.
    if (!isYes(card, RescardCols::USEPROFBILLTO)) {
        address = text(card, RescardCols::BILLTOADDRESS).split(u'\n');
        // Splitting at the line feed leaves the carriage return of a CR/LF pair at the end of the
        // line, so it is removed here.
        for (QString &line : address)
            line.remove(u'\r');
    } else {
        auto profiles = CreateClientDM<TdmSelectProfileClient>(&FdmRes->DMAppServerClient());
        TBillShipAddresses bill;
        profiles->QueryBillShipAddresses(ProfileNo, bill);
        address = InvoicePrintFuncs::BuildAddressBlock(bill.ProfType, bill.CompanyName, bill.ProfName, bill.PAddlName,
                                                       bill.BAddr1, bill.BAddr2, bill.BApt, bill.BCity, bill.BST,
                                                       bill.BZip, bill.BCountry);
    }
    // value(0) gives an empty string for an empty list, so a missing address still completes the
    // caption's line.
    report.PrintTab(address.value(0));
    report.NewLine();
    // The first address line already stands beside the caption. The following ones fill the
    // caption's tab with blanks to reach the second tab.
    for (qsizetype i = 1; i < address.size(); ++i) {
        report.PrintTab(QString(35, u' '));
        report.PrintTab(address[i]);
        report.NewLine();
    }
    report.ClearTabs();
    report.NewLine();
    // The values line up at the header's second tab, whatever the font makes of the captions' blanks.
    const double values = report.LeftMargin + 1.7;
    const auto line = [&](const QString &caption, const QString &value) {
        report.PrintLeft(caption, report.LeftMargin);
        report.PrintLeft(value, values);
        report.NewLine();
    };
    line(translated("PREPAREDBY2TEXT", "Prepared by") + u':', AgentName);
    line(translated("PREPAREDON2TEXT", "Prepared on") + u':', QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    const QString group = text(card, RescardCols::GROUPNAME);
    if (!group.isEmpty())
        line(QStringLiteral("Group:"), group);
    const QString locator = text(card, RescardCols::TRIPLOCATOR);
    if (!locator.isEmpty())
        line(QStringLiteral("Locator No:"), locator);
    // The caption goes with the first traveler; the others get an empty caption and line up below
    // the first name.
    for (qsizetype i = 0; i < Passengers.size(); ++i)
        line(i == 0 ? translated("PASSENGERS_TEXT", "Travelers") + u':' : QString(),
             InvoicePrintFuncs::TitleCaseIfUpperCase(Passengers[i]));
    report.NewLine();
}

void TfmBaseItinRep::rsItineraryBodyBefore(ReportCanvas &)
{
    CheckMultiCurrency();
}

// Prints up to four closing blocks in a fixed order: the settings' general remarks, the insurance
// decline message, the client remarks and the agent remarks.
void TfmBaseItinRep::rsItineraryReportAfter(ReportCanvas &report)
{
    report.NewLine();
    // Passes a block to PrintRemarks through the FRemarks member. A block of nothing but white
    // space is skipped together with its leading blank line, so empty settings leave no gaps.
    const auto block = [&](const QString &remarks, bool lineBefore) {
        if (remarks.trimmed().isEmpty())
            return;
        if (lineBefore)
            report.NewLine();
        FRemarks = remarks;
        PrintRemarks(report);
    };
    block(FInvSettings.FRemarks.join(u'\n'), false);
    block(FInvSettings.InsDeclineMsg, true);
    block(FInvSettings.FClientRemarks.join(u'\n'), true);
    block(FInvSettings.FAgentRemarks.join(u'\n'), true);
    // FRemarks is just a carrier between caller and PrintRemarks, so the last block's text is not
    // left behind for a later print.
    FRemarks.clear();
}

// Prints whatever FRemarks holds, so callers must fill it first. The right edge lies half an inch
// inside the right margin: with the 0.5 margin, a page 8.5 inches wide ends the text at 7.5.
void TfmBaseItinRep::PrintRemarks(ReportCanvas &report)
{
    const double end = report.PageWidth() - (ReportFiler1.RightMargin + 0.5);
    report.PrintMemo(FRemarks, TabJustify::Left, report.LeftMargin, end, true);
}

// --- the reservation block -------------------------------------------------------------

ReservationAmountReader TfmBaseItinRep::amountReader()
{
    // A new reader is made for each request, so the vendor currency choice is worked out for the
    // reservation that is current at that moment.
    return ReservationAmountReader(FdmRes->cdsResvtn(), FdmRes->cdsResvtnPass(), UseVendorCurrency(), IsUSEdition());
}

// Both the general tracking switch and the current reservation's own flag must be on; otherwise
// the amounts are in the agency's currency.
bool TfmBaseItinRep::UseVendorCurrency()
{
    return ResTrackForeignCurr && isYes(FdmRes->cdsResvtn(), ResCols::ALLOWMULTICURRENCY);
}

ReservationAmounts TfmBaseItinRep::CalcReservationAmounts()
{
    return amountReader().CalcReservationAmounts();
}

bool TfmBaseItinRep::HasTicketOrAmounts()
{
    return amountReader().HasTicketOrAmounts();
}

// Builds the heading from the current reservation's category, counts and confirmation status, or
// returns an empty string when there is nothing to count. For example, category 2 with status 2, 3
// nights and 2 rooms starts with "Hotel Reservation for " and goes on with the nights and the
// rooms.
QString TfmBaseItinRep::reservationHeading()
{
    const DataSet &res = FdmRes->cdsResvtn();
    const int category = int(number(res, ResCols::TRAVELCATEGORY_LINKNO));
    const qint64 pax = number(res, ResCols::NOOFPAX);
    const qint64 units = number(res, ResCols::NOOFUNITS);
    const qint64 duration = number(res, ResCols::DURATION);
    using ItineraryTexts::CountPhrase;
    QString counts;
    switch (category) {
    case 1:
        counts = CountPhrase(pax, QStringLiteral("traveler"), QStringLiteral("travelers"));
        break;
    case 2:
        counts = CountPhrase(duration, QStringLiteral("night"), QStringLiteral("nights"))
            + CountPhrase(units, QStringLiteral("room"), QStringLiteral("rooms"));
        break;
    case 3:
    case 7: {
        const QDateTime start = moment(res, ResCols::STARTDATE);
        const QDateTime end = moment(res, ResCols::ENDDATE);
        // Counts calendar days and ignores the time of day: 1 May to 4 May gives 3. If either date
        // is missing, the stored duration is used.
        const qint64 days = start.isValid() && end.isValid() ? start.date().daysTo(end.date()) : duration;
        counts = CountPhrase(days, QStringLiteral("day"), QStringLiteral("days"));
        break;
    }
    case 4:
        counts = CountPhrase(duration, QStringLiteral("day"), QStringLiteral("days"))
            + CountPhrase(units, QStringLiteral("cabin"), QStringLiteral("cabins"));
        break;
    case 5:
    case 6:
        counts = CountPhrase(duration, QStringLiteral("day"), QStringLiteral("days"))
            + CountPhrase(pax, QStringLiteral("traveler"), QStringLiteral("travelers"));
        break;
    case 8:
        counts = CountPhrase(duration, QStringLiteral("day"), QStringLiteral("days"))
            + CountPhrase(units, QStringLiteral("policy"), QStringLiteral("policies"));
        break;
    default:
        counts = CountPhrase(duration, QStringLiteral("day"), QStringLiteral("days"))
            + CountPhrase(units, QStringLiteral("unit"), QStringLiteral("units"));
        break;
    }
    if (counts.isEmpty())
        return {};
    static const char *const names[] = {"Air",  "Hotel",          "Car",       "Cruise",      "Tour",
                                        "Rail", "Transportation", "Insurance", "Service Fee", "Miscellaneous"};
    // Categories count from 1 and the table from 0, so category 10 reads entry 9. The range check
    // keeps other numbers from reading outside the table and gives them an empty name.
    const QString name = category >= 1 && category <= 10 ? QString::fromLatin1(names[category - 1]) : QString();
    // Status 2 alone makes it a reservation; every other status is headed as a quote.
    const bool confirmed = number(res, ResCols::RESCONFSTATUS_LINKNO) == 2;
    const QString lead = confirmed ? name + QStringLiteral(" Reservation for ") : name + QStringLiteral(" Quote for ");
    return lead + counts;
}

// Prints the reservation on which cdsResvtn stands, so the caller must position that data set
// first. Tab sets are restored between the parts because the helpers called here replace the
// current tabs.
void TfmBaseItinRep::PrintReservation(ReportCanvas &report)
{
    DataSet &res = FdmRes->cdsResvtn();
    const QString heading = reservationHeading();
    if (!heading.isEmpty()) {
        report.RestoreTabs(3);
        report.PrintTab(heading);
        report.NewLine();
    }
    if (isYes(res, ResCols::ISSUEDTHROUGHARC) || HasTicketOrAmounts())
        PrintTravelerLines(report);
    report.RestoreTabs(3);
    const QString confirmation = text(res, ResCols::CONFIRMATIONNUMBER);
    if (!confirmation.isEmpty()) {
        report.PrintTab(QStringLiteral("Confirmation No. ") + confirmation);
        report.NewLine();
    }
    if (IncAmounts) {
        const bool vendor = UseVendorCurrency();
        const QString currency = vendor ? text(res, ResCols::VENDORCURRENCY) : AgencyCurr;
        // The currency pricing lines, when they print, take the place of the other amounts.
        const bool currencyLines = !vendor && PrintMultiCurrencyPricing(report);
        // Both tests print as a side effect, so their order decides the layout: currency lines
        // first, then the itemized option, and the plain pricing block only when neither has
        // printed anything. The short circuit keeps the itemized amounts from appearing below the
        // currency lines.
        if (!currencyLines && !printItemizedOption(report)) {
            report.RestoreTabs(7);
            report.NewLine();
            const ReservationAmounts amounts = CalcReservationAmounts();
            report.Println(vendor ? QStringLiteral("Amount Details in ") + currency : QStringLiteral("Amount Details"));
            PrintPricingBlock(report, true, amounts.base, amounts.gst, amounts.tax, currency);
            report.NewLine();
        }
        // Whichever branch printed the amounts may have left its own tabs behind.
        report.RestoreTabs(3);
    }
    const QString remarks = text(res, ResCols::INVOICEREMARKS);
    if (!remarks.isEmpty() && FInvSettings.IncludeRemarks) {
        for (QString line : remarks.split(u'\n')) {
            line.remove(u'\r');
            report.PrintMemo(line, TabJustify::Left, report.LeftMargin + 0.5, report.LeftMargin + 7.5, true);
        }
        report.NewLine();
        report.NewLine();
    }
    // Reuses FRemarks as the input of PrintRemarks, here for the vendor's remarks, and so
    // overwrites any text it held.
    FRemarks = GetAlwaysIncludeRemarks(FdmRes->cdsVendorRemarks(), number(res, ResCols::VENDOR_LINKNO));
    if (!FRemarks.isEmpty()) {
        PrintRemarks(report);
        report.NewLine();
    }
}

// Prints the amounts in the layout chosen on the reservation and tells whether it did. A false
// result, as for an option outside 1 to 4, makes PrintReservation fall back to the pricing block.
bool TfmBaseItinRep::printItemizedOption(ReportCanvas &report)
{
    const DataSet &res = FdmRes->cdsResvtn();
    const int chargedAs = int(number(res, ResCols::CHARGEDAS));
    const qint64 duration = number(res, ResCols::DURATION);
    const qint64 units = number(res, ResCols::NOOFUNITS);
    const qint64 pax = number(res, ResCols::NOOFPAX);
    switch (number(res, ResCols::ITEMIZEPRINTOPTION)) {
    case 1:
        // Tested before the title is printed, so that a reservation without amount rows gets the
        // pricing block and not a lone caption.
        if (FdmRes->cdsResvtnAmt().isEmpty())
            return false;
        report.ClearTabs();
        AddTab(report, 0, 2.0);
        report.PrintTab(ItineraryTexts::Text(ItineraryTexts::Caption::AmountDetails, iLang) + u':');
        report.NewLine();
        PrintItemizedAmounts(report, QString(), true, true);
        return true;
    case 2:
        return PrintAmountsByPassenger(report, chargedAs, QString(), true, true, duration, units, pax);
    case 3:
        return PrintAmountsByCategory(report, chargedAs, QString(), true, true, duration, units, pax);
    case 4:
        return PrintAmountsByDescription(report, chargedAs, QString(), true, true, duration, units, pax);
    default:
        return false;
    }
}

// Prints a line per traveler of the current reservation with name, tickets and, if amounts are
// wanted, the ticket amount. It moves cdsResvtnPass and leaves it past the last row, so a caller
// that needs a certain row must seek it again.
void TfmBaseItinRep::PrintTravelerLines(ReportCanvas &report)
{
    DataSet &travelers = FdmRes->cdsResvtnPass();
    ReservationAmountReader amounts = amountReader();
    report.ClearTabs();
    AddTab(report, 0, 0.5);
    AddTab(report, 0, 1.85);
    AddTab(report, -1, 2.25);
    AddTab(report, -1, 0.65);
    AddTab(report, -1, 1.5);
    bool any = false;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        any = true;
        report.PrintTab(QString(10, u' '));
        // The name lookup moves cdsResPass, a different data set from the one this loop walks, so
        // the loop keeps its place.
        report.PrintTab(GetPassengerName(number(travelers, PassCols::RESCARDPASSENGER_LINKNO)));
        QString tickets = text(travelers, PassCols::STARTTICKETNUMBER);
        const QString end = text(travelers, PassCols::ENDTICKETNUMBER);
        if (!end.isEmpty())
            tickets += QStringLiteral(" - ") + end;
        // An empty text is still printed when there is no ticket, because it uses up the tab and
        // keeps the amount in its own columns.
        report.PrintTab(tickets.isEmpty() ? QString() : QStringLiteral("Tkt # : ") + tickets);
        if (IncAmounts) {
            // The amount readers take no row argument and depend on the loop's position in
            // cdsResvtnPass. The parts are whole cents: a base of 20000, an adjustment of -500,
            // tax of 1500 and no GST add up to 21000. A sum of zero or less prints no amount.
            const qint64 amount = amounts.PassengerBaseAmount() + amounts.PassengerAdjustment()
                + amounts.PassengerTaxAmount() + amounts.PassengerGSTAmount();
            if (amount > 0) {
                report.PrintTab(QStringLiteral("Tkt Amt.:"));
                report.PrintTab(InvoicePrintFuncs::FormatCentsAmount(amount));
            }
        }
        report.NewLine();
    }
    if (any)
        report.NewLine();
}

// Finds the traveler by number in cdsResPass, moving that data set's current row, and returns the
// name as last/first middle. An unknown number gives an empty string.
QString TfmBaseItinRep::GetPassengerName(qint64 rescardPassengerNo)
{
    DataSet &people = FdmRes->cdsResPass();
    if (!seek(people, [&](const DataSet &row) { return number(row, CardPassCols::RESCARDPASSENGERNO) == rescardPassengerNo; }))
        return {};
    QString name;
    // A link below 1 means that no traveler record is linked, so the names entered on the res card
    // are used; otherwise the linked record's names are taken.
    if (number(people, CardPassCols::PASSENGER_LINKNO) < 1)
        name = text(people, CardPassCols::PASSLASTNAME) + u'/' + text(people, CardPassCols::PASSFIRSTNAME) + u' '
            + text(people, CardPassCols::MIDDLENAME);
    else
        name = text(people, TravelerCols::LastName) + u'/' + text(people, TravelerCols::FirstName) + u' '
            + text(people, TravelerCols::MiddleInit);
    // Trimming removes the blank that is left at the end when there is no middle name.
    return InvoicePrintFuncs::TitleCaseIfUpperCase(name.trimmed());
}
