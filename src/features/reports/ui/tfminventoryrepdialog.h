#pragma once

#include "features/reports/ui/managerreportdialog.h"

class QCheckBox;
class QLabel;

/**
 * "Inventory Report": which records of the inventory manager an inventory
 * report covers and, for the traveler list (the caller shows it), whether the
 * reservation amounts print.
 */
class TfmInventoryRepDialog : public ManagerReportDialog
{
    Q_OBJECT

public:
    explicit TfmInventoryRepDialog(QWidget *parent = nullptr);

    QLabel *lRepName = nullptr;
    /// Checked at creation; hidden unless the caller shows it.
    QCheckBox *ckIncAmt = nullptr;

    void SetReportName(const QString &name);
    bool IncludeAmount() const;
    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};
