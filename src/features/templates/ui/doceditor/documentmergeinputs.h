#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class DataSet;
class MergeGridRows;

/**
 * The records a letter is merged with, as the window that opens the Document page chooses them:
 * a manager's current results or query, one profile, or a profile's travelers or passengers.
 */
struct DocumentMergeInputs
{
    /// Merge the rows of the manager's current results (CurrentGrid).
    bool IsCurrentView = false;
    /// Merge one profile only (SingleProfNo).
    bool IsSingleProf = false;
    /// That profile; -1 none.
    qint64 SingleProfNo = -1;
    /// The travelers or passengers of that profile to merge.
    QList<qint64> PassNoList;
    /// The manager's results and the lines of the query behind them.
    const DataSet *CurrentQuery = nullptr;
    std::optional<QStringList> CurrentQuerySql;
    MergeGridRows *CurrentGrid = nullptr;
    /// The sort order chosen in the template dialog.
    int SortBy = 0;
    /// Only addresses with marketing permission.
    bool IncMarkPermitOnly = false;
    bool IncludeRescard = false;
    /// Run the manager's query again with the lines of MergeToQuery.
    bool IsRequery = false;
    QStringList MergeToQuery;

    /// -1 with no entry, the only entry with one; raises with more than one.
    qint64 SinglePassNo() const;
    /// The list holds `passNo` alone; a negative number (no traveler) empties it.
    void SetSinglePassNo(qint64 passNo);
};
