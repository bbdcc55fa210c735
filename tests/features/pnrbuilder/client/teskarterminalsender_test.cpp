#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrbuilder/client/teskarterminalsender.h"
#include "features/pnrbuilder/client/versionfuncs.h"
#include "features/pnrimport/client/gdshosts.h"
#include "platform/emulatorapi.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include "common/settingssandbox.h"

#include "recordingprompts.h"

#include <QFile>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {
// The section sign is a single byte in Latin-1, so the character count that sendCall works out
// equals the byte length recorded for an entry that contains it.
const QString Section = QStringLiteral("\u00A7");
} // namespace

/**
 * Holds the stand-in library open for the test (through the loader itself, so
 * that its script and record outlive the sender's load and unload), scripts
 * it and reads back its calls.
 */
class FakeEmulator
{
public:
    FakeEmulator()
        : m_handle(dlopen(KV_FAKE_EMULATOR, RTLD_NOW))
    {
        // A failed load is reported here with the loader's own text, since dlerror describes the
        // latest failure.
        EXPECT_NE(m_handle, nullptr) << dlerror();
        m_script = reinterpret_cast<void (*)(const char *)>(dlsym(m_handle, "fakeEmulatorScript"));
        m_calls = reinterpret_cast<const char *(*)()>(dlsym(m_handle, "fakeEmulatorCalls"));
    }
    // This gives back only the test's own reference; the library leaves memory, and its static
    // script with it, once no other handle is open.
    ~FakeEmulator() { dlclose(m_handle); }
    // A copy would close the same handle a second time, so copying is ruled out.
    FakeEmulator(const FakeEmulator &) = delete;
    FakeEmulator &operator=(const FakeEmulator &) = delete;

    // Scripting also empties the record and starts the code lists over, so calls() covers just
    // what happened since the latest script.
    void script(const char *lines) { m_script(lines); }
    // The returned text belongs to the library and changes with the next recorded call, so it is
    // copied into a QStringList at once. Latin-1 maps one byte to one character, which keeps the
    // section sign intact.
    QStringList calls() { return QString::fromLatin1(m_calls()).split(u'\n', Qt::SkipEmptyParts); }
    /// Only the calls that carry entries.
    QStringList sent() { return calls().filter(QStringLiteral("sendMsg(")); }

private:
    void *m_handle;
    void (*m_script)(const char *) = nullptr;
    const char *(*m_calls)() = nullptr;
};

class TeskarTerminalSenderTest : public ::testing::Test
{
protected:
    void SetUp() override { VersionFuncs::SetVersionDate("12/20/2026"); }

    // The sender is local to the call, so nothing but the library's record and the prompts carries
    // over between two sends. The pause is zero to keep the tests quick, and the log is switched
    // on because the first test reads the log file.
    bool send(const QStringList &lines, bool oneTransmission, const char *library = KV_FAKE_EMULATOR)
    {
        TeskarTerminalSender sender({QString::fromUtf8(library), "7XLB", "QD4KTRWE"}, prompts);
        sender.setPauseMilliseconds(0);
        sender.setLogEnabled(true);
        return sender.Send(lines, oneTransmission);
    }

    // Builds the record line expected for one entry, with its length in characters: N:DOE/JOHN
    // gives sendMsg(N:DOE/JOHN|10).
    static QString sendCall(const QString &text)
    {
        return QStringLiteral("sendMsg(%1|%2)").arg(text).arg(text.size());
    }

    // Members are built in this order and destroyed in reverse, so the temporary home is in place
    // before the library is opened and goes away last.
    TemporaryHome home;
    FakeEmulator fake;
    RecordingPrompts prompts;
};


TEST_F(TeskarTerminalSenderTest, AGoodSendConnectsLocksSendsUnlocksAndDisconnectsInOrder)
{
    // Only the answers are scripted, so the result codes are the library's defaults: 0 for connect
    // and disconnect, 5001 for lock, 5021 for send, 5031 for receive and 5011 for unlock. The
    // sender has to take all of these as success.
    fake.script("answers=ACCEPTED|DONE");
    EXPECT_TRUE(send({"N:DOE/JOHN", "R:P"}, false));
    // The whole record is compared, so an extra, missing or reordered call fails the test. The 8
    // after the key is its length.
    EXPECT_EQ(fake.calls(),
              (QStringList{"configureLogging(MyTeskarAPI.log|2)",
                           "clientConnect(VELOR, INC.|7XLB|Kestrovane|4.05|QD4KTRWE|8|0)", "lockSession(callback)",
                           sendCall("N:DOE/JOHN"), "receiveMsg(512000|10000)", sendCall("R:P"),
                           "receiveMsg(512000|10000)", "unlockSession(callback)", "clientDisconnect"}));
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_FALSE(EmulatorLibrary::IsLoaded());

    QFile log(MergeToPNRLog::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("Sent:  N:DOE/JOHN ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Received:  DONE "));
    // The account code and the client key never reach the log.
    EXPECT_FALSE(text.contains("7XLB") || text.contains("QD4KTRWE"));
    EXPECT_TRUE(OwnerOnly(MergeToPNRLog::FilePath()));
}

TEST_F(TeskarTerminalSenderTest, EntriesEndingWithTheEndItemCharacterAreJoinedInOneTransmission)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        bool oneTransmission;
        const char *script;
        QStringList sent;
    };
    // Both entries end with the end-item character, so with oneTransmission set they wait for the
    // next entry: a, b and C leave as one text of 5 characters. An entry without that character
    // closes the transmission.
    const QString a = "A" + Section, b = "B" + Section;
    const Case cases[] = {
        {"joined", {a, b, "C"}, true, "", {sendCall(a + b + "C")}},
        {"one by one", {a, b, "C"}, false, "", {sendCall(a), sendCall(b), sendCall("C")}},
        {"a trailing end character is still sent", {a, b}, true, "", {sendCall(a + b)}},
        {"blank entries make no call", {"  ", "\t\r\n", "C"}, false, "", {sendCall("C")}},
        {"a failed send goes again with the next one", {"A", "B"}, true, "send=7,5021",
         {sendCall("A"), sendCall("AB")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty script still matters, because it wipes the record and the codes left by the
        // previous case.
        fake.script(c.script);
        prompts.errors.clear();
        EXPECT_TRUE(send(c.lines, c.oneTransmission));
        EXPECT_EQ(fake.sent(), c.sent);
    }
    // The prompts are cleared before each case, so this sees only the last one. Its codes 7,5021
    // refuse the first send of A with one error, and the second send then carries A and B
    // together.
    EXPECT_EQ(prompts.errors, QStringList{"Cannot Send to Teskar Host. Send Error Code: 7"});
}

TEST_F(TeskarTerminalSenderTest, TheTerminalsFailuresEndTheExchangeAsEachRequires)
{
    struct Case
    {
        const char *name;
        const char *script;
        bool result;
        QStringList errors;
        int sends;
        bool unlocked;
        bool disconnected;
    };
    // The cases differ in how far the exchange gets. A refused lock or an unreadable answer is
    // reported yet still returns true, while a sign-in request stops after the first entry and
    // returns false. Without a connection there is nothing to unlock or disconnect. The last code
    // of a list repeats, so connect=3 answers 3 to every attempt, whereas 3,3,12 lets the third
    // attempt end with another code and so another message.
    const Case cases[] = {
        {"sign-in asked", "answers=SIGN IN A", false, {"Please log into Teskar Workdesk Classic View."}, 1, true, true},
        {"lock refused", "lock=7", true, {"Cannot lock TA. TALock Error Code: 7"}, 0, false, true},
        {"interface unavailable", "connect=3", false, {TeskarTerminalSender::UnavailableText()}, 0, false, false},
        {"host refuses", "connect=3,3,12", false, {"Cannot connect to Teskar Host. ClientConnect Error Code: 12"}, 0,
         false, false},
        {"answer unreadable", "receive=9", true, {"Receive Error! Ret Code: 9", "Receive Error! Ret Code: 9"}, 2, true,
         true},
        {"unlock and disconnect fail", "unlock=4\ndisconnect=2",
         false, {"TAUnlock Error! Ret Code: 4", "MyTeskar ClientDisconnect Return Code: 2"}, 2, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.script(c.script);
        prompts.errors.clear();
        EXPECT_EQ(send({"N:DOE/JOHN", "R:P"}, false), c.result);
        EXPECT_EQ(prompts.errors, c.errors);
        const QStringList calls = fake.calls();
        EXPECT_EQ(calls.filter("sendMsg(").size(), c.sends);
        EXPECT_EQ(calls.contains("unlockSession(callback)"), c.unlocked);
        EXPECT_EQ(calls.contains("clientDisconnect"), c.disconnected);
        EXPECT_FALSE(EmulatorLibrary::IsLoaded());
    }
    // Code 3 is tried again: with every attempt answering 3, the sender gives up after the third
    // clientConnect.
    fake.script("connect=3");
    send({"R:P"}, false);
    EXPECT_EQ(fake.calls().filter("clientConnect(").size(), 3);
}

TEST_F(TeskarTerminalSenderTest, AMissingOrIncompleteLibraryIsReportedAndLeftUnloaded)
{
    // A library that cannot be opened is shown as a prompt and a false result, whereas one that
    // opens but lacks an entry point throws.
    EXPECT_FALSE(send({"R:P"}, false, "/nonexistent/EMUAPI.DLL"));
    EXPECT_EQ(prompts.errors, QStringList{TeskarTerminalSender::UnavailableText()});
    EXPECT_TRUE(TeskarTerminalSender::UnavailableText().startsWith(
        "Teskar Emulator API is unavailable. Possible solutions:\r\n\r\n(1) Log in to Teskar Workdesk\r\n\r\n(2) "));
    EXPECT_TRUE(TeskarTerminalSender::UnavailableText().endsWith("for further assistance. "));

    try {
        send({"R:P"}, false, KV_FAKE_EMULATOR_NOSEND);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Unable to GetProcAddress for sendMsg");
    }
    EXPECT_FALSE(EmulatorLibrary::IsLoaded());

    // One load at a time: while a library is loaded a send finds the interface unavailable.
    std::unique_ptr<EmulatorLibrary> held = EmulatorLibrary::Load(QStringLiteral(KV_FAKE_EMULATOR));
    // The test itself now holds the library, so the path is good and the false result below can
    // come only from the load already in place.
    ASSERT_TRUE(held);
    prompts.errors.clear();
    EXPECT_FALSE(send({"R:P"}, false));
    EXPECT_EQ(prompts.errors, QStringList{TeskarTerminalSender::UnavailableText()});
}

TEST_F(TeskarTerminalSenderTest, ThePNRImportReachesTheTerminalThroughTheSameLibrary)
{
    SettingsSandbox sandbox;
    Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\VELOR\\KSPLUS\\GDS"),
                          QStringLiteral("TeskarEmulatorLibrary"), QStringLiteral(KV_FAKE_EMULATOR));
    fake.script("answers=<PNR/>");
    {
        // The inner block limits the terminal's life: destroying it unloads the library, which is
        // checked right after the block.
        std::unique_ptr<ITeskarTerminalApi> terminal = GdsHosts::Platform().teskarTerminal();
        ASSERT_TRUE(terminal);
        EXPECT_TRUE(EmulatorLibrary::IsLoaded());
        EXPECT_EQ(terminal->clientConnect("VELOR INC.", "7XLB", "Kestrovane", "4.05", "QD4KTRWE"), 0);
        EXPECT_EQ(terminal->sendMsg("*ABC123"), 5021);
        QByteArray answer;
        EXPECT_EQ(terminal->receiveMsg(answer, 10000), 5031);
        EXPECT_EQ(answer, "<PNR/>");
        // While the import holds the library, a merge to PNR finds the interface unavailable.
        EXPECT_FALSE(send({"R:P"}, false));
    }
    EXPECT_FALSE(EmulatorLibrary::IsLoaded());
    // Only the first three calls are compared, so whatever is recorded after them is left open.
    // The refused send in between adds no call ahead of the import's own.
    EXPECT_EQ(fake.calls().mid(0, 3), (QStringList{"clientConnect(VELOR INC.|7XLB|Kestrovane|4.05|QD4KTRWE|8|0)",
                                                   "sendMsg(*ABC123|7)", "receiveMsg(512000|10000)"}));

    Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\VELOR\\KSPLUS\\GDS"),
                          QStringLiteral("TeskarEmulatorLibrary"), QStringLiteral("/nonexistent/EMUAPI.DLL"));
    // Here a path that cannot be loaded surfaces as an exception, not as the prompt the sender
    // shows.
    EXPECT_THROW(GdsHosts::Platform().teskarTerminal(), GdsHostUnavailable);
}
