#pragma once

#include "features/reports/ui/tbasepdfreportviewer.h"

/**
 * "Report Preview": the pages of a generated invoice or trip proposal, printed through the
 * report buttons; "Generate Invoice" shows only while IsPreview is set and runs GenerateAction.
 */
class TInvoiceRepViewer final : public TBasePDFReportViewer
{
    Q_OBJECT

public:
    explicit TInvoiceRepViewer(QWidget *parent = nullptr);
    /// A viewer already holding `pdf`.
    explicit TInvoiceRepViewer(const QByteArray &pdf, QWidget *parent = nullptr);

    void SetIsPreview(bool preview);
    std::function<void()> GenerateAction;

    QToolButton *sbGenerate = nullptr;
};
