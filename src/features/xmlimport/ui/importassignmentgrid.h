#pragma once

#include <QStringList>
#include <QTableWidget>

class TDualStringList;

/**
 * A grid of document values (one row each, names unique) and the database
 * line assigned to each, chosen from a pick list. A value typed into the
 * "Assigned to" cell that is not exactly one of the pick list's lines is
 * emptied again.
 */
class ImportAssignmentGrid : public QTableWidget
{
    Q_OBJECT

public:
    ImportAssignmentGrid(const QString &namesTitle, QWidget *parent = nullptr);

    /// Empties the grid; the rows then get `pickList` as their choices.
    void Clear(const QStringList &pickList);
    void AddRow(const QString &name, const QString &value);
    /// Clear(pickList), then one row for each (name, value).
    void Fill(const QList<std::pair<QString, QString>> &rows, const QStringList &pickList);
    void SetPickList(const QStringList &pickList);
    const QStringList &PickList() const { return m_pickList; }

    int RowCount() const { return rowCount(); }
    QString Name(int row) const;
    QString Value(int row) const;
    /// Puts `value` into the row's "Assigned to" cell, emptied when the pick list does not hold it.
    void SetValue(int row, const QString &value);
    /// The row of `name` (ignoring case); -1 when none.
    int RowOf(const QString &name) const;
    /**
     * Assigns each row the pick-list line of the name `savedValues` ("document=name" lines) gives it, when that
     * name differs (ignoring case) from the row's current line and the pick list holds it.
     */
    void ApplySaved(const QStringList &savedValues);
    /// Every row has a value; an empty grid passes.
    bool AllAssigned() const;
    /// Copies the rows into `map` (emptied first) as (name, value) pairs.
    void SaveTo(TDualStringList &map) const;

signals:
    void assignmentsChanged();

private:
    QStringList m_pickList;
};
