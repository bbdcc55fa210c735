#pragma once

#include "features/query/model/managertypes.h"
#include "features/reports/ui/managerreportdialog.h"

class QLabel;

/**
 * "Profile Report": which records of the profile manager a profile report
 * covers. Over the duplicate check there is nothing to query again, so
 * "Re-query" is disabled there and OK is accepted as it is.
 */
class TfmProfListDialog : public ManagerReportDialog
{
    Q_OBJECT

public:
    explicit TfmProfListDialog(QWidget *parent = nullptr);

    QLabel *lRepName = nullptr;

    /// The profile manager's tab level, set before the dialog shows.
    TTabLevel TabLevel() const { return m_tabLevel; }
    void SetTabLevel(TTabLevel level) { m_tabLevel = level; }
    bool IsDupeChecker() const { return m_isDupeChecker; }
    /// The report's title, shown above the choices.
    void SetReportName(const QString &name);

    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TTabLevel m_tabLevel = ptNone;
    bool m_isDupeChecker = false;
};
