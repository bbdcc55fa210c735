#pragma once

#include "platform/programinfo.h"

#include <QString>
#include <QStringList>

/**
 * The program's version text, as the splash and login windows show it and
 * the Teskar terminal connection is told it (its first four characters).
 */
namespace VersionFuncs {

/// The database version the program is built for.
inline constexpr char DatabaseVersion[] = "117";

/// "major.mm.rr (Build bbb)": minor and release two digits, build at least three.
QString FormatVersionParts(const FileVersionParts &parts);
/// A program file's version text; "<none>" for a file without a version.
QString GetFileVersionText(const QString &fileName);
/// The running program's version text, then " - (DB version 117   " + the version date + ")".
QString GetFullVersionText();
/// The operating system's name and version, for the About and main windows.
QString GetOSVersionText();

/// Prefixes "0" until the text is at least `length` long.
QString PadZeros(const QString &text, int length);
/// The parts of `text` between dots, the last one included.
QStringList SplitAtDots(const QString &text);

/// The date the version text shows beside the database version; set once at start-up.
QString VersionDate();
void SetVersionDate(const QString &date);
/// Sets the version date to today in the short date format of the regional settings.
void SetVersionDateToday();

} // namespace VersionFuncs
