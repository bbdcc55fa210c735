/*
 * Writes import text to owner-only files in the product's documents folder and hands masked log
 * lines to the caller's list. Whole-file writes share one helper that raises on failure, while a
 * log line that cannot be appended is dropped silently. Until StartFile or something else has
 * created the log, lines reach only the caller's list.
 */
#include "features/pnrimport/client/pnrimportlog.h"

#include "data/cardnumbers.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>

namespace PnrImportLog {

namespace {

bool s_enabled = false;

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString documentsFile(const QString &fileName)
{
    return QDir(GetProductDocumentsFolder()).filePath(fileName);
}

void writeOwnerOnly(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // The permissions given to open count only when it creates the file. A write that stores fewer
    // bytes than given is a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, OwnerOnly) || file.write(content) != content.size())
        throw Exception(QCoreApplication::translate("PnrImportLog", "Cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    // An existing file keeps the mode it had; this one holds booking data.
    file.setPermissions(OwnerOnly);
}

} // namespace

bool Enabled()
{
    return s_enabled;
}

void SetEnabled(bool on)
{
    s_enabled = on;
}

QString FilePath()
{
    return documentsFile(QStringLiteral("ImportLog.txt"));
}

void StartFile()
{
    writeOwnerOnly(FilePath(), {});
}

QString MaskCardNumbers(const QString &text)
{
    QString masked = text;
    for (const CardNumberDigits &number : FindCardNumbers(text)) {
        // Each entry is a position in the text, so blanks and dashes between digits stay in place.
        // For 16 digits, entries 0 to 11 become X and the last four remain.
        for (qsizetype i = 0; i + 4 < number.size(); ++i)
            masked[number.at(i)] = u'X';
    }
    return masked;
}

QString FileLine(const QString &text, const QDateTime &when)
{
    return MaskCardNumbers(text) + u' ' + QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

void AddImportLogLine(const QString &text, QStringList &lines)
{
    lines << MaskCardNumbers(text);
    // The unmasked text can be passed on because FileLine masks it itself.
    if (s_enabled)
        AppendFileLine(text);
}

void AppendFileLine(const QString &text)
{
    // Only an existing log is appended to: a log line never creates the file.
    QFile file(FilePath());
    if (!file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write((FileLine(text, QDateTime::currentDateTime()) + u'\n').toUtf8());
}

QString PrepareOwnerOnlyFile(const QString &fileName)
{
    const QString path = documentsFile(fileName);
    QFile file(path);
    // WriteOnly alone would empty an existing file, so only a missing one is opened here.
    if (!file.exists() && file.open(QIODevice::WriteOnly, OwnerOnly))
        file.close();
    QFile::setPermissions(path, OwnerOnly);
    return path;
}

void SaveTextToDocumentsFile(const QString &text, const QString &fileName)
{
    writeOwnerOnly(documentsFile(fileName), (text + u'\n').toUtf8());
}

void SaveAnsiTextToDocumentsFile(const QByteArray &text, const QString &fileName)
{
    writeOwnerOnly(documentsFile(fileName), text + '\n');
}

} // namespace PnrImportLog
