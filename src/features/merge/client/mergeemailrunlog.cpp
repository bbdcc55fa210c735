/*
 * Writes a numbered text log for each run and keeps a list of the files with an error counter for
 * each. Start creates a file and makes it the current one; lines are then appended by opening that
 * file anew each time, and CleanUp deletes the files whose counter is zero. One lock guards the
 * list, the current index and the line number. The public methods take it, while the private
 * writeLine expects its caller to hold it.
 */
#include "features/merge/client/mergeemailrunlog.h"

#include "platform/exception.h"
#include "util/filefuncs.h"
#include "util/registryfuncs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString trRunLog(const char *text)
{
    return QCoreApplication::translate("MergeEmailRunLog", text);
}

/// `text` with every run of `separator` collapsed into one.
QString collapsedRuns(QString text, QChar separator)
{
    const QString pair(2, separator);
    // One pass may leave pairs behind, so it repeats: three separators become two, then one. Each
    // pass shortens the text, so the loop ends.
    while (text.contains(pair))
        text.replace(pair, QString(separator));
    return text;
}

QString logLine(QString text, QChar separator)
{
    // Separators already in the text are collapsed along with the line breaks: with ";", two line
    // breaks between "a" and "b" give "a;b", and so does "a;;b".
    text.replace(QLatin1String("\r\n"), QString(separator));
    text.replace(u'\r', separator);
    text.replace(u'\n', separator);
    return collapsedRuns(text, separator);
}

bool isReplyErrorClass(const QString &className)
{
    const QString upper = className.trimmed().toUpper();
    return upper == u"EIDSMTPREPLYERROR" || upper == u"SMTPREPLYERROR";
}

} // namespace

MergeEmailLogSubject MergeEmailLogSubject::Profile(const QString &profileNo, const QString &name)
{
    return {QStringLiteral("PROFILENO: ") + profileNo + QStringLiteral("; NAME: ") + name};
}

MergeEmailLogSubject MergeEmailLogSubject::Rescard(qint64 profileNo, qint64 rescardNo)
{
    return {QStringLiteral("PROFILENO: ") + QString::number(profileNo) + QStringLiteral("; RESCARDNO: ")
            + QString::number(rescardNo)};
}

MergeEmailRunLog::MergeEmailRunLog(QString folder) : m_folder(std::move(folder))
{
    if (m_folder.isEmpty())
        m_folder = GetTempPath();
    // The trailing separator lets Start join folder and file name directly.
    m_folder = IncludeBackslash(m_folder);
}

QString MergeEmailRunLog::FileName(const QDateTime &moment)
{
    // Seventeen digits from year to millisecond follow the prefix, so names sort by time and one
    // added millisecond gives a new name.
    return QStringLiteral("EMAILLOG_") + moment.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".TXT");
}

void MergeEmailRunLog::ResetRunCounters()
{
    std::lock_guard guard(m_lock);
    if (m_current >= 0)
        m_files[m_current].errors = 0;
    m_lineNo = 0;
}

void MergeEmailRunLog::Start(const QString &loginName, const QDateTime &now)
{
    // This takes and releases the lock itself, so it is called before the lock is taken here.
    ResetRunCounters();
    std::lock_guard guard(m_lock);
    // Two runs in one millisecond (or a file left by another window) must not share a log.
    QDateTime moment = now;
    QString path = m_folder + FileName(moment);
    while (QFile::exists(path)) {
        moment = moment.addMSecs(1);
        path = m_folder + FileName(moment);
    }
    QFile file(path);
    // NewOnly makes the opening fail if the file has appeared since the check above, so another
    // log is not overwritten. The exception leaves the previous log current, because the new one
    // is listed only further down.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text))
        throw Exception(trRunLog("Unable to create the e-mail log ") + path + QStringLiteral(": ") + file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QLocale locale = QLocale::system();
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + u' '
        + locale.toString(now.time(), QLocale::LongFormat);
    file.write((QStringLiteral("**** DATE/TIME: ") + stamp + u'\n').toUtf8());
    file.write((QStringLiteral("**** LOGIN NAME: ") + loginName + u'\n').toUtf8());
    m_files.append(File{path, 0});
    // An index, unlike a pointer, stays valid when the list grows. The two heading lines are not
    // counted, so the first line written afterwards is number 1.
    m_current = int(m_files.size()) - 1;
    m_lineNo = 0;
}

void MergeEmailRunLog::WriteLine(const QString &text)
{
    std::lock_guard guard(m_lock);
    writeLine(text);
}

void MergeEmailRunLog::writeLine(const QString &text)
{
    const QString path = m_current >= 0 ? m_files[m_current].path : QString();
    QFile file(path);
    // Opening for append would create a missing file, so without the exists test a deleted log
    // would come back without its heading. The line number rises only after the file has opened.
    if (path.isEmpty() || !file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw Exception(trRunLog("I/O error: the e-mail log ") + path + trRunLog(" cannot be written."));
    ++m_lineNo;
    file.write((QString::number(m_lineNo) + QStringLiteral(".\t") + text + u'\n').toUtf8());
}

QString MergeEmailRunLog::ErrorLineText(const MergeEmailLogError &error, const MergeEmailLogSubject &subject,
                                        const QString &from)
{
    QString errorText = error.errorText;
    // A reply error that brings no text would leave only the class name in the log, so it gets a
    // fixed text. Other classes keep their empty text.
    if (isReplyErrorClass(error.className) && errorText.trimmed().isEmpty())
        errorText = QStringLiteral("relay denied");
    // Blind copies written one to a line become a list separated by semicolons, which keeps the
    // entry on one line.
    const QString bcc = logLine(error.bcc, u';');
    // A run of line breaks becomes one blank; blanks the text holds itself stay as they are.
    QString described = errorText + QStringLiteral(" (") + error.className + u')';
    described.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    const QString who = subject.text.isEmpty() ? QStringLiteral("PROFILENO: <unknown>; NAME: <unknown>") : subject.text;
    return QStringLiteral("( ") + who + QStringLiteral("; FROM: ") + from + QStringLiteral("; TO: ") + error.to
        + QStringLiteral("; CC: ") + error.cc + QStringLiteral("; BCC: ") + bcc + QStringLiteral(")  ERROR: ")
        + described;
}

void MergeEmailRunLog::LogError(const MergeEmailLogError &error, const MergeEmailLogSubject &subject,
                                const QString &from)
{
    std::lock_guard guard(m_lock);
    // writeLine throws when there is no current log, so the index below is valid whenever it is
    // reached, and an error that could not be written is not counted.
    writeLine(ErrorLineText(error, subject, from));
    ++m_files[m_current].errors;
}

QString MergeEmailRunLog::Path() const
{
    std::lock_guard guard(m_lock);
    return m_current >= 0 ? m_files[m_current].path : QString();
}

int MergeEmailRunLog::ErrorCount() const
{
    std::lock_guard guard(m_lock);
    return m_current >= 0 ? m_files[m_current].errors : 0;
}

QStringList MergeEmailRunLog::Files() const
{
    std::lock_guard guard(m_lock);
    QStringList paths;
    for (const File &file : m_files)
        paths << file.path;
    return paths;
}

QStringList MergeEmailRunLog::CleanUp(bool keepAll)
{
    std::lock_guard guard(m_lock);
    QStringList deleted;
    if (keepAll)
        return deleted;
    for (const File &file : m_files) {
        // A file that cannot be removed is left out of the result. The list itself is not changed,
        // so a second call tries again but does not report files already gone.
        if (file.errors == 0 && QFile::remove(file.path))
            deleted << file.path;
    }
    return deleted;
}

bool MergeEmailRunLog::KeepAllLogs()
{
    return RegReadBool(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS"),
                       QStringLiteral("KeepAllMergeEmailLogs"), false);
}
