// The trip statement: its header, the reservation lines and their details, the reservation total,
// the balances still due and the remark blocks.

#include "features/documents/ui/tfmtripstatementrep.h"

#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/documents/client/documentrows.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"

#include "client/tdmbaselocaldatasnap.h"
#include "ui/waitcursorscope.h"
#include "util/lookupstring.h"
#include "util/privatetempdir.h"

#include <QDateTime>
#include <QLocale>

using namespace InvoiceRows;
namespace StatementCardCols = RescardsTables::RescardCols;
namespace StatementResCols = RescardsTables::RescardReservationCols;
namespace StatementProvCols = RescardsTables::RescardProviderCols;

namespace {

// The folder is created on the first call and shared by all statements until the program ends, so
// it outlasts the window that wrote a file into it.
PrivateTempDir &statementFolder()
{
    static PrivateTempDir folder(QStringLiteral("STM"));
    return folder;
}

QString statementCaption(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

// Fills the caption column on lines that have no caption of their own, so that further travelers
// and the address lines stand under the values.
const QString StatementFirstColumn(23, u' ');
// The vendor's name is read with the reservation, not stored on it.
constexpr QStringView StatementVendorNameColumn = u"VENDORNAME";
// Shared limit of PadLeft, PadRight and FitToWidth on the blanks they add.
constexpr int MaxPadding = 40;
// Where the reservation amounts and the balances stand (inches from the left margin).
constexpr double ResAmountColumn = 5.125;
constexpr int MaxMaskLetters = 20;

} // namespace

TfmTripStatementRep::TfmTripStatementRep(QWidget *parent)
    : TfmBaseItinPropRep(parent)
{
    setObjectName(QStringLiteral("fmTripStatementRep"));
    ReportFiler1.LeftMargin = 0.5;
    ReportFiler1.RightMargin = 0.5;
    ReportFiler1.TopMargin = 1.0;
    ReportFiler1.BottomMargin = 1.0;
    // Nothing is printed here: run is called back when ReportFiler1 executes, and by then the
    // public fields must be filled in.
    ReportFiler1.OnPrint = [this](ReportCanvas &report) { run(report); };
}

// Defined here and not in the header because m_reportModule points to a class the header only
// declares; deleting it needs the full type.
TfmTripStatementRep::~TfmTripStatementRep() = default;

// The name carries the time down to the millisecond: 4 March 2025, 14:05:07.089 gives
// "RTF250304140507089". The full path is returned.
QString TfmTripStatementRep::SaveToFile()
{
    QString fileName = statementFolder().path() + QStringLiteral("RTF")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
    // Has to come before the export, which reads the stream this run fills.
    ReportFiler1.Execute();
    RPPFuncs::ExportReport(RPPFuncs::ExportKind::Rtf, nullptr, fileName, *ReportFiler1.Stream());
    return fileName;
}

void TfmTripStatementRep::run(ReportCanvas &report)
{
    // The hourglass for as long as the run takes, also when it fails.
    WaitCursorScope wait;
    // The order matters: the tab sets come first, the body header clears the sums and sets the
    // currency sign, the rows add to the sums, and the payment sections follow the reservation
    // total. The report footer comes after them because it subtracts the payment and open invoice
    // amounts.
    rsStatementReportBefore(report);
    rsStatementReportHeader(report);
    rsStatementBodyHeader(report);
    DataSet &reservations = FdmRes->cdsResvtn();
    for (reservations.first(); !reservations.eof(); reservations.next())
        rsStatementRowPrint(report);
    rsStatementBodyFooter(report);
    rsStatementBodyAfter(report);
    rsStatementReportFooter(report);
    rsStatementReportAfter(report);
}

// --- texts -----------------------------------------------------------------------------

QString TfmTripStatementRep::PadLeft(const QString &text, int width)
{
    // Text longer than the width gives a negative count and comes back whole, never cut. An
    // 8-character amount at width 20 gets 12 blanks; an empty text at width 60 gets 40, not 60.
    const int blanks = std::min(MaxPadding, int(width - text.size()));
    return blanks > 0 ? QString(blanks, u' ') + text : text;
}

QString TfmTripStatementRep::PadRight(const QString &text, int width)
{
    const int blanks = std::min(MaxPadding, int(width - text.size()));
    return blanks > 0 ? text + QString(blanks, u' ') : text;
}

// For "1234567890123456/0927" the part before the slash has 16 characters, so 12 are hidden and
// the result is "XXXXXXXXXXXX3456". With four characters or fewer there is nothing to hide and the
// part is returned as it is.
QString TfmTripStatementRep::MaskedNumber(const QString &cardText)
{
    const QString number = cardText.section(u'/', 0, 0);
    const qsizetype hidden = std::max<qsizetype>(0, number.size() - 4);
    return QString(std::min<qsizetype>(hidden, MaxMaskLetters), u'X') + number.right(4);
}

QString TfmTripStatementRep::DateTimeText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QLocale locale;
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    // Midnight stands for a date without a time, so a value at exactly 00:00 prints as the date
    // alone. The footer relies on this when it prints the due date.
    if (moment.time() != QTime(0, 0))
        text += u' ' + locale.toString(moment.time(), QLocale::LongFormat);
    return text;
}

// Works in units of one blank of the current font, so the font must be set before the call. With a
// blank of 0.05 inch and a target of 0.9, a text of 0.68 inch gets 4 blanks and one of 1.12 inch
// loses its last 4 characters. A dropped character is counted as being as wide as a blank, which
// makes the cut approximate.
QString TfmTripStatementRep::FitToWidth(ReportCanvas &report, const QString &text, double inches) const
{
    const double blank = report.TextWidth(QStringLiteral(" "));
    // Without a usable blank width the division below has no meaning, so the text is left alone.
    if (blank <= 0)
        return text;
    const int difference = int((inches - report.TextWidth(text)) / blank);
    if (difference >= 0)
        return text + QString(std::min(difference, MaxPadding), u' ');
    // The difference is negative here. The lower bound of zero matters because QString::left
    // returns the whole text for a negative length.
    return text.left(std::max<qsizetype>(0, text.size() + difference));
}

// The sign goes before the padding, so it stays at the left of the column while the blanks push
// the amount to the right; the width does not count the sign. CurrText is set in
// rsStatementBodyHeader, so amounts can be printed only after it.
QString TfmTripStatementRep::amountText(Currency amount, int width) const
{
    return CurrText + PadLeft(InvoicePrintFuncs::FormatCentsAmount(amount.toCents()), width);
}

// --- start and header ------------------------------------------------------------------

void TfmTripStatementRep::rsStatementReportBefore(ReportCanvas &report)
{
    report.SetFont(QStringLiteral("Arial"), 10);
    struct Column
    {
        double width;
        double margin = 0;
    };
    // Stores a column layout under a number for RestoreTabs to bring back later. Only the first
    // column is given a position, the left margin; the others pass -1 and just state their width.
    // Set 1 is the reservation table and set 6 the provider lines.
    const auto set = [&](int number, std::initializer_list<Column> columns) {
        report.ClearTabs();
        bool first = true;
        for (const Column &column : columns) {
            report.SetTab(first ? report.LeftMargin : -1, TabJustify::Left, column.width, column.margin);
            first = false;
        }
        report.SaveTabs(number);
    };
    set(1, {{1}, {1.75}, {1.25}, {1.125}, {1.25}});
    set(2, {{1}, {1}, {2.125}, {1}, {1.25}});
    set(3, {{1.5}, {1}, {1.375, 0.1}, {1.25}, {1.25}});
    set(4, {{3.75}, {3.75}});
    set(5, {{1.25}, {1}, {1}, {1.5}});
    set(6, {{2.6, 0.1}, {0.75}, {3}});
    set(7, {{5.125}, {1.25}});
    report.ClearTabs();
}

void TfmTripStatementRep::rsStatementReportHeader(ReportCanvas &report)
{
    const DataSet &card = FdmRes->GetMainQueryDataset();
    report.SetFont(QStringLiteral("Arial"), 11);
    report.SetBold(true);
    report.PrintCenter(QStringLiteral("Trip Statement"), report.PageWidth() / 2);
    report.NewLine();
    report.NewLine();
    report.Print(text(card, StatementCardCols::TRIPTITLE));
    report.NewLine();
    report.NewLine();
    report.SetBold(false);
    report.SetFont(QStringLiteral("Arial"), 10);

    // The header uses its own two columns, captions of 1.5 inches and values of 6.5, which the
    // bill-to address shares. They have to be in place before printBillTo.
    report.ClearTabs();
    AddTab(report, 0, 1.5, TabJustify::Left, 0.05);
    AddTab(report, -1, 6.5);
    printBillTo(report);
    report.NewLine();
    const auto line = [&](const QString &caption, const QString &value) {
        report.PrintTab(caption);
        report.PrintTab(value);
        report.NewLine();
    };
    // Only the first traveler's line carries the caption. Without travelers the line is left out
    // altogether.
    for (qsizetype i = 0; i < Passengers.size(); ++i)
        line(i == 0 ? u' ' + statementCaption("PREPAREDFOR2TEXT", "Prepared for:") + QStringLiteral("   ")
                    : StatementFirstColumn,
             Passengers[i]);
    line(u' ' + statementCaption("PREPAREDBY2TEXT", "Prepared by") + QStringLiteral(":   "), AgentName);
    line(u' ' + statementCaption("PREPAREDON2TEXT", "Prepared on") + QStringLiteral(":   "),
         QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    const QString group = text(card, StatementCardCols::GROUPNAME);
    if (!group.isEmpty())
        line(QStringLiteral(" Group:") + QString(15, u' '), group);
    // The reference joins the profile number and the res card number, such as "1234/56".
    report.PrintTab(QStringLiteral(" Reference:") + QString(6, u' '));
    report.PrintTab(QString::number(number(card, StatementCardCols::PROFILE_LINKNO)) + u'/'
                    + QString::number(number(card, StatementCardCols::RESCARDNO)));
    report.NewLine();
    report.NewLine();
}

// Takes the address from the res card itself, or builds it from the profile's billing data when
// the card says to use the profile. Both ways end in a list of lines printed in the value column.
void TfmTripStatementRep::printBillTo(ReportCanvas &report)
{
    const DataSet &card = FdmRes->GetMainQueryDataset();
    QStringList address;
    if (!isYes(card, StatementCardCols::USEPROFBILLTO)) {
        address = text(card, StatementCardCols::BILLTOADDRESS).split(u'\n');
        // The stored text is split at line feeds, so carriage returns are removed to let both
        // kinds of line ending give the same lines.
        for (QString &line : address)
            line.remove(u'\r');
    } else {
        auto profiles = CreateClientDM<TdmSelectProfileClient>(&FdmRes->DMAppServerClient());
        TBillShipAddresses bill;
        profiles->QueryBillShipAddresses(number(card, StatementCardCols::PROFILE_LINKNO), bill);
        address = InvoicePrintFuncs::BuildAddressBlock(bill.ProfType, bill.CompanyName, bill.ProfName, bill.PAddlName,
                                                       bill.BAddr1, bill.BAddr2, bill.BApt, bill.BCity, bill.BST,
                                                       bill.BZip, bill.BCountry);
    }
    for (const QString &line : address) {
        report.PrintTab(StatementFirstColumn);
        report.PrintTab(line);
        report.NewLine();
    }
}

// --- the reservations ------------------------------------------------------------------

void TfmTripStatementRep::rsStatementBodyHeader(ReportCanvas &report)
{
    const DataSet &card = FdmRes->GetMainQueryDataset();
    ReportFont boldItalic = report.Font();
    boldItalic.style |= BoldStyle | ItalicStyle;
    // Kept so that the bold italic used for the title can be undone exactly.
    const ReportFont plain = report.Font();
    report.SetFont(boldItalic);
    report.PrintLeft(QStringLiteral("Reservations"), report.LeftMargin);
    report.SetFont(plain);
    report.NewLine();
    report.RestoreTabs(1);
    // The category and vendor columns have no heading, but they must still be passed to reach the
    // amount columns.
    report.PrintTab(QString(15, u' '));
    report.PrintTab(QString(35, u' '));
    // The blanks set a heading over the end of its amounts; as many as the column holds.
    const auto heading = [&](const QString &caption, int width, double inches) {
        QString padded = PadLeft(caption, width);
        // Removes leading blanks one at a time until the heading fits. It stops at the first
        // letter, so a long translated caption may stay too wide but is never cut.
        while (padded.startsWith(u' ') && report.TextWidth(padded) > inches)
            padded.remove(0, 1);
        report.PrintTab(padded);
    };
    heading(QStringLiteral("Base"), 23, 1.25);
    // The heading matches what the rows put in this column: tax alone in the US edition, tax and
    // GST together elsewhere.
    if (IsUSEdition())
        heading(QStringLiteral("Tax"), 20, 1.125);
    else
        heading(statementCaption("TAX_TEXT", "Tax") + u'/' + GSTText(), 23, 1.125);
    heading(statementCaption("RESAMOUNT_TEXT", "Res Amount"), 20, 1.25);
    // With details on, each row starts with a line break of its own, which also ends the heading
    // line.
    if (!FInvSettings.IncludeResDetails)
        report.NewLine();

    const qint64 profileNo = number(card, StatementCardCols::PROFILE_LINKNO);
    // Cleared first, so that a balance from an earlier run does not remain when its option is now
    // off.
    TUnappPay = Currency();
    TUnappVouch = Currency();
    if (FInvSettings.IncludeBalance) {
        auto profiles = CreateClientDM<TdmProfileClient>(&FdmRes->DMAppServerClient());
        TUnappPay = Currency::fromCents(profiles->GetProfileUnappliedBalance(profileNo));
    }
    if (FInvSettings.IncludeVoucher) {
        auto invoices = CreateClientDM<TdmSelectInvoiceClient>(&FdmRes->DMAppServerClient());
        TUnappVouch = invoices->GetProfVoucherBalance(profileNo, VoucherNo, GroupName);
    }
    TResBase = Currency();
    TResTax = Currency();
    const TKSGlobalSettings *settings = FdmRes->GlobalSettings();
    // Without settings the US sign is used.
    CurrText = ResCardFuncs::CurrencySign(settings ? settings->DBCountryCode() : TCountryCodeType::Ver_US);
}

// Prints one reservation line, adds it to the sums and then prints what belongs to it: amount
// details, vendor remarks and providers. The remarks do not depend on the details option.
void TfmTripStatementRep::rsStatementRowPrint(ReportCanvas &report)
{
    const DataSet &res = FdmRes->cdsResvtn();
    // Only reservations with confirmation status 2 that were not invoiced outside are listed. The
    // skipped ones are also left out of the sums, so the total matches the printed lines.
    if (number(res, StatementResCols::RESCONFSTATUS_LINKNO) != 2 || isYes(res, StatementResCols::INVOICEOUTOFKSP))
        return;
    if (FInvSettings.IncludeResDetails)
        report.NewLine();
    report.RestoreTabs(1);
    Currency adjustment = Currency::fromCents(DocumentRows::cents(res, StatementResCols::CALCTOTALADJUSTMENT));
    // The adjustment is turned negative for type 2 and added for all other types. A base of 500.00
    // with an adjustment of 50.00 gives 450.00 for type 2 and otherwise 550.00.
    if (number(res, StatementResCols::ADJUSTMENTTYPE) == 2)
        adjustment = -adjustment;
    const Currency base = Currency::fromCents(DocumentRows::cents(res, StatementResCols::CALCTOTALBASE)) + adjustment;
    const Currency tax = Currency::fromCents(DocumentRows::cents(res, StatementResCols::CALCTOTALTAX));
    const Currency gst = Currency::fromCents(DocumentRows::cents(res, StatementResCols::CALCTOTALGST));
    // The US edition counts no GST: its tax column shows what its total counts.
    const Currency counted = IsUSEdition() ? tax : tax + gst;
    // With a base of 450.00, a tax of 30.00 and a GST of 25.00, the US edition totals 480.00 and
    // the others 505.00.
    const Currency total = base + counted;
    const int category = int(number(res, StatementResCols::TRAVELCATEGORY_LINKNO));
    // Each text is fitted to slightly less than its column in tab set 1, for instance 0.9 of 1
    // inch and 1.7 of 1.75, which leaves a gap before the next column.
    report.PrintTab(FitToWidth(report, ResCardFuncs::TravelCategoryCaption(category), 0.9));
    report.PrintTab(FitToWidth(report, text(res, StatementVendorNameColumn), 1.7));
    report.PrintTab(FitToWidth(report, amountText(base, 20), 1.2));
    report.PrintTab(FitToWidth(report, amountText(counted, 18), 1.025));
    report.PrintTab(FitToWidth(report, amountText(total, 18), 1.2));
    report.NewLine();
    TResBase += base;
    // Adds the tax as shown in the column, not the bare tax, so that TResBase + TResTax equals the
    // sum of the printed line totals.
    TResTax += counted;

    const TKSGlobalSettings *settings = FdmRes->GlobalSettings();
    const QString agencyCurrency = settings ? settings->AgencyCurrCode() : QString();
    // Amount details are left out for a multi-currency reservation whose vendor currency differs
    // from the agency's. Without settings the agency's code is empty, so any vendor currency code
    // counts as different.
    if (FInvSettings.IncludeResDetails
        && !(isYes(res, StatementResCols::ALLOWMULTICURRENCY) && text(res, StatementResCols::VENDORCURRENCY) != agencyCurrency))
        PrintItemizedOption(report);
    const QString remarks = GetAlwaysIncludeRemarks(FdmRes->cdsVendorRemarks(), number(res, StatementResCols::VENDOR_LINKNO));
    if (!remarks.isEmpty()) {
        printMemo(report, remarks);
        report.NewLine();
    }
    DataSet &providers = FdmRes->cdsResvtnProv();
    providers.first();
    if (FInvSettings.IncludeResDetails && !providers.eof())
        dsProviderRows(report);
}

// ITEMIZEPRINTOPTION selects the form of the details: 1 lists the amounts, 2 groups them by
// passenger, 3 by category and 4 by description. Any other value prints nothing.
void TfmTripStatementRep::PrintItemizedOption(ReportCanvas &report)
{
    const DataSet &res = FdmRes->cdsResvtn();
    const int chargedAs = int(number(res, StatementResCols::CHARGEDAS));
    const qint64 duration = number(res, StatementResCols::DURATION);
    const qint64 units = number(res, StatementResCols::NOOFUNITS);
    const qint64 travelers = number(res, StatementResCols::NOOFPAX);
    switch (number(res, StatementResCols::ITEMIZEPRINTOPTION)) {
    case 1:
        // Checked before the heading, so that "Amount Details:" never stands without amounts below
        // it.
        if (FdmRes->cdsResvtnAmt().isEmpty())
            return;
        // This replaces the table's tabs. Callers can rely on no layout afterwards, which is why
        // each reservation line and the provider lines restore their own set first.
        report.ClearTabs();
        AddTab(report, 0, 2.0);
        report.PrintTab(QStringLiteral("Amount Details:"));
        report.NewLine();
        PrintItemizedAmounts(report, QString(), true, true);
        break;
    case 2: PrintAmountsByPassenger(report, chargedAs, QString(), true, true, duration, units, travelers); break;
    case 3: PrintAmountsByCategory(report, chargedAs, QString(), true, true, duration, units, travelers); break;
    case 4: PrintAmountsByDescription(report, chargedAs, QString(), true, true, duration, units, travelers); break;
    default: break;
    }
}

// Prints a line for each provider of the current reservation with its name, its start and a detail
// that depends on the travel category. It leaves the provider data set at its end.
void TfmTripStatementRep::dsProviderRows(ReportCanvas &report)
{
    DataSet &providers = FdmRes->cdsResvtnProv();
    report.RestoreTabs(6);
    for (providers.first(); !providers.eof(); providers.next()) {
        report.PrintTab(text(providers, StatementProvCols::SERVICEPROVIDERNAME));
        const QDateTime start = moment(providers, StatementProvCols::STARTDATE);
        // 30 December 1899 is day zero of the Delphi and OLE date count, so a start on or before
        // it is an empty date and prints as a blank. The blank still uses up the column, which
        // keeps the detail in the third.
        report.PrintTab(start.isValid() && start.date() > QDate(1899, 12, 30) ? DateTimeText(start) : QStringLiteral(" "));
        QString detail;
        switch (number(providers, StatementProvCols::TRAVELCATEGORY_LINKNO)) {
        // These categories show their route as city codes, such as "JFK/LHR". The arrival is only
        // added to a departure code, so a departure alone prints without a slash.
        case 1:
        case 6: {
            detail = text(providers, StatementProvCols::DEPARTCITYCODE);
            const QString arrive = text(providers, StatementProvCols::ARRIVECITYCODE);
            if (!detail.isEmpty() && !arrive.isEmpty())
                detail += u'/' + arrive;
            break;
        }
        // Builds a text such as "Category: B2.  Deck: 7.  Cabin: 7114." and leaves out empty
        // parts. The blanks that separate the parts are in front of the captions, so the final
        // trim is needed when the category is missing.
        case 4: {
            const auto part = [&](const QString &lead, QStringView column) {
                const QString value = text(providers, column);
                if (!value.isEmpty())
                    detail += lead + QStringLiteral(": ") + value + u'.';
            };
            part(QStringLiteral("Category"), StatementProvCols::CATEGORY);
            part(QStringLiteral("  Deck"), StatementProvCols::SHIPDECK);
            part(QStringLiteral("  Cabin"), StatementProvCols::CABINROOM);
            detail = detail.trimmed();
            break;
        }
        default: detail = text(providers, StatementProvCols::DESCRIPTION); break;
        }
        report.PrintTab(detail);
        report.NewLine();
    }
}

void TfmTripStatementRep::rsStatementBodyFooter(ReportCanvas &report)
{
    // The four blank texts pass the first four columns and put the dashes in the fifth, over the
    // amounts. Those columns are 1 + 1.75 + 1.25 + 1.125 = 5.125 inches wide, which is
    // ResAmountColumn, so the total below starts at the same place.
    report.RestoreTabs(1);
    for (const int blanks : {15, 35, 30, 27})
        report.PrintTab(QString(blanks, u' '));
    report.PrintTab(QString(28, u'-'));
    report.NewLine();
    report.SetBold(true);
    // The caption ends where the amount column starts, whatever the font makes of the blanks before it.
    printTotalLine(report, statementCaption("TOTALRES_TEXT", "Total Reservations"), ResAmountColumn, TResBase + TResTax);
    report.SetBold(false);
    report.NewLine();
    report.NewLine();
}

// --- balances and remarks --------------------------------------------------------------

void TfmTripStatementRep::rsStatementReportFooter(ReportCanvas &report)
{
    // What remains when payments, the requested unapplied balances, open invoices and the amount
    // due on arrival are taken off. Reservations of 1500.00 with 600.00 paid, 100.00 unapplied,
    // 200.00 on open invoices and 150.00 due on arrival leave 450.00.
    Currency balance = TResBase + TResTax - TPayment;
    if (FInvSettings.IncludeBalance)
        balance -= TUnappPay;
    if (FInvSettings.IncludeVoucher)
        balance -= TUnappVouch;
    balance -= TOpenInv;
    // Taken off here because it has its own line below; otherwise the client would see it in both
    // balances.
    balance -= TVaviRezezPay;
    report.NewLine();
    const auto line = [&](const QString &caption, Currency amount) {
        report.SetBold(true);
        printTotalLine(report, caption, ResAmountColumn, amount);
        report.SetBold(false);
        report.NewLine();
    };
    // A zero or negative balance prints no line, so an overpaid trip shows no amount due to the
    // agency.
    if (balance > Currency()) {
        report.NewLine();
        line(QStringLiteral("Balance due Agency")
                 + (DueDate.isValid() ? u' ' + DateTimeText(QDateTime(DueDate, QTime(0, 0))) : QString()),
             balance);
    }
    if (TVaviRezezPay > Currency())
        line(QStringLiteral("Balance due upon arrival"), TVaviRezezPay);
}

void TfmTripStatementRep::rsStatementReportAfter(ReportCanvas &report)
{
    report.NewLine();
    // The general, client and agent remarks follow in this order, each as a block of its own after
    // a line break. A block of nothing but white space is skipped together with its break.
    for (const QStringList *remarks : {&FInvSettings.FRemarks, &FInvSettings.FClientRemarks, &FInvSettings.FAgentRemarks}) {
        const QString block = remarks->join(u'\n');
        if (block.trimmed().isEmpty())
            continue;
        report.NewLine();
        printMemo(report, block);
    }
}

// Replaces the current tabs with two columns of its own, so a caller that goes on with table
// columns must restore its set. It does not end the line or set bold; both are left to the caller.
void TfmTripStatementRep::printTotalLine(ReportCanvas &report, const QString &caption, double amountStart, Currency amount)
{
    report.ClearTabs();
    AddTab(report, 0, amountStart, TabJustify::Right, 0.1);
    AddTab(report, -1, 1.25);
    report.PrintTab(caption);
    report.PrintTab(amountText(amount, 18));
}

void TfmTripStatementRep::printMemo(ReportCanvas &report, const QString &text)
{
    // The text runs from the left margin to half an inch inside the right one. With the right
    // margin of 0.5 set in the constructor, a page 8.5 inches wide has its memo end at 7.5.
    report.PrintMemo(text, TabJustify::Left, report.LeftMargin, report.PageWidth() - (report.RightMargin + 0.5), true);
}
