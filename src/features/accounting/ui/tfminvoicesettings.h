#pragma once

#include "features/accounting/ui/tfmbaserescardsettings.h"

/// "Invoice Settings": header and footer, remarks and format of one invoice print.
class TfmInvoiceSettings : public TfmBaseRescardSettings
{
    Q_OBJECT

public:
    explicit TfmInvoiceSettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);

    /// With `RemarksOnly` only the remarks page is offered; otherwise the format page opens.
    void PrepareViewSettings(bool RemarksOnly);
};

/// "Receipt Settings": the remarks of one receipt, without vendor remarks.
class TfmReceiptSettings : public TfmBaseRescardSettings
{
    Q_OBJECT

public:
    explicit TfmReceiptSettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);

    void PrepareViewSettings();

protected:
    void ShowSelectedSetting() override;
};
