/*
 * Prints res cards grouped by cycle, two lines each, through the hooks of TfmBaseRescardRep.
 * PrepareMainQuery loads two maps keyed by res card number, and PrintRow looks each printed res
 * card up in them. PrintRow adds the amounts to both m_group and m_grand; BodyHeader clears the
 * first for each group, ReportBefore clears both for the run, and BodyFooter and BodyAfter print
 * them.
 */
#include "features/reports/ui/tfmrescyclerep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

const QString CycleDateFormat = QStringLiteral("MMM dd, yyyy");
// The six widths add up to 7.5, as do the five of the first line in ReportBefore, so both lines of
// a res card end at the same place.
const QList<double> CycleAmountWidths{1.0, 1.25, 1.35, 1.4, 1.25, 1.25};
// Cells from this index on hold amounts and are right-aligned; the two before it are the blank
// indent and the client name.
constexpr int CycleAmountsFrom = 2;
constexpr double CycleAmountMargin = 0.15;
// Where the totals' caption and amounts end, in inches from the left margin.
constexpr double CycleTotalsCaptionEnd = 1.45;
// One end for each of the four texts of amountTexts, in the same order.
const QList<double> CycleTotalsEnds{2.85, 4.35, 5.85, 7.35};

} // namespace

TfmResCycleRep::TfmResCycleRep(TDMAppServerClient &connection, QWidget *parent) : TfmBaseRescardRep(connection, parent)
{
    setObjectName(QStringLiteral("fmResCycleRep"));
    SetSortBy(0);
}

QString TfmResCycleRep::Title()
{
    return tr("Reservation Cycle Report");
}

QStringList TfmResCycleRep::SortChoices()
{
    return {tr("Agent"), tr("Create Date"), tr("Region")};
}

void TfmResCycleRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    QList<Cell> first;
    for (double width : {1.25, 1.0, 1.75, 1.75, 1.75})
        first << Cell{width};
    DefineTabs(report, FirstLineTabs, first);
    QList<Cell> captions, second;
    for (int at = 0; at < CycleAmountWidths.size(); ++at) {
        captions << Cell{CycleAmountWidths.at(at), TabJustify::Left, 0, BoxLineBottom};
        const bool amount = at >= CycleAmountsFrom;
        second << Cell{CycleAmountWidths.at(at), amount ? TabJustify::Right : TabJustify::Left,
                       amount ? CycleAmountMargin : 0, BoxLineBottom};
    }
    DefineTabs(report, CaptionTabs, captions);
    DefineTabs(report, SecondLineTabs, second);
    // Clearing here keeps a second run of the same report from adding to the first run's totals.
    m_group = m_grand = {};
}

void TfmResCycleRep::PrepareMainQuery()
{
    dmResRep().PrepareResCycle(SortBy());
    m_reservations = dmResRep().GetReservationTotals();
    m_invoiced = dmResRep().GetBookingInvoices().byRescard;
}

QString TfmResCycleRep::GroupKey(const DataSet &row) const
{
    return Text(row, "RESCYCLE");
}

void TfmResCycleRep::BodyHeader(ReportCanvas &report)
{
    // The band's text comes from the query's current row, so the cursor must stand on a row of the
    // group about to print. With no row the band stays blank.
    const DataSet &row = dmResRep().MainQuery().result();
    PrintGroupBand(report, row.eof() ? QString() : GroupKey(row));
    report.SetBold(true);
    PrintCells(report, FirstLineTabs,
               {tr("Agent"), tr("Create Date"), tr("Region"), tr("Destination"), tr("Trip Name")});
    PrintCells(report, CaptionTabs,
               {QString(), tr("Client Name"), tr("Reservation Total"), tr("Commission Total"), tr("Invoiced Total"),
                tr("Uninvoiced Total")});
    report.SetBold(false);
    m_group = {};
}

QStringList TfmResCycleRep::amountTexts(const InvoicedAmounts &totals)
{
    // The order must follow the captions in BodyHeader: reservation, commission, invoiced,
    // uninvoiced. Rows and both totals lines use this list, so a change here moves all of them.
    return {CentsText(Cents(totals.total)), CentsText(Cents(totals.commission)), CentsText(Cents(totals.allInvoiced())),
            CentsText(Cents(totals.uninvoiced()))};
}

void TfmResCycleRep::PrintRow(ReportCanvas &report, const DataSet &row)
{
    const qint64 rescardNo = row.eof() ? 0 : row.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt();
    QString destinations;
    if (!row.eof())
        GetDestinations(rescardNo, destinations);
    PrintCells(report, FirstLineTabs,
               {Text(row, "ANAME"), DateText(row.fieldByName(QStringLiteral("CREATEDATE")), CycleDateFormat),
                Text(row, "REGIONSTR"), destinations, Text(row, "TRIPTITLE")});

    // A res card without an entry gets a default-constructed value from QHash::value, so it still
    // prints its line.
    const TdmRescardReportServer::ReservationTotals reservations = m_reservations.value(rescardNo);
    const InvoicedAmounts rescard{reservations.Fare, reservations.Comm, m_invoiced.value(rescardNo), reservations.Bal,
                              reservations.InvOutKSP};
    PrintCells(report, SecondLineTabs, QStringList{QString(), Text(row, "PNAME")} + amountTexts(rescard));
    // The totals take the amounts themselves, not the printed texts, so a total is converted to
    // cents only when it is printed.
    m_group.add(rescard);
    m_grand.add(rescard);
}

int TfmResCycleRep::RowLines(const DataSet &)
{
    // Must equal the number of lines PrintRow prints for a row.
    return 2;
}

void TfmResCycleRep::BodyFooter(ReportCanvas &report)
{
    PrintTotalsLine(report, tr("Totals:"), CycleTotalsCaptionEnd, amountTexts(m_group), CycleTotalsEnds);
}

void TfmResCycleRep::BodyAfter(ReportCanvas &report)
{
    PrintTotalsLine(report, tr("Grand Totals:"), CycleTotalsCaptionEnd, amountTexts(m_grand), CycleTotalsEnds);
}
