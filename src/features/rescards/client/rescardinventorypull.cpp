/*
 * Turns a list of chosen inventory lines into posted reservations on the loaded res card,
 * allocates the shares they take and saves both, or takes the whole pass back. Apply copies the
 * pull list into plain lines, checks what is left for them, then for each line lets writeLine
 * build the reservation and the inventory module allocate it. The inventory module's current
 * detail is shared state: LocateInventoryDetail has to place it before a count is read or a line
 * is written. A save point taken before the first pass lets undo return to the same rows before a
 * retry.
 */
#include "features/rescards/client/rescardinventorypull.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/rescards/client/inventorypull.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

QString pullTr(const char *text)
{
    return QCoreApplication::translate("RescardInventoryPull", text);
}

qint64 pullLinkOf(DataSet &row)
{
    // An unset link answers 0, which the `share > 0` tests in writeLine leave out.
    const Field &field = row.fieldByName(RescardReservationCols::INVENTORYINSTANCE_LINKNO);
    return field.isNull() ? 0 : field.asLargeInt();
}

qint64 pullNumberOf(DataSet &row, const char *column)
{
    const Field &field = row.fieldByName(QLatin1String(column));
    return field.isNull() ? 0 : field.asLargeInt();
}

} // namespace

RescardInventoryPull::RescardInventoryPull(TdmRescardClient &rescard, InventoryPullModule &inventory,
                                           TdmNewRescardDefaultClient &newRescardDefaults)
    : m_rescard(rescard)
    , m_inventory(inventory)
    , m_defaults(newRescardDefaults)
{
}

void RescardInventoryPull::CreatePullList(DataSet &pullList)
{
    FieldDefs defs;
    defs.add(QStringLiteral("INVENTORYNO"), ftLargeint);
    defs.add(QStringLiteral("INVENTORYDETAILNO"), ftLargeint);
    defs.add(QStringLiteral("COUNT"), ftInteger);
    pullList.setFieldDefs(defs);
    pullList.createDataSet();
}

bool RescardInventoryPull::available(const QList<Line> &lines)
{
    // Exactly enough passes: with 4 left, a line for 4 is accepted and one for 5 refused. The
    // check moves the inventory module's current detail, so Apply locates each line again before
    // writing it.
    for (const Line &line : lines)
        if (!m_inventory.LocateInventoryDetail(line.InventoryNo, line.DetailNo)
            || m_inventory.AvailableCount() < line.Count)
            return false;
    return true;
}

QList<qint64> RescardInventoryPull::writeLine(const Line &line, const Request &request)
{
    DataSet &reservations = m_rescard.cdsResvtn();
    reservations.append();
    reservations.fieldByName(RescardReservationCols::VENDOR_LINKNO).setAsLargeInt(-1);
    reservations.fieldByName(RescardReservationCols::RESCONFSTATUS_LINKNO).setAsInteger(2);
    // The travelers hang below a posted reservation.
    reservations.post();
    m_rescard.DefaultReservationPassengers();
    reservations.edit();
    m_rescard.WriteInventoryToResDataSet(request.AdultCnt, request.ChildCnt, line.Count, m_inventory, m_defaults,
                                         request.SyncGuidNo);
    // A share can be linked to the reservation itself or to single travelers, so both places are
    // read. Apply keeps these numbers to free the shares if a later line fails.
    QList<qint64> shares;
    if (const qint64 share = pullLinkOf(reservations); share > 0)
        shares << share;
    DataSet &travelers = m_rescard.cdsResvtnPass();
    for (travelers.first(); !travelers.eof(); travelers.next())
        if (const qint64 share = pullLinkOf(travelers); share > 0)
            shares << share;
    return shares;
}

void RescardInventoryPull::undo(int savePoint, const QList<qint64> &allocated)
{
    // `allocated` holds the shares of the lines allocated before the failure; those of the refused
    // line are not in it.
    if (!allocated.isEmpty())
        m_inventory.ReleaseShares(allocated);
    DataSet &reservations = m_rescard.cdsResvtn();
    // A row still being edited is cancelled before the reservations go back to the save point.
    if (reservations.state() != DataSetState::Browse)
        reservations.cancel();
    reservations.restoreSavePoint(savePoint);
    // The due-date reminders of the dropped reservations go with them.
    m_rescard.ClearCacheReminders();
}

RescardInventoryPull::Outcome RescardInventoryPull::Apply(DataSet &pullList, const Request &request)
{
    // Reset first, so that a refused pull does not answer the previous pull's results.
    m_pulled = 0;
    m_shares.clear();
    if (!pullList.isActive() || pullList.isEmpty())
        return Outcome::Nothing;
    QList<Line> lines;
    for (pullList.first(); !pullList.eof(); pullList.next()) {
        const Line line{pullNumberOf(pullList, "INVENTORYNO"), pullNumberOf(pullList, "INVENTORYDETAILNO"),
                        int(pullNumberOf(pullList, "COUNT"))};
        if (line.InventoryNo == 0)
            return Outcome::NoDetail;
        lines << line;
    }

    // Taken once, outside the loop, so that each retry is undone to the rows that stood before the
    // first pass.
    DataSet &reservations = m_rescard.cdsResvtn();
    const int savePoint = reservations.savePoint();
    for (int soldAttempts = 0;;) {
        if (!available(lines))
            return Outcome::NotAvailable;
        QList<qint64> allocated;
        bool sold = false;
        for (const Line &line : lines) {
            if (!m_inventory.LocateInventoryDetail(line.InventoryNo, line.DetailNo)) {
                undo(savePoint, allocated);
                return Outcome::NotAvailable;
            }
            const QList<qint64> shares = writeLine(line, request);
            if (!m_inventory.ApplyAllocation()) {
                // Read before undo, which calls the inventory module again and could replace its
                // last error.
                const QString reason = m_inventory.LastServerError();
                undo(savePoint, allocated);
                if (!reason.contains(QLatin1String("Inventory Already Sold")))
                    throw Exception(pullTr("Error Saving") + u' ' + pullTr("Res Card") + QStringLiteral(": ") + reason);
                // Another user took the space meanwhile: read what is left and try the whole pass again.
                m_inventory.RefreshAvailability(line.InventoryNo);
                sold = true;
                break;
            }
            allocated << shares;
        }
        if (sold) {
            // With a limit of 3, the third pass that loses a share answers NotAvailable.
            if (++soldAttempts >= InventoryPullWriter::MaxSoldAttempts)
                return Outcome::NotAvailable;
            continue;
        }
        try {
            m_rescard.ApplyUpdates(QStringLiteral("Res Card"));
        } catch (const Exception &) {
            undo(savePoint, allocated);
            throw;
        }
        m_pulled = int(lines.size());
        m_shares = allocated;
        // The reminders cached while the lines were written are applied after the reload, once the
        // temporary keys are gone.
        m_rescard.LoadResCard(m_rescard.RescardNo());
        m_rescard.ApplyCachedReminders(request.LoginName);
        m_rescard.ClearCacheReminders();
        return Outcome::Pulled;
    }
}
