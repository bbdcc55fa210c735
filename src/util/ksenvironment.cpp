/*
 * Moves one login's workstation settings between the public fields of TKSEnvironment and registry
 * values below HKEY_CURRENT_USER. A load first resets the fields, then fills most of them through
 * ini-style helpers that turn a section name into a subkey; a save goes back through the matching
 * writers. SMTP server, account and password pass through the keyring, with a marker left in the
 * registry in their place. The login name has to be set before either direction, as the store keys
 * and the keyring entries are built from it. Web addresses and report names are not held in fields
 * but read again on each call.
 */
#include "util/ksenvironment.h"

#include "platform/exception.h"
#include "platform/keyring.h"
#include "platform/registry.h"
#include "util/filefuncs.h"
#include "util/registryfuncs.h"
#include "util/scrambler.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

const QString kMachineDashKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\DASHBOARDREP");

const QString kGlobal = QStringLiteral("GLOBAL");
const QString kProfile = QStringLiteral("PROFILE");
const QString kApollo = QStringLiteral("APOLLO");
const QString kSmtp = QStringLiteral("SMTP");

// HOSTADDR, LOGINNAME and LOGINPASSWORD hold this (never a scrambled or digit
// string) when the keyring keeps their value.
const QString kInKeyring = QStringLiteral("KEYRING");

// The workstation key is read like an ini file whose sections are subkeys.
QString sectionKey(const QString &workstationKey, const QString &section)
{
    return workstationKey + u'\\' + section;
}

// Reads a number stored either as text or as a registry integer. Text is parsed here as decimal,
// so "12" gives 12, while "abc" or an empty text gives the default. Other types are left to
// RegReadInteger, which reads the value a second time.
int iniReadInteger(const QString &ws, const QString &section, const QString &name, int defaultValue)
{
    const auto value = Registry::readValue(HKEY_CURRENT_USER, sectionKey(ws, section), name);
    if (!value)
        return defaultValue;
    if (value->type == RegDataType::String || value->type == RegDataType::ExpandString) {
        bool ok = false;
        const int number = value->text.toInt(&ok, 10);
        return ok ? number : defaultValue;
    }
    return RegReadInteger(HKEY_CURRENT_USER, sectionKey(ws, section), name, defaultValue);
}

// Any number except 0 counts as true, and text that is no number gives the default.
bool iniReadBool(const QString &ws, const QString &section, const QString &name, bool defaultValue)
{
    return iniReadInteger(ws, section, name, defaultValue ? 1 : 0) != 0;
}

QString iniReadString(const QString &ws, const QString &section, const QString &name,
                      const QString &defaultValue = {})
{
    return RegReadString(HKEY_CURRENT_USER, sectionKey(ws, section), name, defaultValue);
}

// An integer replaces a text value with its decimal text, so the value keeps its type.
void iniWriteInteger(const QString &ws, const QString &section, const QString &name, int value)
{
    const QString key = sectionKey(ws, section);
    const auto stored = Registry::readValue(HKEY_CURRENT_USER, key, name);
    // Only the plain string type takes the text branch; a missing value or an expandable string
    // goes to RegWriteInteger.
    if (stored && stored->type == RegDataType::String)
        Registry::writeString(HKEY_CURRENT_USER, key, name, QString::number(value));
    else
        RegWriteInteger(HKEY_CURRENT_USER, key, name, value);
}

void iniWriteBool(const QString &ws, const QString &section, const QString &name, bool value)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, sectionKey(ws, section), name, value);
}

void iniWriteString(const QString &ws, const QString &section, const QString &name, const QString &value)
{
    RegWriteString(HKEY_CURRENT_USER, sectionKey(ws, section), name, value);
}

// A missing or unreadable value gives code 2, so the agency setting applies. A number outside 0 to
// 2 is different: 7 ends up as aqDisabled.
TLocalAutoQueryMode iniReadAutoQuery(const QString &ws, const QString &section, const QString &name)
{
    return AutoQueryModeFromCode(iniReadInteger(ws, section, name, 2));
}

void iniWriteAutoQuery(const QString &ws, const QString &section, const QString &name,
                       TLocalAutoQueryMode mode)
{
    iniWriteInteger(ws, section, name, AutoQueryModeToCode(mode));
}

// The scrambled form carries one byte per character. A text with any other
// character keeps the letter and the rotation but not the XOR stage: it is no
// digit string, so unscrambling skips that stage and still gives it back.
QString scrambleSetting(const QString &text, int position)
{
    if (text.isEmpty() || FitsScrambledForm(text))
        return ScrambleValue(text, position);
    QString value = text;
    // The position counts from 1: with position 3, "abcd" becomes "ab", a random letter from A to
    // Z, then "cd". A text shorter than the position gets no letter, so "ab" goes straight to the
    // rotation.
    if (value.size() >= position)
        value.insert(position - 1, QChar(u'A' + QRandomGenerator::global()->bounded(26)));
    return RotateLeft(value, position);
}

// Callers pass the login of the environment, not SMTPLoginName, so each login has its own entry
// and a changed mail account does not lose track of it.
QString smtpPasswordKeyringKey(const QString &loginName)
{
    return QStringLiteral("smtp-password/") + loginName;
}

// The SMTP server and account: in the keyring when there is one, else scrambled in the file.
struct SmtpText
{
    // Name of the registry value inside the SMTP section.
    const char *name;
    // Start of the keyring entry's name; the login name is appended to it.
    const char *keyringStem;
    // Passed to both scrambling and unscrambling. Changing it makes forms already stored
    // unreadable.
    int position;
};

// Loading and saving share these two descriptors, which keeps value name, keyring entry and
// position the same in both directions.
const SmtpText kSmtpHostAddr{"HOSTADDR", "smtp-server/", kSmtpHostAddrPosition};
const SmtpText kSmtpLoginName{"LOGINNAME", "smtp-account/", kSmtpLoginNamePosition};

// The registry text decides where the value comes from: empty means no value, the marker means the
// keyring, and anything else is taken as a scrambled form. Reading can also write, because a
// scrambled form is moved to the keyring on the way.
QString readSmtpText(const QString &key, const SmtpText &text, const QString &loginName)
{
    const QString name = QString::fromLatin1(text.name);
    const QString keyringKey = QString::fromLatin1(text.keyringStem) + loginName;
    const QString stored = RegReadString(HKEY_CURRENT_USER, key, name, {});
    // An empty registry value ends the read here, even if the keyring still has an entry under
    // this name.
    if (stored.isEmpty())
        return {};
    if (stored == kInKeyring)
        return Keyring::backend().readSecret(keyringKey).value_or(QString());
    // A scrambled form moves to the keyring as soon as one is there.
    const QString value = UnscrambleValue(stored, text.position);
    // The marker replaces the scrambled form only after the keyring has accepted the value. In the
    // other order a failed write would leave a marker with nothing behind it. After a failure the
    // scrambled form stays and the next load tries again.
    if (Keyring::backend().writeSecret(keyringKey, value))
        RegWriteString(HKEY_CURRENT_USER, key, name, kInKeyring);
    return value;
}

void saveSmtpText(const QString &key, const SmtpText &text, const QString &loginName, const QString &value)
{
    const QString name = QString::fromLatin1(text.name);
    const QString keyringKey = QString::fromLatin1(text.keyringStem) + loginName;
    // Clearing a setting has to remove both copies, or the old value would stay behind in the
    // keyring.
    if (value.isEmpty()) {
        Keyring::backend().deleteSecret(keyringKey);
        RegWriteString(HKEY_CURRENT_USER, key, name, QString());
    } else if (Keyring::backend().writeSecret(keyringKey, value)) {
        RegWriteString(HKEY_CURRENT_USER, key, name, kInKeyring);
    } else {
        // This also overwrites a marker from an earlier save, so the next load takes the new value
        // from here and not an outdated keyring entry.
        RegWriteString(HKEY_CURRENT_USER, key, name, scrambleSetting(value, text.position));
    }
}

} // namespace

int AutoQueryModeToCode(TLocalAutoQueryMode mode)
{
    switch (mode) {
    case TLocalAutoQueryMode::aqUseGlobal: return 2;
    case TLocalAutoQueryMode::aqEnabled: return 1;
    case TLocalAutoQueryMode::aqDisabled: return 0;
    }
    // Reached only when the variable holds a number outside the three enumerators, for example
    // after a cast; it then counts as aqUseGlobal.
    return 2;
}

TLocalAutoQueryMode AutoQueryModeFromCode(int code)
{
    switch (code) {
    case 2: return TLocalAutoQueryMode::aqUseGlobal;
    case 1: return TLocalAutoQueryMode::aqEnabled;
    // Takes 0 and every unknown code. An unknown code is therefore not preserved: 7 is read as
    // aqDisabled and saved again as 0.
    default: return TLocalAutoQueryMode::aqDisabled;
    }
}

int AutoQueryModeToInvertedCode(TLocalAutoQueryMode mode)
{
    const int code = AutoQueryModeToCode(mode);
    // The XOR swaps 0 and 1 and must not touch 2, which would turn into 3. So aqEnabled gives 0,
    // aqDisabled gives 1 and aqUseGlobal stays 2.
    return code < 2 ? code ^ 1 : code;
}

TLocalAutoQueryMode AutoQueryModeFromInvertedCode(int code)
{
    // Swapping twice restores the code, so the same XOR serves for reading: a stored 0 becomes 1
    // and gives aqEnabled. Negative codes are changed too but still end as aqDisabled.
    return AutoQueryModeFromCode(code < 2 ? code ^ 1 : code);
}

// Needs no login name: it sets defaults and reads one machine-wide value. The user's own settings
// arrive only with WorkstationLoadFromReg.
TKSEnvironment::TKSEnvironment()
{
    Reset();
    const QString folder = RegReadString(HKEY_LOCAL_MACHINE, kMachineDashKey,
                                         QStringLiteral("DASHBOARDREPPATH"), {}).trimmed();
    // Thanks to the trimming, a value of only blanks also selects the common folder. The path is
    // set here alone; neither Reset nor a load changes it.
    m_dashboardRepPath = folder.isEmpty() ? GetCommonDashReportsFolder() : folder;
}

// Leaves the login name and the dashboard path untouched. These defaults are not all the same as
// those a load uses for absent values: LocalPNRImport is true here but false after a load that
// finds nothing, and ReminderAlarmMechanism is 0 here but -1 there. Check both places when
// changing a default.
void TKSEnvironment::Reset()
{
    // WorkstationLoadFromReg reads no colours, so each load brings the colour fields back to the
    // values set here.
    ReadOnlyColor = kEnvColorButtonFace;
    ChangedColor = kEnvColorAqua;
    UnchangedColor = kEnvColorWindow;
    DupeCheckMasterColor = kEnvColorRed;
    DupeCheckColor1 = kEnvColorInfoBk;
    DupeCheckColor2 = kEnvColorWindow;
    DupeCheckFontColor1 = kEnvColorWindowText;
    DupeCheckFontColor2 = kEnvColorWindowText;
    UseBigToolBtns = false;
    DisableIBEvents_OLD = false;
    ReminderAlarmMechanism = 0;
    ReminderAlarmPollMin = 2;
    AutoQueryTravHist = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryPayHist = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryProfIndicators = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryProf = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryAct = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryResCard = TLocalAutoQueryMode::aqUseGlobal;
    AutoQueryInven = TLocalAutoQueryMode::aqUseGlobal;
    AskBeforeClose = true;
    StripCRLFfromPNR = false;
    AskViewFullCC = true;
    DefPacketRecords = 1;
    WebSiteCacheSize = 10;
    ApClientID.clear();
    ApHostName.clear();
    UseClipAm.clear();
    UseClipAp.clear();
    UseClipGl.clear();
    UseClipTk.clear();
    UseClipWs.clear();
    LocalPNRImport = true;
    LocalPNRImportTK = true;
    LocalPNRImportWS = true;
    DefEmailType.clear();
    SMTPHostAddr.clear();
    SMTPPort.clear();
    SMTPLoginType.clear();
    SMTPLoginName.clear();
    SMTPLoginPassword.clear();
    DefSMTPMode = -1;
    UseCSAPI = false;
    ResetSMTPConnX = 0;
    EnableXMLProfExp = false;
    XMLProfExpDir.clear();
    SMTPSecConnection = 0;
    Layout().Reset();
    PNRImportAPITK = QStringLiteral("F");
}

// Shared guard of load and save. The message passes through translate, so its wording can follow
// the installed language.
void TKSEnvironment::requireLoginName() const
{
    if (m_keys.LoginName().isEmpty())
        throw Exception(QCoreApplication::translate("TKSEnvironment", "LoginName not set."));
}

void TKSEnvironment::WorkstationLoadFromReg()
{
    // Has to stand before Reset; the other way round, a refused load would already have wiped the
    // fields.
    requireLoginName();
    // Removes what an earlier login left in the fields, so nothing of it survives in those the
    // load does not read.
    Reset();
    // The workstation key is created even when nothing is stored yet, so a first load already
    // leaves a trace in the registry.
    const QString ws = WorkstationKey();
    Registry::createKey(HKEY_CURRENT_USER, ws);

    UseBigToolBtns = iniReadBool(ws, kGlobal, QStringLiteral("USEBIGTOOLBTNS"), true);
    // This value is stored with 0 and 1 swapped, unlike the other auto-query values, and needs the
    // inverted conversion here and in the save. When absent, the default 2 passes through
    // unchanged as aqUseGlobal.
    AutoQueryProfIndicators = AutoQueryModeFromInvertedCode(
        iniReadInteger(ws, kProfile, QStringLiteral("DISPROFINDICT"), 2));
    AutoQueryTravHist = iniReadAutoQuery(ws, kProfile, QStringLiteral("AUTOQUERYTRAVHIST"));
    AutoQueryPayHist = iniReadAutoQuery(ws, kProfile, QStringLiteral("AUTOQUERYPAYHIST"));
    AutoQueryProf = iniReadAutoQuery(ws, kGlobal, QStringLiteral("AUTOQPROF"));
    AutoQueryAct = iniReadAutoQuery(ws, kGlobal, QStringLiteral("AUTOQACT"));
    AutoQueryResCard = iniReadAutoQuery(ws, kGlobal, QStringLiteral("AUTOQRESCARD"));
    AutoQueryInven = iniReadAutoQuery(ws, kGlobal, QStringLiteral("AUTOQINVENTORY"));
    DisableIBEvents_OLD = iniReadBool(ws, kGlobal, QStringLiteral("DISABLEIBEVENTS"), false);
    ReminderAlarmMechanism = iniReadInteger(ws, kGlobal, QStringLiteral("REMINDERALARMSETTINGS"), -1);
    ReminderAlarmPollMin = iniReadInteger(ws, kGlobal, QStringLiteral("REMINDERALARMPOLLMIN"), 2);
    AskBeforeClose = iniReadBool(ws, kGlobal, QStringLiteral("ASKCLOSE"), true);
    AskViewFullCC = iniReadBool(ws, kGlobal, QStringLiteral("ASKVIEWFULLCC"), true);
    DefPacketRecords = iniReadInteger(ws, kGlobal, QStringLiteral("DEFPACKETRECORDS"), 1);
    StripCRLFfromPNR = false;
    WebSiteCacheSize = iniReadInteger(ws, kGlobal, QStringLiteral("WEBCACHESZ"), 10);
    ApClientID = iniReadString(ws, kApollo, QStringLiteral("CLIENTID"));
    ApHostName = iniReadString(ws, kApollo, QStringLiteral("HOST"));
    LocalPNRImport = iniReadBool(ws, kGlobal, QStringLiteral("LCLPNRIMP"), false);
    LocalPNRImportTK = iniReadBool(ws, kGlobal, QStringLiteral("LOCALPNRIMPTK"), false);
    LocalPNRImportWS = iniReadBool(ws, kGlobal, QStringLiteral("LOCALPNRIMPWS"), false);
    UseCSAPI = iniReadBool(ws, kGlobal, QStringLiteral("USECSAPI"), false);
    // The field serves as its own default, which works because Reset has just set it to 0.
    ResetSMTPConnX = iniReadInteger(ws, kGlobal, QStringLiteral("RESETSMTPCONNX"), ResetSMTPConnX);
    EnableXMLProfExp = iniReadBool(ws, kGlobal, QStringLiteral("ENABLEXMLPROFEXP"), false);
    XMLProfExpDir = iniReadString(ws, kGlobal, QStringLiteral("XMLPROFEXPDIR"));
    // The five UseClip fields hold text, not flags. An absent value gives "0", whereas Reset
    // leaves them empty, so code that tests them meets both forms.
    UseClipAm = iniReadString(ws, kGlobal, QStringLiteral("USECLIPAM"), QStringLiteral("0"));
    UseClipAp = iniReadString(ws, kGlobal, QStringLiteral("USECLIPAP"), QStringLiteral("0"));
    UseClipGl = iniReadString(ws, kGlobal, QStringLiteral("USECLIPGL"), QStringLiteral("0"));
    UseClipTk = iniReadString(ws, kGlobal, QStringLiteral("USECLIPTK"), QStringLiteral("0"));
    UseClipWs = iniReadString(ws, kGlobal, QStringLiteral("USECLIPWS"), QStringLiteral("0"));
    DefEmailType = iniReadString(ws, kGlobal, QStringLiteral("DEFEMAILTYPE"));
    DefSMTPMode = iniReadInteger(ws, kSmtp, QStringLiteral("DEFSMTPMODE"), -1);
    // The three secret readers work on a finished section key and may rewrite their registry value
    // during the load, when an older form moves to the keyring.
    SMTPHostAddr = readSmtpText(sectionKey(ws, kSmtp), kSmtpHostAddr, m_keys.LoginName());
    SMTPPort = iniReadString(ws, kSmtp, QStringLiteral("PORT"));
    SMTPLoginType = iniReadString(ws, kSmtp, QStringLiteral("LOGINTYPE"));
    SMTPLoginName = readSmtpText(sectionKey(ws, kSmtp), kSmtpLoginName, m_keys.LoginName());
    SMTPLoginPassword = readSmtpPassword(sectionKey(ws, kSmtp));
    SMTPSecConnection = iniReadInteger(ws, kSmtp, QStringLiteral("SMTPSSECCONN"), 0);
    PNRImportAPITK = iniReadString(ws, kGlobal, QStringLiteral("PNRIMPORTAPITK"), QStringLiteral("F"));
}

// Writes the fields as they stand, so a save without a load before it replaces the stored settings
// with the defaults from Reset. Value names and sections must match those used in
// WorkstationLoadFromReg.
void TKSEnvironment::WorkstationSaveToReg()
{
    requireLoginName();
    const QString ws = WorkstationKey();

    iniWriteBool(ws, kGlobal, QStringLiteral("USEBIGTOOLBTNS"), UseBigToolBtns);
    iniWriteInteger(ws, kProfile, QStringLiteral("DISPROFINDICT"),
                    AutoQueryModeToInvertedCode(AutoQueryProfIndicators));
    iniWriteAutoQuery(ws, kProfile, QStringLiteral("AUTOQUERYTRAVHIST"), AutoQueryTravHist);
    iniWriteAutoQuery(ws, kProfile, QStringLiteral("AUTOQUERYPAYHIST"), AutoQueryPayHist);
    iniWriteAutoQuery(ws, kGlobal, QStringLiteral("AUTOQPROF"), AutoQueryProf);
    iniWriteAutoQuery(ws, kGlobal, QStringLiteral("AUTOQACT"), AutoQueryAct);
    iniWriteAutoQuery(ws, kGlobal, QStringLiteral("AUTOQRESCARD"), AutoQueryResCard);
    iniWriteAutoQuery(ws, kGlobal, QStringLiteral("AUTOQINVENTORY"), AutoQueryInven);
    iniWriteInteger(ws, kGlobal, QStringLiteral("REMINDERALARMSETTINGS"), ReminderAlarmMechanism);
    // The interval is stored only with mechanism 2. With any other mechanism the interval stored
    // earlier stays, and a change to the field is gone after the next load.
    if (ReminderAlarmMechanism == 2)
        iniWriteInteger(ws, kGlobal, QStringLiteral("REMINDERALARMPOLLMIN"), ReminderAlarmPollMin);
    iniWriteBool(ws, kGlobal, QStringLiteral("ASKCLOSE"), AskBeforeClose);
    iniWriteBool(ws, kGlobal, QStringLiteral("ASKVIEWFULLCC"), AskViewFullCC);
    iniWriteInteger(ws, kGlobal, QStringLiteral("DEFPACKETRECORDS"), DefPacketRecords);
    iniWriteBool(ws, kGlobal, QStringLiteral("STRIPCRLFPNR"), StripCRLFfromPNR);
    iniWriteInteger(ws, kGlobal, QStringLiteral("WEBCACHESZ"), WebSiteCacheSize);
    iniWriteString(ws, kApollo, QStringLiteral("CLIENTID"), ApClientID);
    iniWriteString(ws, kApollo, QStringLiteral("HOST"), ApHostName);
    iniWriteBool(ws, kGlobal, QStringLiteral("LCLPNRIMP"), LocalPNRImport);
    iniWriteBool(ws, kGlobal, QStringLiteral("LOCALPNRIMPTK"), LocalPNRImportTK);
    iniWriteBool(ws, kGlobal, QStringLiteral("LOCALPNRIMPWS"), LocalPNRImportWS);
    iniWriteBool(ws, kGlobal, QStringLiteral("USECSAPI"), UseCSAPI);
    iniWriteInteger(ws, kGlobal, QStringLiteral("RESETSMTPCONNX"), ResetSMTPConnX);
    iniWriteBool(ws, kGlobal, QStringLiteral("ENABLEXMLPROFEXP"), EnableXMLProfExp);
    iniWriteString(ws, kGlobal, QStringLiteral("XMLPROFEXPDIR"), XMLProfExpDir);
    iniWriteString(ws, kGlobal, QStringLiteral("USECLIPAM"), UseClipAm);
    iniWriteString(ws, kGlobal, QStringLiteral("USECLIPAP"), UseClipAp);
    iniWriteString(ws, kGlobal, QStringLiteral("USECLIPGL"), UseClipGl);
    iniWriteString(ws, kGlobal, QStringLiteral("USECLIPTK"), UseClipTk);
    iniWriteString(ws, kGlobal, QStringLiteral("USECLIPWS"), UseClipWs);
    iniWriteString(ws, kGlobal, QStringLiteral("DEFEMAILTYPE"), DefEmailType);
    iniWriteInteger(ws, kSmtp, QStringLiteral("DEFSMTPMODE"), DefSMTPMode);
    saveSmtpText(sectionKey(ws, kSmtp), kSmtpHostAddr, m_keys.LoginName(), SMTPHostAddr);
    iniWriteString(ws, kSmtp, QStringLiteral("PORT"), SMTPPort);
    iniWriteString(ws, kSmtp, QStringLiteral("LOGINTYPE"), SMTPLoginType);
    saveSmtpText(sectionKey(ws, kSmtp), kSmtpLoginName, m_keys.LoginName(), SMTPLoginName);
    iniWriteInteger(ws, kSmtp, QStringLiteral("SMTPSSECCONN"), SMTPSecConnection);
    iniWriteString(ws, kGlobal, QStringLiteral("PNRIMPORTAPITK"), PNRImportAPITK);
    // The password has its own routine because, unlike server and account, it gets no newly
    // scrambled form when the keyring refuses it.
    saveSmtpPassword(sectionKey(ws, kSmtp));
}

QString TKSEnvironment::readSmtpPassword(const QString &key)
{
    const QString name = QStringLiteral("LOGINPASSWORD");
    const QString stored = RegReadString(HKEY_CURRENT_USER, key, name, {});
    if (stored.isEmpty())
        return {};
    // The marker must be tested before the digit check: it is not made of digits, so it would
    // otherwise be taken for a foreign form and give an empty password.
    if (stored == kInKeyring)
        return Keyring::backend().readSecret(smtpPasswordKeyringKey(m_keys.LoginName())).value_or(QString());
    if (!StringFuncs::IsAllDigits(stored))
        return {}; // a protected form of another system: nothing we can open
    // The older scrambled form: move it to the keyring now when one is there,
    // so it stays in the settings file no longer than needed.
    const QString password = UnscrambleValue(stored, kSmtpLoginPasswordPosition);
    // As with the server and account, the marker follows only a successful keyring write. If that
    // fails, the digits stay in the registry and the password is still returned for this session.
    if (Keyring::backend().writeSecret(smtpPasswordKeyringKey(m_keys.LoginName()), password))
        RegWriteString(HKEY_CURRENT_USER, key, name, kInKeyring);
    return password;
}

// Tries three outcomes in turn: an empty password clears both stores, a working keyring takes the
// password and leaves the marker, and without a keyring the registry keeps at most an older form
// that still matches.
void TKSEnvironment::saveSmtpPassword(const QString &key)
{
    const QString name = QStringLiteral("LOGINPASSWORD");
    const QString keyringKey = smtpPasswordKeyringKey(m_keys.LoginName());
    if (SMTPLoginPassword.isEmpty()) {
        Keyring::backend().deleteSecret(keyringKey);
        RegWriteString(HKEY_CURRENT_USER, key, name, QString());
        return;
    }
    if (Keyring::backend().writeSecret(keyringKey, SMTPLoginPassword)) {
        RegWriteString(HKEY_CURRENT_USER, key, name, kInKeyring);
        return;
    }
    // No keyring: keep an older scrambled form that still holds this very
    // password rather than lose it; otherwise the password lasts only as long
    // as this object (the settings window says so).
    const QString stored = RegReadString(HKEY_CURRENT_USER, key, name, {});
    // The digit check comes first, so a marker or a foreign form is never unscrambled. If the
    // digits give an old password and the field holds a new one, the comparison fails and the old
    // form is erased below.
    if (StringFuncs::IsAllDigits(stored) && UnscrambleValue(stored, kSmtpLoginPasswordPosition) == SMTPLoginPassword)
        return;
    // Erasing also removes a marker, so the next load returns an empty password instead of an
    // outdated keyring entry.
    RegWriteString(HKEY_CURRENT_USER, key, name, QString());
}

QString TKSEnvironment::GetTidewireGenXMLPath() const
{
    return RegReadString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TIDEWIRE\\GENERIC"),
                         QStringLiteral("XMLPATH"), {});
}

void TKSEnvironment::GetWebSiteURLs(QStringList &list) const
{
    // The caller's list is emptied even when the cache is switched off by a size of 0 or less.
    list.clear();
    if (WebSiteCacheSize <= 0)
        return;
    const QString key = UserKey(QStringLiteral("WEBCACHE\\URLS"));
    // The smaller number wins: a stored Count of 15 with a cache size of 10 reads VAL1 to VAL10. A
    // Count of 0 or less skips the loop.
    const int count = qMin(RegReadInteger(HKEY_CURRENT_USER, key, QStringLiteral("Count"), 0), WebSiteCacheSize);
    for (int i = 1; i <= count; ++i) {
        const QString url = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("VAL%1").arg(i), {});
        // Blank entries are left out, so the result can be shorter than Count. The trimming serves
        // the test only; the address is added as stored.
        if (!url.trimmed().isEmpty())
            list.append(url);
    }
}

void TKSEnvironment::SaveWebSiteURL(const QString &url)
{
    // With the cache switched off, the addresses already stored stay as they are.
    if (WebSiteCacheSize <= 0 || url.isEmpty())
        return;
    QStringList list;
    GetWebSiteURLs(list);
    // An address already listed is taken out before it goes to the front, so it moves instead of
    // appearing twice. With A, B, C stored, saving "b" gives b, A, C: case is ignored in the
    // search and the newest spelling is kept. The break also ends the loop before the shifted
    // indexes matter.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(url, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend(url);
    const QString key = UserKey(QStringLiteral("WEBCACHE\\URLS"));
    // The list can now be one entry longer than allowed: with size 10 and ten stored addresses, a
    // new one makes eleven and the oldest is not written.
    const int count = qMin(static_cast<int>(list.size()), WebSiteCacheSize);
    for (int i = 0; i < count; ++i)
        RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("VAL%1").arg(i + 1), list.at(i));
    // Values numbered above Count are not deleted when the list shrinks. They do no harm to the
    // result because reading stops at Count.
    RegWriteInteger(HKEY_CURRENT_USER, key, QStringLiteral("Count"), count);
}

QStringList TKSEnvironment::DashRepList() const
{
    QStringList list;
    ListFiles(m_dashboardRepPath, list);
    // All names form a single translatable text. A translation has to keep the line breaks and the
    // file names, or the split names will no longer match the files found.
    const QStringList standard = QCoreApplication::translate(
        "TKSEnvironment",
        "ProfileQualityAnalysis.rpt\r\nProfileMarketingCodeAnalysis.rpt\r\nProfileCount.rpt\r\n"
        "ActivityMailerAnalysis.rpt\r\nResCardAnalysis.rpt\r\nActiveResCardAnalysis.rpt\r\n"
        "ResCardCount.rpt\r\nResCardBookingAnalysis.rpt\r\nSalesandCommissionAnalysis.rpt\r\n"
        "MarketingDashboard.rpt\r\nSalesDashboard.rpt\r\nGeneralDashboardAnalysis.rpt")
                                     .split(QStringLiteral("\r\n"));
    // From the last to the first, each found report moves to the top, so the
    // standard ones end up first and in their own order.
    for (auto it = standard.crbegin(); it != standard.crend(); ++it) {
        // A standard name without a file is passed over, so only reports that exist are listed.
        // For example, Custom.rpt, SalesDashboard.rpt, ProfileCount.rpt first becomes
        // SalesDashboard, Custom, ProfileCount and then ProfileCount, SalesDashboard, Custom.
        // Reports that are not standard keep their order among themselves.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).compare(*it, Qt::CaseInsensitive) == 0) {
                list.move(i, 0);
                break;
            }
        }
    }
    // The extension may go only now, because the comparison above uses names that still include
    // it.
    for (QString &entry : list)
        entry.remove(QStringLiteral(".rpt"), Qt::CaseInsensitive);
    return list;
}
