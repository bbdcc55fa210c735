#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QDateTime>

/**
 * What the database synchronisation recorded for the session's agency,
 * read only: the databases of the scheme (the main query, SYNCDBGUID), the
 * last import and export runs and the open conflicts. An apply writes
 * nothing.
 *
 * The dates answer an invalid QDateTime for "never". The run is the one of
 * the highest run number, not of the latest date; an import run counts only
 * when it took changes (REMOTE_END_SYNCCHANGELOGNO above 0), an export run
 * always. GuidNo forms look at every other database than GuidNo; the
 * FromGuidNo forms at FromGuidNo alone (ForGuidNo is the caller's own number
 * and is not read).
 */
class TdmSyncServer : public LookupProviderServer
{
public:
    TdmSyncServer();

    QString ClassName() const override { return QStringLiteral("TdmSyncServer"); }

    /// The number of conflicts in status 'A'.
    qint64 GetTotalSyncUnresolved();
    QDateTime GetLastSyncInDateForGuidNo(qint64 GuidNo);
    QDateTime GetLastSyncInDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo);
    QDateTime GetLastSyncOutDateForGuidNo(qint64 GuidNo);
    QDateTime GetLastSyncOutDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo);

protected:
    void AfterCreateHook() override;

private:
    /// Which runs a date looks at: those of every other database than `guidNo`, or of `guidNo` only.
    enum class Remote { Others, Only };
    QDateTime lastImport(qint64 guidNo, Remote remote);
    QDateTime lastExport(qint64 guidNo, Remote remote);
    /// The first column of the first row of `query` run with the session's agency and `guidNo`; null without rows.
    QVariant firstValue(ServerQuery &query, const QString &label, const QVariant &number);

    ServerQuery *m_unresolved = nullptr;
    ServerQuery *m_lastImportNo[2] = {};
    ServerQuery *m_importDate = nullptr;
    ServerQuery *m_lastExport[2] = {};
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSyncServerRemoteClass{{
    .serverModule = "TdmSyncServer",
    .clientModule = "TdmSyncClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
