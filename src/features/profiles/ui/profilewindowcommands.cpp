// The profile window's toolbar: which commands show and are enabled, and what each does.

#include "features/profiles/ui/profilewindowcommands.h"

#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/profilewindowtabs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/profilequickviewpanel.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

namespace {

using Button = ProfileToolBar::Button;

// Matches one-letter types only: with "IC", the types "I" and "C" match, while an empty type or
// the whole text "IC" does not. The size test also guards the at(0).
bool oneOf(const QString &type, const char *letters)
{
    return type.size() == 1 && QLatin1String(letters).contains(type.at(0));
}

} // namespace

bool ProfileWindowCommands::IsQuickViewAllowed() const
{
    const TLoginSecurity *login = m_w.Context().login;
    if (!login)
        return false;
    const QString type = m_w.ProfileType();
    if (type == u"I" || type == u"L")
        return login->IndProfTabs().contains(ProfileTabType::ptQuickView);
    if (type == u"C")
        return login->ComProfTabs().contains(ProfileTabType::ptQuickView);
    return false;
}

// Decides by profile type, tabs and record state which buttons exist for this profile;
// enableToolButtons decides separately whether they can be pressed.
void ProfileWindowCommands::UpdateToolbarVisibility()
{
    const QString type = m_w.ProfileType();
    const ProfileTabTypes tabs = m_w.ProfileTabs();
    const bool activities = tabs.contains(ProfileTabType::ptActions);
    const struct
    {
        Button button;
        bool visible;
    } rules[] = {
        {Button::LaunchWebsite, oneOf(type, "VSO")},
        {Button::CreateReminder, activities},
        {Button::CreateNote, activities},
        {Button::CreateMailer, activities},
        {Button::CreateResCard, tabs.contains(ProfileTabType::ptResCards)},
        {Button::Receipt, oneOf(type, "IC")},
        {Button::PrintProfDet, true},
        {Button::Label, !m_w.IsNewRecord()},
        {Button::DocTemp, true},
        {Button::PNR, oneOf(type, "IC")},
        {Button::Email, true},
        {Button::QuickViewTool, IsQuickViewAllowed()},
    };
    for (const auto &rule : rules)
        m_w.m_toolBar->button(rule.button)->setVisible(rule.visible);
    // Must follow the loop, because the arrangement skips hidden buttons and closes the gaps they
    // leave. Without an environment the small size is used.
    m_w.m_toolBar->ArrangeToolButtons(m_w.Context().environment && m_w.Context().environment->UseBigToolBtns);
}

// A command is enabled when the profile is stored, the login permits it and an opener for it has
// been supplied. A login that may add notes still gets a disabled Note button while no activity
// opener is set.
void ProfileWindowCommands::enableToolButtons()
{
    const TLoginSecurity *login = m_w.Context().login;
    const ProfileCommandOpeners &openers = ProfileCommandOpeners::instance();
    // Requires an open main dataset as well as an existing record, so the buttons stay off until
    // the profile has loaded.
    const bool saved = !m_w.IsNewRecord() && m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive();
    // Holds the null test for the login. It must stay the first operand in the rows below, which
    // dereference login right after it.
    const bool rights = saved && login;
    const struct
    {
        Button button;
        bool enabled;
    } rules[] = {
        {Button::LaunchWebsite, saved},
        {Button::CreateReminder, rights && login->AddReminderEnabled() && openers.activity},
        {Button::CreateNote, rights && login->AddNoteEnabled() && openers.activity},
        {Button::CreateMailer, rights && login->AddMailerEnabled() && openers.activity},
        {Button::CreateResCard, rights && login->AddResCardEnabled() && TfrProfResCardsDSP::GetRescardCreator()},
        {Button::Receipt, rights && !login->DisableAbilitytoIssueReceipt() && openers.receipt},
        {Button::PrintProfDet,
         rights && (login->ClientSurveyRepEnabled() || login->ProfDetailRepEnabled()) && openers.profileReport},
        {Button::Label, saved && openers.label},
        {Button::DocTemp, saved && openers.letter},
        {Button::PNR, rights && login->PNREnabled() && openers.pnrMerge},
        {Button::Email, rights && login->EmailEnabled() && openers.email},
        {Button::QuickViewTool, saved},
    };
    for (const auto &rule : rules)
        m_w.m_toolBar->button(rule.button)->setEnabled(rule.enabled);
}

// True means refused and the user already told, so callers simply stop.
bool ProfileWindowCommands::refuseNewProfile()
{
    if (!m_w.IsNewRecord())
        return false;
    MessagePresenter::instance().showInformation(
        &m_w, LookupString(QStringLiteral("APPLYNEWPROFILEFIRSTMSG"), QStringLiteral("Apply changes to new profile first")));
    return true;
}

// The result says whether the command may go on, not whether anything was saved. Answering no to
// the question also gives true: the command runs and the edits stay pending. Only a save that
// fails or throws gives false.
bool ProfileWindowCommands::saveBeforeCommand()
{
    if (!m_w.RecordChanged())
        return true;
    if (!MessagePresenter::instance().askYesNo(
            &m_w, LookupString(QStringLiteral("SAVEPROFILECHANGESQUESTION"), QStringLiteral("Save changes to profile?"))))
        return true;
    // A failed save is reported here and turned into false, so the command is dropped with a
    // single message.
    try {
        if (!m_w.ApplyChanges())
            return false;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_w, error.message());
        return false;
    }
    m_w.LoadPreviewPanel();
    // Reached only after a successful save. Clearing the mark keeps the next command from asking
    // about the same changes again.
    m_w.SetRecordChanged(false);
    return true;
}

// Asks only when the open balance is above the limit, and the user may still go on. A new profile,
// prompting switched off, and a limit that is null, zero or negative all pass without a question.
bool ProfileWindowCommands::creditLimitAllowsContinue()
{
    const TKSGlobalSettings *settings = m_w.Context().globalSettings;
    if (m_w.IsNewRecord() || !settings || !settings->CreditLimitPrompting() || !m_w.dmProfile())
        return true;
    const Field *limitField = m_w.dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::CreditLimit);
    if (!limitField || limitField->isNull())
        return true;
    const qint64 limit = limitField->asCurrency().toCents();
    // Amounts are compared in whole cents. A limit of 500.00 is 50000; a balance of 50000 leaves 0
    // and passes, while 62000 leaves -12000 and brings up the question.
    if (limit <= 0 || limit - m_w.ProfileOpenBalance() >= 0)
        return true;
    return MessagePresenter::instance().askYesNo(
        &m_w, LookupString(QStringLiteral("CREDITLIMITEXCEEDEDMSG"), QStringLiteral("This profile has exceeded their credit limit."))
                  + QStringLiteral("\r\n") + LookupString(QStringLiteral("CONTINUEMSG"), QStringLiteral("Continue?")));
}

// Gives -1 when there is no profile data, no passenger field or a null value; the label and letter
// openers receive that number as it is.
qint64 ProfileWindowCommands::profilePassengerNo() const
{
    if (!m_w.dmProfile())
        return -1;
    const Field *passenger = m_w.dmProfile()->GetMainQueryDataset().findField(ProfilesTables::PassengerCols::PassengerNo);
    return passenger && !passenger->isNull() ? passenger->asLargeInt() : -1;
}

// Serves both the toolbar button and a paste button, told apart by the sender's object name. The
// creator is tested first, so the user is not questioned about a command that cannot run.
void ProfileWindowCommands::btnCreateResCardClick(QWidget *sender)
{
    const RescardCreator &creator = TfrProfResCardsDSP::GetRescardCreator();
    if (!creator || refuseNewProfile() || !creditLimitAllowsContinue())
        return;
    // Stays -1 for a new, empty res card; only a paste replaces it with a record number.
    qint64 copyFrom = -1;
    if (sender && sender->objectName() == QLatin1String("btnPaste")) {
        // Paste copies the clipboard's res card; anything else on the clipboard gives no res card.
        const TKSGlobalSettings *clipboard = m_w.Context().globalSettings;
        if (!clipboard || clipboard->CopyTable != TCopyTable::ctResCard)
            return;
        copyFrom = clipboard->CopyRecNo;
    }
    // The new res card refreshes the Res Cards tab, so the tab exists first.
    m_w.m_tabs->ensureFrame(ProfileTabType::ptResCards);
    creator(&m_w, copyFrom);
}

// Runs the command behind a toolbar button. Commands differ in how they treat unsaved work:
// activities, res cards and receipts refuse a new profile, while printing, labels, letters, PNR
// and e-mail offer to save first. An Exception thrown by a command or its opener ends in one
// message here and does not reach the event loop.
void ProfileWindowCommands::RunToolCommand(ProfileToolBar::Button which, QWidget *sender)
{
    const ProfileCommandOpeners &openers = ProfileCommandOpeners::instance();
    // Shared by reminder, note and mailer, which differ only in the kind passed on. The references
    // captured are used before this method returns.
    const auto activity = [&](ProfileCommandOpeners::ActivityKind kind) {
        if (!refuseNewProfile() && openers.activity)
            openers.activity(&m_w, kind, m_w.RecordNo());
    };
    // Reads the edit box, so a name typed but not yet saved is the one passed on. Without a
    // General frame it is empty.
    const auto profileName = [this] {
        const auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
        return general ? general->edProfileName->text() : QString();
    };
    try {
        switch (which) {
        case Button::LaunchWebsite: {
            const QString address = m_w.GetPrimaryCommValue(4, true);
            if (!m_w.TabFrame(ProfileTabType::ptGeneral) || address.isEmpty())
                break;
            // A supplied web page opener takes precedence; otherwise the system's browser gets the
            // address. fromUserInput accepts one typed without a scheme.
            if (openers.webPage)
                openers.webPage(&m_w, address);
            else
                QDesktopServices::openUrl(QUrl::fromUserInput(address));
            break;
        }
        case Button::CreateReminder:
            activity(ProfileCommandOpeners::ActivityKind::Reminder);
            break;
        case Button::CreateNote:
            activity(ProfileCommandOpeners::ActivityKind::Note);
            break;
        case Button::CreateMailer:
            activity(ProfileCommandOpeners::ActivityKind::Mailer);
            break;
        case Button::CreateResCard:
            btnCreateResCardClick(sender);
            break;
        case Button::Receipt:
            if (!refuseNewProfile() && openers.receipt)
                openers.receipt(&m_w, m_w.RecordNo(), profileName(), m_w.ProfileType(),
                                m_w.dmProfile()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::Misc1).asString());
            break;
        case Button::PrintProfDet:
            if (openers.profileReport && saveBeforeCommand())
                openers.profileReport(&m_w, m_w.RecordNo());
            break;
        case Button::Label:
            // The order of the tests matters: the opener runs only after the save question lets
            // the command go on, and the message appears only when the opener itself returns
            // false.
            if (openers.label && saveBeforeCommand() && !openers.label(&m_w, m_w.RecordNo(), profilePassengerNo()))
                MessagePresenter::instance().showError(
                    &m_w, LookupString(QStringLiteral("NODEFAULTLABELMSG"),
                                       QStringLiteral("Default Label not found. Please set-up default Label at Global "
                                                      "Defaults - Label Setup.")));
            break;
        case Button::DocTemp:
            if (openers.letter && saveBeforeCommand())
                openers.letter(&m_w, m_w.RecordNo(), profilePassengerNo());
            break;
        case Button::PNR:
            // The save question comes before the credit limit question, and declining the latter
            // does not undo the save.
            if (openers.pnrMerge && saveBeforeCommand() && creditLimitAllowsContinue())
                openers.pnrMerge(
                    &m_w, m_w.RecordNo(),
                    m_w.dmProfile()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString());
            break;
        case Button::Email:
            if (openers.email && saveBeforeCommand())
                openers.email(&m_w, profileName(), m_w.RecordNo(), m_w.dmProfile()->dsProfileCommun());
            break;
        case Button::QuickViewTool:
            m_w.m_quickView->ToolButtonClicked();
            break;
        }
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_w, error.message());
    }
}
