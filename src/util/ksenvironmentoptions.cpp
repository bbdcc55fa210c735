/*
 * Loads and saves individual per-user settings under HKEY_CURRENT_USER: recent web addresses,
 * merge and report options, toolbar fonts and view flags. Getters and setters come mostly in pairs
 * that must agree on key, value name and text form, since the registry is the sole link between
 * them. Larger groups of yes/no options run through tables that tie a value name to a struct
 * member, so that reader and writer share one list. DashRepList stands apart: it lists report
 * files and puts the standard ones first.
 */
#include "util/ksenvironment.h"

#include "platform/registry.h"
#include "util/filefuncs.h"
#include "util/registryfuncs.h"

#include <QCoreApplication>
#include <QLocale>

// The workstation values that screens read and write one by one.

namespace {

// These texts are the stored form of a yes/no value. Changing either one changes how values
// already in the registry are read.
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// The comparison is exact, so "y", "1" or an empty text reads as false, even where the default is
// yes. The default is given as text because it passes through the same comparison.
bool readYesNo(const QString &key, const QString &name, const QString &defaultText)
{
    return RegReadString(HKEY_CURRENT_USER, key, name, defaultText) == kYes;
}

void writeYesNo(const QString &key, const QString &name, bool value)
{
    RegWriteString(HKEY_CURRENT_USER, key, name, value ? kYes : kNo);
}

// Pairs a registry value name with a pointer to the bool member it fills. The names are plain char
// pointers, turned into Qt strings in the loops.
struct YesNoField
{
    const char *name;
    bool ReportsProfileListsDetailedSettings::*member;
};

// One row makes a setting both read and saved. The value names are the stored format and must stay
// as spelled, including PRINTACTIVITES; a renamed one would no longer find its saved value and
// would fall back to the default.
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

// Same idea as YesNoField, but a pointer to member is bound to its class, so
// ProfileDupeCheckerSettings needs a type of its own.
struct MergeField
{
    const char *name;
    bool ProfileDupeCheckerSettings::*member;
};

// Holds just the bool members. AfterMerge is a number and is read and written separately after the
// loop.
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

// Four digits for the year and two each for month, day, hour, minute and second: 14 characters.
// Every format letter stands for one digit, so the length of the format equals the length of a
// valid text, and GetLastDashReportSettings relies on that.
const QString kDateFormat = QStringLiteral("yyyyMMddHHmmss");

} // namespace

// Gives the saved addresses, newest first, as SaveWebSiteURL stored them. The list is emptied
// before the size check, so with caching turned off the caller gets an empty list and not its old
// content.
void TKSEnvironment::GetWebSiteURLs(QStringList &list) const
{
    list.clear();
    if (WebSiteCacheSize <= 0)
        return;
    const QString key = UserKey(QStringLiteral("WEBCACHE\\URLS"));
    // The stored count is capped by the current cache size, so lowering the size takes effect at
    // once. A count of zero or less leaves the loop without a pass.
    const int count = qMin(RegReadInteger(HKEY_CURRENT_USER, key, QStringLiteral("Count"), 0), WebSiteCacheSize);
    for (int i = 1; i <= count; ++i) {
        const QString url = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("VAL%1").arg(i), {});
        // Blank entries are skipped, so the result can be shorter than the count: with VAL2 blank,
        // a count of 3 gives two addresses.
        if (!url.trimmed().isEmpty())
            list.append(url);
    }
}

// Moves or adds an address to the front and rewrites the list. With a size of 3 and A, B, C
// stored, saving B gives B, A, C, while saving D gives D, A, B and drops C.
void TKSEnvironment::SaveWebSiteURL(const QString &url)
{
    if (WebSiteCacheSize <= 0 || url.isEmpty())
        return;
    QStringList list;
    GetWebSiteURLs(list);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Case is ignored, so the address just given replaces an older entry that differs in case
        // alone, and its spelling is the one kept.
        if (list.at(i).compare(url, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend(url);
    const QString key = UserKey(QStringLiteral("WEBCACHE\\URLS"));
    const int count = qMin(static_cast<int>(list.size()), WebSiteCacheSize);
    for (int i = 0; i < count; ++i)
        RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("VAL%1").arg(i + 1), list.at(i));
    // Value names start at 1, list positions at 0. Values numbered above the new count are not
    // deleted here; the count is what keeps them from being read.
    RegWriteInteger(HKEY_CURRENT_USER, key, QStringLiteral("Count"), count);
}

QString TKSEnvironment::ReadRegistryCRS() const
{
    return RegReadString(HKEY_CURRENT_USER, UserKey(QStringLiteral("PNRSETTINGS\\CRS SETTINGS")),
                         QStringLiteral("CRS NAME"), QStringLiteral("Amadeus"));
}

void TKSEnvironment::WriteRegistryCRS(const QString &crsName)
{
    RegWriteString(HKEY_CURRENT_USER, UserKey(QStringLiteral("PNRSETTINGS\\CRS SETTINGS")),
                   QStringLiteral("CRS NAME"), crsName);
}

// The number is kept through the text-number helpers, so the writer below must use the matching
// one and not RegWriteInteger.
int TKSEnvironment::ReadRegistryInvInvPullDef() const
{
    return RegReadTextNumber(HKEY_CURRENT_USER, UserKey(QStringLiteral("DEFINVSETTINGS")),
                             QStringLiteral("DEFINVPULLSETTING"), 0);
}

void TKSEnvironment::WriteRegistryInvInvPullDef(int value)
{
    RegWriteTextNumber(HKEY_CURRENT_USER, UserKey(QStringLiteral("DEFINVSETTINGS")),
                       QStringLiteral("DEFINVPULLSETTING"), value);
}

// Sets every field it handles, whatever the caller had in them. The defaults are look-for mode 1,
// sort order 4, marketing permission and primary-only on, and BCC off; they must suit the screen
// that has never been saved.
void TKSEnvironment::ReadMergeEmailParams(TMereEmailParams &params) const
{
    const QString key = GetMergeEmailParamKEY();
    params.LookForMode = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LOOKFORMODE"), 1);
    params.UseMarketingPerm = readYesNo(key, QStringLiteral("MARKETINGPERM"), kYes);
    params.PrimaryOnly = readYesNo(key, QStringLiteral("PRIMARYONLY"), kYes);
    params.UseBCC = readYesNo(key, QStringLiteral("USEBCC"), kNo);
    params.SortBy = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("SORTBY"), 4);
}

void TKSEnvironment::WriteMergeEmailParams(const TMereEmailParams &params)
{
    const QString key = GetMergeEmailParamKEY();
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LOOKFORMODE"), params.LookForMode);
    writeYesNo(key, QStringLiteral("MARKETINGPERM"), params.UseMarketingPerm);
    writeYesNo(key, QStringLiteral("PRIMARYONLY"), params.PrimaryOnly);
    writeYesNo(key, QStringLiteral("USEBCC"), params.UseBCC);
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("SORTBY"), params.SortBy);
}

// The default is yes for every row, so a user with nothing stored gets all sections switched on.
void TKSEnvironment::ReadReportsProfileListsDetailedSettings(ReportsProfileListsDetailedSettings &settings) const
{
    const QString key = GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED");
    for (const YesNoField &field : kDetailedFields)
        settings.*field.member = readYesNo(key, QLatin1String(field.name), kYes);
}

void TKSEnvironment::WriteReportsProfileListsDetailedSettings(const ReportsProfileListsDetailedSettings &settings)
{
    const QString key = GetREPORTSPROFILELISTSKEY() + QStringLiteral("\\DETAILED");
    for (const YesNoField &field : kDetailedFields)
        writeYesNo(key, QLatin1String(field.name), settings.*field.member);
}

// Here the default is no, the reverse of the report settings: nothing is merged until the user has
// chosen it.
void TKSEnvironment::ReadProfileDupeCheckerSettings(ProfileDupeCheckerSettings &settings) const
{
    const QString key = GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE");
    for (const MergeField &field : kDupeFields)
        settings.*field.member = readYesNo(key, QLatin1String(field.name), kNo);
    settings.AfterMerge = RegReadTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("AFTERMERGE"), 0);
}

void TKSEnvironment::WriteProfileDupeCheckerSettings(const ProfileDupeCheckerSettings &settings)
{
    const QString key = GetDUPECHECKERKEY() + QStringLiteral("\\PROFILE");
    for (const MergeField &field : kDupeFields)
        writeYesNo(key, QLatin1String(field.name), settings.*field.member);
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("AFTERMERGE"), settings.AfterMerge);
}

// RepDate is the one field that can keep the caller's value: with no date stored it isn't touched,
// so the caller should initialise it first.
void TKSEnvironment::GetLastDashReportSettings(LastDashReportSettings &settings) const
{
    const QString key = UserKey(QStringLiteral("DASHBOARDREP"));
    settings.RepPath = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPNAME"), {});
    settings.DBPath = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDBASE"), {});
    settings.RepName = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNAME"), {});
    settings.BranchNo = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHBRANCHNO"), {});
    const QString date = RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), {});
    if (!date.isEmpty()) {
        // The length is tested before parsing, so a text that isn't 14 characters long goes
        // straight to the fallback below.
        const QDateTime parsed = date.size() == kDateFormat.size()
            ? QDateTime::fromString(date, kDateFormat)
            : QDateTime();
        // A text that is no date gives day 0 of the date-time form.
        settings.RepDate = parsed.isValid() ? parsed : RegDoubleToDateTime(0);
    }
    // A profile number, kept as decimal text: it may pass 32 bits.
    bool isNumber = false;
    const qint64 agentNo =
        RegReadString(HKEY_CURRENT_USER, key, QStringLiteral("LASTAGENTNO"), QString()).trimmed().toLongLong(&isNumber);
    // A missing or non-numeric text gives 0, so 0 can't be told apart from a stored zero.
    settings.AgentNo = isNumber ? agentNo : 0;
    settings.DashRepNo = -1;
}

void TKSEnvironment::WriteLastDashReportSettings(const LastDashReportSettings &settings)
{
    const QString key = UserKey(QStringLiteral("DASHBOARDREP"));
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPNAME"), settings.RepPath);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDBASE"), settings.DBPath);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNAME"), settings.RepName);
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHBRANCHNO"), settings.BranchNo);
    // An invalid RepDate turns into an empty text, which the reader takes as no date.
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTREPDATE"), settings.RepDate.toString(kDateFormat));
    RegWriteString(HKEY_CURRENT_USER, key, QStringLiteral("LASTAGENTNO"), QString::number(settings.AgentNo));
    RegWriteTextNumber(HKEY_CURRENT_USER, key, QStringLiteral("LASTDASHREPNO"), settings.DashRepNo);
}

// The result says whether a name is stored. Unlike the size and color getters, this one overwrites
// its output even when it returns false, leaving it empty.
bool TKSEnvironment::GetToolbarFontName(const QString &toolbarName, QString &fontName) const
{
    fontName = RegReadString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                             QStringLiteral("FONTNAME"), {});
    return !fontName.isEmpty();
}

void TKSEnvironment::SetToolbarFontName(const QString &toolbarName, const QString &fontName)
{
    RegWriteString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                   QStringLiteral("FONTNAME"), fontName);
}

// On a missing or unreadable text it returns false and leaves fontSize alone, so the caller can
// preset a default.
bool TKSEnvironment::GetToolbarFontSize(const QString &toolbarName, double &fontSize) const
{
    const QString text = RegReadString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                                       QStringLiteral("FONTSIZE"), {});
    bool ok = false;
    const double size = QLocale().toDouble(text, &ok);
    if (ok)
        fontSize = size;
    return ok;
}

// Writes with the default locale and up to 15 significant digits, so 10.5 becomes "10,5" where the
// comma is the decimal sign. The getter parses with the default locale too; both sides must keep
// using the same one.
void TKSEnvironment::SetToolbarFontSize(const QString &toolbarName, double fontSize)
{
    RegWriteString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                   QStringLiteral("FONTSIZE"), QLocale().toString(fontSize, 'g', 15));
}

// Reads "#RRGGBB" into a number with red in the lowest byte. "#FF8000" gives 255 + 128 * 256 + 0 =
// 33023. On failure fontColor keeps its value.
bool TKSEnvironment::GetToolbarFontColor(const QString &toolbarName, EnvColor &fontColor) const
{
    const QString text = RegReadString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                                       QStringLiteral("FONTCOLOR"), {});
    // At least seven characters are needed for the three pairs; anything after them is ignored.
    if (text.size() < 7 || !text.startsWith(u'#'))
        return false;
    bool ok = false;
    text.mid(1, 6).toUInt(&ok, 16);
    if (!ok)
        return false;
    const EnvColor red = text.mid(1, 2).toUInt(nullptr, 16);
    const EnvColor green = text.mid(3, 2).toUInt(nullptr, 16);
    const EnvColor blue = text.mid(5, 2).toUInt(nullptr, 16);
    fontColor = red + green * 256 + blue * 65536;
    return true;
}

// The reverse of the getter: 33023 gives the bytes FF, 80 and 00 and is stored as "#ff8000". Bits
// above the lowest 24 are dropped. The zero padding matters: without it a byte below 16 would take
// one digit, and the text would be too short for the getter.
void TKSEnvironment::SetToolbarFontColor(const QString &toolbarName, EnvColor fontColor)
{
    const QString text = QStringLiteral("#%1%2%3")
                             .arg(fontColor & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg((fontColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg((fontColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    RegWriteString(HKEY_CURRENT_USER, UserKey(QStringLiteral("TOOLBARS\\") + toolbarName),
                   QStringLiteral("FONTCOLOR"), text);
}

bool TKSEnvironment::GetViewActiveGroupsOnly() const
{
    return RegReadBool(HKEY_CURRENT_USER, UserKey(QStringLiteral("GROUPS")), QStringLiteral("VIEWACTIVEONLY"), true);
}

void TKSEnvironment::SetViewActiveGroupsOnly(bool value)
{
    RegWriteBool(HKEY_CURRENT_USER, UserKey(QStringLiteral("GROUPS")), QStringLiteral("VIEWACTIVEONLY"), value);
}

bool TKSEnvironment::GetProfQuickViewStretched(const QString &quickViewName) const
{
    return RegReadTextFlag(HKEY_CURRENT_USER, UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName),
                           QStringLiteral("STRETCHED"), false);
}

void TKSEnvironment::SetProfQuickViewStretched(const QString &quickViewName, bool expanded)
{
    RegWriteTextFlag(HKEY_CURRENT_USER, UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName),
                     QStringLiteral("STRETCHED"), expanded);
}

// The list view's key lies below the quick view's own key, the one that holds STRETCHED.
QString TKSEnvironment::GetProfQuickViewListViewRegKey(const QString &quickViewName,
                                                       const QString &listViewName) const
{
    return UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName + u'\\' + listViewName);
}

QStringList TKSEnvironment::DashRepList() const
{
    QStringList list;
    ListFiles(m_dashboardRepPath, list);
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
        // The comparison needs bare file names with their extension, which is why ".rpt" is
        // removed only after the ordering. A standard report that isn't in the folder is passed
        // over, not added.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).compare(*it, Qt::CaseInsensitive) == 0) {
                list.move(i, 0);
                break;
            }
        }
    }
    for (QString &entry : list)
        entry.remove(QStringLiteral(".rpt"), Qt::CaseInsensitive);
    return list;
}
