/*
 * Builds a small dialog that asks for the print orientation and the fit to page width. The
 * orientation list is filled when the dialog is first shown, and OK and Cancel end it through
 * accept and reject. The caller reads the answers from Landscape and FitToPageWidth afterwards.
 */
#include "features/rescards/ui/tfmedithistoption.h"

#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmEditHistOption::TfmEditHistOption(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmEditHistOption"));
    setWindowTitle(tr("Edit History Print"));
    cbOrientation = new QComboBox(this);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbFitToPage = new QCheckBox(tr("Fit to Page Width"), this);
    cbFitToPage->setObjectName(QStringLiteral("cbFitToPage"));
    cbFitToPage->setChecked(true);
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    // Keeps Cancel from becoming the default button when it has the focus, so Enter still means
    // OK.
    bCancel->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(tr("Orientation"), cbOrientation);
    fields->addRow(QString(), cbFitToPage);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A filled list is left alone, so showing the dialog again neither doubles the entries nor resets
// the user's choice.
void TfmEditHistOption::FormShow()
{
    if (cbOrientation->count() > 0)
        return;
    cbOrientation->addItem(LookupString(QStringLiteral("Portrait"), QStringLiteral("Portrait")));
    cbOrientation->addItem(LookupString(QStringLiteral("Landscape"), QStringLiteral("Landscape")));
    cbOrientation->setCurrentIndex(0);
}

void TfmEditHistOption::showEvent(QShowEvent *event)
{
    FormShow();
    TfmKSBase::showEvent(event);
}

// Goes by position, as the entry texts come from LookupString: 0 is portrait, 1 is landscape.
// Before the first showing the index is -1, which reads as portrait.
bool TfmEditHistOption::Landscape() const
{
    return cbOrientation->currentIndex() == 1;
}

bool TfmEditHistOption::FitToPageWidth() const
{
    return cbFitToPage->isChecked();
}
