#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

/**
 * Our typed settings store in place of the Windows registry.
 *
 * Each root is one JSON file holding keys (backslash paths, compared without
 * regard to letter case, as the registry does) and their typed values:
 * - HKEY_CURRENT_USER: "<XDG config folder>/kestrovane/registry.json", mode 0600.
 * - HKEY_LOCAL_MACHINE: "registry.json" in the folder named by the environment
 *   variable KESTROVANE_MACHINE_CONFIG (default "/etc/kestrovane"). Reading
 *   needs no rights; a write where the folder is not writable raises
 *   RegistryError with Kind::WriteFailed.
 * - HKEY_CLASSES_ROOT: as on Windows a view of "SOFTWARE\Classes" below the
 *   machine root, so it shares the machine file and its rights.
 *
 * Reads parse a file once and again only after it changed (each write
 * replaces the file); writes take a lock file, re-read the file, change it
 * and replace it atomically, so several processes may write the same store
 * and the last write wins value by value.
 */

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;

/// The kinds of value the store keeps apart.
enum class RegDataType { String, ExpandString, DWord, Binary };

struct RegistryValue
{
    RegDataType type = RegDataType::String;
    QString text;       ///< String and ExpandString
    quint32 dword = 0;  ///< DWord
    QByteArray binary;  ///< Binary

    static RegistryValue fromString(const QString &text);
    static RegistryValue fromExpandString(const QString &text);
    static RegistryValue fromDWord(quint32 value);
    static RegistryValue fromBinary(const QByteArray &data);

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

class RegistryError : public Exception
{
public:
    enum class Kind {
        InvalidDataType, ///< a value read as another type than it holds
        ReadFailed,      ///< the store file cannot be read or is damaged
        WriteFailed,     ///< the store cannot be written (no rights, no space)
    };

    RegistryError(Kind kind, QString message, QString detail = {});
    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

namespace Registry {

/// The file that holds a root's keys.
QString storeFileName(RegistryRoot root);

bool keyExists(RegistryRoot root, const QString &key);
bool valueExists(RegistryRoot root, const QString &key, const QString &name);
/// The value, or nothing when the key or the value is missing.
std::optional<RegistryValue> readValue(RegistryRoot root, const QString &key, const QString &name);

/// Typed reads: nothing when missing; a value of another type raises
/// RegistryError with Kind::InvalidDataType. readString accepts ExpandString
/// too and does not expand it.
std::optional<QString> readString(RegistryRoot root, const QString &key, const QString &name);
std::optional<quint32> readDWord(RegistryRoot root, const QString &key, const QString &name);
std::optional<QByteArray> readBinary(RegistryRoot root, const QString &key, const QString &name);

QStringList valueNames(RegistryRoot root, const QString &key);
QStringList subKeyNames(RegistryRoot root, const QString &key);

/// Creates the key and every missing key above it.
void createKey(RegistryRoot root, const QString &key);
/// Writes the value, creating the key when missing; replaces any value of
/// that name whatever its type.
void writeValue(RegistryRoot root, const QString &key, const QString &name, const RegistryValue &value);
/// Writes several values of one key at once: the store is read and replaced once for all of them,
/// and not at all when every value is already stored as given.
void writeValues(RegistryRoot root, const QString &key, const QList<std::pair<QString, RegistryValue>> &values);
void writeString(RegistryRoot root, const QString &key, const QString &name, const QString &value);
void writeExpandString(RegistryRoot root, const QString &key, const QString &name, const QString &value);
void writeDWord(RegistryRoot root, const QString &key, const QString &name, quint32 value);
void writeBinary(RegistryRoot root, const QString &key, const QString &name, const QByteArray &value);

/// False when there was nothing to delete.
bool deleteValue(RegistryRoot root, const QString &key, const QString &name);
/// Deletes the key with all its subkeys and values.
bool deleteKey(RegistryRoot root, const QString &key);

} // namespace Registry
