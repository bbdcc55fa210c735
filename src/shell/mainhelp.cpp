/*
 * Builds the help and release notes addresses in two steps: a pattern comes from the machine's
 * registry or a built-in default, then the running program's version is filled into its
 * placeholders.
 */
#include "shell/mainhelp.h"

#include "data/debuglog.h"
#include "platform/exception.h"
#include "platform/programinfo.h"
#include "platform/registry.h"

namespace MainHelp {

namespace {

// Where the installation keeps the documentation server's addresses.
const QString HelpKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Help");
const QString DocumentationServer = QStringLiteral("https://docs.kestrovane.com/");

QString machineSetting(const QString &name, const QString &fallback)
{
    // A missing value, an empty one and a failed read all end in the fallback; only the failed
    // read is logged.
    try {
        const QString value = Registry::readString(HKEY_LOCAL_MACHINE, HelpKey, name).value_or(QString());
        return value.isEmpty() ? fallback : value;
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Help address setting ") + name + QStringLiteral(": ") + error.message());
        return fallback;
    }
}

} // namespace

QString ContentsPattern()
{
    return machineSetting(QStringLiteral("ContentsURL"), DocumentationServer + QStringLiteral("%1%2%3/index.html"));
}

QString ReleaseNotesPattern()
{
    return machineSetting(QStringLiteral("ReleaseNotesURL"),
                          DocumentationServer
                              + QStringLiteral("velorlibrary/documentation/releasenotes/%1%2%3/index.html"));
}

QUrl Address(const QString &pattern, bool padMinor)
{
    const FileVersionParts version = GetFileVersionParts(GetModuleFileNameNoPrefix());
    // Padding only widens a single digit: minor 5 becomes "05", while 12 stays "12".
    const QString minor = padMinor ? QStringLiteral("%1").arg(version.minor, 2, 10, QLatin1Char('0'))
                                   : QString::number(version.minor);
    // For version 4.5, "%1%2%3" becomes "KSW405" with padding and "KSW45" without.
    return QUrl(pattern.arg(QStringLiteral("KSW"), QString::number(version.major), minor));
}

} // namespace MainHelp
