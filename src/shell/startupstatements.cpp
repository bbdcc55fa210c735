#include "shell/startupstatements.h"

#include "data/debuglog.h"
#include "data/firebird/fbpreparedahead.h"

#include <QDataStream>
#include <QtEndian>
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

/// A kept file holds a few hundred statements at most: one larger, or with more, is not one this program wrote.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
constexpr quint32 MaxTexts = 1000;

/// The texts of the file's bytes; none when any part of them is not as this version writes it.
QStringList textsOf(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 version = 0;
    quint32 count = 0;
    in >> version >> count;
    if (in.status() != QDataStream::Ok || version != FileVersion || count > MaxTexts)
        return {};
    QStringList texts;
    for (quint32 i = 0; i < count; ++i) {
        // Each text's length is checked against what is left before anything is allocated for it.
        quint32 length = 0;
        in >> length;
        if (in.status() != QDataStream::Ok || length % 2 != 0 || length > quint32(bytes.size() - in.device()->pos()))
            return {};
        QByteArray utf16(qsizetype(length), Qt::Uninitialized);
        if (in.readRawData(utf16.data(), int(length)) != int(length))
            return {};
        QString text(qsizetype(length / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(utf16.constData(), text.size(), text.data());
        texts << text;
    }
    return texts;
}

QStringList readTexts()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return {};
    return textsOf(file.readAll());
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
