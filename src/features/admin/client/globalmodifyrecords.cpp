/*
 * Turns a result set into a list of steps before a run changes anything. Read() first settles
 * which row numbers to visit, then walks them by 1-based position and makes each position a record
 * step or part of a skip. A record step copies the keys out of its row, so the run can work from
 * the plan without the result. Reading moves the result's own cursor, which is why a guard object
 * holds the place meanwhile.
 */
#include "features/admin/client/globalmodifyrecords.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

/// Moves back to the row it was on when the plan is read.
class RowKeeper
{
public:
    // A remembered row of 0 marks an empty result, for which the destructor moves nothing.
    explicit RowKeeper(DataSet &rows) : m_rows(rows), m_recNo(rows.isEmpty() ? 0 : rows.recNo()) {}
    ~RowKeeper()
    {
        if (m_recNo > 0 && m_recNo <= m_rows.recordCount())
            m_rows.setRecNo(m_recNo);
    }
    RowKeeper(const RowKeeper &) = delete;
    RowKeeper &operator=(const RowKeeper &) = delete;

private:
    DataSet &m_rows;
    int m_recNo;
};

RecordStep skippedRows(int count)
{
    RecordStep step;
    step.skipped = count;
    return step;
}

} // namespace

RecordPlan RecordPlan::Read(DataSet &result, const RecordChoice &choice, const QString &keyColumn,
                            const QStringList &travelerColumns, const QString &typeColumn)
{
    RecordPlan plan;
    if (!result.isActive())
        return plan;
    const Field *key = result.findField(keyColumn);
    if (!key)
        throw Exception(QCoreApplication::translate("RecordPlan", "The query results have no %1 column.").arg(keyColumn));
    const Field *traveler = nullptr;
    for (const QString &column : travelerColumns) {
        if ((traveler = result.findField(column))) {
            plan.m_travelerColumn = column;
            break;
        }
    }

    const Field *type = typeColumn.isEmpty() ? nullptr : result.findField(typeColumn);

    // Built before the first move, so the row is also restored when a read below throws.
    RowKeeper keeper(result);
    if (!result.isEmpty())
        result.last();
    const bool selected = choice.mode == RecordChoice::Mode::Selected;
    const bool range = choice.mode == RecordChoice::Mode::Range;
    const int from = range ? choice.from : -1;
    const int to = range ? choice.to : -1;
    QList<int> rows = choice.selectedRows;
    if (!selected) {
        rows.clear();
        for (int row = 0; row < result.recordCount(); ++row)
            rows << row;
    }
    plan.m_rowCount = int(rows.size());
    for (int i = 1; i <= rows.size(); ++i) {
        // With 10 rows and a range of 3 to 5, positions 1 and 2 give one skip each, 3 to 5 give
        // records, and position 6 gives a single skip of 10 - 6 + 1 = 5. Record steps and skipped
        // counts so add up to m_rowCount.
        if (to > 0 && i > to) {
            plan.m_steps.append(skippedRows(plan.m_rowCount - i + 1));
            break;
        }
        if (from > 0 && i < from) {
            plan.m_steps.append(skippedRows(1));
            continue;
        }
        // The listed rows count from 0, setRecNo() from 1.
        result.setRecNo(rows.at(i - 1) + 1);
        plan.m_steps.append(RecordStep{.key = key->asLargeInt(),
                                       .travelerKey = traveler ? traveler->asLargeInt() : 0,
                                       .skipped = 0,
                                       .profileType = type ? type->asString().trimmed() : QString()});
    }
    return plan;
}
