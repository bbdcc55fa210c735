/*
 * Drives the tool bar of a profile window and checks which buttons are hidden, disabled or
 * enabled, how they are placed, and what a command hands on. The fixture puts recording lambdas
 * into the shared ProfileCommandOpeners object, so a command appends a line of text to a list
 * instead of opening a window. A test seeds a profile row, opens a window on it, then reads the
 * bar or runs a command and compares the list or the presenter's messages. Login rights, openers
 * and answers are shared state and have to be set before the step that reads them.
 */
#include "features/profiles/ui/profiletoolbar.h"

#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "profilewindowfixture.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace profilewindowfixture;
using Button = ProfileToolBar::Button;

namespace {

// Indexed with the same counter that is cast to Button, so the entries have to stand in the order
// of that enumeration. They serve as labels in failure traces.
const char *const ButtonNames[] = {"Website", "Remind", "Note", "Mailer", "ResCard", "Receipt",
                                   "Print",   "Label",  "Letter", "PNR",  "E-mail",  "Q-View"};

/// The buttons as a string, one letter each: 'E' enabled, 'd' disabled, '-' hidden.
QString states(ProfileToolBar &bar)
{
    // Hidden is tested first, so a button that is both hidden and disabled reads '-'. isHidden()
    // looks at the button's own flag, which gives a usable answer even while the window is not on
    // screen. The string has one letter per button, so the sixth letter belongs to Receipt.
    QString result;
    for (int i = 0; i < ProfileToolBar::ButtonCount; ++i) {
        QToolButton *button = bar.button(Button(i));
        result += button->isHidden() ? u'-' : button->isEnabled() ? u'E' : u'd';
    }
    return result;
}

// The lambdas keep a reference to the list, so the list must outlive their last call. Each one
// writes a word for the command and the profile number, plus the kind, name or type where the
// opener receives one.
void installEveryOpener(QStringList &calls)
{
    ProfileCommandOpeners &openers = ProfileCommandOpeners::instance();
    openers.activity = [&calls](QWidget *, ProfileCommandOpeners::ActivityKind kind, qint64 profileNo) {
        calls << QStringLiteral("activity %1 %2").arg(int(kind)).arg(profileNo);
    };
    openers.receipt = [&calls](QWidget *, qint64 profileNo, const QString &name, const QString &type, const QString &) {
        calls << QStringLiteral("receipt %1 %2 %3").arg(profileNo).arg(name, type);
    };
    openers.profileReport = [&calls](QWidget *, qint64 profileNo) { calls << QStringLiteral("report %1").arg(profileNo); };
    openers.label = [&calls](QWidget *, qint64 profileNo, qint64) {
        calls << QStringLiteral("label %1").arg(profileNo);
        // True means that a label was printed. False makes the window tell the user to set up a
        // default label, which the save-question test relies on.
        return true;
    };
    openers.letter = [&calls](QWidget *, qint64 profileNo, qint64) { calls << QStringLiteral("letter %1").arg(profileNo); };
    openers.pnrMerge = [&calls](QWidget *, qint64 profileNo, const QString &type) {
        calls << QStringLiteral("pnr %1 %2").arg(profileNo).arg(type);
    };
    openers.email = [&calls](QWidget *, const QString &, qint64 profileNo, DataSet &) {
        calls << QStringLiteral("email %1").arg(profileNo);
    };
}

} // namespace

// Adds the recorded call list to the window fixture; the base SetUp runs first and the base
// TearDown last, so the recorders live inside its span.
class ProfileToolbar : public ProfileWindowFixture
{
protected:
    void SetUp() override
    {
        ProfileWindowFixture::SetUp();
        installEveryOpener(calls);
        // The creator for reservation cards is registered on a class of its own, apart from the
        // openers, so it needs its own recorder and its own removal.
        TfrProfResCardsDSP::SetRescardCreator([this](QWidget *, qint64 copyFrom) {
            calls << QStringLiteral("rescard %1").arg(copyFrom);
        });
    }

    void TearDown() override
    {
        // The creator captured this fixture, so it is taken out before the fixture is gone.
        TfrProfResCardsDSP::SetRescardCreator({});
        ProfileWindowFixture::TearDown();
    }

    WindowProbe *openNew(const char *type)
    {
        auto *window = new WindowProbe(context);
        windows << window;
        // The type is set before loading, because record number -1 stands for a new profile and
        // has no stored row that could supply one.
        window->SetProfileType(QLatin1String(type));
        window->LoadRecordNo(-1);
        return window;
    }

    QStringList calls;
};

TEST_F(ProfileToolbar, visibility_follows_the_profile_type_and_the_logins_tabs)
{
    // Order: Website Remind Note Mailer ResCard Receipt Print Label Letter PNR E-mail Q-View
    seed(1, "I", QStringLiteral("LEISURE/ONE"));
    seed(2, "C", QStringLiteral("CORPORATE"));
    seed(3, "V", QStringLiteral("VENDOR"), QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'N'"));
    // Both rows 3 and 4 are stored with type V; the 'N' or 'S' in SERVICEPROVIDERONLY tells the
    // vendor from the service provider. The expected bars are the same.
    seed(4, "V", QStringLiteral("PROVIDER"), QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'S'"));
    seed(5, "A", QStringLiteral("AGENT"));
    seed(6, "O", QStringLiteral("OTHER"));
    const struct
    {
        qint64 profileNo;
        QString visible;
    } cases[] = {
        {1, QStringLiteral("-EEEEEEEEEEE")}, {2, QStringLiteral("-EEEEEEEEEEE")}, {3, QStringLiteral("EEEE--EEE-E-")},
        {4, QStringLiteral("EEEE--EEE-E-")}, {5, QStringLiteral("-EEE--EEE-E-")}, {6, QStringLiteral("EEEE--EEE-E-")},
    };
    login.SetFlag(TLoginSecurity::Restriction::DisableAbilitytoIssueReceipt, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNo);
        WindowProbe *window = open(c.profileNo);
        QString shown = states(*window->ToolBar());
        // Visibility only: an enabled/disabled difference is another test's concern.
        shown.replace(u'd', u'E');
        EXPECT_EQ(shown, c.visible);
    }

    // Without the quick view in the leisure tabs, a leisure profile has no Q-View.
    login.SetProfTabs(TLoginSecurity::ProfileKind::Individual,
                      ProfileTabTypes::fromBits(DefaultIndividualProfileTabs.bits()
                                                & ~ProfileTabTypes{ProfileTabType::ptQuickView}.bits()));
    // Masking clears the quick view bit and leaves the other default tabs alone. The window is
    // opened again so that its bar is built from the changed tabs.
    EXPECT_TRUE(open(1)->ToolBar()->button(Button::QuickViewTool)->isHidden());
}

// Each expectation opens a new window after the change, so a right or opener is judged from the
// state at opening.
TEST_F(ProfileToolbar, enabling_needs_a_saved_profile_the_right_and_a_registered_opener)
{
    seed(1, "I", QStringLiteral("LEISURE/ONE"));
    EXPECT_EQ(states(*open(1)->ToolBar()), QStringLiteral("-EEEEEEEEEEE"));
    // For a new profile the eighth letter is '-': Label is hidden, while the other visible buttons
    // are merely disabled.
    EXPECT_EQ(states(*openNew("I")->ToolBar()), QStringLiteral("-dddddd-dddd")) << "a new profile";

    login.SetFlag(TLoginSecurity::Restriction::DisableAbilitytoIssueReceipt, true);
    // The sixth letter turns to 'd': the restriction disables Receipt but leaves it visible.
    EXPECT_EQ(states(*open(1)->ToolBar()), QStringLiteral("-EEEEdEEEEEE"));
    login.SetFlag(TLoginSecurity::Restriction::DisableAbilitytoIssueReceipt, false);
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
    EXPECT_EQ(states(*open(1)->ToolBar()), QStringLiteral("-EdEEEEEEEEE")) << "notes read only";

    // Assigning an empty object drops all openers in one go. Quick view keeps its 'E' in the
    // result, as it depends on no registered opener.
    ProfileCommandOpeners::instance() = {};
    TfrProfResCardsDSP::SetRescardCreator({});
    EXPECT_EQ(states(*open(1)->ToolBar()), QStringLiteral("-ddddddddddE")) << "no opener registered";
}

TEST_F(ProfileToolbar, big_and_small_buttons_are_packed_from_the_title)
{
    seed(3, "V", QStringLiteral("VENDOR"), QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'N'"));
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        environment.UseBigToolBtns = big;
        WindowProbe *window = open(3);
        ProfileToolBar &bar = *window->ToolBar();
        EXPECT_EQ(bar.height(), big ? 50 : 30);
        // Expected positions are summed up from the title's right edge. A hidden button adds
        // nothing, so for this vendor the small Print button stands right after Mailer: 4 x 30 =
        // 120 pixels from the first button, although two hidden buttons lie between them.
        int left = bar.TitlePanel()->width() + ProfileToolBar::TitleGap;
        for (int i = 0; i < ProfileToolBar::ButtonCount; ++i) {
            QToolButton *button = bar.button(Button(i));
            if (button->isHidden())
                continue;
            SCOPED_TRACE(ButtonNames[i]);
            EXPECT_EQ(button->geometry(), QRect(left, 0, big ? 65 : 30, big ? 50 : 30));
            EXPECT_EQ(button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon, big);
            left += button->width();
        }
    }
}

TEST_F(ProfileToolbar, no_to_the_save_question_runs_the_command_on_the_saved_data)
{
    seed(1, "I", QStringLiteral("SAVED/NAME"));
    QString printedName;
    // Replaces the recording opener with one that reads the stored name at the moment of printing.
    // That shows which data the command would see, while -1 confirms that no single traveler was
    // picked.
    ProfileCommandOpeners::instance().label = [&printedName](QWidget *, qint64 profileNo, qint64 passengerNo) {
        printedName = storedName(profileNo);
        EXPECT_EQ(passengerNo, -1);
        return true;
    };
    WindowProbe *window = open(1);
    DataSet &profile = window->dmProfile()->GetMainQueryDataset();
    profile.edit();
    profile.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("UNSAVED/NAME"));
    // The post changes the window's dataset but not the database row, so the stored name and the
    // shown name differ from here on.
    profile.post();
    window->SetRecordChanged(true);

    presenter.answer = QMessageBox::No;
    QTest::mouseClick(window->ToolBar()->button(Button::Label), Qt::LeftButton);
    EXPECT_EQ(presenter.asked, QStringList{QStringLiteral("Save changes to profile?")});
    EXPECT_EQ(printedName, QStringLiteral("SAVED/NAME"));
    EXPECT_TRUE(window->RecordChanged()) << "the changes stay in the window";

    // Without a default label the user is told where to set one up.
    ProfileCommandOpeners::instance().label = [](QWidget *, qint64, qint64) { return false; };
    window->SetRecordChanged(false);
    window->RunToolCommand(Button::Label);
    EXPECT_EQ(presenter.shown.last(),
              QStringLiteral("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
}

TEST_F(ProfileToolbar, commands_pass_the_profile_and_a_new_profile_is_applied_first)
{
    seed(2, "C", QStringLiteral("ACME CORP"));
    WindowProbe *window = open(2);
    for (Button button : {Button::CreateReminder, Button::CreateNote, Button::CreateMailer, Button::Receipt,
                          Button::PrintProfDet, Button::DocTemp, Button::PNR, Button::Email, Button::CreateResCard})
        window->RunToolCommand(button, window->ToolBar()->button(button));
    // The receipt entry has two spaces because the name handed over for this profile is empty. The
    // final -1 means a new reservation card that copies no existing one.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("activity 0 2"), QStringLiteral("activity 1 2"),
                                  QStringLiteral("activity 2 2"), QStringLiteral("receipt 2  C"),
                                  QStringLiteral("report 2"), QStringLiteral("letter 2"), QStringLiteral("pnr 2 C"),
                                  QStringLiteral("email 2"), QStringLiteral("rescard -1")}));

    calls.clear();
    WindowProbe *fresh = openNew("C");
    for (Button button : {Button::CreateReminder, Button::Receipt, Button::CreateResCard})
        fresh->RunToolCommand(button);
    EXPECT_TRUE(calls.isEmpty());
    // Three commands on an unsaved profile give three equal messages, and the empty call list
    // shows that none of them reached an opener.
    EXPECT_EQ(presenter.shown, QStringList(3, QStringLiteral("Apply changes to new profile first")));
}

TEST_F(ProfileToolbar, paste_creates_a_res_card_only_from_a_res_card_on_the_clipboard_and_the_credit_limit_may_stop_it)
{
    seed(2, "C", QStringLiteral("ACME CORP"), QStringLiteral(", CREDITLIMIT"), QStringLiteral(", 10000"));
    WindowProbe *window = open(2);
    QPushButton paste;
    // The sender's object name marks the click as a paste, which is why a bare button with this
    // name is enough.
    paste.setObjectName(QStringLiteral("btnPaste"));

    globalSettings.CopyTable = TCopyTable::ctNone;
    window->btnCreateResCardClick(&paste);
    EXPECT_TRUE(calls.isEmpty()) << "nothing on the clipboard";
    globalSettings.CopyTable = TCopyTable::ctResCard;
    // The clipboard record number travels through to the creator as the card to copy from, giving
    // "rescard 77".
    globalSettings.CopyRecNo = 77;
    window->btnCreateResCardClick(&paste);
    EXPECT_EQ(calls, QStringList{QStringLiteral("rescard 77")});

    // Over the credit limit the agent is asked; No stops.
    calls.clear();
    settingsValues.values.creditLimitPrompting = true;
    // The balance of 15000 exceeds the seeded limit of 10000, so with prompting switched on the
    // question is due.
    window->openBalance = 15000;
    presenter.answer = QMessageBox::No;
    window->RunToolCommand(Button::CreateResCard);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(presenter.asked.last(), QStringLiteral("This profile has exceeded their credit limit.\r\nContinue?"));
    presenter.answer = QMessageBox::Yes;
    window->RunToolCommand(Button::CreateResCard);
    EXPECT_EQ(calls, QStringList{QStringLiteral("rescard -1")});
}
