#include "features/settings/client/tdmlocalbank.h"

#include "client/tdsremoteproxy.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "features/settings/server/tdmserverbank.h"

#include <QCoreApplication>

TDMLocalBank::TDMLocalBank(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalBank::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerBank>();
}

TdmServerBank &TDMLocalBank::localBank(const QString &operation) const
{
    return static_cast<TdmServerBank &>(localUpdateDataset(operation));
}

qint64 TDMLocalBank::ApplyUpdates(const QString &FormName)
{
    DataSet &accounts = MainCDS();
    if (accounts.isActive() && (accounts.state() == DataSetState::Edit || accounts.state() == DataSetState::Insert))
        accounts.post();
    bool anyActive = false;
    if (accounts.isActive()) {
        for (accounts.first(); !accounts.eof() && !anyActive; accounts.next())
            anyActive = accounts.fieldByName(QStringLiteral("IsActive")).asString() == QLatin1String("Y");
    }
    if (!anyActive)
        throw Exception(QCoreApplication::translate("TDMLocalBank", "At Least One Bank Account Must Be Active."));
    return TDMLocalBaseUpdateDataset::ApplyUpdates(FormName);
}

qint64 TDMLocalBank::GetNewCheckNo(qint64 BankNo)
{
    return RunDSMethod(QStringLiteral("TDMLocalBank.GetNewCheckNo"), [this, BankNo]() -> qint64 {
        switch (serverPath()) {
        case ServerPath::Json:
            return GetJSONPairValueAsInteger(
                callREST(QStringLiteral("GetNewCheckNo"), {NewJSONPairInt(QStringLiteral("bankNo"), BankNo)}),
                QStringLiteral("result"), false);
        case ServerPath::Remote:
            return remoteAppServer(QStringLiteral("GetNewCheckNo")).Invoke<int>(QStringLiteral("GetNewCheckNo"), BankNo);
        case ServerPath::InProcess:
            break;
        }
        return localBank(QStringLiteral("GetNewCheckNo")).GetNewCheckNo(BankNo);
    });
}

void TDMLocalBank::UpdateCheckNo(qint64 BankNo, qint64 CheckNo)
{
    // Writing the same number twice does no harm, so a lost connection may repeat it.
    RunDSMethod(QStringLiteral("TDMLocalBank.UpdateCheckNo"), [this, BankNo, CheckNo] {
        switch (serverPath()) {
        case ServerPath::Json:
            callREST(QStringLiteral("UpdateCheckNo"), {NewJSONPairInt(QStringLiteral("bankNo"), BankNo),
                                                       NewJSONPairInt(QStringLiteral("checkNo"), CheckNo)});
            return;
        case ServerPath::Remote:
            remoteAppServer(QStringLiteral("UpdateCheckNo")).Invoke(QStringLiteral("UpdateCheckNo"), BankNo, CheckNo);
            return;
        case ServerPath::InProcess:
            break;
        }
        localBank(QStringLiteral("UpdateCheckNo")).UpdateCheckNo(BankNo, CheckNo);
    });
}
