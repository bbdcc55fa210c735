#include "shell/startupstatements.h"

#include "data/debuglog.h"
#include "data/firebird/fbpreparedahead.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Raised when the file's layout changes: an older file is then read as empty.
constexpr quint32 FileVersion = 1;

QString filePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("startup-statements"));
}

QStringList readTexts()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 version = 0;
    QStringList texts;
    in >> version;
    if (version != FileVersion)
        return {};
    in >> texts;
    return in.status() == QDataStream::Ok ? texts : QStringList();
}

void writeTexts(const QStringList &texts)
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        DebugLog().Add(QStringLiteral("Start-up statements: cannot write ") + path);
        return;
    }
    // The texts are the program's own SQL, but they say what this user's start reads: the user's alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream out(&file);
    out << FileVersion << texts;
    if (!file.commit())
        DebugLog().Add(QStringLiteral("Start-up statements: cannot write ") + path);
}

// What the file held at this start: a start that prepared the same leaves it as it is.
QStringList &keptTexts()
{
    static QStringList texts;
    return texts;
}

} // namespace

namespace StartupStatements {

void BeforeLogin()
{
    keptTexts() = readTexts();
    FbPreparedAhead::SetExpected(keptTexts());
    FbPreparedAhead::StartRecording();
}

void AfterStart(bool loggedIn)
{
    const QStringList texts = FbPreparedAhead::StopRecording();
    FbPreparedAhead::Drop();
    if (loggedIn && !texts.isEmpty() && texts != keptTexts())
        writeTexts(texts);
    keptTexts().clear();
}

} // namespace StartupStatements
