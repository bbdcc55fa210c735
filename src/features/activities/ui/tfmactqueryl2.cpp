/*
 * Runs the level-2 activity query dialog, with one frame for the activity's criteria and one for
 * its profile's, and offers it to other screens through ActivityFilterForms. Criteria come from
 * the user, from a stored query (ReadControlsFromDataset) or from a level-1 choice
 * (DecodeLevel1Query); the last two reset the form first and save the frames to the query buffer
 * at the end. ProcessMyLogin then narrows the controls to what the login may see, so code that
 * loads criteria must run it afterwards.
 */
#include "features/activities/ui/tfmactqueryl2.h"

#include "features/activities/client/activityfilterforms.h"
#include "features/activities/ui/activityfilterchoices.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/actmanagerquerybuffer.h"
#include "features/profiles/client/profilecriteriaframe.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/activities/ui/tfrproffilteractivity.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Answers null while there is no cache; the constructor turns to it only when the caller passes no
// login.
const TLoginSecurity *actFormLogin()
{
    TKSCache *cache = Cache();
    return cache ? &cache->MyLogin() : nullptr;
}

const QString Sysdba = QStringLiteral("SYSDBA");

// An editable box takes any text. A fixed list selects the entry that matches without regard to
// case, and no entry at all when none matches.
[[maybe_unused]] void setUserNameText(QComboBox &combo, const QString &text)
{
    if (combo.isEditable())
        combo.setEditText(text);
    else
        combo.setCurrentIndex(combo.findText(text, Qt::MatchFixedString));
}

} // namespace

TfmActQueryL2::KindChoice TfmActQueryL2::DecodeActivityKind(const QString &kind)
{
    const QString &open = ActivityFilterChoices::NotCompletedText();
    const QString &closed = ActivityFilterChoices::CompletedText();
    struct Row
    {
        QString kind;
        bool notes, reminders, mailers;
        QString completed;
        bool alarm;
    };
    // The kinds are compared as translated texts, so the caller's text must be in the same
    // language. An empty completed text stands for either state: "All Reminders" sets it so, while
    // "Open Reminders with Alarms" checks reminders and the alarm and takes the not-completed
    // text.
    const Row rows[] = {
        {tr("Notes and Open Reminders"), true, true, false, open, false},
        {tr("Notes and Closed Reminders"), true, true, false, closed, false},
        {tr("All Notes and All Reminders"), true, true, false, {}, false},
        {tr("All Notes"), true, false, false, {}, false},
        {tr("Open Reminders Only"), false, true, false, open, false},
        {tr("Open Reminders with Alarms"), false, true, false, open, true},
        {tr("Closed Reminders Only"), false, true, false, closed, false},
        {tr("All Reminders"), false, true, false, {}, false},
        {tr("Mailers w/o Responses"), false, false, true, open, false},
        {tr("Mailers w/ Responses"), false, false, true, closed, false},
        {tr("All Mailers"), false, false, true, {}, false},
        {tr("All Notes, Reminders, and Mailers"), true, true, true, {}, false},
    };
    // The result is filled by position in KindChoice's order, where the alarm comes before the
    // completed text, unlike in Row. A bool moved in either struct would still compile but check
    // the wrong box.
    for (const Row &row : rows)
        if (row.kind == kind)
            return {true, row.notes, row.reminders, row.mailers, row.alarm, row.completed};
    return {};
}

TfmActQueryL2::TfmActQueryL2(QWidget *parent, const TLoginSecurity *login)
    : ProfileRecordQueryL2(parent, login ? login : actFormLogin())
{
    setObjectName(QStringLiteral("fmActQueryL2"));
    setWindowTitle(tr("Activity Query Level 2"));
    tabActivity = AddRecordTabs(QStringLiteral("tabActivity"), tr("Activity"));
}

TfmActQueryL2::~TfmActQueryL2() = default;

bool TfmActQueryL2::isSysdba() const
{
    return m_login && m_login->LoginName().toUpper() == Sysdba;
}

TfrBaseFilter *TfmActQueryL2::frProfFilterActivity1()
{
    // The frame is made on first use. The QPointer turns null if the frame is destroyed, and the
    // next call then builds a new one.
    if (!m_activityFrame)
        m_activityFrame = static_cast<TfrBaseFilter *>(AddFilterFrame(new TfrProfFilterActivity, tabActivity));
    return m_activityFrame;
}

void TfmActQueryL2::ShowActiveTab(QWidget *tabSheet)
{
    if (tabSheet == tabActivity)
        frProfFilterActivity1();
    else if (tabSheet == tabProfile)
        frProfFilterGenInfo1();
}

void TfmActQueryL2::InitControls()
{
    TfmBaseQueryL2::InitControls();
    StyleTabs(QStringLiteral("#F6F6CF"), QStringLiteral("#DDBF00"));
}

std::unique_ptr<TManagerQueryBuffer> TfmActQueryL2::CreateQueryBuffer()
{
    return std::make_unique<TActManagerQueryL3Buffer>(QueryManagerLoginOf(m_login));
}

void TfmActQueryL2::ClearForm()
{
    TfmBaseQueryL2::ClearForm();
    // The profile's criteria take part only when the user gives one: the Profile tab starts without a status.
    if (auto *profile = dynamic_cast<ProfileCriteriaFrame *>(frProfFilterGenInfo1()))
        profile->StartWithoutStatus();
}

void TfmActQueryL2::ProcessMyLogin()
{
    TfmBaseQueryL2::ProcessMyLogin();
    frProfFilterActivity1();
    auto *gi = dynamic_cast<ProfileCriteriaFrame *>(frProfFilterGenInfo1());
    if (!m_login || isSysdba())
        return;
    // With 1 the login name is filled in and locked against both editing and focus; with 2 the
    // limit is on the profile's primary agent instead. Other values leave the controls as they
    // are.
    const int own = m_login->ViewOwnActivitiesOnly();
    if (own == 1)
        if (auto *activity = qobject_cast<TfrProfFilterActivity *>(frProfFilterActivity1())) {
            setUserNameText(*activity->cbUserName, m_login->LoginName());
            activity->cbUserName->setEnabled(false);
            activity->cbUserName->setFocusPolicy(Qt::NoFocus);
        }
    if (own != 2 || !gi)
        return;
    if (!m_login->HasMultipleAgentsAllowed())
        gi->FixPrimaryAgent(m_login->SingleAgentAllowedValue());
    // A login with several agents keeps its choice of agent, so a loaded query may name one it
    // cannot access. That agent is cleared and the form reset before the exception, so the refused
    // value does not stay. Zero or less counts as no agent and passes.
    const qint64 agent = gi->PrimaryAgent();
    if (agent > 0 && !m_login->CanAccessAgent(agent)) {
        gi->ClearPrimaryAgent();
        ResetForm();
        throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
    }
}

void TfmActQueryL2::SaveFrameToBuffer(TfrBase *frame)
{
    if (m_genInfoFrame && frame == static_cast<TfrBase *>(m_genInfoFrame.data())) {
        // The profile part is marked as used only when its frame yields at least one filter line;
        // 0 means it gives none.
        QStringList lines;
        m_genInfoFrame->FiltersToStrings(lines);
        if (auto *gi = dynamic_cast<TProfGenInfoTabBuffer2 *>(
                QueryBuffer().GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2"))))
            gi->mainFilterType = lines.isEmpty() ? 0 : 1;
    }
    TfmBaseQueryL2::SaveFrameToBuffer(frame);
}

void TfmActQueryL2::ReadControlsFromDataset(DataSet &controls)
{
    ResetForm();
    ReadFramesOfGroups(controls, [this](int thousand) -> TfrBaseFilter * {
        return thousand == 1   ? frProfFilterActivity1()
               : thousand == 3 ? static_cast<TfrBaseFilter *>(frProfFilterGenInfo1())
                               : nullptr;
    });
    // This check must come before ProcessMyLogin, which would overwrite the name and hide the
    // difference. For the login ANNA a stored "Anna" passes, while "BOB" is set back to ANNA and
    // refused before anything is saved to the buffer.
    if (m_login && !isSysdba() && m_login->ViewOwnActivitiesOnly() == 1)
        if (auto *activity = qobject_cast<TfrProfFilterActivity *>(frProfFilterActivity1());
            activity && activity->cbUserName->currentText().toUpper() != m_login->LoginName().toUpper()) {
            setUserNameText(*activity->cbUserName, m_login->LoginName());
            throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
        }
    ProcessMyLogin();
    SaveFramesToBuffer();
}

void TfmActQueryL2::DecodeLevel1Query(const QString &userName, const QString &kind, const QString &fromDate,
                                      const QString &toDate)
{
    ResetForm();
    const KindChoice choice = DecodeActivityKind(kind);
    if (auto *activity = qobject_cast<TfrProfFilterActivity *>(frProfFilterActivity1())) {
        setUserNameText(*activity->cbUserName, userName);
        activity->deFromActDate->setText(fromDate);
        activity->deToActDate->setText(toDate);
        // An unknown kind leaves the type boxes as ResetForm set them; the name and dates are
        // still taken over.
        if (choice.matched) {
            activity->chNotes->setChecked(choice.notes);
            activity->chReminder->setChecked(choice.reminders);
            activity->chMailer->setChecked(choice.mailers);
            activity->chSetAlarm->setChecked(choice.alarm);
            activity->cbCompleted->setCurrentIndex(
                choice.completed.isEmpty() ? 0 : activity->cbCompleted->findText(choice.completed, Qt::MatchExactly));
        }
    }
    SaveFramesToBuffer();
}

void TfmActQueryL2::FillCommentsFrameOrder(QStringList &order)
{
    order << QStringLiteral("TfrProfFilterActivity") << QStringLiteral("TfrProfFilterGenInfo");
}

void TfmActQueryL2::GetAllRecordsComment(QString &text)
{
    text = LookupString(QStringLiteral("ALLACTSTEXT"), tr("All Activities"));
}

namespace {

class DialogActivityFilterForms final : public ActivityFilterForms
{
public:
    TfmBaseQueryL2 *NewLevel2Form(QWidget *parent, const TLoginSecurity *login) override
    {
        // A given parent owns the form by Qt's rule; without one the caller must delete it.
        return new TfmActQueryL2(parent, login);
    }
};

DialogActivityFilterForms &activityFilterForms()
{
    // One static object serves both functions below, so its address tells whether this dialog is
    // the one registered.
    static DialogActivityFilterForms forms;
    return forms;
}

} // namespace

void RegisterActivityFilterForms()
{
    ActivityFilterForms::SetInstance(&activityFilterForms());
}

void UnregisterActivityFilterForms()
{
    // Another instance registered in the meantime stays in place.
    if (ActivityFilterForms::Instance() == &activityFilterForms())
        ActivityFilterForms::SetInstance(nullptr);
}
