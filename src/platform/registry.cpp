/*
 * Keeps registry-like keys and typed values in JSON files and gives typed access to them. Reads go
 * through readStore, which hands out a cached copy while the file on disk is unchanged. Changes go
 * through modifyStore, which takes the lock, loads the file anew, runs a callback on it and saves
 * only if the callback reports a change. In memory a store is a sorted map from case-folded path
 * to key, so a path has to be normalised and folded before it is looked up; the unfolded spelling
 * is stored beside it for output.
 */
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

constexpr auto kStoreFile = "registry.json";
// Written on save and demanded on load: a file with another number, or with none, is refused as
// damaged rather than read in part.
constexpr int kFormatVersion = 1;
// How long a writer waits for the lock before it gives up with WriteFailed.
constexpr int kStoreLockWaitMs = 10000;

struct StoredValue
{
    // Keeps the letter case that the folded map key loses; valueNames and the saved file use this
    // spelling.
    QString name;
    RegistryValue value;
};

struct StoredKey
{
    // Spelled as when the key was first added. A later write under another letter case finds the
    // same entry and leaves this text alone.
    QString path;
    QMap<QString, StoredValue> values; // by folded name
};

// Keys by folded path; every key's parents are present too.
using Store = QMap<QString, StoredKey>;

QString registryText(const char *text)
{
    return QCoreApplication::translate("Registry", text);
}

QString machineFolder()
{
    // Looked up on each call, and an empty variable counts like an unset one.
    const QString folder = qEnvironmentVariable("KESTROVANE_MACHINE_CONFIG");
    return folder.isEmpty() ? QStringLiteral("/etc/kestrovane") : folder;
}

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kestrovane");
}

// Decides the folder, the file rights, the error text and whether a missing folder is created.
// ClassesRoot counts as machine-wide, like LocalMachine.
bool isUserRoot(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser;
}

QString fold(const QString &text)
{
    return text.toCaseFolded();
}

// "\A\\b\" -> "A\b"; HKEY_CLASSES_ROOT becomes its place below the machine root.
QString normalisePath(RegistryRoot root, const QString &key)
{
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    // Prepended last part first, so ".txt\shell" becomes "SOFTWARE\Classes\.txt\shell". An empty
    // key here becomes "SOFTWARE\Classes" and not the empty path, which stands for the root
    // itself.
    if (root == RegistryRoot::ClassesRoot) {
        parts.prepend(QStringLiteral("Classes"));
        parts.prepend(QStringLiteral("SOFTWARE"));
    }
    return parts.join(u'\\');
}

// These texts are the type tags in the saved file, so changing one would make values already
// stored under it fail to load as an unknown type.
const char *typeName(RegDataType type)
{
    switch (type) {
    case RegDataType::String: return "REG_SZ";
    case RegDataType::ExpandString: return "REG_EXPAND_SZ";
    case RegDataType::DWord: return "REG_DWORD";
    case RegDataType::Binary: return "REG_BINARY";
    }
    return "";
}

std::optional<RegDataType> typeFromName(const QString &name)
{
    // Searches the tags that typeName writes, so both directions agree. A new type has to join
    // this list as well, or its saved values would be refused on load.
    for (RegDataType type : {RegDataType::String, RegDataType::ExpandString, RegDataType::DWord,
                             RegDataType::Binary}) {
        if (name == QLatin1String(typeName(type)))
            return type;
    }
    return std::nullopt;
}

[[noreturn]] void throwDamaged(const QString &fileName, const QString &detail)
{
    throw RegistryError(RegistryError::Kind::ReadFailed,
                        registryText("The settings file \"%1\" is damaged and cannot be read.").arg(fileName),
                        detail);
}

QJsonValue valueToJson(const RegistryValue &value)
{
    switch (value.type) {
    case RegDataType::String:
    case RegDataType::ExpandString: return value.text;
    // Widened to 64 bits because the upper half of the range does not fit a signed int: 4294967295
    // is stored as that positive number, not as -1.
    case RegDataType::DWord: return static_cast<qint64>(value.dword);
    case RegDataType::Binary: return QString::fromLatin1(value.binary.toBase64());
    }
    return {};
}

RegistryValue valueFromJson(const QString &fileName, RegDataType type, const QJsonValue &data)
{
    switch (type) {
    case RegDataType::String:
    case RegDataType::ExpandString:
        if (!data.isString())
            throwDamaged(fileName, QStringLiteral("string value without text"));
        return type == RegDataType::String ? RegistryValue::fromString(data.toString())
                                           : RegistryValue::fromExpandString(data.toString());
    case RegDataType::DWord: {
        // A fraction such as 1.5 or something that is no number gives the default -1 and so fails
        // together with real negatives; 0 to 4294967295 pass.
        const qint64 number = data.toInteger(-1);
        if (!data.isDouble() || number < 0 || number > 0xFFFFFFFFLL)
            throwDamaged(fileName, QStringLiteral("dword value out of range"));
        return RegistryValue::fromDWord(static_cast<quint32>(number));
    }
    case RegDataType::Binary: {
        const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // Data that is no string turns into empty text, which decodes without error, so the JSON
        // type has to be tested as well as the decoding.
        if (!data.isString() || !decoded)
            throwDamaged(fileName, QStringLiteral("binary value not in base64"));
        return RegistryValue::fromBinary(*decoded);
    }
    }
    return {};
}

void addKey(Store &store, const QString &path)
{
    // Parents first, so a created key always has its whole path.
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    QString current;
    // "A\b\C" adds "A", "A\b" and "A\b\C" under the folded keys "a", "a\b" and "a\b\c". Entries
    // already there keep their spelling and values, and an empty path adds nothing.
    for (const QString &part : parts) {
        current = current.isEmpty() ? part : current + u'\\' + part;
        const QString folded = fold(current);
        if (!store.contains(folded))
            store.insert(folded, StoredKey{current, {}});
    }
}

Store loadStore(const QString &fileName)
{
    Store store;
    QFile file(fileName);
    // A file that does not exist is an empty store and no error, so the first write can start from
    // nothing.
    if (!file.exists())
        return store;
    if (!file.open(QIODevice::ReadOnly)) {
        throw RegistryError(RegistryError::Kind::ReadFailed,
                            registryText("The settings file \"%1\" cannot be read.").arg(fileName),
                            file.errorString());
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throwDamaged(fileName, parseError.errorString());
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("version")).toInt() != kFormatVersion)
        throwDamaged(fileName, QStringLiteral("unknown format version"));

    for (const QJsonValue &keyValue : top.value(QLatin1String("keys")).toArray()) {
        const QJsonObject keyObject = keyValue.toObject();
        const QString path = keyObject.value(QLatin1String("path")).toString();
        // Adding the path with its parents completes the tree even if the file lists a subkey
        // without them. For the empty path nothing is added, and the look-up by [] below creates
        // the entry that holds the root's own values.
        addKey(store, path);
        StoredKey &key = store[fold(path)];
        for (const QJsonValue &entry : keyObject.value(QLatin1String("values")).toArray()) {
            const QJsonObject valueObject = entry.toObject();
            const auto type = typeFromName(valueObject.value(QLatin1String("type")).toString());
            if (!type)
                throwDamaged(fileName, QStringLiteral("unknown value type"));
            const QString name = valueObject.value(QLatin1String("name")).toString();
            // Names that differ only in letter case share one map key, so the later entry in the
            // file wins.
            key.values.insert(fold(name),
                              StoredValue{name, valueFromJson(fileName, *type,
                                                              valueObject.value(QLatin1String("data")))});
        }
    }
    return store;
}

/// What identifies one written state of a settings file: each save replaces the file (a new inode).
struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileState &other) const
    {
        // The inode alone would not do: its number may be given out again after a file is
        // replaced, and an edit in place keeps it. Size and time to the nanosecond tell such cases
        // apart.
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileState> fileState(const QString &fileName)
{
    struct stat info{};
    // Without a state there is nothing to compare, so readStore leaves the cache aside and lets
    // loadStore decide between an empty store and an error.
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return std::nullopt;
    return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

/**
 * The store of `fileName` as last read, read again only when the file changed: a window reads its
 * saved state value by value, and each read would otherwise parse the whole file.
 */
Store readStore(const QString &fileName)
{
    struct Cached
    {
        FileState state;
        Store store;
    };
    // Guards the cache, which all threads share. It is held for the look-up and the insert but not
    // while parsing, so two threads may load the same file at once, and the later insert replaces
    // the earlier.
    static QMutex mutex;
    static QHash<QString, Cached> cache;
    // Taken before the file is read. A state taken only afterwards could belong to a newer file
    // than the content, and the old content would then be served until the next change.
    const std::optional<FileState> state = fileState(fileName);
    if (!state)
        return loadStore(fileName);
    {
        const QMutexLocker locked(&mutex);
        const auto found = cache.constFind(fileName);
        // Copying the store is cheap, since QMap shares its data until one side is modified; a
        // caller's change to its copy does not reach the cache.
        if (found != cache.constEnd() && found->state == *state)
            return found->store;
    }
    Store store = loadStore(fileName);
    // Kept only when the file did not change while it was read.
    if (fileState(fileName) == state) {
        const QMutexLocker locked(&mutex);
        cache.insert(fileName, Cached{*state, store});
    }
    return store;
}

[[noreturn]] void throwWriteFailed(RegistryRoot root, const QString &fileName, const QString &detail)
{
    const QString message = isUserRoot(root)
        ? registryText("Your settings cannot be saved in \"%1\".").arg(fileName)
        : registryText("The machine-wide settings in \"%1\" cannot be changed: the folder is not writable "
                       "for this user.").arg(fileName);
    throw RegistryError(RegistryError::Kind::WriteFailed, message, detail);
}

void saveStore(RegistryRoot root, const QString &fileName, const Store &store)
{
    QJsonArray keys;
    // The maps run in order of folded path and name, so the file's order does not depend on the
    // order of writes, and a parent comes before its subkeys.
    for (const StoredKey &key : store) {
        QJsonArray values;
        for (const StoredValue &stored : key.values) {
            values.append(QJsonObject{
                {QStringLiteral("name"), stored.name},
                {QStringLiteral("type"), QLatin1String(typeName(stored.value.type))},
                {QStringLiteral("data"), valueToJson(stored.value)},
            });
        }
        keys.append(QJsonObject{{QStringLiteral("path"), key.path}, {QStringLiteral("values"), values}});
    }
    const QJsonObject top{{QStringLiteral("version"), kFormatVersion}, {QStringLiteral("keys"), keys}};

    // QSaveFile writes to a temporary file that commit renames over the old one. Readers, which
    // take no lock, therefore see the whole old or the whole new file, and an abandoned save
    // leaves the old one in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throwWriteFailed(root, fileName, file.errorString());
    // Per-user settings are for this user alone; machine-wide ones are read by every user.
    const QFileDevice::Permissions permissions = isUserRoot(root)
        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
    // Set while the file is still empty, so private settings are not open to others even in the
    // time before commit.
    file.setPermissions(permissions);
    // The result is not tested here because QSaveFile remembers a failed write, as on a full disk,
    // and commit then returns false.
    file.write(QJsonDocument(top).toJson(QJsonDocument::Indented));
    if (!file.commit())
        throwWriteFailed(root, fileName, file.errorString());
}

// Runs one change under the store's lock on the freshly read file and writes
// the result back when the change reports it changed something.
bool modifyStore(RegistryRoot root, const std::function<bool(Store &)> &change)
{
    const QString fileName = Registry::storeFileName(root);
    const QString folder = QFileInfo(fileName).absolutePath();
    // Only the user's folder is created on demand. A missing machine folder makes the lock file
    // fail below, which ends in WriteFailed.
    if (isUserRoot(root) && !QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throwWriteFailed(root, fileName, QStringLiteral("cannot create the folder"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    }
    // The lock has a file of its own because the store file is replaced on each save. It is
    // released when this object goes out of scope, also when loading, the change or saving throws.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!lock.tryLock(kStoreLockWaitMs)) {
        throwWriteFailed(root, fileName,
                         lock.error() == QLockFile::LockFailedError
                             ? QStringLiteral("the settings are locked by another process")
                             : QStringLiteral("cannot create the lock file"));
    }
    // Bypasses the cache on purpose: what is loaded here is written back whole, so it has to
    // include the last writer's changes. A damaged file throws at this point and is left as it is.
    Store store = loadStore(fileName);
    const bool changed = change(store);
    if (changed)
        saveStore(root, fileName, store);
    return changed;
}

// Expects a normalised path and folds it itself. The result points into the given store, so the
// caller has to keep that store alive and unmodified while using it.
const StoredValue *findValue(const Store &store, const QString &path, const QString &name)
{
    const auto key = store.constFind(fold(path));
    if (key == store.constEnd())
        return nullptr;
    const auto value = key->values.constFind(fold(name));
    return value == key->values.constEnd() ? nullptr : &*value;
}

[[noreturn]] void throwInvalidType(const QString &name)
{
    throw RegistryError(RegistryError::Kind::InvalidDataType,
                        registryText("Invalid data type for '%1'").arg(name));
}

} // namespace

// This and the three factories below leave the fields of other types empty or 0, so that the
// defaulted comparison of whole values sees only differences that matter.
RegistryValue RegistryValue::fromString(const QString &text)
{
    return RegistryValue{RegDataType::String, text, 0, {}};
}

RegistryValue RegistryValue::fromExpandString(const QString &text)
{
    return RegistryValue{RegDataType::ExpandString, text, 0, {}};
}

RegistryValue RegistryValue::fromDWord(quint32 value)
{
    return RegistryValue{RegDataType::DWord, {}, value, {}};
}

RegistryValue RegistryValue::fromBinary(const QByteArray &data)
{
    return RegistryValue{RegDataType::Binary, {}, 0, data};
}

RegistryError::RegistryError(Kind kind, QString message, QString detail)
    : Exception(std::move(message), std::move(detail))
    , m_kind(kind)
{
}

namespace Registry {

QString storeFileName(RegistryRoot root)
{
    const QString folder = isUserRoot(root) ? userFolder() : machineFolder();
    return folder + u'/' + QLatin1String(kStoreFile);
}

bool keyExists(RegistryRoot root, const QString &key)
{
    const QString path = normalisePath(root, key);
    // The empty path is the root, which exists even before its file does.
    return path.isEmpty() || readStore(storeFileName(root)).contains(fold(path));
}

bool valueExists(RegistryRoot root, const QString &key, const QString &name)
{
    // A damaged or unreadable file raises here as well, rather than passing for a missing value.
    return readValue(root, key, name).has_value();
}

std::optional<RegistryValue> readValue(RegistryRoot root, const QString &key, const QString &name)
{
    // Held in a local variable because the pointer found below leads into it; the value is copied
    // out before it goes.
    const Store store = readStore(storeFileName(root));
    const StoredValue *stored = findValue(store, normalisePath(root, key), name);
    if (!stored)
        return std::nullopt;
    return stored->value;
}

std::optional<QString> readString(RegistryRoot root, const QString &key, const QString &name)
{
    const auto value = readValue(root, key, name);
    if (!value)
        return std::nullopt;
    if (value->type != RegDataType::String && value->type != RegDataType::ExpandString)
        throwInvalidType(name);
    return value->text;
}

std::optional<quint32> readDWord(RegistryRoot root, const QString &key, const QString &name)
{
    const auto value = readValue(root, key, name);
    if (!value)
        return std::nullopt;
    // Nothing is converted: a stored string "5" raises here instead of giving 5.
    if (value->type != RegDataType::DWord)
        throwInvalidType(name);
    return value->dword;
}

std::optional<QByteArray> readBinary(RegistryRoot root, const QString &key, const QString &name)
{
    const auto value = readValue(root, key, name);
    if (!value)
        return std::nullopt;
    if (value->type != RegDataType::Binary)
        throwInvalidType(name);
    return value->binary;
}

QStringList valueNames(RegistryRoot root, const QString &key)
{
    const Store store = readStore(storeFileName(root));
    QStringList names;
    const auto found = store.constFind(fold(normalisePath(root, key)));
    // A missing key and a key without values both give an empty list; names come sorted by their
    // folded form, not in order of writing.
    if (found != store.constEnd()) {
        for (const StoredValue &value : found->values)
            names.append(value.name);
    }
    return names;
}

QStringList subKeyNames(RegistryRoot root, const QString &key)
{
    const QString path = normalisePath(root, key);
    const QString prefix = path.isEmpty() ? QString() : fold(path) + u'\\';
    QStringList names;
    for (const StoredKey &stored : readStore(storeFileName(root))) {
        const QString folded = fold(stored.path);
        // For key "A" the prefix is "a\": "A\B" gives "B", "A\B\C" is left out because a backslash
        // remains, and "AB" does not match the prefix. At the root the prefix is empty, and the
        // size test drops the root's own entry with path "".
        if (folded.size() > prefix.size() && folded.startsWith(prefix)
            && !folded.sliced(prefix.size()).contains(u'\\'))
            names.append(stored.path.sliced(prefix.size()));
    }
    return names;
}

void createKey(RegistryRoot root, const QString &key)
{
    const QString path = normalisePath(root, key);
    if (path.isEmpty())
        return;
    // A key that is there already needs neither the store's lock nor a write.
    if (readStore(storeFileName(root)).contains(fold(path)))
        return;
    modifyStore(root, [&](Store &store) {
        // Tested again under the lock, since another process may have created the key after the
        // look-up above.
        if (store.contains(fold(path)))
            return false;
        addKey(store, path);
        return true;
    });
}

void writeValue(RegistryRoot root, const QString &key, const QString &name, const RegistryValue &value)
{
    const QString path = normalisePath(root, key);
    modifyStore(root, [&](Store &store) {
        addKey(store, path);
        // The root itself holds values too (path ""), like any key.
        StoredKey &stored = store[fold(path)];
        stored.values.insert(fold(name), StoredValue{name, value});
        // Reported as a change even when the same value was there, so each call replaces the file;
        // writeValues compares first.
        return true;
    });
}

void writeValues(RegistryRoot root, const QString &key, const QList<std::pair<QString, RegistryValue>> &values)
{
    const QString path = normalisePath(root, key);
    modifyStore(root, [&](Store &store) {
        bool changed = false;
        // A key that is new gets saved even when the list of values is empty.
        if (!store.contains(fold(path))) {
            addKey(store, path);
            changed = true;
        }
        StoredKey &stored = store[fold(path)];
        for (const auto &[name, value] : values) {
            const auto found = stored.values.constFind(fold(name));
            // The name is compared with its letter case, so writing "Width" over "width" counts as
            // a change and respells it. The type counts too: the string "1" differs from the dword
            // 1. Of names repeated in the list, the last one stays.
            if (found != stored.values.constEnd() && found->name == name && found->value == value)
                continue;
            stored.values.insert(fold(name), StoredValue{name, value});
            changed = true;
        }
        return changed;
    });
}

void writeString(RegistryRoot root, const QString &key, const QString &name, const QString &value)
{
    writeValue(root, key, name, RegistryValue::fromString(value));
}

void writeExpandString(RegistryRoot root, const QString &key, const QString &name, const QString &value)
{
    writeValue(root, key, name, RegistryValue::fromExpandString(value));
}

void writeDWord(RegistryRoot root, const QString &key, const QString &name, quint32 value)
{
    writeValue(root, key, name, RegistryValue::fromDWord(value));
}

void writeBinary(RegistryRoot root, const QString &key, const QString &name, const QByteArray &value)
{
    writeValue(root, key, name, RegistryValue::fromBinary(value));
}

bool deleteValue(RegistryRoot root, const QString &key, const QString &name)
{
    const QString path = normalisePath(root, key);
    return modifyStore(root, [&](Store &store) {
        const auto found = store.find(fold(path));
        // The key stays even when its last value goes. If nothing was removed the file is not
        // rewritten, though the lock was taken to find out.
        return found != store.end() && found->values.remove(fold(name)) > 0;
    });
}

bool deleteKey(RegistryRoot root, const QString &key)
{
    const QString path = normalisePath(root, key);
    if (path.isEmpty())
        return false;
    const QString folded = fold(path);
    return modifyStore(root, [&](Store &store) {
        bool removed = false;
        // Goes through the whole map because a key and its subkeys need not be neighbours: "a b"
        // sorts between "a" and "a\b".
        for (auto it = store.begin(); it != store.end();) {
            // The added backslash spares keys that merely begin alike: deleting "A" removes "a"
            // and "a\b" but not "ab".
            if (it.key() == folded || it.key().startsWith(folded + u'\\')) {
                // erase gives the entry after the removed one, so the iterator is advanced only in
                // the other branch; doing both would skip an entry.
                it = store.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        return removed;
    });
}

} // namespace Registry
