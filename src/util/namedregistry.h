#pragma once

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

/**
 * Values registered under a name, usually by the features' registrations at
 * start-up, and read from any thread afterwards (the lent filter tabs, their
 * statements, the export's column texts, the catalogue's column groups and
 * table aliases). Register replaces a name's value; RegisterOnce keeps the
 * first one, for names that two features must never both claim.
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

    /// Registers `value` under `name` unless the name has a value already: true when the name now holds
    /// `value` (also when it held it before, as a registration that runs twice does), false when it holds another.
    bool RegisterOnce(const QString &name, Value value)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_byName.constFind(name);
        if (found == m_byName.cend()) {
            m_byName.insert(name, std::move(value));
            return true;
        }
        return *found == value;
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
