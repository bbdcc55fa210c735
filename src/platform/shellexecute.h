#pragma once

#include <QString>

/**
 * Starts `fileName` with `parameters` (split as a shell would: quotes group,
 * blanks separate); with `elevate`, through the elevation command (pkexec
 * unless set otherwise), which asks for the administrator's authorisation.
 *
 * Returns false when the program could not be started, with the system error
 * code (ENOENT, EACCES, ...) in `exitCode`. With `wait`, waits without limit
 * for the program to end and puts its exit code in `exitCode` (-1 when it was
 * killed by a signal). Returns true when the program was started.
 */
bool ShellExecuteAndWait(const QString &fileName, const QString &parameters, bool elevate,
                         int &exitCode, bool wait);

/// The program that runs another with administrator rights; "pkexec" by default.
QString ElevationCommand();
/// Replaces the elevation command for the rest of the process; empty restores pkexec.
void SetElevationCommand(const QString &command);
