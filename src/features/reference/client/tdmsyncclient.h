#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "util/lookuplist.h"

#include <QDateTime>

class TdmSyncServer;

/**
 * The databases of the agency's synchronisation scheme (TdmSyncServer) and
 * what the synchronisation recorded. LoadSync reads them and rebuilds both
 * lists in place:
 * - SyncDatabaseGUIDList: " " (object 0), then "[n] title" by title and
 *   number, " (INACTIVE)" after an inactive one; object the GUID number;
 * - SyncActiveDatabaseGUIDList: the active databases' titles, sorted, unique
 *   ignoring case (the lower number keeps a shared title); object the number.
 * Afterwards the rows stay loaded in SYNCDBGUIDNO order.
 *
 * The dates (invalid for "never") and the conflict count are asked of the
 * in-process server module; connected to an application server they are
 * invalid and 0, without a call.
 */
class TdmSyncClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmSyncClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmSyncClient() override;

    QString ClassName() const override { return QStringLiteral("TdmSyncClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadSync();
    const LookupList &SyncDatabaseGUIDList() const { return m_all; }
    const LookupList &SyncActiveDatabaseGUIDList() const { return m_active; }

    /**
     * Reloads, then fills `L` (cleared first) with the title and number of
     * every database but `MyGuidNo`, active ones only when `ActiveOnly`, in
     * number order. True when the agency has any database row at all.
     */
    bool GetGetOtherDBGuidNos(qint64 MyGuidNo, LookupList &L, bool ActiveOnly);
    /**
     * The identifier and title of database `GuidNo` among the rows already
     * loaded (no query); both empty when it is not there. True when found.
     */
    bool GetSyncInfoForGuidNo(qint64 GuidNo, QString &DBGuid, QString &DBName);

    qint64 GetTotalSyncUnresolved();
    QDateTime GetLastSyncInDateForGuidNo(qint64 GuidNo);
    QDateTime GetLastSyncInDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo);
    QDateTime GetLastSyncOutDateForGuidNo(qint64 GuidNo);
    QDateTime GetLastSyncOutDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo);

private:
    /// The in-process server module; null when the module is connected elsewhere.
    TdmSyncServer *localServer() const;
    void rebuildLists();

    LookupList m_all;
    LookupList m_active;
};
