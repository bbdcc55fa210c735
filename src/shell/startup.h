#pragma once

#include <QString>

/**
 * What runs before the first window: the debug log, the translation manager
 * in the user's language, the common texts, the client module and session
 * service registrations and the database client library. A failure of the
 * translations or of the client library is logged and the start goes on.
 * Runs once per process (later calls do nothing); user-interface thread.
 */
void InitializeProgram();

/// Whether the program has its embedded browser runtime: the web engine installed with it.
bool BrowserRuntimeStarted();

/// The name of the alias the program adds for its own database.
QString DemoAliasName();

/**
 * Makes sure the login dialog offers the program's own database: when this
 * workstation has no database alias at all, adds the local alias
 * DemoAliasName() for `databasePath`. Answers whether it added one.
 */
bool EnsureDemoAlias(const QString &databasePath);

/**
 * The environment variable that ends the program as soon as its main window
 * is shown after the login; set only by the start-up benchmark.
 */
inline constexpr char QuitWhenShownVariable[] = "KV_QUIT_WHEN_SHOWN";

/**
 * The environment variable that makes the program write MainWindowShownLine
 * when its main window is shown after the login, and go on; set by the tests
 * that wait for a working window.
 */
inline constexpr char ReportWhenShownVariable[] = "KV_REPORT_WHEN_SHOWN";

/**
 * The environment variable that makes the program write, on its error output,
 * how many milliseconds after its start each step before the main window
 * ended; for measuring where the start goes.
 */
inline constexpr char StartupTimesVariable[] = "KV_STARTUP_TIMES";

/**
 * The line the program writes on its standard output when its main window is
 * shown and QuitWhenShownVariable (then it ends: the benchmark's clock stops
 * on it) or ReportWhenShownVariable is set.
 */
inline constexpr char MainWindowShownLine[] = "main window shown";
