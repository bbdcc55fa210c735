/*
 * Asks for the options of a label run and either closes with them or starts a re-query. Each time
 * it is shown it fetches the label name through the callback, refills the sort list and applies
 * the stored re-query restriction again, so the caller can set that restriction beforehand.
 * bOKClick then goes by the re-query radio button.
 */
#include "features/query/ui/tfmlabeldialog.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/commonstrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TfmLabelDialog::TfmLabelDialog(DefaultLabelName defaultLabelName, QWidget *parent)
    : TfmBaseRepDialog(parent), lLabel(new QLabel(this)), cbSortBy(new QComboBox(this)),
      ckIncMarkPermitOnly(new QCheckBox(tr("Include Only Addresses with Marketing Permission Checked"), gbIncludeRecords)),
      m_defaultLabelName(std::move(defaultLabelName))
{
    setObjectName(QStringLiteral("fmLabelDialog"));
    setWindowTitle(tr("Label"));
    lLabel->setObjectName(QStringLiteral("lLabel"));
    cbSortBy->setObjectName(QStringLiteral("cbSortBy"));
    ckIncMarkPermitOnly->setObjectName(QStringLiteral("ckIncMarkPermitOnly"));
    ckIncMarkPermitOnly->setChecked(true);
    SetOkClosesDialog(false);

    auto *options = new QGridLayout;
    options->addWidget(new QLabel(tr("Label:"), this), 0, 0);
    options->addWidget(lLabel, 0, 1);
    options->addWidget(new QLabel(tr("Sort By:"), this), 1, 0);
    options->addWidget(cbSortBy, 1, 1);
    OptionsLayout()->addLayout(options);
    // rowCount is the first free row: with rows 0 to 2 in use it is 3, so the box lands below them
    // across both columns.
    if (auto *records = qobject_cast<QGridLayout *>(gbIncludeRecords->layout()))
        records->addWidget(ckIncMarkPermitOnly, records->rowCount(), 0, 1, 2);
}

void TfmLabelDialog::SetOnlyReQuery(bool only)
{
    m_onlyReQuery = only;
    RestrictToReQuery(only);
}

void TfmLabelDialog::showEvent(QShowEvent *event)
{
    TfmBaseRepDialog::showEvent(event);
    lLabel->setText(m_defaultLabelName ? m_defaultLabelName() : QString());
    fillSortBy();
    SetOnlyReQuery(m_onlyReQuery);
}

void TfmLabelDialog::fillSortBy()
{
    cbSortBy->clear();
    cbSortBy->addItems({tr("Name"), tr("First Name"), tr("Last Name"), tr("City"), StrState, StrZip, tr("Country"),
                        tr("Traveler/Contact First Name"), tr("Traveler/Contact Last Name")});
    // Index 5 is StrZip, counting Name as 0; an entry inserted before it needs a new number here.
    // As the list is refilled on each show, an earlier choice is lost.
    cbSortBy->setCurrentIndex(5);
}

void TfmLabelDialog::bOKClick()
{
    TfmBaseRepDialog::bOKClick();
    if (rbReQuery->isChecked())
        btnRun->click();
    else
        accept();
}
