/*
 * Prints provider bookings grouped by provider name, two lines each, with amounts held as whole
 * cents. PrintRow decides which of a row's amounts apply, prints them and passes them to
 * AddToGroup. The sums themselves live in the base class: StartTotals begins them for the run,
 * StartGroup for a provider, and CloseGroup and GrandTotals return what printTotals prints. Rows
 * without a provider name are held back by Printed.
 */
#include "features/reports/ui/tfmresspactivityrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

const QString ProviderDateFormat = QStringLiteral("MMM dd, yyyy");
// The nine widths add up to 7.5, as do the seven of the first line in ReportBefore, so both lines
// of a booking end at the same place.
const QList<double> ProviderLineWidths{0.25, 0.9, 0.9, 0.75, 0.75, 1.25, 1.0, 0.75, 0.95};
// Index 5 is the total fare; it and the three cells after it hold amounts and are right-aligned.
constexpr int ProviderAmountsFrom = 5;
constexpr double ProviderAmountMargin = 0.15;
// Where the totals' caption and amounts end, in inches from the left margin.
constexpr double ProviderTotalsCaptionEnd = 2.25;
// One end for each of fare, base, tax and commission, in the order printTotals passes them.
const QList<double> ProviderTotalsEnds{3.45, 4.75, 6.05, 7.35};
// The two travel categories for which PrintRow prefers the segment fare to the provider's own
// amounts.
constexpr qint64 AirCategory = 1, RailCategory = 6;

} // namespace

TfmResSPActivityRep::TfmResSPActivityRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseRescardRep(connection, parent)
{
    setObjectName(QStringLiteral("fmResSPActivityRep"));
}

QString TfmResSPActivityRep::Title()
{
    return tr("Service Provider Activity");
}

QStringList TfmResSPActivityRep::SortChoices()
{
    return {tr("Agent"), tr("Create Date"), tr("Region"), tr("Start Date")};
}

void TfmResSPActivityRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    QList<Cell> first;
    for (double width : {1.0, 1.0, 1.15, 1.1, 1.0, 1.25, 1.0})
        first << Cell{width};
    DefineTabs(report, FirstLineTabs, first);
    QList<Cell> captions, second;
    for (int at = 0; at < ProviderLineWidths.size(); ++at) {
        captions << Cell{ProviderLineWidths.at(at), TabJustify::Left, 0, BoxLineBottom};
        const bool amount = at >= ProviderAmountsFrom;
        second << Cell{ProviderLineWidths.at(at), amount ? TabJustify::Right : TabJustify::Left,
                       amount ? ProviderAmountMargin : 0, BoxLineBottom};
    }
    DefineTabs(report, CaptionTabs, captions);
    DefineTabs(report, SecondLineTabs, second);
    // Starts the run's sums afresh, so printing the same report again does not add to the earlier
    // figures.
    StartTotals();
}

void TfmResSPActivityRep::PrepareMainQuery()
{
    dmResRep().PrepareSPActivity(SortBy());
}

QString TfmResSPActivityRep::GroupKey(const DataSet &row) const
{
    return Text(row, "SERVICEPROVIDERNAME");
}

bool TfmResSPActivityRep::Printed(const DataSet &row) const
{
    // The query keeps a reservation whose providers are all nameless as one row without a provider.
    return !GroupKey(row).isEmpty();
}

void TfmResSPActivityRep::BodyHeader(ReportCanvas &report)
{
    KeepInchTogether(report);
    // The band's text comes from the query's current row, so the cursor must stand on a row of the
    // provider about to print. With no row the band stays blank.
    const DataSet &row = dmResRep().MainQuery().result();
    PrintGroupBand(report, row.eof() ? QString() : GroupKey(row));
    report.SetBold(true);
    PrintCells(report, FirstLineTabs,
               {tr("Agent"), tr("Create Date"), tr("Client Name"), tr("Travel Category"), tr("Region"),
                tr("Destination"), tr("Confirm No.")});
    PrintCells(report, CaptionTabs,
               {QString(), tr("Start Date"), tr("End Date"), tr("Group ID"), tr("Rate Code"), tr("Total Fare"),
                tr("Base"), tr("Tax"), tr("Commission")});
    report.SetBold(false);
    // Must come before the provider's first AddToGroup call in PrintRow, or its sums would not
    // start from nothing.
    StartGroup();
}

void TfmResSPActivityRep::PrintRow(ReportCanvas &report, const DataSet &row)
{
    QString destinations;
    if (!row.eof())
        GetDestinations(row.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt(), destinations);
    const qint64 category = row.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt();
    PrintCells(report, FirstLineTabs,
               {Text(row, "NAME"), DateText(row.fieldByName(QStringLiteral("CREATEDATE")), ProviderDateFormat),
                Text(row, "CLIENTNAME"), TravelCategoryCaption(category), Text(row, "REGIONSTR"), destinations,
                Text(row, "CONFIRMATIONNUMBER")});

    const qint64 segmentFare = Cents(row.fieldByName(QStringLiteral("SEGMENTFARE")));
    Totals booking;
    // An air row with a segment fare of 45000 cents prints 45000 as fare and base, and its own
    // base, tax and commission are not read. With a segment fare of zero, or in another category,
    // a base of 40000 and a tax of 5000 give a fare of 45000.
    if ((category == AirCategory || category == RailCategory) && segmentFare > 0) {
        booking.fare = booking.base = segmentFare;
    } else {
        booking.base = Cents(row.fieldByName(QStringLiteral("BASE")));
        booking.tax = Cents(row.fieldByName(QStringLiteral("TAX")));
        booking.commission = Cents(row.fieldByName(QStringLiteral("COMMISSION")));
        booking.fare = booking.base + booking.tax;
    }
    PrintCells(report, SecondLineTabs,
               {QString(), DateText(row.fieldByName(QStringLiteral("STARTDATE")), ProviderDateFormat),
                DateText(row.fieldByName(QStringLiteral("ENDDATE")), ProviderDateFormat), Text(row, "GROUPID"),
                Text(row, "GROUPRATECODE"), CentsText(booking.fare), CentsText(booking.base), CentsText(booking.tax),
                CentsText(booking.commission)});
    // The fare is not passed on, but nothing is lost: in both branches it equals base plus tax,
    // 45000 + 0 or 40000 + 5000 in the cases above. A new branch has to keep that equality, or the
    // printed fares and the totals may disagree.
    AddToGroup(booking.base, booking.tax, booking.commission);
}

int TfmResSPActivityRep::RowLines(const DataSet &)
{
    // Must equal the number of lines PrintRow prints for a row.
    return 2;
}

void TfmResSPActivityRep::printTotals(ReportCanvas &report, const QString &caption, const Totals &totals)
{
    // Shared by the provider and grand totals, so both keep the column order of the captions:
    // fare, base, tax, commission.
    PrintTotalsLine(report, caption, ProviderTotalsCaptionEnd,
                    {CentsText(totals.fare), CentsText(totals.base), CentsText(totals.tax), CentsText(totals.commission)},
                    ProviderTotalsEnds);
}

void TfmResSPActivityRep::BodyFooter(ReportCanvas &report)
{
    // CloseGroup both ends the group begun by StartGroup and returns its sums, so it belongs after
    // the provider's last row.
    printTotals(report, tr("Totals:"), CloseGroup());
}

void TfmResSPActivityRep::BodyAfter(ReportCanvas &report)
{
    printTotals(report, tr("Grand Totals:"), GrandTotals());
}
