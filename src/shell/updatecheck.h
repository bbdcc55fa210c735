#pragma once

#include "platform/programinfo.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * Update check, download and install of the program and its companion files.
 *
 * The update endpoint is a web folder: per program file N and version M.m the
 * channel files N/M/mm/filename.txt (Maintenance), N/M/minorfilename.txt
 * (Feature Enhancement) and N/M/betafilename.txt (Beta), each naming a zip
 * N_a.b.c.d.zip beside it. Every zip has a detached Ed25519 signature
 * "<zip>.sig" beside it, checked against the installation's public key before
 * anything is handed to the installer. The endpoint must use https; plain
 * http is accepted only on a loopback address.
 *
 * Per user (settings store, "Software\velor\<program name>"): LastUpdateCheck
 * (8 bytes, a day-count double) and BetaOptOut (0/1).
 */
namespace UpdateCheck {

/// Installation settings of the update feature (machine store,
/// "SOFTWARE\VELOR\KSPLUS\Updates"), each with its default.
QString UpdateAddress();        ///< "UpdateURL", the endpoint's base folder; empty: no check
QString ReleaseNotesServer();   ///< "ReleaseNotesURL", the server of the release notes
QByteArray UpdatePublicKey();   ///< "PublicKey", PEM text; empty: no update can be installed
QString ElevationCommandSetting(); ///< "ElevationCommand", default "pkexec"
QString PrivacyPolicyAddress(); ///< "PrivacyPolicyURL"
/// The installer program's file name.
QString InstallerName();

/// One program file that has an update.
struct TDownloadFile
{
    QString AppName;          ///< full path of the local file
    QString DownloadURL;      ///< path on the host of the channel file and the zip
    QString DownloadFilename; ///< zip name from the channel file
    QString FileName;         ///< the zip name before the first "_"
    QString Version;          ///< the zip name's version text
    bool Downloaded = false;
    QString ReleaseNotesURL;
    QDate ReleaseDate; ///< null when absent or unreadable
    QString RegisterProc;
    int VerMajor = 0;
    int VerMinor = 0;
};

struct UpdatePrompt
{
    QString heading;
    QString body;
    QString buttonCaption;
    QString releaseNotesAddress;
    bool snoozeAllowed = true;
    bool showOptOut = false;
    QColor headingColour;
};

/// Answers of the prompt and results of CheckAndInstallUpdates.
enum PromptAnswer : int { Closed = -1, Install = 0, RemindTomorrow = 1, RemindNextWeek = 2, DontRemindAgain = 3 };

struct UpdateRequest
{
    QString applicationList; ///< paths separated by ";"; empty: the running program
    std::function<void(const QString &text, const QString &caption)> progress;
    std::function<int(const UpdatePrompt &prompt)> prompt;
    std::function<bool(const QString &text, const QString &caption, bool okCancel)> message;
    std::function<void(const QString &fileName, bool &cancel, qint64 done, qint64 total)> downloadProgress;
    QString updateAddress; ///< empty: UpdateAddress()
    bool askBeforeRestart = true;
    bool force = false;
    int updatePriority = 0;
    QString serviceName;
    bool featureEnhancement = false;
    QString betaMode = QStringLiteral("N"); ///< "Y", "O" or "N"
    std::function<void()> closeApp;
    QString productCode = QStringLiteral("KSW");

    /// The version of a local file; by default the build's for our own programs.
    std::function<FileVersionParts(const QString &fileName)> fileVersion;
    /// What a restart starts again, and with which arguments; by default the
    /// running program with its own command line.
    QString restartProgram;
    QStringList restartArguments;
    bool restartArgumentsGiven = false;
    /// Ends the process after a restart was started; by default leaves the event loop with 1.
    std::function<void(int exitCode)> exitProcess;
    /// The folder the installer is looked for first; empty: the running program's.
    QString programFolder;
};

/// Runs the whole check for one application list; see PromptAnswer for the result
/// (-1 also when the check was not due).
int CheckAndInstallUpdates(const UpdateRequest &request);

/// The agency settings the main window's check reads.
struct AgencyUpdateSettings
{
    QString betaMode = QStringLiteral("N"); ///< first character of setting 2063
    bool featureEnhancement = true;         ///< setting 2062 = "Y"
    bool skipFeatureAtLogin = false;        ///< setting 2064 = "Y"
};

/**
 * The main window's check: Beta (unless the mode is "N"), then Feature
 * Enhancement when the agency takes it and nothing was chosen yet, then
 * Maintenance. `base` carries the window's procedures; its channel fields are
 * set here. `browserRuntimeStarted` with setting 2064 skips an unforced check.
 */
int RunMainWindowCheck(bool force, const AgencyUpdateSettings &agency, UpdateRequest base, bool browserRuntimeStarted);

/// The next check is due `days` days from now.
void SnoozeUpdateCheck(int days);
bool GetBetaOptOut();
void SetBetaOptOut(bool optOut);
/// Whether a day has passed since the last check; when due and not `noStamp`, stamps now.
bool UpdateCheckDue(bool noStamp);

/// The program and the application server beside it, separated by ";".
QString CompanionList();
/// The common-files folder ("../Common Files" beside the program, else the
/// machine setting CommonFiles), with a trailing "/" when not empty.
QString CommonFilesFolder();

/// Reads a zip name N_a.b.c.d.zip into `file` and answers its four numbers.
FileVersionParts ParseZipName(const QString &zipName, TDownloadFile &file);

} // namespace UpdateCheck
