#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * The main menu's commands: item name (as the menu rights name it, any case)
 * to the action it runs. Each screen joins by registering its item; an item
 * with no action, or whose action is not available now, stays disabled.
 */
class MainCommandTable
{
public:
    using Action = std::function<void()>;
    /// Whether the action can run now (for instance: another folder has registered its window).
    using Available = std::function<bool()>;

    void Register(const QString &item, Action action, Available available = {});
    /// True when `item` has an action that is available now.
    bool Has(const QString &item) const;
    /// Runs the action of `item`; false when there is none or it is not available.
    bool Run(const QString &item) const;
    /// The registered item names, upper case.
    QStringList Items() const;

private:
    struct Entry
    {
        Action action;
        Available available;
    };
    QHash<QString, Entry> m_entries;
};
