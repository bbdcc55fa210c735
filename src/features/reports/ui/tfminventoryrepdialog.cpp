/*
 * Asks which inventory records a report covers and hands the caller the amounts choice. The base
 * dialog supplies the record choices; this class adds the report name and a check box, and looks
 * for an active query both on showing and on OK.
 */
#include "features/reports/ui/tfminventoryrepdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TfmInventoryRepDialog::TfmInventoryRepDialog(QWidget *parent)
    : ManagerReportDialog(parent), lRepName(NewReportNameLabel()),
      ckIncAmt(new QCheckBox(tr("Include Reservation Amounts"), this))
{
    setObjectName(QStringLiteral("fmInventoryRepDialog"));
    setWindowTitle(tr("Inventory Report"));
    ckIncAmt->setObjectName(QStringLiteral("ckIncAmt"));
    ckIncAmt->setChecked(true);
    ckIncAmt->setVisible(false);
    OptionsLayout()->addWidget(lRepName);
    OptionsLayout()->addWidget(ckIncAmt);
}

void TfmInventoryRepDialog::SetReportName(const QString &name)
{
    lRepName->setText(name);
}

// Also answers true while the box is hidden and untouched, since it starts out checked.
bool TfmInventoryRepDialog::IncludeAmount() const
{
    return ckIncAmt->isChecked();
}

void TfmInventoryRepDialog::showEvent(QShowEvent *event)
{
    ManagerReportDialog::showEvent(event);
    // The record choices end with the manager's name.
    SetCurrentManager(tr("Inventory Manager"));
    if (!QueryActive())
        RefuseAndOfferReQuery();
}

void TfmInventoryRepDialog::bOKClick()
{
    ManagerReportDialog::bOKClick();
    AcceptWhenQueryActive();
}
