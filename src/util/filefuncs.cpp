#include "util/filefuncs.h"

#include "data/formattabargs.h"
#include "platform/programinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ProductTempSubFolder = QStringLiteral("KSPLUS");
constexpr int TempDirRetries = 100;

QString tr(const char *text)
{
    return QCoreApplication::translate("FileFuncs", text);
}

// The folder part with its trailing "/", empty when there is none.
QString folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool isFileOrLink(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || (info.exists() && !info.isDir());
}

// A private folder of this user below the system's temporary folder: it must
// be a real folder (not a link) that the user owns and nobody else may enter.
QString userTempFolder()
{
    const QString base = QDir::tempPath();
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/kestrovane-") + QString::number(::getuid());
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(encoded.constData(), 0700) != 0)
        return {};
    return folder;
}

QString productTempFolder()
{
    return GetTempPath() + ProductTempSubFolder + u'/';
}

void ensureProductTempFolder()
{
    const QString folder = productTempFolder();
    if (!QDir().mkpath(folder))
        throw Exception(FormatTabArgs(tr("Unable to create directory %1"), folder));
}

// A unique name in `folder` made by creating (and keeping) an empty file.
QString makeUniqueTempFile(const QString &folder, const QString &prefix, const QString &ext = QStringLiteral("tmp"))
{
    QTemporaryFile file(IncludeBackslash(folder) + prefix + QStringLiteral("XXXXXX.") + ext);
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(FormatTabArgs(tr("Unable to create a temporary file in %1"), folder));
    return file.fileName();
}

QStringList allFilesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

QString IncludeBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString ExtractLastPathPart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileExtNoDot(const QString &path)
{
    const QString last = ExtractLastPathPart(path);
    return last.mid(last.lastIndexOf(u'.') + 1);
}

QString GetTempPath()
{
    const QString folder = userTempFolder();
    if (folder.isEmpty())
        throw Exception(tr("Failed to get temporary path"));
    return IncludeBackslash(folder);
}

QString GetSpecialFolder(SpecialFolder id)
{
    switch (id) {
    case SpecialFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::AppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case SpecialFolder::CommonAppData: {
        // The first system-wide data folder (XDG_DATA_DIRS), after the user's own.
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        return all.size() > 1 ? all.at(1) : QString();
    }
    }
    return {};
}

QString GetMyDocumentsFolder()
{
    return GetSpecialFolder(SpecialFolder::Documents);
}

QString GetAppDataFolder()
{
    return GetSpecialFolder(SpecialFolder::AppData);
}

QString GetCommonAppDataFolder()
{
    return GetSpecialFolder(SpecialFolder::CommonAppData);
}

QString EnsureSubFolder(const QString &base, const QString &sub)
{
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return base;
    const QString folder = base + sub;
    if (QFileInfo(folder).isDir())
        return folder;
    return QDir().mkpath(folder) ? folder : QString();
}

QString GetProductDocumentsFolder()
{
    return EnsureSubFolder(GetMyDocumentsFolder(), QStringLiteral("/VELOR/Kestrovane"));
}

QString GetDictionaryFolder()
{
    return EnsureSubFolder(GetMyDocumentsFolder(), QStringLiteral("/VELOR/Dictionary"));
}

QString GetUserDashReportsFolder()
{
    return EnsureSubFolder(GetAppDataFolder(), QStringLiteral("/VELOR/Kestrovane/DashReports"));
}

QString GetCommonDashReportsFolder()
{
    return EnsureSubFolder(GetCommonAppDataFolder(),
                           QStringLiteral("/VELOR/Kestrovane/DashReports"));
}

bool GetPathFolders(QStringList &list)
{
    list = qEnvironmentVariable("PATH").split(QDir::listSeparator());
    return true;
}

void GetLogicalDriveList(QStringList &list)
{
    list.clear();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        list.append(IncludeBackslash(volume.rootPath()));
}

QString GetTempFileName(const QString &folder, const QString &prefix)
{
    return makeUniqueTempFile(folder.isEmpty() ? GetTempPath() : folder, prefix);
}

QString GetProductTempFileName(const QString &prefix, const QString &ext)
{
    ensureProductTempFolder();
    return makeUniqueTempFile(productTempFolder(), prefix, ext);
}

QString GetTempPdfFileName(const QString &prefix)
{
    ensureProductTempFolder();
    const QDateTime now = QDateTime::currentDateTime();
    return productTempFolder() + prefix + now.toString(QStringLiteral("yyMMddHHmmss"))
           + QString::number(now.time().msec()) + QStringLiteral(".PDF");
}

QString CreateTempDir(const QString &prefix)
{
    const QString temp = GetTempPath();
    QString lastError;
    for (int attempt = 0; attempt <= TempDirRetries; ++attempt) {
        const QString name = makeUniqueTempFile(temp, prefix);
        QFile::remove(name);
        if (IncludeBackslash(name).compare(temp, Qt::CaseInsensitive) == 0) {
            lastError = tr("Illegal temp file directory name (") + u'"' + name + u'"'
                        + QStringLiteral(").");
            continue;
        }
        if (QFileInfo::exists(name)) {
            DeleteFolder(name);
            if (QFileInfo::exists(name))
                continue;
        }
        if (QDir().mkdir(name))
            return IncludeBackslash(name);
        lastError = tr("Unable to create directory ") + name;
    }
    QString message = tr("Error in generating temp directories after ") + QString::number(TempDirRetries)
                      + tr(" retries.");
    if (!lastError.isEmpty())
        message += tr("\nLast known error: ") + lastError;
    throw Exception(message);
}

QString CreateProductTempDir(const QString &prefix)
{
    const QString temp = GetTempPath();
    for (;;) {
        const QString name = makeUniqueTempFile(temp, prefix);
        QFile::remove(name);
        const QString folder = temp + ProductTempSubFolder + u'/' + ExtractLastPathPart(name);
        if (QFileInfo::exists(folder)) {
            RemoveTempAttachmentFolder(folder);
            if (QFileInfo::exists(folder))
                continue;
        }
        if (!QDir().mkpath(folder))
            throw Exception(FormatTabArgs(tr("Unable to create directory %1"), folder));
        return IncludeBackslash(folder);
    }
}

void DeleteTempFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    // Resolve links and ".." first: the test below must see where the name
    // really leads, not how it is written.
    QString target;
    QString targetFolder;
    if (isFileOrLink(fileName)) {
        const QFileInfo info(fileName);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return;
        // A link itself may go (it lies where its folder is), never what it points to.
        target = info.isSymLink() ? folder + u'/' + info.fileName() : info.canonicalFilePath();
        targetFolder = folderPart(target);
    } else {
        // The file is gone: its folder stands in for it (and is its own folder).
        target = QFileInfo(folderPart(fileName)).canonicalFilePath();
        if (target.isEmpty())
            return;
        target = IncludeBackslash(target);
        targetFolder = target;
    }

    const QString temp = IncludeBackslash(QFileInfo(GetTempPath()).canonicalFilePath());
    if (temp.size() <= 1 || target.size() <= temp.size() || !target.startsWith(temp))
        return;

    if (targetFolder != temp) {
        const QString product = temp + ProductTempSubFolder + u'/';
        if (targetFolder != product && targetFolder.startsWith(product)) {
            if (QFileInfo(targetFolder).isDir())
                RemoveTempAttachmentFolder(targetFolder);
            return;
        }
    }
    if (isFileOrLink(target))
        QFile::remove(target);
}

bool RemoveTempAttachmentFolder(const QString &folder)
{
    const QString base = IncludeBackslash(folder);
    // Hidden files count too: a folder keeping one could not be removed.
    const QStringList files = allFilesOf(base);
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        const QString path = base + *it;
        QFile::remove(path);
        if (isFileOrLink(path)) {
            throw TDelTempFileError(FormatTabArgs(
                tr("The attachment \"%1\" is running or in use. Could not remove file from temporary directory."),
                path));
        }
    }
    QDir().rmdir(base);
    if (QFileInfo::exists(base)) {
        throw TDelTempDirError(
            FormatTabArgs(tr("The temporary attachment directory \"%1\" is in use or is not empty."), base));
    }
    return true;
}

bool DeleteFolder(const QString &folder)
{
    const QString base = IncludeBackslash(folder);
    for (const QString &name : allFilesOf(base)) {
        QFile::remove(base + name);
        if (isFileOrLink(base + name))
            return !QFileInfo::exists(base);
    }
    QDir().rmdir(base);
    return !QFileInfo::exists(base);
}

void DeleteFileIfExists(const QString &fileName)
{
    if (isFileOrLink(fileName))
        QFile::remove(fileName);
}

bool CanCreateFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    file.remove();
    return true;
}

bool ListFiles(const QString &folder, QStringList &list)
{
    list = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    return !list.isEmpty();
}

qint64 GetFileSize(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(file.errorString());
    return file.size();
}

QDateTime GetFileDateTime(const QString &fileName)
{
    return QFileInfo(fileName).lastModified();
}

void SetFileDateTime(const QString &fileName, const QDateTime &dateTime)
{
    const QByteArray encoded = QFile::encodeName(fileName);
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw Exception(tr("File not found"));
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT; // the access time stays
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000L;
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000L;
    }
    const int rc = ::futimens(fd, times);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        throw Exception(fileName + tr(", system error code ") + QString::number(error));
}

QString GetLocalComputerName()
{
    return GetComputerNameText();
}

QString GetFileVersionText(const QString &fileName)
{
    const FileVersionParts parts = GetFileVersionParts(fileName);
    if (parts.major == 0 && parts.minor == 0 && parts.release == 0 && parts.build == 0)
        return QStringLiteral("<none>");
    return QStringLiteral("%1.%2.%3.%4").arg(parts.major).arg(parts.minor).arg(parts.release).arg(parts.build);
}

QString LocateFile(const QString &fileName)
{
    if (fileName.contains(u'/'))
        return fileName;
    QStringList folders{QCoreApplication::applicationDirPath(), QDir::currentPath()};
    QStringList pathFolders;
    GetPathFolders(pathFolders);
    folders += pathFolders;
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        const QString candidate = IncludeBackslash(folder) + fileName;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}
