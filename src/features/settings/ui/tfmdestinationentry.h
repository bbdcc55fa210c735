#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "Destination": one destination and the region it lies in (the blank first
 * region for none). OK refuses an empty destination ("Destination cannot be
 * blank."); it is enabled by the first change.
 */
class TfmDestinationEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmDestinationEntry(QWidget *parent = nullptr);

    QComboBox *cbRegion = nullptr;
    QLineEdit *edDest = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// The regions offered: the blank entry (number 0) first, then `regions` (name, number) sorted by name.
    void SetRegions(QList<QPair<QString, qint64>> regions);
    /// Selects the region numbered `region`; the blank entry for 0 or a number not offered.
    void SelectRegion(qint64 region);
    /// The chosen region's number; 0 for the blank entry or none.
    qint64 Region() const;

    bool Validate() override;

protected:
    void showEvent(QShowEvent *event) override;
};
