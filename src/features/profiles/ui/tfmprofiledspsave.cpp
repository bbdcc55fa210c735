// The save of the profile window: the checks and write steps TfmBaseProfile::SaveProfile runs,
// Ok, Apply and the buttons' state.
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/profilewindowtabs.h"

#include "features/profiles/ui/profilewindowchecks.h"
#include "features/profiles/ui/profilewindowwrites.h"

#include "features/profiles/ui/profilequickviewpanel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofmarketingdsp.h"
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/tfrbaserecord.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/countrycodetype.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {


// The hourglass while Apply saves and reloads, also when that fails.
class ApplyBusyCursor
{
public:
    ApplyBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ApplyBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    ApplyBusyCursor(const ApplyBusyCursor &) = delete;
    ApplyBusyCursor &operator=(const ApplyBusyCursor &) = delete;
};

/// The datasets of a profile, the profile row first.
std::vector<DataSet *> profileDataSets(TdmProfileClient &profile)
{
    DataSet &main = profile.GetMainQueryDataset();
    std::vector<DataSet *> all{&main};
    for (DataSet *nested : main.nestedDataSets())
        all.push_back(nested);
    return all;
}

} // namespace

// --- state of the buttons --------------------------------------------------------------------------

void TfmProfileDSP::RecordChangedColors(bool changed)
{
    TfmBaseProfile::RecordChangedColors(changed);
    m_btnOk->setEnabled(changed && !ReadOnlyMode());
    m_btnApply->setEnabled(changed && !ReadOnlyMode());
    m_btnCancel->setText(changed ? tr("Cancel") : tr("Close"));
    if (m_quickView)
        m_quickView->btnQVApply->setEnabled(changed && !ReadOnlyMode());
    for (const Sheet &sheet : m_sheets)
        if (sheet.frame)
            sheet.frame->SetRecordChanged(changed);
}

// --- the save --------------------------------------------------------------------------------

bool TfmProfileDSP::SaveProfile()
{
    if (!dmProfile())
        return false;
    // The writes go into the datasets the apply sends: a failed apply puts them back as they were
    // before the writes, so a second attempt writes them once (no second set of new travelers).
    const std::vector<DataSet *> dataSets = profileDataSets(*dmProfile());
    DataSet &main = *dataSets.front();
    const int point = main.isActive() ? main.savePoint() : -1;
    const QList<QDateTime> attachmentReads = dmProfile()->AttachmentReadMarks();
    try {
        return TfmBaseProfile::SaveProfile();
    } catch (...) {
        // The attachment files read back for this attempt are read again by the next.
        dmProfile()->RestoreAttachmentReadMarks(attachmentReads);
        if (point >= 0 && main.isActive()) {
            for (DataSet *dataSet : dataSets)
                if (dataSet->isActive() && dataSet->state() != DataSetState::Browse)
                    dataSet->cancel();
            main.restoreSavePoint(point);
        }
        throw;
    }
}


// --- Ok and Apply -----------------------------------------------------------------------------

bool TfmProfileDSP::ApplyChanges()
{
    const ApplyBusyCursor busy;
    const bool wasNew = IsNewRecord();
    if (!SaveProfile())
        return false;
    // The save answered what the server stored (keys, stamps, defaults) into the datasets: the window
    // shows them as they are, without loading the profile again.
    SetIsNewRecord(false);
    if (wasNew)
        ShowSavedNewProfile();
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (general) {
        const LoadingScope loading(*this);
        if (!wasNew) {
            general->LoadAddrList();
            general->ShowAddressNo(dmProfile()->SelectInitialAddressNo(), false);
        }
        general->LoadModifiedDataFields();
    }
    UpdateCaption();
    m_tabs->ShowActiveTabFrame();
    return true;
}

void TfmProfileDSP::ShowSavedNewProfile()
{
    {
        const LoadingScope loading(*this);
        // The tabs of a saved profile show; the one in front stays. A profile saved just now has no
        // vouchers, activities, res cards or travel history yet: nothing is asked for them.
        const QScopedValueRollback applied(m_showingAppliedProfile, true);
        m_tabs->UpdateTabVisibility();
        LoadAllFrames();
    }
    ProcessMyLogin();
}

void TfmProfileDSP::btnApplyClick()
{
    try {
        if (!ApplyChanges())
            return;
        const QScopedValueRollback applied(m_showingAppliedProfile, true);
        LoadPreviewPanel();
        SetRecordChanged(false);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

bool TfmProfileDSP::CheckInterfaceID(int value0) { return m_checks->CheckInterfaceID(value0); }
bool TfmProfileDSP::CheckMandatoryAgencyRemarks(int value0) { return m_checks->CheckMandatoryAgencyRemarks(value0); }
bool TfmProfileDSP::CheckMandatoryCommunications(int profType) { return m_checks->CheckMandatoryCommunications(profType); }
bool TfmProfileDSP::CheckMandatoryGeneral(int value0) { return m_checks->CheckMandatoryGeneral(value0); }
bool TfmProfileDSP::CheckMandatoryMarketing(int profType) { return m_checks->CheckMandatoryMarketing(profType); }
bool TfmProfileDSP::CheckMandatoryMoreFields(int profType) { return m_checks->CheckMandatoryMoreFields(profType); }
bool TfmProfileDSP::CheckMandatoryRemarks(int value0) { return m_checks->CheckMandatoryRemarks(value0); }
bool TfmProfileDSP::CheckPrimaryAddress(int value0) { return m_checks->CheckPrimaryAddress(value0); }
bool TfmProfileDSP::CheckPrimaryAgent(int value0) { return m_checks->CheckPrimaryAgent(value0); }
bool TfmProfileDSP::CheckTravelerWindows(int value0) { return m_checks->CheckTravelerWindows(value0); }
bool TfmProfileDSP::CheckXMLExportFolder(int value0) { return m_checks->CheckXMLExportFolder(value0); }
bool TfmProfileDSP::SkipMandatoryChecks() const { return m_checks->SkipMandatoryChecks(); }

void TfmProfileDSP::SaveAttachments() { m_writes->SaveAttachments(); }
void TfmProfileDSP::SaveCurrentAddress() { m_writes->SaveCurrentAddress(); }
void TfmProfileDSP::SaveGeneralInfo() { m_writes->SaveGeneralInfo(); }
void TfmProfileDSP::SaveMarketing() { m_writes->SaveMarketing(); }
void TfmProfileDSP::SaveMoreFields() { m_writes->SaveMoreFields(); }
void TfmProfileDSP::SaveNewTravelers() { m_writes->SaveNewTravelers(); }
void TfmProfileDSP::SaveSpecialDates() { m_writes->SaveSpecialDates(); }
void TfmProfileDSP::SaveVendorInfo() { m_writes->SaveVendorInfo(); }
