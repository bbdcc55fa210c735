#pragma once

#include "shell/maincommandtable.h"

#include <QString>

#include <functional>

class ActiveManagerWindow;
class QAction;
class QMenu;
class QWidget;
class TKSCache;

/**
 * The main menu's commands that work on the manager in front (selecting
 * rows, merging, new records, the windows that read its result) and the
 * menu items that follow the kind of manager shown.
 */
class MainManagerCommands
{
public:
    /// What the commands use of the main window.
    struct Host
    {
        QWidget *window = nullptr;
        MainCommandTable &commands;
        std::function<QAction *(const QString &name)> menuItem;
        /// Runs a command, showing what it raises.
        std::function<void(const std::function<void()> &open)> runModal;
        std::function<TKSCache *()> cache;
        /// Logged in with the login's rights read.
        std::function<bool()> loginReady;
        /// Sets every item after the login's rights again.
        std::function<void()> rightsPass;
    };

    explicit MainManagerCommands(Host host)
        : m_host(std::move(host))
    {
    }

    /// Registers the commands; the New menu `newMenu` checks its items as it opens.
    void Register(QMenu *newMenu);
    /// Shows the items that follow the manager in front.
    void ApplyItems();

private:
    /// Checks the manager's state for `item` in order, refusing with its text, then opens its window.
    void runManagerWindow(const QString &item, ActiveManagerWindow &manager);
    void managerChanged();
    /// New > Reminder, Note, Mailer and Res Card need the profile, activity or res card manager in front.
    void applyNewMenuRule();

    Host m_host;
    bool m_managerInstalled = false;
};
