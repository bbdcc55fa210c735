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
    /// Recipient rows fetched per page.
    static constexpr int DefaultPageRows = 50;
    void SetPageRows(int rows) { m_pageRows = rows; }
    int PageRows() const { return m_pageRows; }

    /**
     * Runs the prepared query into RecipientRows() and fetches its first page; answers the rows fetched (0 when
     * none, and off the in-process path).
     */
    int RunMergeQuery();
    /// The rows of the last run; fetched page by page as their walk moves on.
    DataSet &RecipientRows();
    /// Fetches the next page; the rows it added (0 at the end).
    int FetchPage();
    /// Fetches every row not fetched yet.
    void FetchAll();
    /// Every row of the last run is fetched.
    bool AllFetched();
    void CloseRecipientRows();

private:
    TdmMergeEmailServer *email() const;
    /// Fetches until `count` rows are fetched or the rows end.
    void fillTo(int count);

    int m_pageRows = DefaultPageRows;
    DataSet m_noRecipients;
};
