#pragma once

#include "features/reports/ui/managerreportdialog.h"

class QComboBox;
class QLabel;

/// "Activity Report": which records of the activity manager an activity report covers.
class TfmActivityDialog : public ManagerReportDialog
{
    Q_OBJECT

public:
    explicit TfmActivityDialog(QWidget *parent = nullptr);

    QLabel *lRepName = nullptr;

    void SetReportName(const QString &name);
    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};

/// The activity report dialog with the report's order ("Sort By:").
class TfmActSortDialog : public TfmActivityDialog
{
    Q_OBJECT

public:
    explicit TfmActSortDialog(QWidget *parent = nullptr);

    QComboBox *cbSort = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
