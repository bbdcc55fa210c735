#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class DataSet;
class TdmProfileClient;
struct RecordChoice;

/**
 * One change over many profiles made by a single server call (the bulk
 * marketing-code and group calls of the profile module) on a background
 * thread, over a profile module of the call's own. The server works in one
 * transaction, reports its progress on the module's connection and rolls
 * everything back on an error or a cancel; so the call either committed, with
 * the server's count of profiles nothing changed for, or left no change and
 * has the server's reason.
 */
class BulkProfileCall
{
public:
    /// Makes the server call; sets the profiles the server skipped.
    using Call = std::function<void(TdmProfileClient &profile, int &profilesSkipped)>;

    explicit BulkProfileCall(std::unique_ptr<TdmProfileClient> profile);
    /// Cancels a running call and waits for it.
    ~BulkProfileCall();
    BulkProfileCall(const BulkProfileCall &) = delete;
    BulkProfileCall &operator=(const BulkProfileCall &) = delete;

    void Start(Call call);
    bool IsFinished() const { return m_finished; }
    /// The connection's last progress, 0 to 100.
    int Progress() const;
    /// Asks the server to stop and roll back; the call then ends with "Cancelled.".
    void Cancel();
    void Wait();

    bool Committed() const { return m_committed; }
    int ProfilesSkipped() const { return m_profilesSkipped; }
    /// Why an uncommitted call failed: the server's reason, or "Cancelled.".
    const QString &Error() const { return m_error; }

    /**
     * The profile keys of the chosen rows of a manager's result (PROFILENO,
     * else PROFILE_LINKNO), in the order visited; rows outside the range are
     * left out, and with `types` so are the rows whose PROFILETYPE_LINKCODE is
     * empty or not one of its letters. A profile on several rows is sent once
     * per row. Reading leaves the result on the row it was on.
     */
    static QList<qint64> BuildProfileKeyList(DataSet &result, const RecordChoice &choice, const QString &types = {});

private:
    std::unique_ptr<TdmProfileClient> m_profile;
    std::thread m_worker;
    std::atomic<bool> m_finished = true;
    std::atomic<bool> m_cancelled = false;
    bool m_committed = false;
    int m_profilesSkipped = 0;
    QString m_error;
};
