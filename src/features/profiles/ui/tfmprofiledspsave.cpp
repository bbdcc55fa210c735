// The save of the profile window: the checks and write steps TfmBaseProfile::SaveProfile runs,
// Ok, Apply and the buttons' state.
#include "features/profiles/ui/tfmprofiledsp.h"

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

const QString TravelerFormClass = QStringLiteral("TfmTravelerDSP");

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

/// The row's plain values, to tell whether the frames changed anything.
QVariantList rowValues(const DataSet &row)
{
    static const QStringList stamps{QStringLiteral("MODIFYDATETIME"), QStringLiteral("MODIFYBY")};
    QVariantList values;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const Field &field = row.field(i);
        if (field.dataType() == ftDataSet || stamps.contains(field.fieldName().toUpper()))
            continue;
        values << (field.isNull() ? QVariant() : field.value());
    }
    return values;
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

bool TfmProfileDSP::SkipMandatoryChecks() const
{
    if (m_gotoPassengerNoAfterLoad != 0)
        return true;
    if (GotoRecordNoAfterClose() != 0 && GotoFormAfterClose() != TravelerFormClass)
        return true;
    const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    return general && general->cbStatus->currentIndex() == 1;
}

const TProfManditoryField *TfmProfileDSP::mandatoryRules(int profType) const
{
    const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    TdmProfileMandatoryClient *rules = general ? general->Sources().rules : nullptr;
    if (!rules || profType < 1 || profType > 6)
        return nullptr;
    return &rules->GetProfMandatory(TProfType(profType));
}

bool TfmProfileDSP::travelerFormBlocksSave()
{
    if (!m_travelerForm)
        return false;
    auto *traveler = qobject_cast<TfmKSBase *>(m_travelerForm.data());
    if (traveler && !traveler->RecordChanged()) {
        traveler->close();
        return false;
    }
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("TRAVELERWINDOWOPENMSG"), QStringLiteral("A Traveler window is still open.")));
    GoToTravelerForm();
    return true;
}

bool TfmProfileDSP::CheckTravelerWindows(int)
{
    return !travelerFormBlocksSave();
}

bool TfmProfileDSP::CheckPrimaryAddress(int)
{
    if (SkipMandatoryChecks() || dmProfile()->CheckHavePrimaryAddr())
        return true;
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("MARKPRIMARYADDRESSMSG"),
                           QStringLiteral("Please mark an address as primary before saving.")));
    return false;
}

bool TfmProfileDSP::CheckXMLExportFolder(int)
{
    const TKSGlobalSettings *settings = Context().globalSettings;
    const TKSEnvironment *environment = Context().environment;
    const QString type = ProfileType();
    if (SkipMandatoryChecks() || !settings || !environment
        || settings->DBCountryCode() != TCountryCodeType::Ver_Australia || !environment->EnableXMLProfExp
        || WhatChanged.isEmpty() || !(type == u"C" || type == u"I" || type == u"V"))
        return true;
    const QString folder = environment->XMLProfExpDir;
    bool writable = false;
    if (!folder.isEmpty() && QDir(folder).exists()) {
        QFile probe(QDir(folder).filePath(QStringLiteral("prof%1_test.tmp").arg(RecordNo())));
        writable = probe.open(QIODevice::WriteOnly);
        if (writable) {
            probe.close();
            probe.remove();
        }
    }
    if (writable)
        return true;
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("CANNOTWRITEXMLDIRMSG"),
                           QStringLiteral("Cannot save profile! Unable to write XML to directory"))
                  + QStringLiteral(" \"") + folder + u'"');
    return false;
}

bool TfmProfileDSP::CheckMandatoryGeneral(int)
{
    if (SkipMandatoryChecks() || !IsTabVisible(ProfileTabType::ptGeneral))
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    return !general || general->ProcessMandatoryFields();
}

bool TfmProfileDSP::CheckMandatoryCommunications(int profType)
{
    if (SkipMandatoryChecks() || !IsTabVisible(ProfileTabType::ptCommunications))
        return true;
    // The tab's frame is made now when it never showed: its primary-entry rules count all the same.
    auto *communications = qobject_cast<TfrProfCommunications *>(ensureFrame(ProfileTabType::ptCommunications));
    if (m_communicationsCheck)
        return m_communicationsCheck();
    return !communications || communications->ProcessMandatoryFields(profType);
}

bool TfmProfileDSP::CheckMandatoryRemarks(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *remarks = qobject_cast<TfrProfRemarksDSP *>(ensureFrame(ProfileTabType::ptRemarks));
    return !remarks || remarks->ProcessMandatoryFields();
}

bool TfmProfileDSP::CheckMandatoryAgencyRemarks(int)
{
    if (SkipMandatoryChecks() || !IsTabEnabled(ProfileTabType::ptAgencyRemarks))
        return true;
    auto *agencyRemarks = qobject_cast<TfrProfAgencyRemarksDSP *>(ensureFrame(ProfileTabType::ptAgencyRemarks));
    if (!agencyRemarks)
        return true;
    const QString rule = agencyRemarks->Rule();
    return rule.isEmpty() || agencyRemarks->ProcessMandatoryFields(rule);
}

bool TfmProfileDSP::CheckPrimaryAgent(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!general || !general->cbPrimaryAgent->isVisibleTo(general) || !general->cbPrimaryAgent->Unresolved())
        return true;
    if (general->cbPrimaryAgent->Choosing())
        return false;
    GoToTab(ProfileTabType::ptGeneral);
    MessagePresenter::instance().showError(
        this, LookupString(QStringLiteral("NOMATCHINGAGENTPROFILESMSG"), QStringLiteral("No Matching Agent Profiles Found.")));
    return false;
}

bool TfmProfileDSP::checkMarketingRule(const TMandatoryField &rule)
{
    const QString mark = rule.OpType();
    if (mark.isEmpty())
        return true;
    const ProfileMarketingCheckList &codes = dmProfile()->MarketingList();
    for (int i = 0; i < codes.count(); ++i) {
        const ProfileMarketingCheckList::Code &code = codes.at(i);
        if (code.state == ProfileMarketingCheckList::CheckState::csChecked && code.categoryNo == rule.FieldNo())
            return true;
    }
    auto *marketing = qobject_cast<TfrProfMarketingDSP *>(TabFrame(ProfileTabType::ptMarketing));
    const QString name = u'"' + (marketing ? marketing->CategoryName(rule.FieldNo()) : QString()) + u'"';
    if (mark == ManditoryFields::Mandatory) {
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("MARKETINGFIELDMANDATORYMSG"),
                               QStringLiteral("Marketing Field %1 is mandatory. Please select at least one marketing "
                                              "item before saving this record."))
                      .arg(name));
        return false;
    }
    return MessagePresenter::instance().askYesNo(
        this, LookupString(QStringLiteral("MARKETINGFIELDOPTIONALMSG"),
                           QStringLiteral("No items are selected for Marketing Field %1. Save profile anyway?"))
                  .arg(name));
}

bool TfmProfileDSP::CheckMandatoryMarketing(int profType)
{
    if (SkipMandatoryChecks() || !IsTabEnabled(ProfileTabType::ptMarketing))
        return true;
    const TProfManditoryField *rules = mandatoryRules(profType);
    if (!rules || rules->Marketing().Count() == 0)
        return true;
    for (int i = 0; i < rules->Marketing().Count(); ++i) {
        if (checkMarketingRule(rules->Marketing().GetItem(i)))
            continue;
        SetQuickViewActive(false);
        GoToTab(ProfileTabType::ptMarketing);
        return false;
    }
    return true;
}

bool TfmProfileDSP::checkMoreFieldRule(const TMandatoryField &rule, TfrProfMoreFieldsDSP &frame)
{
    const QString mark = rule.OpType();
    QComboBox *combo = frame.ComboOf(rule.FieldNo());
    if (!combo || mark.isEmpty() || !combo->currentText().isEmpty())
        return true;
    const QString caption = frame.mfMoreFields->Labels(frame.mfMoreFields->IndexOfCatNo(rule.FieldNo()))->text();
    if (mark == ManditoryFields::Mandatory) {
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("MOREFIELDMANDATORYMSG"),
                               QStringLiteral("More Field %1 is mandatory and must be completed before saving this "
                                              "record."))
                      .arg(caption));
        return false;
    }
    return MessagePresenter::instance().askYesNo(
        this, LookupString(QStringLiteral("MOREFIELDOPTIONALMSG"),
                           QStringLiteral("No items are selected for More Field %1. Save profile anyway?"))
                  .arg(caption));
}

bool TfmProfileDSP::CheckMandatoryMoreFields(int profType)
{
    if (SkipMandatoryChecks() || !IsTabEnabled(ProfileTabType::ptMoreFields))
        return true;
    const TProfManditoryField *rules = mandatoryRules(profType);
    if (!rules || rules->MoreFields().Count() == 0)
        return true;
    auto *frame = qobject_cast<TfrProfMoreFieldsDSP *>(ensureFrame(ProfileTabType::ptMoreFields));
    if (!frame)
        return true;
    for (int i = 0; i < rules->MoreFields().Count(); ++i) {
        if (checkMoreFieldRule(rules->MoreFields().GetItem(i), *frame))
            continue;
        SetQuickViewActive(false);
        GoToTab(ProfileTabType::ptMoreFields);
        return false;
    }
    return true;
}

bool TfmProfileDSP::CheckInterfaceID(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!general)
        return true;
    const QString id = general->edInterfaceID->text();
    if (id.isEmpty())
        return true;
    // A duplicate the profile already had when it was stored is not raised again.
    DataSet &main = dmProfile()->GetMainQueryDataset();
    if (!IsNewRecord() && main.isActive() && !main.isEmpty()) {
        const Field &stored = main.fieldByName(QStringLiteral("INTERFACEID"));
        const QVariant loaded = stored.oldValue().isValid() ? stored.oldValue() : stored.value();
        if (loaded.toString() == id)
            return true;
    }
    if (!dmProfile()->CheckInterfaceIDExists(id, ProfileType(), RecordNo()))
        return true;
    QString message;
    DuplicateInterfaceIDMessage(general->GetProfTypeChar(), id, message);
    if (Context().uniqueInterfaceIDRequired && Context().uniqueInterfaceIDRequired()) {
        SetQuickViewActive(false);
        throw Exception(message);
    }
    if (!MessagePresenter::instance().askYesNo(
            this, message + QLatin1Char('\r') + LookupString(QStringLiteral("SAVEANYWAY"), QStringLiteral("Save anyway?")))) {
        SetQuickViewActive(false);
        throw Exception(LookupString(QStringLiteral("SAVECANCELEDBYUSER"), QStringLiteral("Save canceled by user")));
    }
    return true;
}

// --- the writes ------------------------------------------------------------------------------

void TfmProfileDSP::WriteProfileRecord()
{
    DataSet &main = dmProfile()->GetMainQueryDataset();
    const QString type = ProfileType();
    const bool wasUnchanged = !IsNewRecord() && !main.isEmpty() && main.state() == DataSetState::Browse
                              && main.updateStatus() == UpdateStatus::Unmodified;
    const QVariantList before = wasUnchanged ? rowValues(main) : QVariantList();
    if (IsNewRecord()) {
        if (main.isEmpty())
            main.insert();
        else if (main.state() == DataSetState::Browse)
            main.edit();
        main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(StoredProfileType(type));
    } else if (main.state() == DataSetState::Browse) {
        main.edit();
    }
    // A leisure profile may become corporate and back.
    if (type == u"I" || type == u"C") {
        Field &code = main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE"));
        if (code.asString() != type)
            code.setAsString(type);
    }
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
        general->WriteFrameToData();
    if (auto *remarks = qobject_cast<TfrProfRemarksDSP *>(TabFrame(ProfileTabType::ptRemarks));
        remarks && remarks->RemarksChanged())
        remarks->WriteFrameToData();
    for (ProfileTabType tab : {ProfileTabType::ptLumrSeg, ProfileTabType::ptAgencyRemarks,
                               ProfileTabType::ptCommunications})
        if (TfrBaseRecord *frame = TabFrame(tab))
            frame->WriteFrameToData();
    if (main.state() == DataSetState::Browse)
        return;
    // Nothing the frames show differs from the stored row: it stays as loaded, with its stamps.
    if (wasUnchanged && rowValues(main) == before)
        main.cancel();
    else
        main.post();
}

void TfmProfileDSP::SaveGeneralInfo()
{
    if (ProfileTabs().contains(ProfileTabType::ptGeneral))
        WriteProfileRecord();
}

void TfmProfileDSP::SaveCurrentAddress()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (general && ProfileTabs().contains(ProfileTabType::ptGeneral))
        general->UpdateAddress(general->CurrentAddressNo());
}

void TfmProfileDSP::SaveSpecialDates()
{
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
        general->SaveSpecialDatesGroup();
}

void TfmProfileDSP::SaveVendorInfo()
{
    const QString type = ProfileType();
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    DataSet &categories = dmProfile()->dsProfTravelCats();
    if (!ProfileTabs().contains(ProfileTabType::ptGeneral) || !(type == u"V" || type == u"S") || !general
        || !categories.isActive())
        return;
    const NumberedTextList &items = general->Sources().travelCategories;
    TVLComboCheckList &list = *general->ccTravelCategory;
    const int count = int(list.Items().size());
    const auto numberOf = [&items](int index) { return index < items.size() ? items.at(index).number : qint64(index) + 1; };
    QList<qint64> checked;
    QList<qint64> shown;
    for (int i = 0; i < count; ++i) {
        shown << numberOf(i);
        if (list.GetChecked(i))
            checked << numberOf(i);
    }
    QList<qint64> kept;
    categories.first();
    while (!categories.eof()) {
        const qint64 number = categories.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt();
        // A category the list cannot show is not the user's to drop.
        if (checked.contains(number) || !shown.contains(number)) {
            kept << number;
            categories.next();
        } else {
            categories.deleteRow();
        }
    }
    for (qint64 number : std::as_const(checked)) {
        if (kept.contains(number))
            continue;
        categories.append();
        categories.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).setAsLargeInt(number);
        categories.post();
    }
}

void TfmProfileDSP::SaveMarketing()
{
    if (ProfileTabs().contains(ProfileTabType::ptMarketing) && dmProfile()->dsMarketing().isActive()
        && TabFrame(ProfileTabType::ptMarketing))
        dmProfile()->SendValuesToMarketingFields();
}

void TfmProfileDSP::SaveMoreFields()
{
    auto *frame = qobject_cast<TfrProfMoreFieldsDSP *>(TabFrame(ProfileTabType::ptMoreFields));
    DataSet &rows = dmProfile()->dsMoreFields();
    if (!ProfileTabs().contains(ProfileTabType::ptMoreFields) || !frame || !rows.isActive())
        return;
    const QString category = QStringLiteral("MOREFIELDCAT_LINKNO");
    const QString value = QStringLiteral("FIELDVALUE");
    TMoreFieldsBox &box = *frame->mfMoreFields;
    for (int i = 0; i < box.Count(); ++i) {
        QComboBox *combo = box.ComboBoxes(i);
        const int catNo = int(box.MoreFieldsCatNo()[i]);
        if (!combo->isEnabled())
            continue;
        const QString text = combo->currentText();
        if (rows.locate(category, {qint64(catNo)})) {
            if (rows.fieldByName(value).asString() != text) {
                rows.edit();
                rows.fieldByName(value).setAsString(text);
                rows.post();
            }
        } else if (!text.isEmpty()) {
            rows.append();
            rows.fieldByName(category).setAsLargeInt(catNo);
            rows.fieldByName(value).setAsString(text);
            rows.post();
        }
    }
    rows.first();
    while (!rows.eof()) {
        if (rows.fieldByName(value).asString().isEmpty())
            rows.deleteRow();
        else
            rows.next();
    }
}

void TfmProfileDSP::SaveAttachments()
{
    if (AnyAttachmentsOpen()) {
        const bool readBack = MessagePresenter::instance().askOkCancel(
            this,
            LookupString(QStringLiteral("ATTACHMENTSSTILLOPENMSG"),
                         QStringLiteral("You still have attachments open. Save and close the attachments so they will "
                                        "be updated in the database, before continuing.")));
        if (!readBack) {
            MessagePresenter::instance().showError(
                this, LookupString(QStringLiteral("ATTACHMENTSOPENMSG"), QStringLiteral("You still have attachments open.")));
            return;
        }
    }
    dmProfile()->UpdateModifiedAttachments();
}

void TfmProfileDSP::SaveNewTravelers()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!IsNewRecord() || !general)
        return;
    const QString type = ProfileType();
    dmProfile()->SaveNewTraveler(type, general->cbCourtesyTitle->currentText(), general->edFirstName->text(),
                                 general->edLastName->text(), general->edMiddleName->text(), true);
    QString title, first, middle, last;
    StringFuncs::SplitPersonName(general->edAddlName->text(), title, first, middle, last);
    dmProfile()->SaveNewTraveler(type, title, first, last, middle, false);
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
    ShowActiveTabFrame();
    return true;
}

void TfmProfileDSP::ShowSavedNewProfile()
{
    {
        const LoadingScope loading(*this);
        // The tabs of a saved profile show; the one in front stays. A profile saved just now has no
        // vouchers, activities, res cards or travel history yet: nothing is asked for them.
        const QScopedValueRollback applied(m_showingAppliedProfile, true);
        UpdateTabVisibility();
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
