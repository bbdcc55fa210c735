// The money blocks, currency totals, itinerary rows and remark collections every trip
// document of a res card shares. Amounts are whole hundredths; the itemized amounts are kept
// with four decimals and counted in hundredths, halves away from zero.

#include "features/documents/ui/tfmbaseitinproprep.h"

#include "features/documents/client/documentrows.h"
#include "features/documents/client/itinerarytexts.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/rppfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/reservationadjustment.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/model/settingscolumns.h"

#include "data/itemizedamounts.h"
#include "platform/exception.h"
#include "render/reportpreviewopener.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <algorithm>
#include <map>

using namespace InvoiceRows;
using ItineraryTexts::Caption;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace AmtCols = RescardsTables::RescardAmountCols;
namespace SegCols = RescardsTables::RescardSegmentCols;
namespace RemarkCols = SettingsTables::ItinInvRemarksCols;

namespace {

QString money(qint64 cents)
{
    return InvoicePrintFuncs::FormatCentsAmount(cents);
}

/// An itemized amount column in ten-thousandths (0 for none).
qint64 itemRaw(const DataSet &rows, QStringView column)
{
    const Field *field = find(rows, column);
    return field && !field->isNull() ? field->asAmount().raw() : 0;
}

/// An itemized amount in whole hundredths, halves away from zero.
qint64 itemCents(qint64 raw)
{
    return AmountRounding::DivideRoundAmount(raw, 100);
}

// The quantity is in hundredths, so a missing one becomes 100, which is 1.00. A stored 0 stays 0
// and makes the line amount 0.
qint64 quantityOf(const DataSet &rows)
{
    return isNull(rows, AmtCols::QTY) ? 100 : number(rows, AmtCols::QTY);
}

// Only "F", "N" and "0" make a row a deduction. An empty flag or other text counts as plus.
bool isPlus(const DataSet &rows)
{
    const QString flag = text(rows, AmtCols::PLUSMINUS);
    return flag != QLatin1String("F") && flag != QLatin1String("N") && flag != QLatin1String("0");
}

/// An item amount with more than two decimals, as stored.
QString rawText(qint64 raw)
{
    // Raw 12350 gives "1.2350" and, with its trailing zero cut, "1.235".
    QString value = QString::number(double(raw) / 10000.0, 'f', 4);
    while (value.endsWith(u'0'))
        value.chop(1);
    return value;
}

} // namespace

TfmBaseItinPropRep::TfmBaseItinPropRep(QWidget *parent)
    : TfmKSBase(parent)
{
    iLang = 1;
}

void TfmBaseItinPropRep::Preview()
{
    ReportPreviewOpener *preview = ReportPreviewOpener::Instance();
    // The check comes before Execute so that no report is generated when nothing can show it.
    // Execute must then run before Stream() is handed over with the title.
    if (!preview)
        throw Exception(QStringLiteral("No report preview is available."));
    ReportFiler1.Execute();
    preview->PreviewReport(ReportFiler1.Stream(), RepTitle);
}

// Without a res card module or settings the edition counts as US, and CountrySign falls back the
// same way. The pricing block uses this to leave out its GST cells.
bool TfmBaseItinPropRep::IsUSEdition() const
{
    const TKSGlobalSettings *settings = FdmRes ? FdmRes->GlobalSettings() : nullptr;
    return !settings || settings->DBCountryCode() == TCountryCodeType::Ver_US;
}

QString TfmBaseItinPropRep::CountrySign() const
{
    const TKSGlobalSettings *settings = FdmRes ? FdmRes->GlobalSettings() : nullptr;
    const TCountryCodeType edition = settings ? settings->DBCountryCode() : TCountryCodeType::Ver_US;
    // The UK and AMEA editions print amounts without a sign; the others, and a missing settings
    // object, get "$".
    return edition == TCountryCodeType::Ver_UK || edition == TCountryCodeType::Ver_AMEA ? QString() : QStringLiteral("$");
}

QString TfmBaseItinPropRep::GSTText()
{
    return LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST"));
}

// An offset of 0 or more is measured from the left margin. A negative one is passed on as a plain
// -1, without the margin; the tables below use it for columns that follow another. The cell margin
// comes in hundredths, so 15 becomes 0.15.
void TfmBaseItinPropRep::AddTab(ReportCanvas &report, double offset, double width, TabJustify justify, double margin)
{
    report.SetTab(offset < 0 ? -1 : report.LeftMargin + offset, justify, width, margin / 100.0);
}

QString TfmBaseItinPropRep::PadText(const QString &text, int width, bool padLeft)
{
    return ItineraryTexts::PadText(text, width, padLeft);
}

QString TfmBaseItinPropRep::GetQuantityCaption(int chargedAs, int category)
{
    return ItineraryTexts::GroupedQuantityCaption(chargedAs, category);
}

// --- currencies ------------------------------------------------------------------------

void TfmBaseItinPropRep::CheckMultiCurrency()
{
    const TKSGlobalSettings *settings = FdmRes ? FdmRes->GlobalSettings() : nullptr;
    AllowMultiCurr = settings && settings->ResEnableMultiCurr();
    // Cleared before the early return, so that a second call can't keep the agency currency of an
    // earlier one. It is filled only when the setting is on and at least one reservation names a
    // vendor or client currency.
    AgencyCurr.clear();
    if (!AllowMultiCurr)
        return;
    DataSet &reservations = FdmRes->cdsResvtn();
    const bool any = seek(reservations, [](const DataSet &row) {
        return !text(row, ResCols::VENDORCURRENCY).isEmpty() || !text(row, ResCols::CLIENTCURRENCY).isEmpty();
    });
    if (any)
        AgencyCurr = settings->AgencyCurrCode();
}

// Prints one currency's amounts on a line and, when there is a quantity text, a second line with
// base and tax multiplied by n. The amounts are taken as those of one unit, unlike in
// PrintPricingBlock, which gets the whole amount and divides it. The caller must have set the
// tabs.
void TfmBaseItinPropRep::printCurrencyLines(ReportCanvas &report, const QString &currency, qint64 base, qint64 tax,
                                            qint64 adjustment, const QString &quantityText, qint64 n)
{
    report.SetBold(true);
    report.PrintTab(ItineraryTexts::Text(Caption::Pricing, iLang) + u' ' + currency + u':');
    report.SetBold(false);
    report.PrintTab(ItineraryTexts::Text(Caption::Base, iLang));
    report.PrintTab(money(base + adjustment));
    report.PrintTab(ItineraryTexts::Text(Caption::PricingTax, iLang));
    report.PrintTab(money(tax));
    report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang));
    report.PrintTab(money(base + tax + adjustment));
    report.NewLine();
    // An empty text means the reservation isn't charged by quantity; n is then 0 and must not be
    // used as a factor.
    if (quantityText.isEmpty())
        return;
    // The quantity may run past its narrow column into the blank one after it.
    report.PrintLeft(quantityText, report.LeftMargin);
    report.Tab();
    report.PrintTab(QStringLiteral(" "));
    report.PrintTab(ItineraryTexts::Text(Caption::TotalBase, iLang));
    report.PrintTab(money(base * n));
    report.PrintTab(ItineraryTexts::Text(Caption::TotalTax, iLang));
    report.PrintTab(money(tax * n));
    report.PrintTab(ItineraryTexts::Text(Caption::GrandTotal, iLang));
    report.PrintTab(money((base + tax) * n));
    report.NewLine();
    report.NewLine();
}

// Prints the current reservation's prices in each currency it involves. False means that nothing
// was printed and the tabs are untouched, so the caller can still print another pricing block.
bool TfmBaseItinPropRep::PrintMultiCurrencyPricing(ReportCanvas &report)
{
    if (!AllowMultiCurr || !FdmRes)
        return false;
    const DataSet &res = FdmRes->cdsResvtn();
    const QString vendorCurr = text(res, ResCols::VENDORCURRENCY);
    const QString clientCurr = text(res, ResCols::CLIENTCURRENCY);
    if (vendorCurr.isEmpty() && clientCurr.isEmpty())
        return false;
    const int chargedAs = int(number(res, ResCols::CHARGEDAS));
    const int category = int(number(res, ResCols::TRAVELCATEGORY_LINKNO));
    QString quantityText;
    qint64 n = 0;
    if (chargedAs != 0) {
        n = ItineraryTexts::QuantityCount(chargedAs, number(res, ResCols::DURATION), number(res, ResCols::NOOFUNITS),
                                          number(res, ResCols::NOOFPAX));
        quantityText = QStringLiteral("  x ") + InvoicePrintFuncs::GetCountCaption(chargedAs, category, iLang) + u' '
            + QString::number(n);
    }
    // The signed adjustment goes into the agency currency's line only; the vendor and client lines
    // below get 0 for it.
    const qint64 adjustment = ReservationAdjustment::Signed(number(res, ResCols::ADJUSTMENTTYPE),
                                                            DocumentRows::cents(res, ResCols::ADJUSTMENTAMT));
    report.ClearTabs();
    // Seven columns for the seven cells of a currency line: the heading, then a caption and an
    // amount each for base, tax and total.
    AddTab(report, 0, 1.25);
    for (const double width : {0.75, 1.25, 0.75, 1.0, 1.0, 1.5})
        AddTab(report, -1, width);
    report.NewLine();
    printCurrencyLines(report, AgencyCurr, DocumentRows::cents(res, ResCols::TOTALBASE), DocumentRows::cents(res, ResCols::TOTALTAX), adjustment,
                       quantityText, n);
    // Each currency is printed once. With agency USD, vendor EUR and client EUR, the agency and
    // vendor lines appear and the client line is dropped as a repeat; with vendor USD and client
    // EUR, it is the vendor line that goes.
    if (!vendorCurr.isEmpty() && vendorCurr != AgencyCurr)
        printCurrencyLines(report, vendorCurr, DocumentRows::cents(res, ResCols::VENDORBASEAMT), DocumentRows::cents(res, ResCols::VENDORTAXAMT), 0,
                           quantityText, n);
    if (!clientCurr.isEmpty() && clientCurr != vendorCurr && clientCurr != AgencyCurr)
        printCurrencyLines(report, clientCurr, DocumentRows::cents(res, ResCols::CLIENTBASEAMT), DocumentRows::cents(res, ResCols::CLIENTTAXAMT), 0,
                           quantityText, n);
    report.NewLine();
    return true;
}

// --- the pricing block -----------------------------------------------------------------

void TfmBaseItinPropRep::PrintPricingBlock(ReportCanvas &report, bool showBreakdown, qint64 base, qint64 gst,
                                           qint64 tax, const QString &currencyCode)
{
    const DataSet &res = FdmRes->cdsResvtn();
    // A given currency code replaces the country's sign, so the amounts then print as bare
    // numbers.
    const QString sign = currencyCode.isEmpty() ? CountrySign() : QString();
    const qint64 total = base + gst + tax;
    // The split needs a tax above 0. With no tax only the total is printed, even if the caller
    // asked for the breakdown; a GST amount is then still part of that total.
    const bool breakdown = showBreakdown && tax > 0;
    const bool plusTaxes = isYes(res, ResCols::PLUSAPPTAXES);
    const bool us = IsUSEdition();
    const int chargedAs = int(number(res, ResCols::CHARGEDAS));
    const auto signed_ = [&](qint64 cents) { return sign + money(cents); };
    const auto cell = [](const QString &text, int width) { return ItineraryTexts::PadText(text, width, false); };

    if (chargedAs != 0) {
        const int category = int(number(res, ResCols::TRAVELCATEGORY_LINKNO));
        const qint64 count = ItineraryTexts::QuantityCount(chargedAs, number(res, ResCols::DURATION),
                                                           number(res, ResCols::NOOFUNITS), number(res, ResCols::NOOFPAX));
        // A count of 0 or none prices the whole amount once.
        const qint64 n = std::max<qint64>(1, count);
        // Each amount is divided and rounded on its own, so the cells of a unit line need not add
        // up. Base 100.00 and tax 10.00 for 3 units give 33.33 and 3.33, but the total cell shows
        // 36.67, from 110.00 / 3.
        const auto perUnit = [&](qint64 cents) { return AmountRounding::DivideRoundAmount(cents, n); };
        report.ClearTabs();
        // The tabs must match the cells printed below: six for a US breakdown, eight with the two
        // GST cells, and two without a breakdown. The cells and the tabs test the same two flags,
        // so a change to one needs the same change to the other.
        if (breakdown) {
            AddTab(report, 0, 0.7);
            AddTab(report, -1, 1.25);
            if (!us) {
                AddTab(report, -1, 0.95);
                AddTab(report, -1, 1.0);
            }
            AddTab(report, -1, 0.65);
            AddTab(report, -1, 1.0);
        }
        AddTab(report, -1, 0.75);
        AddTab(report, -1, 1.25);
        // The unit line and its "x" line need a real count. With 0 they are left out and only the
        // whole amounts below are printed.
        if (count > 0) {
            if (breakdown) {
                report.PrintTab(cell(ItineraryTexts::Text(Caption::Base, iLang), 10));
                report.PrintTab(cell(signed_(perUnit(base)), 10));
                if (!us) {
                    report.PrintTab(cell(GSTText(), 10));
                    report.PrintTab(cell(signed_(perUnit(gst)), 10));
                }
                report.PrintTab(cell(ItineraryTexts::Text(Caption::PricingTax, iLang), 10));
                report.PrintTab(cell(signed_(perUnit(tax)), 10));
                report.PrintTab(cell(ItineraryTexts::Text(Caption::Total, iLang), 10));
            } else {
                report.PrintTab(cell(ItineraryTexts::Text(Caption::Reservation, iLang) + u' '
                                         + ItineraryTexts::Text(Caption::Total, iLang),
                                     20));
            }
            report.PrintTab(cell(signed_(perUnit(total)), 15));
            report.NewLine();
            report.Println(QStringLiteral("  x ") + InvoicePrintFuncs::GetCountCaption(chargedAs, category, iLang) + u' '
                           + QString::number(count));
        }
        // The whole amounts reuse the tabs of the unit line, so each total stands under its own
        // unit amount.
        if (breakdown) {
            report.PrintTab(ItineraryTexts::Text(Caption::TotalBase, iLang));
            report.PrintTab(cell(signed_(base), 10));
            if (!us) {
                report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang) + u' ' + GSTText());
                report.PrintTab(cell(signed_(gst), 10));
            }
            report.PrintTab(ItineraryTexts::Text(Caption::TotalTax, iLang));
            report.PrintTab(cell(signed_(tax), 10));
            report.PrintTab(ItineraryTexts::Text(Caption::GrandTotal, iLang));
            report.PrintTab(cell(signed_(total), 10));
        } else {
            // Without a breakdown the caption and amount are placed by position, 0.75 apart, and
            // not through the tabs.
            report.PrintLeft(ItineraryTexts::Text(Caption::GrandTotal, iLang), report.LeftMargin);
            report.PrintLeft(signed_(total) + (plusTaxes ? QStringLiteral(" (Plus Applicable Taxes)") : QString()),
                             report.LeftMargin + 0.75);
        }
        report.NewLine();
    } else {
        report.ClearTabs();
        // A reservation not charged by quantity gets one line. Each cell here holds a caption
        // together with its amount, so three cells serve the US breakdown and four the one with
        // GST.
        if (breakdown) {
            AddTab(report, 0, 1.75);
            AddTab(report, -1, 1.5);
            AddTab(report, -1, 2.5);
        }
        AddTab(report, breakdown ? -1 : 0, 2.0);
        // The trim removes the space that is left in front when there is no sign: " 12.00" becomes
        // "12.00".
        const auto signAndAmount = [&](qint64 cents) { return (sign + u' ' + money(cents)).trimmed(); };
        if (breakdown) {
            report.PrintTab(ItineraryTexts::Text(Caption::Base, iLang) + u' ' + signAndAmount(base));
            if (!us)
                report.PrintTab(GSTText() + u' ' + signAndAmount(gst));
            report.PrintTab(ItineraryTexts::PadText(
                ItineraryTexts::Text(Caption::PricingTax, iLang) + u' ' + signAndAmount(tax), 30, false));
        }
        report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang) + u' ' + signAndAmount(total));
        report.NewLine();
    }
    report.NewLine();
}

// --- itemized amounts ------------------------------------------------------------------

void TfmBaseItinPropRep::PrintItemizedAmounts(ReportCanvas &report, const QString &currencyCode, bool showBaseTax,
                                              bool passengerInColumn)
{
    DataSet &items = FdmRes->cdsResvtnAmt();
    const DataSet &res = FdmRes->cdsResvtn();
    const bool hasTax = seek(items, [](const DataSet &row) { return itemRaw(row, AmtCols::TAX) > 0; });
    // One item with a tax above 0 is enough to show the base and tax columns for all rows,
    // provided the caller asked for them.
    const bool baseTax = showBaseTax && hasTax;

    report.ClearTabs();
    AddTab(report, 0, 2.575, TabJustify::Left, 15);
    AddTab(report, -1, 0.1);
    if (showBaseTax) {
        AddTab(report, -1, 1.125, TabJustify::Right);
        AddTab(report, -1, 1.05, TabJustify::Right);
    }
    AddTab(report, -1, 1.125, TabJustify::Right);
    AddTab(report, -1, 0.4, TabJustify::Right);
    AddTab(report, -1, 1.125, TabJustify::Right);
    // The set saved in slot 7 is the one the caller asked for, with base and tax columns when
    // showBaseTax is on. It is saved before skipBaseTax narrows it, so each restore must be
    // followed by skipBaseTax again.
    report.SaveTabs(7);
    // Without the base and tax cells the later cells move left.
    const auto skipBaseTax = [&] {
        // Acts only when the columns were asked for but no item has tax. It then sets five tabs
        // instead of seven, matching the cells that are really printed; otherwise the tabs stay as
        // they are.
        if (showBaseTax && !baseTax) {
            report.RestoreTabs(7);
            report.ClearTabs();
            AddTab(report, 0, 2.575, TabJustify::Left, 15);
            AddTab(report, -1, 0.1);
            AddTab(report, -1, 1.125, TabJustify::Right);
            AddTab(report, -1, 0.4, TabJustify::Right);
            AddTab(report, -1, 1.125, TabJustify::Right);
        }
    };
    skipBaseTax();

    // The first cell is filled with blanks when there is no currency, because each PrintTab takes
    // the next column and the captions must land over their amounts.
    report.PrintTab(currencyCode.isEmpty() ? QString(10, u' ')
                                           : ItineraryTexts::Text(Caption::Pricing, iLang) + u' ' + currencyCode + u':');
    report.PrintTab(QString(5, u' '));
    if (baseTax) {
        report.PrintTab(QString(5, u' ') + ItineraryTexts::Text(Caption::Base, iLang));
        report.PrintTab(QString(5, u' ') + ItineraryTexts::Text(Caption::ItemizedTax, iLang));
    }
    report.PrintTab(QString(5, u' ') + ItineraryTexts::Text(Caption::Total, iLang));
    report.PrintTab(QString(5, u' '));
    report.PrintTab(ItineraryTexts::Text(Caption::GrandTotal, iLang));
    RPPFuncs::NewLineOrPage(report);

    ItemizedSum baseSum, taxSum, lineSum;
    // Equals the width of the first column, so that descriptions and remarks wrap inside it and
    // stay clear of the amounts.
    const double column1End = report.LeftMargin + 2.575;
    for (items.first(); !items.eof(); items.next()) {
        const qint64 rawBase = itemRaw(items, AmtCols::BASE);
        const qint64 rawTax = itemRaw(items, AmtCols::TAX);
        // A row whose base and tax cancel out or are both 0 is skipped if it carries a commission.
        // A zero row without commission is still printed.
        if (rawBase + rawTax == 0 && itemRaw(items, AmtCols::COMMISSION) > 0)
            continue;
        const bool plus = isPlus(items);
        const qint64 qty = quantityOf(items);
        const qint64 base = itemCents(rawBase);
        const qint64 tax = itemCents(rawTax);
        // Two decimals are 100 ten-thousandths, so a remainder means a finer base. Raw 12350 is
        // shown as 1.235, while the sums below use the rounded 1.24.
        const bool fineBase = rawBase % 100 != 0;
        const QString passenger = text(items, AmtCols::PASSENGER);
        const QString description = text(items, AmtCols::DESCRIPTION);
        // Prints the cells after the first column and also adds the row to the sums, so it must
        // run exactly once for each printed row. The sign is both a cell of its own and a factor
        // of the amounts.
        const auto amounts = [&] {
            const qint64 sign = plus ? 1 : -1;
            report.PrintTab(plus ? QStringLiteral("+") : QStringLiteral("-"));
            if (baseTax) {
                report.PrintTab(fineBase ? rawText(rawBase) : ItineraryTexts::SignedAmount(sign * base));
                report.PrintTab(ItineraryTexts::SignedAmount(sign * tax));
            }
            report.PrintTab(fineBase ? rawText(rawTax + rawBase) : ItineraryTexts::SignedAmount(sign * (tax + base)));
            report.PrintTab(ItineraryTexts::QuantityCell(qty));
            // The quantity is in hundredths, hence the division by 100: 10.00 at a quantity of
            // 2.50 is 1000 * 250 / 100 = 2500, or 25.00.
            const qint64 line = AmountRounding::DivideRoundAmount((tax + base) * qty, 100);
            report.PrintTab(ItineraryTexts::SignedAmount(sign * line));
            // Base and tax go in with the fixed quantity 100, one unit, because their columns show
            // unit amounts. Only the line sum takes the row's own quantity.
            baseSum.add(base, 100, plus);
            taxSum.add(tax, 100, plus);
            lineSum.add(tax + base, qty, plus);
        };
        // With the passenger in the column, the description follows below the amounts, indented by
        // 0.15 like the cell's margin. Otherwise the passenger gets a line above and the
        // description takes the cell. A missing passenger is replaced by a blank so that the
        // amounts keep their columns.
        if (passengerInColumn) {
            report.PrintTab(passenger.isEmpty() ? QStringLiteral(" ") : passenger);
            amounts();
            RPPFuncs::NewLineOrPage(report);
            if (!description.isEmpty()) {
                report.PrintMemo(description, TabJustify::Left, report.LeftMargin + 0.15, column1End, true);
            }
        } else {
            if (!passenger.isEmpty())
                report.Println(passenger);
            report.PrintTab(description);
            amounts();
            RPPFuncs::NewLineOrPage(report);
        }
        const QString remarks = text(items, AmtCols::REMARKS);
        // Remarks need both the row's print flag and some text. The tabs are set again afterwards
        // for the next row.
        if (isYes(items, AmtCols::PRINTREMONINV) && !remarks.isEmpty()) {
            report.PrintMemo(remarks, TabJustify::Left, report.LeftMargin + 0.1, column1End, true);
            RPPFuncs::NewLineOrPage(report);
            report.RestoreTabs(7);
            skipBaseTax();
        }
    }

    report.PrintTab(QString(10, u' '));
    report.PrintTab(QString(5, u' '));
    if (baseTax) {
        report.PrintTab(QString(32, u'-'));
        report.PrintTab(QString(30, u'-'));
    }
    report.PrintTab(QString(32, u'-'));
    report.PrintTab(QStringLiteral(" "));
    report.PrintTab(QString(30, u'-'));
    RPPFuncs::NewLineOrPage(report);

    // Prints the sums multiplied by n. The caption is placed at 1.45 by position, inside the first
    // column, and so takes no tab of its own.
    const auto totals = [&](qint64 n, bool withCaption) {
        report.PrintTab(QString(10, u' '));
        if (withCaption)
            report.PrintLeft(ItineraryTexts::Text(Caption::Total, iLang), report.LeftMargin + 1.45);
        report.PrintTab(QString(5, u' '));
        if (baseTax) {
            report.PrintTab(ItineraryTexts::TotalAmount(baseSum.cents() * n));
            report.PrintTab(ItineraryTexts::TotalAmount(taxSum.cents() * n));
        }
        report.PrintTab(ItineraryTexts::TotalAmount((baseSum.cents() + taxSum.cents()) * n));
        report.PrintTab(QStringLiteral(" "));
        report.PrintTab(ItineraryTexts::TotalAmount(lineSum.cents() * n));
        RPPFuncs::NewLineOrPage(report);
    };
    const int chargedAs = int(number(res, ResCols::CHARGEDAS));
    // A reservation charged by quantity gets three lines: the sums once, the quantity, and the
    // sums multiplied by it. With a sum of 110.00 and a count of 3, these read 110.00, "x",
    // caption and 3, then 330.00.
    if (chargedAs != 0) {
        totals(1, false);
        const int category = int(number(res, ResCols::TRAVELCATEGORY_LINKNO));
        const qint64 count = ItineraryTexts::QuantityCount(chargedAs, number(res, ResCols::DURATION),
                                                           number(res, ResCols::NOOFUNITS), number(res, ResCols::NOOFPAX));
        const QString caption = ItineraryTexts::QuantityCaption(chargedAs, category, iLang);
        report.PrintTab(QString(10, u' '));
        if (!caption.isEmpty())
            report.PrintLeft(QStringLiteral("x ") + caption + u' ' + QString::number(count), report.LeftMargin + 1.45);
        RPPFuncs::NewLineOrPage(report);
        // A count of 0 or none multiplies by 1.
        totals(caption.isEmpty() || count <= 0 ? 1 : count, true);
    } else {
        totals(1, true);
    }
    RPPFuncs::NewLineOrPage(report);
}

// --- grouped and crossed amounts -------------------------------------------------------

void TfmBaseItinPropRep::printAmountDetailsTitle(ReportCanvas &report)
{
    // The title is in bold 9 point; the table after it relies on the normal 10 point set here at
    // the end.
    report.SetFont(QStringLiteral("Arial"), 9);
    report.SetBold(true);
    report.PrintLeft(ItineraryTexts::Text(Caption::AmountDetails, iLang), report.LeftMargin);
    report.SetBold(false);
    report.SetFont(QStringLiteral("Arial"), 10);
    report.NewLine();
}

bool TfmBaseItinPropRep::everyAmountHasTraveler()
{
    // Looks for a row without a passenger. With no rows at all the answer is true, so callers must
    // check for an empty set first.
    return !seek(FdmRes->cdsResvtnAmt(), [](const DataSet &row) { return text(row, AmtCols::PASSENGER).isEmpty(); });
}

namespace {

/// A group value cut after whole words into a first line of at most 17 characters; answers the rest.
QString cutGroupValue(const QString &value, QString &first)
{
    QString rest = value;
    // The split returns no first part when the first word alone is too long. The value is then cut
    // hard, so a single word of 20 letters gives 17 and 3.
    RPPFuncs::SplitAtWord(rest, 17, first);
    if (first.isEmpty()) {
        first = rest.left(17);
        rest = rest.mid(17);
    }
    return rest.trimmed();
}

/// Sums held to four decimals (ten-thousandths of a unit), shown rounded half away from zero to hundredths.
qint64 fourToCents(qint64 fourDecimals)
{
    return AmountRounding::DivideRoundAmount(fourDecimals, 100);
}

} // namespace

// Prints one line for each value of `field`, then the totals and, for a quantity charge, the
// totals multiplied. False means that there are no items and nothing was printed.
bool TfmBaseItinPropRep::printGrouped(ReportCanvas &report, QStringView field, int chargedAs, bool showBaseTax,
                                      qint64 duration, qint64 units, qint64 travelers)
{
    DataSet &items = FdmRes->cdsResvtnAmt();
    if (items.isEmpty())
        return false;
    // Sorting by the field puts equal values next to each other. The loop below ends a group as
    // soon as the value changes, so without this index one value could print as several groups.
    items.setIndexFieldNames(field.toString());
    printAmountDetailsTitle(report);
    report.ClearTabs();
    AddTab(report, 0, 2.15);
    if (showBaseTax) {
        AddTab(report, -1, 1.25, TabJustify::Right, 5);
        AddTab(report, -1, 1.25, TabJustify::Right, 5);
    }
    AddTab(report, -1, 1.25, TabJustify::Right);
    report.SaveTabs(9);
    report.PrintTab(QStringLiteral(" "));
    if (showBaseTax) {
        report.PrintTab(ItineraryTexts::Text(Caption::Base, iLang));
        report.PrintTab(ItineraryTexts::Text(Caption::ItemizedTax, iLang));
    }
    report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang));
    RPPFuncs::NewLineOrPage(report);

    // Takes ten-thousandths and rounds only for display. Three amounts of 0.0040 add up to 0.0120
    // and show as 0.01, where rounding each one first would give 0.00.
    const auto amountCells = [&](qint64 base, qint64 tax) {
        if (showBaseTax) {
            report.PrintTab(money(fourToCents(base)));
            report.PrintTab(money(fourToCents(tax)));
        }
        report.PrintTab(money(fourToCents(base + tax)));
    };
    qint64 allBase = 0, allTax = 0;
    items.first();
    while (!items.eof()) {
        const QString value = text(items, field);
        qint64 base = 0, tax = 0;
        // The inner loop moves the data set on, so the outer loop has no step of its own. The end
        // test must come before the field is read.
        for (; !items.eof() && text(items, field) == value; items.next()) {
            const qint64 sign = isPlus(items) ? 1 : -1;
            const qint64 qty = quantityOf(items);
            // The division takes out only the quantity's hundredths and keeps the four decimals:
            // raw 125000 (12.50) at quantity 150 gives 187500, or 18.75.
            base += sign * AmountRounding::DivideRoundAmount(itemRaw(items, AmtCols::BASE) * qty, 100);
            tax += sign * AmountRounding::DivideRoundAmount(itemRaw(items, AmtCols::TAX) * qty, 100);
        }
        allBase += base;
        allTax += tax;
        // A group that comes to 0 is left out unless it is the last one. Its base and tax are
        // already in the totals by then, so opposite amounts in the two columns still count there.
        if (base + tax == 0 && !items.eof())
            continue;
        QString first;
        const QString rest = cutGroupValue(value, first);
        report.PrintTab(first);
        amountCells(base, tax);
        // The rest of a long value goes on a second line below the amounts, in the first column.
        if (!rest.isEmpty()) {
            report.NewLine();
            report.PrintTab(rest);
        }
        RPPFuncs::NewLineOrPage(report);
    }
    // The index belongs to the shared data set, so it is removed again for the other users of the
    // rows.
    items.setIndexFieldNames({});

    report.PrintTab(QStringLiteral(" "));
    for (int i = 0; i < (showBaseTax ? 3 : 1); ++i)
        report.PrintTab(QString(27, u'-'));
    RPPFuncs::NewLineOrPage(report);
    report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang));
    amountCells(allBase, allTax);
    RPPFuncs::NewLineOrPage(report);
    // The quantity multiplies the unrounded sums: 12.50 for 4 is 125000 * 4 = 500000, shown as
    // 50.00.
    if (chargedAs > 0) {
        const qint64 n = ItineraryTexts::SelectQuantity(chargedAs, duration, units, travelers);
        const int category = int(number(FdmRes->cdsResvtn(), ResCols::TRAVELCATEGORY_LINKNO));
        report.PrintTab(GetQuantityCaption(chargedAs, category) + u' ' + QString::number(n));
        RPPFuncs::NewLineOrPage(report);
        report.PrintTab(QStringLiteral(" "));
        amountCells(allBase * n, allTax * n);
        RPPFuncs::NewLineOrPage(report);
    }
    RPPFuncs::NewLineOrPage(report);
    return true;
}

// Prints a table with one row for each value of `field` and one column for each passenger, base
// and tax taken together. It expects each item to name a passenger, which the callers check
// through everyAmountHasTraveler.
bool TfmBaseItinPropRep::printCrossTab(ReportCanvas &report, QStringView field, int chargedAs, qint64 duration,
                                       qint64 units, qint64 travelers)
{
    DataSet &items = FdmRes->cdsResvtnAmt();
    if (items.isEmpty())
        return false;
    QStringList names;
    for (items.first(); !items.eof(); items.next())
        names << text(items, AmtCols::PASSENGER);
    // The sorted list without duplicates fixes the order of the columns; a name's position in it
    // is also its index in the cells and column totals.
    names.sort();
    names.removeDuplicates();
    items.setIndexFieldNames(field.toString() + u';' + QStringView(AmtCols::PASSENGER).toString());
    printAmountDetailsTitle(report);
    // The columns narrow as passengers are added. With the first column of 1.25, two passengers
    // take 5.75 in all, three take 7.25, four 6.25 and five 7.5.
    const double width = names.size() <= 2 ? 2.25 : names.size() == 3 ? 2.0 : 1.25;
    report.ClearTabs();
    AddTab(report, 0, 1.25);
    for (qsizetype i = 0; i < names.size(); ++i)
        AddTab(report, -1, width, TabJustify::Right, 5);
    report.PrintTab(QStringLiteral(" "));
    for (const QString &name : names)
        report.PrintTab(name);
    RPPFuncs::NewLineOrPage(report);

    std::vector<qint64> columnTotals(size_t(names.size()), 0);
    items.first();
    while (!items.eof()) {
        const QString value = text(items, field);
        // Starts with a 0 for each passenger, so one without an amount in this group still prints
        // a cell and the columns stay in line.
        std::vector<qint64> cells(size_t(names.size()), 0);
        for (; !items.eof() && text(items, field) == value; items.next()) {
            const qint64 sign = isPlus(items) ? 1 : -1;
            const qint64 qty = quantityOf(items);
            // The name is always found, because the list was collected from these same rows.
            const auto column = size_t(names.indexOf(text(items, AmtCols::PASSENGER)));
            cells[column] += sign
                * (AmountRounding::DivideRoundAmount(itemRaw(items, AmtCols::BASE) * qty, 100)
                   + AmountRounding::DivideRoundAmount(itemRaw(items, AmtCols::TAX) * qty, 100));
        }
        QString first;
        const QString rest = cutGroupValue(value, first);
        report.PrintTab(first);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Unlike in printGrouped, a row that comes to 0 is printed too.
            columnTotals[i] += cells[i];
            report.PrintTab(money(fourToCents(cells[i])));
        }
        if (!rest.isEmpty()) {
            report.NewLine();
            report.PrintTab(rest);
        }
        RPPFuncs::NewLineOrPage(report);
    }
    items.setIndexFieldNames({});
    report.PrintTab(QStringLiteral(" "));
    for (qsizetype i = 0; i < names.size(); ++i)
        report.PrintTab(QString(27, u'-'));
    RPPFuncs::NewLineOrPage(report);
    // Multiplies before rounding: a total of 12.505 for 2 gives 25.01, while the rounded 12.51
    // doubled would give 25.02.
    const auto totalCells = [&](qint64 n) {
        for (const qint64 total : columnTotals)
            report.PrintTab(money(fourToCents(total * n)));
        RPPFuncs::NewLineOrPage(report);
    };
    report.PrintTab(ItineraryTexts::Text(Caption::Total, iLang));
    totalCells(1);
    if (chargedAs > 0) {
        const qint64 n = ItineraryTexts::SelectQuantity(chargedAs, duration, units, travelers);
        const int category = int(number(FdmRes->cdsResvtn(), ResCols::TRAVELCATEGORY_LINKNO));
        report.PrintTab(GetQuantityCaption(chargedAs, category) + u' ' + QString::number(n));
        RPPFuncs::NewLineOrPage(report);
        report.PrintTab(QStringLiteral(" "));
        totalCells(n);
    }
    RPPFuncs::NewLineOrPage(report);
    return true;
}

// The unnamed parameters are not used. Rows without a passenger are accepted here and form a group
// of their own.
bool TfmBaseItinPropRep::PrintAmountsByPassenger(ReportCanvas &report, int chargedAs, const QString &,
                                                 bool showBaseTax, bool, qint64 duration, qint64 units,
                                                 qint64 travelers)
{
    return printGrouped(report, AmtCols::PASSENGER, chargedAs, showBaseTax, duration, units, travelers);
}

bool TfmBaseItinPropRep::PrintAmountsByCategory(ReportCanvas &report, int chargedAs, const QString &, bool showBaseTax,
                                                bool, qint64 duration, qint64 units, qint64 travelers)
{
    // This test must come first, since everyAmountHasTraveler answers true for an empty set.
    if (FdmRes->cdsResvtnAmt().isEmpty())
        return false;
    // The crossed table is used only when no item lacks a passenger; a single blank one switches
    // to the grouped list. showBaseTax has no effect on the crossed table, which shows one amount
    // per cell.
    if (everyAmountHasTraveler())
        return printCrossTab(report, AmtCols::TRAVELCATEGORY_LINKNO, chargedAs, duration, units, travelers);
    return printGrouped(report, AmtCols::TRAVELCATEGORY_LINKNO, chargedAs, showBaseTax, duration, units, travelers);
}

bool TfmBaseItinPropRep::PrintAmountsByDescription(ReportCanvas &report, int chargedAs, const QString &,
                                                   bool showBaseTax, bool, qint64 duration, qint64 units,
                                                   qint64 travelers)
{
    if (FdmRes->cdsResvtnAmt().isEmpty())
        return false;
    // The same choice as for categories, with the item's description as the row value.
    if (everyAmountHasTraveler())
        return printCrossTab(report, AmtCols::DESCRIPTION, chargedAs, duration, units, travelers);
    return printGrouped(report, AmtCols::DESCRIPTION, chargedAs, showBaseTax, duration, units, travelers);
}

// --- totals, itineraries and remarks ---------------------------------------------------

void TfmBaseItinPropRep::AddCurrencyTotals(const QString &currCode, bool isServiceFee, qint64 base, qint64 tax,
                                           qint64 gst, qint64 invBase, qint64 invTax, qint64 invGst, qint64 priorBase,
                                           qint64 priorTax, qint64 priorGst)
{
    // One row is kept for each currency code, compared exactly; the first call with a code creates
    // it. An empty code gets a row of its own as well.
    auto row = std::find_if(m_invTot.begin(), m_invTot.end(),
                            [&](const InvTotalsRow &r) { return r.CURRCODE == currCode; });
    if (row == m_invTot.end()) {
        m_invTot.push_back({});
        // Adding a row can invalidate the iterator, so it is taken again from the end.
        row = m_invTot.end() - 1;
        row->CURRCODE = currCode;
    }
    // Base, tax and GST go either to the service fee or to the reservation sums, never to both.
    // The invoiced and prior amounts below are added in either case.
    if (isServiceFee) {
        row->SFBASE += base;
        row->SFTAX += tax;
        row->SFGST += gst;
    } else {
        row->RESBASE += base;
        row->RESTAX += tax;
        row->RESGST += gst;
    }
    row->INVBASE += invBase;
    row->INVTAX += invTax;
    row->INVGST += invGst;
    row->PRIORBASE += priorBase;
    row->PRIORTAX += priorTax;
    row->PRIORGST += priorGst;
    // The totals are worked out again from the running sums on each call and not added to, so they
    // can't drift from their parts. Two calls with base 100.00 and tax 10.00 leave RESBASE 200.00,
    // RESTAX 20.00 and RESTOTAL 220.00.
    row->RESTOTAL = row->RESBASE + row->RESTAX + row->RESGST;
    row->INVTOTAL = row->INVBASE + row->INVTAX + row->INVGST;
    row->SFTOTAL = row->SFBASE + row->SFTAX + row->SFGST;
    row->PRIORTOTAL = row->PRIORBASE + row->PRIORTAX + row->PRIORGST;
}

// Looks only at the row the data set stands on, so the caller must position it first. One filled
// city, city name or description is enough.
bool TfmBaseItinPropRep::HasItineraryPlaces(const DataSet &segments)
{
    if (segments.isEmpty())
        return false;
    for (const QStringView column : {QStringView(SegCols::STARTCITY), QStringView(SegCols::ENDCITY),
                                     QStringView(SegCols::STARTCITYNAME), QStringView(SegCols::ENDCITYNAME)})
        if (!text(segments, column).isEmpty())
            return true;
    return !text(segments, SegCols::DESCRIPTION).isEmpty();
}

void TfmBaseItinPropRep::LoadProviderItinerary(bool byDate)
{
    // The list is built anew and its read position reset, so calling again with the other order
    // leaves no rows behind.
    m_provItin.clear();
    m_provItinRow = 0;
    DataSet &segments = FdmRes->cdsProvItin();
    for (segments.first(); !segments.eof(); segments.next()) {
        const QDateTime start = moment(segments, SegCols::STARTDATETIME);
        const QDateTime end = moment(segments, SegCols::ENDDATETIME);
        // Without byDate each segment gives exactly one row holding both of its ends.
        if (!byDate) {
            ProvItinRow row;
            row.SORTNO = number(segments, SegCols::SORTNO);
            row.SEGMENTNO = number(segments, SegCols::SEGMENTNO);
            row.DESCRIPTION = text(segments, SegCols::DESCRIPTION);
            row.AIRFLIGHTNUMBER = text(segments, SegCols::AIRFLIGHTNUMBER);
            row.STARTCITY = text(segments, SegCols::STARTCITY);
            row.STARTCITYNAME = text(segments, SegCols::STARTCITYNAME);
            row.STARTDATETIME = start;
            row.ENDCITY = text(segments, SegCols::ENDCITY);
            row.ENDCITYNAME = text(segments, SegCols::ENDCITYNAME);
            row.ENDDATETIME = end;
            m_provItin.push_back(row);
            continue;
        }
        // With byDate a row stands for one end of a segment: type 1 for the start, 2 for the end.
        // It also carries the other end's date, which may be invalid, and ITINCITY2 takes the
        // other end's city name column.
        const auto end_of = [&](int type, const QDateTime &date, QStringView city, QStringView name,
                                const QDateTime &other, QStringView otherName) {
            ProvItinRow row;
            row.ITINTYPE = type;
            row.RESCARDSEGMENTNO = number(segments, SegCols::RESCARDSEGMENTNO);
            row.ITINDATE = date;
            row.ITINCITY = text(segments, city);
            row.ITINNAME = text(segments, name);
            row.ITINDESC = text(segments, SegCols::DESCRIPTION);
            row.ITINDATE2 = other;
            row.ITINCITY2 = text(segments, otherName);
            m_provItin.push_back(row);
        };
        // A segment gives two rows when both dates are valid, one when only one is, and none
        // without dates; such a segment doesn't appear in the dated list.
        if (start.isValid())
            end_of(1, start, SegCols::STARTCITY, SegCols::STARTCITYNAME, end, SegCols::ENDCITYNAME);
        if (end.isValid())
            end_of(2, end, SegCols::ENDCITY, SegCols::ENDCITYNAME, start, SegCols::STARTCITYNAME);
    }
    if (byDate)
        std::stable_sort(m_provItin.begin(), m_provItin.end(), [](const ProvItinRow &a, const ProvItinRow &b) {
            // Rows of the same moment are ordered by segment number, and within one segment the
            // start comes before the end. Rows equal in all three keep their loading order.
            return std::tie(a.ITINDATE, a.RESCARDSEGMENTNO, a.ITINTYPE) < std::tie(b.ITINDATE, b.RESCARDSEGMENTNO, b.ITINTYPE);
        });
    else
        std::stable_sort(m_provItin.begin(), m_provItin.end(), [](const ProvItinRow &a, const ProvItinRow &b) {
            return std::tie(a.SORTNO, a.SEGMENTNO) < std::tie(b.SORTNO, b.SEGMENTNO);
        });
    // Puts the data set back on its first row, since the loop has left it at the end.
    segments.first();
}

// Joins the remarks flagged as always included, one below the other. A profileNo of -1 takes those
// of all profiles; otherwise the profile number must match.
QString TfmBaseItinPropRep::GetAlwaysIncludeRemarks(const DataSet &remarks, qint64 profileNo)
{
    QStringList lines;
    if (!remarks.isActive())
        return {};
    // The const is cast away because walking the rows moves the data set's position. The caller's
    // set stands at its end afterwards, although the parameter looks read-only.
    DataSet &rows = const_cast<DataSet &>(remarks);
    for (rows.first(); !rows.eof(); rows.next())
        if (isYes(rows, RemarkCols::AlwaysInclude)
            && (profileNo == -1 || number(rows, RemarkCols::Profile_LinkNo) == profileNo))
            lines << text(rows, RemarkCols::Remarks);
    return lines.join(u'\n');
}

QString TfmBaseItinPropRep::GetInvoiceRemarks()
{
    QStringList lines;
    DataSet &reservations = FdmRes->cdsResvtn();
    // The walk leaves the reservations at their end, so a caller that works on a current
    // reservation has to position the set again.
    for (reservations.first(); !reservations.eof(); reservations.next()) {
        const QString remarks = text(reservations, ResCols::INVOICEREMARKS).trimmed();
        // Remarks made only of blanks are skipped, and so are those of reservations with
        // confirmation status 3.
        if (remarks.isEmpty() || number(reservations, ResCols::RESCONFSTATUS_LINKNO) == 3)
            continue;
        // Each remark is followed by an empty line, and the last of these is removed after the
        // loop: "A" and "B" become "A", an empty line, "B".
        lines << remarks << QString();
    }
    if (!lines.isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}
