/*
 * Finds, offers, downloads and installs program updates. RunMainWindowCheck tries the beta,
 * feature and maintenance channels in turn through CheckAndInstallUpdates, which decides whether a
 * check is due and whether the address is acceptable. checkChannel then takes one list of programs
 * through the whole path: read the channel file, compare versions, prompt, download with
 * signature, run the installer, restart. A Session carries the request, the HTTP object and the
 * flags through these steps. The time stamp and the beta opt-out live in the user's registry key
 * and link one run to the next.
 */
#include "shell/updatecheck.h"

#include "client/twinhttprequest.h"
#include "data/debuglog.h"
#include "data/numbertext.h"
#include "platform/detachedsignature.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "platform/shellexecute.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <cstring>

namespace UpdateCheck {

namespace {

const QString kSettingsKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Updates");
const QString kAppServerName = QStringLiteral("kestrovane-appserver");

void log(const QString &text)
{
    DebugLog().Add(text);
}

// An empty value counts as missing, and a registry error gives the fallback too, so callers never
// have to handle a failure here.
QString machineSetting(const QString &name, const QString &fallback)
{
    try {
        const QString value = Registry::readString(HKEY_LOCAL_MACHINE, kSettingsKey, name).value_or(QString());
        return value.isEmpty() ? fallback : value;
    } catch (const RegistryError &) {
        return fallback;
    }
}

QString runningProgram()
{
    return GetModuleFileNameNoPrefix();
}

QString userKey()
{
    return QStringLiteral("Software\\velor\\") + QFileInfo(runningProgram()).completeBaseName();
}

// LastUpdateCheck keeps the day-count form: days since 30 December 1899 with
// the time of day as the fraction.
const QDate kDayZero(1899, 12, 30);

// Six in the morning on 31 December 1899 becomes 1.25: one whole day plus 21600000 of 86400000
// milliseconds. The eight bytes are the double as it lies in memory.
QByteArray dayCountBytes(const QDateTime &when)
{
    const double days = double(kDayZero.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
    QByteArray bytes(sizeof days, Qt::Uninitialized);
    std::memcpy(bytes.data(), &days, sizeof days);
    return bytes;
}

QDateTime fromDayCountBytes(const QByteArray &bytes)
{
    double days = 0;
    // Data of another length gives an invalid time, which UpdateCheckDue takes as "never checked".
    if (bytes.size() != sizeof days)
        return {};
    std::memcpy(&days, bytes.constData(), sizeof days);
    const qint64 whole = qint64(std::floor(days));
    // Rounding can yield a full 86400000 ms; adding it to midnight with addMSecs rolls over to the
    // next day, where building a QTime from it would fail.
    const int msecs = int(std::llround((days - double(whole)) * 86400000.0));
    return QDateTime(kDayZero.addDays(whole), QTime(0, 0)).addMSecs(msecs);
}

FileVersionParts ownBuildVersion()
{
    return GetFileVersionParts(runningProgram());
}

// Linux programs carry no version resource: our own programs of this build
// (the desktop program, the application server, the installer) answer with
// the build's version; anything else reads as 0.0.0.0.
FileVersionParts defaultFileVersion(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    const QString name = info.fileName();
    const QString ownFolder = QFileInfo(runningProgram()).canonicalPath();
    // Canonical paths are compared so that a symbolic link to the program folder still matches.
    if (info.canonicalPath() == ownFolder && (name == kAppServerName || name == InstallerName()))
        return ownBuildVersion();
    return GetFileVersionParts(fileName);
}

QString withSlash(const QString &folder)
{
    // An empty folder stays empty instead of becoming "/", so callers can still test the result
    // for "no folder".
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

bool loopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // The anchors keep a host name that merely begins with "127." from matching.
    static const QRegularExpression ipv4Loopback(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return host == QLatin1String("::1") || ipv4Loopback.match(host).hasMatch();
}

// The channel files' lines, split as a string list reads a text: CR, LF or
// CR LF end a line, and a final line break adds no empty line.
QStringList textLines(const QString &text)
{
    // The CR LF pair must come first in the pattern; otherwise each such line end would count as
    // two breaks and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QDate readReleaseDate(const QString &value)
{
    const QString text = value.trimmed();
    // The machine's regional short format is tried first and the ISO form second. When neither
    // fits, the date comes back invalid, and checkForUpdate handles the file like one without a
    // release date.
    QDate date = QLocale::system().toDate(text, QLocale::ShortFormat);
    // A two-digit year of the short format means this century, not the 1900s.
    if (date.isValid() && date.year() < 1950)
        date = date.addYears(100);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    return date;
}

QString channelName(bool featureEnhancement, bool beta)
{
    // Beta outranks feature enhancement when both flags are set.
    return beta ? QStringLiteral("Beta")
                : featureEnhancement ? QStringLiteral("Feature Enhancement") : QStringLiteral("Maintenance");
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

/// One check: the request, its HTTP object and the flags worked out at its start.
struct Session
{
    // Both references are borrowed, so the request and the HTTP object must outlive the session.
    const UpdateRequest &request;
    TWinHTTPRequest &http;
    QString basePath;
    bool beta = false;
    bool betaAllowed = false;
    // Filled by the first program found to have an update and kept for the later ones, so a prompt
    // shows one address.
    QString releaseNotesAddress;

    FileVersionParts versionOf(const QString &fileName) const
    {
        // A caller's own version lookup replaces the default one completely, including its rule
        // for missing files.
        return request.fileVersion ? request.fileVersion(fileName) : defaultFileVersion(fileName);
    }
    void progress(const QString &text, const QString &caption = {}) const
    {
        if (request.progress)
            request.progress(text, caption);
    }
    QString programFolder() const
    {
        return withSlash(request.programFolder.isEmpty() ? QFileInfo(runningProgram()).absolutePath()
                                                          : request.programFolder);
    }
};

QString httpGetText(Session &session, const QString &path)
{
    session.http.OpenRequest(path, QString(), QStringLiteral("application/x-www-form-urlencoded"), QString(),
                             QString());
    if (session.http.StatusCode() != 200)
        log(QStringLiteral("GetHTTPResponse Status Error: ") + QString::number(session.http.StatusCode()) + u' '
            + session.http.Host() + u'/' + path);
    const QString text = session.http.GetResponseText();
    session.http.CloseRequest();
    return text;
}

// Reads one channel file into `file`. A RedirectURL line appends its value to the download address
// and starts over there, leaving the remaining lines unread. The second reading passes
// `redirected`, which ignores any further redirect, so the recursion is at most one level deep.
void readChannelFile(Session &session, TDownloadFile &file, bool featureEnhancement, bool beta, bool redirected)
{
    // Beta and feature checks have their own file names, but after a redirect the name is always
    // filename.txt.
    const QString name = redirected || !(beta || featureEnhancement)
                             ? QStringLiteral("filename.txt")
                             : beta ? QStringLiteral("betafilename.txt") : QStringLiteral("minorfilename.txt");
    const QString text = httpGetText(session, file.DownloadURL + name);
    // Name and date are cleared on every reading, so values read before a redirect do not survive
    // it. ReleaseNotesURL and RegisterProc are kept unless the second file sets them.
    file.DownloadFilename.clear();
    file.ReleaseDate = QDate();
    for (const QString &line : textLines(text)) {
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" is itself the file name; if several lines give a name, the last one
        // wins.
        if (equals < 0) {
            file.DownloadFilename = line;
            continue;
        }
        const QString key = line.left(equals);
        QString value = line.mid(equals + 1);
        // The value ends at a second "=", so "Filename=App_5.2.1.7.zip=x" gives "App_5.2.1.7.zip".
        value = value.left(value.indexOf(u'=') < 0 ? value.size() : value.indexOf(u'='));
        if (key.compare(QLatin1String("Filename"), Qt::CaseInsensitive) == 0) {
            file.DownloadFilename = value;
        } else if (key.compare(QLatin1String("RedirectURL"), Qt::CaseInsensitive) == 0) {
            if (redirected)
                continue;
            file.DownloadURL += value.trimmed();
            readChannelFile(session, file, featureEnhancement, beta, true);
            return;
        } else if (key.compare(QLatin1String("ReleaseNotesURL"), Qt::CaseInsensitive) == 0) {
            file.ReleaseNotesURL = value;
        } else if (key.compare(QLatin1String("RegisterProc"), Qt::CaseInsensitive) == 0) {
            file.RegisterProc = value;
        } else if (key.compare(QLatin1String("ReleaseDate"), Qt::CaseInsensitive) == 0) {
            file.ReleaseDate = readReleaseDate(value);
        }
    }
    file.DownloadFilename = file.DownloadFilename.trimmed();
}

// Answers whether `file` has an update to offer, and fills in its address, name and version on the
// way. An exception is logged and passed on, so one failing program ends the check for the whole
// list.
bool checkForUpdate(Session &session, TDownloadFile &file, bool featureEnhancement, bool beta)
{
    const QString path = file.AppName.isEmpty() ? runningProgram() : file.AppName;
    const FileVersionParts local = session.versionOf(path);
    // Major version 0 stands for a program that is not there. The maintenance channel has nothing
    // to repair then, while the beta and feature channels go on and may offer it as a new
    // installation.
    if (local.major == 0 && !featureEnhancement && !beta) {
        log(QStringLiteral("Application ") + path + QStringLiteral(" not found -- skipping update check."));
        return false;
    }
    try {
        const QString name = QFileInfo(path).completeBaseName();
        const QString channel = channelName(featureEnhancement, beta);
        log(QStringLiteral("Checking for Update for ") + path);
        log(QStringLiteral("Checking for %1 Updates for %2...").arg(channel, name));
        // For App 5.2 the maintenance folder is "App/5/02/", while beta and feature files lie one
        // level higher in "App/5/", because they lead from one minor version to another.
        file.DownloadURL = session.basePath + name + u'/' + QString::number(local.major) + u'/';
        if (!featureEnhancement && !beta)
            file.DownloadURL += twoDigits(local.minor) + u'/';

        readChannelFile(session, file, featureEnhancement, beta, false);
        if (file.DownloadFilename.isEmpty()) {
            log(QStringLiteral("Update File Not Found: ") + file.DownloadURL);
            return false;
        }
        // "fixes/App_5.2.1.7.zip" moves "fixes/" to the download address and leaves
        // "App_5.2.1.7.zip" as the name. This has to happen before ParseZipName, which would
        // otherwise take the folder into FileName.
        const qsizetype slash = file.DownloadFilename.indexOf(u'/');
        if (slash >= 0) {
            file.DownloadURL += file.DownloadFilename.left(slash + 1);
            file.DownloadFilename = file.DownloadFilename.mid(slash + 1);
        }
        log(QStringLiteral("Update Filename = ") + file.DownloadFilename);
        const FileVersionParts update = ParseZipName(file.DownloadFilename, file);

        bool newer;
        if (featureEnhancement || beta)
            newer = local.major == 0 || (update.major == local.major && update.minor > local.minor);
        else
            newer = update.major == local.major && update.minor == local.minor
                    && (update.release > local.release
                        || (update.release == local.release && update.build > local.build));
        if (!newer) {
            log(QStringLiteral("Application ") + QFileInfo(path).fileName() + QStringLiteral(" is up to date"));
            return false;
        }

        // A release date holds the update back by priority: 0 waits until seven days after it, 1
        // until the day itself, and 9 does not wait. With any other priority a dated file is never
        // offered. A file without a valid date is offered at once.
        const QDate today = QDate::currentDate();
        bool available = false;
        if (!file.ReleaseDate.isValid())
            available = true;
        else if (session.request.updatePriority == 0)
            available = today >= file.ReleaseDate.addDays(7);
        else if (session.request.updatePriority == 1)
            available = today >= file.ReleaseDate;
        else if (session.request.updatePriority == 9)
            available = true;
        if (!available) {
            log(QStringLiteral("Update File Not Availble Yet (ReleaseDate=%1, UpdatePriority=%2)")
                    .arg(QLocale::system().toString(file.ReleaseDate, QLocale::ShortFormat))
                    .arg(session.request.updatePriority));
            return false;
        }
        // Product code, major version and two-digit minor version are joined without separators:
        // code "KS" with version 5.2 gives the folder "KS502". The chopping and withSlash together
        // leave exactly one slash after a server address with or without one.
        if (session.releaseNotesAddress.isEmpty() && !session.request.productCode.isEmpty())
            session.releaseNotesAddress = withSlash(ReleaseNotesServer().chopped(ReleaseNotesServer().endsWith(u'/')))
                                          + QStringLiteral("velorlibrary/documentation/releasenotes/")
                                          + session.request.productCode + QString::number(update.major)
                                          + twoDigits(update.minor) + QStringLiteral("/index.html");
        return true;
    } catch (const std::exception &error) {
        log(QStringLiteral("CheckForUpdate Exception: ") + messageOf(error));
        throw;
    }
}

void downloadOne(Session &session, const QString &url, const QString &target, const QString &shownName)
{
    session.http.OpenRequest(url, QString(), QString(), QString(), QString());
    // The name is captured by reference, which works because the callback is used only during the
    // DownloadFile call below. A negative total is passed on as 0.
    const TProgressProc progress = [&session, &shownName](const QString &, qint64 total, qint64 done, bool &cancel) {
        if (session.request.downloadProgress)
            session.request.downloadProgress(shownName, cancel, done, total < 0 ? 0 : total);
    };
    const bool written = session.http.DownloadFile(target, progress);
    session.http.CloseRequest();
    if (!written)
        throw Exception(QStringLiteral("Download Failed"));
}

// Sets Downloaded only after the archive's signature has been verified; every other way out
// removes the archive and throws.
void downloadUpdate(Session &session, TDownloadFile &file, const QString &folder)
{
    const QString name = file.DownloadFilename;
    log(QStringLiteral("Downloading Update, Filename = ") + name + QStringLiteral(", Target Dir = ") + folder);
    const QString zip = folder + name;
    const QString signatureFile = zip + QStringLiteral(".sig");
    // Files left under these names must not be mistaken for the new download.
    QFile::remove(zip);
    QFile::remove(signatureFile);
    try {
        downloadOne(session, file.DownloadURL + name, zip, name);
    } catch (const std::exception &error) {
        log(QStringLiteral("DownloadUpdate Error: ") + messageOf(error));
        QFile::remove(zip);
        throw;
    }
    log(QStringLiteral("Download complete"));

    // The archive is trusted only with a valid signature beside it.
    bool valid = false;
    // A failed signature download is only logged here, because `valid` is still false and the
    // check below then rejects the archive. A signature that cannot be opened or does not match
    // ends the same way.
    try {
        downloadOne(session, file.DownloadURL + name + QStringLiteral(".sig"), signatureFile, name);
        QFile signature(signatureFile);
        valid = signature.open(QIODevice::ReadOnly)
                && VerifyDetachedSignature(zip, signature.readAll(), UpdatePublicKey());
    } catch (const std::exception &error) {
        log(QStringLiteral("DownloadUpdate Error: ") + messageOf(error));
    }
    QFile::remove(signatureFile);
    if (!valid) {
        QFile::remove(zip);
        throw Exception(QStringLiteral("Update signature is not valid: ") + name);
    }
    file.Downloaded = true;
}

// The folder the program already lies in, so the installer replaces it in place.
QString targetFolder(const TDownloadFile &file)
{
    return withSlash(QFileInfo(file.AppName.isEmpty() ? runningProgram() : file.AppName).absolutePath());
}

// Runs the installer and waits for it, first without elevation unless admin rights or a service
// are involved. Throws when the installer is missing, cannot be started or ends with a failing
// exit code.
void runInstaller(Session &session, const QString &arguments, bool needsAdmin, bool service)
{
    try {
        QString installer = session.programFolder() + InstallerName();
        // The copy in the program's folder is preferred; the common folder is only the second
        // choice.
        if (!QFileInfo::exists(installer)) {
            const QString common = CommonFilesFolder();
            installer = common.isEmpty() ? QString() : common + InstallerName();
            if (installer.isEmpty() || !QFileInfo::exists(installer))
                throw Exception(InstallerName() + QStringLiteral(" file not found"));
        }
        log(QStringLiteral("Executing ") + installer + u' ' + arguments);
        int exitCode = 0;
        if (!needsAdmin)
            log(QStringLiteral("Installing updates...") + QStringLiteral("w/o admin rights"));
        if (!needsAdmin && !service) {
            if (!ShellExecuteAndWait(installer, arguments, false, exitCode, true))
                throw Exception(QStringLiteral("Installation w/o admin rights failed, Error=") + QString::number(exitCode));
            if (exitCode != 0)
                log(QStringLiteral("ShellExitCode=") + QString::number(exitCode));
        }
        // Exit code 5 from the plain run leads to a second, elevated run with the same arguments.
        // exitCode is overwritten there, so the test after this block judges the last run.
        if (needsAdmin || service || exitCode == 5) {
            log(QStringLiteral("Installing updates...") + QStringLiteral("with admin rights"));
            SetElevationCommand(ElevationCommandSetting());
            if (!ShellExecuteAndWait(installer, arguments, true, exitCode, true))
                throw Exception(QStringLiteral("Installation w/admin rights failed, Error=") + QString::number(exitCode));
            if (exitCode != 0)
                log(QStringLiteral("ShellExitCode=") + QString::number(exitCode));
        }
        // Exit codes 0 and 2 both count as success.
        if (exitCode != 0 && exitCode != 2)
            throw Exception(QStringLiteral("Installation failed, ExitCode=") + QString::number(exitCode));
        log(QStringLiteral("Updates are installed"));
    } catch (const std::exception &error) {
        log(messageOf(error));
        throw;
    }
}

// Both paths are quoted so that folders with spaces stay single arguments. The installer receives
// such pairs, archive first and target folder second, each with optional words after it.
QString quotedGroup(const QString &folder, const TDownloadFile &file)
{
    return QStringLiteral("\"%1\" \"%2\"").arg(folder + file.DownloadFilename, targetFolder(file));
}

// Splits the files over up to two installer runs. Without a service, files with no RegisterProc go
// first and need no elevation; those with one follow in an elevated run. With a service name the
// first run is left out. The archives are removed whether or not the installation succeeds.
void installDownloaded(Session &session, const QString &folder, QList<TDownloadFile> &files, const QString &service)
{
    log(QStringLiteral("Installing updates..."));
    QString arguments;
    if (service.isEmpty())
        for (const TDownloadFile &file : files)
            if (file.Downloaded && file.RegisterProc.isEmpty())
                arguments += quotedGroup(folder, file) + u' ';
    try {
        if (!arguments.isEmpty())
            runInstaller(session, arguments, false, false);

        // The string is used for both runs; without clearing it, the files of the first would be
        // installed a second time with elevation.
        arguments.clear();
        for (const TDownloadFile &file : files)
            if (file.Downloaded && !file.RegisterProc.isEmpty())
                arguments += quotedGroup(folder, file) + QStringLiteral(" RegisterProc ") + file.RegisterProc + u' ';
        bool serviceInstall = false;
        if (arguments.isEmpty() && !service.isEmpty()) {
            serviceInstall = true;
            for (const TDownloadFile &file : files)
                if (file.Downloaded)
                    arguments += quotedGroup(folder, file) + QStringLiteral(" RestartService ") + service + u' ';
        }
        if (!arguments.isEmpty())
            runInstaller(session, arguments, true, serviceInstall);
    } catch (...) {
        for (const TDownloadFile &file : files)
            QFile::remove(folder + file.DownloadFilename);
        throw;
    }
    for (const TDownloadFile &file : files)
        QFile::remove(folder + file.DownloadFilename);
}

void restartProgram(const UpdateRequest &request)
{
    // The new process is started before this one closes and does not depend on it.
    const QString program = request.restartProgram.isEmpty() ? runningProgram() : request.restartProgram;
    // The separate flag lets a caller ask for an empty argument list on purpose; without it the
    // current arguments are repeated, minus the program's name.
    const QStringList arguments =
        request.restartArgumentsGiven ? request.restartArguments : QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(program, arguments))
        log(QStringLiteral("Restart of ") + program + QStringLiteral(" failed"));
    if (request.closeApp)
        request.closeApp();
    // QCoreApplication::exit only asks the event loop to end and returns, so the callers still run
    // to their own end.
    if (request.exitProcess)
        request.exitProcess(1);
    else
        QCoreApplication::exit(1);
}

// Takes one list of programs, separated by semicolons, through a whole check. It answers 0 when
// there is nothing to offer, the user's answer when that is not Install, 0 after an installer
// update and -1 after a service update. After a restart has been started it answers Install.
int checkChannel(Session &session, const QString &applicationList, bool installerMode)
{
    const UpdateRequest &request = session.request;
    const bool featureEnhancement = request.featureEnhancement;
    const QString channel = channelName(featureEnhancement, session.beta);

    QStringList paths = applicationList.split(u';', Qt::SkipEmptyParts);
    // An empty list means the running program itself, which checkForUpdate recognises by the empty
    // AppName.
    if (paths.isEmpty())
        paths << QString();
    QList<TDownloadFile> files;
    for (const QString &path : std::as_const(paths)) {
        const QString shown = QFileInfo(path.isEmpty() ? runningProgram() : path).fileName();
        session.progress(QStringLiteral("Checking for %1 Updates for %2...").arg(channel, shown),
                         QStringLiteral("Checking for %1 Updates...").arg(channel));
        TDownloadFile file;
        file.AppName = path;
        if (checkForUpdate(session, file, featureEnhancement, session.beta))
            files.append(file);
    }
    if (files.isEmpty())
        return 0;

    // Without a prompt callback the updates are installed unasked.
    int result = Install;
    if (request.prompt) {
        session.progress(QString(), QString());
        QString list;
        for (const TDownloadFile &file : std::as_const(files)) {
            // Without a slash indexOf gives -1, so mid(0) keeps the whole name.
            const QString name = file.FileName.mid(file.FileName.indexOf(u'/') + 1);
            list += QStringLiteral("%1 (%2)").arg(name, file.Version) + QStringLiteral("\r\n");
        }
        UpdatePrompt prompt;
        prompt.heading = QStringLiteral("%1 Updates Available").arg(channel);
        prompt.releaseNotesAddress = session.releaseNotesAddress;
        prompt.snoozeAllowed = true;
        // The opt-out is offered only for optional beta updates, not where the agency's mode
        // demands them.
        prompt.showOptOut = session.beta && session.betaAllowed;
        const QString tail = QStringLiteral("\r\nDownload and update now or explore our release notes to learn more "
                                            "about the ");
        if (session.beta) {
            prompt.body = QStringLiteral("Beta Updates are available for:\r\n\r\n%1").arg(list) + tail
                          + QStringLiteral("features and fixes for this release");
            prompt.buttonCaption = QStringLiteral("Install Beta");
            prompt.headingColour = QColor(0xFF, 0xA5, 0x00);
        } else if (featureEnhancement) {
            prompt.body = QStringLiteral("Feature Enhancements Updates are available for:\r\n\r\n%1").arg(list) + tail
                          + QStringLiteral("features and fixes for this release");
            prompt.buttonCaption = QStringLiteral("Install Release");
            prompt.headingColour = QColor(0x00, 0x80, 0x00);
        } else {
            prompt.body = QStringLiteral("Maintenance Updates are available for:\r\n\r\n%1").arg(list) + tail
                          + QStringLiteral("fixes for this release");
            prompt.buttonCaption = QStringLiteral("Install Fixes");
            prompt.headingColour = QColor(Qt::black);
        }
        result = request.prompt(prompt);
        // The answer is recorded before returning: a snooze moves the time stamp, and the opt-out
        // ends optional beta offers for this user. None of these answers downloads anything.
        if (result == RemindTomorrow)
            SnoozeUpdateCheck(1);
        else if (result == RemindNextWeek)
            SnoozeUpdateCheck(7);
        else if (result == DontRemindAgain)
            SetBetaOptOut(true);
        if (result != Install)
            return result;
    }

    session.progress(QStringLiteral("Downloading updates..."));
    // A private folder (mode 0700) that goes with everything left in it.
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/kestrovane-update-XXXXXX"));
    if (!temporary.isValid())
        throw Exception(QStringLiteral("Download Failed"));
    const QString folder = withSlash(temporary.path());
    // All files are downloaded and verified before the first one is installed, so a failure here
    // leaves the installed programs as they were.
    for (TDownloadFile &file : files) {
        session.progress(QStringLiteral("Downloading %1...").arg(file.DownloadFilename));
        downloadUpdate(session, file, folder);
    }
    session.progress(QStringLiteral("Installing updates..."));

    // With a service the installation waits for the question further down. The installer's own
    // update never restarts anything, so it goes ahead here even when a service name is set.
    if (request.serviceName.isEmpty() || installerMode)
        installDownloaded(session, folder, files, QString());
    if (installerMode)
        return 0;

    if (request.serviceName.isEmpty()) {
        // The question is put only when the caller supplies a message callback and wants to be
        // asked; otherwise the restart follows directly. Declining keeps the installed files and
        // answers 0.
        if (request.message && request.askBeforeRestart
            && !request.message(QStringLiteral("Updates are installed. You need to restart the application for "
                                               "changes to take effect. Continue?"),
                                QStringLiteral("Information"), true)) {
            log(QStringLiteral("Restart application for changes to take effect."));
            return 0;
        }
        restartProgram(request);
        return result;
    }

    result = -1;
    // Asked before installing, because the answer decides whether the installer's arguments
    // contain RestartService. Either way the files are installed.
    const bool restart =
        !request.message || !request.askBeforeRestart
        || request.message(QStringLiteral("Updates are installed. The %1 service will need to restart for changes to "
                                          "take effect. Continue restart?\r\n\r\nIf you cancel, you will have to "
                                          "restart the %1 service manually.")
                               .arg(request.serviceName),
                           QStringLiteral("Information"), true);
    if (restart) {
        installDownloaded(session, folder, files, request.serviceName);
    } else {
        installDownloaded(session, folder, files, QString());
        log(QStringLiteral("Restart application for changes to take effect."));
    }
    return result;
}

} // namespace

QString UpdateAddress()
{
    // Each installation names its own endpoint; without one nothing is checked.
    return machineSetting(QStringLiteral("UpdateURL"), QString());
}

QString ReleaseNotesServer()
{
    return machineSetting(QStringLiteral("ReleaseNotesURL"), QStringLiteral("https://updates.kestrovane.example/"));
}

QByteArray UpdatePublicKey()
{
    return machineSetting(QStringLiteral("PublicKey"), QString()).toUtf8();
}

QString ElevationCommandSetting()
{
    return machineSetting(QStringLiteral("ElevationCommand"), QStringLiteral("pkexec"));
}

QString PrivacyPolicyAddress()
{
    return machineSetting(QStringLiteral("PrivacyPolicyURL"), QStringLiteral("https://www.kestrovane.example/privacy"));
}

QString InstallerName()
{
    return QStringLiteral("kestrovane-installupdates");
}

QString CompanionList()
{
    const QString folder = withSlash(QFileInfo(runningProgram()).absolutePath());
    // Joined with a semicolon, the separator checkChannel splits at.
    return runningProgram() + u';' + folder + kAppServerName;
}

QString CommonFilesFolder()
{
    const QString beside = QFileInfo(runningProgram()).absolutePath() + QStringLiteral("/../Common Files");
    // A "Common Files" folder next to the program's own folder takes precedence over the registry
    // value. The result is empty when neither gives a folder, and runInstaller tests for that.
    if (QFileInfo(beside).isDir())
        return withSlash(QDir::cleanPath(beside));
    try {
        return withSlash(
            Registry::readString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\VELOR"), QStringLiteral("CommonFiles"))
                .value_or(QString()));
    } catch (const RegistryError &) {
        return QString();
    }
}

FileVersionParts ParseZipName(const QString &zipName, TDownloadFile &file)
{
    const qsizetype underscore = zipName.indexOf(u'_');
    file.FileName = zipName.left(underscore < 0 ? zipName.size() : underscore);
    QString version = underscore < 0 ? QString() : zipName.mid(underscore + 1);
    if (version.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        version.chop(4);
    file.Version = version;
    FileVersionParts parts;
    const QStringList fields = version.split(u'.');
    if (fields.size() == 4) {
        parts.major = StrToIntChecked(fields.at(0));
        parts.minor = StrToIntChecked(fields.at(1));
        parts.release = StrToIntChecked(fields.at(2));
        parts.build = StrToIntChecked(fields.at(3));
    }
    file.VerMajor = parts.major;
    file.VerMinor = parts.minor;
    return parts;
}

// Answers whether more than 24 hours have passed since the stamp; a missing or unreadable stamp
// counts as due. The new stamp is written before the check itself runs, so a check that fails
// later also waits a day. A registry error answers false.
bool UpdateCheckDue(bool noStamp)
{
    try {
        Registry::createKey(HKEY_CURRENT_USER, userKey());
        bool due = true;
        if (const auto stamp = Registry::readBinary(HKEY_CURRENT_USER, userKey(), QStringLiteral("LastUpdateCheck"))) {
            const QDateTime last = fromDayCountBytes(*stamp);
            log(QStringLiteral("Last check for updates was on ") + QLocale::system().toString(last, QLocale::ShortFormat));
            // A stamp in the future, as a snooze writes it, gives a negative span and is therefore
            // not due.
            due = !last.isValid() || last.msecsTo(QDateTime::currentDateTime()) > 86400000;
        }
        if (!due) {
            log(QStringLiteral("Last update check was within default interval, skipping"));
            return false;
        }
        // Beta and feature checks leave the stamp alone; otherwise the maintenance check that
        // follows them in RunMainWindowCheck would find itself no longer due.
        if (!noStamp)
            Registry::writeBinary(HKEY_CURRENT_USER, userKey(), QStringLiteral("LastUpdateCheck"),
                                  dayCountBytes(QDateTime::currentDateTime()));
        return true;
    } catch (const RegistryError &error) {
        log(error.message());
        return false;
    }
}

void SnoozeUpdateCheck(int days)
{
    const QDateTime now = QDateTime::currentDateTime();
    // UpdateCheckDue adds a day of its own, hence days - 1: a snooze of 7 stamps six days ahead
    // and the check is due after the seventh. A snooze of 1 stamps the present moment.
    Registry::writeBinary(HKEY_CURRENT_USER, userKey(), QStringLiteral("LastUpdateCheck"),
                          dayCountBytes(now.addDays(days - 1)));
    log(QStringLiteral("Snoozing Next Update Check until ")
        + QLocale::system().toString(now.date().addDays(days), QLocale::ShortFormat));
}

bool GetBetaOptOut()
{
    try {
        return Registry::readDWord(HKEY_CURRENT_USER, userKey(), QStringLiteral("BetaOptOut")).value_or(0) != 0;
    } catch (const RegistryError &) {
        return false;
    }
}

void SetBetaOptOut(bool optOut)
{
    Registry::writeDWord(HKEY_CURRENT_USER, userKey(), QStringLiteral("BetaOptOut"), optOut ? 1 : 0);
}

int CheckAndInstallUpdates(const UpdateRequest &request)
{
    // "O" makes beta updates optional, subject to the user's opt-out; "Y" includes them regardless
    // of it.
    const bool betaAllowed = request.betaMode.startsWith(u'O') && !GetBetaOptOut();
    const bool beta = request.betaMode.startsWith(u'Y') || betaAllowed;
    // A forced check skips the interval test and so writes no stamp either. The -1 tells the
    // caller that no check took place.
    if (!request.force && !UpdateCheckDue(request.featureEnhancement || beta))
        return -1;

    int result = 0;
    try {
        const QString address = request.updateAddress.isEmpty() ? UpdateAddress() : request.updateAddress;
        if (address.isEmpty()) {
            log(QStringLiteral("No update address is set, no check"));
            return 0;
        }
        const QUrl url(address);
        // Updates replace program files: only a verified server may offer them.
        if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && loopbackHost(url.host()))) {
            log(QStringLiteral("Update address is not secure, no check: ") + address);
            return 0;
        }
        // Set before the request object is created.
        TWinHTTPRequest::SetProxyServer();
        TWinHTTPRequest http(address);
        Session session{request, http, withSlash(http.URLPath()), beta, betaAllowed, QString()};

        // The installer is brought up to date first; it is installed but nothing restarts.
        result = checkChannel(session, CommonFilesFolder() + InstallerName(), true);
        // Any result other than 0 or 1 from the installer's check ends the call before the
        // application list is looked at.
        if (result == 0 || result == 1)
            result = checkChannel(session, request.applicationList, false);
    } catch (const EHTTPException &error) {
        log(error.message());
    } catch (const std::exception &error) {
        if (request.message)
            request.message(messageOf(error), QStringLiteral("Installation Error"), false);
        else
            log(messageOf(error));
    }
    return result;
}

// Tries beta, then feature enhancement, then maintenance, and goes on only while the result is 0
// or negative. A positive result, such as a snooze answer, keeps the user from being prompted
// again by the next channel.
int RunMainWindowCheck(bool force, const AgencyUpdateSettings &agency, UpdateRequest base, bool browserRuntimeStarted)
{
    if (browserRuntimeStarted && !force && agency.skipFeatureAtLogin)
        return 0;
    base.force = force;
    if (base.applicationList.isEmpty())
        base.applicationList = CompanionList();
    // The embedded browser is Qt WebEngine from the system's packages: there is
    // no browser package of our own to check beside the companion list.
    int result = 0;
    // Only the first letter counts, in either case: "yes" becomes "Y", and an empty mode or "N"
    // leaves the beta check out.
    const QString mode = agency.betaMode.left(1).toUpper();
    if (!mode.isEmpty() && mode != QLatin1String("N")) {
        base.betaMode = mode;
        base.featureEnhancement = false;
        result = CheckAndInstallUpdates(base);
    }
    // Reset so that the two checks below do not run as beta checks.
    base.betaMode = QStringLiteral("N");
    if (result <= 0 && agency.featureEnhancement) {
        base.featureEnhancement = true;
        result = CheckAndInstallUpdates(base);
    }
    if (result <= 0) {
        // Maintenance comes last because it is the check that renews the time stamp.
        base.featureEnhancement = false;
        result = CheckAndInstallUpdates(base);
    }
    return result;
}

} // namespace UpdateCheck
