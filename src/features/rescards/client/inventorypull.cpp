/*
 * Pulls units of group inventory into the current reservation: it checks the free units, replaces
 * an old link, allocates the shares on the server and then saves the res card. A save point taken
 * before the first change lets a refused allocation or a failed save put the reservation back, and
 * a share sold meanwhile restarts the loop on fresh figures. The allocation is saved first, so a
 * failed res card save has to release the shares again.
 */
#include "features/rescards/client/inventorypull.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("InventoryPullWriter", text);
}

qint64 linkOf(DataSet &row)
{
    const Field &field = row.fieldByName(QStringLiteral("INVENTORYINSTANCE_LINKNO"));
    return field.isNull() ? 0 : field.asLargeInt();
}

} // namespace

InventoryPullWriter::InventoryPullWriter(TdmRescardClient &rescard, InventoryPullModule &inventory,
                                         TdmNewRescardDefaultClient &newRescardDefaults)
    : m_rescard(rescard)
    , m_inventory(inventory)
    , m_defaults(newRescardDefaults)
{
}

// With three travelers, category 1 needs 3 units and category 2 needs 1.
int InventoryPullWriter::NeededCount(int category, int travelers)
{
    // Air, Rail and Miscellaneous are sold per seat; everything else is one room or cabin.
    return (category == 1 || category == 6 || category == 10) ? travelers : 1;
}

// Also leaves the module positioned on the detail that WriteInventoryToResDataSet is handed next.
// `needed` is set only when the detail was found.
bool InventoryPullWriter::available(const Request &request, int &needed)
{
    if (!m_inventory.LocateInventoryDetail(request.InventoryNo, request.InvDetailNo))
        return false;
    const Field &category = m_inventory.inventoryRecord().fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO"));
    needed = NeededCount(category.isNull() ? 0 : category.asInteger(), m_rescard.cdsResvtnPass().recordCount());
    return m_inventory.AvailableCount() >= needed;
}

// A share can be linked on the reservation row or on its travelers, so both are read; null links
// are skipped. The traveler dataset is left at its end.
QList<qint64> InventoryPullWriter::takenShares()
{
    QList<qint64> shares;
    if (const qint64 share = linkOf(m_rescard.cdsResvtn()); share > 0)
        shares << share;
    DataSet &travelers = m_rescard.cdsResvtnPass();
    for (travelers.first(); !travelers.eof(); travelers.next())
        if (const qint64 share = linkOf(travelers); share > 0)
            shares << share;
    return shares;
}

// Drops an unposted edit before going back to the save point, then reopens the row for editing,
// the state in which the loop and the caller expect it.
void InventoryPullWriter::restore(int savePoint)
{
    DataSet &reservations = m_rescard.cdsResvtn();
    if (reservations.state() != DataSetState::Browse)
        reservations.cancel();
    reservations.restoreSavePoint(savePoint);
    reservations.edit();
}

InventoryPullWriter::Outcome InventoryPullWriter::Write(const Request &request)
{
    DataSet &reservations = m_rescard.cdsResvtn();
    if (reservations.state() == DataSetState::Browse)
        reservations.edit();
    // The pending edit is logged once posted, so the point taken now is the row as the editor had it.
    reservations.post();
    const int savePoint = reservations.savePoint();
    reservations.edit();
    // Cleared up front, so a pull that does not succeed reports no units and no shares.
    m_count = 0;
    m_shares.clear();

    for (int soldAttempts = 0;;) {
        int needed = 0;
        if (!available(request, needed)) {
            restore(savePoint);
            return Outcome::NotAvailable;
        }
        // A retry replaces the link without asking, because the first pass already got past the
        // question.
        if (request.OverrideUnlink || soldAttempts > 0) {
            m_rescard.UnlinkInventory();
        } else if (request.AlreadyLinked) {
            // Without a handler the answer counts as yes. Declining needs no restore, as nothing
            // has been unlinked or written yet.
            if (ConfirmReplaceLink && !ConfirmReplaceLink())
                return Outcome::Declined;
            m_rescard.UnlinkInventory();
        }
        m_rescard.WriteInventoryToResDataSet(request.AdultCnt, request.ChildCnt, needed, m_inventory, m_defaults,
                                             request.SyncGuidNo);
        if (!m_inventory.ApplyAllocation()) {
            const QString reason = m_inventory.LastServerError();
            restore(savePoint);
            // The server's message text alone tells a sold share from other errors; any other
            // reason is raised.
            if (!reason.contains(QLatin1String("Inventory Already Sold")))
                throw Exception(tr("Error Saving") + u' ' + tr("Res Card") + QStringLiteral(": ") + reason);
            // Another user took the space meanwhile: read what is left and try again.
            if (++soldAttempts >= MaxSoldAttempts)
                return Outcome::NotAvailable;
            m_inventory.RefreshAvailability(request.InventoryNo);
            continue;
        }
        const QList<qint64> shares = takenShares();
        try {
            m_rescard.ApplyUpdates(QStringLiteral("Res Card"));
        } catch (const Exception &) {
            m_inventory.ReleaseShares(shares);
            restore(savePoint);
            throw;
        }
        // Reminders wait for the save, so a failed one creates none.
        m_rescard.ApplyCachedReminders(request.LoginName);
        m_rescard.ClearCacheReminders();
        m_count = needed;
        m_shares = shares;
        return Outcome::Pulled;
    }
}
