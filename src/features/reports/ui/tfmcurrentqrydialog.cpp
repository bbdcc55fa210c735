/*
 * Adds orientation and fit-to-width controls to the base report dialog. Each show rebuilds the
 * orientation list and resets the stored answers; OK copies the controls into them, where
 * POrientation and FitToPage read them.
 */
#include "features/reports/ui/tfmcurrentqrydialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QTableView>

TfmCurrentQryDialog::TfmCurrentQryDialog(QWidget *parent)
    : ManagerReportDialog(parent), cbOrientation(new QComboBox(this)), cbFitToPage(new QCheckBox(tr("Fit to Page Width"), this))
{
    setObjectName(QStringLiteral("fmCurrentQryDialog"));
    setWindowTitle(tr("Current Query Results"));
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbFitToPage->setObjectName(QStringLiteral("cbFitToPage"));
    cbFitToPage->setChecked(true);
    auto *options = new QFormLayout;
    options->addRow(tr("Orientation"), cbOrientation);
    options->addRow(cbFitToPage);
    OptionsLayout()->addLayout(options);
}

void TfmCurrentQryDialog::showEvent(QShowEvent *event)
{
    ManagerReportDialog::showEvent(event);
    cbOrientation->clear();
    cbOrientation->addItems({tr("Portrait"), tr("Landscape")});
    // Index 0 is portrait, matching the order of the items just added.
    cbOrientation->setCurrentIndex(0);
    m_orientation = 0;
    m_fitToPage = true;
    if (!QueryActive())
        RefuseAndOfferReQuery();
}

void TfmCurrentQryDialog::bOKClick()
{
    ManagerReportDialog::bOKClick();
    // Copied before the accept call, because the caller reads the members once the dialog has
    // closed.
    m_orientation = cbOrientation->currentIndex();
    m_fitToPage = cbFitToPage->isChecked();
    AcceptWhenQueryActive();
}
