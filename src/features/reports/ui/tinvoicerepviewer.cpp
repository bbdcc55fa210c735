/*
 * Turns the base PDF viewer into a preview window with print and save hidden at construction and
 * one extra text button that hands its click to a callback.
 */
#include "features/reports/ui/tinvoicerepviewer.h"

#include <QToolButton>

TInvoiceRepViewer::TInvoiceRepViewer(QWidget *parent)
    : TBasePDFReportViewer(parent)
{
    setObjectName(QStringLiteral("InvoiceRepViewer"));
    setWindowTitle(tr("Report Preview"));
    sbPrint->hide();
    sbSave->hide();
    sbGenerate = AddTopButton("sbGenerate", tr("Generate Invoice"), tr("Generate Invoice"));
    sbGenerate->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbGenerate->hide();
    // GenerateAction is tested at click time, so it can be assigned after construction; while it
    // is empty a click does nothing.
    connect(sbGenerate, &QToolButton::clicked, this, [this] {
        if (GenerateAction)
            GenerateAction();
    });
}

TInvoiceRepViewer::TInvoiceRepViewer(const QByteArray &pdf, QWidget *parent)
    : TInvoiceRepViewer(parent)
{
    Load(pdf);
}

void TInvoiceRepViewer::SetIsPreview(bool preview)
{
    sbGenerate->setVisible(preview);
}
