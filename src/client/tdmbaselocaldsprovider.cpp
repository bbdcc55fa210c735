#include "client/tdmbaselocaldsprovider.h"

#include "data/formattabargs.h"
#include "server/tdmbasedsupdateprovider.h"

#include <QCoreApplication>

namespace {

QString messageOf(const std::exception &error)
{
    if (const auto *exception = dynamic_cast<const Exception *>(&error))
        return exception->message();
    return QString::fromUtf8(error.what());
}

QString detailOf(const std::exception &error)
{
    const auto *exception = dynamic_cast<const Exception *>(&error);
    return exception ? exception->detail() : QString();
}

} // namespace

TDMBaseLocalDSProvider::TDMBaseLocalDSProvider(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
    fMainCDS.setName(QStringLiteral("fMainCDS"));
}

TDMBaseLocalDSProvider::~TDMBaseLocalDSProvider() = default;

TdmBaseDSProvider &TDMBaseLocalDSProvider::localProvider(const QString &operation) const
{
    TdmBaseDataSnap &server = localAppServer(operation);
    auto *provider = dynamic_cast<TdmBaseDSProvider *>(&server);
    if (!provider)
        throw Exception(server.ClassName() + QStringLiteral(" is not TdmBaseDSProvider"));
    return *provider;
}

DataSet &TDMBaseLocalDSProvider::GetMainQueryDataset()
{
    if (!LocalAppServer())
        return fMainCDS;
    return localProvider(QStringLiteral("GetMainQueryDataset")).MainCDS();
}

Params &TDMBaseLocalDSProvider::GetParams()
{
    DataSet &main = GetMainQueryDataset();
    if (!m_paramsFetched) {
        main.params() = RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.PrepareQuery"), [this] {
            return localProvider(QStringLiteral("GetParams")).GetProviderParams();
        });
        m_paramsFetched = true;
    }
    return main.params();
}

void TDMBaseLocalDSProvider::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    m_paramsFetched = false;
    TDMBaseLocalDatasnap::ConnectLocal(DatabaseDM);
}

void TDMBaseLocalDSProvider::Disconnect()
{
    fMainCDS.close();
    m_paramsFetched = false;
    TDMBaseLocalDatasnap::Disconnect();
}

void TDMBaseLocalDSProvider::PrepareQuery()
{
    // A changed parameter list on the server is seen at the next prepare.
    m_paramsFetched = false;
    TDMBaseLocalDatasnap::PrepareQuery();
}

void TDMBaseLocalDSProvider::RunQuery()
{
    TDMBaseLocalDatasnap::RunQuery();
    auto run = [this] {
        TdmBaseDSProvider &server = localProvider(QStringLiteral("RunQuery"));
        // The request is copied: the provider reopens the dataset that owns the list.
        const Params request = GetParams();
        server.OpenMainCDS(request);
    };
    if (RaiseQueryException) {
        run();
        return;
    }
    RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.RunQuery"), run);
}

void TDMBaseLocalDSProvider::ApplyProviderUpdates()
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return;
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    if (main.changeCount() <= 0)
        return;
    auto *provider = dynamic_cast<TdmBaseDSUpdateProvider *>(&localProvider(QStringLiteral("ApplyUpdates")));
    if (!provider)
        throw Exception(LocalAppServer()->ClassName() + QStringLiteral(" is not TdmBaseDSUpdateProvider"));
    DataSet delta;
    delta.loadDelta(main);
    fRecNo = provider->ApplyUpdates(delta);
    main.mergeChangeLog();
}

qint64 TDMBaseLocalDSProvider::ApplyUpdates(const QString &FormName)
{
    try {
        RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.ApplyUpdates"), [this] { ApplyProviderUpdates(); },
                    Repeat::Never);
    } catch (const std::exception &error) {
        // The server's message already names the record and the reason.
        throw Exception(FormatTabArgs(QCoreApplication::translate("TDMBaseLocalDSProvider", "Error Saving %1: %2"),
                                      FormName + u'\t' + messageOf(error)),
                        detailOf(error));
    }
    return 0;
}

qint64 TDMBaseLocalDSProvider::GetNewRecNo()
{
    // A repeated request at most wastes one generator value.
    return RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.GetNewRecNo"),
                       [this] { return localProvider(QStringLiteral("GetNewRecNo")).GetNewRecNo(); });
}
