#pragma once

#include "features/reports/client/agentstatscounters.h"
#include "features/reports/ui/tfmbaserescardrep.h"

#include <QStringList>

/**
 * "Agent Statistics": for every agent who created any of the chosen res
 * cards, one block of how the agent's work splits by the chosen key (SortBy
 * 0 res card cycle, 1 vendor, 2 service provider, 3 res card status): each
 * key's count against the agent's total, its share and the average days of
 * the counted items. By cycle every cycle of the agency's list is shown, the
 * empty cycle last.
 */
class TfmResAgentStatRep : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    explicit TfmResAgentStatRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    /// The dialog's sort choices, index 0 first.
    static QStringList SortChoices();

    static constexpr int HeadingTabs = 4, RowTabs = 5;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareMainQuery() override;
    void PrintBody(ReportCanvas &report) override;

private:
    /// Counts the main query's rows into the agents' counters.
    void LoadAgentStats();
    void printAgent(ReportCanvas &report, const TResAgentStats &agent);
    void printCounter(ReportCanvas &report, const TResAgentStats &agent, const TBaseCounter &counter);
    /// The row's counter of the chosen key, found or added.
    TBaseCounter &counterOf(TResAgentStats &agent, const DataSet &row) const;
    /// Whether `counter` counts the row's key (texts trimmed and upper-cased, numbers as numbers).
    bool sameKey(const TBaseCounter &counter, const DataSet &row) const;

    TResAgentStatsList m_agents;
};
