/*
 * Extends the shared report dialog with a report name and a check for an active query, made on
 * showing and again on OK, and a descendant adds a choice of sort order.
 */
#include "features/reports/ui/tfmactivitydialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TfmActivityDialog::TfmActivityDialog(QWidget *parent) : ManagerReportDialog(parent), lRepName(NewReportNameLabel())
{
    setObjectName(QStringLiteral("fmActivityDialog"));
    setWindowTitle(tr("Activity Report"));
    OptionsLayout()->addWidget(lRepName);
}

void TfmActivityDialog::SetReportName(const QString &name)
{
    lRepName->setText(name);
}

void TfmActivityDialog::showEvent(QShowEvent *event)
{
    ManagerReportDialog::showEvent(event);
    // The base has handled the showing by now, so a refusal comes after its set-up.
    if (!QueryActive())
        RefuseAndOfferReQuery();
}

void TfmActivityDialog::bOKClick()
{
    ManagerReportDialog::bOKClick();
    AcceptWhenQueryActive();
}

TfmActSortDialog::TfmActSortDialog(QWidget *parent) : TfmActivityDialog(parent), cbSort(new QComboBox(this))
{
    setObjectName(QStringLiteral("fmActSortDialog"));
    cbSort->setObjectName(QStringLiteral("cbSort"));
    auto *sort = new QFormLayout;
    sort->addRow(tr("Sort By:"), cbSort);
    OptionsLayout()->addLayout(sort);
}

void TfmActSortDialog::showEvent(QShowEvent *event)
{
    TfmActivityDialog::showEvent(event);
    // Each showing refills the list: without the clear the entries would double, and the choice
    // returns to "Type".
    cbSort->clear();
    cbSort->addItems({tr("Type"), tr("Subject"), tr("Activity Date"), tr("Create Date")});
    cbSort->setCurrentIndex(0);
}
