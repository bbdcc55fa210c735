#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

/**
 * The manager window as the main window holds it: opened into the MDI area
 * after each login, behind the record windows, and closed at the log-out.
 * The feature that owns the window registers its opener; while none is
 * registered the main window opens no manager window. User-interface thread
 * only.
 */
class MainManagerWindow
{
public:
    /// What the main window hands the window it opens.
    struct Context
    {
        /// The main window's query-sensitive controls, disabled while a query runs.
        std::function<void(bool enabled)> setQueryControlsEnabled;
        /// Receives the window's messages to the main window (the dashboard-bulletin refresh).
        QObject *mainWindow = nullptr;
    };
    /// A new manager window for the logged-in user; its widget has no parent yet. Failures throw.
    using Opener = std::function<MainManagerWindow *(const Context &context)>;
    /// Readies what the window's first build needs and no login decides (its style's images and fonts).
    using Preparer = std::function<void()>;

    virtual ~MainManagerWindow() = default;

    /// The window's widget, which the main window puts into its MDI area and deletes when it closes it.
    virtual QWidget *Widget() = 0;
    /// The login's rights on tabs and toolbar, then the user's default tab.
    virtual void ProcessMyLogin() = 0;
    /// Opens `url` on the window's Internet tab.
    virtual void GotoWebPage(const QString &url) = 0;
    /// Reads the agency bulletin into the dashboard again.
    virtual void RefreshDashBulletin() = 0;
    /// The toolbar's images and button size, after the workstation's big-button setting changed.
    virtual void RefreshImageList() = 0;
    /// Ends the window's queries and frees its query windows; the widget is deleted next.
    virtual void ReleaseQueries() = 0;
    /// Frees the window's query windows, which are built again, with the lists as they are now, when next opened.
    virtual void FreeQueryForms() = 0;

    /// Registers (or with an empty opener removes) the opener of the manager window.
    static void RegisterOpener(Opener opener);
    /// The registered opener; empty when none is.
    static const Opener &RegisteredOpener();
    /// Registers (or with an empty one removes) what readies the window's first build ahead of the login.
    static void RegisterPreparer(Preparer preparer);
    /// Runs the registered preparer, if any: the start calls it while it waits for the database, so the
    /// window built after the login finds its images decoded and its fonts loaded. Failures throw.
    static void PrepareAhead();
    /// Registers (or with an empty one removes) what frees the query windows of the manager window the main
    /// window holds; the main window registers it for its lifetime.
    static void RegisterQueryFormsDropper(std::function<void()> dropper);
    /// Frees the held manager window's query windows, if a main window registered how (a look-up list was saved).
    static void FreeOpenQueryForms();
};
