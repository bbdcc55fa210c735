/*
 * Builds a window with four margin boxes and a portrait/landscape pair, and moves values between
 * them and the caller. The caller fills it through the two setters, runs it, then reads the
 * margins straight from the public boxes and the direction through Orientation(). OK and Cancel
 * just end the window with their result: nothing is applied to a page here, and after Cancel the
 * controls still hold what the user entered.
 */
#include "features/reports/ui/tfmpagesetup.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The box rounds and limits what it is given, so a value read back can differ from the one set:
// 0.126 becomes 0.13 and -1 becomes 0.
QDoubleSpinBox *marginEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(2);
    edit->setSingleStep(0.1);
    edit->setRange(0, 100);
    return edit;
}

} // namespace

TfmPageSetup::TfmPageSetup(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPageSetup"));
    setWindowTitle(tr("Page Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *margins = new QGroupBox(tr("Margins"), this);
    edTop = marginEdit(margins, "edTop");
    edBottom = marginEdit(margins, "edBottom");
    edLeft = marginEdit(margins, "edLeft");
    edRight = marginEdit(margins, "edRight");
    auto *marginLayout = new QFormLayout(margins);
    marginLayout->addRow(tr("Top:"), edTop);
    marginLayout->addRow(tr("Bottom:"), edBottom);
    marginLayout->addRow(tr("Left:"), edLeft);
    marginLayout->addRow(tr("Right:"), edRight);

    auto *orientation = new QGroupBox(tr("Orientation"), this);
    rbPortrait = new QRadioButton(tr("Portrait"), orientation);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(tr("Landscape"), orientation);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    rbPortrait->setChecked(true);
    auto *orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(rbPortrait);
    orientationLayout->addWidget(rbLandscape);

    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *groups = new QHBoxLayout;
    groups->addWidget(margins);
    groups->addWidget(orientation);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The compiler can't notice swapped arguments, as all four are doubles: the order is top, bottom,
// left, right, unlike the left, top, right, bottom of Qt's own margin types.
void TfmPageSetup::SetMargins(double top, double bottom, double left, double right)
{
    edTop->setValue(top);
    edBottom->setValue(bottom);
    edLeft->setValue(left);
    edRight->setValue(right);
}

// Checking one button unchecks the other, because both sit in the same group box.
void TfmPageSetup::SetOrientation(QPageLayout::Orientation orientation)
{
    (orientation == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);
}

QPageLayout::Orientation TfmPageSetup::Orientation() const
{
    return rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}
