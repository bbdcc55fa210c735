// The start-up statements file a start finds in the user's cache folder:
// whatever it holds (cut short, from another version, not one at all) is
// read before the login. Beyond not crashing:
// - a start whose login fails leaves the file as it was;
// - a start that logs in leaves a file the next start reads back to exactly
//   the statements this start prepared, whatever the file held before.
#include "data/firebird/fbpreparedahead.h"
#include "fuzzcheck.h"
#include "shell/startupstatements.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QStringList Prepared = {
    QStringLiteral("select AGENCYNO, NAME from AGENCY where AGENCYNO = :AGENCYNO"),
    QStringLiteral("select VALUE from SETTINGS where NAME = :NAME"),
};

QString cachePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("startup-statements"));
}

void writeFile(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(cachePath()).absolutePath());
    QFile file(cachePath());
    Fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                "the cache file is written");
}

QByteArray fileBytes()
{
    QFile file(cachePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// One start: the file it finds, what it prepares after the login, and whether the login succeeded.
void start(const QByteArray &found, bool loggedIn)
{
    writeFile(found);
    StartupStatements::BeforeLogin();
    for (const QString &text : Prepared)
        FbPreparedAhead::Recorded(text);
    StartupStatements::AfterStart(loggedIn);
}

QStringList keptTexts(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 version = 0;
    QStringList texts;
    in >> version >> texts;
    return in.status() == QDataStream::Ok ? texts : QStringList{QStringLiteral("(unreadable)")};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    static QCoreApplication application(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaneFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("startupcache"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray found = Fuzz::bytes(data, size);
    start(found, false);
    Fuzz::check(fileBytes() == found, "a start whose login fails leaves the file as it was");

    start(found, true);
    const QStringList kept = keptTexts(fileBytes());
    Fuzz::check(kept == Prepared, "the file a start leaves reads back to what it prepared",
                kept.join(u'\n'));
    return 0;
}
