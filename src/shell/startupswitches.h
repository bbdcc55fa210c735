#pragma once

#include <QString>

/** What the update and debug switches of one command line ask for. */
struct StartupSwitches
{
    /// -UPDATECHECKURL address, with "/" appended when missing; a first
    /// value beginning with "-" is ignored.
    QString updateCheckAddress;
    bool forceUpdateCheck = false; ///< -FORCEUPDATECHECK
    bool skipUpdateCheck = false;  ///< -SKIPUPDATECHECK
    bool debug = false;            ///< -DEBUG or -SHOWDEBUG: the debug log is switched on
    bool showDebug = false;        ///< -SHOWDEBUG: the debug window is shown too
};

/// Reads the update and debug switches; other switches are left to their readers.
StartupSwitches ParseStartupSwitches(const QString &commandLine);

/**
 * The start-up switch pass, run once right after the main window is created:
 * keeps the update values for the update check, switches the debug log on
 * and shows the debug window (when the program runs with widgets).
 */
void ReadStartupSwitches(const QString &commandLine);

/// The update endpoint given by -UPDATECHECKURL; empty when none was given.
QString UpdateCheckAddress();
/// -FORCEUPDATECHECK was given.
bool ForceUpdateCheck();
/// -SKIPUPDATECHECK was given.
bool SkipUpdateCheck();
