#pragma once

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

/**
 * Values registered under a name, usually by the features' registrations at
 * start-up, and read from any thread afterwards (the lent filter tabs, their
 * statements, the export's column texts). Registering a name again replaces
 * its value.
 */
template <class Value>
class NamedRegistry
{
public:
    void Register(const QString &name, Value value)
    {
        std::lock_guard lock(m_mutex);
        m_byName.insert(name, std::move(value));
    }

    /// The value registered under `name`; none while nothing is.
    std::optional<Value> Find(const QString &name) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_byName.constFind(name);
        if (found == m_byName.cend())
            return std::nullopt;
        return *found;
    }

private:
    mutable std::mutex m_mutex;
    QHash<QString, Value> m_byName;
};
