/*
 * Turns a program file's version numbers, the database version, a date held for the whole process
 * and the operating system's data into display text. The date starts empty, so it has to be set
 * before the full text is asked for, or that text ends in blanks and a bracket.
 */
#include "features/pnrbuilder/client/versionfuncs.h"

#include <QDate>
#include <QLocale>
#include <QSysInfo>

namespace VersionFuncs {

namespace {

QString &versionDate()
{
    static QString date;
    return date;
}

} // namespace

// 5, 3, 12 and 7 give "5.03.12 (Build 007)"; longer numbers are never cut.
QString FormatVersionParts(const FileVersionParts &parts)
{
    return QString::number(parts.major) + u'.' + PadZeros(QString::number(parts.minor), 2) + u'.'
           + PadZeros(QString::number(parts.release), 2) + QStringLiteral(" (Build ")
           + PadZeros(QString::number(parts.build), 3) + u')';
}

QString GetFileVersionText(const QString &fileName)
{
    const FileVersionParts parts = GetFileVersionParts(fileName);
    if (parts.major == 0 && parts.minor == 0 && parts.release == 0 && parts.build == 0)
        return QStringLiteral("<none>");
    return FormatVersionParts(parts);
}

QString GetFullVersionText()
{
    return VersionFuncs::GetFileVersionText(GetModuleFileNameNoPrefix()) + QStringLiteral(" - (DB version ")
           + QLatin1String(DatabaseVersion) + QStringLiteral("   ") + VersionDate() + u')';
}

QString GetOSVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' '
           + QSysInfo::kernelVersion() + u')';
}

QString PadZeros(const QString &text, int length)
{
    return text.rightJustified(length, u'0');
}

QStringList SplitAtDots(const QString &text)
{
    return text.split(u'.');
}

QString VersionDate()
{
    return versionDate();
}

void SetVersionDate(const QString &date)
{
    versionDate() = date;
}

void SetVersionDateToday()
{
    SetVersionDate(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

} // namespace VersionFuncs
