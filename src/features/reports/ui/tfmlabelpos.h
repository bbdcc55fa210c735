#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QPushButton;
class QTableWidget;

/**
 * Picks the label of the first sheet that a run starts on: a grid of the
 * sheet's labels, the current cell being the start. Labels before it (in
 * reading order) are drawn silver, as used; the others as white labels.
 */
class TfmLabelPos : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmLabelPos(QWidget *parent = nullptr);

    QTableWidget *dgLabels = nullptr;
    QLabel *lColumnNo = nullptr;
    QLabel *lRowNo = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    int LabelRowCount() const;
    void SetLabelRowCount(int rows);
    int LabelColCount() const;
    void SetLabelColCount(int columns);
    /// Label width divided by label height; 0 keeps the grid's own row height.
    double LabelWidthHeightRatio() const { return m_ratio; }
    void SetLabelWidthHeightRatio(double ratio);

    /// The start position, counted from 1.
    void SetCurrentPosition(int column, int row);
    int CurrentColumn() const;
    int CurrentRow() const;

private:
    void adjustRowHeights();
    void showCurrentCell();

    double m_ratio = 0;
};
