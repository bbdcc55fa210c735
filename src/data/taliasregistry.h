#pragma once

#include "data/textalias.h"

#include <QString>
#include <QStringList>

/**
 * The aliases of one database type in the settings store, where older
 * installations kept them: the user's under the per-user root, the machine's
 * under the per-machine root (GlobalAliases chooses before each access).
 *
 * Below "Software\VELOR\ALIASES\INTERBASE" (or "...\ORACLE") each alias is a
 * text value (name = alias, data = path) and a subkey named after the alias,
 * every "\" made "/", with the numbers "Port" (default 8090) and
 * "IBEventsEnabled" (0 or 1, default true). Missing keys and values read as
 * those defaults; writes that the store refuses (a machine root the user may
 * not write) return false.
 */
class TAliasRegistry
{
public:
    explicit TAliasRegistry(TAliasDBType dbType);

    TAliasDBType DBType() const { return m_dbType; }
    bool GlobalAliases() const { return m_globalAliases; }
    void SetGlobalAliases(bool globalAliases) { m_globalAliases = globalAliases; }

    /// Writes the path value only; false when the store refuses.
    bool AddAlias(const QString &aliasName, const QString &path);
    /// Rewrites the path value and writes port and flag into the alias's subkey.
    bool AddAlias(const QString &name, const QString &path, bool ibEventsEnabled, int port);
    bool AliasExists(const QString &aliasName) const;
    /// False when the database-type key does not exist.
    bool ModifyPath(const QString &aliasName, const QString &newPath);
    bool ModifyPort(const QString &aliasName, int port);
    bool ModifyIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled);
    /// Renames the path value; the subkey keeps its old name.
    bool ModifyAliasName(const QString &oldName, const QString &newName);
    /// Deletes the path value and the subkey (both spellings of a name holding
    /// "\"); false when the database-type key is missing.
    bool DeleteAlias(const QString &aliasName);

    QStringList GetAliasNames() const;
    int AliasCount() const;
    QString GetAliasPath(const QString &aliasName) const;
    int GetAliasPort(const QString &aliasName) const;
    bool GetAliasIBEventsEnabled(const QString &aliasName) const;
    void SetAliasPath(const QString &aliasName, const QString &path);
    void SetAliasPort(const QString &aliasName, int port);
    void SetAliasIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled);

    /// Moves the alias to the other root; raises "Alias move failed" when it
    /// cannot be written there, leaving it where it was.
    void ToggleGlobalForAlias(const QString &aliasName);
    /// Raise "<alias> is already a global alias." / "... local alias." when it is.
    void MoveAliasGlobal(const QString &aliasName);
    void MoveAliasLocal(const QString &aliasName);

    /// The marker that the aliases of the current root were carried into the alias file.
    bool IsIBExported() const;
    void SetIsIBExported(bool exported);

    static QString aliasesKey(TAliasDBType dbType);

private:
    QString typeKey() const;
    QString subKey(const QString &aliasName) const;

    TAliasDBType m_dbType;
    bool m_globalAliases = false;
};
