#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/// The agency's bank accounts and their check numbers.
class TDMLocalBank : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalBank(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalBank"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerBank"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Saves the accounts; refused with "At Least One Bank Account Must Be
     * Active." (nothing sent) unless some row is active.
     */
    qint64 ApplyUpdates(const QString &FormName = {}) override;
    /// The account's stored check number; -1 when it has none.
    qint64 GetNewCheckNo(qint64 BankNo);
    void UpdateCheckNo(qint64 BankNo, qint64 CheckNo);
};
