/*
 * Adds a panel of print, view, e-mail and attach buttons to the PDF viewer. Printing uses the
 * viewer's own dialog, while the other three run actions that the owner supplies, and each of
 * those buttons is enabled only while its action is set. Assigning an action does not update its
 * button, so the state is refreshed on construction, on loading and on showing.
 */
#include "features/reports/ui/tbasepdfreportviewer.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>

TBasePDFReportViewer::TBasePDFReportViewer(QWidget *parent)
    : TBasePDFViewer(parent)
{
    setObjectName(QStringLiteral("BasePDFReportViewer"));
    setWindowTitle(QStringLiteral("BasePDFReportViewer"));
    pnlRightButtons = new QWidget(pnlTop);
    pnlRightButtons->setObjectName(QStringLiteral("pnlRightButtons"));
    auto *right = new QHBoxLayout(pnlRightButtons);
    right->setContentsMargins(0, 0, 0, 0);
    // Used only inside this constructor. Buttons are laid out in the order of the calls below.
    auto add = [this, right](const char *name, const QString &caption, const QString &hint) {
        auto *button = new QToolButton(pnlRightButtons);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        right->addWidget(button);
        return button;
    };
    sbPrintInv = add("sbPrintInv", tr("Print"), tr("Print"));
    sbView = add("sbView", tr("View"), tr("View in Word"));
    sbEmailInv = add("sbEmailInv", tr("E-mail"), tr("Merge To E-mail"));
    sbAttach = add("sbAttach", tr("Attach"), tr("Save as Res Card Attachment"));
    // Relies on the base constructor having created pnlTop and given it a layout.
    pnlTop->layout()->addWidget(pnlRightButtons);
    EnableSuppliedActions();

    connect(sbPrintInv, &QToolButton::clicked, this, &TBasePDFReportViewer::PrintWithDialog);
    connect(sbView, &QToolButton::clicked, this, [this] {
        // Tested again at the click, since the owner may have cleared the action after the button
        // was enabled.
        if (ViewAction)
            ViewAction();
    });
    connect(sbEmailInv, &QToolButton::clicked, this, [this] {
        if (EmailAction)
            EmailAction();
    });
    connect(sbAttach, &QToolButton::clicked, this, [this] {
        if (AttachAction)
            AttachAction();
    });
}

void TBasePDFReportViewer::EnableSuppliedActions()
{
    sbView->setEnabled(bool(ViewAction));
    sbEmailInv->setEnabled(bool(EmailAction));
    sbAttach->setEnabled(bool(AttachAction));
}

void TBasePDFReportViewer::Load(const QByteArray &pdf)
{
    TBasePDFViewer::Load(pdf);
    EnableSuppliedActions();
}

void TBasePDFReportViewer::showEvent(QShowEvent *event)
{
    // Picks up actions assigned after construction, before the window appears.
    EnableSuppliedActions();
    TBasePDFViewer::showEvent(event);
}
