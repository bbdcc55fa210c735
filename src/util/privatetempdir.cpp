/*
 * Makes a folder on demand, limits it to its owner and creates files in it without reusing an
 * existing entry. path() makes the folder and enters it in a process-wide set, and createFile()
 * and writeFile() go through path(). remove() deletes the folder and takes it off the set; what is
 * still in the set is deleted when that static object is destroyed. A mutex guards the set but not
 * the path held by each object, so threads must not share one object without a lock.
 */
#include "util/privatetempdir.h"

#include "platform/exception.h"
#include "data/formattabargs.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrivateTempDir", text);
}

/// The folders alive in this process; whatever is left goes when the program ends.
class LiveFolders
{
public:
    ~LiveFolders() { removeAll(); }

    void add(const QString &folder)
    {
        const std::lock_guard lock(m_mutex);
        m_folders.insert(folder);
    }
    void drop(const QString &folder)
    {
        const std::lock_guard lock(m_mutex);
        m_folders.remove(folder);
    }
    // The set is emptied under the lock and the folders are deleted outside it, so slow disk work
    // blocks no other thread. The owning objects still hold their paths afterwards.
    void removeAll()
    {
        QSet<QString> folders;
        {
            const std::lock_guard lock(m_mutex);
            folders.swap(m_folders);
        }
        for (const QString &folder : std::as_const(folders))
            QDir(folder).removeRecursively();
    }

private:
    std::mutex m_mutex;
    QSet<QString> m_folders;
};

// Statics are destroyed in reverse order of construction, which is why the constructor below calls
// this.
LiveFolders &liveFolders()
{
    static LiveFolders folders;
    return folders;
}

constexpr QFileDevice::Permissions OwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

PrivateTempDir::PrivateTempDir(const QString &prefix)
    : m_prefix(prefix)
{
    // Made before any folder so that it outlives them all at exit.
    liveFolders();
}

PrivateTempDir::~PrivateTempDir()
{
    remove();
}

QString PrivateTempDir::path()
{
    // The disk is checked too, because removeAll() can delete the folder while this object still
    // holds its path.
    if (m_path.isEmpty() || !QFileInfo(m_path).isDir()) {
        const QString folder = CreateProductTempDir(m_prefix);
        // On failure the folder is deleted before the throw, as it is not in the set yet and
        // nothing else would remove it.
        if (!QFile::setPermissions(folder, OwnerFolder)) {
            QDir(folder).removeRecursively();
            throw Exception(FormatTabArgs(tr("Unable to create directory %1"), folder));
        }
        m_path = folder;
        liveFolders().add(m_path);
    }
    return m_path;
}

bool PrivateTempDir::exists() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isDir();
}

QString PrivateTempDir::createFile(const QString &fileName)
{
    QString name = fileName;
    // Backslashes count as separators on every platform: "C:\docs\plan.pdf" gives "plan.pdf". A
    // name ending in a separator leaves nothing and is refused.
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw Exception(QStringLiteral("Invalid file path \"") + fileName + u'"');
    const QString folder = path();
    const QFileInfo parts(name);
    // The number goes before the last suffix only: "plan.tar.gz" becomes "plan.tar(1).gz", and
    // "notes" becomes "notes(1)".
    const QString suffix = parts.suffix();
    for (int n = 0;; ++n) {
        const QString candidate = n == 0 ? folder + name
                                         : folder + parts.completeBaseName() + u'(' + QString::number(n) + u')'
                                               + (suffix.isEmpty() ? QString() : u'.' + suffix);
        QFile file(candidate);
        // NewOnly never follows or reuses an entry that is already there.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
            return candidate;
        // A taken name leads to the next number. If nothing is there, opening failed for another
        // reason and further numbers could loop without end. exists() follows links and is false
        // for a dangling one, hence the second test.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            throw Exception(FormatTabArgs(tr("Unable to create a temporary file in %1"), folder));
    }
}

QString PrivateTempDir::writeFile(const QString &fileName, const QByteArray &data)
{
    const QString target = createFile(fileName);
    QFile file(target);
    // Reopens the file just created. The flush brings out write errors that buffering would hide;
    // after a throw the partial file stays until the folder goes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() || !file.flush())
        throw Exception(FormatTabArgs(tr("Unable to write file %1"), target));
    return target;
}

void PrivateTempDir::remove()
{
    // QDir takes an empty path as the current directory, so without this return an object that
    // made no folder would delete the working directory's content.
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    liveFolders().drop(m_path);
    m_path.clear();
}

void PrivateTempDir::removeAll()
{
    liveFolders().removeAll();
}
