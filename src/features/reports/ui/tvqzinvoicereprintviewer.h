#pragma once

#include "features/reports/ui/tbasepdfreportviewer.h"

/// "VQZ Invoice Reprint": a saved invoice printed again from a profile's Travel History.
class TVQZInvoiceReprintViewer final : public TBasePDFReportViewer
{
    Q_OBJECT

public:
    explicit TVQZInvoiceReprintViewer(QWidget *parent = nullptr);
};
