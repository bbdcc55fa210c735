#pragma once

#include "features/rescards/client/groupinventorysource.h"

#include <QList>
#include <QString>

#include <functional>

class TdmNewRescardDefaultClient;
class TdmRescardClient;

/**
 * The group inventory's client module as a pull from a reservation uses it:
 * the record and detail positioned for WriteInventoryToResDataSet, the
 * detail's free units, and the allocation of the shares taken.
 */
class InventoryPullModule : public GroupInventorySource
{
public:
    /// Positions the record and its detail (the current row first, else from the first); false when either is missing.
    virtual bool LocateInventoryDetail(qint64 InventoryNo, qint64 InvDetailNo) = 0;
    /// AVAILABLE of the positioned detail: the shares not sold yet.
    virtual int AvailableCount() = 0;
    /// Reads the record with its details and shares again from the server, dropping unsaved share changes.
    virtual void RefreshAvailability(qint64 InventoryNo) = 0;
    /// Saves the shares taken; false with LastServerError() when the server refused.
    virtual bool ApplyAllocation() = 0;
    virtual QString LastServerError() const = 0;
    /// Frees shares already saved as taken (their reservation could not be saved).
    virtual void ReleaseShares(const QList<qint64> &InstanceNos) = 0;
};

/// The part of a pull that writes: availability, the link, the allocation and the res card save.
class InventoryPullWriter
{
public:
    enum class Outcome { Pulled, Declined, NotAvailable };

    struct Request
    {
        qint64 InventoryNo = -1;
        qint64 InvDetailNo = -1;
        int AdultCnt = 0;
        int ChildCnt = 0;
        /// The reservation shows an inventory link already.
        bool AlreadyLinked = false;
        /// Replace an existing link without asking (a pull for an imported booking).
        bool OverrideUnlink = false;
        qint64 SyncGuidNo = 0;
        QString LoginName;
    };

    /// How often a share sold meanwhile by another user is tried again.
    static constexpr int MaxSoldAttempts = 3;

    InventoryPullWriter(TdmRescardClient &rescard, InventoryPullModule &inventory,
                        TdmNewRescardDefaultClient &newRescardDefaults);

    /// Answers whether the user still wants an already linked reservation pulled again.
    std::function<bool()> ConfirmReplaceLink;

    /**
     * Checks that the chosen detail has room for the reservation (one unit per
     * traveler for Air, Rail and Miscellaneous, else one), writes it into the
     * current reservation, saves the allocation and then the res card, and
     * creates the cached reminders. A share sold meanwhile makes it read the
     * availability again and start over, at most MaxSoldAttempts times. Any
     * failure returns the reservation to where it stood; a failed res card
     * save frees the shares just allocated. Raises "Error Saving Res Card: "
     * with the reason.
     */
    Outcome Write(const Request &request);
    /// The units taken by the last pull.
    int PulledCount() const { return m_count; }
    /// The inventory shares the last pull took.
    const QList<qint64> &PulledShares() const { return m_shares; }

    /// Units a pull of `category` takes for `travelers` travelers.
    static int NeededCount(int category, int travelers);

private:
    bool available(const Request &request, int &needed);
    QList<qint64> takenShares();
    void restore(int savePoint);

    TdmRescardClient &m_rescard;
    InventoryPullModule &m_inventory;
    TdmNewRescardDefaultClient &m_defaults;
    int m_count = 0;
    QList<qint64> m_shares;
};
