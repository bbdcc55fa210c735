/*
 * Lets the user type two tax-inclusive amounts and remembers which of them were touched. Both
 * edits report changes into a flag each, and showEvent() clears the flags, so the host has to fill
 * the edits before showing the dialog and read the flags after it ends.
 */
#include "features/rescards/ui/tfmrestotalsincgst.h"

#include "ui/velorctl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TDecimalEdit *totalIncGstEdit(QWidget *parent, const char *name)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    // Bounds are in hundredths, matching the two decimals: 999999999999 stands for
    // 9,999,999,999.99.
    edit->SetMin(-999999999999LL);
    edit->SetMax(999999999999LL);
    edit->SetValue(0);
    return edit;
}

} // namespace

TfmResTotalsIncGST::TfmResTotalsIncGST(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmResTotalsIncGST"));
    setWindowTitle(tr("Totals incl. "));
    lCommIncGST = new QLabel(tr("Comm + "), this);
    dCommIncGST = totalIncGstEdit(this, "dCommIncGST");
    lBaseIncGST = new QLabel(tr("Base + "), this);
    dBaseIncGST = totalIncGstEdit(this, "dBaseIncGST");
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    MarkCancelButton(bCancel);

    auto *grid = new QGridLayout;
    grid->addWidget(lCommIncGST, 0, 0);
    grid->addWidget(dCommIncGST, 0, 1);
    grid->addWidget(lBaseIncGST, 1, 0);
    grid->addWidget(dBaseIncGST, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);

    connect(bOK, &QPushButton::clicked, this, &TfmResTotalsIncGST::OkClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The flag records a change, not a difference: typing another amount and then the old one
    // again leaves it set.
    connect(dBaseIncGST, &TDecimalEdit::OnValueChanged, this, [this] { m_baseGSTChanged = true; });
    connect(dCommIncGST, &TDecimalEdit::OnValueChanged, this, [this] { m_commGSTChanged = true; });
}

// Works on the current texts, so call it once: "GST" turns "Comm + " into "Comm + GST", and a
// second call would give "Comm + GSTGST".
void TfmResTotalsIncGST::SetGSTText(const QString &value)
{
    m_gstText = value;
    setWindowTitle(windowTitle() + value);
    lCommIncGST->setText(lCommIncGST->text() + value);
    lBaseIncGST->setText(lBaseIncGST->text() + value);
}

void TfmResTotalsIncGST::showEvent(QShowEvent *event)
{
    m_baseGSTChanged = false;
    m_commGSTChanged = false;
    TfmKSBase::showEvent(event);
}
