#include "client/tdmbaselocaldatasnap.h"

#include "data/dataset/dataset.h"
#include "data/dataset/indexdefs.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>

#include <atomic>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDMBaseLocalDatasnap", text);
}

QString messageOf(const std::exception &error)
{
    if (const auto *exception = dynamic_cast<const Exception *>(&error))
        return exception->message();
    return QString::fromUtf8(error.what());
}

QString classNameOf(const std::exception &error)
{
    if (dynamic_cast<const Exception *>(&error))
        return QStringLiteral("Exception");
    return QStringLiteral("std::exception");
}

std::atomic<qint64> g_tempRecNo{-1};

} // namespace

qint64 GetNextTempRecNo()
{
    return g_tempRecNo.fetch_sub(1) - 1;
}

TDMBaseLocalDatasnap::TDMBaseLocalDatasnap(TDMAppServerClient *ParamDMAppServerClient)
    : fDMAppServerClient(ParamDMAppServerClient)
{
    if (!fDMAppServerClient)
        throw Exception(tr("TDMBaseLocalDatasnap.Create: DMAppServerClient not Assigned"));
}

TDMBaseLocalDatasnap::~TDMBaseLocalDatasnap()
{
    if (m_registered) {
        try {
            fDMAppServerClient->RegisterDM(this, false);
        } catch (const std::exception &error) {
            // A destructor cannot pass the failure on; the log keeps it.
            fDMAppServerClient->LogDebug(QStringLiteral("TDMBaseLocalDatasnap.Destroy Error: ") + messageOf(error), 2);
        }
    }
    fLocalAppServer.reset();
}

void TDMBaseLocalDatasnap::registerWithManager()
{
    m_registered = true;
    fDMAppServerClient->RegisterDM(this, true);
}

TBaseDatabaseDataModule *TDMBaseLocalDatasnap::GetLocalDBConnection() const
{
    return fLocalAppServer ? fLocalAppServer->DatabaseDM() : nullptr;
}

void TDMBaseLocalDatasnap::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    if (!fLocalAppServer)
        fLocalAppServer = CreateLocalAppServer();
    fLocalAppServer->SetDatabaseDM(DatabaseDM);
    TDMAppServerClient *manager = fDMAppServerClient;
    fLocalAppServer->SetLocalQueryStatusCallback([manager](const QString &msg, int progress, bool &cancel) {
        manager->LocalQueryStatusCallBackMethod(msg, progress, cancel);
    });
}

void TDMBaseLocalDatasnap::ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection)
{
    Q_UNUSED(SQLConnection);
    Q_UNUSED(HTTPConnection);
    fLocalAppServer.reset();
    throw Exception(tr("%1 works only in-process").arg(ClassName()));
}

void TDMBaseLocalDatasnap::Disconnect()
{
    fLocalAppServer.reset();
}

TdmBaseDataSnap &TDMBaseLocalDatasnap::localAppServer(const QString &operation) const
{
    if (!fLocalAppServer)
        throw Exception(tr("%1.%2: not connected").arg(ClassName(), operation));
    return *fLocalAppServer;
}

bool TDMBaseLocalDatasnap::IsEmpty()
{
    DataSet &main = GetMainQueryDataset();
    return !main.isActive() || main.isEmpty();
}

void TDMBaseLocalDatasnap::PrepareQuery()
{
    DataSet &main = GetMainQueryDataset();
    if (main.isActive())
        main.close();
    GetParams().clearValues();
    fQueryPrepared = true;
}

void TDMBaseLocalDatasnap::RunQuery()
{
    if (!fQueryPrepared)
        PrepareQuery();
    GetMainQueryDataset().setIndexName({});
    fQueryPrepared = false;
}

Param &TDMBaseLocalDatasnap::ParamByName(const QString &ParamName)
{
    return GetParams().paramByName(ParamName);
}

void TDMBaseLocalDatasnap::CreateIndex(DataSet &Dataset, const QString &IndexName, const QString &Fields,
                                       const QString &DescFields)
{
    Dataset.addIndex(IndexName, Fields, IndexOption::CaseInsensitive, DescFields);
    Dataset.setIndexName(IndexName);
}

QString TDMBaseLocalDatasnap::GetExceptionMsg() const
{
    return fLocalAppServer ? fLocalAppServer->GetExceptionMsg() : QString();
}

int TDMBaseLocalDatasnap::GetExceptionSQLCode() const
{
    return fLocalAppServer ? fLocalAppServer->GetExceptionSQLCode() : 0;
}

void TDMBaseLocalDatasnap::Reconnect()
{
    fDMAppServerClient->LogDebug(QStringLiteral("TDMBaseLocalDSProvider.Reconnect"), 0);
    fDMAppServerClient->Reconnect();
}

bool TDMBaseLocalDatasnap::HandleDSException(const std::exception &E, const QString &MethodLabel, bool &Retried)
{
    fDMAppServerClient->LogDebug(ClassName() + QStringLiteral(".HandleDSException Error:") + MethodLabel
                                     + QStringLiteral(": ") + classNameOf(E) + u' ' + messageOf(E),
                                 0);
    if (Retried || !TDMAppServerClient::IsProviderConnectionException(E))
        return false;
    Reconnect();
    Retried = true;
    return true;
}

void TDMBaseLocalDatasnap::reportUnrepeatable(const std::exception &E, const QString &MethodLabel)
{
    bool retried = false;
    // A write whose connection dropped may have reached the server: it is not
    // sent again, but the connection is made again for the next call.
    HandleDSException(E, MethodLabel, retried);
}
