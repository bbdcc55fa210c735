#pragma once

#include <QList>
#include <QString>

class DataSet;

/// Which rows of a manager's result a global modify run works on.
struct RecordChoice
{
    enum class Mode { CurrentView, Selected, Range };
    Mode mode = Mode::CurrentView;
    /// The grid's selected rows (0-based), in the order they were selected.
    QList<int> selectedRows;
    /// Range bounds, 1-based; -1 for none (a bound of 0 or less is none).
    int from = -1;
    int to = -1;

    /// A range edit's value as a bound: above 0 it is one, else -1.
    static int BoundOf(int value) { return value > 0 ? value : -1; }
};

/// One step of a run: a record to change, or a number of rows skipped at once.
struct RecordStep
{
    qint64 key = 0;
    /// The traveler of the result row; 0 when the result has no traveler column.
    qint64 travelerKey = 0;
    /// Above 0: the rows this step skips without loading anything.
    int skipped = 0;
    /// The row's profile type letter, when the plan was read with a type column the result has.
    QString profileType;
};

/**
 * The records of a run, read from the manager's result before the run starts:
 * the rows in the order the run visits them (the selected rows in selection
 * order, or the whole view), with the range applied. Rows before From are
 * skipped one by one, the rows after To in one step. Reading leaves the result
 * on the row it was on.
 */
class RecordPlan
{
public:
    /**
     * `keyColumn` names each row's record (PROFILENO ...); `travelerColumns`
     * are tried in order for the row's traveler, `typeColumn` for its profile
     * type. A result without the key column raises "The query results have
     * no <column> column.".
     */
    static RecordPlan Read(DataSet &result, const RecordChoice &choice, const QString &keyColumn,
                           const QStringList &travelerColumns = {}, const QString &typeColumn = {});

    const QList<RecordStep> &Steps() const { return m_steps; }
    /// The rows the choice covers: the selected rows, or every row of the result.
    int RowCount() const { return m_rowCount; }
    /// The first traveler column the result has; empty when none.
    const QString &TravelerColumn() const { return m_travelerColumn; }

private:
    QList<RecordStep> m_steps;
    int m_rowCount = 0;
    QString m_travelerColumn;
};
