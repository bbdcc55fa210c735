#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

/**
 * The itinerary format page (the trip proposal settings): the invoice-style
 * defaults of a client quote, graphics, vendor names and totals, the service
 * fee line and the condensed line items. Loading shows only the service fee
 * label (the boxes keep their defaults); writing puts every control back.
 */
class TfrResItinSettings : public TfrBaseResSettings
{
    Q_OBJECT

public:
    explicit TfrResItinSettings(QWidget *parent = nullptr);

    QGroupBox *gbInvoiceStyle = nullptr;
    QCheckBox *cbIncludeSPGraphics = nullptr;
    QCheckBox *cbHideResVenName = nullptr;
    QCheckBox *cbHideResTotals = nullptr;
    QCheckBox *cbPrintSFLineItem = nullptr;
    QLineEdit *edSFLabel = nullptr;
    QCheckBox *cbPreviewPrintInDefaultPDF = nullptr;

    void DoPrepareFrame() override {}
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
};
