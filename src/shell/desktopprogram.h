#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>

class TfmLoadingApp;
class TfmMain;

/**
 * The desktop program's start and end, as `main` runs them: the database is
 * opened and checked on a thread of its own while the windows are built, the
 * splash shows, the main window runs the first login and shows; at the end
 * the session logs out and the database connections close in order.
 *
 * Construct it before the application object, so that the database check
 * starts as early as it can; call start() once the application exists.
 */
class DesktopProgram final
{
public:
    /// Reports the time of each start step (see StartupTimesVariable); may be empty.
    using StepMark = std::function<void(const char *step)>;

    /**
     * `arguments` are the program's command line (its name first), as the
     * login reads them: a login it gives with -AUTOLOGIN on this database
     * has its password hash begun as soon as the database is open.
     */
    explicit DesktopProgram(StepMark mark = {}, const QStringList &arguments = {});
    ~DesktopProgram();

    DesktopProgram(const DesktopProgram &) = delete;
    DesktopProgram &operator=(const DesktopProgram &) = delete;

    /**
     * Initializes the program, shows the splash, builds the main window and
     * runs the login loop; when a login succeeds the main window shows and
     * the answer is true. What ends the start is raised.
     */
    bool start();

    /// The main window once start() built it; null before.
    TfmMain *mainWindow() const { return m_mainWindow.get(); }

    /**
     * Ends the program's session in order: logs out when logged in, closes
     * the windows, and lets the database connections go. Call it while the
     * application object still exists; later calls do nothing.
     */
    void finish();

private:
    StepMark m_mark;
    bool m_finished = false;
    QString m_databasePath;
    /// Whether this start makes the database (it did not exist): what the login may wait for.
    bool m_creatingDatabase = false;
    std::future<void> m_databaseChecked;
    QPointer<TfmLoadingApp> m_splash;
    std::unique_ptr<TfmMain> m_mainWindow;
};
