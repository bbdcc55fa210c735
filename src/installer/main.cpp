// Installs downloaded update archives. Arguments come in groups:
//   "<zip>" "<target folder>" [RegisterProc <name> | RestartService <name>]
// Every entry of each archive replaces the file of that name below the target
// folder; a file is written beside its old copy first and then renamed over
// it, so a failure never leaves a half-written program file.
// Exit codes: 0 installed, 5 the target may not be written (run again with
// administrator rights), 1 any other failure.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr int kInstalled = 0;
constexpr int kFailed = 1;
constexpr int kAccessDenied = 5;

struct Group
{
    QString zip;
    QString target;
};

struct InstallError
{
    int exitCode;
    QString message;
};

void report(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

[[noreturn]] void fail(int exitCode, const QString &message)
{
    throw InstallError{exitCode, message};
}

int codeOfErrno(int error)
{
    return error == EACCES || error == EPERM || error == EROFS ? kAccessDenied : kFailed;
}

bool safeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\'))
        return false;
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

struct ZipClose { void operator()(zip_t *archive) const { zip_discard(archive); } };
struct ZipFileClose { void operator()(zip_file_t *file) const { zip_fclose(file); } };

void writeEntry(zip_t *archive, zip_uint64_t index, const QString &destination)
{
    const QString fresh = destination + QStringLiteral(".new~");
    QFile out(fresh);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(codeOfErrno(errno), QStringLiteral("Cannot write %1: %2").arg(fresh, out.errorString()));
    std::unique_ptr<zip_file_t, ZipFileClose> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        out.remove();
        fail(kFailed, QStringLiteral("Cannot read entry %1: %2").arg(index).arg(QString::fromLocal8Bit(zip_strerror(archive))));
    }
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()));
        if (read < 0) {
            out.remove();
            fail(kFailed, QStringLiteral("Damaged archive entry %1").arg(index));
        }
        if (read == 0)
            break;
        if (out.write(block.constData(), read) != read) {
            out.remove();
            fail(kFailed, QStringLiteral("Cannot write %1: %2").arg(fresh, out.errorString()));
        }
    }
    out.close();
    // Keep the program's rights on the file it replaces (an executable stays one).
    if (QFileInfo::exists(destination))
        out.setPermissions(QFile::permissions(destination));
    else
        out.setPermissions(out.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(destination).constData()) != 0) {
        const int error = errno;
        QFile::remove(fresh);
        fail(codeOfErrno(error), QStringLiteral("Cannot replace %1").arg(destination));
    }
}

void install(const Group &group)
{
    const QFileInfo target(group.target);
    if (!target.isDir())
        fail(kFailed, QStringLiteral("Target folder not found: %1").arg(group.target));
    if (!target.isWritable())
        fail(kAccessDenied, QStringLiteral("Access denied: %1").arg(group.target));

    int error = 0;
    std::unique_ptr<zip_t, ZipClose> archive(zip_open(QFile::encodeName(group.zip).constData(), ZIP_RDONLY, &error));
    if (!archive)
        fail(kFailed, QStringLiteral("Cannot open %1 (libzip error %2)").arg(group.zip).arg(error));

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Every name is checked before anything is written.
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
        if (!safeEntryName(name))
            fail(kFailed, QStringLiteral("Refused archive entry: %1").arg(name));
        names << name;
    }
    const QDir root(target.absoluteFilePath());
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString &name = names.at(int(i));
        const QString destination = root.filePath(name);
        if (name.endsWith(u'/')) {
            if (!root.mkpath(name))
                fail(kAccessDenied, QStringLiteral("Cannot create %1").arg(destination));
            continue;
        }
        if (!root.mkpath(QFileInfo(name).path()))
            fail(kAccessDenied, QStringLiteral("Cannot create %1").arg(QFileInfo(destination).path()));
        writeEntry(archive.get(), zip_uint64_t(i), destination);
    }
}

QList<Group> readGroups(const QStringList &arguments)
{
    QList<Group> groups;
    for (qsizetype i = 0; i < arguments.size();) {
        if (i + 1 >= arguments.size())
            fail(kFailed, QStringLiteral("A target folder is missing after %1").arg(arguments.at(i)));
        groups.append({arguments.at(i), arguments.at(i + 1)});
        i += 2;
        // Registration and service restarts belong to another platform; their
        // words are accepted so that the argument contract stays the same.
        if (i < arguments.size()
            && (arguments.at(i).compare(QLatin1String("RegisterProc"), Qt::CaseInsensitive) == 0
                || arguments.at(i).compare(QLatin1String("RestartService"), Qt::CaseInsensitive) == 0))
            i += 2;
    }
    return groups;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        const QList<Group> groups = readGroups(app.arguments().mid(1));
        if (groups.isEmpty())
            fail(kFailed, QStringLiteral("Nothing to install"));
        for (const Group &group : groups)
            install(group);
    } catch (const InstallError &error) {
        report(error.message);
        return error.exitCode;
    }
    return kInstalled;
}
