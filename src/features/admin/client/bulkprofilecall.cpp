/*
 * Runs one server call at a time on a worker thread and lets the owner poll, cancel and wait for
 * it. Start resets the results and launches the worker, which fills them in and raises m_finished
 * last. The results are plain members, so read them only after IsFinished answers true or Wait has
 * returned.
 */
#include "features/admin/client/bulkprofilecall.h"

#include "features/admin/client/globalmodifyrecords.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>

BulkProfileCall::BulkProfileCall(std::unique_ptr<TdmProfileClient> profile)
    : m_profile(std::move(profile))
{
}

// The join is required because destroying a std::thread that is still joinable ends the program.
// An object that was never started counts as finished and is not cancelled.
BulkProfileCall::~BulkProfileCall()
{
    if (!m_finished)
        Cancel();
    Wait();
}

void BulkProfileCall::Start(Call call)
{
    // Joins the previous worker before its results are reset and m_worker is assigned again;
    // assigning over a joinable thread would end the program.
    Wait();
    m_committed = false;
    m_profilesSkipped = 0;
    m_error.clear();
    m_cancelled = false;
    TDMAppServerClient &connection = m_profile->DMAppServerClient();
    connection.SetCancelQuery(false);
    connection.SetQueryProgress(0);
    // Cleared before the thread exists, so a poll right after Start cannot see the previous call's
    // end.
    m_finished = false;
    m_worker = std::thread([this, call = std::move(call)] {
        try {
            int skipped = 0;
            call(*m_profile, skipped);
            m_profilesSkipped = skipped;
            m_committed = true;
        } catch (const std::exception &error) {
            m_error = m_cancelled ? QCoreApplication::translate("BulkProfileCall", "Cancelled.") : messageOf(error);
        }
        m_finished = true;
    });
}

int BulkProfileCall::Progress() const
{
    return std::clamp(m_profile->DMAppServerClient().QueryProgress(), 0, 100);
}

void BulkProfileCall::Cancel()
{
    // Set before the connection is told, so the failure that the cancel causes is reported as
    // "Cancelled.". A call that still succeeds stays committed.
    m_cancelled = true;
    m_profile->DMAppServerClient().SetCancelQuery(true);
}

void BulkProfileCall::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
    // The connection's cancel is for this call only.
    if (m_cancelled)
        m_profile->DMAppServerClient().SetCancelQuery(false);
}

QList<qint64> BulkProfileCall::BuildProfileKeyList(DataSet &result, const RecordChoice &choice, const QString &types)
{
    QList<qint64> keys;
    if (!result.isActive())
        return keys;
    const QString keyColumn = result.findField(QStringLiteral("PROFILENO")) ? QStringLiteral("PROFILENO")
                                                                             : QStringLiteral("PROFILE_LINKNO");
    // A result without the type column has no row of a wanted type.
    const RecordPlan plan = RecordPlan::Read(result, choice, keyColumn, {}, QStringLiteral("PROFILETYPE_LINKCODE"));
    for (const RecordStep &step : plan.Steps()) {
        if (step.skipped > 0)
            continue;
        // The empty check is needed because contains() is true for an empty string. With types
        // "IC", a row of type "C" is kept.
        if (!types.isEmpty() && (step.profileType.isEmpty() || !types.contains(step.profileType)))
            continue;
        keys << step.key;
    }
    return keys;
}
