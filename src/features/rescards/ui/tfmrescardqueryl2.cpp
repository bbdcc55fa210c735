/*
 * Runs the level-2 res card query dialog by filling two filter frames, one for the res card and
 * one for its profile, and passing their criteria on to the query buffer. The res card frame is
 * built on first use, whether its tab is opened, a stored query is read or a level-1 choice is
 * decoded. Both ways of filling the form begin with a reset and end by saving the frames to the
 * buffer. ProcessMyLogin holds the agent criterion to what the login may see and throws when a
 * query asks for an agent outside that.
 */
#include "features/rescards/ui/tfmrescardqueryl2.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardmanagerquerybuffer.h"
#include "features/profiles/client/profilecriteriaframe.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/rescards/ui/tfrproffilterrescard.h"
#include "features/rescards/ui/tfrrescardquerylevel1.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Points at the cache's own login, not at a copy; null when there is no cache or its login is not
// available.
const TLoginSecurity *resL2FormLogin()
{
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLogin() : nullptr;
}

// Blank text gives 0, and so does text that is not a number, because toLongLong answers 0 on
// failure. resL2SetProfile takes 0 as no profile and empties the edit.
qint64 resL2Number(const QString &value)
{
    return value.trimmed().isEmpty() ? 0 : value.trimmed().toLongLong();
}

// Text without an exact match gives index -1, which leaves nothing selected instead of keeping the
// former item.
void resL2ExactItem(QComboBox &combo, const QString &value)
{
    combo.setCurrentIndex(combo.findText(value, Qt::MatchExactly));
}

/// Sets a profile edit that may be fixed to the login's agent.
void resL2SetProfile(TVLProfileEdit &edit, qint64 profileNo)
{
    // The former state is remembered and put back, so a fixed edit stays fixed and an open one
    // stays open.
    const bool readOnly = edit.isReadOnly();
    edit.setReadOnly(false);
    if (profileNo > 0)
        edit.SetProfileNo(profileNo);
    else
        edit.SetText(QString());
    edit.setReadOnly(readOnly);
}

} // namespace

std::unique_ptr<TManagerQueryBuffer> NewRescardManagerQueryBuffer(const TLoginSecurity *login)
{
    ManagerLogin managerLogin = QueryManagerLoginOf(login);
    // Without a cache the buffer is still made, with the categories that QueryManagerLoginOf left
    // in the login.
    if (TKSCache *cache = Cache())
        managerLogin.resCardMoreFieldCategories = RescardMoreFieldCategories(*cache);
    return std::make_unique<TRescardManagerQueryL3Buffer>(managerLogin);
}

TfmResCardQueryL2::TfmResCardQueryL2(QWidget *parent, const TLoginSecurity *login,
                                     const ResCardFilterSources *resCardSources)
    : ProfileRecordQueryL2(parent, login ? login : resL2FormLogin())
{
    // The struct itself is copied, because it is used later, when the frame is built. It must be
    // set before the first call of frProfFilterResCard1.
    if (resCardSources)
        m_resCardSources = *resCardSources;
    setObjectName(QStringLiteral("fmResCardQueryL2"));
    setWindowTitle(tr("Res Card Query Level 2"));
    tabResCards = AddRecordTabs(QStringLiteral("tabResCards"), tr("Res Card"));
    pcTabs->setCurrentWidget(tabResCards);
}

TfmResCardQueryL2::~TfmResCardQueryL2() = default;

TfrProfFilterResCard *TfmResCardQueryL2::frProfFilterResCard1()
{
    // The QPointer turns null if the frame is deleted, and the next call then builds a new one.
    // The sources go in before the frame joins the form.
    if (!m_resCardFrame) {
        auto *frame = new TfrProfFilterResCard;
        if (m_resCardSources)
            frame->SetSources(*m_resCardSources);
        m_resCardFrame = static_cast<TfrProfFilterResCard *>(AddFilterFrame(frame, tabResCards));
    }
    return m_resCardFrame;
}

void TfmResCardQueryL2::ShowActiveTab(QWidget *tabSheet)
{
    if (tabSheet == tabResCards)
        frProfFilterResCard1();
    else if (tabSheet == tabProfile)
        frProfFilterGenInfo1();
}

void TfmResCardQueryL2::InitControls()
{
    TfmBaseQueryL2::InitControls();
    StyleTabs(QStringLiteral("#CCDDD1"), QStringLiteral("#176332"));
}

std::unique_ptr<TManagerQueryBuffer> TfmResCardQueryL2::CreateQueryBuffer()
{
    return NewRescardManagerQueryBuffer(m_login);
}

void TfmResCardQueryL2::ProcessMyLogin()
{
    TfmBaseQueryL2::ProcessMyLogin();
    TfrProfFilterResCard *rc = frProfFilterResCard1();
    frProfFilterGenInfo1();
    if (!m_login || !m_login->ViewOwnResCardsOnly())
        return;
    // With a single agent the edit is set to that agent and locked, which replaces an agent
    // brought in by a stored query. With several agents the edit stays open and the check below
    // decides.
    if (!m_login->HasMultipleAgentsAllowed()) {
        resL2SetProfile(*rc->cbAgent, m_login->SingleAgentAllowedValue());
        rc->cbAgent->setReadOnly(true);
        rc->cbAgent->setEnabled(false);
    }
    // An invalid edit counts as agent 0, which is not checked. If the login may access agents 12
    // and 15, agent 20 empties the form and throws.
    const qint64 agent = rc->cbAgent->IsInvalid() ? 0 : rc->cbAgent->Value();
    if (agent > 0 && !m_login->CanAccessAgent(agent)) {
        resL2SetProfile(*rc->cbAgent, 0);
        ResetForm();
        throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
    }
}

void TfmResCardQueryL2::ReadControlsFromDataset(DataSet &controls)
{
    ResetForm();
    // Group 3 belongs to the profile frame and group 6 to the res card frame; other groups get no
    // frame.
    ReadFramesOfGroups(controls, [this](int thousand) -> TfrBaseFilter * {
        return thousand == 3   ? static_cast<TfrBaseFilter *>(frProfFilterGenInfo1())
               : thousand == 6 ? static_cast<TfrBaseFilter *>(frProfFilterResCard1())
                               : nullptr;
    });
    // Runs after the stored values are in, so the login's limits apply to them, and before the
    // buffer is filled, so a refused agent throws before it gets there.
    ProcessMyLogin();
    SaveFramesToBuffer();
}

void TfmResCardQueryL2::DecodeLevel1Query(const QString &fieldName1, const QString &fieldValue1,
                                          const QString &fieldName2, const QString &fieldValue2)
{
    ResetForm();
    DecodeLevel1Field(fieldName1, fieldValue1);
    // When both choices name the same field, the second is skipped and the first one's value
    // stands.
    if (fieldName2 != fieldName1)
        DecodeLevel1Field(fieldName2, fieldValue2);
    SaveFramesToBuffer();
}

// The field is recognised by its caption, so the caller must pass the same text that FieldCaption
// gives. A caption that matches no branch changes nothing.
void TfmResCardQueryL2::DecodeLevel1Field(const QString &fieldName, const QString &value)
{
    using L1 = TfrResCardQueryLevel1;
    TfrProfFilterResCard &r = *frProfFilterResCard1();
    const auto is = [&fieldName](L1::Field field) { return fieldName == L1::FieldCaption(field); };
    if (is(L1::fRecordNumber)) {
        // The value holds one or two records parted by a carriage return, each with its number
        // before the first tab. From "100", tab, "A", carriage return, "200", tab, "B" come 100 as
        // the start and 200 as the end; without a carriage return the end is left empty.
        const qsizetype cr = value.indexOf(u'\r');
        r.neResCardRecNoFrom->setText(value.section(u'\t', 0, 0));
        r.neResCardRecNoTo->setText(cr < 0 ? QString() : value.mid(cr + 1).section(u'\t', 0, 0));
    } else if (is(L1::fAgentName)) {
        resL2SetProfile(*r.cbAgent, resL2Number(value));
    } else if (is(L1::fVendor)) {
        resL2SetProfile(*r.vlVendor, resL2Number(value));
    } else if (is(L1::fClient)) {
        // The profile number is passed on only when the frame offers ProfileCriteriaFrame;
        // otherwise the choice is ignored.
        if (auto *profile = dynamic_cast<ProfileCriteriaFrame *>(frProfFilterGenInfo1()))
            profile->SearchProfile(resL2Number(value));
    } else if (is(L1::fTravelerName)) {
        r.edPassName->setText(value);
    } else if (fieldName == LookupString(QStringLiteral("TEXT_PROFILENAME"), QStringLiteral("Profile Name"))) {
        // Nothing on the level-2 form answers it.
    } else if (is(L1::fTripName)) {
        r.edTripName->setText(value);
    } else if (is(L1::fStatus)) {
        resL2ExactItem(*r.cbStatus, value);
    } else if (is(L1::fResCycle)) {
        ComboBoxFuncs::SelectComboItemByText(r.cbResCycle, value, false);
    } else if (is(L1::fMarketingSource)) {
        ComboBoxFuncs::SelectComboItemByText(r.cbSource, value, false);
    } else if (is(L1::fLocatorNo)) {
        r.edTripLocator->setText(value);
    } else if (is(L1::fGroupName)) {
        ComboBoxFuncs::SelectComboItemByText(r.cbGroup, value, false);
    } else if (is(L1::fDestination)) {
        ComboBoxFuncs::SelectComboItemByText(r.cbRegionOfTrip, value, false);
    } else if (is(L1::fRegion)) {
        resL2ExactItem(*r.cbRegion, value);
    }
}

void TfmResCardQueryL2::FillCommentsFrameOrder(QStringList &order)
{
    order << QStringLiteral("TfrProfFilterResCard") << QStringLiteral("TfrProfFilterGenInfo");
}

void TfmResCardQueryL2::GetAllRecordsComment(QString &text)
{
    text = tr("All Res Cards");
}
