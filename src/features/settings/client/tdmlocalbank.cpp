/*
 * Loads and saves bank accounts through TdmServerBank, checking before a save that some account is
 * active, and passes check number requests straight to the server's methods.
 */
#include "features/settings/client/tdmlocalbank.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/bankmethods.h"

#include <QCoreApplication>

namespace BankCols = SettingsTables::BankCols;

TDMLocalBank::TDMLocalBank(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalBank::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerBank>();
}

qint64 TDMLocalBank::ApplyUpdates(const QString &FormName)
{
    DataSet &accounts = MainCDS();
    // An unfinished edit is posted first, so the check below and the save both see it.
    if (accounts.isActive() && (accounts.state() == DataSetState::Edit || accounts.state() == DataSetState::Insert))
        accounts.post();
    // Stays false for a closed or empty dataset, so saving either is refused as well.
    bool anyActive = false;
    if (accounts.isActive()) {
        // Stops after the first "Y" but moves the dataset's current row.
        for (accounts.first(); !accounts.eof() && !anyActive; accounts.next())
            anyActive = accounts.fieldByName(BankCols::IsActive).asString() == QLatin1String("Y");
    }
    if (!anyActive)
        throw Exception(QCoreApplication::translate("TDMLocalBank", "At Least One Bank Account Must Be Active."));
    return TDMLocalBaseUpdateDataset::ApplyUpdates(FormName);
}

qint64 TDMLocalBank::GetNewCheckNo(qint64 BankNo)
{
    return call(BankMethods::GetNewCheckNo, BankNo);
}

void TDMLocalBank::UpdateCheckNo(qint64 BankNo, qint64 CheckNo)
{
    call(BankMethods::UpdateCheckNo, BankNo, CheckNo);
}
