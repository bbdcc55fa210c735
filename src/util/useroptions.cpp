/*
 * Reads and writes one login's options as registry values under HKEY_CURRENT_USER, at key paths
 * that EnvironmentKeys supplies. Nothing is cached, so every call goes to the registry functions,
 * and each read passes along the default to use when nothing is stored. The larger groups of
 * yes/no options are driven by tables that pair a value name with a struct member; the reader and
 * the writer of a group loop over the same table and so cannot drift apart. Other settings repeat
 * their key and value names in both methods, which have to be changed together.
 */
#include "util/useroptions.h"

#include "platform/registry.h"
#include "util/environmentkeys.h"
#include "util/registryfuncs.h"

#include <QLocale>


namespace {

// The stored spelling of a flag. The reader compares case-sensitively, so writers have to use
// these same constants.
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// Text other than exactly "Y", such as "y" or "1", reads as false, whatever default was passed.
bool readYesNo(const QString &key, const QString &name, const QString &defaultText)
{
    return RegReadString(HKEY_CURRENT_USER, key, name, defaultText) == kYes;
}

void writeYesNo(const QString &key, const QString &name, bool value)
{
    RegWriteString(HKEY_CURRENT_USER, key, name, value ? kYes : kNo);
}

// Ties a registry value name to a pointer to the bool member it belongs to, so that one loop can
// serve reading and another writing without naming the members.
struct YesNoField
{
    const char *name;
    bool ReportsProfileListsDetailedSettings::*member;
};

// A new yes/no option needs a row here besides its struct member; without the row it is neither
// read nor written. Changing a name cuts the option off from values already stored under the old
// one.
const YesNoField kDetailedFields[] = {
    {"PRINTGENERAL", &ReportsProfileListsDetailedSettings::PrintGeneralInfo},
    {"PRINTPASSENGER", &ReportsProfileListsDetailedSettings::PrintPassengerInfo},
    {"PRINTPNR", &ReportsProfileListsDetailedSettings::PrintPNR},
    {"PRINTMARKETING", &ReportsProfileListsDetailedSettings::PrintMarketing},
    {"PRINTPROFILEREMARKS", &ReportsProfileListsDetailedSettings::PrintProfileRemarks},
    {"PRINTCARDS", &ReportsProfileListsDetailedSettings::PrintCards},
    {"PRINTACTIVITES", &ReportsProfileListsDetailedSettings::PrintActivites},
    {"PRINTRESCARDS", &ReportsProfileListsDetailedSettings::PrintResCards},
    {"PRINTTRAVELHISTORY", &ReportsProfileListsDetailedSettings::PrintTravelHistory},
    {"PRINTMOREFIELDS", &ReportsProfileListsDetailedSettings::PrintMoreFields},
    {"PRINTGROUPS", &ReportsProfileListsDetailedSettings::PrintGroups},
};

// The same pairing for the other struct. A pointer to member is bound to its class, so the rows
// cannot share the type above.
struct MergeField
{
    const char *name;
    bool ProfileDupeCheckerSettings::*member;
};

// Holds the bool options only. AfterMerge is a number, so the read and write methods handle it by
// themselves after their loops.
const MergeField kDupeFields[] = {
    {"MERGEADDRESSES", &ProfileDupeCheckerSettings::MergeAddresses},
    {"MERGECOMMUNICATIONS", &ProfileDupeCheckerSettings::MergeCommunications},
    {"MERGETIDEWIREPROVIDERS", &ProfileDupeCheckerSettings::MergeTidewireProviders},
    {"MERGESPECIALDATES", &ProfileDupeCheckerSettings::MergeSpecialDates},
    {"MERGEREMARKS", &ProfileDupeCheckerSettings::MergeRemarks},
    {"MERGEPASSENGERS", &ProfileDupeCheckerSettings::MergePassengers},
    {"MERGECARDS", &ProfileDupeCheckerSettings::MergeCards},
    {"MERGEPNRENTRIES", &ProfileDupeCheckerSettings::MergePNREntries},
    {"MERGEGROUPS", &ProfileDupeCheckerSettings::MergeGroups},
    {"MERGEATTACHMENTS", &ProfileDupeCheckerSettings::MergeAttachments},
};

// Year down to seconds in 14 digits without separators. Each field is as wide as its letters,
// which lets the reader use the length of this format as the length a stored text must have.
const QString kDateFormat = QStringLiteral("yyyyMMddHHmmss");

} // namespace


// Keeps a reference, not a copy: the EnvironmentKeys object has to outlive this one.
UserOptions::UserOptions(const EnvironmentKeys &keys)
    : m_keys(keys)
{
}

// Gives each toolbar a subkey of its own, so "MAIN" leads to TOOLBARS\MAIN; font name, size and
// color are separate values below it.
QString UserOptions::toolbarKey(const QString &toolbarName) const
{
    return m_keys.UserKey(QStringLiteral("TOOLBARS\\") + toolbarName);
}

QString UserOptions::groupsKey() const
{
    return m_keys.UserKey(QStringLiteral("GROUPS"));
}

QString UserOptions::ReadRegistryCRS() const
{
    return RegReadString(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("PNRSETTINGS\\CRS SETTINGS")),
                         QStringLiteral("CRS NAME"), QStringLiteral("Amadeus"));
}

// Subkey and value name must stay equal to those in ReadRegistryCRS, or the saved choice is not
// found again.
void UserOptions::WriteRegistryCRS(const QString &crsName)
{
    RegWriteString(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("PNRSETTINGS\\CRS SETTINGS")),
                   QStringLiteral("CRS NAME"), crsName);
}

QString UserOptions::ReadExportCodePage() const
{
    return RegReadString(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("FILEEXPORT")), QStringLiteral("CODE PAGE"),
                         QStringLiteral("Windows-1252"));
}

int UserOptions::ReadRegistryInvInvPullDef() const
{
    return RegReadTextNumber(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("DEFINVSETTINGS")),
                             QStringLiteral("DEFINVPULLSETTING"), 0);
}

void UserOptions::WriteRegistryInvInvPullDef(int value)
{
    RegWriteTextNumber(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("DEFINVSETTINGS")),
                       QStringLiteral("DEFINVPULLSETTING"), value);
}

int UserOptions::ReadDocumentMergeConfirmCount() const
{
    return RegReadTextNumber(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("DOCTEMPMERGE")),
                             QStringLiteral("CONFIRMCOUNT"), 500);
}

// The defaults repeat the initialisers of TMereEmailParams (1, yes, yes, no, 4), so a login with
// nothing stored gets the same values as a fresh struct. Change both places together.
void UserOptions::ReadMergeEmailParams(TMereEmailParams &params) const
{
    const QString key = m_keys.GetMergeEmailParamKEY();
    params.LookForMode = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LOOKFORMODE"), 1);
    params.UseMarketingPerm = readYesNo(key, QStringLiteral("MARKETINGPERM"), kYes);
    params.PrimaryOnly = readYesNo(key, QStringLiteral("PRIMARYONLY"), kYes);
    params.UseBCC = readYesNo(key, QStringLiteral("USEBCC"), kNo);
    params.SortBy = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("SORTBY"), 4);
}

// Numbers go out through RegWriteTextNumber and flags as Y or N, the counterparts of the calls
// that ReadMergeEmailParams uses for the same names.
void UserOptions::WriteMergeEmailParams(const TMereEmailParams &params)
{
    const QString key = m_keys.GetMergeEmailParamKEY();
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LOOKFORMODE"), params.LookForMode);
    writeYesNo(key, QStringLiteral("MARKETINGPERM"), params.UseMarketingPerm);
    writeYesNo(key, QStringLiteral("PRIMARYONLY"), params.PrimaryOnly);
    writeYesNo(key, QStringLiteral("USEBCC"), params.UseBCC);
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("SORTBY"), params.SortBy);
}

// Overwrites every option listed in kDetailedFields, whatever the caller had set. The default is Y
// for all of them, in line with the struct's initialisers.
void UserOptions::ReadReportsProfileListsDetailedSettings(ReportsProfileListsDetailedSettings &settings) const
{
    const QString key = m_keys.GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED");
    // The row's pointer selects the member: for the row PRINTPNR, this assigns settings.PrintPNR.
    for (const YesNoField &field : kDetailedFields)
        settings.*field.member = readYesNo(key, QLatin1String(field.name), kYes);
}

void UserOptions::WriteReportsProfileListsDetailedSettings(const ReportsProfileListsDetailedSettings &settings)
{
    const QString key = m_keys.GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED");
    for (const YesNoField &field : kDetailedFields)
        writeYesNo(key, QLatin1String(field.name), settings.*field.member);
}

// Merging is opt-in: an option with nothing stored reads as N, matching the false initialisers of
// the struct.
void UserOptions::ReadProfileDupeCheckerSettings(ProfileDupeCheckerSettings &settings) const
{
    const QString key = m_keys.GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE");
    for (const MergeField &field : kDupeFields)
        settings.*field.member = readYesNo(key, QLatin1String(field.name), kNo);
    settings.AfterMerge = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("AFTERMERGE"), 0);
}

void UserOptions::WriteProfileDupeCheckerSettings(const ProfileDupeCheckerSettings &settings)
{
    const QString key = m_keys.GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE");
    for (const MergeField &field : kDupeFields)
        writeYesNo(key, QLatin1String(field.name), settings.*field.member);
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("AFTERMERGE"), settings.AfterMerge);
}

// Replaces the text fields even when nothing is stored, in which case they become empty. The date
// follows a rule of its own.
void UserOptions::GetLastDashReportSettings(LastDashReportSettings &settings) const
{
    const QString key = m_keys.UserKey(QStringLiteral("DASHBOARDREP"));
    settings.RepPath = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPNAME"), {});
    settings.DBPath = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDBASE"), {});
    settings.RepName = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNAME"), {});
    settings.BranchNo = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHBRANCHNO"), {});
    const QString date = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), {});
    // With no stored date, RepDate keeps what the caller passed in, so a caller can preset its own
    // fallback.
    if (!date.isEmpty()) {
        // The length is tested before parsing, so a text of another width counts as no date, just
        // like one with an impossible month.
        const QDateTime parsed = date.size() == kDateFormat.size()
            ? QDateTime::fromString(date, kDateFormat)
            : QDateTime();
        // A text that is no date gives day 0 of the date-time form.
        settings.RepDate = parsed.isValid() ? parsed : RegDoubleToDateTime(0);
    }
    // A profile number, kept as decimal text: it may pass 32 bits.
    bool isNumber = false;
    // " 4711 " gives 4711. An empty text, "47x" or a number beyond 64 bits leaves isNumber false,
    // and the result below is then 0.
    const qint64 agentNo =
        RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTAGENTNO"), QString()).trimmed().toLongLong(&isNumber);
    settings.AgentNo = isNumber ? agentNo : 0;
    settings.DashRepNo = -1;
}

void UserOptions::WriteLastDashReportSettings(const LastDashReportSettings &settings)
{
    const QString key = m_keys.UserKey(QStringLiteral("DASHBOARDREP"));
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPNAME"), settings.RepPath);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDBASE"), settings.DBPath);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNAME"), settings.RepName);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHBRANCHNO"), settings.BranchNo);
    // Seconds are the finest part kept. An invalid RepDate formats as an empty text, which the
    // reader treats like a date that was not stored.
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), settings.RepDate.toString(kDateFormat));
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTAGENTNO"), QString::number(settings.AgentNo));
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNO"), settings.DashRepNo);
}

// fontName is assigned in either case, so after false it is empty and the caller's earlier value
// is gone. The size and color getters instead leave their argument alone on failure.
bool UserOptions::GetToolbarFontName(const QString &toolbarName, QString &fontName) const
{
    fontName = RegReadString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                             QStringLiteral("FONTNAME"), {});
    return !fontName.isEmpty();
}

void UserOptions::SetToolbarFontName(const QString &toolbarName, const QString &fontName)
{
    RegWriteString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                   QStringLiteral("FONTNAME"), fontName);
}

// The text is parsed with the default locale because SetToolbarFontSize formats with it; under a
// locale with a decimal comma, "10,5" reads as 10.5.
bool UserOptions::GetToolbarFontSize(const QString &toolbarName, double &fontSize) const
{
    const QString text = RegReadString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                                       QStringLiteral("FONTSIZE"), {});
    bool ok = false;
    const double size = QLocale().toDouble(text, &ok);
    if (ok)
        fontSize = size;
    return ok;
}

void UserOptions::SetToolbarFontSize(const QString &toolbarName, double fontSize)
{
    // The 'g' form with 15 significant digits writes no trailing zeros, so 12.0 is stored as "12".
    RegWriteString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                   QStringLiteral("FONTSIZE"), QLocale().toString(fontSize, 'g', 15));
}

bool UserOptions::GetToolbarFontColor(const QString &toolbarName, EnvColor &fontColor) const
{
    const QString text = RegReadString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                                       QStringLiteral("FONTCOLOR"), {});
    // The # and six digits make seven characters, the shortest text accepted; anything after them
    // is ignored.
    if (text.size() < 7 || !text.startsWith(u'#'))
        return false;
    bool ok = false;
    // Converting all six characters at once rejects a text such as "#12G456" before fontColor is
    // touched. The pairs below are then converted without a check of their own.
    text.mid(1, 6).toUInt(&ok, 16);
    if (!ok)
        return false;
    const EnvColor red = text.mid(1, 2).toUInt(nullptr, 16);
    const EnvColor green = text.mid(3, 2).toUInt(nullptr, 16);
    const EnvColor blue = text.mid(5, 2).toUInt(nullptr, 16);
    // Red comes first in the text but is the lowest byte of the number: "#ff8000" gives 255 + 128
    // * 256 + 0 * 65536 = 33023.
    fontColor = red + green * 256 + blue * 65536;
    return true;
}

void UserOptions::SetToolbarFontColor(const QString &toolbarName, EnvColor fontColor)
{
    // Takes the bytes from the lowest up: 33023 splits into 255, 128 and 0 and becomes "#ff8000".
    // The width of 2 with '0' as fill keeps each pair in its place, since a lone "0" would shift
    // the digits the getter cuts out. Bits above the lowest 24 are dropped.
    const QString text = QStringLiteral("#%1%2%3")
                             .arg(fontColor & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg((fontColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg((fontColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    RegWriteString(HKEY_CURRENT_USER, toolbarKey(toolbarName),
                   QStringLiteral("FONTCOLOR"), text);
}

// This flag goes through RegReadBool and RegWriteBool, while the quick view flag uses the
// text-flag functions. Getter and setter have to stay on the same pair. With nothing stored, the
// answer is true.
bool UserOptions::GetViewActiveGroupsOnly() const
{
    return RegReadBool(HKEY_CURRENT_USER, groupsKey(), QStringLiteral("VIEWACTIVEONLY"), true);
}

void UserOptions::SetViewActiveGroupsOnly(bool value)
{
    RegWriteBool(HKEY_CURRENT_USER, groupsKey(), QStringLiteral("VIEWACTIVEONLY"), value);
}

// The state is kept per quick view, in a subkey named after it, and is false until one is stored.
bool UserOptions::GetProfQuickViewStretched(const QString &quickViewName) const
{
    return RegReadTextFlag(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName),
                           QStringLiteral("STRETCHED"), false);
}

void UserOptions::SetProfQuickViewStretched(const QString &quickViewName, bool expanded)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, m_keys.UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName),
                     QStringLiteral("STRETCHED"), expanded);
}
