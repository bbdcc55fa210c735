#pragma once

#include "features/accounting/ui/tfrbaseressettings.h"
#include "ui/tfmbasesettings.h"

class TfrResHeaderFooter;
class TfrResInvSettings;
class TfrResItinSettings;
class TfrResRemarks;

/**
 * The print settings window of one document. The caller fills InvSettings
 * and the remark rows, prepares the window, shows it and on OK takes
 * InvSettings back; Cancel leaves both untouched. A page's frame is made the
 * first time its page shows and starts from a copy of InvSettings.
 */
class TfmBaseRescardSettings : public TfmBaseSettings
{
    Q_OBJECT

public:
    TfmBaseRescardSettings(const PrintSettingsSources &sources, QWidget *parent = nullptr);

    TResInvSettings InvSettings;
    PrintRemarkSets Remarks;
    /// The invoice format page shows its "Multi-Currency" group.
    bool ShowMultiCurrency = true;

    TfrResHeaderFooter *frHeaderFooter = nullptr;
    TfrResItinSettings *frItinSettings = nullptr;
    TfrResRemarks *frRemarks = nullptr;
    TfrResInvSettings *frInvSettings = nullptr;

protected:
    /// Shows the page, then makes the frame that belongs to it.
    void ShowSelectedSetting() override;
    /// Each frame there is writes back: both format pages whole, the header/footer branch, the remarks.
    void SaveSettings() override;
    /// Places `frame` on `page`, then prepares and loads it.
    void PlaceFrame(TfrBaseResSettings *frame, QWidget *page);
    /// The remarks frame on `page`, made on first use.
    TfrResRemarks *RemarksFrame(QWidget *page);

    PrintSettingsSources m_sources;
};
