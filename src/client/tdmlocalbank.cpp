/*
 * Extends the updatable dataset client for bank accounts: a save is refused unless an account is
 * active, and check numbers are read and written through the in-process module. InvokeRESTMethod
 * offers the two check number calls by name and leaves other names to the base class.
 */
#include "client/tdmlocalbank.h"

#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "server/tdmserverbank.h"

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
    // The unchecked cast relies on CreateLocalAppServer above making a TdmServerBank; change both
    // together.
    return static_cast<TdmServerBank &>(localUpdateDataset(operation));
}

qint64 TDMLocalBank::ApplyUpdates(const QString &FormName)
{
    DataSet &accounts = MainCDS();
    // Posted first so that the scan below sees the values still being edited.
    if (accounts.isActive() && (accounts.state() == DataSetState::Edit || accounts.state() == DataSetState::Insert))
        accounts.post();
    bool anyActive = false;
    if (accounts.isActive()) {
        // Stops after the first "Y" but has already moved on by then: for N, Y, N the cursor ends
        // on the third row. A closed or empty dataset has no active account and is refused too.
        for (accounts.first(); !accounts.eof() && !anyActive; accounts.next())
            anyActive = accounts.fieldByName(QStringLiteral("IsActive")).asString() == QLatin1String("Y");
    }
    if (!anyActive)
        throw Exception(QCoreApplication::translate("TDMLocalBank", "At Least One Bank Account Must Be Active."));
    return TDMLocalBaseUpdateDataset::ApplyUpdates(FormName);
}

qint64 TDMLocalBank::GetNewCheckNo(qint64 BankNo)
{
    return RunDSMethod(QStringLiteral("TDMLocalBank.GetNewCheckNo"),
                       [this, BankNo] { return localBank(QStringLiteral("GetNewCheckNo")).GetNewCheckNo(BankNo); });
}

void TDMLocalBank::UpdateCheckNo(qint64 BankNo, qint64 CheckNo)
{
    // Writing the same number twice does no harm, so a lost connection may repeat it.
    RunDSMethod(QStringLiteral("TDMLocalBank.UpdateCheckNo"), [this, BankNo, CheckNo] {
        localBank(QStringLiteral("UpdateCheckNo")).UpdateCheckNo(BankNo, CheckNo);
    });
}

std::optional<JsonObject> TDMLocalBank::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                         QString &ResultParamName, bool &Handled,
                                                         const QString &PathInfo)
{
    const qint64 bankNo = GetJSONPairValueAsInteger(RESTParams, QStringLiteral("bankNo"), true);
    if (IsMethod(MethodName, "GETNEWCHECKNO")) {
        Handled = true;
        return MakeResultInt64(GetNewCheckNo(bankNo));
    }
    if (IsMethod(MethodName, "UPDATECHECKNO")) {
        Handled = true;
        UpdateCheckNo(bankNo, GetJSONPairValueAsInteger(RESTParams, QStringLiteral("checkNo"), true));
        // Handled is true and there is no object: the call was carried out and has no result to
        // report.
        return std::nullopt;
    }
    return TDMLocalBaseUpdateDataset::InvokeRESTMethod(MethodName, RESTParams, ResultParamName, Handled, PathInfo);
}
