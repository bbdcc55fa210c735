/*
 * Keeps the commands in a hash keyed by upper-case item name, so lookups ignore case.
 */
#include "shell/maincommandtable.h"

void MainCommandTable::Register(const QString &item, Action action, Available available)
{
    // Registering a name again, in whatever case, replaces its earlier entry.
    m_entries.insert(item.toUpper(), Entry{std::move(action), std::move(available)});
}

bool MainCommandTable::Has(const QString &item) const
{
    const auto found = m_entries.constFind(item.toUpper());
    return found != m_entries.cend() && found->action && (!found->available || found->available());
}

bool MainCommandTable::Run(const QString &item) const
{
    if (!Has(item))
        return false;
    // value() copies the entry, so the action survives changes it makes to the table while
    // running.
    m_entries.value(item.toUpper()).action();
    return true;
}

QStringList MainCommandTable::Items() const
{
    return m_entries.keys();
}
