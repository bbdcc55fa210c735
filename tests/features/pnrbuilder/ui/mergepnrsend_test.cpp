/*
 * Drives the merge dialog through its buttons and checks what reaches each reservation system,
 * what the agent is told, and whether the dialog closes. The systems are replaced through the
 * process-wide GdsHosts::Current() and TerminalDde::Current() factories, whose fakes write into
 * lists owned by the test, and the fixture puts the factories back afterwards. A test installs its
 * fake, opens the dialog with seeded data and then sends, in that order. Full card numbers are
 * followed as well: they may go to the terminal or briefly to the clipboard, but not stay in the
 * dialog or the log. The last two tests call the conversion and masking functions directly.
 */
#include "features/pnrbuilder/client/mergepnrsenders.h"
#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrbuilder/client/terminaldde.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"
#include "features/pnrimport/client/deskappprompt.h"
#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"
#include "shell/modaldriver.h"
#include "util/ksenvironment.h"

#include "mergepnrtestsupport.h"
#include "pnrbuilderseed.h"
#include "recordingmessagepresenter.h"
#include "recordingprompts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

using namespace PnrBuilderSeed;

namespace {

/// The web-services plug-in: keeps the entries it is handed and answers a scripted message.
class SendingTeskarPlugin final : public ITeskarWebServicesPlugin
{
public:
    // The list is held by reference because the plug-in is made by a factory and handed over; the
    // test still needs the entries when the plug-in is gone.
    SendingTeskarPlugin(QString message, QList<QStringList> &handed)
        : m_message(std::move(message)), m_handed(handed)
    {
    }
    QString GetReservation(const QStringList &, const QString &, const QString &, QString &) override { return {}; }
    // The message is the only outcome reported: empty means the entries were sent, anything else
    // is an error for the agent.
    void SendLines(const QStringList &lines, QString &message) override
    {
        m_handed << lines;
        message = m_message;
    }

private:
    QString m_message;
    QList<QStringList> &m_handed;
};

/// An Amadeus host session whose sends answer from a script, the last answer repeating.
class ScriptedAmadeusEntries final : public IAmadeusEntryHost
{
public:
    ScriptedAmadeusEntries(QList<Sent> answers, QStringList &calls)
        : m_answers(std::move(answers)), m_calls(calls)
    {
    }
    void Connect() override { m_calls << QStringLiteral("connect"); }
    void Disconnect() override { m_calls << QStringLiteral("disconnect"); }
    // Answers are taken from the front until one is left, and that one repeats. With NotConnected,
    // TransactionFailed, Done the third and all later sends succeed; an empty list answers Done
    // from the start.
    Sent SendToAmadeus(const QString &entry) override
    {
        m_calls << entry;
        return m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.value(0, Sent::Done);
    }
    QString Response() override { return QStringLiteral(">"); }

private:
    QList<Sent> m_answers;
    QStringList &m_calls;
};

} // namespace

class MergePNRSendTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The installed factories refer to locals of the finished test, so they must not stay in
        // the process-wide slots for the next one.
        GdsHosts::Current() = GdsHosts::Platform();
        TerminalDde::Current() = {};
    }

    /// The dialog on `gds`, sent straight to the system (the workstation's clipboard choice `choice`).
    void open(const QString &gds, const QString &choice, bool oneTransmission = false)
    {
        environment.UseClipTk = choice;
        m_dialog = std::make_unique<TfmMergePNR>(&environment, false);
        m_dialog->SetGdsList({"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan"}, gds);
        // The loader captures by value because the dialog keeps it and may run it after open() has
        // returned and its arguments are gone.
        m_dialog->SetDataLoader([choice, oneTransmission] {
            PnrBuilderEngine::Inputs inputs = Profile();
            PNRSettings apollo = Settings("APOLLO", "N:«Last Name»/«First Name»", false);
            apollo.oneTransmission = oneTransmission ? QStringLiteral("T") : QStringLiteral("F");
            inputs.settings = SettingsOf({{"Apollo", apollo}});
            inputs.rules = {
                Rule("Teskar", "Miscellaneous", "RM*«Group»", true, true, "Marketing"),
                Rule("Apollo", "Credit Card", "FOP:«Code»«Number»/D«Expiration»", true, true, "Cards"),
                Rule("Apollo", "Miscellaneous", "NP.«Group»", true, true, "Marketing"),
                Rule("Amadeus", "Miscellaneous", "RM «Group»", true, true, "Marketing"),
            };
            inputs.workstationClipboard = [choice](int) { return choice; };
            return inputs;
        });
        // Both numbers begin with 54 and end with 1111, so they look the same once masked, as
        // 54-XXXX-1111. Only the full digits tell which card was used.
        m_dialog->SetFullCardNumber([](const CreditCardInfo &card) {
            return card.cardRecNo == 501 ? QStringLiteral("5412000000001111") : QStringLiteral("5499000000001111");
        });
        m_dialog->show();
        // A failed assertion here leaves open() only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    /// Builds the preview, lets the agent replace `from` with `to` in it and sends.
    void send(const QString &from = {}, const QString &to = {})
    {
        // The preview has to be built by this click before its text can be edited or sent.
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnNext"), Qt::LeftButton);
        auto *preview = m_dialog->findChild<QPlainTextEdit *>("mPreview");
        // Without a text to replace, the preview is left untouched and is sent just as the dialog
        // built it.
        if (!from.isEmpty())
            preview->setPlainText(preview->toPlainText().replace(from, to));
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnSendToPNR"), Qt::LeftButton);
    }

    TemporaryHome home;
    TKSEnvironment environment;
    RecordingMessagePresenter messages;
    std::unique_ptr<TfmMergePNR> m_dialog;
};

TEST_F(MergePNRSendTest, the_merge_log_item_is_offered_for_apollo_galileo_and_teskar_only)
{
    open(QStringLiteral("Amadeus"), QStringLiteral("1"));
    QAction *logItem = m_dialog->CreatePNRImportLog1();
    ASSERT_NE(logItem, nullptr);
    EXPECT_EQ(logItem->text(), QStringLiteral("Create Merge To PNR Log"));
    EXPECT_TRUE(logItem->isCheckable());
    const struct
    {
        const char *gds;
        bool offered;
    } systems[] = {{"Amadeus", false}, {"Apollo", true}, {"Galileo", true}, {"Teskar", true}, {"Worldspan", false}};
    auto *crs = m_dialog->findChild<QComboBox *>("cbCRS");
    for (const auto &system : systems) {
        SCOPED_TRACE(system.gds);
        crs->setCurrentText(QLatin1String(system.gds));
        EXPECT_EQ(m_dialog->contextMenuPolicy(), system.offered ? Qt::ActionsContextMenu : Qt::NoContextMenu);
        // The action belongs to the dialog for every system; only the menu policy changes, and
        // that decides whether the agent can reach it.
        EXPECT_TRUE(m_dialog->actions().contains(logItem));
    }
    // The loop ends on Worldspan, where the menu is off, and triggering the action directly still
    // checks it.
    logItem->trigger();
    EXPECT_TRUE(logItem->isChecked());
}

TEST_F(MergePNRSendTest, teskar_web_services_take_yen_signs_and_say_the_pnr_was_sent)
{
    QList<QStringList> handed;
    GdsHosts::Current().teskarWebServices = [&handed] {
        return std::make_unique<SendingTeskarPlugin>(QString(), handed);
    };
    open(QStringLiteral("Teskar"), QStringLiteral("N"));
    // The edit turns one line into two. The double dagger in the first becomes a yen sign, the yen
    // sign in the second stays, and the line break makes a separate entry, so three seeded entries
    // arrive as four.
    send(QStringLiteral("RM*SKI"), QStringLiteral("RM*SKI\u2021NOW\nRM*A\u00A5B"));
    // The plug-in gets all entries in a single call, so the list holds one element.
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first(), QStringList({"RM*GOLF", "RM*SKI\u00A5NOW", "RM*A\u00A5B", "RM*WINE"}));
    EXPECT_EQ(messages.informations, QStringList{"PNR sent to Teskar."});
    EXPECT_TRUE(m_dialog->PNRSent());
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(MergePNRSendTest, a_failing_send_keeps_the_dialog_open_with_its_message)
{
    const struct
    {
        const char *name;
        QString gds;
        QString choice;
        bool pluginInstalled;
        QString error;
    } cases[] = {
        {"web services refuse", "Teskar", "N", true, "PCC not authorised"},
        {"no web-services plug-in here", "Teskar", "N", false, "TeskarWebServicesPlugin.dll is not available."},
        {"no Teskar terminal here", "Teskar", "0", false, GdsHosts::TeskarTerminalUnavailableText()},
        {"no Apollo/Galileo desktop here", "Apollo", "0", false,
         "Apollo/Galileo desktop is not available on this platform."},
        {"no Amadeus toolkit here", "Amadeus", "0", false, "Amadeus host toolkit is not available on this platform."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> handed;
        // The hosts are reset on each pass. Otherwise the plug-in of the first case would still be
        // installed in the second, which needs it absent, and would refer to a list that no longer
        // exists.
        GdsHosts::Current() = GdsHosts::Platform();
        if (c.pluginInstalled) {
            GdsHosts::Current().teskarWebServices = [&handed] {
                return std::make_unique<SendingTeskarPlugin>(QStringLiteral("PCC not authorised"), handed);
            };
        }
        messages.errors.clear();
        messages.informations.clear();
        open(c.gds, c.choice);
        send();
        // The message only has to be among the errors, so others may accompany it; the whole list
        // is printed on failure.
        EXPECT_TRUE(messages.errors.contains(c.error)) << messages.errors.join(u'|').toStdString();
        EXPECT_FALSE(messages.informations.contains(QStringLiteral("PNR sent to Teskar.")));
        EXPECT_FALSE(m_dialog->PNRSent());
        EXPECT_TRUE(m_dialog->isVisible());
        // The dialog stays open after a failure, so it is destroyed here before the next case
        // opens its own.
        m_dialog.reset();
    }
}

TEST_F(MergePNRSendTest, teskar_web_services_without_the_desktop_ask_for_the_desk_app)
{
    QList<QStringList> handed;
    GdsHosts::Current().teskarWebServices = [&handed] {
        return std::make_unique<SendingTeskarPlugin>(QStringLiteral("Error connecting to desk app"), handed);
    };
    // The PNR import windows register the question; the merge asks through it.
    DeskAppPromptForm deskAppForm;
    DeskAppPrompt *previous = DeskAppPrompt::SetInstance(&deskAppForm);
    // The guard is declared after the form and so runs before the form is destroyed, which keeps
    // the registered pointer from outliving it.
    const auto restore = qScopeGuard([previous] { DeskAppPrompt::SetInstance(previous); });
    QString prompted;
    // The handler must be in place before send(), because the modal prompt blocks inside that call
    // until its button is pressed.
    whenModal<TfmPromptErrorMessageForm>([&prompted](TfmPromptErrorMessageForm *prompt) {
        prompted = prompt->windowTitle() + u':' + prompt->lbMessage->text();
        QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
    });
    open(QStringLiteral("Teskar"), QStringLiteral("N"));
    send();
    EXPECT_EQ(prompted, QStringLiteral("Info:") + TfmPromptErrorMessageForm::MessageText());
    // The question replaces the usual error, so the ordinary presenter shows nothing.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(MergePNRSendTest, the_apollo_merge_log_keeps_its_steps_with_every_card_masked)
{
    QStringList pokes;
    TerminalDde::Current() = [&pokes] { return std::make_unique<AcceptingTerminal>(pokes); };
    open(QStringLiteral("Apollo"), QStringLiteral("0"));
    // Triggering the item is what turns the merge log on; without it there would be no file to
    // read below.
    m_dialog->CreatePNRImportLog1()->trigger();
    send();
    EXPECT_EQ(messages.informations, QStringList{"PNR sent to Apollo/Galileo."});
    // The terminal must get the real number, so the masking checked below may touch only what is
    // logged and kept.
    EXPECT_TRUE(pokes.join(u'|').contains(QStringLiteral("5412000000001111")));
    QFile log(MergeToPNRLog::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Start SendPNRApollo. "))) << text.left(80).toStdString();
    for (const char *step : {"DDE Service set to GalileoIWS ", "SendString: \r\nFOP:CA54-XXXX-1111/D0127\r\n",
                             "Win32Platform = VER_PLATFORM_WIN32_NT.", "End SendPNRApollo. "}) {
        EXPECT_TRUE(text.contains(QLatin1String(step))) << step;
    }
    // Besides the two known numbers, the pattern rejects any run of 13 or more digits, so a card
    // written straight before other digits is caught too.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("5412000000001111|5499000000001111|\\d{13,}"))))
        << text.toStdString();
    EXPECT_EQ(HeldFullCardNumbers(*m_dialog), QStringList());
}

TEST_F(MergePNRSendTest, apollo_entries_kept_aside_for_one_transmission_reach_the_clipboard_preview)
{
    open(QStringLiteral("Apollo"), QStringLiteral("1"), true);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QStringList pasted;
    // The clipboard holds the entries only during send(), so its changes are watched as they
    // happen. The emptying also raises dataChanged and is left out by the test for empty text.
    const QMetaObject::Connection watch =
        QObject::connect(clipboard, &QClipboard::dataChanged, [&pasted, clipboard] {
            if (!clipboard->text().isEmpty())
                pasted << clipboard->text();
        });
    send();
    // The connection has no context object and would last as long as the clipboard, while the list
    // it writes to ends with this test.
    QObject::disconnect(watch);
    // The clipboard holds the full numbers while the agent reads the paste message, nothing after.
    EXPECT_EQ(pasted, QStringList({"FOP:CA5412000000001111/D0127+\nFOP:VI5499000000001111/D0628+\nNP.GOLF+\nNP.SKI+\nNP.WINE"}));
    EXPECT_EQ(messages.informations, QStringList{"PNR Information is ready for pasting."});
    // The lines kept after the send are the masked ones, with the plus sign still at the end of
    // every entry but the last.
    EXPECT_EQ(m_dialog->SentLines(), QStringList({"FOP:CA54-XXXX-1111/D0127+", "FOP:VI54-XXXX-1111/D0628+",
                                                  "NP.GOLF+", "NP.SKI+", "NP.WINE"}));
    EXPECT_EQ(HeldFullCardNumbers(*m_dialog), QStringList());
}

TEST_F(MergePNRSendTest, the_amadeus_host_tries_each_entry_three_times)
{
    using Sent = IAmadeusEntryHost::Sent;
    const struct
    {
        const char *name;
        QList<Sent> answers;
        QString error;
    } cases[] = {
        {"sent after two failed tries", {Sent::NotConnected, Sent::TransactionFailed, Sent::Done}, QString()},
        {"never connected", {Sent::NotConnected}, "Amadeus host connection failed."},
        {"transactions fail", {Sent::TransactionFailed}, "Amadeus host Transaction Failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        const QList<Sent> answers = c.answers;
        // The answers are copied into each new host, which uses them up, while the calls go to the
        // list outside so they can be read after the send.
        GdsHosts::Current().amadeusEntries = [answers, &calls] {
            return std::make_unique<ScriptedAmadeusEntries>(answers, calls);
        };
        messages.errors.clear();
        messages.informations.clear();
        open(QStringLiteral("Amadeus"), QStringLiteral("0"));
        send();
        EXPECT_EQ(messages.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(messages.informations, c.error.isEmpty() ? QStringList{"PNR sent to Amadeus."} : QStringList());
        EXPECT_EQ(calls.first(), QStringLiteral("connect"));
        EXPECT_EQ(calls.last(), QStringLiteral("disconnect"));
        // Three is the count in every case: the first case succeeds on the third try, the other
        // two give up after it.
        EXPECT_EQ(calls.count(QStringLiteral("RM GOLF")), 3);
        EXPECT_EQ(m_dialog->isVisible(), !c.error.isEmpty());
        m_dialog.reset();
    }
}

TEST(MergePnrSendLines, teskar_entries_take_the_character_of_their_way)
{
    const QStringList typed{QStringLiteral("5\u00A5A"), QStringLiteral("5\u2021B")};
    EXPECT_EQ(MergePnrSend::ForTeskarTerminal(typed), QStringList({"5\u2021A", "5\u2021B"}));
    EXPECT_EQ(MergePnrSend::ForTeskarWebServices(typed), QStringList({"5\u00A5A", "5\u00A5B"}));
    // Workstation choice N means web services even where the rule says T. Choice 0 leaves it to
    // the rule, of which only N leads to web services. With choice 1 or an empty one, a rule of N
    // does not.
    const struct
    {
        const char *workstation;
        const char *rule;
        bool webServices;
    } ways[] = {{"N", "T", true}, {"0", "N", true}, {"0", "F", false}, {"0", "T", false}, {"1", "N", false}, {"", "N", false}};
    for (const auto &way : ways) {
        SCOPED_TRACE(std::string(way.workstation) + "/" + way.rule);
        EXPECT_EQ(MergePnrSend::UsesTeskarWebServices(QLatin1String(way.workstation), QLatin1String(way.rule)),
                  way.webServices);
    }
}

TEST(MergePnrLogMasking, numbers_being_sent_are_masked_even_against_other_digits)
{
    // A fixed time keeps the stamp at the end of the line predictable: 14:07:09 is written as
    // 2:07:09 PM, with no leading zero in the month, day or hour.
    const QDateTime when(QDate(2027, 3, 5), QTime(14, 7, 9));
    const QString line = QStringLiteral("SendString: FP CCVI55555555555544440127 ACCT 987654321098");
    // The card is masked to 55-XXXX-4444 and the expiry 0127 stays behind it, which gives
    // 55-XXXX-44440127. The 12-digit account number is not taken for a card and stays readable.
    EXPECT_EQ(MergeToPNRLog::FileLine(line, when),
              QStringLiteral("SendString: FP CCVI55-XXXX-44440127 ACCT 987654321098 3/5/2027 2:07:09 PM"))
        << "a card written straight before its expiry is found inside the longer run of digits";
    {
        // Numbers are hidden only while this object lives. The account number now becomes
        // 98-XXXX-1098 although it is no card, while the four-digit 1234 stays as it is; after the
        // block the account number is readable again.
        const MergeToPNRLog::HiddenNumbers hidden({QStringLiteral("987654321098"), QStringLiteral("1234")});
        EXPECT_EQ(MergeToPNRLog::FileLine(line + QStringLiteral(" 1234"), when),
                  QStringLiteral("SendString: FP CCVI55-XXXX-44440127 ACCT 98-XXXX-1098 1234 3/5/2027 2:07:09 PM"));
    }
    EXPECT_TRUE(MergeToPNRLog::FileLine(line, when).contains(QStringLiteral("987654321098")))
        << "the numbers are forgotten once the send is over";
}
