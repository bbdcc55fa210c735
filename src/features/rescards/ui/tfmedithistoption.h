#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

/// Asks how the edit history prints: orientation and whether it fits the page width.
class TfmEditHistOption : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmEditHistOption(QWidget *parent = nullptr);

    QComboBox *cbOrientation = nullptr;
    QCheckBox *cbFitToPage = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    /// The orientations, the first chosen (once, when first shown).
    void FormShow();
    bool Landscape() const;
    bool FitToPageWidth() const;

protected:
    void showEvent(QShowEvent *event) override;
};
