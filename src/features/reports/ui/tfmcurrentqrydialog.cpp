#include "features/reports/ui/tfmcurrentqrydialog.h"

#include "data/dataset/dataset.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QTableView>

TfmCurrentQryDialog::TfmCurrentQryDialog(QWidget *parent)
    : TfmBaseRepDialog(parent), cbOrientation(new QComboBox(this)), cbFitToPage(new QCheckBox(tr("Fit to Page Width"), this))
{
    setObjectName(QStringLiteral("fmCurrentQryDialog"));
    setWindowTitle(tr("Current Query Results"));
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbFitToPage->setObjectName(QStringLiteral("cbFitToPage"));
    cbFitToPage->setChecked(true);
    SetOkClosesDialog(false);
    auto *options = new QFormLayout;
    options->addRow(tr("Orientation"), cbOrientation);
    options->addRow(cbFitToPage);
    OptionsLayout()->addLayout(options);
}

bool TfmCurrentQryDialog::queryActive() const
{
    const auto *rows = CurrentGrid() ? qobject_cast<const DataSetTableModel *>(CurrentGrid()->model()) : nullptr;
    return rows && rows->dataSet() && rows->dataSet()->isActive();
}

void TfmCurrentQryDialog::refuse()
{
    MessagePresenter::instance().showInformation(
        this, CurrentManager() + u' ' + tr("has no active query. Go to manager or run re-query."));
}

void TfmCurrentQryDialog::showEvent(QShowEvent *event)
{
    TfmBaseRepDialog::showEvent(event);
    cbOrientation->clear();
    cbOrientation->addItems({tr("Portrait"), tr("Landscape")});
    cbOrientation->setCurrentIndex(0);
    m_orientation = 0;
    m_fitToPage = true;
    if (!queryActive()) {
        refuse();
        rbReQuery->setChecked(true);
        rbReQueryClick();
    }
}

void TfmCurrentQryDialog::bOKClick()
{
    TfmBaseRepDialog::bOKClick();
    m_orientation = cbOrientation->currentIndex();
    m_fitToPage = cbFitToPage->isChecked();
    if (queryActive())
        accept();
    else
        refuse();
}
