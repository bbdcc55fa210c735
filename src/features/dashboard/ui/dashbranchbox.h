#pragma once

#include <QComboBox>

class LookupList;
class QStandardItemModel;

/**
 * The dashboard's branch box: the branches the login may report on, each a line "[<number>]  <name>" that a
 * pick checks or unchecks; the box shows the checked branches' names ("[None]" while none is checked).
 */
class DashBranchBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DashBranchBox(QWidget *parent = nullptr);

    /// The lines of `branches` with a name, only those of `allowed` when it names any, all unchecked.
    void Fill(const LookupList *branches, const QStringList &allowed);
    /// The branch numbers of the checked branches, "," between them (every branch when none is).
    QString CheckedBranchNumbers(bool &noBranchFilter) const;
    void SetBranchChecked(qint64 branchNo, bool checked);
    /// Checks the branches of a stored list of numbers ("," between them) and only those; a list of every
    /// branch was stored for none checked, and checks none.
    void CheckStoredBranches(const QString &numbers);

private:
    void showCheckedBranches();

    QStandardItemModel *m_model = nullptr;
};
