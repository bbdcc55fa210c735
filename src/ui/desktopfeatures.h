#pragma once

#include "ui/menunode.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMenu;

/**
 * What the main window offers the features' windows: the area record windows
 * open in, its Windows menu, the state of its commands and the requests only
 * it can answer. The main window implements it for the features it starts.
 */
class DesktopHost
{
public:
    virtual ~DesktopHost() = default;
    virtual QMdiArea *MdiArea() const = 0;
    virtual QMenu *WindowsMenu() const = 0;
    /// Whether the main menu's command `name` (e.g. "Export1") is enabled now.
    virtual bool CommandEnabled(const QString &name) const = 0;
    /// Brings the profile's window forward once the event that asked for it has returned.
    virtual void PostBringProfileToFront(qint64 profileNo) = 0;
    /// Opens `url` the way the main window's web links open.
    virtual void OpenWebPage(const QString &url) = 0;
    /// Counts the user's due reminder alarms shortly (after a reminder was saved or deleted).
    virtual void CheckForActiveAlarms() = 0;
    /// Shows `count` due reminder alarms in the alarm pane (0 hides the indicator).
    virtual void ShowAlarmCount(int count) = 0;
    /// The main menu, every item in order, as the rights editors list it.
    virtual const std::vector<MenuNode> &MenuTree() const = 0;
};

/// What a feature installs for one login (its window openers, its pollers); freed at the log-out.
class DesktopLoginPart
{
public:
    virtual ~DesktopLoginPart() = default;
    /// The main window was asked to count the due reminder alarms again; the part that counts them does.
    virtual void CheckForActiveAlarms() {}
    /// The user asked for the alarm window (the Alarms command, the alarm pane): the part that keeps it checks and shows it.
    virtual void ShowAlarms() {}
    /// The workstation's alarm settings changed: the part that checks for alarms checks the new way.
    virtual void AlarmSettingsChanged() {}
};

/**
 * A feature's windows as the main window starts them: `install` when the main
 * window is built (tabs, editors and searches that need no login),
 * `uninstall` when it goes, and `login` after each login, whose part lives
 * until the log-out, and `loggedIn` once that login's windows and warnings
 * are shown (what it asks the user comes last). Any of them may be empty.
 */
struct DesktopFeature
{
    QString name;
    std::function<void(DesktopHost &host)> install;
    std::function<void()> uninstall;
    std::function<std::unique_ptr<DesktopLoginPart>(DesktopHost &host)> login;
    std::function<void(DesktopHost &host)> loggedIn;
};

/**
 * The features' windows, in the order they registered. Features register at
 * start-up; the main window runs them. User-interface thread only.
 */
namespace DesktopFeatures {

/// Adds `feature`; one registered again under its name replaces the earlier one in its place.
void Register(DesktopFeature feature);
/// Every registered feature, in the order of registration.
const std::vector<DesktopFeature> &All();

} // namespace DesktopFeatures
