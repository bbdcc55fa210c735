/*
 * Gives the base PDF viewer its own object name and title, and hides its save and print buttons.
 */
#include "features/reports/ui/tvqzinvoicereprintviewer.h"

#include <QToolButton>

TVQZInvoiceReprintViewer::TVQZInvoiceReprintViewer(QWidget *parent)
    : TBasePDFReportViewer(parent)
{
    setObjectName(QStringLiteral("VQZInvoiceReprintViewer"));
    setWindowTitle(tr("VQZ Invoice Reprint"));
    sbSave->hide();
    sbPrint->hide();
}
