#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

/// The invoice format page: format, language, print options, line items and currencies.
class TfrResInvSettings : public TfrBaseResSettings
{
    Q_OBJECT

public:
    explicit TfrResInvSettings(QWidget *parent = nullptr);

    QComboBox *cbInvoiceFormat = nullptr;
    QComboBox *cbLanguage = nullptr;
    QCheckBox *cbPreviewBeforePrint = nullptr;
    QCheckBox *cbPrintAllRes = nullptr;
    QCheckBox *cbIncludeSPGraphics = nullptr;
    QCheckBox *cbHideResVenName = nullptr;
    QCheckBox *cbHideResTotals = nullptr;
    QCheckBox *cbPrintSFLineItem = nullptr;
    QLineEdit *edSFLabel = nullptr;
    QGroupBox *gbMultiCurrency = nullptr;
    QCheckBox *cbShowAgencyCurr = nullptr;
    QCheckBox *cbShowVendorCurr = nullptr;
    QCheckBox *cbShowClientCurr = nullptr;
    QCheckBox *cbPreviewPrintInDefaultPDF = nullptr;

    /// The "Multi-Currency" group is shown; set by the caller before the page is made.
    bool ShowMultiCurrency = true;

    /// In reprint mode the summary of all reservations is not offered.
    void DoPrepareFrame() override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
};
