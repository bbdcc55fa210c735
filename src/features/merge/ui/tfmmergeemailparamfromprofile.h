#pragma once

#include "ui/tfmksbase.h"

#include <QList>

class DataSet;
class QCheckBox;
class QPushButton;
class QTableWidget;

/**
 * Picks the addresses one profile (or one res card's travelers) is e-mailed
 * at: one row per valid e-mail address, ticked in the first column. With a
 * res card only the addresses of the profile and of the travelers on it are
 * offered, its travelers' primary addresses ticked; without one the primary
 * addresses are ticked when only those are wanted. OK needs a ticked row.
 */
class TfmMergeEmailParamFromProfile : public TfmKSBase
{
    Q_OBJECT

public:
    enum Column { ColChecked, ColProfileName, ColTraveler, ColEmail, ColDescription, ColPermission, ColumnCount };

    explicit TfmMergeEmailParamFromProfile(QWidget *parent = nullptr);

    /// The profile name every row shows.
    QString ProfName;

    /**
     * Lists the e-mail addresses of `comm` (a profile's communications) that
     * are not marked invalid; with `resPass` (the res card's passengers) a
     * traveler's address only when the traveler is on it. `comm` keeps its
     * filter and position.
     */
    void FillGridWithDataset(DataSet &comm, DataSet *resPass, bool primaryOnly);
    /// Empties the grid to its one filler row.
    void ResetGrid();

    /// Whether data row `row` is ticked.
    bool IsChecked(int row) const;
    /// The communication number of row `row`; -1 for the filler row.
    qint64 CommNoOf(int row) const;
    /// The communication numbers of the ticked rows, in grid order.
    QList<qint64> CheckedCommNos() const;
    /// Ticks or clears row `row` as a click on its first cell does.
    void ToggleRow(int row);

    QTableWidget *gMergeEmail = nullptr;
    QCheckBox *chSelectAll = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setChecked(int row, bool checked);
    bool allChecked() const;
    void selectAllClicked(bool checked);
    void okClicked();
    /// The row a taken address goes to: the filler row first, then a new one.
    int nextFreeRow();
};
