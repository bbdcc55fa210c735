#pragma once

#include "features/reports/ui/managerreportdialog.h"

class QCheckBox;
class QComboBox;

/**
 * "Current Query Results": before the report of a manager's results, asks
 * for the page orientation, whether the columns fit to the page width, and
 * which records. It refuses OK while the manager's grid holds no open query.
 */
class TfmCurrentQryDialog : public ManagerReportDialog
{
    Q_OBJECT

public:
    explicit TfmCurrentQryDialog(QWidget *parent = nullptr);

    QComboBox *cbOrientation = nullptr;
    QCheckBox *cbFitToPage = nullptr;

    /// 0 portrait, 1 landscape.
    int POrientation() const { return m_orientation; }
    bool FitToPage() const { return m_fitToPage; }

    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_orientation = 0;
    bool m_fitToPage = true;
};
