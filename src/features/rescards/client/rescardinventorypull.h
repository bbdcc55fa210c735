#pragma once

#include <QList>
#include <QString>

class DataSet;
class InventoryPullModule;
class TdmNewRescardDefaultClient;
class TdmRescardClient;

/**
 * Writes a res card's inventory pull: one confirmed reservation per chosen
 * detail line (pull list rows INVENTORYNO, INVENTORYDETAILNO, COUNT), each
 * with every res card traveler, priced and linked to the shares it takes,
 * then the allocation and the res card saved together: either every line is
 * saved or nothing is. A share sold meanwhile by another user drops the
 * pass's reservations and frees what it allocated, reads the availability
 * again and tries once more, at most InventoryPullWriter::MaxSoldAttempts
 * times.
 */
class RescardInventoryPull
{
public:
    enum class Outcome { Nothing, NoDetail, NotAvailable, Pulled };

    struct Request
    {
        int AdultCnt = 0;
        int ChildCnt = 0;
        qint64 SyncGuidNo = 0;
        QString LoginName;
    };

    RescardInventoryPull(TdmRescardClient &rescard, InventoryPullModule &inventory,
                         TdmNewRescardDefaultClient &newRescardDefaults);

    /// Makes an empty pull list with its three columns.
    static void CreatePullList(DataSet &pullList);

    /**
     * Applies `pullList`. On Pulled the res card is saved, reloaded and its
     * cached reminders created. A refusal of the allocation other than a
     * share sold meanwhile, or a failed res card save, raises "Error Saving
     * Res Card: " with the reason; nothing stays written then.
     */
    Outcome Apply(DataSet &pullList, const Request &request);
    /// The reservations the last pull added (temporary keys until the reload).
    int PulledReservations() const { return m_pulled; }
    /// The shares the last pull took.
    const QList<qint64> &PulledShares() const { return m_shares; }

private:
    struct Line
    {
        qint64 InventoryNo = 0;
        qint64 DetailNo = 0;
        int Count = 0;
    };
    bool available(const QList<Line> &lines);
    QList<qint64> writeLine(const Line &line, const Request &request);
    void undo(int savePoint, const QList<qint64> &allocated);

    TdmRescardClient &m_rescard;
    InventoryPullModule &m_inventory;
    TdmNewRescardDefaultClient &m_defaults;
    int m_pulled = 0;
    QList<qint64> m_shares;
};
