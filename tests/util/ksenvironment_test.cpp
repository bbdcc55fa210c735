/*
 * Exercises a per-user settings object against a sandboxed registry and a replaceable keyring. The
 * fixture builds both before it creates the TKSEnvironment, then logs in as one user, so every
 * test starts from the same empty workstation key. Most tests set fields, call
 * WorkstationSaveToReg or WorkstationLoadFromReg, and compare the raw registry value as well as
 * the field, because the kind of value (text or DWORD) is part of the contract. SMTP secrets
 * follow a second path through the keyring. The remaining tests cover key names, code conversions
 * and the settings that go straight to the registry without a load or save.
 */
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "platform/exception.h"
#include "platform/keyring.h"
#include "platform/registry.h"
#include "util/registryfuncs.h"
#include "util/scrambler.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The name is in capitals although the tests log in as "smith", because the environment
// upper-cases the login name when it builds keys. A mismatch here would make every lookup below
// this path miss.
const QString kWs = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\SMITH\\WORKSTATION");

// A keyring that can store nothing, as on a machine without a keyring service.
class RefusingKeyring final : public KeyringBackend
{
public:
    // A false result reports that the secret was not kept, which is what sends the save code to
    // its fallback: host and login name are scrambled into the registry, and a new password is not
    // stored at all.
    bool writeSecret(const QString &, const QString &) override { return false; }
    std::optional<QString> readSecret(const QString &) override { return std::nullopt; }
    bool deleteSecret(const QString &) override { return false; }
};

// GoogleTest builds a new fixture for each test, so registry contents, keyring entries and
// environment fields do not carry over from one test to the next. Tests may rely on the
// workstation key being empty when they begin.
class KSEnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer has to be taken before the move, since the unique_ptr is null
        // afterwards. It lets tests look inside the keyring while the Keyring class owns it. Tests
        // that install another backend do not use m_keyring after that.
        auto keyring = std::make_unique<MemoryKeyring>();
        m_keyring = keyring.get();
        Keyring::setBackend(std::move(keyring));
        QDir(m_sandbox.path()).mkpath(QStringLiteral("dash"));
        // Folder and registry value are both in place before the environment is constructed, so
        // the dashboard path is found whether it is read at construction or later.
        RegWriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\DASHBOARDREP"),
                       QStringLiteral("DASHBOARDREPPATH"), dashFolder());
        // Construction is delayed to this point by the optional. A plain member would be built
        // together with the fixture, before the keyring and the dashboard path exist.
        m_env.emplace();
        m_env->SetLoginName(QStringLiteral("smith"));
    }

    // The backend is set through a static call and would otherwise outlive the fixture, so a later
    // test could find the secrets of this one. This runs before the members are destroyed.
    void TearDown() override { Keyring::setBackend(nullptr); }

    QString dashFolder() const { return m_sandbox.path() + QStringLiteral("/dash"); }

    // Reads the raw value below the SMITH workstation key, past the environment object. The result
    // keeps its kind, so the DWORD 0 and the text "0" compare as different. A missing value gives
    // nullopt, so callers that go straight to ->text need a value that has been written before.
    std::optional<RegistryValue> stored(const QString &section, const QString &name) const
    {
        return Registry::readValue(HKEY_CURRENT_USER, kWs + u'\\' + section, name);
    }

    // Returns the bytes of the file behind the current user's registry hive, so a test can search
    // for plain text anywhere in it and not just in the value it expects. If the file can't be
    // opened the result is an empty array.
    QByteArray storeFileContents() const
    {
        QFile file(Registry::storeFileName(HKEY_CURRENT_USER));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared first and therefore destroyed last: the environment below is gone before the
    // sandbox that holds its storage.
    SettingsSandbox m_sandbox;
    // Not owned. It is valid as long as the backend installed in SetUp is still in place.
    MemoryKeyring *m_keyring = nullptr;
    std::optional<TKSEnvironment> m_env;
};

// Runs each getter twice, with and without a login name, because both forms of the path are in
// use. A new key getter needs its own row in the table.
TEST_F(KSEnvironmentTest, keys_lie_below_the_upper_case_login_name)
{
    using KeyGetter = QString (TKSEnvironment::*)() const;
    // The sub keys are spelled out because they can't be derived from the getter names:
    // GetPROFPROVIDERGRIDREGKEY ends in PROFPROV, and GetMGRLISTREGKEY and GetDASHAREAREGKEY both
    // give WORKSTATION. They name places where users' settings are stored, so changing one would
    // leave the settings saved under the old path unread.
    const struct
    {
        const char *operation;
        // Pointers to member functions let one loop call all getters. A getter has to be const,
        // take no arguments and return QString to fit into the table.
        KeyGetter getter;
        const char *subKey;
    } cases[] = {
        {"GetMAINFORMREGKEY", &TKSEnvironment::GetMAINFORMREGKEY, "FORMS\\MAIN"},
        {"GetPROFFORMREGKEY", &TKSEnvironment::GetPROFFORMREGKEY, "FORMS\\PROF"},
        {"GetPROFQUICKENTRYFORMREGKEY", &TKSEnvironment::GetPROFQUICKENTRYFORMREGKEY, "FORMS\\PROFQUICKENTRY"},
        {"GetTRAVELERFORMREGKEY", &TKSEnvironment::GetTRAVELERFORMREGKEY, "FORMS\\TRAVELER"},
        {"GetRESCARDFORMREGKEY", &TKSEnvironment::GetRESCARDFORMREGKEY, "FORMS\\RESCARD"},
        {"GetREMINDERFORMREGKEY", &TKSEnvironment::GetREMINDERFORMREGKEY, "FORMS\\REMINDER"},
        {"GetNOTEFORMREGKEY", &TKSEnvironment::GetNOTEFORMREGKEY, "FORMS\\NOTE"},
        {"GetMAILERFORMREGKEY", &TKSEnvironment::GetMAILERFORMREGKEY, "FORMS\\MAILER"},
        {"GetALARMFORMREGKEY", &TKSEnvironment::GetALARMFORMREGKEY, "FORMS\\ALARM"},
        {"GetMARKCODESFORMREGKEY", &TKSEnvironment::GetMARKCODESFORMREGKEY, "FORMS\\MARKCODES"},
        {"GetBRANCHFORMREGKEY", &TKSEnvironment::GetBRANCHFORMREGKEY, "FORMS\\BRANCH"},
        {"GetINVENTORYFORMREGKEY", &TKSEnvironment::GetINVENTORYFORMREGKEY, "FORMS\\INVENTORY"},
        {"GetINVENTORYPULLFORMREGKEY", &TKSEnvironment::GetINVENTORYPULLFORMREGKEY, "FORMS\\INVENTORYPULL"},
        {"GetDOCTEMPFORMREGKEY", &TKSEnvironment::GetDOCTEMPFORMREGKEY, "FORMS\\DOCTEMP"},
        {"GetTIDEWIREFORMREGKEY", &TKSEnvironment::GetTIDEWIREFORMREGKEY, "FORMS\\TIDEWIRE"},
        {"GetPROFPASSENGERGRIDREGKEY", &TKSEnvironment::GetPROFPASSENGERGRIDREGKEY, "GRIDS\\PROFPASSENGER"},
        {"GetPROFACTIVITYGRIDREGKEY", &TKSEnvironment::GetPROFACTIVITYGRIDREGKEY, "GRIDS\\PROFACTIVITY"},
        {"GetPROFTRAVHISTORYGRIDREGKEY", &TKSEnvironment::GetPROFTRAVHISTORYGRIDREGKEY, "GRIDS\\PROFTRAVHIST"},
        {"GetPROFCARDGRIDREGKEY", &TKSEnvironment::GetPROFCARDGRIDREGKEY, "GRIDS\\PROFCARD"},
        {"GetPROFCOMMUNGRIDREGKEY", &TKSEnvironment::GetPROFCOMMUNGRIDREGKEY, "GRIDS\\PROFCOMMUN"},
        {"GetPROFRESREMGRIDREGKEY", &TKSEnvironment::GetPROFRESREMGRIDREGKEY, "GRIDS\\PROFRESREM"},
        {"GetPROFRESREMVENDORGRIDREGKEY", &TKSEnvironment::GetPROFRESREMVENDORGRIDREGKEY, "GRIDS\\PROFRESREMVENDOR"},
        {"GetPROFRESCARDGRIDREGKEY", &TKSEnvironment::GetPROFRESCARDGRIDREGKEY, "GRIDS\\PROFRESCARD"},
        {"GetPROFPAYHISTORYGRIDREGKEY", &TKSEnvironment::GetPROFPAYHISTORYGRIDREGKEY, "GRIDS\\PROFPAYHIST"},
        {"GetPROFATTACHMENTGRIDREGKEY", &TKSEnvironment::GetPROFATTACHMENTGRIDREGKEY, "GRIDS\\PROFATTACHMENT"},
        {"GetPROFPNRGRIDREGKEY", &TKSEnvironment::GetPROFPNRGRIDREGKEY, "GRIDS\\PROFPNR"},
        {"GetPROFPROVIDERGRIDREGKEY", &TKSEnvironment::GetPROFPROVIDERGRIDREGKEY, "GRIDS\\PROFPROV"},
        {"GetPASSAPGRIDREGKEY", &TKSEnvironment::GetPASSAPGRIDREGKEY, "GRIDS\\PASSAP"},
        {"GetPASSCCGRIDREGKEY", &TKSEnvironment::GetPASSCCGRIDREGKEY, "GRIDS\\PASSCC"},
        {"GetPASSCOMMGRIDREGKEY", &TKSEnvironment::GetPASSCOMMGRIDREGKEY, "GRIDS\\PASSCOMM"},
        {"GetPASSPNRGRIDREGKEY", &TKSEnvironment::GetPASSPNRGRIDREGKEY, "GRIDS\\PASSPNR"},
        {"GetRESACTGRIDREGKEY", &TKSEnvironment::GetRESACTGRIDREGKEY, "GRIDS\\RESACT"},
        {"GetRESATTGRIDREGKEY", &TKSEnvironment::GetRESATTGRIDREGKEY, "GRIDS\\RESATT"},
        {"GetRESINVGRIDREGKEY", &TKSEnvironment::GetRESINVGRIDREGKEY, "GRIDS\\RESINV"},
        {"GetRESEDITHISTGRIDREGKEY", &TKSEnvironment::GetRESEDITHISTGRIDREGKEY, "GRIDS\\RESEDITHIST"},
        {"GetRESRESERVGRIDREGKEY", &TKSEnvironment::GetRESRESERVGRIDREGKEY, "GRIDS\\RESRESERV"},
        {"GetRESSERPROVGRIDREGKEY", &TKSEnvironment::GetRESSERPROVGRIDREGKEY, "GRIDS\\RESSERPROV"},
        {"GetRESITEMAMOUNTREGKEY", &TKSEnvironment::GetRESITEMAMOUNTREGKEY, "GRIDS\\RESITEMAMT"},
        {"GetRESPASSREGKEY", &TKSEnvironment::GetRESPASSREGKEY, "GRIDS\\RESPASS"},
        {"GetRESITINREGKEY", &TKSEnvironment::GetRESITINREGKEY, "GRIDS\\RESITIN"},
        {"GetRESSPPASSREGKEY", &TKSEnvironment::GetRESSPPASSREGKEY, "GRIDS\\RESSPPASS"},
        {"GetINVENDTLGRIDREGKEY", &TKSEnvironment::GetINVENDTLGRIDREGKEY, "GRIDS\\INVENDTL"},
        {"GetINVENITINGRIDREGKEY", &TKSEnvironment::GetINVENITINGRIDREGKEY, "GRIDS\\INVENITIN"},
        {"GetINVENALLOCGRIDREGKEY", &TKSEnvironment::GetINVENALLOCGRIDREGKEY, "GRIDS\\INVENALLOC"},
        {"GETINVPULLREGKEY", &TKSEnvironment::GETINVPULLREGKEY, "GRIDS\\INVPULL"},
        {"GETINVRESPULLREGKEY", &TKSEnvironment::GETINVRESPULLREGKEY, "GRIDS\\INVRESPULL"},
        {"GetUSERSGRIDREGKEY", &TKSEnvironment::GetUSERSGRIDREGKEY, "GRIDS\\USERS"},
        {"GetUSERTWGRIDREGKEY", &TKSEnvironment::GetUSERTWGRIDREGKEY, "GRIDS\\USERTW"},
        {"GetUSERPNRGRIDREGKEY", &TKSEnvironment::GetUSERPNRGRIDREGKEY, "GRIDS\\USERPNR"},
        {"GetBRANCHGRIDREGKEY", &TKSEnvironment::GetBRANCHGRIDREGKEY, "GRIDS\\BRANCHES"},
        {"GetBRANCHPNRENTRYREGKEY", &TKSEnvironment::GetBRANCHPNRENTRYREGKEY, "GRIDS\\BRANCHPNRENTRY"},
        {"GetBRANCHREMARKSGRIDKEY", &TKSEnvironment::GetBRANCHREMARKSGRIDKEY, "GRIDS\\BRANCHREMARKS"},
        {"GetACTALARMSGRIDREGKEY", &TKSEnvironment::GetACTALARMSGRIDREGKEY, "GRIDS\\ACTALARMS"},
        {"GetDASHACTIVITYGRIDKEY", &TKSEnvironment::GetDASHACTIVITYGRIDKEY, "GRIDS\\DASHACTIVITY"},
        {"GetDASHPROFILEGRIDKEY", &TKSEnvironment::GetDASHPROFILEGRIDKEY, "GRIDS\\DASHPROFILE"},
        {"GetPROFMANCOL1REGKEY", &TKSEnvironment::GetPROFMANCOL1REGKEY, "COLUMNS\\PROFMANAGER\\LEVEL1"},
        {"GetPROFMANCOL2REGKEY", &TKSEnvironment::GetPROFMANCOL2REGKEY, "COLUMNS\\PROFMANAGER\\LEVEL2"},
        {"GetPROFMANCOL3REGKEY", &TKSEnvironment::GetPROFMANCOL3REGKEY, "COLUMNS\\PROFMANAGER\\LEVEL3"},
        {"GetACTMANCOL1REGKEY", &TKSEnvironment::GetACTMANCOL1REGKEY, "COLUMNS\\ACTMANAGER\\LEVEL1"},
        {"GetACTMANCOL2REGKEY", &TKSEnvironment::GetACTMANCOL2REGKEY, "COLUMNS\\ACTMANAGER\\LEVEL2"},
        {"GetACTMANCOL3REGKEY", &TKSEnvironment::GetACTMANCOL3REGKEY, "COLUMNS\\ACTMANAGER\\LEVEL3"},
        {"GetRESMANCOL1REGKEY", &TKSEnvironment::GetRESMANCOL1REGKEY, "COLUMNS\\RESCARDMANAGER\\LEVEL1"},
        {"GetRESMANCOL2REGKEY", &TKSEnvironment::GetRESMANCOL2REGKEY, "COLUMNS\\RESCARDMANAGER\\LEVEL2"},
        {"GetRESMANCOL3REGKEY", &TKSEnvironment::GetRESMANCOL3REGKEY, "COLUMNS\\RESCARDMANAGER\\LEVEL3"},
        {"GetINVENMANCOL1REGKEY", &TKSEnvironment::GetINVENMANCOL1REGKEY, "COLUMNS\\INVENMANAGER\\LEVEL1"},
        {"GetINVENMANCOL2REGKEY", &TKSEnvironment::GetINVENMANCOL2REGKEY, "COLUMNS\\INVENMANAGER\\LEVEL2"},
        {"GetINVENMANCOL3REGKEY", &TKSEnvironment::GetINVENMANCOL3REGKEY, "COLUMNS\\INVENMANAGER\\LEVEL3"},
        {"GetMGRLISTREGKEY", &TKSEnvironment::GetMGRLISTREGKEY, "WORKSTATION"},
        {"GetDASHAREAREGKEY", &TKSEnvironment::GetDASHAREAREGKEY, "WORKSTATION"},
        {"GetMergeEmailParamKEY", &TKSEnvironment::GetMergeEmailParamKEY, "MERGEEMAILPARAM"},
        {"GetREPORTSPROFILELISTSKEY", &TKSEnvironment::GetREPORTSPROFILELISTSKEY, "REPORTS\\PROFILE\\LISTS"},
        {"GetDUPECHECKERKEY", &TKSEnvironment::GetDUPECHECKERKEY, "DUPECHECKER"},    };
    TKSEnvironment &env = *m_env;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        // Needed in each round, because the round before ended with an empty login name.
        env.SetLoginName(QStringLiteral("smith"));
        // The parentheses around env.*c.getter are required, since a call binds more tightly than
        // the .* operator.
        EXPECT_EQ((env.*c.getter)(), QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\SMITH\\")
                                         + QString::fromUtf8(c.subKey));
        // Without a login name both the LOGINNAME part and the name itself drop out, with no empty
        // path element left behind. "FORMS\\MAIN" then lies directly below KSPLUS.
        env.SetLoginName(QString());
        EXPECT_EQ((env.*c.getter)(), QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\") + QString::fromUtf8(c.subKey));
    }
    // The loop leaves the login name empty, so it is set again for the checks that follow.
    // LoginName() returns the upper-case form, not the text that was passed in.
    env.SetLoginName(QStringLiteral("smith"));
    EXPECT_EQ(env.LoginName(), QStringLiteral("SMITH"));
    EXPECT_EQ(env.WorkstationKey(), kWs);
    EXPECT_EQ(env.GetProfQuickViewListViewRegKey(QStringLiteral("QV"), QStringLiteral("LV")),
              QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\SMITH\\PROFQUICKVIEW\\QV\\LV"));
}

// Two encodings of the same three modes exist. Code 2 means "use global" in both, while 0 and 1
// change places in the inverted one.
TEST_F(KSEnvironmentTest, auto_query_codes_map_both_ways)
{
    using M = TLocalAutoQueryMode;
    const struct
    {
        // Codes outside 0 to 2 give aqDisabled in both directions. The inverted reading is thus
        // not a plain negation: 5 does not become aqEnabled there, even though its plain reading
        // is aqDisabled.
        int code;
        M plain;
        M inverted;
    } reads[] = {
        {2, M::aqUseGlobal, M::aqUseGlobal}, {1, M::aqEnabled, M::aqDisabled},
        {0, M::aqDisabled, M::aqEnabled},    {5, M::aqDisabled, M::aqDisabled},
        {-1, M::aqDisabled, M::aqDisabled},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(AutoQueryModeFromCode(r.code), r.plain);
        EXPECT_EQ(AutoQueryModeFromInvertedCode(r.code), r.inverted);
    }
    // Writing produces just the codes 0, 1 and 2, so an unknown code does not survive a round
    // trip. A stored 5 is read as aqDisabled and goes back as 0 in the plain encoding or as 1 in
    // the inverted one.
    const struct
    {
        M mode;
        int plain;
        int inverted;
    } writes[] = {{M::aqUseGlobal, 2, 2}, {M::aqEnabled, 1, 0}, {M::aqDisabled, 0, 1}};
    for (const auto &w : writes) {
        SCOPED_TRACE(static_cast<int>(w.mode));
        EXPECT_EQ(AutoQueryModeToCode(w.mode), w.plain);
        EXPECT_EQ(AutoQueryModeToInvertedCode(w.mode), w.inverted);
    }
}

// DISPROFINDICT uses the inverted encoding, unlike AUTOQPROF and AUTOQUERYTRAVHIST in the tests
// below. Reading it with the plain conversion would swap enabled and disabled for existing users.
TEST_F(KSEnvironmentTest, profile_indicator_value_loads_inverted_and_saves_inverted)
{
    using M = TLocalAutoQueryMode;
    const struct
    {
        // Holds nullopt for a value that is absent. Absent and unknown are different cases: no
        // value falls back to the global setting, while the unknown code 5 disables the query.
        std::optional<quint32> stored;
        M expected;
    } cases[] = {{0, M::aqEnabled}, {1, M::aqDisabled}, {2, M::aqUseGlobal}, {5, M::aqDisabled},
                 {std::nullopt, M::aqUseGlobal}};
    for (const auto &c : cases) {
        // The number -99 is just a label in the failure output for the row without a stored value.
        SCOPED_TRACE(c.stored ? int(*c.stored) : -99);
        // Removes what the previous round stored. Without this the last row would still find the 5
        // from the row before and would not test a missing value.
        Registry::deleteValue(HKEY_CURRENT_USER, kWs + QStringLiteral("\\PROFILE"), QStringLiteral("DISPROFINDICT"));
        if (c.stored)
            Registry::writeDWord(HKEY_CURRENT_USER, kWs + QStringLiteral("\\PROFILE"), QStringLiteral("DISPROFINDICT"), *c.stored);
        m_env->WorkstationLoadFromReg();
        EXPECT_EQ(m_env->AutoQueryProfIndicators, c.expected);
    }
    // Enabled is saved as 0 here, which is the same code the first row reads back as enabled.
    m_env->AutoQueryProfIndicators = M::aqEnabled;
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(stored(QStringLiteral("PROFILE"), QStringLiteral("DISPROFINDICT")), RegistryValue::fromDWord(0));
}

// A number may be stored as text. Loading parses it, and saving keeps the kind of value already
// there, so the entry does not turn into a DWORD.
TEST_F(KSEnvironmentTest, integer_stored_as_text_is_read_as_number_and_stays_text)
{
    const struct
    {
        // "1" is parsed as code 1, gives aqEnabled and is saved as the text "1". "yes" is no
        // number, so the default code 2 applies, the mode becomes aqUseGlobal, and saving replaces
        // the text with "2".
        const char *stored;
        TLocalAutoQueryMode expected;
        RegistryValue afterSave;
    } cases[] = {
        {"1", TLocalAutoQueryMode::aqEnabled, RegistryValue::fromString(QStringLiteral("1"))},
        {"yes", TLocalAutoQueryMode::aqUseGlobal, RegistryValue::fromString(QStringLiteral("2"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Registry::writeString(HKEY_CURRENT_USER, kWs + QStringLiteral("\\GLOBAL"), QStringLiteral("AUTOQPROF"),
                              QString::fromUtf8(c.stored));
        m_env->WorkstationLoadFromReg();
        EXPECT_EQ(m_env->AutoQueryProf, c.expected);
        m_env->WorkstationSaveToReg();
        EXPECT_EQ(stored(QStringLiteral("GLOBAL"), QStringLiteral("AUTOQPROF")), c.afterSave);
    }
}

// Without a login name the workstation path would lose its user part, so both operations throw
// before they touch a field or the registry.
TEST_F(KSEnvironmentTest, load_and_save_refuse_without_login_name_and_change_nothing)
{
    m_env->SetLoginName(QString());
    m_env->UseBigToolBtns = true;
    // The value 3 differs from the 10 that a load puts in when nothing is stored, so a load that
    // got partway before throwing would show up here.
    m_env->WebSiteCacheSize = 3;
    for (auto operation : {&TKSEnvironment::WorkstationLoadFromReg, &TKSEnvironment::WorkstationSaveToReg}) {
        // A try block is used in place of EXPECT_THROW so that the message text can be compared
        // too. ADD_FAILURE does not leave the loop, so the second operation is still checked after
        // the first one fails.
        try {
            ((*m_env).*operation)();
            ADD_FAILURE() << "no login name was accepted";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QStringLiteral("LoginName not set."));
        }
    }
    EXPECT_TRUE(m_env->UseBigToolBtns);
    EXPECT_EQ(m_env->WebSiteCacheSize, 3);
    // This is the path that results from an empty login name. Its absence shows that a refused
    // save left no settings outside any user's branch.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\WORKSTATION")));
}

// Two sets of defaults exist: the values a new object starts with, and those a load uses for
// entries missing from the registry. They differ for some fields, so merging them would change
// behaviour.
TEST_F(KSEnvironmentTest, empty_workstation_key_loads_the_table_defaults_not_the_reset_values)
{
    // Values before any load. After the load below, LocalPNRImport turns from true to false and
    // ReminderAlarmMechanism from 0 to -1.
    EXPECT_TRUE(m_env->LocalPNRImport);
    EXPECT_EQ(m_env->ReminderAlarmMechanism, 0);
    m_env->WorkstationLoadFromReg();
    // The key exists after the load even though nothing was saved, so its presence does not tell
    // whether the user has ever stored settings.
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kWs));
    EXPECT_TRUE(m_env->UseBigToolBtns);
    EXPECT_FALSE(m_env->LocalPNRImport);
    EXPECT_FALSE(m_env->LocalPNRImportTK);
    EXPECT_EQ(m_env->ReminderAlarmMechanism, -1);
    EXPECT_EQ(m_env->ReminderAlarmPollMin, 2);
    // These flags are kept as text in the object, and their "off" defaults are not uniform: "0"
    // for the clipboard fields, "F" for PNRImportAPITK. Code that compares them must use the
    // spelling of the field in question.
    EXPECT_EQ(m_env->UseClipAm, QStringLiteral("0"));
    EXPECT_EQ(m_env->UseClipWs, QStringLiteral("0"));
    EXPECT_EQ(m_env->PNRImportAPITK, QStringLiteral("F"));
    EXPECT_EQ(m_env->DefSMTPMode, -1);
    EXPECT_EQ(m_env->WebSiteCacheSize, 10);
    EXPECT_TRUE(m_env->AskBeforeClose);
}

// Fixes the registry form of each kind of field. On an empty key, bool fields become the text "0"
// or "1", integers and query modes become DWORDs, and string fields are stored unchanged.
TEST_F(KSEnvironmentTest, save_writes_each_value_with_its_encoding_and_loads_back)
{
    TKSEnvironment &env = *m_env;
    env.UseBigToolBtns = false;
    env.AutoQueryTravHist = TLocalAutoQueryMode::aqDisabled;
    // The choice 2 matters for the next line as well, since the poll minutes are written just for
    // this choice. With another one the REMINDERALARMPOLLMIN row below would find no value.
    env.ReminderAlarmMechanism = 2;
    env.ReminderAlarmPollMin = 15;
    env.StripCRLFfromPNR = true;
    env.ApHostName = QStringLiteral("apollo.example");
    env.UseClipTk = QStringLiteral("F");
    env.LocalPNRImportWS = true;
    env.DefEmailType = QStringLiteral("S");
    env.SMTPPort = QStringLiteral("587");
    env.SMTPSecConnection = 2;
    env.XMLProfExpDir = QStringLiteral("/srv/export");
    env.WorkstationSaveToReg();

    // PNRIMPORTAPITK is expected although the test does not set its field: a save also writes
    // fields that still hold their initial value, here "F".
    const struct
    {
        const char *section;
        const char *name;
        RegistryValue value;
    } cases[] = {
        {"GLOBAL", "USEBIGTOOLBTNS", RegistryValue::fromString(QStringLiteral("0"))},
        {"PROFILE", "AUTOQUERYTRAVHIST", RegistryValue::fromDWord(0)},
        {"GLOBAL", "REMINDERALARMSETTINGS", RegistryValue::fromDWord(2)},
        {"GLOBAL", "REMINDERALARMPOLLMIN", RegistryValue::fromDWord(15)},
        {"GLOBAL", "STRIPCRLFPNR", RegistryValue::fromString(QStringLiteral("1"))},
        {"APOLLO", "HOST", RegistryValue::fromString(QStringLiteral("apollo.example"))},
        {"GLOBAL", "USECLIPTK", RegistryValue::fromString(QStringLiteral("F"))},
        {"GLOBAL", "LOCALPNRIMPWS", RegistryValue::fromString(QStringLiteral("1"))},
        {"GLOBAL", "DEFEMAILTYPE", RegistryValue::fromString(QStringLiteral("S"))},
        {"SMTP", "PORT", RegistryValue::fromString(QStringLiteral("587"))},
        {"SMTP", "SMTPSSECCONN", RegistryValue::fromDWord(2)},
        {"GLOBAL", "PNRIMPORTAPITK", RegistryValue::fromString(QStringLiteral("F"))},
        {"GLOBAL", "XMLPROFEXPDIR", RegistryValue::fromString(QStringLiteral("/srv/export"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stored(QString::fromUtf8(c.section), QString::fromUtf8(c.name)), c.value);
    }
    // Not every entry below the workstation key is created by a save. This one stays absent.
    EXPECT_FALSE(stored(QStringLiteral("GLOBAL"), QStringLiteral("DISABLEIBEVENTS")).has_value());

    // A second object makes sure that the values come from the registry and not from memory. The
    // other spelling, "Smith", leads to the same upper-case key.
    TKSEnvironment other;
    other.SetLoginName(QStringLiteral("Smith"));
    other.WorkstationLoadFromReg();
    EXPECT_FALSE(other.UseBigToolBtns);
    EXPECT_EQ(other.AutoQueryTravHist, TLocalAutoQueryMode::aqDisabled);
    EXPECT_EQ(other.ReminderAlarmPollMin, 15);
    EXPECT_FALSE(other.StripCRLFfromPNR); // never read
    EXPECT_EQ(other.ApHostName, QStringLiteral("apollo.example"));
    EXPECT_EQ(other.UseClipTk, QStringLiteral("F"));
    EXPECT_TRUE(other.LocalPNRImportWS);
    EXPECT_EQ(other.SMTPSecConnection, 2);
    EXPECT_EQ(other.XMLProfExpDir, QStringLiteral("/srv/export"));
}

// Poll minutes belong to alarm choice 2. For another choice the save leaves the stored number
// alone, so the user's earlier interval is not lost.
TEST_F(KSEnvironmentTest, poll_minutes_are_written_only_for_the_polling_choice)
{
    RegWriteInteger(HKEY_CURRENT_USER, kWs + QStringLiteral("\\GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN"), 30);
    // With choice 3 the field's 5 is not written and the stored 30 stays. After the switch to 2
    // the same field value replaces it.
    m_env->ReminderAlarmMechanism = 3;
    m_env->ReminderAlarmPollMin = 5;
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(stored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN")), RegistryValue::fromDWord(30));
    m_env->ReminderAlarmMechanism = 2;
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(stored(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN")), RegistryValue::fromDWord(5));
}

// The flag is write-only as far as the registry is concerned. A stored "1" does not reach the
// field, which stays false, and the following save then overwrites the "1" with "0".
TEST_F(KSEnvironmentTest, strip_crlf_flag_is_never_loaded_and_saved_as_zero)
{
    RegWriteString(HKEY_CURRENT_USER, kWs + QStringLiteral("\\GLOBAL"), QStringLiteral("STRIPCRLFPNR"), QStringLiteral("1"));
    m_env->WorkstationLoadFromReg();
    EXPECT_FALSE(m_env->StripCRLFfromPNR);
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(stored(QStringLiteral("GLOBAL"), QStringLiteral("STRIPCRLFPNR")),
              RegistryValue::fromString(QStringLiteral("0")));
}

TEST_F(KSEnvironmentTest, without_a_keyring_smtp_host_and_login_are_scrambled_differently_each_save)
{
    // Replaces the keyring from SetUp, so each save has to fall back to scrambled text in the
    // registry.
    Keyring::setBackend(std::make_unique<RefusingKeyring>());
    // Covers a longer name, a very short one, letters outside ASCII, a script other than Latin,
    // and the empty string. Each has to come back unchanged.
    const QString names[] = {QStringLiteral("smtp.example.com"), QStringLiteral("ab"),
                             QStringLiteral("Jürgen"), QStringLiteral("Дмитрий"), QString()};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        m_env->SMTPHostAddr = name;
        m_env->SMTPLoginName = name;
        m_env->WorkstationSaveToReg();
        const QString first = stored(QStringLiteral("SMTP"), QStringLiteral("HOSTADDR"))->text;
        m_env->WorkstationSaveToReg();
        const QString second = stored(QStringLiteral("SMTP"), QStringLiteral("HOSTADDR"))->text;
        // The scrambled text has a length that is a multiple of three and is longer than its
        // source, so the 16 characters here need at least 18. The other names are checked through
        // the round trip instead.
        if (name == QStringLiteral("smtp.example.com")) {
            EXPECT_TRUE(first.size() % 3 == 0 && first.size() > name.size());
            EXPECT_NE(first, second); // random key byte and letter
        }
        EXPECT_FALSE(first.contains(QStringLiteral("example")));
        // Loads the form written by the second save, since that one replaced the first. Reading
        // works although the two differ, so the scrambled text carries what is needed to undo it.
        m_env->WorkstationLoadFromReg();
        EXPECT_EQ(m_env->SMTPHostAddr, name);
        EXPECT_EQ(m_env->SMTPLoginName, name);
    }
}

TEST_F(KSEnvironmentTest, smtp_password_goes_to_the_keyring_never_to_the_file)
{
    m_env->SMTPLoginPassword = QStringLiteral("Pa55-word!");
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(m_keyring->secrets().value(QStringLiteral("smtp-password/SMITH")), QStringLiteral("Pa55-word!"));
    EXPECT_FALSE(storeFileContents().contains("Pa55"));
    const QString storedForm = stored(QStringLiteral("SMTP"), QStringLiteral("LOGINPASSWORD"))->text;
    EXPECT_FALSE(storedForm.isEmpty());
    // Searching the file for plain text would not notice a scrambled password, so the stored form
    // is also unscrambled with the password's own position constant and must still not reveal it.
    EXPECT_FALSE(UnscrambleValue(storedForm, kSmtpLoginPasswordPosition).contains(QStringLiteral("Pa55")));

    TKSEnvironment other;
    other.SetLoginName(QStringLiteral("smith"));
    other.WorkstationLoadFromReg();
    EXPECT_EQ(other.SMTPLoginPassword, QStringLiteral("Pa55-word!"));

    // An empty password is an empty value and leaves nothing in the keyring.
    other.SMTPLoginPassword.clear();
    // Saving an empty password removes the old keyring entry instead of storing an empty secret.
    // The registry value becomes an empty string, which differs from the non-empty form that goes
    // with a password in the keyring.
    other.WorkstationSaveToReg();
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("LOGINPASSWORD")), RegistryValue::fromString(QString()));
    // The whole map can be empty because host and login name are not set in this test and so have
    // no entries either.
    EXPECT_TRUE(m_keyring->secrets().isEmpty());
}

TEST_F(KSEnvironmentTest, smtp_host_and_login_go_to_the_keyring_and_older_scrambled_forms_move_there)
{
    m_env->SMTPHostAddr = QStringLiteral("smtp.example.com");
    m_env->SMTPLoginName = QStringLiteral("agent@example.com");
    m_env->WorkstationSaveToReg();
    EXPECT_EQ(m_keyring->secrets().value(QStringLiteral("smtp-server/SMITH")), QStringLiteral("smtp.example.com"));
    EXPECT_EQ(m_keyring->secrets().value(QStringLiteral("smtp-account/SMITH")), QStringLiteral("agent@example.com"));
    // Both sample values contain "example", so one search covers the server and the account.
    EXPECT_FALSE(storeFileContents().contains("example"));
    // Cleared so that the load has to supply the value. Otherwise the check below could pass on
    // what was still in memory.
    m_env->SMTPHostAddr.clear();
    m_env->WorkstationLoadFromReg();
    EXPECT_EQ(m_env->SMTPHostAddr, QStringLiteral("smtp.example.com"));
    EXPECT_EQ(m_env->SMTPLoginName, QStringLiteral("agent@example.com"));

    // Emptied, they leave the keyring.
    m_env->SMTPLoginName.clear();
    m_env->WorkstationSaveToReg();
    EXPECT_FALSE(m_keyring->secrets().contains(QStringLiteral("smtp-account/SMITH")));
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("LOGINNAME")), RegistryValue::fromString(QString()));

    // A scrambled server written before the keyring was there moves into it on the next load.
    m_keyring->deleteSecret(QStringLiteral("smtp-server/SMITH"));
    Registry::writeString(HKEY_CURRENT_USER, kWs + QStringLiteral("\\SMTP"), QStringLiteral("HOSTADDR"),
                          ScrambleValue(QStringLiteral("mail.old.org"), kSmtpHostAddrPosition));
    // Loading is not a pure read here. It unscrambles the old value, stores it in the keyring and
    // replaces the registry text, without waiting for a save.
    m_env->WorkstationLoadFromReg();
    EXPECT_EQ(m_env->SMTPHostAddr, QStringLiteral("mail.old.org"));
    EXPECT_EQ(m_keyring->secrets().value(QStringLiteral("smtp-server/SMITH")), QStringLiteral("mail.old.org"));
    EXPECT_FALSE(storeFileContents().contains("old.org"));
    // The plain name would be absent from the file even if the old scrambled text were still
    // there. Unscrambling what is stored now shows that the text was really replaced.
    EXPECT_NE(UnscrambleValue(stored(QStringLiteral("SMTP"), QStringLiteral("HOSTADDR"))->text, kSmtpHostAddrPosition),
              QStringLiteral("mail.old.org"));
}

TEST_F(KSEnvironmentTest, old_scrambled_password_is_read_once_and_moved_to_the_keyring)
{
    const QString password = QStringLiteral("legacy!pw");
    Registry::writeString(HKEY_CURRENT_USER, kWs + QStringLiteral("\\SMTP"), QStringLiteral("LOGINPASSWORD"),
                          ScrambleValue(password, kSmtpLoginPasswordPosition));
    // The move happens during the load, so a user who never saves the settings still has the
    // password taken out of the registry.
    m_env->WorkstationLoadFromReg();
    EXPECT_EQ(m_env->SMTPLoginPassword, password);
    EXPECT_EQ(m_keyring->secrets().value(QStringLiteral("smtp-password/SMITH")), password);
    const QString nowStored = stored(QStringLiteral("SMTP"), QStringLiteral("LOGINPASSWORD"))->text;
    EXPECT_FALSE(nowStored.isEmpty());
    // The first character is what tells the two stored forms apart in this test: after the move
    // the value is not empty and does not begin with a digit.
    EXPECT_FALSE(nowStored.front().isDigit());

    // A second load starts from the replaced registry value and must still produce the password,
    // now from the keyring.
    TKSEnvironment again;
    again.SetLoginName(QStringLiteral("smith"));
    again.WorkstationLoadFromReg();
    EXPECT_EQ(again.SMTPLoginPassword, password);
}

// A password has no scrambled fallback for new values, unlike host and login name. It lasts as
// long as the object holds it and is gone after the next load.
TEST_F(KSEnvironmentTest, without_a_keyring_a_new_password_is_not_stored)
{
    Keyring::setBackend(std::make_unique<RefusingKeyring>());
    m_env->SMTPLoginPassword = QStringLiteral("Pa55-word!");
    m_env->SMTPPort = QStringLiteral("25");
    // A refused secret does not make the save fail. The other settings, such as the port, are
    // still written, and the field keeps the password for the running session.
    EXPECT_NO_THROW(m_env->WorkstationSaveToReg());
    EXPECT_EQ(m_env->SMTPLoginPassword, QStringLiteral("Pa55-word!"));
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("PORT")), RegistryValue::fromString(QStringLiteral("25")));
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("LOGINPASSWORD")), RegistryValue::fromString(QString()));
    EXPECT_FALSE(storeFileContents().contains("Pa55"));
    // The load replaces the field with the empty stored value, so the password set above does not
    // survive it.
    m_env->WorkstationLoadFromReg();
    EXPECT_EQ(m_env->SMTPLoginPassword, QString());

    // An older scrambled form of the same password is kept rather than lost.
    const QString legacy = ScrambleValue(QStringLiteral("old"), kSmtpLoginPasswordPosition);
    Registry::writeString(HKEY_CURRENT_USER, kWs + QStringLiteral("\\SMTP"), QStringLiteral("LOGINPASSWORD"), legacy);
    // The load can read the old form but can't move it, because the keyring refuses. The registry
    // text has to stay, as it is the only stored copy.
    m_env->WorkstationLoadFromReg();
    EXPECT_EQ(m_env->SMTPLoginPassword, QStringLiteral("old"));
    EXPECT_NO_THROW(m_env->WorkstationSaveToReg());
    // Compared with the exact earlier text. Scrambling uses a random key, so writing the password
    // anew could give a different string even for the same password.
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("LOGINPASSWORD")), RegistryValue::fromString(legacy));
}

// Layout settings bypass the load and save pair: a setter writes at once and a getter reads the
// registry on each call.
TEST_F(KSEnvironmentTest, live_settings_write_only_when_asked_and_read_every_time)
{
    const QString mgr = kWs + QStringLiteral("\\MGRLIST");
    const QString res = kWs + QStringLiteral("\\RESCARD");
    // The two setters treat -1 differently. The manager list width ignores it and leaves no value,
    // while the amounts width stores it as the text "-1".
    m_env->Layout().SetMgrListWidth(-1);
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, mgr, QStringLiteral("WIDTH")));
    m_env->Layout().SetResvtnAmountsWidth(-1);
    EXPECT_EQ(Registry::readValue(HKEY_CURRENT_USER, res, QStringLiteral("RESVTNAMTWIDTH")),
              RegistryValue::fromString(QStringLiteral("-1")));

    m_env->Layout().SetMgrListWidth(240);
    m_env->Layout().SetMgrListHotSpotClosed(true);
    EXPECT_EQ(Registry::readValue(HKEY_CURRENT_USER, mgr, QStringLiteral("HSCLOSED")),
              RegistryValue::fromString(QStringLiteral("1")));
    // Changes the value behind the object's back. Getting 300 and not the 240 set before shows
    // that the width is not cached.
    RegWriteTextNumber(HKEY_CURRENT_USER, mgr, QStringLiteral("WIDTH"), 300);
    EXPECT_EQ(m_env->Layout().MgrListWidth(), 300);

    // With nothing stored this option counts as switched on, so a user has to turn it off
    // explicitly.
    EXPECT_TRUE(m_env->Layout().ShowCommissionTotalsOnTravelHistory());
    m_env->Layout().SetShowCommissionTotalsOnTravelHistory(false);
    EXPECT_FALSE(m_env->Layout().ShowCommissionTotalsOnTravelHistory());
    m_env->Layout().SetTWProfInfoWidth(120);
    EXPECT_EQ(Registry::readValue(HKEY_CURRENT_USER, res, QStringLiteral("TWPROFINDOWIDTH")),
              RegistryValue::fromString(QStringLiteral("120")));
}

TEST_F(KSEnvironmentTest, recent_web_addresses_move_to_the_top_ignoring_case)
{
    // Each saved address goes to the front, so saving c, b, a gives the list a, b, c.
    for (const char *url : {"c.example", "b.example", "a.example"})
        m_env->SaveWebSiteURL(QString::fromUtf8(url));
    QStringList list;
    m_env->GetWebSiteURLs(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a.example"), QStringLiteral("b.example"), QStringLiteral("c.example")}));

    // The match ignores case, but the new spelling wins: "C.Example" replaces "c.example" and
    // moves to the top. The count stays 3 because the old entry is not kept beside it.
    m_env->SaveWebSiteURL(QStringLiteral("C.Example"));
    m_env->GetWebSiteURLs(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("C.Example"), QStringLiteral("a.example"), QStringLiteral("b.example")}));
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, m_env->UserKey(QStringLiteral("WEBCACHE\\URLS")), QStringLiteral("Count"), 0), 3);

    // A cache size of 0 hides the list and keeps new addresses out, but does not erase what is
    // stored. With the size back at 10 the three earlier entries return without "d.example".
    m_env->WebSiteCacheSize = 0;
    m_env->SaveWebSiteURL(QStringLiteral("d.example"));
    // The list still holds three entries from the call before, so an empty result also shows that
    // the method replaces the caller's contents instead of appending.
    m_env->GetWebSiteURLs(list);
    EXPECT_TRUE(list.isEmpty());
    m_env->WebSiteCacheSize = 10;
    m_env->GetWebSiteURLs(list);
    EXPECT_EQ(list.size(), 3);
}

// The text is in red, green, blue order, while EnvColor holds red in its lowest byte. "#ff0000"
// therefore reads as 0x0000FF, and 0xFF0000 is written as "#0000ff".
TEST_F(KSEnvironmentTest, toolbar_font_colour_is_hash_and_six_hex_digits)
{
    const QString key = m_env->UserKey(QStringLiteral("TOOLBARS\\Editor"));
    const struct
    {
        // A missing hash sign, a digit that is not hexadecimal and a text that is too short are
        // each refused with false.
        const char *stored;
        bool ok;
        EnvColor colour;
    } cases[] = {{"#ff0000", true, 0x0000FF}, {"#00ff00", true, 0x00FF00}, {"ff0000", false, 0},
                 {"#zz0000", false, 0}, {"#ff00", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("FONTCOLOR"), QString::fromUtf8(c.stored));
        EnvColor colour = 0;
        EXPECT_EQ(m_env->Options().GetToolbarFontColor(QStringLiteral("Editor"), colour), c.ok);
        // The output is compared just for accepted texts. Callers should look at the return value
        // before using the colour.
        if (c.ok) {
            EXPECT_EQ(colour, c.colour);
        }
    }
    m_env->Options().SetToolbarFontColor(QStringLiteral("Editor"), 0xFF0000); // pure blue
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("FONTCOLOR"), {}), QStringLiteral("#0000ff"));

    QString fontName;
    EXPECT_FALSE(m_env->Options().GetToolbarFontName(QStringLiteral("Editor"), fontName));
    double size = 0;
    m_env->Options().SetToolbarFontSize(QStringLiteral("Editor"), 10.5);
    EXPECT_TRUE(m_env->Options().GetToolbarFontSize(QStringLiteral("Editor"), size));
    EXPECT_DOUBLE_EQ(size, 10.5);
}

// The stored date is year, month, day, hour, minute and second without separators, so
// "20240131235959" is 31 January 2024, 23:59:59.
TEST_F(KSEnvironmentTest, last_dashboard_report_date_reads_fourteen_digits_only)
{
    const QString key = m_env->UserKey(QStringLiteral("DASHBOARDREP"));
    // A marker that no row stores. It tells apart a date that was left alone (empty text) from one
    // that was set to the fallback of 30 December 1899 (text that is not fourteen digits).
    const QDateTime unchanged(QDate(2011, 11, 11), QTime(11, 11));
    const struct
    {
        const char *stored;
        QDateTime expected;
    } cases[] = {
        {"20240131235959", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59))},
        {"", unchanged},
        {"2024", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"2024013123595x", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), QString::fromUtf8(c.stored));
        LastDashReportSettings settings;
        settings.RepDate = unchanged;
        // With no report number stored, the 7 has to give way to -1. Unlike the date, this field
        // does not keep the caller's value when its entry is missing.
        settings.DashRepNo = 7;
        m_env->Options().GetLastDashReportSettings(settings);
        EXPECT_EQ(settings.RepDate, c.expected);
        EXPECT_EQ(settings.DashRepNo, -1);
    }
    LastDashReportSettings written;
    written.RepDate = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    written.AgentNo = 12;
    m_env->Options().WriteLastDashReportSettings(written);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), {}), QStringLiteral("20240131235959"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTAGENTNO"), {}), QStringLiteral("12"));

    // An agent's profile number past 32 bits comes back whole.
    written.AgentNo = 5'000'000'123LL;
    // The number 5,000,000,123 is above 4,294,967,295, the largest value of a DWORD. Storing it as
    // text keeps all its digits, and the reading side must parse it as 64 bits.
    m_env->Options().WriteLastDashReportSettings(written);
    LastDashReportSettings read;
    m_env->Options().GetLastDashReportSettings(read);
    EXPECT_EQ(read.AgentNo, 5'000'000'123LL);
}

// Standard reports come first in an order of their own, then the agency's files. AgencyOwn would
// lead an alphabetical list, so its last place shows that the grouping is applied.
TEST_F(KSEnvironmentTest, dashboard_list_puts_standard_reports_first_without_extension)
{
    for (const char *name : {"AgencyOwn.rpt", "SalesDashboard.RPT", "ProfileCount.rpt"}) {
        // Empty files are enough, since the list is built from file names. The upper-case
        // extension of SalesDashboard.RPT has to be recognised and removed just like the
        // lower-case one.
        QFile file(dashFolder() + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(m_env->DashboardRepPath(), dashFolder());
    EXPECT_EQ(m_env->DashRepList(),
              (QStringList{QStringLiteral("ProfileCount"), QStringLiteral("SalesDashboard"), QStringLiteral("AgencyOwn")}));
}

// These option sets store flags as "Y" and "N", not as the "1" and "0" of the workstation
// settings. Reading one kind with the rules of the other would lose the user's choice.
TEST_F(KSEnvironmentTest, option_sets_use_yes_no_text_with_their_defaults)
{
    TMereEmailParams params;
    // Both flags start as the opposite of their defaults, so the read has to overwrite them. A
    // read that skipped missing entries would leave them as they are and fail the checks.
    params.UseBCC = true;
    params.UseMarketingPerm = false;
    m_env->Options().ReadMergeEmailParams(params); // nothing stored: the defaults
    EXPECT_FALSE(params.UseBCC);
    EXPECT_TRUE(params.UseMarketingPerm);
    EXPECT_EQ(params.SortBy, 4);
    params.UseBCC = true;
    params.SortBy = 2;
    m_env->Options().WriteMergeEmailParams(params);
    EXPECT_EQ(Registry::readValue(HKEY_CURRENT_USER, m_env->GetMergeEmailParamKEY(), QStringLiteral("USEBCC")),
              RegistryValue::fromString(QStringLiteral("Y")));
    TMereEmailParams back;
    m_env->Options().ReadMergeEmailParams(back);
    EXPECT_TRUE(back.UseBCC);
    EXPECT_EQ(back.SortBy, 2);

    ProfileDupeCheckerSettings dupes;
    dupes.MergeCards = true;
    dupes.AfterMerge = 1;
    m_env->Options().WriteProfileDupeCheckerSettings(dupes);
    const QString dupeKey = m_env->GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, dupeKey, QStringLiteral("MERGECARDS"), {}), QStringLiteral("Y"));
    // The field was not changed by the test, yet it is written: a save stores the whole set, with
    // "N" for flags that are off.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, dupeKey, QStringLiteral("MERGEGROUPS"), {}), QStringLiteral("N"));
    ProfileDupeCheckerSettings dupesBack;
    m_env->Options().ReadProfileDupeCheckerSettings(dupesBack);
    EXPECT_TRUE(dupesBack.MergeCards);
    EXPECT_EQ(dupesBack.AfterMerge, 1);

    ReportsProfileListsDetailedSettings detailed;
    detailed.PrintGeneralInfo = false;
    m_env->Options().WriteReportsProfileListsDetailedSettings(detailed);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, m_env->GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED"),
                            QStringLiteral("PRINTGENERAL"), {}),
              QStringLiteral("N"));
    // A lower-case "y" is no yes.
    RegWriteString(HKEY_CURRENT_USER, m_env->GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED"),
                   QStringLiteral("PRINTPNR"), QStringLiteral("y"));
    // PrintPNR was written as "Y" or "N" and then replaced by a lower-case "y", which reads as
    // false because the comparison is case-sensitive. PrintGroups, left at its default, comes back
    // as true.
    ReportsProfileListsDetailedSettings detailedBack;
    m_env->Options().ReadReportsProfileListsDetailedSettings(detailedBack);
    EXPECT_FALSE(detailedBack.PrintGeneralInfo);
    EXPECT_FALSE(detailedBack.PrintPNR);
    EXPECT_TRUE(detailedBack.PrintGroups);
}

} // namespace
