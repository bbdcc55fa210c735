/*
 * Keeps the export choices in an INI file and reads them back. Write stores each flag as an INTVAL
 * number in a section named for its choice, the kind, address and code format as STRVAL texts, and
 * the columns as a counted list from ITEM1 onwards. Read checks the map ID first, then fills a new
 * map and passes the kind and the column captions through RenameOldCaptions, so a map with old
 * names yields current ones.
 */
#include "features/reports/client/exportmapfile.h"

#include "platform/exception.h"
#include "platform/inifile.h"

#include <QCoreApplication>

namespace {

QString mapTr(const char *text)
{
    return QCoreApplication::translate("ExportMapFile", text);
}

const QString General = QStringLiteral("General");
const QString IntVal = QStringLiteral("INTVAL");
const QString StrVal = QStringLiteral("STRVAL");
const QString Fields = QStringLiteral("bExpFields");

} // namespace

void ExportMapFile::RenameOldCaptions(QString &text)
{
    const QString traveler = mapTr("TRAVELER/CONTACT.");
    const QString profileTraveler = mapTr("PROFILE TRAVELER/CONTACT.");
    // The order matters: the longer Passenger names must be replaced before the bare "Passenger.",
    // which would otherwise take their start. Untranslated, "Passenger.Department" becomes
    // "PROFILE TRAVELER/CONTACT.Department"; with the bare entry first it would end as
    // "TRAVELER/CONTACT.Department".
    const std::pair<QString, QString> renames[] = {
        {QStringLiteral("Communication Entry"), mapTr("Comm. Entry")},
        {QStringLiteral("Communication Desc."), mapTr("Comm. Description")},
        {QStringLiteral("Address Line1"), mapTr("Address Line 1")},
        {QStringLiteral("Address Line2"), mapTr("Address Line 2")},
        {QStringLiteral("Profile Passenger Info"), mapTr("Profile Traveler Info")},
        {QStringLiteral("Profile Cards Info"), mapTr("Cards Info")},
        {QStringLiteral("Passenger.Department"), profileTraveler + mapTr("Department")},
        {QStringLiteral("Passenger.Relationship"), profileTraveler + mapTr("Relationship")},
        {QStringLiteral("Passenger.Passenger No"), traveler + mapTr("Traveler No")},
        {QStringLiteral("Passenger."), traveler},
    };
    for (const auto &[from, to] : renames)
        text.replace(from, to, Qt::CaseInsensitive);
}

ExportMapFile ExportMapFile::Read(const QString &fileName)
{
    const IniFile ini(fileName);
    if (ini.readString(General, QStringLiteral("MapID"), {}) != MapId())
        throw Exception(mapTr("NOT a KS File Export map file"));
    ExportMapFile map;
    // A missing or different FILETYPE is taken as tab-delimited.
    map.commaDelimited = ini.readString(General, QStringLiteral("FILETYPE"), {}) == u"COMMADELIM";
    // A missing key falls back to the given default, which is the same as the member's own in
    // ExportMapFile; a number other than 0 counts as true.
    const auto flag = [&ini](const char *section, bool defaultValue) {
        return ini.readInteger(QLatin1String(section), IntVal, defaultValue ? 1 : 0) != 0;
    };
    map.includeNames = flag("cIncNames", true);
    map.cleanExport = flag("chCleanExport", false);
    map.noSort = flag("chNoSort", true);
    map.includeMarketing = flag("cIncMarketing", false);
    map.caret = flag("rbCaret", true);
    map.semiColon = flag("rbSemiColon", false);
    map.kind = ini.readString(QStringLiteral("cbIncludeCol"), StrVal, {});
    RenameOldCaptions(map.kind);
    map.addressChoice = ini.readString(QStringLiteral("cbAddrType"), StrVal, {});
    map.codeFormat = ini.readString(QStringLiteral("cbMarkCodeFormat"), StrVal, {});
    const int count = ini.readInteger(Fields, QStringLiteral("COUNT"), 0);
    // Items count from 1. One that is missing within COUNT still adds an empty caption, so the
    // list keeps COUNT entries.
    for (int i = 1; i <= count; ++i) {
        QString caption = ini.readString(Fields, QStringLiteral("ITEM%1").arg(i), {});
        RenameOldCaptions(caption);
        map.columns.append(caption);
    }
    return map;
}

void ExportMapFile::Write(const QString &fileName) const
{
    IniFile ini(fileName);
    const auto flag = [&ini](const char *section, bool value) {
        ini.writeInteger(QLatin1String(section), IntVal, value ? 1 : 0);
    };
    ini.writeString(General, QStringLiteral("FILETYPE"), commaDelimited ? QStringLiteral("COMMADELIM")
                                                                         : QStringLiteral("TABDELIM"));
    flag("cIncNames", includeNames);
    flag("chCleanExport", cleanExport);
    flag("chNoSort", noSort);
    ini.writeString(General, QStringLiteral("MapID"), MapId());
    ini.writeString(QStringLiteral("cbIncludeCol"), StrVal, kind);
    flag("cIncMarketing", includeMarketing);
    flag("rbCaret", caret);
    flag("rbSemiColon", semiColon);
    ini.writeString(QStringLiteral("cbAddrType"), StrVal, addressChoice);
    ini.writeString(QStringLiteral("cbMarkCodeFormat"), StrVal, codeFormat);
    // The old list is dropped first, since a shorter one would not overwrite it all: after five
    // columns, saving three would leave ITEM4 and ITEM5 behind.
    ini.eraseSection(Fields);
    ini.writeInteger(Fields, QStringLiteral("COUNT"), int(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i)
        ini.writeString(Fields, QStringLiteral("ITEM%1").arg(i + 1), columns.at(i));
}
