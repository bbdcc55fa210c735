#pragma once

#include "features/rescards/client/rescardclientservices.h"

#include <memory>

class TKSCache;
class TdmRescardClient;

/**
 * What the res card editing model asks of its neighbours, answered by the
 * application cache: the reminder look-up of its activity selection, its
 * new-res-card defaults and logged-in user, and the print defaults of a
 * branch read through a branch module made for the question. Nothing is
 * read before it is asked for. The cache must outlive this object.
 */
class CachedRescardServices final : public RescardClientServices
{
public:
    explicit CachedRescardServices(TKSCache &cache)
        : m_cache(cache)
    {
    }

    bool RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime, const QString &Subject,
                               bool IsResDepPayReminder, bool EnableAbsoluteAlarm,
                               const QTime &AbsoluteAlarmTime) override;
    TdmNewRescardDefaultClient &dmNewRescardDefault() override;
    QString LoginName() override;
    void GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                      DataSet &BranchRemarks) override;

private:
    TKSCache &m_cache;
};

/**
 * A res card editing model on the cache's connection, as the program's
 * windows take it: its neighbours, the regional tax rates and the agency
 * settings come from `cache`, which must outlive it. It holds the cache's
 * agency settings object, so it goes before the cache is cleared (the main
 * window closes the record windows first). The owner adds its prompts.
 */
std::unique_ptr<TdmRescardClient> CreateRescardClientOverCache(TKSCache &cache);
