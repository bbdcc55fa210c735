/*
 * Runs the workstation settings dialog against a registry kept in a sandbox and checks how its
 * controls translate to stored text and back. The usual path is to seed values, open() the dialog,
 * change controls, call SaveToReg() and then read the store or open a second dialog. open() builds
 * a new TKSEnvironment, so a reopened dialog starts from what was saved and not from the earlier
 * environment object. Seeds, the GDS choice and the two flags of the fixture have to be set before
 * open().
 */
#include "features/settings/ui/tfmenvironment.h"

#include "common/privatesecretservice.h"
#include "common/settingssandbox.h"
#include "platform/keyring.h"
#include "platform/registry.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "util/ksenvironment.h"
#include "util/registryfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The login name is given as "smith" and appears in the key in capitals.
const QString kWs = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\SMITH\\WORKSTATION");
// Used under HKEY_LOCAL_MACHINE, so the values here belong to the machine and not to a login name
// as those under kWs do.
const QString kOpenApiClientKey = QStringLiteral("SOFTWARE\\WORLDSPAN\\OpenAPI\\WSClient\\KSPlus");

// The stored value as text: a number as its decimal digits.
QString storedText(const QString &section, const QString &name)
{
    const auto value = Registry::readValue(HKEY_CURRENT_USER, kWs + u'\\' + section, name);
    // A missing value gets its own marker, so that it differs from a value stored as an empty
    // text; the edition test relies on that.
    if (!value)
        return QStringLiteral("<absent>");
    // The signed cast turns 0xFFFFFFFF into "-1"; without it the text would be "4294967295".
    if (value->type == RegDataType::DWord)
        return QString::number(static_cast<qint32>(value->dword));
    return value->text;
}

void writeStored(const QString &section, const QString &name, const QString &text)
{
    // Seeds go in as text even when they are numbers. storedText() gives "1" for the text "1" as
    // well as for the number 1, so tests need not know which form the dialog wrote.
    Registry::writeString(HKEY_CURRENT_USER, kWs + u'\\' + section, name, text);
}

// A failed assertion leaves this helper but not the calling test: the box keeps its item and the
// failure is recorded with the text that was not found.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
}

class EnvironmentDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No session bus to find (no address, no bus socket in the runtime folder, no display to start one
        // for), so no keyring, unless a test starts its own.
        for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY"})
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        // The old values have been saved by now. An unset variable is kept as nullopt, so
        // TearDown() can remove it again instead of setting it to an empty text.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_sandbox.path()));
        // Made here as well as in open(), because selectGds() writes through it before the first
        // dialog exists.
        m_env = std::make_unique<TKSEnvironment>();
        m_env->SetLoginName(QStringLiteral("smith"));
    }

    void TearDown() override
    {
        // The backend is set by a static call and would outlive the fixture, so it is reset to
        // keep one test's backend from reaching the next.
        Keyring::setBackend(nullptr);
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    // The dialog as the main window opens it, over freshly made workstation settings.
    std::unique_ptr<TfmEnvironment> open(TCountryCodeType edition = TCountryCodeType::Ver_US)
    {
        // This destroys the previous environment, to which an earlier dialog was given a pointer.
        // Such a dialog must not be loaded or saved again after another open().
        m_env = std::make_unique<TKSEnvironment>();
        m_env->SetLoginName(QStringLiteral("smith"));
        EnvironmentSources sources;
        sources.environment = m_env.get();
        sources.edition = edition;
        // The agency's side of the alarm choice: it polls.
        TKSEnvironment *env = m_env.get();
        // The mechanism is read at the time of the call, not when the dialog is made. 2 gives
        // local polling and 3 local disabled; 0, and also the older 1, fall to the agency's
        // polling.
        sources.alarmType = [env] {
            switch (env->ReminderAlarmMechanism) {
            case 2: return TAlarmType::atLocalPolling;
            case 3: return TAlarmType::atLocalDisabled;
            default: return TAlarmType::atGlobalPolling;
            }
        };
        sources.syncCopy = syncCopy;
        sources.keyringAvailable = keyringAvailable;
        return std::make_unique<TfmEnvironment>(std::move(sources));
    }

    // The choice reaches the dialog through the store, since open() makes a new environment; call
    // this before open().
    void selectGds(const QString &gds) { m_env->Options().WriteRegistryCRS(gds); }

    // Declared first, so it is built before and destroyed after the members that may use the
    // store.
    SettingsSandbox m_sandbox;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
    std::unique_ptr<TKSEnvironment> m_env;
    RecordingMessagePresenter m_messages;
    // Both flags are copied into the sources when the dialog is made, so changing them later has
    // no effect on an open dialog.
    bool syncCopy = false;
    bool keyringAvailable = false;
};

// One control set as a user sets it, the value it is stored as, and what the control shows.
struct StoredControl
{
    const char *what;
    QString gds; // the GDS chosen for the import page, when the case needs one
    std::function<void(TfmEnvironment &)> set;
    QString section;
    QString name;
    QString stored;
    std::function<QString(TfmEnvironment &)> shown;
};

QString checkState(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}

// The box is named by a pointer to a data member, which is looked up in whichever dialog is passed
// later, the first or the reopened one.
std::function<QString(TfmEnvironment &)> textOf(QComboBox *TfmEnvironment::*box)
{
    return [box](TfmEnvironment &form) { return (form.*box)->currentText(); };
}

// The text pointer is kept until the case runs, so callers have to pass a string literal or
// something that lives as long.
std::function<void(TfmEnvironment &)> pick(QComboBox *TfmEnvironment::*box, const char *text)
{
    return [box, text](TfmEnvironment &form) { choose(form.*box, QString::fromUtf8(text)); };
}

// Covers a list whose item is chosen and read back by its caption, with no GDS set. For "Teskar
// 2.0" the caption "Use KDWX 2.0 API" must be stored as "F" and come back as the same caption.
StoredControl listCase(const char *what, QComboBox *TfmEnvironment::*box, const char *text, const char *section,
                       const char *name, const char *stored)
{
    return {what, {}, pick(box, text), QString::fromLatin1(section), QString::fromLatin1(name),
            QString::fromLatin1(stored), textOf(box)};
}

TEST_F(EnvironmentDialogTest, each_control_round_trips_through_its_stored_section_name_and_code)
{
    using F = TfmEnvironment;
    // Several cases share a stored name with different codes, which checks the mapping item by
    // item: USECLIPTK takes "F" and "N". DISPROFINDICT runs the other way round from the query
    // lists: "Enable" is stored as "0" and "Disable" as "1".
    const StoredControl cases[] = {
        {"big buttons off", {}, [](F &f) { f.chUseBigBtns->setChecked(false); }, "GLOBAL", "USEBIGTOOLBTNS", "0",
         [](F &f) { return checkState(f.chUseBigBtns); }},
        {"no closing prompt", {}, [](F &f) { f.chAskBeforeClose->setChecked(false); }, "GLOBAL", "ASKCLOSE", "0",
         [](F &f) { return checkState(f.chAskBeforeClose); }},
        {"polling", {},
         [](F &f) {
             choose(f.cbReminderAlarmSettings, QStringLiteral("Check for alarms every..."));
             f.edPollInterval->setValue(15);
         },
         "GLOBAL", "REMINDERALARMSETTINGS", "2",
         [](F &f) {
             // The text joins the choice, the minutes and whether their field is hidden, so
             // reopening has to restore the three together, as in "Check for alarms every... 15"
             // without " hidden".
             return f.cbReminderAlarmSettings->currentText() + u' ' + QString::number(f.edPollInterval->value())
                 + (f.edPollInterval->isHidden() ? QStringLiteral(" hidden") : QString());
         }},
        {"poll minutes", {},
         [](F &f) {
             // Polling has to be chosen first: under the other alarm choices the minutes are not
             // saved.
             choose(f.cbReminderAlarmSettings, QStringLiteral("Check for alarms every..."));
             f.edPollInterval->setValue(15);
         },
         "GLOBAL", "REMINDERALARMPOLLMIN", "15", [](F &f) { return QString::number(f.edPollInterval->value()); }},
        listCase("alarms off", &F::cbReminderAlarmSettings, "Disable Alarms", "GLOBAL", "REMINDERALARMSETTINGS", "3"),
        listCase("profile query", &F::cbAutoProfQuery, "Enable", "GLOBAL", "AUTOQPROF", "1"),
        listCase("activity query", &F::cbAutoActQuery, "Disable", "GLOBAL", "AUTOQACT", "0"),
        listCase("res card query", &F::cbAutoResCardQuery, "Enable", "GLOBAL", "AUTOQRESCARD", "1"),
        listCase("inventory query", &F::cbAutoInvenQuery, "Disable", "GLOBAL", "AUTOQINVENTORY", "0"),
        listCase("indicators on", &F::cbAutoQueryProfIndicator, "Enable", "PROFILE", "DISPROFINDICT", "0"),
        listCase("indicators off", &F::cbAutoQueryProfIndicator, "Disable", "PROFILE", "DISPROFINDICT", "1"),
        listCase("travel history", &F::cbAutoQueryTraveHistory, "Enable", "PROFILE", "AUTOQUERYTRAVHIST", "1"),
        listCase("payment history", &F::cbAutoQueryPayHistory, "Disable", "PROFILE", "AUTOQUERYPAYHIST", "0"),
        listCase("Amadeus API", &F::cbSetAmadeus, "Use API", "GLOBAL", "USECLIPAM", "A"),
        listCase("Apollo clipboard", &F::cbSetApollo, "Use Clipboard", "GLOBAL", "USECLIPAP", "1"),
        listCase("Galileo API", &F::cbSetGalileo, "Use API", "GLOBAL", "USECLIPGL", "A"),
        listCase("Teskar 2.0", &F::cbSetTeskar, "Use KDWX 2.0 API", "GLOBAL", "USECLIPTK", "F"),
        listCase("Teskar 3.0", &F::cbSetTeskar, "Use ZKDWX 3.0 API", "GLOBAL", "USECLIPTK", "N"),
        listCase("Worldspan clipboard", &F::cbSetWorldspan, "Use Clipboard", "GLOBAL", "USECLIPWS", "1"),
        {"Apollo local files", QStringLiteral("Galileo"), [](F &f) { f.chLocalPNRImport->setChecked(true); },
         "GLOBAL", "LCLPNRIMP", "1", [](F &f) { return f.cbCRS->currentText() + u' ' + checkState(f.chLocalPNRImport); }},
        {"Worldspan local files", QStringLiteral("Worldspan"), [](F &f) { f.chLocalPNRImport->setChecked(true); },
         "GLOBAL", "LOCALPNRIMPWS", "1", [](F &f) { return checkState(f.chLocalPNRImport); }},
        {"Teskar local files", QStringLiteral("Teskar"), pick(&F::cbAPI, "Use Local Files"), "GLOBAL",
         "LOCALPNRIMPTK", "1", textOf(&F::cbAPI)},
        {"Teskar import API", QStringLiteral("Teskar"), pick(&F::cbAPI, "Use ZKDWX 3.0 API"), "GLOBAL",
         "PNRIMPORTAPITK", "N", textOf(&F::cbAPI)},
        {"Teskar import API not local", QStringLiteral("Teskar"), pick(&F::cbAPI, "Use ZKDWX 3.0 API"), "GLOBAL",
         "LOCALPNRIMPTK", "0", textOf(&F::cbAPI)},
        listCase("SMTP client", &F::cbEmailClient, "SMTP Client", "GLOBAL", "DEFEMAILTYPE", "S"),
        listCase("Outlook client", &F::cbEmailClient, "Outlook/MAPI Client", "GLOBAL", "DEFEMAILTYPE", "M"),
        listCase("MAPI client", &F::cbEmailClient, "MAPI Client", "GLOBAL", "DEFEMAILTYPE", "MAPI"),
        listCase("plain text", &F::cbTextMode, "Plain Text Only", "SMTP", "DEFSMTPMODE", "3"),
        listCase("raw HTML", &F::cbTextMode, "Raw HTML", "SMTP", "DEFSMTPMODE", "2"),
        {"port", {}, [](F &f) { f.edSMTPPort->setText(QStringLiteral("587")); }, "SMTP", "PORT", "587",
         [](F &f) { return f.edSMTPPort->text(); }},
        listCase("no authentication", &F::cbAuthType, "None", "SMTP", "LOGINTYPE", "N"),
        listCase("default authentication", &F::cbAuthType, "Default", "SMTP", "LOGINTYPE", "D"),
        listCase("TLS", &F::cbSecConn, "TLS", "SMTP", "SMTPSSECCONN", "2"),
        listCase("SSL", &F::cbSecConn, "SSL", "SMTP", "SMTPSSECCONN", "3"),
        listCase("secure ignored", &F::cbSecConn, "<ignore>", "SMTP", "SMTPSSECCONN", "-1"),
        {"reset every 50", {}, [](F &f) { f.seResetSMPTConn->setValue(50); }, "GLOBAL", "RESETSMTPCONNX", "50",
         [](F &f) { return QString::number(f.seResetSMPTConn->value()); }},
        {"XML export", {}, [](F &f) { f.chEnableXMLProfExp->setChecked(true); }, "GLOBAL", "ENABLEXMLPROFEXP", "1",
         [](F &f) { return checkState(f.chEnableXMLProfExp); }},
        {"XML folder", {}, [](F &f) { f.edXMLProfDir->setText(QStringLiteral("/srv/xml out")); }, "GLOBAL",
         "XMLPROFEXPDIR", "/srv/xml out", [](F &f) { return f.edXMLProfDir->text(); }},
    };
    for (const StoredControl &c : cases) {
        SCOPED_TRACE(c.what);
        // A case must start from the defaults, so what the previous one saved is removed. The GDS
        // is written after this, so the removal cannot take it away.
        Registry::deleteKey(HKEY_CURRENT_USER, kWs);
        selectGds(c.gds);
        auto form = open();
        const QString before = c.shown(*form);
        c.set(*form);
        const QString changed = c.shown(*form);
        // A case whose control already stood at the wanted item would prove nothing about storing
        // it, so it fails.
        EXPECT_NE(changed, before) << "the case changes nothing";
        form->SaveToReg();
        EXPECT_EQ(storedText(c.section, c.name), c.stored);
        auto reopened = open();
        EXPECT_EQ(c.shown(*reopened), changed);
    }
}

TEST_F(EnvironmentDialogTest, values_the_dialog_does_not_show_are_written_back_unchanged)
{
    const std::pair<const char *, const char *> global[] = {
        {"ASKVIEWFULLCC", "0"}, {"DEFPACKETRECORDS", "7"}, {"WEBCACHESZ", "25"}, {"USECSAPI", "1"},
        {"DISABLEIBEVENTS", "1"},
    };
    for (const auto &[name, value] : global)
        writeStored(QStringLiteral("GLOBAL"), QString::fromLatin1(name), QString::fromLatin1(value));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("STRIPCRLFPNR"), QStringLiteral("1"));
    writeStored(QStringLiteral("APOLLO"), QStringLiteral("CLIENTID"), QStringLiteral("CLIENT-9"));
    writeStored(QStringLiteral("APOLLO"), QStringLiteral("HOST"), QStringLiteral("apollo.example.net"));
    auto form = open();
    form->chUseBigBtns->setChecked(false);
    form->SaveToReg();
    for (const auto &[name, value] : global) {
        SCOPED_TRACE(name);
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QString::fromLatin1(name)), QString::fromLatin1(value));
    }
    // Unlike the values around it, this one is not kept: seeded as "1", it is "0" after the save.
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("STRIPCRLFPNR")), QStringLiteral("0"));
    EXPECT_EQ(storedText(QStringLiteral("APOLLO"), QStringLiteral("CLIENTID")), QStringLiteral("CLIENT-9"));
    EXPECT_EQ(storedText(QStringLiteral("APOLLO"), QStringLiteral("HOST")), QStringLiteral("apollo.example.net"));
}

TEST_F(EnvironmentDialogTest, alarm_choices_other_than_polling_keep_the_stored_poll_minutes)
{
    struct Case
    {
        const char *stored;
        const char *choice;
        const char *shownFirst;
        const char *mechanism;
    } cases[] = {
        // The older database-events setting is not offered: it shows and saves as the agency's.
        {"1", nullptr, "Use Global Settings", "0"},
        {"2", "Use Global Settings", "Check for alarms every...", "0"},
        {"2", "Disable Alarms", "Check for alarms every...", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored + std::string(" ") + (c.choice ? c.choice : "-"));
        writeStored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS"), QString::fromLatin1(c.stored));
        writeStored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN"), QStringLiteral("9"));
        auto form = open();
        EXPECT_EQ(form->cbReminderAlarmSettings->currentText(), QString::fromLatin1(c.shownFirst));
        if (c.choice)
            choose(form->cbReminderAlarmSettings, QString::fromLatin1(c.choice));
        // isHidden() is asked instead of isVisible() because the dialog has not been shown, and a
        // child of a window not on screen is not visible whatever its own state.
        EXPECT_TRUE(form->edPollInterval->isHidden());
        EXPECT_TRUE(form->lbPollMin->isHidden());
        // A hidden field still accepts a value from code. The 30 must be ignored, so the 9 stored
        // before is what remains.
        form->edPollInterval->setValue(30);
        form->SaveToReg();
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS")),
                  QString::fromLatin1(c.mechanism));
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN")), QStringLiteral("9"));
    }
}

TEST_F(EnvironmentDialogTest, amadeus_leaves_the_gds_box_empty_and_saving_changes_no_import_flag)
{
    // The seeds mix 1, 0 and N, so that a stray write shows either way: a 1 would change
    // LOCALPNRIMPWS and a 0 the other two flags.
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("LCLPNRIMP"), QStringLiteral("1"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPTK"), QStringLiteral("1"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPWS"), QStringLiteral("0"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("PNRIMPORTAPITK"), QStringLiteral("N"));
    // Neither an Amadeus choice nor an empty one selects an entry in the box, so there is no GDS
    // to which the import controls could belong.
    for (const QString &gds : {QStringLiteral("Amadeus"), QString()}) {
        SCOPED_TRACE(gds.toStdString());
        selectGds(gds);
        auto form = open();
        EXPECT_EQ(form->cbCRS->currentIndex(), -1);
        EXPECT_TRUE(form->CurrentGds().isEmpty());
        EXPECT_FALSE(form->chLocalPNRImport->isChecked());
        EXPECT_TRUE(form->cbAPI->isHidden());
        EXPECT_TRUE(form->gbConnectionID->isHidden());
        // The tick belongs to no GDS and has to be dropped at the save instead of landing in one
        // of the flags.
        form->chLocalPNRImport->setChecked(true);
        form->SaveToReg();
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LCLPNRIMP")), QStringLiteral("1"));
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPTK")), QStringLiteral("1"));
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPWS")), QStringLiteral("0"));
        EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("PNRIMPORTAPITK")), QStringLiteral("N"));
    }
}

TEST_F(EnvironmentDialogTest, each_gds_keeps_its_import_choice_while_another_is_shown)
{
    selectGds(QStringLiteral("Teskar"));
    auto form = open();
    // Teskar has a list for its import choice in place of the check box; switching to Worldspan
    // hides the list again.
    EXPECT_FALSE(form->cbAPI->isHidden());
    EXPECT_TRUE(form->gbLocalPNRImport->isHidden());
    choose(form->cbAPI, QStringLiteral("Use ZKDWX 3.0 API"));
    choose(form->cbCRS, QStringLiteral("Worldspan"));
    EXPECT_TRUE(form->cbAPI->isHidden());
    // One check box serves Worldspan and Apollo/Galileo, so its tick has to be exchanged on a
    // switch: off at first, ticked for Worldspan, off for Apollo/Galileo, and ticked again on the
    // return to Worldspan.
    EXPECT_FALSE(form->chLocalPNRImport->isChecked());
    EXPECT_FALSE(form->gbConnectionID->isHidden()) << "Worldspan without local files asks for its connection";
    form->chLocalPNRImport->setChecked(true);
    EXPECT_TRUE(form->gbConnectionID->isHidden());
    choose(form->cbCRS, QStringLiteral("Apollo/Galileo"));
    EXPECT_FALSE(form->chLocalPNRImport->isChecked());
    EXPECT_TRUE(form->gbConnectionID->isHidden());
    choose(form->cbCRS, QStringLiteral("Teskar"));
    EXPECT_EQ(form->cbAPI->currentText(), QStringLiteral("Use ZKDWX 3.0 API"));
    choose(form->cbCRS, QStringLiteral("Worldspan"));
    EXPECT_TRUE(form->chLocalPNRImport->isChecked());
    // A single save writes the choices of the three systems, including those not on show at that
    // moment. Teskar was set to an API, so its local-files flag is 0.
    form->SaveToReg();
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPWS")), QStringLiteral("1"));
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LCLPNRIMP")), QStringLiteral("0"));
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("PNRIMPORTAPITK")), QStringLiteral("N"));
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("LOCALPNRIMPTK")), QStringLiteral("0"));
}

TEST_F(EnvironmentDialogTest, the_secure_connection_proposes_its_usual_port_only_over_the_other_usual_one)
{
    // 25 and 465 are the usual ports, and an empty or blank field counts as replaceable too. So
    // 465 with "None" becomes 25 and a blank with "TLS, if available" becomes 465, while 587 and
    // 2525 stay as typed.
    const struct
    {
        const char *port;
        const char *choice;
        const char *proposed;
    } cases[] = {
        {"25", "SSL", "465"},         {"465", "None", "25"},        {"587", "TLS", "587"},
        {" ", "TLS, if available", "465"}, {"", "<ignore>", "25"}, {"2525", "None", "2525"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.choice);
        auto form = open();
        // From an item of the other kind, so that the choice is a change.
        const bool secure = form->cbSecConn->findText(QString::fromLatin1(c.choice)) >= 2;
        choose(form->cbSecConn, secure ? QStringLiteral("None") : QStringLiteral("SSL"));
        // The port is entered after the first choice, because that choice may itself propose a
        // port and would overwrite the one under test.
        form->edSMTPPort->setText(QString::fromLatin1(c.port));
        choose(form->cbSecConn, QString::fromLatin1(c.choice));
        EXPECT_EQ(form->edSMTPPort->text(), QString::fromLatin1(c.proposed));
    }
}

TEST_F(EnvironmentDialogTest, a_stored_port_shows_as_stored_whatever_the_stored_secure_connection)
{
    // Port 25 with SSL is a pair for which a choice by hand would propose 465, so it tells loading
    // apart from choosing.
    writeStored(QStringLiteral("SMTP"), QStringLiteral("PORT"), QStringLiteral("25"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("SMTPSSECCONN"), QStringLiteral("3"));
    auto form = open();
    EXPECT_EQ(form->cbSecConn->currentText(), QStringLiteral("SSL"));
    EXPECT_EQ(form->edSMTPPort->text(), QStringLiteral("25"));
    // Reloaded over another choice, the stored one comes back without proposing its port.
    choose(form->cbSecConn, QStringLiteral("None"));
    // Loading has to move the box from "None" to SSL, which is a change of item like a choice by
    // hand, yet the port stays 25.
    form->LoadFromReg();
    EXPECT_EQ(form->cbSecConn->currentText(), QStringLiteral("SSL"));
    EXPECT_EQ(form->edSMTPPort->text(), QStringLiteral("25"));
}

TEST_F(EnvironmentDialogTest, the_email_client_shows_the_mode_and_smtp_rows_it_uses)
{
    const struct
    {
        const char *client;
        bool mode;
        bool smtp;
    } cases[] = {
        {"<ignore>", false, false}, {"Outlook/MAPI Client", true, false}, {"MAPI Client", false, false},
        {"SMTP Client", true, true},
    };
    // One dialog serves the four clients, so a case also has to undo what the previous one showed
    // or hid.
    auto form = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.client);
        choose(form->cbEmailClient, QString::fromLatin1(c.client));
        EXPECT_EQ(form->cbTextMode->isHidden(), !c.mode);
        for (QWidget *field : std::initializer_list<QWidget *>{form->edSMTPServer, form->edSMTPPort, form->cbAuthType,
                                                               form->edAccount, form->edPassword, form->cbSecConn,
                                                               form->seResetSMPTConn})
            EXPECT_EQ(field->isHidden(), !c.smtp) << field->objectName().toStdString();
        EXPECT_EQ(form->lbNoKeyring->isHidden(), !c.smtp) << "no keyring in this test";
    }
}

TEST_F(EnvironmentDialogTest, stored_codes_outside_the_lists_show_as_the_first_item_and_S_as_default)
{
    writeStored(QStringLiteral("SMTP"), QStringLiteral("LOGINTYPE"), QStringLiteral("S"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("SMTPSSECCONN"), QStringLiteral("7"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("DEFSMTPMODE"), QStringLiteral("9"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("DEFEMAILTYPE"), QStringLiteral("X"));
    // "A" is a code in the Amadeus and Galileo lists but not in Worldspan's, so it counts as
    // unknown here.
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("USECLIPWS"), QStringLiteral("A"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("USECLIPTK"), QStringLiteral("Q"));
    auto form = open();
    EXPECT_EQ(form->cbAuthType->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(form->cbSecConn->currentText(), QStringLiteral("<ignore>"));
    EXPECT_EQ(form->cbTextMode->currentText(), QStringLiteral("<ignore>"));
    EXPECT_EQ(form->cbEmailClient->currentText(), QStringLiteral("<ignore>"));
    EXPECT_EQ(form->cbSetWorldspan->currentText(), QStringLiteral("Use Global Setting"));
    EXPECT_EQ(form->cbSetTeskar->currentText(), QStringLiteral("Use Global Setting"));
    // Saving writes the code of the item on show, so unknown codes are replaced: S becomes D, 7
    // becomes -1 and A becomes 0.
    form->SaveToReg();
    EXPECT_EQ(storedText(QStringLiteral("SMTP"), QStringLiteral("LOGINTYPE")), QStringLiteral("D"));
    EXPECT_EQ(storedText(QStringLiteral("SMTP"), QStringLiteral("SMTPSSECCONN")), QStringLiteral("-1"));
    EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QStringLiteral("USECLIPWS")), QStringLiteral("0"));
}

TEST_F(EnvironmentDialogTest, editions_choose_the_pages_and_vivaru_saves_empty_merge_codes)
{
    for (const TCountryCodeType edition :
         {TCountryCodeType::Ver_US, TCountryCodeType::Ver_Australia, TCountryCodeType::Ver_VIVARU}) {
        SCOPED_TRACE(static_cast<int>(edition));
        writeStored(QStringLiteral("GLOBAL"), QStringLiteral("USECLIPAM"), QStringLiteral("A"));
        auto form = open(edition);
        QTabWidget *pages = form->PageControl1;
        EXPECT_EQ(pages->currentWidget(), form->tabGlobal);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(form->tabProfXMLExport)),
                  edition == TCountryCodeType::Ver_Australia);
        const bool vivaru = edition == TCountryCodeType::Ver_VIVARU;
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(form->tabPNRImport)), !vivaru);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(form->tabPNRSettings)), !vivaru);
        // The Ver_VIVARU edition leaves this list without items, and the save then stores an empty
        // text even though "A" was there before.
        EXPECT_EQ(form->cbSetAmadeus->count(), vivaru ? 0 : 3);
        form->SaveToReg();
        for (const char *name : {"USECLIPAM", "USECLIPAP", "USECLIPGL", "USECLIPTK", "USECLIPWS"}) {
            SCOPED_TRACE(name);
            // In the other two editions USECLIPAM keeps "A" and the rest are saved as "0". The
            // name is compared as std::string because == on two char pointers would compare
            // addresses.
            const QString expected = !vivaru ? QString(name == std::string("USECLIPAM") ? "A" : "0") : QString();
            EXPECT_EQ(storedText(QStringLiteral("GLOBAL"), QString::fromLatin1(name)), expected);
        }
    }
}

TEST_F(EnvironmentDialogTest, the_connection_id_goes_to_the_machine_at_once_in_capitals)
{
    selectGds(QStringLiteral("Worldspan"));
    auto form = open();
    EXPECT_FALSE(form->gbConnectionID->isHidden());
    EXPECT_TRUE(form->eConnectionID->text().isEmpty());
    // With no ID typed, the button reports the error and the machine's key is not created.
    QTest::mouseClick(form->bUpdateReg, Qt::LeftButton);
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Please enter Connection ID.")});
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kOpenApiClientKey));

    QTest::keyClicks(form->eConnectionID, QStringLiteral("kwa77"));
    EXPECT_EQ(form->eConnectionID->text(), QStringLiteral("KWA77"));
    // This button writes at once; SaveToReg() is not called in this test.
    QTest::mouseClick(form->bUpdateReg, Qt::LeftButton);
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Update Successful.")});
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, kOpenApiClientKey, QStringLiteral("ConnectAs"), {}),
              QStringLiteral("KWA77"));
    EXPECT_TRUE(RegValueExists(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\WORLDSPAN\\OpenAPI"),
                               QStringLiteral("UserID")));
    // Rejecting the dialog does not take the ID back, as the reopened one shows.
    form->reject();
    EXPECT_EQ(open()->eConnectionID->text(), QStringLiteral("KWA77"));
}

TEST_F(EnvironmentDialogTest, on_a_synchronised_copy_the_settings_cannot_be_saved)
{
    syncCopy = true;
    auto form = open();
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_TRUE(form->btnCancel->isEnabled());
}

TEST_F(EnvironmentDialogTest, without_a_keyring_the_dialog_says_the_password_will_not_be_kept)
{
    // A backend made here looks for the keyring, so the flag comes from a lookup and not from a
    // fixed false.
    QtKeychainBackend keyring;
    keyringAvailable = keyring.available();
    ASSERT_FALSE(keyringAvailable) << "no session bus here";
    auto form = open();
    choose(form->cbEmailClient, QStringLiteral("SMTP Client"));
    EXPECT_FALSE(form->lbNoKeyring->isHidden());
    EXPECT_EQ(form->lbNoKeyring->text(), QStringLiteral("No keyring available: the password will not be kept."));
    form->edSMTPServer->setText(QStringLiteral("smtp.agency.example"));
    form->edPassword->setText(QStringLiteral("Secr3t-pw"));
    form->SaveToReg();
    auto reopened = open();
    // The password is dropped while the server name comes back, and the checks on the file below
    // show that the name is not stored there as readable text.
    EXPECT_EQ(reopened->edPassword->text(), QString());
    EXPECT_EQ(reopened->edSMTPServer->text(), QStringLiteral("smtp.agency.example"));
    QFile store(Registry::storeFileName(HKEY_CURRENT_USER));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray contents = store.readAll();
    EXPECT_FALSE(contents.contains("Secr3t"));
    EXPECT_FALSE(contents.contains("agency.example"));
}

TEST_F(EnvironmentDialogTest, the_smtp_server_account_and_password_are_kept_in_the_desktop_keyring)
{
    // The service must run before the backend is asked whether it is available, and the flag must
    // be set before open().
    ASSERT_TRUE(PrivateSecretService::Start()) << "dbus-daemon and gnome-keyring-daemon are needed (packages.txt)";
    keyringAvailable = Keyring::backend().available();
    ASSERT_TRUE(keyringAvailable);
    auto form = open();
    choose(form->cbEmailClient, QStringLiteral("SMTP Client"));
    EXPECT_TRUE(form->lbNoKeyring->isHidden());
    form->edSMTPServer->setText(QStringLiteral("smtp.agency.example"));
    form->edAccount->setText(QStringLiteral("msmith@agency.example"));
    form->edPassword->setText(QStringLiteral("Secr3t-pw"));
    form->SaveToReg();

    // The entries are read through a second backend object, so they must have reached the keyring
    // itself. Their names end in the login name in capitals, so "smith" is looked up as "SMITH".
    QtKeychainBackend keyring;
    EXPECT_EQ(keyring.readSecret(QStringLiteral("smtp-server/SMITH")), QStringLiteral("smtp.agency.example"));
    EXPECT_EQ(keyring.readSecret(QStringLiteral("smtp-account/SMITH")), QStringLiteral("msmith@agency.example"));
    EXPECT_EQ(keyring.readSecret(QStringLiteral("smtp-password/SMITH")), QStringLiteral("Secr3t-pw"));
    QFile store(Registry::storeFileName(HKEY_CURRENT_USER));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray contents = store.readAll();
    for (const char *secret : {"agency.example", "msmith", "Secr3t"})
        EXPECT_FALSE(contents.contains(secret)) << secret;

    auto reopened = open();
    EXPECT_EQ(reopened->edSMTPServer->text(), QStringLiteral("smtp.agency.example"));
    EXPECT_EQ(reopened->edAccount->text(), QStringLiteral("msmith@agency.example"));
    EXPECT_EQ(reopened->edPassword->text(), QStringLiteral("Secr3t-pw"));
}

TEST_F(EnvironmentDialogTest, every_page_fits_the_small_screen)
{
    // Settings in every row that can grow: the poll minutes, the Worldspan connection, the SMTP rows.
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS"), QStringLiteral("2"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN"), QStringLiteral("5"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("USECLIPTK"), QStringLiteral("N"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("DEFEMAILTYPE"), QStringLiteral("S"));
    writeStored(QStringLiteral("GLOBAL"), QStringLiteral("XMLPROFEXPDIR"), QStringLiteral("/srv/agency/profile-export"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("PORT"), QStringLiteral("587"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("SMTPSSECCONN"), QStringLiteral("1"));
    writeStored(QStringLiteral("SMTP"), QStringLiteral("LOGINTYPE"), QStringLiteral("D"));
    selectGds(QStringLiteral("Worldspan"));
    RegWriteString(HKEY_LOCAL_MACHINE, kOpenApiClientKey, QStringLiteral("ConnectAs"), QStringLiteral("KSPLUS01"));
    // Of the three editions tested above, this is the one that has the XML export page as well as
    // the import and merge pages.
    auto form = open(TCountryCodeType::Ver_Australia);
    form->edSMTPServer->setText(QStringLiteral("smtp.harbourtravel.example"));
    form->edAccount->setText(QStringLiteral("bookings@harbourtravel.example"));
    form->edPassword->setText(QStringLiteral("secret"));
    form->show();
    // Sizes and positions can be relied on once the window has been laid out on screen, so the
    // measuring waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The names follow the order of the tabs and are used by index, so a page added to the control
    // needs a name here. count() includes hidden tabs.
    const char *names[] = {"general", "profile", "merge", "import", "email", "xmlexport"};
    for (int page = 0; page < form->PageControl1->count(); ++page) {
        form->PageControl1->setCurrentIndex(page);
        EXPECT_LE(form->width(), 1280);
        EXPECT_LE(form->height(), 800);
        EXPECT_GE(form->btnOk->geometry().bottom(), 0);
        // The button's corner is mapped to the dialog because its own geometry is relative to its
        // parent; a button cut off at the lower edge would give a y beyond the dialog's height.
        EXPECT_LE(form->btnCancel->mapTo(form.get(), form->btnCancel->rect().bottomRight()).y(), form->height());
        saveScreenshot(form.get(), QStringLiteral("environment_") + QString::fromLatin1(names[page]));
    }
}

} // namespace
