#pragma once

#include "features/activities/client/batchreminders.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DataSet;

/**
 * The stored form of reminder batches: one BATCH row per batch, one DIALOG
 * row per template (DIALOGID BatchTemplateDialogId, INDEXNO its 1-based
 * place) and one CONTROL row per stored template value, CONTROLNAME and
 * CONTROLID the value's id (1 to 26):
 *
 *  1 remarks (BLOBVALUE, lines), 2 alarm, 4 completed, 8 private, 11 timeless,
 *  15-22 the prompts (check boxes: TEXTVALUE "X" when on), 3 alarm lead and
 *  12 duration (intervals: TEXTVALUE "15 minutes"), 5 completion date and
 *  14 reminder date ("=" formulas in TEXTVALUE, dates as day numbers in
 *  NUMERICVALUE), 6 subject, 7 type and 10 login (texts), 13 start time
 *  (NUMERICVALUE, a day fraction), 9 priority, 23 selected, 24 date base and
 *  25 plus/minus (list indexes, always stored), 26 days (NUMERICVALUE).
 *
 * A value in its empty state (box off, no text, no time or days) has no row.
 */
namespace BatchReminderRows {

inline constexpr int BatchTemplateDialogId = 1000000;
inline constexpr qint64 BatchAppType = 2000;

/// Appends the CONTROL rows of `reminder` under dialog `dialogNo`, in id order.
void SaveControlsToDataSet(const TReminderBuffer &reminder, DataSet &controls, qint64 dialogNo);
/**
 * Clears `reminder` and takes every row of `controls` by its CONTROLID (unknown ids ignored). A row whose
 * name does not fit its id raises "PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control " + name.
 */
void ReadControlsFromDataSet(TReminderBuffer &reminder, DataSet &controls);

} // namespace BatchReminderRows

/**
 * The agency's batches in load order, with the login shown for "=" in the
 * run view. Changed while the batches differ from those last loaded or saved.
 */
class TBatchReminderList
{
public:
    QString Loginname;
    std::vector<TBatchReminderBuffer> Batches;

    int BatchCount() const { return int(Batches.size()); }
    bool Changed() const { return Batches != m_stored; }
    /// Removes batch `index`; out of range does nothing.
    void DeleteBatch(int index);

    /// Clears the list and takes every batch row with its template and value rows.
    void LoadFromDatasets(DataSet &batches, DataSet &dialogs, DataSet &controls);
    /**
     * Writes the difference to the rows last loaded: a batch no longer listed,
     * or left without templates, is deleted (its templates and values with it);
     * a kept batch, template or value row is changed in place and keeps its key;
     * new batches (BATCHNO from `tempKey`), templates and values are added.
     * Afterwards the list counts as unchanged; the caller applies the rows.
     */
    void SaveToDatasets(DataSet &batches, DataSet &dialogs, DataSet &controls,
                        const std::function<qint64()> &tempKey);

    /// The list grid's rows: "Batch" (the place from 1), "Batch Name", "Description".
    QList<QStringList> ListRows() const;

private:
    std::vector<TBatchReminderBuffer> m_stored;
};

/// The 15 column captions of a batch's template and run grids.
QStringList BatchReminderColumns();
/// The template grid's cells of `reminder`.
QStringList DesignerCells(const TReminderBuffer &reminder);
/// The run grid's cells of `reminder`, "=" shown as `loginname`.
QStringList RunCells(const TReminderBuffer &reminder, const QString &loginname);
