#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QStringList>

/**
 * The receipt remarks of a branch or of a profile (TdmSelectItinInvRemarksServer).
 * Usage: PrepareQuery(), set "PROFILENO" or "BRANCHNO", LoadRemarks(); the
 * main dataset then holds every remark, RemarksList the texts marked always
 * include.
 */
class TdmSelectItinInvRemarksClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectItinInvRemarksClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query and keeps the always-include texts in query order; the dataset is left on its first row.
    void LoadRemarks();
    /// The texts the last LoadRemarks kept.
    const QStringList &RemarksList() const { return m_remarksList; }

    /// PrepareQuery, one of the two numbers, LoadRemarks.
    void LoadBranchRemarks(qint64 BranchNo);
    void LoadProfileRemarks(qint64 ProfileNo);

private:
    QStringList m_remarksList;
};
