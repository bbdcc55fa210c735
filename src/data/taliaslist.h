#pragma once

#include "data/textalias.h"

#include <QList>
#include <QString>

/** One line of the alias drop-down: the name, with its kind added where the name occurs twice. */
struct TAliasDisplayName
{
    QString DisplayName;
    TExtAlias Alias;
};

/**
 * The merged list of every alias of one database type, sorted by name
 * ignoring case.
 *
 * File mode (the program's own): the global file, the local file and the
 * network file. Before it reads them, RefreshList carries the aliases that
 * an older installation kept in the settings store into the local and global
 * files, once: only while the kind's file does not exist yet. Registry mode
 * lists the user's and the machine's aliases from the settings store and
 * cannot add or delete.
 *
 * Positions are those of the last RefreshList; AddAlias appends until the next.
 * Read errors of a damaged settings store and write errors of the files raise
 * Exception.
 */
class TAliasList
{
public:
    TAliasList(bool useFile, TAliasDBType dbType);

    bool IsFileBased() const { return m_isFileBased; }
    TAliasDBType DBType() const { return m_dbType; }
    int Count() const { return int(m_list.size()); }

    void RefreshList();
    void ClearAliases();
    /// RefreshList, then one line per entry; a name that occurs twice (ignoring
    /// case) is followed by " (global)", " (local)" or " (network)".
    QList<TAliasDisplayName> GetAliasDisplayNames();

    /// The first entry whose name equals the given one ignoring case; -1 when none.
    int IndexOfAliasName(const QString &aliasName) const;
    int IndexOfAliasNameGlobal(const QString &aliasName, TAliasLocType aliasLocType) const;
    /// True means global, false local.
    int IndexOfAliasNameGlobal(const QString &aliasName, bool isGlobal) const;
    /// The path of the entry found as the index operations find it; empty when none.
    QString GetPathForAliasName(const QString &aliasName) const;
    QString GetPathForAliasNameGlobal(const QString &aliasName, TAliasLocType aliasLocType) const;
    QString GetPathForAliasNameGlobal(const QString &aliasName, bool isGlobal) const;
    QString GetPathForExtAlias(const TExtAlias &extAlias) const;

    const TExtAlias &Alias(int index) const { return m_list.at(index); }
    QString AliasName(int index) const { return Alias(index).AliasName; }
    TAliasLocType AliasLocType(int index) const { return Alias(index).AliasLocType; }
    /// Changes the entry in memory only.
    void SetAliasLocType(int index, TAliasLocType aliasLocType);
    bool AliasIsGlobal(int index) const { return AliasLocType(index) == altGlobal; }
    /**
     * Moves a local alias to the machine's aliases or back: file mode writes it
     * into the other file and removes it from its own; registry mode moves it to
     * the other root. Raises "Invalid call to SetAliasIsGlobal for Alias NETWORK
     * type" for a network alias. Ends with RefreshList.
     */
    void SetAliasIsGlobal(int index, bool isGlobal);

    /// Read again from the entry's store, not from the list.
    QString AliasPath(int index) const;
    int AliasPort(int index) const;
    bool AliasIBEventsEnabled(int index) const;
    /// Write into the entry's store, then RefreshList. File mode writes the port
    /// of local and global entries only.
    void SetAliasPath(int index, const QString &path);
    void SetAliasPort(int index, int port);
    void SetAliasIBEventsEnabled(int index, bool ibEventsEnabled);

    /**
     * File mode: removes the name from the other kinds (local and global only
     * for the first form), writes the alias into its kind's file and returns
     * its position (the entry of that name and kind is updated, else one is
     * appended). -1 when the file refuses it, and always in registry mode.
     * locTypeID counts from 0: local, global, network.
     */
    int AddAlias(bool isGlobal, const QString &alias, const QString &path, int port, bool ibEventsEnabled);
    int AddAlias(int locTypeID, const QString &alias, const QString &path, int port, bool ibEventsEnabled);
    /// File mode only; false in registry mode.
    bool DeleteAlias(const QString &alias, bool isGlobal);
    /// File mode only: remove the entries of that name of one kind.
    void RemoveGlobal(const QString &aliasName);
    void RemoveAllLocal(const QString &aliasName);
    void RemoveNetwork(const QString &aliasName);

    /// Remove the entry of that name and kind from its file (or the settings
    /// store) and from the list; false when there is no such entry or the
    /// deletion fails.
    bool DeleteFileAlias(const QString &aliasName, bool isGlobal);
    bool DeleteFileAliasByLocType(const QString &aliasName, int locTypeID);
    bool DeleteRegistryAlias(const QString &aliasName, bool isGlobal);

    /// Whether the user's own aliases hold the name (file mode: the local file;
    /// registry mode: the user's settings store, InterBase aliases).
    bool AnyLocalAliasExist(const QString &aliasName) const;

    QString GetGlobalAliasFileName() const;
    QString GetLocalAliasFileName() const;
    QString GetNetworkAliasFileName() const;
    QString GetNetworkAliasFilePath() const;

private:
    void carryRegistryAliases(bool global);
    void sortList();
    void removeKind(const QString &aliasName, TAliasLocType aliasLocType);
    int addAlias(TAliasLocType kind, const QList<TAliasLocType> &removeFrom, const QString &alias,
                 const QString &path, int port, bool ibEventsEnabled);

    bool m_isFileBased;
    TAliasDBType m_dbType;
    QList<TExtAlias> m_list;
};

/**
 * The database path of the InterBase/Firebird alias of that name from the
 * alias files: the user's alias before the machine's; network aliases are not
 * consulted. Raises Exception "Alias Not Found: <name>" when neither has it.
 */
QString GetAliasDatabasePath(const QString &aliasName);
