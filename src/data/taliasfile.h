#pragma once

#include "data/textalias.h"
#include "platform/inifile.h"

#include <QList>
#include <QString>

#include <optional>

/**
 * One alias file of one kind (local, global or network) and one database type.
 *
 * Section "ALIASES" maps each alias name to its database path; a section
 * named after the alias holds "Port" (read default 8090) and
 * "IBEventsEnabled" ("1"/"0", read default true). The local file may also
 * hold "NETWORKPATH" in section "ALIASES OTHER SETTINGS": the folder of the
 * team's network file, set up outside the program. Without it there is no
 * network file: its aliases are none and writing them fails.
 *
 * The local file lies in the per-user settings folder, the global one in the
 * per-machine settings folder (the folders of the typed settings store).
 * Write failures raise Exception "Unable to write to <file>".
 */
class TAliasFile
{
public:
    TAliasFile(bool isGlobal, TAliasDBType dbType);
    /// Raises "Unknown FAliasLocType" for a kind other than local, global and network.
    TAliasFile(TAliasLocType aliasLocType, TAliasDBType dbType);

    TAliasLocType aliasLocType() const { return m_aliasLocType; }
    TAliasDBType dbType() const { return m_dbType; }
    /// The file worked on; empty for a network kind without a network folder.
    QString fileName() const;
    bool fileExists() const;

    bool AliasExists(const QString &aliasName) const;
    /// False, writing nothing, when there is no file (network) or the name or
    /// path cannot be kept in the file (a line break, "=", "]", a leading "[" or
    /// ";", or one of the file's own section names).
    bool AddAlias(const QString &aliasName, const QString &path, bool ibEventsEnabled, int port);
    bool Add(const TExtAlias &extAlias);
    /// Replaces the target alias by the given one; false, changing nothing, as AddAlias.
    bool ModifyAlias(const QString &targetAliasName, const QString &aliasName, bool ibEventsEnabled, int port,
                     const QString &path);
    bool ModifyByName(const QString &aliasName, const TExtAlias &extAlias);
    /// False when the alias does not exist or the new name cannot be kept.
    bool RenameAlias(const QString &aliasName, const QString &newAliasName);
    /// Erases the alias's section once no key is left in it; false without a file.
    bool DeleteByName(const QString &aliasName);

    QString GetAliasPath(const QString &aliasName) const;
    bool ModifyPath(const QString &aliasName, const QString &path);
    int GetAliasPort(const QString &aliasName) const;
    bool ModifyPort(const QString &aliasName, int port);
    bool GetAliasIBEventsEnabled(const QString &aliasName) const;
    bool SetAliasIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled);

    /// False when the alias is not in the file; else fills name, path, port and flag.
    bool GetAliasInfo(const QString &aliasName, TExtAlias &extAlias) const;
    /// Every alias in file order, each with this file's kind.
    QList<TExtAlias> GetAliases() const;
    int GetCount() const;

    static QString GetGlobalAliasFileName(TAliasDBType dbType);
    static QString GetLocalAliasFileName(TAliasDBType dbType);
    /// Network folder + file name; empty when no network folder is set up.
    static QString GetNetworkAliasFileName(TAliasDBType dbType);
    /// The network folder with a trailing "/" (added when missing); empty when none is set up.
    static QString GetNetworkAliasFilePath(TAliasDBType dbType);
    static QString userAliasFolder();
    /// Creates the user's folder (private to the user) and the common folder when missing.
    static void createAliasFolders();
    static QString commonAliasFolder();
    static QString aliasFileName(TAliasDBType dbType);

private:
    bool canStore(const QString &aliasName, const QString &path) const;
    void writeAlias(const QString &aliasName, const QString &path, bool ibEventsEnabled, int port);
    void deleteAlias(const QString &aliasName);

    std::optional<IniFile> m_file;
    TAliasLocType m_aliasLocType = altUnknown;
    TAliasDBType m_dbType = adtIB;
    QString m_networkFilePath;
};
