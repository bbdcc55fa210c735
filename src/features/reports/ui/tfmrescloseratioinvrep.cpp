/*
 * Prints close ratios per agent or marketing source by joining three query results in memory. The
 * main query gives the group lines with their res card counts, the first detail query the invoiced
 * res cards and amounts, the second the days to close. PrintBody opens all three and has
 * gatherInvoices and sumCloseDays scan the detail results from the top, picking rows through a
 * Matches predicate.
 */
#include "features/reports/ui/tfmrescloseratioinvrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TfmResCloseRatioInvRep::TfmResCloseRatioInvRep(TDMAppServerClient &connection, QWidget *parent)
    : CloseRatioReportBase(connection, parent)
{
    setObjectName(QStringLiteral("fmResCloseRatioInvRep"));
}

QString TfmResCloseRatioInvRep::Title()
{
    return tr("Close Ratio Report Based on Invoiced Reservations");
}

void TfmResCloseRatioInvRep::PrepareMainQuery()
{
    if (BySource())
        dmResRep().PrepareCloseRatioInvSource();
    else
        dmResRep().PrepareCloseRatioInvAgent();
}

void TfmResCloseRatioInvRep::gatherInvoices(const Matches &matches, std::set<qint64> &invoiced, CloseCounts &counts)
{
    DataSet &rows = dmResRep().DetailQuery1().result();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!matches(rows))
            continue;
        // The set counts a res card once however many invoiced rows it has, while the amounts add
        // up per confirmed row. Two rows of one res card, confirmed at 100 and unconfirmed at 50,
        // give one closed res card and a fare of 100.
        invoiced.insert(rows.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt());
        if (rows.fieldByName(QStringLiteral("RESCONFSTATUS_LINKNO")).asInteger() == ConfirmedStatus) {
            counts.fare += rows.fieldByName(QStringLiteral("CALCTOTALFARE")).asAmount();
            counts.commission += rows.fieldByName(QStringLiteral("CALCTOTALCOMM")).asAmount();
        }
    }
}

void TfmResCloseRatioInvRep::sumCloseDays(const Matches &matches, int daysColumn, bool everyRow, CloseCounts &counts)
{
    DataSet &rows = dmResRep().DetailQuery2().result();
    bool matched = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (matches(rows)) {
            counts.days += rows.field(daysColumn).asFloat();
            matched = true;
        } else if (matched && !everyRow) {
            // With rows A, B, B, C and key B, the scan skips A, adds both B rows and stops at C. A
            // B row after C would be lost, so this exit relies on the query's order.
            break;
        }
    }
}

void TfmResCloseRatioInvRep::PrintBody(ReportCanvas &report)
{
    DataSet &groups = dmResRep().OpenQuery(dmResRep().MainQuery());
    dmResRep().OpenQuery(dmResRep().DetailQuery1());
    dmResRep().OpenQuery(dmResRep().DetailQuery2());
    PrintCaptions(report, tr("Invoice"));
    CloseCounts totals, blank;
    std::set<qint64> blankInvoiced;
    bool blankGathered = false;
    for (groups.first(); !groups.eof(); groups.next()) {
        CloseCounts line;
        std::set<qint64> invoiced;
        QString key;
        if (BySource()) {
            key = groups.field(0).asString();
            line.rescards = groups.field(1).asInteger();
            if (key.isEmpty()) {
                // Empty and missing sources are one blank line, printed last; its details are gathered once.
                blank.rescards += line.rescards;
                // The predicate takes empty and missing sources together, so a second gathering
                // would double the days and amounts. Main rows of 3 and 2 res cards without a
                // source give 5 res cards but one pass over the details.
                if (!blankGathered) {
                    const Matches noSource = [](const DataSet &row) { return row.field(0).asString().isEmpty(); };
                    gatherInvoices(noSource, blankInvoiced, blank);
                    sumCloseDays(noSource, 1, true, blank);
                    blankGathered = true;
                }
                continue;
            }
            const Matches sameSource = [&key](const DataSet &row) { return row.field(0).asString() == key; };
            gatherInvoices(sameSource, invoiced, line);
            sumCloseDays(sameSource, 1, false, line);
        } else {
            const qint64 agentNo = groups.field(0).asLargeInt();
            key = groups.field(1).asString();
            line.rescards = groups.field(2).asInteger();
            // Agents are matched by number and the name is only printed, so two agents of the same
            // name keep separate lines. The days stand in column 2 here, not in column 1 as by
            // source.
            const Matches sameAgent = [agentNo](const DataSet &row) { return row.field(0).asLargeInt() == agentNo; };
            gatherInvoices(sameAgent, invoiced, line);
            sumCloseDays(sameAgent, 2, false, line);
        }
        // Known only after the details are gathered, and needed before the line is printed and
        // added to the totals.
        line.closed = int(invoiced.size());
        PrintLine(report, key, line, Averages::Rounded, QStringLiteral("0"));
        totals.add(line);
    }
    if (blankGathered) {
        blank.closed = int(blankInvoiced.size());
        PrintLine(report, QString(), blank, Averages::Rounded, QStringLiteral("0"));
        totals.add(blank);
    }
    PrintTotals(report, totals, Averages::Rounded, QStringLiteral("0"));
}
