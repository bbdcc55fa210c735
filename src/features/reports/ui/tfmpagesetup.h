#pragma once

#include "ui/tfmksbase.h"

#include <QPageLayout>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

/// "Page Setup": the margins in inches and the orientation; the caller fills it and reads it back after OK.
class TfmPageSetup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPageSetup(QWidget *parent = nullptr);

    QDoubleSpinBox *edTop = nullptr;
    QDoubleSpinBox *edBottom = nullptr;
    QDoubleSpinBox *edLeft = nullptr;
    QDoubleSpinBox *edRight = nullptr;
    QRadioButton *rbPortrait = nullptr;
    QRadioButton *rbLandscape = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    void SetMargins(double top, double bottom, double left, double right);
    void SetOrientation(QPageLayout::Orientation orientation);
    QPageLayout::Orientation Orientation() const;
};
