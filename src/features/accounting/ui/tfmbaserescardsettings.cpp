/*
 * Makes a page's settings frame on demand, gives it a copy of the settings and merges the frames'
 * values back on saving. PlaceFrame carries the settings in and SaveSettings carries them out. A
 * page that was never shown has no frame, so its part of InvSettings is not written.
 */
#include "features/accounting/ui/tfmbaserescardsettings.h"

#include "features/accounting/ui/tfrresheaderfooter.h"
#include "features/accounting/ui/tfrresinvsettings.h"
#include "features/accounting/ui/tfrresitinsettings.h"
#include "features/accounting/ui/tfrresremarks.h"

#include <QLayout>

TfmBaseRescardSettings::TfmBaseRescardSettings(const PrintSettingsSources &sources, QWidget *parent)
    : TfmBaseSettings(parent)
    , m_sources(sources)
{
}

void TfmBaseRescardSettings::PlaceFrame(TfrBaseResSettings *frame, QWidget *page)
{
    // The page must already have a layout. Settings and sources are handed over before
    // DoPrepareFrame and the load, so both can use them.
    page->layout()->addWidget(frame);
    frame->DoOnCreateFrame();
    frame->FInvSettings = InvSettings;
    frame->Sources = m_sources;
    frame->DoPrepareFrame();
    TfrBase::LoadingScope loading(*frame);
    frame->LoadFrameFromData();
}

TfrResRemarks *TfmBaseRescardSettings::RemarksFrame(QWidget *page)
{
    if (!frRemarks) {
        frRemarks = new TfrResRemarks(page);
        // Has to be set before PlaceFrame, which already loads the frame.
        frRemarks->Remarks = Remarks;
        PlaceFrame(frRemarks, page);
    }
    return frRemarks;
}

void TfmBaseRescardSettings::ShowSelectedSetting()
{
    TfmBaseSettings::ShowSelectedSetting();
    QWidget *page = CurrentPage();
    if (!page)
        return;
    const int code = SelectedCode();
    if (code == 3 || code == 7) {
        // A frame that exists is kept, so coming back to its page does not reload it over what was
        // entered.
        if (!frHeaderFooter) {
            frHeaderFooter = new TfrResHeaderFooter(page);
            PlaceFrame(frHeaderFooter, page);
        }
    } else if (code == 4 || code == 8 || code == 12 || code == 19) {
        RemarksFrame(page);
    } else if (code == 5) {
        if (!frInvSettings) {
            frInvSettings = new TfrResInvSettings(page);
            frInvSettings->ShowMultiCurrency = ShowMultiCurrency;
            PlaceFrame(frInvSettings, page);
        }
    } else if (code == 20) {
        if (!frItinSettings) {
            frItinSettings = new TfrResItinSettings(page);
            PlaceFrame(frItinSettings, page);
        }
    }
}

void TfmBaseRescardSettings::SaveSettings()
{
    if (frItinSettings) {
        frItinSettings->WriteFrameToData();
        InvSettings = frItinSettings->FInvSettings;
    }
    if (frInvSettings) {
        frInvSettings->WriteFrameToData();
        InvSettings = frInvSettings->FInvSettings;
    }
    // The format frames above replace InvSettings whole, so the single fields of this frame and
    // the remarks must be merged after them or they would be overwritten.
    if (frHeaderFooter) {
        frHeaderFooter->WriteFrameToData();
        InvSettings.HeaderFooterBranch = frHeaderFooter->FInvSettings.HeaderFooterBranch;
    }
    if (frRemarks) {
        InvSettings.FRemarks = frRemarks->PreviewLines(TfrResRemarks::Branch);
        InvSettings.FAgentRemarks = frRemarks->PreviewLines(TfrResRemarks::Agent);
        InvSettings.FClientRemarks = frRemarks->PreviewLines(TfrResRemarks::Client);
        frRemarks->WriteFrameToData();
    }
}
