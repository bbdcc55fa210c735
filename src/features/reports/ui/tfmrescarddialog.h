#pragma once

#include "features/reports/ui/managerreportdialog.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

/**
 * "Res Card Report": which records of the res card manager a res card report
 * covers, in which order, and for the reports that have them the close basis
 * and the itemization details. The caller fills the sort and close-basis
 * lists before showing it; "Close Basis:" shows only with items.
 */
class TfmRescardDialog : public ManagerReportDialog
{
    Q_OBJECT

public:
    explicit TfmRescardDialog(QWidget *parent = nullptr);

    QLabel *lRepName = nullptr;
    QComboBox *cbSortBy = nullptr;
    QLabel *lCloseBasis = nullptr;
    QComboBox *cbCloseBasis = nullptr;
    /// Hidden unless the caller shows it.
    QCheckBox *chkItemizationDetails = nullptr;

    void SetReportName(const QString &name);
    bool GetItemizationDetails() const;
    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Puts the records group where the close-basis line was when neither option line shows.
    void placeRecordsGroup();

    QGridLayout *m_options = nullptr;
};
