#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class LookupList;
class QComboBox;
class QStandardItemModel;
class QWidget;

/**
 * The dashboard's "Branch" box: the branches the login may see, each checked
 * or not by a pick from the list; the box shows the checked ones ("[None]"
 * while none is).
 */
class DashBranchChoice final : public QObject
{
    Q_OBJECT

public:
    explicit DashBranchChoice(QWidget *parent);

    QComboBox *cbDashBranch = nullptr;

    /// The branches of the list that are not blank and, when `allowed` names any, among them; none checked.
    void Fill(const LookupList *branches, const QStringList &allowed);
    /// The branch numbers of the checked branches (every branch when none is).
    QString CheckedBranchNumbers(bool &noBranchFilter) const;
    void SetBranchChecked(qint64 branchNo, bool checked);
    /// The branches of a comma list checked, the others not; every branch listed means none was checked.
    void CheckStored(const QString &branchNumbers);

private:
    void uncheckAll();
    void showCheckedBranches();

    QStandardItemModel *m_branchModel = nullptr;
};
