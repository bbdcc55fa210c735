/*
 * Merges the aliases of one database type from their separate stores into one name-sorted list and
 * writes changes back to the store an entry came from. The mode given to the constructor selects
 * alias files or the registry. The list in memory is a snapshot: lookups by name search only it,
 * while reads of path, port and flag by index open the store again. The setters for path, port,
 * flag and scope write, then rebuild the list, so look an index up again afterwards; adding and
 * deleting patch the list in place. A new object is empty until RefreshList runs.
 */
#include "data/taliaslist.h"

#include "data/debuglog.h"
#include "data/taliasfile.h"
#include "data/taliasregistry.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include <QCollator>

#include <algorithm>

namespace {

// Ids count from 0, and code here that starts from a kind passes int(kind) - 1. So altLocal,
// altGlobal and altNetwork must keep the values 1, 2 and 3: altGlobal gives 2 - 1 = 1, which leads
// back to altGlobal. Any other id raises.
TAliasLocType locTypeOfId(int locTypeID)
{
    switch (locTypeID) {
    case 0: return altLocal;
    case 1: return altGlobal;
    case 2: return altNetwork;
    default: throw Exception(QStringLiteral("Unknown FAliasLocType"));
    }
}

// "Data" and "DATA" are one alias name, but nothing is trimmed: a trailing space makes a different
// name.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void throwNetworkCall(const char *operation)
{
    throw Exception(QStringLiteral("Invalid call to %1 for Alias NETWORK type").arg(QLatin1String(operation)));
}

// Every kind except altGlobal ends at the current user's root, network included, so callers must
// rule out network entries first.
TAliasRegistry registryOf(TAliasDBType dbType, TAliasLocType aliasLocType)
{
    TAliasRegistry registry(dbType);
    registry.SetGlobalAliases(aliasLocType == altGlobal);
    return registry;
}

// The registry side of the list refuses network entries, which have no place there.
TAliasRegistry registryFor(TAliasDBType dbType, const TExtAlias &alias, const char *operation)
{
    if (alias.AliasLocType == altNetwork)
        throwNetworkCall(operation);
    return registryOf(dbType, alias.AliasLocType);
}

QString suffixOf(TAliasLocType aliasLocType)
{
    switch (aliasLocType) {
    case altGlobal: return QStringLiteral(" (global)");
    case altLocal: return QStringLiteral(" (local)");
    case altNetwork: return QStringLiteral(" (network)");
    default: return {};
    }
}

// Turns the false of a file operation into an Exception, for setters that return nothing. Callers
// pass the write itself as the first argument, so it has already been tried when this runs.
void requireWritten(bool written, const TExtAlias &alias, const TAliasFile &file)
{
    if (!written) {
        // Both values go into one arg call, which fills the places in a single pass: an alias
        // named "%2" is printed as it stands instead of being replaced by the file name.
        throw Exception(QStringLiteral("The alias %1 cannot be stored in %2 with that value")
                            .arg(alias.AliasName, file.fileName()));
    }
}

} // namespace

TAliasList::TAliasList(bool useFile, TAliasDBType dbType)
    : m_isFileBased(useFile)
    , m_dbType(dbType)
{
}

void TAliasList::ClearAliases()
{
    m_list.clear();
}

void TAliasList::sortList()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so equal names stay in the order RefreshList read them. With "Data" in both scopes,
    // the global entry comes first in file mode and the local one in registry mode.
    std::stable_sort(m_list.begin(), m_list.end(), [&collator](const TExtAlias &a, const TExtAlias &b) {
        return collator.compare(a.AliasName, b.AliasName) < 0;
    });
}

// Aliases an older installation kept in the settings store go into the kind's
// file once: while the file does not exist. A kind without any gets no file
// and is tried again at the next refresh.
void TAliasList::carryRegistryAliases(bool global)
{
    TAliasFile file(global, m_dbType);
    // The file's existence is the only test for the carry-over; the exported flag set further down
    // is not consulted here.
    if (file.fileExists())
        return;
    TAliasRegistry registry = registryOf(m_dbType, global ? altGlobal : altLocal);
    QStringList names = registry.GetAliasNames();
    if (names.isEmpty())
        return;
    // The file lists its aliases in file order, so sorting here gives the new file alphabetical
    // order instead of the store's.
    names.sort(Qt::CaseInsensitive);

    try {
        for (const QString &name : std::as_const(names)) {
            const TExtAlias alias{name, registry.GetAliasPath(name), registry.GetAliasPort(name),
                                  registry.GetAliasIBEventsEnabled(name), global ? altGlobal : altLocal};
            // Add answers false for a name or path the file format cannot hold, such as a name
            // with "=". That alias is logged and the loop goes on with the others.
            if (!file.Add(alias))
                DebugLog().AddPriority(QStringLiteral("Alias %1 cannot be kept in %2").arg(name, file.fileName()), 2);
        }
        // Reached even when single aliases were refused above, but not when a write raised.
        registry.SetIsIBExported(true);
    } catch (const Exception &error) {
        // The other kinds must still be listed: a machine file the user may not
        // write leaves the machine's aliases for a user who may.
        DebugLog().AddPriority(QStringLiteral("Carrying aliases into %1 failed: %2").arg(file.fileName(), error.message()),
                               2);
    }
}

void TAliasList::RefreshList()
{
    if (m_isFileBased) {
        // The carry-over runs before the files are read, so carried aliases show up in this same
        // refresh. The list is cleared only afterwards: if reading the old names raises, the
        // previous entries are still there.
        carryRegistryAliases(false);
        carryRegistryAliases(true);
        ClearAliases();
        TAliasFile::createAliasFolders();
        // This order decides which of several equal names comes first after the stable sort. A
        // network kind without a folder simply adds no entries.
        for (TAliasLocType kind : {altGlobal, altLocal, altNetwork})
            m_list.append(TAliasFile(kind, m_dbType).GetAliases());
    } else {
        ClearAliases();
        for (TAliasLocType kind : {altLocal, altGlobal}) {
            const TAliasRegistry registry = registryOf(m_dbType, kind);
            for (const QString &name : registry.GetAliasNames()) {
                m_list.append({name, registry.GetAliasPath(name), registry.GetAliasPort(name),
                               registry.GetAliasIBEventsEnabled(name), kind});
            }
        }
    }
    sortList();
}

QList<TAliasDisplayName> TAliasList::GetAliasDisplayNames()
{
    RefreshList();
    QList<TAliasDisplayName> lines;
    lines.reserve(m_list.size());
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        const TExtAlias &alias = m_list.at(i);
        // Looking at the two neighbours is enough because the refresh has just sorted equal names
        // next to each other. "Data" (global) and "DATA" (local) become "Data (global)" and "DATA
        // (local)"; a lone "Test" stays bare. Lines keep the list's order, so a line's position is
        // also the entry's index until the list changes.
        const bool twice = (i > 0 && sameName(m_list.at(i - 1).AliasName, alias.AliasName))
            || (i + 1 < m_list.size() && sameName(m_list.at(i + 1).AliasName, alias.AliasName));
        lines.append({twice ? alias.AliasName + suffixOf(alias.AliasLocType) : alias.AliasName, alias});
    }
    return lines;
}

// Where several kinds share the name, the sort order picks the entry; ask by kind when it matters
// which one is meant.
int TAliasList::IndexOfAliasName(const QString &aliasName) const
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (sameName(m_list.at(i).AliasName, aliasName))
            return int(i);
    }
    return -1;
}

int TAliasList::IndexOfAliasNameGlobal(const QString &aliasName, TAliasLocType aliasLocType) const
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).AliasLocType == aliasLocType && sameName(m_list.at(i).AliasName, aliasName))
            return int(i);
    }
    return -1;
}

int TAliasList::IndexOfAliasNameGlobal(const QString &aliasName, bool isGlobal) const
{
    return IndexOfAliasNameGlobal(aliasName, isGlobal ? altGlobal : altLocal);
}

QString TAliasList::GetPathForAliasName(const QString &aliasName) const
{
    const int index = IndexOfAliasName(aliasName);
    // An empty result can also mean an entry whose path is empty; use the index to tell the two
    // apart.
    return index < 0 ? QString() : m_list.at(index).Path;
}

QString TAliasList::GetPathForAliasNameGlobal(const QString &aliasName, TAliasLocType aliasLocType) const
{
    const int index = IndexOfAliasNameGlobal(aliasName, aliasLocType);
    return index < 0 ? QString() : m_list.at(index).Path;
}

QString TAliasList::GetPathForAliasNameGlobal(const QString &aliasName, bool isGlobal) const
{
    return GetPathForAliasNameGlobal(aliasName, isGlobal ? altGlobal : altLocal);
}

QString TAliasList::GetPathForExtAlias(const TExtAlias &extAlias) const
{
    return GetPathForAliasNameGlobal(extAlias.AliasName, extAlias.AliasLocType);
}

void TAliasList::SetAliasLocType(int index, TAliasLocType aliasLocType)
{
    // The kind in memory also selects the store for later reads and writes by index, so after this
    // call they go to the other kind's file or root until RefreshList restores the stored kind.
    m_list[index].AliasLocType = aliasLocType;
}

QString TAliasList::AliasPath(int index) const
{
    // The list supplies only the kind and the name; the value comes from the store, so changes
    // made there since the last refresh are seen.
    const TExtAlias &alias = Alias(index);
    if (m_isFileBased)
        return TAliasFile(alias.AliasLocType, m_dbType).GetAliasPath(alias.AliasName);
    return registryFor(m_dbType, alias, "GetAliasPathFromReg").GetAliasPath(alias.AliasName);
}

int TAliasList::AliasPort(int index) const
{
    const TExtAlias &alias = Alias(index);
    if (m_isFileBased)
        return TAliasFile(alias.AliasLocType, m_dbType).GetAliasPort(alias.AliasName);
    return registryFor(m_dbType, alias, "GetAliasPortFromReg").GetAliasPort(alias.AliasName);
}

bool TAliasList::AliasIBEventsEnabled(int index) const
{
    const TExtAlias &alias = Alias(index);
    if (m_isFileBased)
        return TAliasFile(alias.AliasLocType, m_dbType).GetAliasIBEventsEnabled(alias.AliasName);
    return registryFor(m_dbType, alias, "GetAliasIBEventsEnabledFromReg").GetAliasIBEventsEnabled(alias.AliasName);
}

void TAliasList::SetAliasPath(int index, const QString &path)
{
    // A copy, because RefreshList empties the list that Alias refers into; a reference would
    // dangle from then on.
    const TExtAlias alias = Alias(index);
    if (m_isFileBased) {
        TAliasFile file(alias.AliasLocType, m_dbType);
        // When the file refuses the path, requireWritten raises, the refresh is skipped and the
        // list stays as it was.
        requireWritten(file.ModifyPath(alias.AliasName, path), alias, file);
    } else {
        registryFor(m_dbType, alias, "SetAliasPathFromReg").SetAliasPath(alias.AliasName, path);
    }
    RefreshList();
}

void TAliasList::SetAliasPort(int index, int port)
{
    const TExtAlias alias = Alias(index);
    if (m_isFileBased) {
        // For a network entry nothing is written and nothing is raised; only the refresh below
        // runs.
        if (alias.AliasLocType == altLocal || alias.AliasLocType == altGlobal) {
            TAliasFile file(alias.AliasLocType, m_dbType);
            requireWritten(file.ModifyPort(alias.AliasName, port), alias, file);
        }
    } else {
        registryFor(m_dbType, alias, "SetAliasPortFromReg").SetAliasPort(alias.AliasName, port);
    }
    RefreshList();
}

void TAliasList::SetAliasIBEventsEnabled(int index, bool ibEventsEnabled)
{
    const TExtAlias alias = Alias(index);
    if (m_isFileBased) {
        TAliasFile file(alias.AliasLocType, m_dbType);
        requireWritten(file.SetAliasIBEventsEnabled(alias.AliasName, ibEventsEnabled), alias, file);
    } else {
        registryFor(m_dbType, alias, "SetAliasIBEventsEnabledFromReg")
            .SetAliasIBEventsEnabled(alias.AliasName, ibEventsEnabled);
    }
    RefreshList();
}

void TAliasList::SetAliasIsGlobal(int index, bool isGlobal)
{
    // The copy is essential here: AddAlias removes the old entry from the list and still uses the
    // name afterwards, which a reference into the list would not survive.
    const TExtAlias alias = Alias(index);
    if (alias.AliasLocType == altNetwork)
        throwNetworkCall("SetAliasIsGlobal");
    // An alias already in the wanted scope is not moved, but the list is still refreshed.
    if (isGlobal != (alias.AliasLocType == altGlobal)) {
        if (m_isFileBased) {
            const TAliasFile file(alias.AliasLocType, m_dbType);
            // The arguments are read from the old file before AddAlias starts, and AddAlias
            // deletes the old entry only after the new one is written. A result below 0 means the
            // target file refused the alias, which is then still in its old file.
            if (AddAlias(isGlobal, alias.AliasName, file.GetAliasPath(alias.AliasName),
                         file.GetAliasPort(alias.AliasName), file.GetAliasIBEventsEnabled(alias.AliasName))
                < 0) {
                throw Exception(QStringLiteral("Alias move failed"));
            }
        } else {
            registryOf(m_dbType, alias.AliasLocType).ToggleGlobalForAlias(alias.AliasName);
        }
    }
    RefreshList();
}

int TAliasList::AddAlias(bool isGlobal, const QString &alias, const QString &path, int port, bool ibEventsEnabled)
{
    // Network entries stay as they are in this form.
    return isGlobal ? addAlias(altGlobal, {altLocal}, alias, path, port, ibEventsEnabled)
                    : addAlias(altLocal, {altGlobal}, alias, path, port, ibEventsEnabled);
}

// The type of the first argument selects the overload, with different effects: AddAlias(1, ...)
// stores a global alias and removes the name from local and network, while AddAlias(true, ...)
// removes it from local only.
int TAliasList::AddAlias(int locTypeID, const QString &alias, const QString &path, int port, bool ibEventsEnabled)
{
    // Checked before the id is decoded, so in registry mode even an unknown id gives -1 instead of
    // raising.
    if (!m_isFileBased)
        return -1;
    const TAliasLocType kind = locTypeOfId(locTypeID);
    QList<TAliasLocType> others;
    for (TAliasLocType other : {altLocal, altGlobal, altNetwork}) {
        if (other != kind)
            others.append(other);
    }
    return addAlias(kind, others, alias, path, port, ibEventsEnabled);
}

int TAliasList::addAlias(TAliasLocType kind, const QList<TAliasLocType> &removeFrom, const QString &alias,
                         const QString &path, int port, bool ibEventsEnabled)
{
    if (!m_isFileBased)
        return -1;
    // Written before the other kinds lose the name, so a refused write loses nothing.
    if (!TAliasFile(kind, m_dbType).AddAlias(alias, path, ibEventsEnabled, port))
        return -1;
    // The kinds are searched through the list in memory, so a name is removed only where the list
    // shows it. A false answer is ignored, as a kind without the name has nothing to remove.
    for (TAliasLocType other : removeFrom)
        DeleteFileAliasByLocType(alias, int(other) - 1);

    const TExtAlias entry{alias, path, port, ibEventsEnabled, kind};
    // Looked up after the deletions, since removing entries shifts the positions behind them. An
    // appended entry stays at the end, out of sort order, until the next refresh.
    const int existing = IndexOfAliasNameGlobal(alias, kind);
    if (existing >= 0) {
        m_list[existing] = entry;
        return existing;
    }
    m_list.append(entry);
    return int(m_list.size() - 1);
}

bool TAliasList::DeleteAlias(const QString &alias, bool isGlobal)
{
    return m_isFileBased && DeleteFileAlias(alias, isGlobal);
}

void TAliasList::removeKind(const QString &aliasName, TAliasLocType aliasLocType)
{
    if (!m_isFileBased)
        return;
    // The call does all the work, so the body is empty. Each true answer has taken one entry out
    // of the list, so the loop ends at the latest when none matches; a refused deletion ends it
    // too.
    while (DeleteFileAliasByLocType(aliasName, int(aliasLocType) - 1)) {
    }
}

void TAliasList::RemoveGlobal(const QString &aliasName)
{
    removeKind(aliasName, altGlobal);
}

void TAliasList::RemoveAllLocal(const QString &aliasName)
{
    removeKind(aliasName, altLocal);
}

void TAliasList::RemoveNetwork(const QString &aliasName)
{
    removeKind(aliasName, altNetwork);
}

bool TAliasList::DeleteFileAlias(const QString &aliasName, bool isGlobal)
{
    return DeleteFileAliasByLocType(aliasName, isGlobal ? 1 : 0);
}

bool TAliasList::DeleteFileAliasByLocType(const QString &aliasName, int locTypeID)
{
    const TAliasLocType kind = locTypeOfId(locTypeID);
    const int index = IndexOfAliasNameGlobal(aliasName, kind);
    if (index < 0)
        return false;
    // The file is asked with the spelling held in the list, not the caller's. It goes first, so
    // when the deletion fails the entry stays listed.
    if (!TAliasFile(kind, m_dbType).DeleteByName(m_list.at(index).AliasName))
        return false;
    m_list.removeAt(index);
    return true;
}

bool TAliasList::DeleteRegistryAlias(const QString &aliasName, bool isGlobal)
{
    const int index = IndexOfAliasNameGlobal(aliasName, isGlobal);
    if (index < 0)
        return false;
    // The same order as for files: the entry leaves the list only once the registry has accepted
    // the deletion.
    if (!registryOf(m_dbType, isGlobal ? altGlobal : altLocal).DeleteAlias(m_list.at(index).AliasName))
        return false;
    m_list.removeAt(index);
    return true;
}

bool TAliasList::AnyLocalAliasExist(const QString &aliasName) const
{
    if (m_isFileBased)
        return TAliasFile(altLocal, m_dbType).AliasExists(aliasName);
    // Only this user's own store can be seen; it is always asked for the
    // InterBase aliases, whatever the list's type.
    const QString key = TAliasRegistry::aliasesKey(adtIB);
    // Either trace is enough: the path value named after the alias, or the key of that name, where
    // port and events flag are kept.
    return Registry::valueExists(HKEY_CURRENT_USER, key, aliasName)
        || Registry::keyExists(HKEY_CURRENT_USER, key + u'\\' + aliasName);
}

QString TAliasList::GetGlobalAliasFileName() const
{
    return TAliasFile::GetGlobalAliasFileName(m_dbType);
}

QString TAliasList::GetLocalAliasFileName() const
{
    return TAliasFile::GetLocalAliasFileName(m_dbType);
}

QString TAliasList::GetNetworkAliasFileName() const
{
    return TAliasFile::GetNetworkAliasFileName(m_dbType);
}

QString TAliasList::GetNetworkAliasFilePath() const
{
    return TAliasFile::GetNetworkAliasFilePath(m_dbType);
}

QString GetAliasDatabasePath(const QString &aliasName)
{
    // Each call builds its own list and reads the files anew, so no earlier state is used. The
    // refresh includes the carry-over, so a mere lookup can create alias files.
    TAliasList list(true, adtIB);
    list.RefreshList();
    // Asking kind by kind puts the user's alias first; a search by name alone would meet the
    // global entry first.
    for (TAliasLocType kind : {altLocal, altGlobal}) {
        const int index = list.IndexOfAliasNameGlobal(aliasName, kind);
        if (index >= 0)
            return list.Alias(index).Path;
    }
    throw Exception(QStringLiteral("Alias Not Found: ") + aliasName);
}
