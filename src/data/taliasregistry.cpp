/*
 * Keeps the aliases of one database type in the registry, under the machine's root or the current
 * user's. A path is a value named after its alias in the type's key, while port and events flag
 * lie in a subkey for that alias, so adding or deleting a whole alias touches both places. Each
 * access picks the root from the object's global flag at that moment, which lets
 * ToggleGlobalForAlias flip it for a single write. Most changes report a refused write as false,
 * while other store errors are raised.
 */
#include "data/taliasregistry.h"

#include "platform/registry.h"

namespace {

const QString kAliasesRoot = QStringLiteral("Software\\VELOR\\ALIASES");
const QString kExportedValue = QStringLiteral("IBEXPORTED");
const QString kPortValue = QStringLiteral("Port");
const QString kEventsValue = QStringLiteral("IBEventsEnabled");

// A write the store refuses (no rights on the machine root) is a false
// answer, as a key that cannot be opened for writing is; a damaged store
// still raises.
template<typename Write>
bool tryWrite(Write write)
{
    // A refusal ends the steps at that point, and those already done stay in the store. The bare
    // throw passes any other registry error on unchanged.
    try {
        write();
        return true;
    } catch (const RegistryError &error) {
        if (error.kind() != RegistryError::Kind::WriteFailed)
            throw;
        return false;
    }
}

RegistryRoot rootOf(bool globalAliases)
{
    return globalAliases ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

} // namespace

TAliasRegistry::TAliasRegistry(TAliasDBType dbType)
    : m_dbType(dbType)
{
}

QString TAliasRegistry::aliasesKey(TAliasDBType dbType)
{
    // Every type other than adtORACLE shares the INTERBASE key.
    return kAliasesRoot + (dbType == adtORACLE ? QStringLiteral("\\ORACLE") : QStringLiteral("\\INTERBASE"));
}

QString TAliasRegistry::typeKey() const
{
    return aliasesKey(m_dbType);
}

// A "\" would make a key path of the alias name.
QString TAliasRegistry::subKey(const QString &aliasName) const
{
    // The replacement works on a copy and affects only the key: for the alias "dir\db" the subkey
    // is "dir/db", while its path value keeps the name "dir\db".
    return typeKey() + u'\\' + QString(aliasName).replace(u'\\', u'/');
}

bool TAliasRegistry::AddAlias(const QString &aliasName, const QString &path)
{
    return tryWrite([&] { Registry::writeString(rootOf(m_globalAliases), typeKey(), aliasName, path); });
}

bool TAliasRegistry::AddAlias(const QString &name, const QString &path, bool ibEventsEnabled, int port)
{
    const RegistryRoot root = rootOf(m_globalAliases);
    return tryWrite([&] {
        // Deleted first so that the value is created anew and nothing of an earlier one, such as
        // its type, carries over.
        Registry::deleteValue(root, typeKey(), name);
        Registry::writeString(root, typeKey(), name, path);
        Registry::writeDWord(root, subKey(name), kPortValue, quint32(port));
        Registry::writeDWord(root, subKey(name), kEventsValue, ibEventsEnabled ? 1 : 0);
    });
}

bool TAliasRegistry::AliasExists(const QString &aliasName) const
{
    return Registry::valueExists(rootOf(m_globalAliases), typeKey(), aliasName);
}

bool TAliasRegistry::ModifyPath(const QString &aliasName, const QString &newPath)
{
    const RegistryRoot root = rootOf(m_globalAliases);
    // Only the type's key must exist, not the alias: an unknown name is written as a new value.
    // ModifyPort and ModifyIBEventsEnabled make no such check.
    if (!Registry::keyExists(root, typeKey()))
        return false;
    return tryWrite([&] { Registry::writeString(root, typeKey(), aliasName, newPath); });
}

bool TAliasRegistry::ModifyPort(const QString &aliasName, int port)
{
    return tryWrite(
        [&] { Registry::writeDWord(rootOf(m_globalAliases), subKey(aliasName), kPortValue, quint32(port)); });
}

bool TAliasRegistry::ModifyIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled)
{
    return tryWrite([&] {
        Registry::writeDWord(rootOf(m_globalAliases), subKey(aliasName), kEventsValue, ibEventsEnabled ? 1 : 0);
    });
}

bool TAliasRegistry::ModifyAliasName(const QString &oldName, const QString &newName)
{
    const RegistryRoot root = rootOf(m_globalAliases);
    const std::optional<RegistryValue> value = Registry::readValue(root, typeKey(), oldName);
    if (!value || Registry::valueExists(root, typeKey(), newName))
        return false;
    return tryWrite([&] {
        // The value is copied as read, type included, and written before the old one goes, so a
        // refused write leaves the old name in place.
        Registry::writeValue(root, typeKey(), newName, *value);
        Registry::deleteValue(root, typeKey(), oldName);
    });
}

bool TAliasRegistry::DeleteAlias(const QString &aliasName)
{
    const RegistryRoot root = rootOf(m_globalAliases);
    if (!Registry::keyExists(root, typeKey()))
        return false;
    return tryWrite([&] {
        Registry::deleteValue(root, typeKey(), aliasName);
        // The key is deleted under the plain name and, if that holds a "\", also under the
        // replaced one. For "a\b" that means key b inside key a, then the key "a/b"; without a "\"
        // both are the same key.
        Registry::deleteKey(root, typeKey() + u'\\' + aliasName);
        if (aliasName.contains(u'\\'))
            Registry::deleteKey(root, subKey(aliasName));
    });
}

QStringList TAliasRegistry::GetAliasNames() const
{
    const RegistryRoot root = rootOf(m_globalAliases);
    // Names come from the path values, so a subkey without a path value is not listed. A missing
    // type key counts as no aliases.
    return Registry::keyExists(root, typeKey()) ? Registry::valueNames(root, typeKey()) : QStringList();
}

int TAliasRegistry::AliasCount() const
{
    return int(GetAliasNames().size());
}

QString TAliasRegistry::GetAliasPath(const QString &aliasName) const
{
    return Registry::readString(rootOf(m_globalAliases), typeKey(), aliasName).value_or(QString());
}

int TAliasRegistry::GetAliasPort(const QString &aliasName) const
{
    const std::optional<quint32> port = Registry::readDWord(rootOf(m_globalAliases), subKey(aliasName), kPortValue);
    // A port is stored as an unsigned number and cast back here, so -1 is kept as 4294967295 and
    // read as -1 again. Without a stored port the default applies.
    return port ? int(*port) : DefaultAliasPort;
}

bool TAliasRegistry::GetAliasIBEventsEnabled(const QString &aliasName) const
{
    // A missing flag reads as enabled, and any number but 0 counts as true.
    return Registry::readDWord(rootOf(m_globalAliases), subKey(aliasName), kEventsValue).value_or(1) != 0;
}

void TAliasRegistry::SetAliasPath(const QString &aliasName, const QString &path)
{
    // The answer of ModifyPath is dropped; call that method directly to learn whether the store
    // took the write. The same holds for the port and events setters below.
    ModifyPath(aliasName, path);
}

void TAliasRegistry::SetAliasPort(const QString &aliasName, int port)
{
    ModifyPort(aliasName, port);
}

void TAliasRegistry::SetAliasIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled)
{
    ModifyIBEventsEnabled(aliasName, ibEventsEnabled);
}

void TAliasRegistry::ToggleGlobalForAlias(const QString &aliasName)
{
    // All three values must be read before the flag flips, as the getters follow it to the other
    // root.
    const QString path = GetAliasPath(aliasName);
    const int port = GetAliasPort(aliasName);
    const bool ibEventsEnabled = GetAliasIBEventsEnabled(aliasName);

    m_globalAliases = !m_globalAliases;
    const bool written = AddAlias(aliasName, path, ibEventsEnabled, port);
    // Flipped back before the check and the deletion, so DeleteAlias works on the old root. For a
    // local alias the flag goes false, true, false, and the object still looks at the user's root
    // afterwards.
    m_globalAliases = !m_globalAliases;
    if (!written)
        throw Exception(QStringLiteral("Alias move failed"));
    DeleteAlias(aliasName);
}

void TAliasRegistry::MoveAliasGlobal(const QString &aliasName)
{
    // This tests the object's root, not whether the alias exists there.
    if (m_globalAliases)
        throw Exception(aliasName + QStringLiteral(" is already a global alias."));
    ToggleGlobalForAlias(aliasName);
}

void TAliasRegistry::MoveAliasLocal(const QString &aliasName)
{
    if (!m_globalAliases)
        throw Exception(aliasName + QStringLiteral(" is already a local alias."));
    ToggleGlobalForAlias(aliasName);
}

bool TAliasRegistry::IsIBExported() const
{
    // The flag lies above the type keys, so both database types share one per root. A missing
    // value means not exported.
    return Registry::readDWord(rootOf(m_globalAliases), kAliasesRoot, kExportedValue).value_or(0) != 0;
}

void TAliasRegistry::SetIsIBExported(bool exported)
{
    // Written without tryWrite, so a refused write raises here instead of giving false.
    Registry::writeDWord(rootOf(m_globalAliases), kAliasesRoot, kExportedValue, exported ? 1 : 0);
}
