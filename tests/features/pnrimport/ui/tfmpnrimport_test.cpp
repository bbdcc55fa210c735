#include "features/pnrimport/ui/tfmpnrimport.h"

#include "client/clientmodulefixture.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/pnrimport/ui/pnrimportrescardservices.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"
#include "shell/modaldriver.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "data/dataset/field.h"
#include "server/loadagencysettings.h"
#include "features/rescards/client/tdmrescardclient.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/client/teskardecoder.h"
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "ui/recordingmessagepresenter.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// A Viewpoint server answering with fixed texts and noting the calls it got.
class ScriptedViewpoint final : public IViewpointServer
{
public:
    // Aggregate of answers with defaults that let a run succeed, so a test sets just the members
    // it is about. The calls pointer is not owned and may stay null when the order of calls does
    // not matter.
    struct Script
    {
        // One result per RetrieveCurrentPNR, used from the front. The default single 0 lets the
        // first attempt succeed, while {5, 0} answers 5 first and makes the import ask a second
        // time.
        QList<int> refreshResults{0};
        QString pnr;
        QString fare = QStringLiteral("NO FARES");
        QString ticket;
        QStringList *calls = nullptr;
    };
    explicit ScriptedViewpoint(Script script) : m_script(std::move(script)) {}

    int RetrieveCurrentPNR() override
    {
        note(QStringLiteral("RetrieveCurrentPNR"));
        // An exhausted list answers 0, so a script that is too short ends in success instead of
        // reading past its end.
        return m_script.refreshResults.isEmpty() ? 0 : m_script.refreshResults.takeFirst();
    }
    // The comma operator notes the call before the text is returned, which keeps the list in the
    // order the import asked.
    QString GetPNR() override { return note(QStringLiteral("GetPNR")), m_script.pnr; }
    QString GetStoredFare() override { return note(QStringLiteral("GetStoredFare")), m_script.fare; }
    QString GetAdditionalDocProdInfo(int, const QString &) override
    {
        return note(QStringLiteral("GetAdditionalDocProdInfo")), m_script.ticket;
    }
    QString ExecuteXMLQuery(const QString &, const QString &) override
    {
        // Noted although it yields an empty text: a test comparing the whole call list would then
        // notice a query it did not expect.
        return note(QStringLiteral("ExecuteXMLQuery")), QString();
    }

private:
    void note(const QString &call)
    {
        if (m_script.calls)
            m_script.calls->append(call);
    }
    Script m_script;
};

/// A Worldspan host that answers each text it is sent, later, like the real session does.
class ScriptedWorldspan final : public IWorldspanHost
{
public:
    // The list of sent texts is held by reference because Close is noted as the dialog is
    // destroyed, after the test has finished with the host. It must outlive the dialog that owns
    // the host.
    ScriptedWorldspan(QStringList &sent, QMap<QString, QString> answers) : m_sent(sent), m_answers(std::move(answers)) {}
    void InitializeEx(const QString &application, const QString &pool, int count) override
    {
        m_sent << QStringLiteral("InitializeEx %1 %2 %3").arg(application, pool).arg(count);
    }
    bool Open(QString &) override { return true; }
    void Send(const QString &text) override
    {
        m_sent << text;
        // A map key is the start of a sent text, not the whole of it: "BSI$" answers "BSI$GS". A
        // text that no key starts, such as the ping or the sign-out, gets no reply, and with an
        // empty map the host stays silent.
        for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
            if (text.startsWith(it.key())) {
                const QString answer = it.value();
                // The zero timer hands the answer over on a later turn of the event loop, so Send
                // returns first and the import has to continue from OnReceive. An answer given
                // inside Send would hide a dialog that closes too early. The lambda keeps the
                // host's address, so the host must still exist on that turn.
                QTimer::singleShot(0, [this, answer] { OnReceive(answer); });
            }
    }
    void Close() override { m_sent << QStringLiteral("Close"); }

private:
    QStringList &m_sent;
    QMap<QString, QString> m_answers;
};

// True when the owner may both read and write and neither group nor others may do either. Execute
// bits are not looked at.
bool ownerOnly(const QString &path)
{
    const QFileDevice::Permissions mode = QFile::permissions(path);
    return mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner)
        && !(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

/// A component this workstation has, which cannot be reached when the import asks for it.
template <class T>
GdsFactory<T> unreachable(QString (*text)())
{
    // The factory exists, so the dialog treats the system as installed, and it throws when the
    // import calls it. The return type is spelled out because a lambda that just throws would be
    // deduced as returning void and would not fit the factory. The text function is called at that
    // moment, not when the factory is built.
    return [text]() -> std::unique_ptr<T> { throw GdsHostUnavailable(text()); };
}

/// The components of a workstation where every system's desktop is installed.
GdsHosts everyDesktop()
{
    // Starts from the platform's set so that members not replaced here, such as the Teskar
    // decoder, keep the platform's own value.
    GdsHosts hosts = GdsHosts::Platform();
    hosts.amadeus = unreachable<IAmadeusHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.viewpoint = unreachable<IViewpointServer>(&GdsHosts::ViewpointUnavailableText);
    hosts.teskarTerminal = unreachable<ITeskarTerminalApi>(&GdsHosts::TeskarTerminalUnavailableText);
    hosts.teskarWebServices = unreachable<ITeskarWebServicesPlugin>(&GdsHosts::TeskarWebServicesUnavailableText);
    hosts.worldspan = unreachable<IWorldspanHost>(&GdsHosts::WorldspanUnavailableText);
    return hosts;
}

// The smallest booking the Apollo import accepts: a locator and nothing else. It has no
// reservations, so a test that wants a count puts them in the model beforehand. The locator equals
// the name of the file the tests write it to.
const char *const ApolloPnr = "<PNRBFRetrieve>\r\n<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo>\r\n</PNRBFRetrieve>";

} // namespace

// Points the home folder at a temporary directory for the length of one test and supplies the
// parts a dialog is built from. The helpers work the dialog by the object names of its controls.
class PnrImportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Read before the variables are overwritten. The environment belongs to the whole process,
        // so TearDown puts these values back for whatever test runs next.
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toUtf8());
        // On Linux, Qt reads the location of the documents folder from a file in the configuration
        // folder. Redirecting HOME alone could still lead to the real documents of whoever runs
        // the test.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        // Stops the test before it writes a file if the redirection did not reach the product's
        // own folder function.
        ASSERT_TRUE(GetProductDocumentsFolder().startsWith(m_home.path()));
        environment.SetLoginName(QStringLiteral("AGENT"));
        // With the replay switches off, a system takes its saved-answer route because the platform
        // set offers no desktop. A test that wants a replay or a live host changes exactly that.
        environment.LocalPNRImport = false;
        environment.LocalPNRImportTK = false;
        environment.LocalPNRImportWS = false;
        sources.environment = &environment;
        sources.hosts = GdsHosts::Platform();
    }
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // Puts a saved answer where the import looks for it. An ASSERT in a helper ends the helper and
    // not the calling test, so a failed write is reported here while the test goes on. The file is
    // closed on return, so an import started afterwards finds the full text.
    static void writeDocument(const QString &name, const QByteArray &text)
    {
        QFile file(QDir(GetProductDocumentsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Chooses the system before the dialog is shown, and leaves the dialog's own preselection
    // alone when the name is empty. The dialog works on the fixture's model, which is how a test
    // reads the imported booking afterwards.
    std::unique_ptr<TfmPNRImport> open(const QString &system)
    {
        auto dialog = std::make_unique<TfmPNRImport>(sources, rescard, nullptr);
        if (!system.isEmpty()) {
            auto *crs = dialog->findChild<QComboBox *>(QStringLiteral("cbCRS"));
            crs->setCurrentIndex(crs->findText(system));
        }
        // QDialog::open returns at once, unlike exec, so the test can go on to type and click. It
        // also sets the result back to 0, which equals Rejected: a dialog that is still open
        // therefore reads Rejected too, and tests that care also check that it is visible.
        dialog->open();
        return dialog;
    }
    // Finds an action by its exact text and returns null if there is none. Callers dereference the
    // result directly, so a changed menu text shows up as a crash and not as a failed comparison.
    static QAction *menuItem(TfmPNRImport &dialog, const QString &text)
    {
        for (QAction *action : dialog.findChildren<QAction *>())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Sends real key events so that the field's own input handling runs, such as turning "abc123"
    // into "ABC123". The field is cleared first, because a preset value would otherwise be
    // continued.
    static void type(TfmPNRImport &dialog, const char *edit, const QString &text)
    {
        auto *field = dialog.findChild<QLineEdit *>(QString::fromLatin1(edit));
        field->clear();
        QTest::keyClicks(field, text);
    }
    static void importPnr(TfmPNRImport &dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
    }
    static QString memo(TfmPNRImport &dialog)
    {
        return dialog.findChild<QPlainTextEdit *>(QStringLiteral("mSettings"))->toPlainText();
    }

public:
    // Public because the table of bad inputs arranges its cases through a reference to this
    // fixture type. A test is a class derived from it, and C++ does not let a derived class reach
    // protected members through a reference to the base.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
    TKSEnvironment environment;
    TfmPNRImport::Sources sources;
    TPnrRescard rescard;
    // Handed to no dialog. The tests read from it what was shown, with errors and informations
    // also kept apart, and clear it between cases because they compare whole lists.
    RecordingMessagePresenter messages;
    /// What the agent types as the saved answer.
    QString savedAnswer;
};

// Runs through the systems with and without a desktop and checks the instruction text together
// with the controls that are offered. Apollo/Galileo appears twice with a desktop, because its
// local replay switch adds the locator and the saved-answer field.
TEST_F(PnrImportDialogTest, each_system_shows_its_instructions_and_fields)
{
    const auto saved = [](const char *system) {
        return QStringLiteral("° No %1 desktop on this workstation: the PNR is read from an answer saved from it.")
            .arg(QLatin1String(system));
    };
    const auto pick = [](const char *suffix) {
        return QStringLiteral("Enter the Record Locator to read its file (<locator>%1), or name or pick the saved "
                              "answer with Browse..., and click on Import PNR.")
            .arg(QLatin1String(suffix));
    };
    // The first three members set up the case and the rest is what the dialog must show.
    // secondLine is the memo line right after the heading and lastLine its final one; an empty
    // lastLine, as for Teskar with a desktop, expects the memo to end in an empty line.
    struct Case
    {
        const char *system;
        bool desktop;
        bool localApollo;
        QString secondLine;
        QString lastLine;
        bool locatorShown;
        bool sineShown;
        // Covers both the field for the saved answer and the button that picks one, which have to
        // appear together.
        bool savedAnswerShown;
        bool fileItemsShown;
    } cases[] = {
        {"Amadeus", true, false,
         QStringLiteral("° Amadeus Vista, Pro Tempo, Temp Concerto or APS must be running on this workstation."),
         QStringLiteral("Enter Record Locator number or leave blank to import current PNR."), true, false, false, false},
        {"Apollo/Galileo", true, false, QStringLiteral("° Focalpoint/Focalpoint Net must to be running on this workstation."),
         QStringLiteral("Display the PNR in Viewpoint and click on the ImportPNR button."), false, false, false, true},
        {"Apollo/Galileo", true, true, QStringLiteral("° Focalpoint/Focalpoint Net must to be running on this workstation."),
         QStringLiteral("Display the PNR in Viewpoint and click on the ImportPNR button."), true, false, true, true},
        {"Teskar", true, false, QStringLiteral("° Teskar must to be running on this workstation."), QString(), true, false,
         false, true},
        {"Worldspan", true, false,
         QStringLiteral("° Worldspan (for Windows or Go! Res) must be installed on this workstation."),
         QStringLiteral("Enter Record Locator number/Agent Sine(example 9999JP/GS) and click on Import PNR."), true, true,
         false, true},
        // No desktop of the system on this workstation: its saved answers are offered.
        {"Amadeus", false, false, saved("Amadeus"), pick(".txt"), true, false, true, false},
        {"Apollo/Galileo", false, false, saved("Apollo/Galileo"), pick(".xml"), true, false, true, true},
        {"Teskar", false, false, saved("Teskar"), pick(".txt or .xml"), true, false, true, true},
        {"Worldspan", false, false, saved("Worldspan"), pick(".txt"), true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        SCOPED_TRACE(c.desktop);
        environment.LocalPNRImport = c.localApollo;
        // A desktop counts as present when its factory is set, whether or not it could be reached.
        // No case here starts an import, so the throwing factories are not called.
        sources.hosts = c.desktop ? everyDesktop() : GdsHosts::Platform();
        auto dialog = open(QString::fromUtf8(c.system));
        // isVisible is true just for controls whose window is shown, so the visibility checks
        // below need the window on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(dialog->windowTitle(), "PNR Import");
        const QStringList lines = memo(*dialog).split(u'\n');
        EXPECT_EQ(lines.value(0), "---Connection/Login Info---");
        EXPECT_EQ(lines.value(1), c.secondLine);
        // The line naming the documents folder belongs to the saved-answer route alone. With a
        // desktop this position holds other text, so it is not compared.
        if (!c.desktop) {
            EXPECT_EQ(lines.value(2), "° Saved answers are read from "
                                          + QDir::toNativeSeparators(GetProductDocumentsFolder()) + u'.');
        }
        EXPECT_EQ(lines.last(), c.lastLine);
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eRecLocator"))->isVisible(), c.locatorShown);
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eAgentSine"))->isVisible(), c.sineShown);
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eSavedAnswer"))->isVisible(), c.savedAnswerShown);
        EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("bPickAnswer"))->isVisible(), c.savedAnswerShown);
        EXPECT_EQ(menuItem(*dialog, QStringLiteral("Import PNR and create local file"))->isVisible(), c.fileItemsShown);
        EXPECT_TRUE(menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->isVisible());
        if (c.savedAnswerShown) {
            // The file the typed locator reads is shown where the agent may name another.
            type(*dialog, "eRecLocator", QStringLiteral("ab1234"));
            // The field's hint follows the typed locator in upper case: "ab1234" gives AB1234.xml
            // for Apollo/Galileo and AB1234.txt for the others. Teskar hints at .txt although its
            // instructions name both endings.
            EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eSavedAnswer"))->placeholderText(),
                      QStringLiteral("AB1234") + (std::string_view(c.system) == "Apollo/Galileo" ? ".xml" : ".txt"));
        }
    }
}

// Covers the way the stored choice is translated in both directions: "Galileo" selects the joint
// entry "Apollo/Galileo", and a finished import of that entry stores "Apollo".
TEST_F(PnrImportDialogTest, the_stored_system_is_selected_and_apollo_is_stored_for_galileo)
{
    environment.Options().WriteRegistryCRS(QStringLiteral("Galileo"));
    environment.LocalPNRImport = true;
    writeDocument(QStringLiteral("ABC123.xml"), ApolloPnr);
    // The empty name leaves the list untouched, so the selection checked next comes from the
    // stored option.
    auto dialog = open(QString());
    EXPECT_EQ(dialog->SelectedSystem(), "Apollo/Galileo");
    type(*dialog, "eRecLocator", QStringLiteral("abc123"));
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eRecLocator"))->text(), "ABC123");
    importPnr(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(environment.Options().ReadRegistryCRS(), "Apollo");

    // A system the list does not hold selects none: Import PNR asks for one and the dialog stays.
    environment.Options().WriteRegistryCRS(QStringLiteral("Sabre"));
    // The comparison below is with the whole list of messages, so anything left from the first
    // import would make it fail.
    messages.shown.clear();
    auto unknown = open(QString());
    EXPECT_TRUE(unknown->SelectedSystem().isEmpty());
    importPnr(*unknown);
    EXPECT_EQ(messages.shown, QStringList{"Please choose the reservation system to connect to."});
    EXPECT_TRUE(unknown->isVisible());
}

// Replays a saved booking from end to end without a component, then checks the model, the memo and
// the log file. The replay switch makes the import read the locator's file instead of calling
// Viewpoint.
TEST_F(PnrImportDialogTest, an_apollo_replay_fills_the_model_logs_and_closes_with_ok)
{
    environment.LocalPNRImport = true;
    writeDocument(QStringLiteral("ABC123.xml"), ApolloPnr);
    // Fare text is looked up beside the booking under the same locator with "_fq" added, the name
    // a live run saves it under. No ticket file is written here, and the import must still end
    // without an error.
    writeDocument(QStringLiteral("ABC123_fq.xml"), "<FareQuote><GenQuoteDetails/></FareQuote>");
    auto dialog = open(QStringLiteral("Apollo/Galileo"));
    menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->trigger();
    type(*dialog, "eRecLocator", QStringLiteral("ABC123"));
    importPnr(*dialog);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->NamesReservationTravelers()) << "an Apollo booking names each reservation's travelers";
    EXPECT_TRUE(memo(*dialog).endsWith(QStringLiteral("Return and Save PNR to Res Cards...")));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
    EXPECT_TRUE(messages.informations.isEmpty()) << "no reservation: no count message";
    // The model handed back: the record locator and the empty line the remarks always end with.
    EXPECT_EQ(rescard.RecordLocator, "ABC123");
    // Compares the whole model in its written form, so a value the import sets without cause would
    // show up here. The passenger and reservation lists must be empty because the replayed booking
    // holds neither.
    EXPECT_EQ(writePnrRescardXml(rescard), "<RESCARDLIST><RESCARD><AGENTREMARKS>&#13;\n</AGENTREMARKS><DATEFORMAT>"
                                           "MMDDYYYY</DATEFORMAT><PASSENGERLIST/><RESERVATIONLIST/></RESCARD></RESCARDLIST>");
    EXPECT_TRUE(ownerOnly(PnrImportLog::FilePath()));
}

// One loop for the ways an import can fail before it fills the model. Each case must show exactly
// one message, leave the model empty and keep the dialog usable until Cancel is clicked.
TEST_F(PnrImportDialogTest, bad_input_shows_its_text_and_the_dialog_stays_open_for_another_try)
{
    struct Case
    {
        const char *name;
        const char *system;
        const char *locator;
        // Changes the fixture for this one case, and may be empty when the plain state of the
        // platform is what the case is about. It runs before the dialog is built, since the dialog
        // takes its sources on construction.
        std::function<void(PnrImportDialogTest &)> arrange;
        QString message;
    };
    // With throwing factories, a message about a missing locator or pool name also proves that the
    // check comes before the host is created. Otherwise the text of the unavailable component
    // would be shown.
    const auto desktops = [](PnrImportDialogTest &t) { t.sources.hosts = everyDesktop(); };
    const auto localApollo = [](PnrImportDialogTest &t) { t.environment.LocalPNRImport = true; };
    // Returns an arrangement that keeps the pointer it is given, not a copy of the text. That
    // holds for string literals, which last as long as the program, but not for a temporary.
    const auto liveApollo = [](const char *pnr) {
        return [pnr](PnrImportDialogTest &t) {
            t.sources.hosts.viewpoint = [pnr] {
                ScriptedViewpoint::Script script;
                script.pnr = QString::fromUtf8(pnr);
                return std::make_unique<ScriptedViewpoint>(script);
            };
        };
    };
    const auto localWorldspan = [](const char *file) {
        return [file](PnrImportDialogTest &t) {
            t.environment.LocalPNRImportWS = true;
            writeDocument(QStringLiteral("WS1234.txt"), file);
        };
    };
    const auto savedFile = [](const char *name, const char *text) {
        return [name, text](PnrImportDialogTest &) { writeDocument(QString::fromLatin1(name), text); };
    };
    // Builds the two-line message: the given text, then the full path in the platform's notation.
    // It asks for the documents folder when the table is built, which is after SetUp has
    // redirected it.
    const auto missing = [](const char *text, const QString &file) {
        return QString::fromLatin1(text) + u'\n'
            + QDir::toNativeSeparators(QDir(GetProductDocumentsFolder()).filePath(file));
    };
    // A path outside the documents folder, in a directory that is not created. The message must
    // repeat the path the agent named and not one built from a locator.
    const QString elsewhere = QDir::toNativeSeparators(m_home.filePath(QStringLiteral("elsewhere/ZZ9999.txt")));
    // The locator may be typed in small letters: "zz9999" is reported as ZZ9999.txt. The
    // blank-pool case relies on this test setting no Worldspan login, so the pool stays empty.
    const Case cases[] = {
        {"no Worldspan locator", "Worldspan", "", desktops, QStringLiteral("Please enter PNR Record Locator.")},
        {"no locator nor saved answer", "Worldspan", "", {}, QStringLiteral("Please enter PNR Record Locator.")},
        {"blank pool", "Worldspan", "WS1234", desktops,
         QStringLiteral("Pool Name is Blank. Please setup Agency Pool Name in your user settings.")},
        {"no Teskar replay", "Teskar", "QQ1234", [](PnrImportDialogTest &t) { t.environment.LocalPNRImportTK = true; },
         missing("Cannot find file for record locator.", QStringLiteral("QQ1234.txt"))},
        {"no Worldspan replay", "Worldspan", "QQ1234",
         [](PnrImportDialogTest &t) { t.environment.LocalPNRImportWS = true; },
         missing("Cannot find file for record locator.", QStringLiteral("QQ1234.txt"))},
        {"no Apollo replay", "Apollo/Galileo", "QQ1234", localApollo,
         missing("Cannot find XML file for record locator.", QStringLiteral("QQ1234.xml"))},
        // Where no desktop runs, the record locator names the saved answer the import reads.
        {"no saved Amadeus answer", "Amadeus", "ZZ9999", {},
         missing("Cannot find file for record locator.", QStringLiteral("ZZ9999.txt"))},
        {"no saved Apollo answer", "Apollo/Galileo", "ZZ9999", {},
         missing("Cannot find XML file for record locator.", QStringLiteral("ZZ9999.xml"))},
        {"no saved Teskar answer", "Teskar", "ZZ9999", {},
         missing("Cannot find file for record locator.", QStringLiteral("ZZ9999.txt"))},
        {"no saved Worldspan answer", "Worldspan", "zz9999", {},
         missing("Cannot find file for record locator.", QStringLiteral("ZZ9999.txt"))},
        {"a named answer that is missing", "Worldspan", "",
         [elsewhere](PnrImportDialogTest &t) { t.savedAnswer = elsewhere; },
         QStringLiteral("Cannot find file for record locator.\n") + elsewhere},
        {"a saved Apollo answer that is no XML", "Apollo/Galileo", "ZZ9999", savedFile("ZZ9999.xml", "NO PNR"),
         missing("Invalid Apollo/Galileo XML format.", QStringLiteral("ZZ9999.xml"))},
        {"Apollo text that is no XML", "Apollo/Galileo", "", liveApollo("NO PNR ON DISPLAY"),
         QStringLiteral("Invalid Apollo/Galileo XML format.")},
        {"Apollo text with a DOCTYPE", "Apollo/Galileo", "",
         liveApollo("<!DOCTYPE x [<!ENTITY e \"big\">]><PNRBFRetrieve><RecLoc>&e;</RecLoc></PNRBFRetrieve>"),
         QStringLiteral("Invalid Apollo/Galileo XML format.")},
        {"Viewpoint gone", "Apollo/Galileo", "", desktops, GdsHosts::ViewpointUnavailableText()},
        {"Amadeus toolkit gone", "Amadeus", "ABC123", desktops,
         QStringLiteral("Amadeus host toolkit is not available on this platform.")},
        {"Teskar terminal gone", "Teskar", "ABC123", desktops, GdsHosts::TeskarTerminalUnavailableText()},
        {"Teskar plug-in gone", "Teskar", "ABC123",
         [desktops](PnrImportDialogTest &t) {
             desktops(t);
             // "N" sends a Teskar import to the web-services plug-in. Under the "F" set for each
             // case in the loop it goes to the terminal interface, which is why the two cases
             // expect different texts.
             t.environment.PNRImportAPITK = "N";
         },
         QStringLiteral("TeskarWebServicesPlugin.dll is not available.")},
        {"not a DIR message", "Worldspan", "WS1234", localWorldspan("GARBAGE WITHOUT FIELDS"),
         QStringLiteral("Unable to Deserialize DIR message. Invalid DIR message.")},
        {"PNR not found", "Worldspan", "WS1234",
         localWorldspan("PNR./ERR.SIZE=1\nPNR./ERR[0].E[1].C=51001001\nPNR./ERR[0].E[2].T=NOT FOUND"),
         QStringLiteral("DIR Error: PNR not found.")},
        {"a DIR message that holds no PNR", "Worldspan", "WS1234", localWorldspan("DIR=1\nPNRQ.ETR=A"),
         QStringLiteral("DIR Error: PNR not found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The arrangements write to the shared fixture, so switches, hosts and the saved answer go
        // back to a known state first. Without this a replay switch set by one case would decide
        // the route of the next.
        environment.LocalPNRImport = environment.LocalPNRImportTK = environment.LocalPNRImportWS = false;
        environment.PNRImportAPITK = QStringLiteral("F");
        sources.hosts = GdsHosts::Platform();
        savedAnswer.clear();
        if (c.arrange)
            c.arrange(*this);
        messages.shown.clear();
        rescard = TPnrRescard();
        auto dialog = open(QString::fromUtf8(c.system));
        type(*dialog, "eRecLocator", QString::fromUtf8(c.locator));
        // Set directly and not typed, because the field is hidden for some of the systems in the
        // table. An empty text leaves the locator to name the file.
        dialog->findChild<QLineEdit *>(QStringLiteral("eSavedAnswer"))->setText(savedAnswer);
        importPnr(*dialog);
        EXPECT_EQ(messages.shown, QStringList{c.message});
        // The model was replaced just before, so a locator here would mean that the failed import
        // had written to it.
        EXPECT_TRUE(rescard.RecordLocator.isEmpty());
        // The agent corrects and tries again, or leaves with Cancel.
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->findChild<QPushButton *>(QStringLiteral("bImport"))->isEnabled());
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("bCancel"));
        ASSERT_TRUE(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// The number in the message comes from the reservations in the model after the import. The
// replayed booking has none of its own, so those placed there beforehand are what is counted: none
// shows nothing, one uses the singular and three the plural.
TEST_F(PnrImportDialogTest, the_count_message_names_the_reservations_imported)
{
    environment.LocalPNRImport = true;
    writeDocument(QStringLiteral("ABC123.xml"), ApolloPnr);
    const struct
    {
        int reservations;
        QStringList shown;
    } cases[] = {{0, {}},
                 {1, {QStringLiteral("1 reservation has been imported.")}},
                 {3, {QStringLiteral("3 reservations have been imported.")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reservations);
        // A new model for each case. Without it the third case would add its three reservations to
        // the one left by the second and report 4.
        rescard = TPnrRescard();
        for (int i = 0; i < c.reservations; ++i)
            rescard.Reservations.append(std::make_unique<TPnrReservation>());
        messages.shown.clear();
        auto dialog = open(QStringLiteral("Apollo/Galileo"));
        type(*dialog, "eRecLocator", QStringLiteral("ABC123"));
        importPnr(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(messages.shown, c.shown);
    }
}

// A live run with saving switched on. It fixes the order in which Viewpoint is asked and shows
// that a locator cannot steer the saved files out of the documents folder.
TEST_F(PnrImportDialogTest, a_live_viewpoint_run_asks_in_order_and_saves_owner_only_files_under_safe_names)
{
    QStringList calls;
    sources.hosts.viewpoint = [&calls] {
        ScriptedViewpoint::Script script;
        // The first refresh answers 5 and the second 0, so two RetrieveCurrentPNR calls are
        // expected before the booking is read.
        script.refreshResults = {5, 0};
        // The locator in the answer reads ../X\Y9. With dots, slash and backslash dropped it
        // becomes XY9, the stem of the three file names checked below.
        script.pnr = QStringLiteral("<PNRBFRetrieve><RecLoc>../X\\Y9</RecLoc></PNRBFRetrieve>");
        script.ticket = QStringLiteral("<DocProdInfo/>");
        script.calls = &calls;
        return std::make_unique<ScriptedViewpoint>(script);
    };
    auto dialog = open(QStringLiteral("Apollo/Galileo"));
    menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->trigger();
    menuItem(*dialog, QStringLiteral("Import PNR and create local file"))->trigger();
    // The two import modes exclude each other: choosing the one that creates a file has to untick
    // the other.
    EXPECT_FALSE(menuItem(*dialog, QStringLiteral("Import PNR only"))->isChecked());
    importPnr(*dialog);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(calls, (QStringList{"RetrieveCurrentPNR", "RetrieveCurrentPNR", "GetPNR", "GetStoredFare",
                                  "GetAdditionalDocProdInfo"}));
    EXPECT_TRUE(memo(*dialog).contains(QStringLiteral("Result RetrieveCurrentPNR: 0")));
    const QDir documents(GetProductDocumentsFolder());
    for (const char *name : {"XY9.xml", "XY9_fq.xml", "XY9_tk.xml"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(documents.exists(QString::fromLatin1(name)));
        EXPECT_TRUE(ownerOnly(documents.filePath(QString::fromLatin1(name))));
    }
    // Three files and no more: the booking, the fare and the ticket. A file saved under a second
    // spelling of the locator would raise the count.
    EXPECT_EQ(documents.entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 3);
}

// Follows a full exchange with a host that answers later: sign-in, ping, request, reply, sign-out
// and the final close. The memo and the sent texts are both checked for their order.
TEST_F(PnrImportDialogTest, the_worldspan_host_signs_in_requests_the_pnr_and_reads_its_travelers)
{
    QStringList sent;
    // The dialog gets sine and pool through these references. The sine appears in its field, and
    // the pool is sent in upper case, as the first sent text shows.
    sources.worldspanLogin = [](QString &sine, QString &pool) {
        sine = QStringLiteral("GS");
        pool = QStringLiteral("agencypool");
    };
    // A reply with two travelers. The locator comes out as XYZ789, the first six characters of the
    // H value. The ADT traveler becomes an Adult and the CNN one a Child, and "SMITH" with "JOHN
    // MR" becomes "Smith/John", with the title dropped.
    const QString dir = QStringLiteral("PNR.H=XYZ789XX\nPNR.NA.SIZE=2\nPNR.NA[0].NS.F=1ADT00101\n"
                                       "PNR.NA[0].NS.S=SMITH\nPNR.NA[0].NS.G=JOHN MR\nPNR.NA[1].NS.F=1CNN00102\n"
                                       "PNR.NA[1].NS.S=SMITH\nPNR.NA[1].NS.G=ANNA\nDIR=1");
    sources.hosts.worldspan = [&sent, dir] {
        // Two answers are scripted, one for the sign-in and one for the request. The ping gets
        // none, so the import must send its request without waiting for a reply to it.
        return std::make_unique<ScriptedWorldspan>(
            sent, QMap<QString, QString>{{QStringLiteral("BSI$"), QStringLiteral("WELCOME TO WORLDSPAN")},
                                         {QStringLiteral("PNRQ.P="), dir}});
    };
    auto dialog = open(QStringLiteral("Worldspan"));
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("eAgentSine"))->text(), "GS");
    type(*dialog, "eRecLocator", QStringLiteral("XYZ789"));
    // The spy is created before the click, because it records just the signals emitted during its
    // lifetime.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    importPnr(*dialog);
    // The click has returned but the event loop has not run again, so no answer can have arrived.
    // A dialog that closed here would have accepted an import without data.
    EXPECT_TRUE(dialog->isVisible()) << "the host answers later";
    // Waiting runs the event loop, which is what delivers the scripted answers. Five seconds is a
    // limit and not a delay: the wait ends as soon as the dialog finishes.
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->NamesReservationTravelers()) << "a Worldspan booking names each reservation's travelers";
    // Fatal because the checks below read positions 3 and 4, which must exist.
    ASSERT_GE(sent.size(), 5);
    EXPECT_EQ(sent.mid(0, 3), (QStringList{"InitializeEx KSPlus AGENCYPOOL 1", "BSI$GS", "#DIRMQ#PING"}));
    EXPECT_TRUE(sent.at(3).startsWith(QStringLiteral("PNRQ.P=   XYZ789.N")));
    EXPECT_EQ(sent.at(4), "BSO$");
    const QString log = memo(*dialog);
    EXPECT_LT(log.indexOf(QStringLiteral("Creating Host Object.")), log.indexOf(QStringLiteral("Logging in Worldspan.")));
    EXPECT_LT(log.indexOf(QStringLiteral("Sending #DIRMQ#PING")), log.indexOf(QStringLiteral("ProcessWSDIR: ")));
    EXPECT_LT(log.indexOf(QStringLiteral("ProcessWSDIR: ")), log.indexOf(QStringLiteral("Log out WS Host.")));
    EXPECT_EQ(rescard.RecordLocator, "XYZ789");
    ASSERT_EQ(rescard.Passengers.count(), 2);
    EXPECT_EQ(rescard.Passengers.at(0).Name, "Smith/John");
    EXPECT_EQ(rescard.Passengers.at(0).PassType, "Adult");
    EXPECT_EQ(rescard.Passengers.at(1).PassType, "Child");
    EXPECT_EQ(rescard.Passengers.at(1).FNameNo, 2);
    // Destroying the dialog must also close the host session. The close is noted in the test's own
    // list, which is still alive.
    dialog.reset();
    EXPECT_EQ(sent.last(), "Close");
}

// Covers a host that is installed but cannot be started. The import must report it once and give
// its buttons back.
TEST_F(PnrImportDialogTest, a_worldspan_host_that_cannot_be_created_leaves_the_dialog_open_for_another_try)
{
    sources.hosts = everyDesktop();
    sources.worldspanLogin = [](QString &sine, QString &pool) {
        sine = QStringLiteral("GS");
        // A pool name is supplied so that the run passes the check for a blank one and gets as far
        // as calling the factory.
        pool = QStringLiteral("POOL");
    };
    auto dialog = open(QStringLiteral("Worldspan"));
    type(*dialog, "eRecLocator", QStringLiteral("XYZ789"));
    importPnr(*dialog);
    EXPECT_EQ(messages.shown, QStringList{"Error Creating WS Host Session Dispatch object."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QPushButton *>(QStringLiteral("bImport"))->isEnabled());
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("bCancel"));
    ASSERT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Checks the points where typed or configured text enters a file name, an XML block or a host
// request. No dialog or home folder is needed, so this test uses no fixture.
TEST(GdsImportValues, typed_names_and_request_values_cannot_escape_their_place)
{
    // Letters, digits, the hyphen and the underscore remain; dots, slashes, the backslash and the
    // blank go. Since no separator is left, the result names a file inside whatever folder it is
    // joined to.
    EXPECT_EQ(GdsImportFiles::SafeName(QStringLiteral("../..\\etc/AB C-1_2.txt")), "etcABC-1_2txt");
    TApolloGalileoPNR importer(GdsHosts::Platform());
    importer.VendorId = QStringLiteral("A<B&C");
    // Markup characters in the vendor id are escaped, so the value stays text inside its element
    // and cannot open another one.
    EXPECT_EQ(importer.ApplicationBlock(), "<Application><VendorId>A&lt;B&amp;C</VendorId><VendorType>G</VendorType>"
                                           "<SourceId>VELOPR</SourceId><SourceType>G</SourceType></Application>");
    // The request is a fixed lead of bytes followed by an asterisk and the locator in upper case:
    // "abc123" ends the request as *ABC123. Comparing in hex keeps a failure readable, as the lead
    // is not plain text.
    EXPECT_EQ(TTeskarPNR::TDSRequest(QStringLiteral("abc123")).toHex(),
              QByteArray("8686864186865245534586" "4a5820504e52") + QByteArray("*ABC123").toHex());
}

/// The traveler matching after an import, on a res card module of a real agency database.
class PnrImportMatchTest : public ClientModuleFixture
{
protected:
    // The base fixture and the client connection come first, since the res card module is created
    // from them. TearDown undoes the steps in the opposite order.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                      .filePath(QStringLiteral("VELOR/Kestrovane"))));
        environment.SetLoginName(QStringLiteral("AGENT"));
        environment.LocalPNRImportWS = true;
        sources.environment = &environment;
        sources.hosts = GdsHosts::Platform();
        // Takes the pickers away and keeps the previous instance for TearDown to put back. With
        // none installed nobody answers a traveler match, which the test of the match relies on to
        // get a cancel.
        m_previousPickers = PnrImportPickers::SetInstance(nullptr);
    }
    void TearDown() override
    {
        PnrImportPickers::SetInstance(m_previousPickers);
        qputenv("HOME", m_oldHome);
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    TKSEnvironment environment;
    TfmPNRImport::Sources sources;
    PnrImportPickers *m_previousPickers = nullptr;
};

// Follows the pool name from the user's settings through the database to the text the host
// receives. The stored column is read directly and must not contain the name.
TEST_F(PnrImportMatchTest, the_worldspan_pool_name_is_stored_enciphered_and_reaches_the_dialog_deciphered)
{
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, AGENCY_LINKNO) "
                       "values (9001, 'POOLAGENT', 0, 'X', 1)"));
    loadAgencySettings(*m_session);
    m_session->SetUserProfileNo(9001);
    m_session->SetUserAuthorization(0);
    {
        // The inner scope destroys the data module once its changes are applied, so the login read
        // later cannot come from this module's own copy.
        auto users = CreateClientDM<TDMLocalUserProfile>(m_manager.get());
        users->LoadUserProfile(false, 9001);
        DataSet &pnr = users->cdsPNRImport();
        pnr.append();
        pnr.fieldByName(QStringLiteral("CRS_LINKNO")).setAsLargeInt(4);
        pnr.fieldByName(QStringLiteral("LOGINNAME")).setAsString(QStringLiteral("GS"));
        pnr.fieldByName(QStringLiteral("CRSPASSWORD")).setAsString(QStringLiteral("harbourpool"));
        pnr.post();
        users->ApplyUpdates(QStringLiteral("Login"));
    }
    const QString stored = value(QStringLiteral("select CRSPASSWORD from PNRUSERSETTINGS where USERPROFILE_LINKNO=9001"))
                               .toString();
    // Needed beside the next check: an empty column would also not contain the name, and the test
    // would pass with nothing stored.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("harbourpool"), Qt::CaseInsensitive)) << "kept enciphered";

    QStringList sent;
    // SetUp turned the replay on for this fixture. It has to be off here, or the import would read
    // a file and not create the host.
    environment.LocalPNRImportWS = false;
    // The host answers nothing, because the test ends at the first text sent to it. That text
    // already carries the pool name.
    sources.hosts.worldspan = [&sent] {
        return std::make_unique<ScriptedWorldspan>(sent, QMap<QString, QString>{});
    };
    sources.worldspanLogin = [this](QString &sine, QString &pool) {
        PnrImportRescardServices::WorldspanLogin(*m_manager, 9001, sine, pool);
    };
    auto rescardModule = CreateClientDM<TdmRescardClient>(m_manager.get());
    rescardModule->NewResCard();
    TPnrRescard rescard;
    TfmPNRImport dialog(sources, rescard, rescardModule.get());
    // Picks Worldspan by its position in the list, so a new entry placed ahead of it or a new
    // order would send this test to another system.
    dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"))->setCurrentIndex(3);
    dialog.open();
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("eAgentSine"))->text(), "GS");
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), QStringLiteral("WS5555"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
    // No event loop runs between the click and this check, so the host must be created and
    // initialized within the click itself.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), "InitializeEx KSPlus HARBOURPOOL 1");
}

// Runs the same replay twice, first with the match declined and then with it accepted. Both runs
// fill the model; what differs is how the dialog ends and whether the count is shown.
TEST_F(PnrImportMatchTest, with_setting_2100_the_match_runs_and_its_cancel_closes_the_import_with_cancel)
{
    QFile file(QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("WS5555.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNR.H=WS5555\nPNR.NA.SIZE=1\nPNR.NA[0].NS.F=1ADT00101\nPNR.NA[0].NS.S=DOE\nPNR.NA[0].NS.G=JANE\n");
    file.close();
    auto rescardModule = CreateClientDM<TdmRescardClient>(m_manager.get());
    rescardModule->NewResCard();

    for (const bool match : {false, true}) {
        SCOPED_TRACE(match);
        RecordingMessagePresenter messages;
        TPnrRescard rescard;
        // The replayed file holds a traveler but no reservation. This one gives the declined run
        // something to count, hence "1 reservation".
        rescard.Reservations.append(std::make_unique<TPnrReservation>());
        int asked = 0;
        // Answers the question whether to match. The counter shows that it was asked at all; the
        // check allows more than one call, so the import may consult it again.
        sources.promptMatchTravelers = [match, &asked] {
            ++asked;
            return match;
        };
        TfmPNRImport dialog(sources, rescard, rescardModule.get());
        dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"))->setCurrentIndex(3);
        dialog.open();
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), QStringLiteral("WS5555"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
        EXPECT_GE(asked, 1);
        EXPECT_EQ(rescard.RecordLocator, "WS5555");
        // Without the match the import ends with its count; the match nobody answers is a cancel.
        EXPECT_EQ(dialog.result(), match ? QDialog::Rejected : QDialog::Accepted);
        // The flag tells that the match was run and not that it succeeded: it is true for the
        // cancelled run too.
        EXPECT_EQ(dialog.TravelersMatched(), match);
        EXPECT_EQ(messages.shown, match ? QStringList() : QStringList{"1 reservation has been imported."});
    }
}

namespace {

/// An Amadeus session answering the retrievals with the codes given, in turn.
class ScriptedAmadeus final : public IAmadeusHost
{
public:
    // Both ways of retrieving take their codes from one shared list, which falls back to 0 when it
    // is used up. The codes are a copy, while the call list belongs to the test.
    ScriptedAmadeus(QList<int> codes, QStringList &calls) : m_codes(std::move(codes)), m_calls(calls) {}
    int RetrievePNR(const QString &command) override
    {
        m_calls << command;
        return m_codes.isEmpty() ? 0 : m_codes.takeFirst();
    }
    int RetrieveCurrent() override
    {
        m_calls << QStringLiteral("RetrieveCurrent");
        return m_codes.isEmpty() ? 0 : m_codes.takeFirst();
    }
    QString HeaderRecordLocator() override { return QStringLiteral("HDR777"); }
    QString Send(const QString &command) override { return m_calls << command, QString(); }
    // Reports every kind of element as absent and, with the next method, refuses every property.
    // An import against this session must cope with a booking that has nothing but its header.
    int ElementCount(const QString &) override { return 0; }
    QString Property(const QString &, int, const QString &name) override { throw AmadeusPropertyError(name); }

private:
    QList<int> m_codes;
    QStringList &m_calls;
};

} // namespace

// Fixes the retry rule: a code counts as failed until the third attempt, and the message then
// depends on the code and on whether a locator was typed. 0 and 1005 end the retries with success.
TEST_F(PnrImportDialogTest, amadeus_retrieves_up_to_three_times_and_names_the_code_that_failed)
{
    const QString withLocator = QStringLiteral("Cannot retrieve PNR. Please make sure that the Command Page is activated "
                                               "in Amadeus. Click on Amadeus Command Page and try PNR Import again.");
    const QString withoutLocator = QStringLiteral(
        "Cannot retrieve PNR. Please make sure a PNR is active in Amadeus. Retrieve a PNR in Amadeus Command Page or "
        "enter Record Locator and try PNR Import again.");
    // calls is the number of retrievals expected, without the fare request that follows a success.
    // An empty message stands for an accepted import, and recordLocator is what the model must
    // hold afterwards.
    const struct
    {
        const char *locator;
        QList<int> codes;
        int calls;
        QString message;
        const char *recordLocator;
    } cases[] = {
        {"ABC123", {1000, 1000, 1000}, 3, withLocator, ""},
        {"", {1000, 1000, 1000}, 3, withoutLocator, ""},
        {"ABC123", {1004, 1004, 1004}, 3, QStringLiteral("Error 1004: Session is not signed-in."), ""},
        {"ABC123", {1006, 1006, 1006}, 3, QStringLiteral("Error 1006: PNR has been retrieved but cannot be parsed."), ""},
        {"ABC123", {1008, 1008, 1008}, 3, QStringLiteral("Error 1008: Session is not Ready."), ""},
        {"ABC123", {4711, 4711, 4711}, 3, QStringLiteral("Error Retreiving PNR from Amadeus. Error Code: 4711"), ""},
        {"ABC123", {1005}, 1, QString(), "ABC123"},
        {"ABC123", {7, 7, 0}, 3, QString(), "ABC123"},
        {"", {0}, 1, QString(), "HDR777"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codes.first());
        SCOPED_TRACE(c.locator);
        QStringList calls;
        // A copy captured by value, so the factory starts with the full list of codes whenever it
        // is called. The session uses up its own copy.
        const QList<int> codes = c.codes;
        sources.hosts.amadeus = [codes, &calls] { return std::make_unique<ScriptedAmadeus>(codes, calls); };
        rescard = TPnrRescard();
        messages.shown.clear();
        messages.errors.clear();
        auto dialog = open(QStringLiteral("Amadeus"));
        menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->trigger();
        type(*dialog, "eRecLocator", QString::fromLatin1(c.locator));
        importPnr(*dialog);
        // A retrieved PNR without tickets then asks the terminal for its first stored fare.
        EXPECT_EQ(calls.size(), c.calls + (c.message.isEmpty() ? 1 : 0));
        EXPECT_EQ(calls.last(), c.message.isEmpty() ? QStringLiteral("TQT/T1") : calls.value(c.calls - 1));
        const QString firstCall =
            *c.locator ? QStringLiteral("RT ") + QString::fromLatin1(c.locator) : QStringLiteral("RetrieveCurrent");
        EXPECT_EQ(calls.value(0), firstCall);
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Just the code without a text of its own is shown as an error. The other failures reach
        // the agent as messages of another kind.
        EXPECT_EQ(messages.errors.size(), c.message.startsWith(QStringLiteral("Error Retreiving")) ? 1 : 0);
        EXPECT_EQ(dialog->result(), c.message.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog->NamesReservationTravelers()) << "an Amadeus booking's travelers go on every reservation";
        EXPECT_EQ(rescard.RecordLocator, QString::fromLatin1(c.recordLocator));
        EXPECT_TRUE(memo(*dialog).contains(QStringLiteral("Connecting to Amadeus...")));
        // The header is read when no locator was typed, and its HDR777 becomes the locator. With a
        // typed locator the model takes that one and the header step must not appear in the memo.
        EXPECT_EQ(memo(*dialog).contains(QStringLiteral("Importing Header...")), c.recordLocator == QStringLiteral("HDR777"));
    }
}

// Throws a general exception instead of the one for an unavailable component. Its text must reach
// the agent unchanged, and the dialog must recover as it does from the expected failures.
TEST_F(PnrImportDialogTest, an_unexpected_error_during_an_import_leaves_the_dialog_open_for_another_try)
{
    sources.hosts.viewpoint = []() -> std::unique_ptr<IViewpointServer> {
        throw Exception(QStringLiteral("The Viewpoint server stopped."));
    };
    auto dialog = open(QStringLiteral("Apollo/Galileo"));
    importPnr(*dialog);
    EXPECT_EQ(messages.shown, QStringList{"The Viewpoint server stopped."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QPushButton *>(QStringLiteral("bImport"))->isEnabled());
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("bCancel"));
    ASSERT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

namespace {

/// The Teskar terminal interface with scripted result codes and responses; notes each call.
class ScriptedTeskarTerminal final : public ITeskarTerminalApi
{
public:
    // The defaults are the codes under which a session runs through. A test changes one of them to
    // make that step refuse; the responses are handed out in order.
    struct Script
    {
        int connect = 0;
        int lock = 5001;
        int unlock = 5011;
        QList<QByteArray> responses;
    };
    ScriptedTeskarTerminal(Script script, QStringList &calls, QByteArray &request)
        : m_script(std::move(script)), m_calls(calls), m_request(request)
    {
    }
    // Notes the bare file name, since the folder is a temporary one that differs from run to run.
    // It writes no file itself.
    int configureLogging(const QString &path, int level) override
    {
        m_calls << QStringLiteral("configureLogging %1 %2").arg(QFileInfo(path).fileName()).arg(level);
        return 1;
    }
    int clientConnect(const QString &company, const QString &account, const QString &, const QString &,
                      const QString &key) override
    {
        // Two of the arguments are left unnamed and are not noted, so the expected call text
        // covers company, account and key.
        m_calls << QStringLiteral("clientConnect %1 %2 %3").arg(company, account, key);
        return m_script.connect;
    }
    int lockSession() override { return m_calls << QStringLiteral("lockSession"), m_script.lock; }
    int sendMsg(const QByteArray &request) override
    {
        // Keeps the bytes of the latest request for the test, because the call list holds just the
        // name of the call.
        m_request = request;
        return m_calls << QStringLiteral("sendMsg"), 5021;
    }
    int receiveMsg(QByteArray &response, int timeoutMs) override
    {
        m_calls << QStringLiteral("receiveMsg %1").arg(timeoutMs);
        if (m_script.responses.isEmpty())
            return 5030;
        // A single "RETRY ENTRY" response is not used up and comes back on every call, which
        // imitates a host that stays busy. Other responses are taken from the list, and once it is
        // empty the result is 5030 without data.
        response = m_script.responses.size() == 1 && m_script.responses.first().contains("RETRY ENTRY")
            ? m_script.responses.first()
            : m_script.responses.takeFirst();
        return 5031;
    }
    int unlockSession() override { return m_calls << QStringLiteral("unlockSession"), m_script.unlock; }
    int clientDisconnect() override { return m_calls << QStringLiteral("clientDisconnect"), 0; }

private:
    Script m_script;
    QStringList &m_calls;
    QByteArray &m_request;
};

} // namespace

// Walks through the session step by step with a refusal at each one. Whatever was opened has to be
// closed again: after a successful connect the last call is the disconnect, also when the lock or
// the unlock is refused.
TEST_F(PnrImportDialogTest, the_teskar_terminal_session_runs_in_order_and_refuses_what_the_host_refuses)
{
    using S = ScriptedTeskarTerminal::Script;
    const QByteArray busy("DATA NOT AVAILABLE - RETRY ENTRY");
    // The calls of an undisturbed session up to the first receive. The loop compares the leading
    // part and counts the receives separately, because their number varies.
    const QStringList whole{"configureLogging MyTeskarAPI.log 2", "clientConnect Agency Co K1A2 KEY12345",
                            "lockSession", "sendMsg", "receiveMsg 10000"};
    // receives is the number of times the host is asked for data: 2 for a booking in two parts,
    // because the first part lacks the closing pair of 0x89 bytes, and 10 for a host that stays
    // busy. It is 0 where connect or lock fails.
    const struct
    {
        const char *name;
        S script;
        QString message;
        int receives;
        bool accepted;
    } cases[] = {
        {"whole PNR at once", S{0, 5001, 5011, {QByteArray("#AIRAALSAD0PNR0\n@GEN000\n001B QQ1234\n\x89\x89")}},
         QString(), 1, true},
        {"PNR in two parts",
         S{0, 5001, 5011, {QByteArray("#AIRAALSAD0PNR0\n"), QByteArray("12345678@GEN000\n001B QQ1234\n\x89\x89")}},
         QString(), 2, true},
        {"another message", S{0, 5001, 5011, {QByteArray("#AIRAALSAD0XYZ0\n\x89\x89")}},
         QStringLiteral("Teskar response does not contain PNR data."), 1, false},
        {"no PNR in the AAA", S{0, 5001, 5011, {QByteArray("NAK2")}}, QStringLiteral("Need PNR. There is no PNR in the AAA."),
         1, false},
        {"NAK10", S{0, 5001, 5011, {QByteArray("NAK10 FORMAT")}}, QStringLiteral("NAK10 FORMAT"), 1, false},
        {"signed out", S{0, 5001, 5011, {QByteArray("SIGN IN A")}},
         QStringLiteral("Please log into Teskar Workdesk Classic View"), 1, false},
        // Nothing came that the import could say: the dialog says that nothing was imported.
        {"ten busy answers", S{0, 5001, 5011, {busy}}, QStringLiteral("No PNR was imported."), 10, false},
        {"interface off", S{3, 5001, 5011, {}}, GdsHosts::TeskarTerminalUnavailableText(), 0, false},
        {"connect error", S{7, 5001, 5011, {}},
         QStringLiteral("Cannot connect to Teskar Host. ClientConnect Error Code: 7"), 0, false},
        {"lock refused", S{0, 9, 5011, {}}, QStringLiteral("Cannot lock TA. TALock Error Code: 9"), 0, false},
        {"unlock refused", S{0, 5001, 1, {QByteArray("PNR HEAD\x89\x89")}}, QStringLiteral("TAUnlock Error! Ret Code: 1"),
         1, false},
    };
    sources.teskarCompanyName = QStringLiteral("Agency Co");
    sources.teskarAccountCode = QStringLiteral("K1A2");
    sources.teskarClientKey = QStringLiteral("KEY12345");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        QByteArray request;
        const S script = c.script;
        sources.hosts.teskarTerminal = [script, &calls, &request] {
            return std::make_unique<ScriptedTeskarTerminal>(script, calls, request);
        };
        // Supplies a decoder that works on plain text, so a received booking can be imported here.
        // The platform's own decoder is tried after the loop.
        sources.hosts.teskarDecoder = [] { return std::make_unique<TextTeskarDecoder>(); };
        messages.shown.clear();
        auto dialog = open(QStringLiteral("Teskar"));
        menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->trigger();
        PnrImportLog::StartFile();
        type(*dialog, "eRecLocator", QStringLiteral("qq1234"));
        importPnr(*dialog);

        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(dialog->result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(calls.count(QStringLiteral("receiveMsg 10000")), c.receives);
        if (c.script.connect == 0) {
            // With the lock granted the first four calls must match, up to sendMsg. With the lock
            // refused three match, since nothing may be sent.
            EXPECT_EQ(calls.mid(0, c.script.lock == 5001 ? 4 : 3), whole.mid(0, c.script.lock == 5001 ? 4 : 3));
            EXPECT_EQ(calls.last(), "clientDisconnect");
            // The unlock must happen exactly when the lock was granted.
            EXPECT_EQ(calls.contains(QStringLiteral("unlockSession")), c.script.lock == 5001);
        } else {
            // The two calls are the logging setup and the connect itself. A connect that failed
            // leaves nothing to unlock or disconnect.
            EXPECT_EQ(calls.size(), 2) << "nothing after a failed connect";
        }
        if (c.script.lock == 5001 && c.script.connect == 0) {
            EXPECT_TRUE(request.endsWith("*QQ1234")) << request.toStdString();
        }
        // The scripted terminal creates no file, so this log exists because the import made it,
        // with its permissions narrowed. That must hold for the failing cases as well.
        EXPECT_TRUE(ownerOnly(QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("MyTeskarAPI.log"))));
        if (std::string(c.name) == "PNR in two parts") {
            QFile log(PnrImportLog::FilePath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QString written = QString::fromLatin1(log.readAll());
            // The second part starts with eight characters ahead of its data, "12345678@GEN000".
            // The joined text must continue from the first part directly with "@GEN000".
            EXPECT_TRUE(written.contains(QStringLiteral("All TDS: #AIRAALSAD0PNR0\n@GEN000\n001B QQ1234")))
                << "the chunk's header is dropped";
            EXPECT_FALSE(memo(*dialog).contains(QStringLiteral("All TDS: "))) << "the whole PNR goes to the file only";
        }
    }

    // The maker's decoder does not exist on this platform: the received PNR is not imported.
    QStringList calls;
    QByteArray request;
    sources.hosts.teskarTerminal = [&calls, &request] {
        return std::make_unique<ScriptedTeskarTerminal>(S{0, 5001, 5011, {QByteArray("#AIRAALSAD0PNR0\n\x89\x89")}},
                                                        calls, request);
    };
    sources.hosts.teskarDecoder = GdsHosts::Platform().teskarDecoder;
    messages.shown.clear();
    auto dialog = open(QStringLiteral("Teskar"));
    importPnr(*dialog);
    EXPECT_EQ(messages.shown, QStringList{"Teskar PNR decoder is not available on this platform."});
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Imports a booking from the terminal, saves it, and imports the saved file again. It guards
// against a text conversion on the way, which would alter the bytes above 127.
TEST_F(PnrImportDialogTest, a_saved_teskar_answer_keeps_its_bytes_and_replays)
{
    using S = ScriptedTeskarTerminal::Script;
    // The blank after \x87 also ends the escape: a C directly behind it would be read as a further
    // hex digit. The value is a byte array, so the bytes are kept as written.
    const QByteArray answer("#AIRAALSAD0PNR0\n@GEN000\n001B QQ1234\n@RMK000\n00RM PAID \x87 CASH\n\x89\x89");
    QStringList calls;
    QByteArray request;
    sources.hosts.teskarTerminal = [&] { return std::make_unique<ScriptedTeskarTerminal>(S{0, 5001, 5011, {answer}}, calls, request); };
    sources.hosts.teskarDecoder = [] { return std::make_unique<TextTeskarDecoder>(); };
    {
        auto dialog = open(QStringLiteral("Teskar"));
        menuItem(*dialog, QStringLiteral("Import PNR and create local file"))->trigger();
        type(*dialog, "eRecLocator", QStringLiteral("QQ1234"));
        importPnr(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->NamesReservationTravelers()) << "a Teskar booking names each reservation's travelers";
    }
    const QString saved = QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("QQ1234.txt"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_TRUE(bytes.contains("00RM PAID \x87 CASH\n\x89\x89")) << bytes.toHex().toStdString();
    EXPECT_TRUE(ownerOnly(saved));

    // The replay reads the same bytes and, saving again, writes them back unchanged.
    environment.LocalPNRImportTK = true;
    // Cleared so that the locator found after the replay must come from the file and not from the
    // first import.
    rescard.RecordLocator.clear();
    auto replay = open(QStringLiteral("Teskar"));
    menuItem(*replay, QStringLiteral("Import PNR and create local file"))->trigger();
    type(*replay, "eRecLocator", QStringLiteral("QQ1234"));
    importPnr(*replay);
    EXPECT_EQ(replay->result(), QDialog::Accepted);
    EXPECT_EQ(rescard.RecordLocator, QStringLiteral("QQ1234"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("00RM PAID \x87 CASH"));
}

namespace {

/// The Teskar web-services plug-in answering one scripted document and status message.
class ScriptedTeskarPlugin final : public ITeskarWebServicesPlugin
{
public:
    // The plug-in can return a document, a status message or both, or fail outright. These are the
    // combinations the import has to tell apart.
    ScriptedTeskarPlugin(QString xml, QString message, bool fails, QStringList &calls)
        : m_xml(std::move(xml)), m_message(std::move(message)), m_fails(fails), m_calls(calls)
    {
    }
    QString GetReservation(const QStringList &endpoints, const QString &accountCode, const QString &recordLocator,
                           QString &message) override
    {
        // Adds three entries per call, before the possible failure, so the arguments can be
        // checked for the failing case too. The end points are joined in the order in which they
        // were given.
        m_calls << endpoints.join(u',') << accountCode << recordLocator;
        if (m_fails)
            throw Exception(QStringLiteral("plug-in stopped"));
        message = m_message;
        return m_xml;
    }
    void SendLines(const QStringList &, QString &) override {}

private:
    QString m_xml;
    QString m_message;
    bool m_fails;
    QStringList &m_calls;
};

} // namespace

// The status message decides before the document does. Without the marker its text is shown even
// if a document came along; with the marker, a filled error block is shown; an empty block counts
// as no error, and then the document must hold a booking.
TEST_F(PnrImportDialogTest, the_teskar_web_services_answer_is_judged_by_its_marker_and_error_block)
{
    // Taken from the import class, so the test follows the marker the code looks for and does not
    // keep a copy of it.
    const QString marker = TPNRImportTeskarWebServices::GetReservationMarker();
    const QString document = QStringLiteral(
        "<GetReservationRS>\r\n\t<Reservation><BookingDetails><RecordLocator>TK7788</RecordLocator></BookingDetails>"
        "</Reservation></GetReservationRS>");
    const QString emptyPnr = QStringLiteral("Empty PNR is returned from Teskar Quovin.");
    // shown is the one message expected. An empty value stands for an accepted import whose
    // locator TK7788 comes from the document.
    const struct
    {
        const char *name;
        QString xml;
        QString message;
        bool fails;
        QString shown;
    } cases[] = {
        {"worked", document, marker + QStringLiteral(" done"), false, QString()},
        {"plug-in message", document, QStringLiteral("Account not set up"), false, QStringLiteral("Account not set up")},
        {"no desktop", QString(), QStringLiteral("Error connecting to desk app"), false,
         QStringLiteral("Please make sure that you are logged into Deskline 3.0 and have the PNR Integration Desk App "
                        "installed.")},
        {"nothing at all", QString(), QString(), false, emptyPnr},
        {"error block", document, marker + QStringLiteral(" [Error]PCC not authorised[/Error]"), false,
         QStringLiteral("PCC not authorised")},
        {"empty error block, no PNR", QString(), marker + QStringLiteral("[Error][/Error]"), false, emptyPnr},
        {"marker, no PNR", QString(), marker, false, emptyPnr},
        {"plug-in fails", QString(), QString(), true, QStringLiteral("Teskar WebServices is not available.")},
        {"not a document", QStringLiteral("<<<"), marker, false, QStringLiteral("The PNR is not a readable XML document")},
        {"another document", QStringLiteral("<OTA_Other/>"), marker, false, QStringLiteral("Not a valid GetReservationRS XML")},
    };
    // Selects the web-services route. With another value the import would go to the terminal
    // interface, for which this test sets no factory.
    environment.PNRImportAPITK = QStringLiteral("N");
    sources.teskarAccountCode = QStringLiteral("K1A2");
    sources.teskarEndpoints = {QStringLiteral("https://prod.example"), QStringLiteral("https://cert.example")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        const QString xml = c.xml, message = c.message;
        const bool fails = c.fails;
        sources.hosts.teskarWebServices = [xml, message, fails, &calls] {
            return std::make_unique<ScriptedTeskarPlugin>(xml, message, fails, calls);
        };
        rescard = TPnrRescard();
        messages.shown.clear();
        auto dialog = open(QStringLiteral("Teskar"));
        // The typed text is ABC\TK7788. The plug-in must receive TK7788, so what stands before the
        // backslash is not passed on with the locator.
        type(*dialog, "eRecLocator", QStringLiteral("ABC\\TK7788"));
        // The desk-app prompt is a form of its own: its text counts among the messages shown.
        if (c.shown == TfmPromptErrorMessageForm::MessageText()) {
            // Registered before the click, because the prompt is modal and holds the import until
            // it is answered. Its text is added to the recorded messages so that the comparison
            // below serves this case as well.
            whenModal<TfmPromptErrorMessageForm>([this](TfmPromptErrorMessageForm *prompt) {
                messages.shown << prompt->lbMessage->text();
                QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
            });
        }
        importPnr(*dialog);
        EXPECT_EQ(calls, (QStringList{"https://prod.example,https://cert.example", "K1A2", "TK7788"}));
        EXPECT_EQ(messages.shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(dialog->result(), c.shown.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(rescard.RecordLocator, c.shown.isEmpty() ? QStringLiteral("TK7788") : QString());
    }
}

// A booking without a locator is still imported and accepted, but the agent is told. Its files get
// the stem PNR, since there is no locator to name them by.
TEST_F(PnrImportDialogTest, a_live_viewpoint_pnr_without_its_locator_is_kept_as_pnr_files)
{
    sources.hosts.viewpoint = [] {
        ScriptedViewpoint::Script script;
        script.pnr = QStringLiteral("<PNRBFRetrieve><GenPNRInfo/></PNRBFRetrieve>");
        return std::make_unique<ScriptedViewpoint>(script);
    };
    auto dialog = open(QStringLiteral("Apollo/Galileo"));
    menuItem(*dialog, QStringLiteral("Import PNR and create local file"))->trigger();
    importPnr(*dialog);
    EXPECT_EQ(messages.shown, QStringList{"Record Locator Number not found in XML. Please check PNR.xml on your "
                                          "Kestrovane log directory."});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QDir documents(GetProductDocumentsFolder());
    EXPECT_EQ(documents.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name),
              (QStringList{"PNR.xml", "PNR_fq.xml"}))
        << "no ticket text, no ticket file";
    QFile fare(documents.filePath(QStringLiteral("PNR_fq.xml")));
    ASSERT_TRUE(fare.open(QIODevice::ReadOnly));
    // The fare text comes from the script's default. It is saved even though it says there are
    // none, while the empty ticket text makes no file. Trimming allows for a line end at the close
    // of the file.
    EXPECT_EQ(fare.readAll().trimmed(), "NO FARES");
}

// Gives the dialog recognisable values for its credentials, runs the systems that use them with
// logging on, and searches both the log file and the memo for them.
TEST_F(PnrImportDialogTest, no_gds_credential_nor_the_pool_name_reaches_the_import_log)
{
    sources.teskarCompanyName = QStringLiteral("Harbour Travel Ltd");
    sources.teskarAccountCode = QStringLiteral("K7Q2");
    sources.teskarClientKey = QStringLiteral("ZX81KEY9");
    sources.teskarEndpoints = {QStringLiteral("https://prod.gds.example/ws"), QStringLiteral("https://cert.gds.example/ws")};
    sources.viewpointVendorId = QStringLiteral("QWRT");
    sources.worldspanLogin = [](QString &sine, QString &pool) {
        sine = QStringLiteral("GS");
        pool = QStringLiteral("harbourpool");
    };
    const QStringList secrets{sources.teskarCompanyName, sources.teskarAccountCode, sources.teskarClientKey,
                              sources.teskarEndpoints.at(0), sources.teskarEndpoints.at(1), sources.viewpointVendorId,
                              QStringLiteral("harbourpool")};
    QStringList calls;
    QByteArray request;
    // No decoder is set here, so the terminal run ends with the platform's one and a dialog that
    // stays open. The session has used the credentials by then, which is all this test needs.
    sources.hosts.teskarTerminal = [&calls, &request] {
        return std::make_unique<ScriptedTeskarTerminal>(
            ScriptedTeskarTerminal::Script{0, 5001, 5011, {QByteArray("PNR HEAD\x89\x89")}}, calls, request);
    };
    sources.hosts.teskarWebServices = [&calls] {
        return std::make_unique<ScriptedTeskarPlugin>(
            QStringLiteral("<GetReservationRS><Reservation/></GetReservationRS>"),
            TPNRImportTeskarWebServices::GetReservationMarker(), false, calls);
    };
    sources.hosts.viewpoint = [] {
        ScriptedViewpoint::Script script;
        script.pnr = QString::fromLatin1(ApolloPnr);
        return std::make_unique<ScriptedViewpoint>(script);
    };
    sources.hosts.worldspan = [&calls] {
        return std::make_unique<ScriptedWorldspan>(
            calls, QMap<QString, QString>{{QStringLiteral("BSI$"), QStringLiteral("WELCOME TO WORLDSPAN")},
                                          {QStringLiteral("PNRQ.P="), QStringLiteral("PNR.H=XYZ789XX\nDIR=1")}});
    };
    const struct
    {
        const char *system;
        const char *apiSetting; ///< PNRImportAPITK: "N" for the Teskar web services
        const char *handedOver; ///< what the component was given, so the run did use the values
    } cases[] = {
        {"Teskar", "", "clientConnect Harbour Travel Ltd K7Q2 ZX81KEY9"},
        {"Teskar", "N", "K7Q2"},
        {"Apollo/Galileo", "", ""},
        {"Worldspan", "", "InitializeEx KSPlus HARBOURPOOL 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system);
        SCOPED_TRACE(c.apiSetting);
        // The call list is shared by the components, so it is emptied first. Otherwise values
        // handed over in an earlier case could satisfy the check of a later one.
        calls.clear();
        environment.PNRImportAPITK = QString::fromLatin1(c.apiSetting);
        rescard = TPnrRescard();
        auto dialog = open(QString::fromLatin1(c.system));
        menuItem(*dialog, QStringLiteral("Create PNR Import Log"))->trigger();
        PnrImportLog::StartFile();
        type(*dialog, "eRecLocator", QStringLiteral("XYZ789"));
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        importPnr(*dialog);
        // The run ends closing the dialog, or with the dialog open again for another try.
        auto *import = dialog->findChild<QPushButton *>(QStringLiteral("bImport"));
        // The runs end differently: Worldspan finishes later through the event loop, and a refused
        // import enables its button again. Waiting for either one keeps the log from being read
        // halfway through.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty() || import->isEnabled(); }, 5000));
        // Proves that the values were really in use, since a run that stopped early would keep
        // them out of the log trivially. The Apollo case leaves it empty because its script notes
        // no calls.
        if (*c.handedOver) {
            EXPECT_TRUE(calls.contains(QString::fromLatin1(c.handedOver))) << calls.join(u'|').toStdString();
        }

        QFile log(PnrImportLog::FilePath());
        // A log that cannot be opened counts as empty and fails the next check. Without that check
        // the search for the values would pass on a log that does not exist.
        const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
        EXPECT_FALSE(logText.isEmpty()) << "the run wrote its log";
        for (const QString &secret : secrets) {
            SCOPED_TRACE(secret.toStdString());
            // Case is ignored because the pool name is handed to the host in upper case, and a
            // logged copy could have either form.
            EXPECT_FALSE(logText.contains(secret, Qt::CaseInsensitive));
            EXPECT_FALSE(memo(*dialog).contains(secret, Qt::CaseInsensitive));
        }
    }
}
