/*
 * Keeps database aliases in an INI file: the ALIASES section maps each name to its path, and a
 * section named after the alias holds its port and events switch. The constructor chooses the
 * user's, the common or the network file; the network folder is itself read from the user's alias
 * file. When no network folder is set there is no file object: reads then give defaults or
 * nothing, and writes return false. The private writeAlias and deleteAlias use the file unchecked,
 * so callers test it first, mostly through canStore.
 */
#include "data/taliasfile.h"

#include "platform/exception.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAliasesSection = QStringLiteral("ALIASES");
const QString kOtherSettingsSection = QStringLiteral("ALIASES OTHER SETTINGS");
const QString kNetworkPathKey = QStringLiteral("NETWORKPATH");
const QString kPortKey = QStringLiteral("Port");
const QString kEventsKey = QStringLiteral("IBEventsEnabled");

// An alias of one of these names would have its own values land among the
// file's other sections.
bool isReservedName(const QString &aliasName)
{
    // Trimmed and compared without case, so " aliases " is refused as well.
    const QString name = aliasName.trimmed();
    return name.compare(kAliasesSection, Qt::CaseInsensitive) == 0
        || name.compare(kOtherSettingsSection, Qt::CaseInsensitive) == 0;
}

QString folderOf(RegistryRoot root)
{
    // The alias files lie in the same folder as the settings store of that registry root.
    return QFileInfo(Registry::storeFileName(root)).absolutePath();
}

// The user's folder is the user's alone, as the settings store makes it.
void ensureUserFolder()
{
    const QString folder = TAliasFile::userAliasFolder();
    // The permissions are set only when this call creates the folder; one that already exists
    // keeps its own.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TAliasFile::TAliasFile(bool isGlobal, TAliasDBType dbType)
    : TAliasFile(isGlobal ? altGlobal : altLocal, dbType)
{
}

// Opens the file for the location and creates the local folders it depends on. An unknown location
// raises, so no object comes into being with one.
TAliasFile::TAliasFile(TAliasLocType aliasLocType, TAliasDBType dbType)
    : m_aliasLocType(aliasLocType)
    , m_dbType(dbType)
{
    switch (aliasLocType) {
    case altLocal:
        ensureUserFolder();
        m_file.emplace(GetLocalAliasFileName(dbType));
        break;
    case altGlobal:
        QDir().mkpath(commonAliasFolder());
        m_file.emplace(GetGlobalAliasFileName(dbType));
        break;
    case altNetwork:
        // The network path is read from the alias file in the user's folder, hence that folder is
        // made first. An empty path leaves m_file unset, which the other methods test for.
        ensureUserFolder();
        m_networkFilePath = GetNetworkAliasFilePath(dbType);
        if (!m_networkFilePath.isEmpty())
            m_file.emplace(m_networkFilePath + aliasFileName(dbType));
        break;
    default:
        throw Exception(QStringLiteral("Unknown FAliasLocType"));
    }
}

QString TAliasFile::fileName() const
{
    return m_file ? m_file->fileName() : QString();
}

bool TAliasFile::fileExists() const
{
    return m_file && m_file->exists();
}

bool TAliasFile::canStore(const QString &aliasName, const QString &path) const
{
    // An alias name serves both as a key in ALIASES and as a section name, so it must satisfy both
    // rules. The file is tested first, so a true result also means that m_file may be
    // dereferenced.
    return m_file && IniFile::isStorableKey(aliasName) && IniFile::isStorableSection(aliasName)
        && IniFile::isStorableValue(path) && !isReservedName(aliasName);
}

void TAliasFile::writeAlias(const QString &aliasName, const QString &path, bool ibEventsEnabled, int port)
{
    // An alias "Main" with port 3050 becomes Main=<path> under [ALIASES], and Port=3050 with the
    // events switch under [Main].
    m_file->writeString(kAliasesSection, aliasName, path);
    m_file->writeInteger(aliasName, kPortKey, port);
    m_file->writeBool(aliasName, kEventsKey, ibEventsEnabled);
}

void TAliasFile::deleteAlias(const QString &aliasName)
{
    m_file->deleteKey(kAliasesSection, aliasName);
    // Such a name may still be removed from the list, but its "own section" would be one of the
    // shared ones: deleting Port from ALIASES would drop an alias called Port.
    if (isReservedName(aliasName))
        return;
    m_file->deleteKey(aliasName, kPortKey);
    m_file->deleteKey(aliasName, kEventsKey);
    // The section goes only once nothing else is left in it, so keys that this class does not know
    // survive.
    if (m_file->readSection(aliasName).isEmpty())
        m_file->eraseSection(aliasName);
}

bool TAliasFile::AliasExists(const QString &aliasName) const
{
    return m_file && m_file->valueExists(kAliasesSection, aliasName);
}

bool TAliasFile::AddAlias(const QString &aliasName, const QString &path, bool ibEventsEnabled, int port)
{
    if (!canStore(aliasName, path))
        return false;
    writeAlias(aliasName, path, ibEventsEnabled, port);
    return true;
}

bool TAliasFile::Add(const TExtAlias &extAlias)
{
    return AddAlias(extAlias.AliasName, extAlias.Path, extAlias.IBEventsEnabled, extAlias.Port);
}

bool TAliasFile::ModifyAlias(const QString &targetAliasName, const QString &aliasName, bool ibEventsEnabled,
                             int port, const QString &path)
{
    // Checked before the target goes, so a refused name loses nothing.
    if (!canStore(aliasName, path))
        return false;
    // Deleting comes before writing because both names may be the same; the other way round would
    // remove the entry just written. Whether the target exists is not checked, so a missing one
    // simply results in an added alias.
    deleteAlias(targetAliasName);
    writeAlias(aliasName, path, ibEventsEnabled, port);
    return true;
}

bool TAliasFile::ModifyByName(const QString &aliasName, const TExtAlias &extAlias)
{
    return ModifyAlias(aliasName, extAlias.AliasName, extAlias.IBEventsEnabled, extAlias.Port, extAlias.Path);
}

bool TAliasFile::RenameAlias(const QString &aliasName, const QString &newAliasName)
{
    TExtAlias alias;
    // Reads the old values before anything is changed. The result is false both for an unknown
    // alias and for a new name that cannot be stored.
    if (!GetAliasInfo(aliasName, alias))
        return false;
    return ModifyAlias(aliasName, newAliasName, alias.IBEventsEnabled, alias.Port, alias.Path);
}

bool TAliasFile::DeleteByName(const QString &aliasName)
{
    if (!m_file)
        return false;
    // The result tells only that there is a file, not that the alias was in it.
    deleteAlias(aliasName);
    return true;
}

QString TAliasFile::GetAliasPath(const QString &aliasName) const
{
    return m_file ? m_file->readString(kAliasesSection, aliasName, QString()) : QString();
}

bool TAliasFile::ModifyPath(const QString &aliasName, const QString &path)
{
    if (!canStore(aliasName, path))
        return false;
    // Existence is not checked: a name not yet in the list is added by this write.
    m_file->writeString(kAliasesSection, aliasName, path);
    return true;
}

int TAliasFile::GetAliasPort(const QString &aliasName) const
{
    return m_file ? m_file->readInteger(aliasName, kPortKey, DefaultAliasPort) : DefaultAliasPort;
}

bool TAliasFile::ModifyPort(const QString &aliasName, int port)
{
    if (!canStore(aliasName, QString()))
        return false;
    // Touches only the alias's own section; a name missing from ALIASES still does not show up in
    // GetAliases.
    m_file->writeInteger(aliasName, kPortKey, port);
    return true;
}

bool TAliasFile::GetAliasIBEventsEnabled(const QString &aliasName) const
{
    // Events count as enabled when the key is missing, as they do without a file.
    return m_file ? m_file->readBool(aliasName, kEventsKey, true) : true;
}

bool TAliasFile::SetAliasIBEventsEnabled(const QString &aliasName, bool ibEventsEnabled)
{
    if (!canStore(aliasName, QString()))
        return false;
    m_file->writeBool(aliasName, kEventsKey, ibEventsEnabled);
    return true;
}

bool TAliasFile::GetAliasInfo(const QString &aliasName, TExtAlias &extAlias) const
{
    // On false the caller's record is left untouched. On true its location is not filled in;
    // GetAliases sets that itself.
    if (!AliasExists(aliasName))
        return false;
    extAlias.AliasName = aliasName;
    extAlias.Path = GetAliasPath(aliasName);
    extAlias.Port = GetAliasPort(aliasName);
    extAlias.IBEventsEnabled = GetAliasIBEventsEnabled(aliasName);
    return true;
}

QList<TExtAlias> TAliasFile::GetAliases() const
{
    QList<TExtAlias> aliases;
    if (!m_file)
        return aliases;
    // The keys of the ALIASES section are the alias names; the details of each are then read one
    // by one.
    for (const QString &name : m_file->readSection(kAliasesSection)) {
        TExtAlias alias;
        GetAliasInfo(name, alias);
        alias.AliasLocType = m_aliasLocType;
        aliases.append(alias);
    }
    return aliases;
}

int TAliasFile::GetCount() const
{
    return m_file ? int(m_file->readSection(kAliasesSection).size()) : 0;
}

QString TAliasFile::aliasFileName(TAliasDBType dbType)
{
    // Every type other than Oracle shares the second file name.
    return dbType == adtORACLE ? QStringLiteral("VELORORACLEALIAS.INI") : QStringLiteral("VELORALIAS.INI");
}

QString TAliasFile::userAliasFolder()
{
    return folderOf(HKEY_CURRENT_USER);
}

QString TAliasFile::commonAliasFolder()
{
    return folderOf(HKEY_LOCAL_MACHINE);
}

void TAliasFile::createAliasFolders()
{
    QDir().mkpath(commonAliasFolder());
    ensureUserFolder();
}

QString TAliasFile::GetGlobalAliasFileName(TAliasDBType dbType)
{
    return commonAliasFolder() + u'/' + aliasFileName(dbType);
}

QString TAliasFile::GetLocalAliasFileName(TAliasDBType dbType)
{
    return userAliasFolder() + u'/' + aliasFileName(dbType);
}

QString TAliasFile::GetNetworkAliasFilePath(TAliasDBType dbType)
{
    // Read from the user's file for the same database type, so Oracle aliases have a network path
    // of their own. The result is empty or ends in a slash ("/srv/db" becomes "/srv/db/"), which
    // lets callers append the file name directly.
    QString folder = IniFile(GetLocalAliasFileName(dbType)).readString(kOtherSettingsSection, kNetworkPathKey, QString());
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString TAliasFile::GetNetworkAliasFileName(TAliasDBType dbType)
{
    const QString folder = GetNetworkAliasFilePath(dbType);
    // An empty folder gives an empty name; the bare file name would point into the current
    // directory.
    return folder.isEmpty() ? QString() : folder + aliasFileName(dbType);
}
