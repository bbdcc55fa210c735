#include "features/xmlimport/server/xmlimportsettings.h"

#include "features/xmlimport/server/tdmxml.h"
#include "platform/exception.h"
#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <iterator>

namespace {

const QString SectionParams = QStringLiteral("PARAMS");
const QString SectionImportRule = QStringLiteral("IMPORTRULE");
const QString SectionFilter = QStringLiteral("FILTER");
const QString SectionIncludeInfo = QStringLiteral("INCLUDEINFO");
const QString SectionMapping = QStringLiteral("MAPPING");
const QString SectionMarketingCategory = QStringLiteral("MARKETINGCATEGORY");
const QString SectionMarketingCode = QStringLiteral("MARKETINGCODE");
const QString SectionTravelHistory = QStringLiteral("TRAVELHISTORY");
const QString NoneWord = QStringLiteral("NONE");
const QString PasswordKey = QStringLiteral("PASSWORD");

// How a profile-type filter's line breaks stand on its one line.
constexpr QChar FilterLineBreak = u'\r';
constexpr QChar StoredLineBreak = u'|';

struct IncludeKey
{
    const char *key;
    TIncludeValue value;
};
constexpr IncludeKey IncludeKeys[] = {
    {"ADDRESS", TIncludeValue::ivAddress},         {"COMMUNICATION", TIncludeValue::ivCommunication},
    {"SPECIALDATE", TIncludeValue::ivSpecialDate}, {"PASSENGER", TIncludeValue::ivPassenger},
    {"MARKETING", TIncludeValue::ivMarketing},     {"TRAVELHISTORY", TIncludeValue::ivTravel},
    {"ACTIVITIES", TIncludeValue::ivActivities},   {"RESCARDS", TIncludeValue::ivResCards},
    {"MOREFIELDS", TIncludeValue::ivMoreFields},   {"CARDS", TIncludeValue::ivCards},
    {"GROUPS", TIncludeValue::ivGroups},
};

const char *const MatchProfileWords[] = {"NONE", "PROFILENO", "INTERFACEID", "IDPRIMARYAGENT", "WEBIDPW"};
const char *const UpdateWords[] = {"NONE", "UPDATEGEN", "DONOTUPDATEGEN"};
const char *const UpdateNotFoundWords[] = {"NONE", "ADDPROFILE", "SKIPPROFILE"};
const char *const MatchBranchWords[] = {"BRANCHNO", "BRANCHID", "BRANCHNAME"};

/// The position of `word` among `words`; `fallback` for any other text.
template <typename Enum, std::size_t N>
Enum fromWord(const QString &word, const char *const (&words)[N], Enum fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (word == QLatin1String(words[i]))
            return Enum(i);
    }
    return fallback;
}

QString noneWhenEmpty(const QString &value)
{
    return value.isEmpty() ? NoneWord : value;
}

QString emptyWhenNone(const QString &value)
{
    return value == NoneWord ? QString() : value;
}

/// A constant of the MAPPING section: taken unless "NONE", and dropped when it is no whole number.
QString mappingConstant(const QString &value)
{
    const QString taken = emptyWhenNone(value);
    return TdmXml::WholeNumber(taken) ? taken : QString();
}

QString mapWord(TMapOption option)
{
    return option == TMapOption::moConstant ? QStringLiteral("MAPCONSTANT") : QStringLiteral("MAPCONDCONSTANT");
}

TMapOption mapOption(const QString &word)
{
    return word == u"MAPCONSTANT" ? TMapOption::moConstant : TMapOption::moCondConstant;
}

/// The keys of one section of the file, in file order, with their values; names as written in the file.
using SectionReader = std::function<void(const QString &key, const QString &value)>;

void readSection(const IniFile &file, const QString &section, const SectionReader &apply)
{
    if (!file.readSections().contains(section))
        return;
    for (const QString &key : file.readSection(section))
        apply(key, file.readString(section, key, {}));
}

void readParams(const IniFile &file, TXmlImportSettings &settings)
{
    readSection(file, SectionParams, [&](const QString &key, const QString &value) {
        if (key == u"ALIAS")
            settings.Alias = value;
        else if (key == u"DATABASE")
            settings.DatabaseName = value;
        else if (key == u"LOGINNAME")
            settings.Login = value;
        else if (key == u"XMLFILENAME")
            settings.XmlRootFile = value;
        else if (key == u"LOGFILENAME")
            settings.LogFile = emptyWhenNone(value);
        // A PASSWORD an older file holds is passed over: the run works on the session's attachment.
    });
}

void readImportRule(const IniFile &file, TXmlImportSettings &settings)
{
    readSection(file, SectionImportRule, [&](const QString &key, const QString &value) {
        if (key == u"IMPORTTYPE") {
            settings.ImportOption = value == u"MATCHANDUPDATE" ? TImportOption::ioUpdate : TImportOption::ioInsertAll;
        } else if (key == u"MATCHPROFILETYPE") {
            // "NONE" is no choice of a match: a file of an insert-all run reads back with the e-mail match.
            const auto match = fromWord(value, MatchProfileWords, TMatchProfile::mpPrimaryEmail);
            settings.MatchProfile = match == TMatchProfile::mpNone ? TMatchProfile::mpPrimaryEmail : match;
        } else if (key == u"UPDATETYPE") {
            settings.UpdateOption = fromWord(value, UpdateWords, TUpdateOption::uoNone);
        } else if (key == u"UPDATENOTFOUNDTYPE") {
            settings.UpdateNotFoundOption = fromWord(value, UpdateNotFoundWords, TUpdateNotFoundOption::unfNone);
        } else if (key == u"MATCHBRANCHTYPE") {
            settings.MatchBranch = fromWord(value, MatchBranchWords, TMatchBranch::mbBranchNo);
        }
    });
}

void readFilter(const IniFile &file, TXmlImportSettings &settings)
{
    QString type;
    QString value;
    readSection(file, SectionFilter, [&](const QString &key, const QString &text) {
        if (key == u"FILTERTYPE")
            type = text;
        else if (key == u"FILTERVALUE")
            value = text;
    });
    if (type == u"PROFILENO") {
        settings.FilterType = TFilterOption::foProfileNo;
        settings.FilterValue = value;
    } else if (type == u"PROFILETYPE") {
        settings.FilterType = TFilterOption::foProfileType;
        settings.FilterValue =
            value.remove(u'[').remove(u']').replace(StoredLineBreak, FilterLineBreak);
    }
}

void readIncludeInfo(const IniFile &file, TXmlImportSettings &settings)
{
    readSection(file, SectionIncludeInfo, [&](const QString &key, const QString &value) {
        for (const IncludeKey &include : IncludeKeys) {
            if (key == QLatin1String(include.key) && value == u"1")
                settings.IncludeValues.insert(include.value);
        }
    });
}

void readMapping(const IniFile &file, TXmlImportSettings &settings)
{
    readSection(file, SectionMapping, [&](const QString &key, const QString &value) {
        if (key == u"MAPPROFILENOTOMOREFIELD")
            settings.MapProfileNoToMoreField = value == u"1";
        else if (key == u"MAPPROFILENOTOMOREFIELDVALUE")
            settings.MoreFieldCatNo = mappingConstant(value);
        else if (key == u"MAPAGENTTYPE")
            settings.MapAgent = mapOption(value);
        else if (key == u"MAPAGENTVALUE")
            settings.AgentNo = mappingConstant(value);
        else if (key == u"MAPARCTYPE")
            settings.MapArc = value == u"MAPXMLVALUE" ? TMapOption::moXml : mapOption(value);
        else if (key == u"MAPARCVALUE")
            settings.ArcNo = mappingConstant(value);
        else if (key == u"MAPBRANCHTYPE")
            settings.MapBranch = mapOption(value);
        else if (key == u"MAPBRANCHVALUE")
            settings.BranchNo = mappingConstant(value);
        else if (key == u"MAPVENDORTYPE")
            settings.MapVendor = mapOption(value);
        else if (key == u"MAPVENDORVALUE")
            settings.VendorNo = mappingConstant(value);
        else if (key == u"MAPBANKTYPE")
            settings.MapBank = mapOption(value);
        else if (key == u"MAPBANKVALUE")
            settings.BankNo = mappingConstant(value);
    });
}

void readAssignments(const IniFile &file, const QString &section, QStringList &lines)
{
    readSection(file, section, [&](const QString &key, const QString &value) { lines << key + u'=' + value; });
}

QString filterTypeWord(TFilterOption filter)
{
    switch (filter) {
    case TFilterOption::foNone:
        return NoneWord;
    case TFilterOption::foProfileNo:
        return QStringLiteral("PROFILENO");
    case TFilterOption::foProfileType:
        return QStringLiteral("PROFILETYPE");
    default:
        return {};
    }
}

QString filterValueText(const TXmlImportSettings &settings)
{
    switch (settings.FilterType) {
    case TFilterOption::foNone:
        return NoneWord;
    case TFilterOption::foProfileNo:
        return settings.FilterValue;
    case TFilterOption::foProfileType:
        return u'[' + QString(settings.FilterValue).replace(FilterLineBreak, StoredLineBreak) + u']';
    default:
        return {};
    }
}

QString arcTypeWord(TMapOption option)
{
    return option == TMapOption::moXml ? QStringLiteral("MAPXMLVALUE") : mapWord(option);
}

void writeAssignments(IniFile &file, const QString &section, const QStringList &lines)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        file.writeString(section, equals < 0 ? line : line.left(equals), equals < 0 ? QString() : line.mid(equals + 1));
    }
}

void writeParamsAndRules(IniFile &file, const TXmlImportSettings &s)
{
    file.writeString(SectionParams, QStringLiteral("ALIAS"), s.Alias);
    file.writeString(SectionParams, QStringLiteral("DATABASE"), s.DatabaseName);
    file.writeString(SectionParams, QStringLiteral("LOGINNAME"), s.Login);
    file.writeString(SectionParams, QStringLiteral("XMLFILENAME"), s.XmlRootFile);
    file.writeString(SectionParams, QStringLiteral("LOGFILENAME"), noneWhenEmpty(s.LogFile));
    file.writeString(SectionImportRule, QStringLiteral("IMPORTTYPE"),
                     s.ImportOption == TImportOption::ioInsertAll ? QStringLiteral("INSERTALL")
                                                                  : QStringLiteral("MATCHANDUPDATE"));
    // Every match after the web ID one is written as the e-mail match.
    const auto match = std::size_t(s.MatchProfile);
    file.writeString(SectionImportRule, QStringLiteral("MATCHPROFILETYPE"),
                     match < std::size(MatchProfileWords) ? QLatin1String(MatchProfileWords[match])
                                                          : QStringLiteral("PRIMARYEMAIL"));
    file.writeString(SectionImportRule, QStringLiteral("UPDATETYPE"), QLatin1String(UpdateWords[int(s.UpdateOption)]));
    file.writeString(SectionImportRule, QStringLiteral("UPDATENOTFOUNDTYPE"),
                     QLatin1String(UpdateNotFoundWords[int(s.UpdateNotFoundOption)]));
    file.writeString(SectionImportRule, QStringLiteral("MATCHBRANCHTYPE"),
                     QLatin1String(MatchBranchWords[int(s.MatchBranch)]));
    file.writeString(SectionFilter, QStringLiteral("FILTERTYPE"), filterTypeWord(s.FilterType));
    file.writeString(SectionFilter, QStringLiteral("FILTERVALUE"), filterValueText(s));
    for (const IncludeKey &include : IncludeKeys)
        file.writeBool(SectionIncludeInfo, QLatin1String(include.key), s.IncludeValues.contains(include.value));
}

void writeMapping(IniFile &file, const TXmlImportSettings &s)
{
    const auto write = [&file](const char *key, const QString &value) {
        file.writeString(SectionMapping, QLatin1String(key), value);
    };
    file.writeBool(SectionMapping, QStringLiteral("MAPPROFILENOTOMOREFIELD"), s.MapProfileNoToMoreField);
    write("MAPPROFILENOTOMOREFIELDVALUE", noneWhenEmpty(s.MoreFieldCatNo));
    write("MAPAGENTTYPE", mapWord(s.MapAgent));
    write("MAPAGENTVALUE", noneWhenEmpty(s.AgentNo));
    write("MAPARCTYPE", arcTypeWord(s.MapArc));
    write("MAPARCVALUE", s.MapArc == TMapOption::moXml ? NoneWord : s.ArcNo);
    write("MAPBRANCHTYPE", mapWord(s.MapBranch));
    write("MAPBRANCHVALUE", noneWhenEmpty(s.BranchNo));
    write("MAPVENDORTYPE", mapWord(s.MapVendor));
    write("MAPVENDORVALUE", noneWhenEmpty(s.VendorNo));
    write("MAPBANKTYPE", mapWord(s.MapBank));
    write("MAPBANKVALUE", noneWhenEmpty(s.BankNo));
}

/// Each key goes at the end of its section, so the file keeps the order written.
void writeSettings(IniFile &file, const TXmlImportSettings &s)
{
    writeParamsAndRules(file, s);
    writeMapping(file, s);
    writeAssignments(file, SectionMarketingCategory, s.CategoryValues);
    writeAssignments(file, SectionMarketingCode, s.CodeValues);
    writeAssignments(file, SectionTravelHistory, s.TravelValues);
}

} // namespace

bool XmlImportSettingsFile::ReadSetup(TXmlImportSettings &settings)
{
    m_errorMessage.clear();
    if (!QFileInfo::exists(m_fileName)) {
        m_errorMessage = QStringLiteral("Settings file was not found.");
        return false;
    }
    settings = TXmlImportSettings{};
    try {
        const IniFile file(m_fileName);
        readParams(file, settings);
        readImportRule(file, settings);
        readFilter(file, settings);
        readIncludeInfo(file, settings);
        readMapping(file, settings);
        readAssignments(file, SectionMarketingCategory, settings.CategoryValues);
        readAssignments(file, SectionMarketingCode, settings.CodeValues);
        readAssignments(file, SectionTravelHistory, settings.TravelValues);
    } catch (const std::exception &error) {
        m_errorMessage = QStringLiteral("Problem encountered with the INI File.\r\nError returned: ") + messageOf(error);
        return false;
    }
    return true;
}

bool XmlImportSettingsFile::SaveSetup(const TXmlImportSettings &settings)
{
    m_errorMessage.clear();
    try {
        QFile emptied(m_fileName);
        if (!emptied.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("Unable to write to %1").arg(m_fileName));
        emptied.close();
        IniFile file(m_fileName);
        writeSettings(file, settings);
    } catch (const std::exception &error) {
        m_errorMessage = QStringLiteral("Unable to save the INI File.\r\nError returned: ") + messageOf(error);
        return false;
    }
    return true;
}

bool XmlImportSettingsFile::UpdateKey(const QString &section, const QString &key, const QString &newValue)
{
    if (!QFileInfo::exists(m_fileName) || section.isEmpty() || key.isEmpty() || newValue.isEmpty())
        return false;
    if (section == SectionParams && key == PasswordKey)
        return false;
    try {
        IniFile(m_fileName).writeString(section, key, newValue);
    } catch (const std::exception &error) {
        m_errorMessage = QStringLiteral("Unable to update the INI File.\r\nError returned: ") + messageOf(error);
        return false;
    }
    return true;
}
