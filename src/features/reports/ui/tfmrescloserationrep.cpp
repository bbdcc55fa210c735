/*
 * Prints the close ratio report in a single pass over one query's reservation rows, closing a
 * group whenever the key from keyOf changes. It depends on the row order: rows of a group, and
 * within it of a res card, must stand together. countRow adds the confirmed rows to the running
 * group, and closeGroup prints that group, adds it to the totals and empties it.
 */
#include "features/reports/ui/tfmrescloserationrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TfmResCloseRationRep::TfmResCloseRationRep(TDMAppServerClient &connection, QWidget *parent)
    : CloseRatioReportBase(connection, parent)
{
    setObjectName(QStringLiteral("fmResCloseRationRep"));
}

QString TfmResCloseRationRep::Title()
{
    return tr("Close Ratio Report Based on Confirmed Reservations");
}

void TfmResCloseRationRep::PrepareMainQuery()
{
    dmResRep().PrepareCloseRatioByConfRes(SortBy());
}

QString TfmResCloseRationRep::keyOf(const DataSet &row) const
{
    return BySource() ? Text(row, "TRIPSOURCE") : Text(row, "NAME");
}

void TfmResCloseRationRep::countRow(CloseCounts &group, const DataSet &row, bool &confirmedFound)
{
    if (row.fieldByName(QStringLiteral("RESCONFSTATUS_LINKNO")).asInteger() != ConfirmedStatus)
        return;
    // The query orders a res card's reservations by date: the first confirmed one is the earliest.
    if (!confirmedFound) {
        // Closed and days count once per res card, amounts for every confirmed row. Confirmed rows
        // with 5 and 9 days and fares of 100 and 200 add one closed res card, 5 days and a fare of
        // 300.
        ++group.closed;
        confirmedFound = true;
        group.days += row.fieldByName(QStringLiteral("CLOSEDAYS")).asFloat();
    }
    group.fare += row.fieldByName(QStringLiteral("CALCTOTALFARE")).asAmount();
    group.commission += row.fieldByName(QStringLiteral("CALCTOTALCOMM")).asAmount();
}

void TfmResCloseRationRep::PrintBody(ReportCanvas &report)
{
    DataSet &rows = dmResRep().OpenQuery(dmResRep().MainQuery());
    rows.first();
    PrintCaptions(report, tr("Reservations"));
    CloseCounts group, totals;
    // Starting with the first row's key keeps the loop from closing an empty group at once.
    QString groupKey = rows.eof() ? QString() : keyOf(rows);
    qint64 previousRescard = -1;
    bool confirmedFound = false;
    bool grouped = false;
    const auto closeGroup = [&] {
        PrintLine(report, groupKey, group, Averages::Truncated, QStringLiteral("0"));
        totals.add(group);
        group = {};
    };
    for (; !rows.eof(); rows.next()) {
        const QString key = keyOf(rows);
        if (key != groupKey) {
            closeGroup();
            groupKey = key;
        }
        const qint64 rescardNo = rows.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt();
        // A new number starts the next res card, so the flag must be cleared before countRow sees
        // the row.
        if (rescardNo != previousRescard) {
            confirmedFound = false;
            ++group.rescards;
        }
        countRow(group, rows, confirmedFound);
        previousRescard = rescardNo;
        grouped = true;
    }
    // No res card makes no group line; the totals line still reads zeros.
    if (grouped)
        closeGroup();
    PrintTotals(report, totals, Averages::Truncated, QStringLiteral("0.0"));
}
