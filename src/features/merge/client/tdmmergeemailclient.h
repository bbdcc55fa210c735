#pragma once

#include "features/merge/client/tdmmergeclient.h"
#include "features/merge/server/tdmmergeemailserver.h"

/// The client of the merge-to-e-mail recipient query (TdmMergeEmailServer), in-process only.
class TdmMergeEmailClient : public TdmMergeClient
{
public:
    using TdmMergeClient::TdmMergeClient;

    QString ClassName() const override { return QStringLiteral("TdmMergeEmailClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmMergeEmailServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    TEmailOption EmailOption() const;
    void SetEmailOption(TEmailOption option);
    bool UsePermitMarketing() const;
    void SetUsePermitMarketing(bool value);
    bool PrimaryEmailOnly() const;
    void SetPrimaryEmailOnly(bool value);
    bool ForceEmptyRecord() const;
    void SetForceEmptyRecord(bool value);
    int ProfIndex() const;
    void SetProfIndex(int index);
    int LastCount() const;

    void PrepareForCurrentResults();
    void PrepareForSelectedResults();
    void PrepareForSelectedCommNos(const QList<qint64> &commNos);
    /// Prepares the query for the selected results and binds it to one profile.
    void SetMainQueryProfileNo(qint64 profileNo);
    /// Runs the prepared query; the number of recipients (0 off the in-process path).
    int RunMergeQuery();

private:
    TdmMergeEmailServer *email() const;
};
