/*
 * Asks which records a piece of work covers and keeps the answer for the caller. The radio button
 * handlers only keep the Run button and the row count in step with the choice; bOKClick() reads
 * the choice itself, stores it and closes through OkClicked(). Run is a second way out that skips
 * bOKClick(): it raises RunRequested() and accepts. The grid must be set before the user picks the
 * selected rows, or the count shows 0.
 */
#include "ui/tfmbaserepdialog.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// gbIncludeRecords is the parent of the label, the choices and Run, and members are built in the
// order the class declares them, so it must stay declared before them.
TfmBaseRepDialog::TfmBaseRepDialog(QWidget *parent)
    : TfmKSBase(parent, true), gbIncludeRecords(new QGroupBox(tr("Include Records"), this)),
      lSelectedRows(new QLabel(gbIncludeRecords)),
      rbCurrentView(new QRadioButton(tr("Current Results in"), gbIncludeRecords)),
      rbSelected(new QRadioButton(tr("Selected Results in"), gbIncludeRecords)),
      rbReQuery(new QRadioButton(tr("Re-query"), gbIncludeRecords)), btnRun(new QPushButton(tr("Run"), gbIncludeRecords)),
      bOK(new QPushButton(tr("OK"), this)), bCancel(new QPushButton(tr("Cancel"), this)), m_options(new QVBoxLayout)
{
    setObjectName(QStringLiteral("fmBaseRepDialog"));
    gbIncludeRecords->setObjectName(QStringLiteral("gbIncludeRecords"));
    lSelectedRows->setObjectName(QStringLiteral("lSelectedRows"));
    rbCurrentView->setObjectName(QStringLiteral("rbCurrentView"));
    rbSelected->setObjectName(QStringLiteral("rbSelected"));
    rbReQuery->setObjectName(QStringLiteral("rbReQuery"));
    btnRun->setObjectName(QStringLiteral("btnRun"));
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel->setObjectName(QStringLiteral("bCancel"));
    rbCurrentView->setChecked(true);
    btnRun->setEnabled(false);
    bOK->setDefault(true);

    auto *records = new QGridLayout(gbIncludeRecords);
    records->addWidget(rbCurrentView, 0, 0);
    records->addWidget(rbSelected, 1, 0);
    records->addWidget(lSelectedRows, 1, 1);
    records->addWidget(rbReQuery, 2, 0);
    records->addWidget(btnRun, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_options);
    layout->addWidget(gbIncludeRecords);
    layout->addLayout(buttons);

    connect(rbCurrentView, &QRadioButton::clicked, this, &TfmBaseRepDialog::rbCurrentViewClick);
    connect(rbSelected, &QRadioButton::clicked, this, &TfmBaseRepDialog::rbSelectedClick);
    connect(rbReQuery, &QRadioButton::clicked, this, &TfmBaseRepDialog::rbReQueryClick);
    connect(btnRun, &QPushButton::clicked, this, &TfmBaseRepDialog::runClick);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmBaseRepDialog::SetCurrentManager(const QString &name)
{
    m_currentManager = name;
    for (QRadioButton *choice : {rbCurrentView, rbSelected, rbReQuery})
        choice->setText(choice->text() + u' ' + name);
}

// setChecked() does not emit clicked, so rbReQueryClick() is called by hand to enable Run and
// clear the count. With false, the checked choice and the state of Run stay as they were.
void TfmBaseRepDialog::RestrictToReQuery(bool only)
{
    rbCurrentView->setEnabled(!only);
    rbSelected->setEnabled(!only);
    rbReQuery->setEnabled(true);
    if (only) {
        rbReQuery->setChecked(true);
        rbReQueryClick();
    }
}

void TfmBaseRepDialog::rbCurrentViewClick()
{
    lSelectedRows->clear();
    btnRun->setEnabled(false);
}

// Counts the fully selected rows. If there are none but the grid has rows, the current row (or the
// first, without a current one) is selected and counted: five rows with no selection show "1
// Row(s)", an empty grid "0 Row(s)".
void TfmBaseRepDialog::rbSelectedClick()
{
    btnRun->setEnabled(false);
    int count = 0;
    if (m_currentGrid && m_currentGrid->selectionModel()) {
        count = int(m_currentGrid->selectionModel()->selectedRows().size());
        const QAbstractItemModel *rows = m_currentGrid->model();
        if (count == 0 && rows && rows->rowCount() > 0) {
            const QModelIndex current = m_currentGrid->currentIndex();
            m_currentGrid->selectRow(current.isValid() ? current.row() : 0);
            count = 1;
        }
    }
    lSelectedRows->setText(QString::number(count) + tr(" Row(s)"));
}

void TfmBaseRepDialog::rbReQueryClick()
{
    btnRun->setEnabled(true);
    lSelectedRows->clear();
}

// A checked "Re-query" also gives true here; only "Selected Results in" gives false.
void TfmBaseRepDialog::bOKClick()
{
    m_isCurrentView = !rbSelected->isChecked();
    if (m_okCloses)
        OkClicked();
}

// The signal comes first, so directly connected slots finish their re-query before accept() ends
// the dialog.
void TfmBaseRepDialog::runClick()
{
    emit RunRequested();
    accept();
}
