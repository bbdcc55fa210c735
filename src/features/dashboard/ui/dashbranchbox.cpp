/*
 * Lets a combo box hold a multiple choice of branches: the check states of the model's items are
 * the choice, and the box returns to no current row after each change. Fill builds the rows;
 * picks, SetBranchChecked and CheckStoredBranches then alter check states, and every alteration
 * comes back through itemChanged to rewrite the shown text. CheckedBranchNumbers and
 * CheckStoredBranches are a pair: in both, the full list stands for no choice.
 */
#include "features/dashboard/ui/dashbranchbox.h"

#include "util/lookuplist.h"

#include <QStandardItemModel>

DashBranchBox::DashBranchBox(QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setToolTip(tr("[None]"));
    setModel(m_model);
    setPlaceholderText(tr("[None]"));
    // A pick toggles the branch's check; the box shows the checked branches.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (QStandardItem *item = m_model->item(row))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // Covers picks and changes made by code alike, so callers of setCheckState need not refresh
    // the text.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] { showCheckedBranches(); });
}

void DashBranchBox::Fill(const LookupList *branches, const QStringList &allowed)
{
    m_model->clear();
    if (branches) {
        for (const LookupList::Item &branch : *branches) {
            if (branch.text.trimmed().isEmpty())
                continue;
            // Numbers are compared as text: branch 12 matches the entry "12" but not "012".
            if (!allowed.isEmpty() && !allowed.contains(QString::number(branch.object)))
                continue;
            auto *item = new QStandardItem(
                (u'[' + QString::number(branch.object) + QStringLiteral("]  ") + branch.text).trimmed());
            item->setData(branch.object, Qt::UserRole);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            m_model->appendRow(item);
        }
    }
    // Clearing and appending rows raise no itemChanged, so the text is refreshed here.
    showCheckedBranches();
}

QString DashBranchBox::CheckedBranchNumbers(bool &noBranchFilter) const
{
    QStringList checked;
    QStringList all;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row);
        const QString number = QString::number(item->data(Qt::UserRole).toLongLong());
        all << number;
        if (item->checkState() == Qt::Checked)
            checked << number;
    }
    // With rows 3, 5 and 9, checking only 5 gives "5" and false; checking none gives "3,5,9" and
    // true.
    noBranchFilter = checked.isEmpty();
    return (noBranchFilter ? all : checked).join(u',');
}

void DashBranchBox::SetBranchChecked(qint64 branchNo, bool checked)
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (QStandardItem *item = m_model->item(row); item->data(Qt::UserRole).toLongLong() == branchNo)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void DashBranchBox::CheckStoredBranches(const QString &numbers)
{
    const auto uncheckAll = [this] {
        for (int row = 0; row < m_model->rowCount(); ++row)
            m_model->item(row)->setCheckState(Qt::Unchecked);
    };
    uncheckAll();
    const QStringList stored = numbers.split(u',', Qt::SkipEmptyParts);
    for (const QString &number : stored)
        SetBranchChecked(number.trimmed().toLongLong(), true);
    // With three rows, "3,5,9" ends with no checks, while "3,5" keeps two.
    if (m_model->rowCount() > 0 && stored.size() == m_model->rowCount())
        uncheckAll();
}

void DashBranchBox::showCheckedBranches()
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (const QStandardItem *item = m_model->item(row); item->checkState() == Qt::Checked)
            names << item->text();
    setPlaceholderText(names.isEmpty() ? tr("[None]") : names.join(QStringLiteral(", ")));
    setToolTip(placeholderText());
    // The placeholder is painted only while no row is current, and a pick has just made one
    // current.
    setCurrentIndex(-1);
}
