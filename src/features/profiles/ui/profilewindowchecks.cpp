// The checks the profile window runs before a save: the mandatory fields of the profile type,
// the traveler windows, the primary address and agent, the XML export folder and the interface ID.
#include "features/profiles/ui/profilewindowchecks.h"

#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/profilewindowtabs.h"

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

// Class name that SkipMandatoryChecks compares with the form to go to after closing. A return to
// this form keeps the checks on.
const QString TravelerFormClass = QStringLiteral("TfmTravelerDSP");

} // namespace

// The three grounds are tested in turn and one is enough. Most checks here call this first, so a
// new ground switches them off together.
bool ProfileWindowChecks::SkipMandatoryChecks() const
{
    if (m_w.m_gotoPassengerNoAfterLoad != 0)
        return true;
    if (m_w.GotoRecordNoAfterClose() != 0 && m_w.GotoFormAfterClose() != TravelerFormClass)
        return true;
    // The status comes from the combo box, so a change to Inactive counts before it is saved.
    // Without a General frame this ground does not apply and the checks run.
    const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    return general && general->cbStatus->currentIndex() == 1;
}

// Gives null when the General frame or its rules source is missing, or when the type is outside 1
// to 6; callers take null as "no rules" and pass. The range test must stay ahead of the cast to
// TProfType. The pointer refers to an object held elsewhere, so callers must not delete it.
const TProfManditoryField *ProfileWindowChecks::mandatoryRules(int profType) const
{
    const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    TdmProfileMandatoryClient *rules = general ? general->Sources().rules : nullptr;
    if (!rules || profType < 1 || profType > 6)
        return nullptr;
    return &rules->GetProfMandatory(TProfType(profType));
}

// A traveler window without changes is closed here and the save goes on. One with changes, or a
// form that is not a TfmKSBase and so cannot be asked, stops the save, and the user is taken to it
// after the message.
bool ProfileWindowChecks::travelerFormBlocksSave()
{
    if (!m_w.m_travelerForm)
        return false;
    auto *traveler = qobject_cast<TfmKSBase *>(m_w.m_travelerForm.data());
    if (traveler && !traveler->RecordChanged()) {
        traveler->close();
        return false;
    }
    MessagePresenter::instance().showInformation(
        &m_w, LookupString(QStringLiteral("TRAVELERWINDOWOPENMSG"), QStringLiteral("A Traveler window is still open.")));
    m_w.GoToTravelerForm();
    return true;
}

// Does not consult SkipMandatoryChecks, so a changed traveler window stops the save even for an
// Inactive profile.
bool ProfileWindowChecks::CheckTravelerWindows(int)
{
    return !travelerFormBlocksSave();
}

// The skip test stands first, so the address lookup is not made when the checks are off.
bool ProfileWindowChecks::CheckPrimaryAddress(int)
{
    if (SkipMandatoryChecks() || m_w.dmProfile()->CheckHavePrimaryAddr())
        return true;
    MessagePresenter::instance().showInformation(
        &m_w, LookupString(QStringLiteral("MARKPRIMARYADDRESSMSG"),
                           QStringLiteral("Please mark an address as primary before saving.")));
    return false;
}

bool ProfileWindowChecks::CheckXMLExportFolder(int)
{
    const TKSGlobalSettings *settings = m_w.Context().globalSettings;
    const TKSEnvironment *environment = m_w.Context().environment;
    const QString type = m_w.ProfileType();
    if (SkipMandatoryChecks() || !settings || !environment
        || settings->DBCountryCode() != TCountryCodeType::Ver_Australia || !environment->EnableXMLProfExp
        || m_w.WhatChanged.isEmpty() || !(type == u"C" || type == u"I" || type == u"V"))
        return true;
    const QString folder = environment->XMLProfExpDir;
    // Stays false for an empty or missing folder, so those cases end in the same message as a
    // folder that refuses the file.
    bool writable = false;
    if (!folder.isEmpty() && QDir(folder).exists()) {
        // Creating a real file tests the folder more surely than reading its permissions. The
        // record number goes into the name, so record 42 probes with prof42_test.tmp, and the file
        // is removed once it has opened.
        QFile probe(QDir(folder).filePath(QStringLiteral("prof%1_test.tmp").arg(m_w.RecordNo())));
        writable = probe.open(QIODevice::WriteOnly);
        if (writable) {
            probe.close();
            probe.remove();
        }
    }
    if (writable)
        return true;
    MessagePresenter::instance().showInformation(
        &m_w, LookupString(QStringLiteral("CANNOTWRITEXMLDIRMSG"),
                           QStringLiteral("Cannot save profile! Unable to write XML to directory"))
                  + QStringLiteral(" \"") + folder + u'"');
    return false;
}

// A hidden General tab passes, since the user could not fill in its fields. A missing frame passes
// too; unlike the checks that call ensureFrame, this one does not create it.
bool ProfileWindowChecks::CheckMandatoryGeneral(int)
{
    if (SkipMandatoryChecks() || !m_w.IsTabVisible(ProfileTabType::ptGeneral))
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    return !general || general->ProcessMandatoryFields();
}

bool ProfileWindowChecks::CheckMandatoryCommunications(int profType)
{
    if (SkipMandatoryChecks() || !m_w.IsTabVisible(ProfileTabType::ptCommunications))
        return true;
    // The tab's frame is made now when it never showed: its primary-entry rules count all the same.
    auto *communications = qobject_cast<TfrProfCommunications *>(m_w.m_tabs->ensureFrame(ProfileTabType::ptCommunications));
    // When a check function is set on the window it replaces the frame's own check entirely, and
    // its answer is final. The frame has been requested by then in either case.
    if (m_w.m_communicationsCheck)
        return m_w.m_communicationsCheck();
    return !communications || communications->ProcessMandatoryFields(profType);
}

// Unlike the neighbouring checks this one does not ask whether the tab is visible or enabled, so
// the remark rules count even when the tab is not on offer.
bool ProfileWindowChecks::CheckMandatoryRemarks(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *remarks = qobject_cast<TfrProfRemarksDSP *>(m_w.m_tabs->ensureFrame(ProfileTabType::ptRemarks));
    return !remarks || remarks->ProcessMandatoryFields();
}

bool ProfileWindowChecks::CheckMandatoryAgencyRemarks(int)
{
    if (SkipMandatoryChecks() || !m_w.IsTabEnabled(ProfileTabType::ptAgencyRemarks))
        return true;
    auto *agencyRemarks = qobject_cast<TfrProfAgencyRemarksDSP *>(m_w.m_tabs->ensureFrame(ProfileTabType::ptAgencyRemarks));
    if (!agencyRemarks)
        return true;
    // The rule is held by the frame, which is why the frame is made first. An empty rule means
    // nothing is demanded.
    const QString rule = agencyRemarks->Rule();
    return rule.isEmpty() || agencyRemarks->ProcessMandatoryFields(rule);
}

bool ProfileWindowChecks::CheckPrimaryAgent(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    // isVisibleTo asks whether the box would show if the General frame did. Plain isVisible would
    // be false whenever another tab is in front, and an unresolved agent would then slip through.
    if (!general || !general->cbPrimaryAgent->isVisibleTo(general) || !general->cbPrimaryAgent->Unresolved())
        return true;
    // While a choice is still under way the save is refused without a message and without changing
    // tabs.
    if (general->cbPrimaryAgent->Choosing())
        return false;
    m_w.GoToTab(ProfileTabType::ptGeneral);
    MessagePresenter::instance().showError(
        &m_w, LookupString(QStringLiteral("NOMATCHINGAGENTPROFILESMSG"), QStringLiteral("No Matching Agent Profiles Found.")));
    return false;
}

// Passes as soon as one code of the rule's category is checked. With none checked, a mandatory
// mark refuses the save, while any other non-empty mark leaves the decision to the user. The codes
// come from the profile's data and not from the tab, so the rule works even if the Marketing tab
// was never opened.
bool ProfileWindowChecks::checkMarketingRule(const TMandatoryField &rule)
{
    const QString mark = rule.OpType();
    if (mark.isEmpty())
        return true;
    const ProfileMarketingCheckList &codes = m_w.dmProfile()->MarketingList();
    for (int i = 0; i < codes.count(); ++i) {
        const ProfileMarketingCheckList::Code &code = codes.at(i);
        if (code.state == ProfileMarketingCheckList::CheckState::csChecked && code.categoryNo == rule.FieldNo())
            return true;
    }
    // The frame serves only to name the category; without it the message shows an empty pair of
    // quotes.
    auto *marketing = qobject_cast<TfrProfMarketingDSP *>(m_w.TabFrame(ProfileTabType::ptMarketing));
    const QString name = u'"' + (marketing ? marketing->CategoryName(rule.FieldNo()) : QString()) + u'"';
    if (mark == ManditoryFields::Mandatory) {
        MessagePresenter::instance().showInformation(
            &m_w, LookupString(QStringLiteral("MARKETINGFIELDMANDATORYMSG"),
                               QStringLiteral("Marketing Field %1 is mandatory. Please select at least one marketing "
                                              "item before saving this record."))
                      .arg(name));
        return false;
    }
    return MessagePresenter::instance().askYesNo(
        &m_w, LookupString(QStringLiteral("MARKETINGFIELDOPTIONALMSG"),
                           QStringLiteral("No items are selected for Marketing Field %1. Save profile anyway?"))
                  .arg(name));
}

// Rules are taken in order and the first refusal ends the loop. With three optional rules unmet,
// answering yes to the first and no to the second opens the Marketing tab, and the third is not
// asked.
bool ProfileWindowChecks::CheckMandatoryMarketing(int profType)
{
    if (SkipMandatoryChecks() || !m_w.IsTabEnabled(ProfileTabType::ptMarketing))
        return true;
    const TProfManditoryField *rules = mandatoryRules(profType);
    if (!rules || rules->Marketing().Count() == 0)
        return true;
    for (int i = 0; i < rules->Marketing().Count(); ++i) {
        if (checkMarketingRule(rules->Marketing().GetItem(i)))
            continue;
        m_w.SetQuickViewActive(false);
        m_w.GoToTab(ProfileTabType::ptMarketing);
        return false;
    }
    return true;
}

bool ProfileWindowChecks::checkMoreFieldRule(const TMandatoryField &rule, TfrProfMoreFieldsDSP &frame)
{
    const QString mark = rule.OpType();
    QComboBox *combo = frame.ComboOf(rule.FieldNo());
    // A category with no combo box on the tab cannot be filled in, so its rule passes instead of
    // blocking the save for good.
    if (!combo || mark.isEmpty() || !combo->currentText().isEmpty())
        return true;
    // The label is looked up only after the combo box was found, so the category is known to have
    // a place on the tab.
    const QString caption = frame.mfMoreFields->Labels(frame.mfMoreFields->IndexOfCatNo(rule.FieldNo()))->text();
    if (mark == ManditoryFields::Mandatory) {
        MessagePresenter::instance().showInformation(
            &m_w, LookupString(QStringLiteral("MOREFIELDMANDATORYMSG"),
                               QStringLiteral("More Field %1 is mandatory and must be completed before saving this "
                                              "record."))
                      .arg(caption));
        return false;
    }
    return MessagePresenter::instance().askYesNo(
        &m_w, LookupString(QStringLiteral("MOREFIELDOPTIONALMSG"),
                           QStringLiteral("No items are selected for More Field %1. Save profile anyway?"))
                  .arg(caption));
}

bool ProfileWindowChecks::CheckMandatoryMoreFields(int profType)
{
    if (SkipMandatoryChecks() || !m_w.IsTabEnabled(ProfileTabType::ptMoreFields))
        return true;
    const TProfManditoryField *rules = mandatoryRules(profType);
    if (!rules || rules->MoreFields().Count() == 0)
        return true;
    // The values are read from the tab's boxes, so the frame must exist even if the user never
    // opened it. The rules are counted first, which spares making it when there are none.
    auto *frame = qobject_cast<TfrProfMoreFieldsDSP *>(m_w.m_tabs->ensureFrame(ProfileTabType::ptMoreFields));
    if (!frame)
        return true;
    for (int i = 0; i < rules->MoreFields().Count(); ++i) {
        if (checkMoreFieldRule(rules->MoreFields().GetItem(i), *frame))
            continue;
        m_w.SetQuickViewActive(false);
        m_w.GoToTab(ProfileTabType::ptMoreFields);
        return false;
    }
    return true;
}

// Refuses by throwing, never by returning false: an exception carries the reason to the caller. An
// empty ID passes, and so does one that no other profile holds. For a duplicate, the window's
// setting decides between a flat refusal and a question to the user.
bool ProfileWindowChecks::CheckInterfaceID(int)
{
    if (SkipMandatoryChecks())
        return true;
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    if (!general)
        return true;
    const QString id = general->edInterfaceID->text();
    if (id.isEmpty())
        return true;
    // A duplicate the profile already had when it was stored is not raised again.
    DataSet &main = m_w.dmProfile()->GetMainQueryDataset();
    // A new record has no stored ID to compare with, and fieldByName needs an open dataset, so
    // both are settled before the field is read.
    if (!m_w.IsNewRecord() && main.isActive() && !main.isEmpty()) {
        const Field &stored = main.fieldByName(QStringLiteral("INTERFACEID"));
        // The old value is preferred because the field itself may already hold the edit. If A1 was
        // loaded and the box still says A1, the lookup is skipped; once it says B2, B2 is looked
        // up.
        const QVariant loaded = stored.oldValue().isValid() ? stored.oldValue() : stored.value();
        if (loaded.toString() == id)
            return true;
    }
    if (!m_w.dmProfile()->CheckInterfaceIDExists(id, m_w.ProfileType(), m_w.RecordNo()))
        return true;
    QString message;
    m_w.DuplicateInterfaceIDMessage(general->GetProfTypeChar(), id, message);
    // The setting is a callable that may be unset, so it is tested before it is called. Unset
    // counts as "not required" and leads to the question below.
    if (m_w.Context().uniqueInterfaceIDRequired && m_w.Context().uniqueInterfaceIDRequired()) {
        m_w.SetQuickViewActive(false);
        throw Exception(message);
    }
    if (!MessagePresenter::instance().askYesNo(
            &m_w, message + QLatin1Char('\r') + LookupString(QStringLiteral("SAVEANYWAY"), QStringLiteral("Save anyway?")))) {
        m_w.SetQuickViewActive(false);
        throw Exception(LookupString(QStringLiteral("SAVECANCELEDBYUSER"), QStringLiteral("Save canceled by user")));
    }
    return true;
}

