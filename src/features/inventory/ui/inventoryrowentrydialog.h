#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

#include <functional>

class DataSet;
class QHBoxLayout;
class QPushButton;
class QTableWidget;

/// The texts a row entry window asks with.
struct RowEntryTexts
{
    /// "<record> record has been changed. Abandon changes?" before another row is shown.
    QString abandonQuestion;
    /// The subject of the Insert/Update question for a pending entry.
    QString pendingSubject;
};

/**
 * A modal window that edits the rows of one module dataset through an entry
 * over a grid: Insert, Update, New, Delete, up/down moves, the question
 * before another row replaces a changed entry and the one at the close.
 * Rows stay in the module; No at the close returns the dataset to the start
 * save point. The window proper supplies its entry controls, its grid's
 * texts, how a row is appended and moved, and what follows a change.
 */
class InventoryRowEntryDialog : public TfmKSBase
{
    Q_OBJECT

public:
    /// Whether rows were inserted, updated, deleted or moved.
    bool DataChanged() const { return m_dataChanged; }
    bool HasRows() const;
    /// The save point No at the close returns the rows to.
    int StartSavePoint() const { return m_startSavePoint; }

    QPushButton *bInsert = nullptr;
    QPushButton *bUpdate = nullptr;
    QPushButton *bReset = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    InventoryRowEntryDialog(DataSet &rows, QString keyColumn, RowEntryTexts texts, QWidget *parent);

    /// Names `widget` and makes it the window's child.
    template <class Widget>
    Widget *adopt(Widget *widget, const char *name)
    {
        widget->setObjectName(QLatin1String(name));
        widget->setParent(this);
        return widget;
    }
    /// Creates the row buttons (none answers Enter).
    void createRowButtons();
    /// Creates the window's OK button, named `name`, and Cancel after it.
    QPushButton *createOkCancel(const QString &okCaption, const char *name);
    /// The row buttons in a line, for the window's layout.
    QHBoxLayout *rowButtonLine();
    /// OK and Cancel at the line's end, for the foot of the window.
    QHBoxLayout *okCancelLine();
    /// For the entry controls' edits: the entry holds changes unless a row is being shown.
    void entryEdited();
    /// Connects the row buttons, `grid`'s row changes, OK and Cancel.
    void connectRowControls(QTableWidget *grid);
    void setStartSavePoint(int savePoint) { m_startSavePoint = savePoint; }

    void fillGrid();
    void showCurrentRow();
    void insertRow();
    void updateRow();
    void deleteRow();
    /// Applies a changed entry after asking Insert or Update; false when the user cancels.
    bool savePendingRow();

    virtual void clearEntry() = 0;
    virtual void readDataSetToForm() = 0;
    virtual void writeFormToDataSet() = 0;
    /// Appends a row to the dataset, left in insert state for the entry.
    virtual void appendRow() = 0;
    /// Moves the current row; true when it moved.
    virtual bool moveRow(bool up) = 0;
    /// The grid's texts for the row `rows` stands on.
    virtual QStringList gridTexts(const DataSet &rows) const = 0;
    /// After a row was inserted, updated or deleted, before the grid is filled again.
    virtual void rowsEdited() {}
    /// After the pending entry was applied for OK (or Yes at the close).
    virtual void rowsAccepted() {}

    bool FormCloseQuery() override;
    void RecordChangedColors(bool changed) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void move(bool up);
    void confirmRowChange(int row);
    /// Runs `change` on the dataset, then totals, grid and entry follow it.
    void changeRows(const std::function<void()> &change);
    qint64 currentKey() const;

    DataSet &m_rows;
    QString m_keyColumn;
    RowEntryTexts m_texts;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    int m_startSavePoint = -1;
    bool m_dataChanged = false;
    int m_disableMoves = 0;
    qint64 m_currentKey = 0;
};
