/*
 * Prints reservations grouped by one party, with all that differs between the booking reports held
 * in a Layout. BodyHeader opens a group and prints its captions, PrintRow prints a reservation and
 * adds its amounts, BodyFooter prints the sums from CloseGroup, and BodyAfter prints the grand
 * totals. Amounts are whole hundredths in 64-bit integers, so adding them up brings no rounding
 * error.
 */
#include "features/reports/ui/tfmresbookingrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

// The cells of the amounts lines: a blank, description, category, +/-, quantity, then fare, base, tax, commission.
const QList<double> BookingAmountWidths{0.2, 1.25, 1.2, 0.45, 0.8, 0.9, 0.9, 0.9, 0.9};
// Index of the first right-justified cell: 0 to 2 (blank, description, category) are
// left-justified, 3 to 8 (from +/- on) are right-justified.
constexpr int BookingAmountsFrom = 3;
constexpr double BookingFirstCellMargin = 0.15;
// The right edge of the cell before the amounts, from the left margin: where the totals' captions end.
constexpr double BookingTotalsCaptionEnd = 0.2 + 1.25 + 1.2 + 0.45 + 0.8;

} // namespace

TfmResBookingRep::TfmResBookingRep(const Layout &layout, TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseRescardRep(connection, parent), m_layout(layout)
{
}

// Looks the choice up by position. With orders {4, 1, 2, 3}, choice 0 gives 4; a choice outside
// the list, such as -1 or 7, comes back unchanged.
int TfmResBookingRep::SortOrderOf(const Layout &layout, int choice)
{
    return choice >= 0 && choice < layout.sortOrders.size() ? layout.sortOrders.at(choice) : choice;
}

void TfmResBookingRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    const auto cells = [](const QList<double> &widths, int boxLines) {
        QList<Cell> list;
        for (double width : widths)
            list << Cell{width, TabJustify::Left, 0, boxLines};
        return list;
    };
    DefineTabs(report, FirstLineTabs, cells({1.25, 1.0, 1.25, 1.75, 2.25}, BoxLineNone));
    DefineTabs(report, SecondLineTabs, cells({0.75, 1.15, 1.1, 1.0, 1.0, 1.25, 1.25}, BoxLineNone));
    DefineTabs(report, CaptionTabs, cells(BookingAmountWidths, BoxLineBottom));
    // The amounts lines: the first cell kept in from its border, the amounts right-justified.
    const auto amounts = [](int firstLines, int otherLines) {
        QList<Cell> list;
        for (int at = 0; at < BookingAmountWidths.size(); ++at)
            list << Cell{BookingAmountWidths.at(at), at < BookingAmountsFrom ? TabJustify::Left : TabJustify::Right,
                         at == 0 ? BookingFirstCellMargin : 0, at == 0 ? firstLines : otherLines};
        return list;
    };
    // The three sets share their widths and differ only in borders, so amounts stay in the same
    // columns whichever set is in use.
    DefineTabs(report, AmountTabs, amounts(BoxLineBottom, BoxLineBottom));
    DefineTabs(report, ItemizedTabs, amounts(BoxLineNone, BoxLineNone));
    DefineTabs(report, ItemizedAmountTabs, amounts(BoxLineBottom, BoxLineTop | BoxLineBottom));
    StartTotals();
}

void TfmResBookingRep::PrepareMainQuery()
{
    dmResRep().PrepareVendorBooking(m_layout.mainSort, SortOrderOf(m_layout, SortBy()));
}

QString TfmResBookingRep::GroupKey(const DataSet &row) const
{
    return Text(row, m_layout.groupColumn);
}

void TfmResBookingRep::BodyHeader(ReportCanvas &report)
{
    KeepInchTogether(report);
    const DataSet &row = dmResRep().MainQuery().result();
    // With no rows the band and the captions are still printed, with an empty key, and no field is
    // read past the end.
    PrintGroupBand(report, row.eof() ? QString() : GroupKey(row));
    report.SetBold(true);
    PrintCells(report, FirstLineTabs,
               {m_layout.firstCaption, tr("Create Date"), m_layout.thirdCaption, tr("Region"), tr("Destination")});
    PrintCells(report, SecondLineTabs,
               {QString(), tr("Confirm No."), tr("No. of Travelers"), tr("Start Date"), tr("End Date"), tr("Group ID"),
                tr("Rate Code")});
    // Both branches add four captions after the leading blank. That keeps the amounts in the last
    // four of the nine cells, with or without itemization.
    QStringList captions{QString()};
    if (ItemizationDetails())
        captions << tr("Description") << tr("Travel Category") << tr("+/-") << tr("Qty");
    else
        captions << QString() << tr("Travel Category") << QString() << QString();
    captions << tr("Total Fare") << tr("Base") << tr("Tax") << tr("Commission");
    PrintCells(report, CaptionTabs, captions);
    report.SetBold(false);
    StartGroup();
}

void TfmResBookingRep::PrintRow(ReportCanvas &report, const DataSet &row)
{
    QString destinations;
    if (!row.eof())
        GetDestinations(row.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt(), destinations);
    PrintCells(report, FirstLineTabs,
               {Text(row, m_layout.firstColumn), DateText(row.fieldByName(QStringLiteral("CREATEDATE"))),
                Text(row, m_layout.thirdColumn), Text(row, "REGIONSTR"), destinations});
    // Printed cell by cell with no new line at the end: PrintItemizationDetails carries on from
    // this open line.
    report.RestoreTabs(SecondLineTabs);
    for (const QString &cell : {QString(), Text(row, "CONFIRMATIONNUMBER"), Text(row, "NOOFPAX"),
                                DateText(row.fieldByName(QStringLiteral("STARTDATE"))),
                                DateText(row.fieldByName(QStringLiteral("ENDDATE"))), Text(row, "GROUPID"),
                                Text(row, "GROUPRATECODE")})
        report.PrintTab(cell);
    PrintItemizationDetails(report);

    // Type 2 subtracts the adjustment, every other type adds it. With a base of 500.00, a
    // commission of 50.00 and an adjustment of 20.00, type 2 gives 48000 and 3000 hundredths, the
    // others 52000 and 7000. The tax is left alone.
    const qint64 adjustment = (row.fieldByName(QStringLiteral("ADJUSTMENTTYPE")).asInteger() == 2 ? -1 : 1)
        * Cents(row.fieldByName(QStringLiteral("CALCTOTALADJUSTMENT")));
    const qint64 base = Cents(row.fieldByName(QStringLiteral("CALCTOTALBASE"))) + adjustment;
    const qint64 tax = Cents(row.fieldByName(QStringLiteral("CALCTOTALTAX")));
    const qint64 commission = Cents(row.fieldByName(QStringLiteral("CALCTOTALCOMM"))) + adjustment;
    // These seven cells belong under the last seven of the nine captions, from the category to the
    // commission, so they count on PrintItemizationDetails having passed the first two.
    for (const QString &cell :
         {TravelCategoryCaption(row.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt()), QString(),
          QString(), CentsText(Cents(row.fieldByName(QStringLiteral("CALCTOTALAFTERADJUST")))), CentsText(base),
          CentsText(tax), CentsText(commission)})
        report.PrintTab(cell);
    report.NewLine();
    // The adjusted base and commission are added, so the totals agree with those printed columns.
    AddToGroup(base, tax, commission);
}

// Change this together with PrintRow. With 4 itemized lines a reservation counts as 3 + 4 = 7
// lines.
int TfmResBookingRep::RowLines(const DataSet &)
{
    // Two lines of the reservation, its itemized lines and its amounts.
    return 3 + ItemizedLineCount();
}

void TfmResBookingRep::printTotals(ReportCanvas &report, const QString &caption, const Totals &totals)
{
    report.NewLine();
    report.RestoreTabs(ItemizedTabs);
    // Skips the five cells before the amounts, so that the first PrintTab below lands in the fare
    // column.
    for (int cell = 0; cell < 5; ++cell)
        report.Tab();
    // Right-aligned at the edge of its cell, which it may overrun to the left.
    report.SetBold(true);
    // Placed by position and not by tab: the caption ends 0.2 + 1.25 + 1.2 + 0.45 + 0.8 = 3.9 from
    // the left margin.
    report.PrintRight(caption, report.LeftMargin + BookingTotalsCaptionEnd);
    report.SetBold(false);
    for (qint64 amount : {totals.fare, totals.base, totals.tax, totals.commission})
        report.PrintTab(CentsText(amount));
    report.NewLine();
}

void TfmResBookingRep::BodyFooter(ReportCanvas &report)
{
    printTotals(report, tr("Totals:"), CloseGroup());
}

void TfmResBookingRep::BodyAfter(ReportCanvas &report)
{
    printTotals(report, tr("Grand Totals:"), GrandTotals());
}
