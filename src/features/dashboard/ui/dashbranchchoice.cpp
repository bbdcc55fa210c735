/*
 * Manages a combo box it creates in the parent widget, using check marks on the model's items so
 * that several branches can be chosen at once. The check states are the only record of the choice:
 * picks and the setters write them, itemChanged passes each change to showCheckedBranches, and
 * CheckedBranchNumbers reads them for a report. Fill must run before stored numbers are applied,
 * because only existing rows can be checked.
 */
#include "features/dashboard/ui/dashbranchchoice.h"

#include "util/lookuplist.h"

#include <QComboBox>
#include <QStandardItemModel>

DashBranchChoice::DashBranchChoice(QWidget *parent) : QObject(parent)
{
    // The box belongs to the parent widget, as this object does, and not to this object.
    cbDashBranch = new QComboBox(parent);
    cbDashBranch->setObjectName(QStringLiteral("cbDashBranch"));
    cbDashBranch->setProperty("Tag", 1);
    cbDashBranch->setToolTip(tr("[None]"));
    // As a child of the box, the model lives exactly as long as the view that shows it.
    m_branchModel = new QStandardItemModel(cbDashBranch);
    cbDashBranch->setModel(m_branchModel);
    cbDashBranch->setMinimumWidth(120);
    cbDashBranch->setPlaceholderText(tr("[None]"));
    // A pick toggles the branch's check; the box shows the checked branches.
    connect(cbDashBranch, &QComboBox::activated, this, [this](int row) {
        if (QStandardItem *item = m_branchModel->item(row))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(m_branchModel, &QStandardItemModel::itemChanged, this, [this] { showCheckedBranches(); });
}

void DashBranchChoice::Fill(const LookupList *branches, const QStringList &allowed)
{
    // Removes the earlier rows and their checks, so a refill forgets the previous choice; a null
    // list leaves the box empty.
    m_branchModel->clear();
    if (branches) {
        for (const LookupList::Item &branch : *branches) {
            if (branch.text.trimmed().isEmpty())
                continue;
            if (!allowed.isEmpty() && !allowed.contains(QString::number(branch.object)))
                continue;
            auto *item = new QStandardItem(
                (u'[' + QString::number(branch.object) + QStringLiteral("]  ") + branch.text).trimmed());
            // The number is stored beside the label, so matching and reading back never have to
            // parse the "[12]  Name" text.
            item->setData(branch.object, Qt::UserRole);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            m_branchModel->appendRow(item);
        }
    }
    // Needed even when no row was added: new rows do not raise itemChanged, and the text of the
    // earlier choice would stay.
    showCheckedBranches();
}

QString DashBranchChoice::CheckedBranchNumbers(bool &noBranchFilter) const
{
    QStringList checked;
    QStringList all;
    for (int row = 0; row < m_branchModel->rowCount(); ++row) {
        const QStandardItem *item = m_branchModel->item(row);
        const QString number = QString::number(item->data(Qt::UserRole).toLongLong());
        all << number;
        if (item->checkState() == Qt::Checked)
            checked << number;
    }
    // The flag tells a full list that means "no choice" from one where every row is checked: both
    // return "3,5,9" for rows 3, 5 and 9, but only the first sets it to true.
    noBranchFilter = checked.isEmpty();
    return (noBranchFilter ? all : checked).join(u',');
}

void DashBranchChoice::showCheckedBranches()
{
    QStringList names;
    for (int row = 0; row < m_branchModel->rowCount(); ++row)
        if (const QStandardItem *item = m_branchModel->item(row); item->checkState() == Qt::Checked)
            names << item->text();
    cbDashBranch->setPlaceholderText(names.isEmpty() ? tr("[None]") : names.join(QStringLiteral(", ")));
    cbDashBranch->setToolTip(cbDashBranch->placeholderText());
    // Without a current row the box paints its placeholder, which carries the joined names; a
    // current row would show its own label instead.
    cbDashBranch->setCurrentIndex(-1);
}

void DashBranchChoice::SetBranchChecked(qint64 branchNo, bool checked)
{
    // A number that matches no row changes nothing, so stored branches the login no longer sees
    // are passed over.
    for (int row = 0; row < m_branchModel->rowCount(); ++row)
        if (QStandardItem *item = m_branchModel->item(row); item->data(Qt::UserRole).toLongLong() == branchNo)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void DashBranchChoice::uncheckAll()
{
    for (int row = 0; row < m_branchModel->rowCount(); ++row)
        m_branchModel->item(row)->setCheckState(Qt::Unchecked);
}

void DashBranchChoice::CheckStored(const QString &branchNumbers)
{
    // Starts from nothing checked, since the loop below only adds checks; an empty string
    // therefore leaves no choice.
    uncheckAll();
    const QStringList stored = branchNumbers.split(u',', Qt::SkipEmptyParts);
    for (const QString &number : stored)
        SetBranchChecked(number.trimmed().toLongLong(), true);
    // Every branch stored means none was checked.
    if (m_branchModel->rowCount() > 0 && stored.size() == m_branchModel->rowCount())
        uncheckAll();
}
