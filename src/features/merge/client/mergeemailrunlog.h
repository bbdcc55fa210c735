#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>

/// Who an error line of the run log is about: the recipient's profile and name, or a res card.
struct MergeEmailLogSubject
{
    /// "PROFILENO: p; NAME: n" (or "PROFILENO: p; RESCARDNO: r"); empty when unknown.
    QString text;

    static MergeEmailLogSubject Profile(const QString &profileNo, const QString &name);
    static MergeEmailLogSubject Rescard(qint64 profileNo, qint64 rescardNo);
};

/// One error line's parts before it is written.
struct MergeEmailLogError
{
    QString errorText;
    QString to;
    QString cc;
    QString bcc;
    QString className;
};

/**
 * The run log of a merge to e-mail: one file per run, "EMAILLOG_" and a
 * 17-digit local time stamp with ".TXT", in the user's private temporary
 * folder (mode 0700), opening with the date-and-time and login-name lines
 * and then holding numbered error lines. Every file it made is remembered
 * with its error count until CleanUp. Safe to use from the run's worker and
 * the window alike.
 */
class MergeEmailRunLog
{
public:
    /// `folder` (with or without a trailing "/") holds the files; empty: the user's temporary folder.
    explicit MergeEmailRunLog(QString folder = {});

    /// Sets the current file's error count and the line number back to 0.
    void ResetRunCounters();
    /// A new file for a new run (a name no other file has), with its two header lines.
    void Start(const QString &loginName, const QDateTime &now = QDateTime::currentDateTime());
    /// Appends "n.<TAB>text"; raises when the file is missing.
    void WriteLine(const QString &text);
    /// Writes one error line and counts it against the current file; `from` is the sender's address.
    void LogError(const MergeEmailLogError &error, const MergeEmailLogSubject &subject, const QString &from);

    /// The current run's file; empty before the first Start.
    QString Path() const;
    int ErrorCount() const;
    /// Every file this log made.
    QStringList Files() const;
    /**
     * Deletes every file without error lines unless `keepAll`; files with
     * errors stay. Answers the files deleted.
     */
    QStringList CleanUp(bool keepAll);

    /// The text of an error line (without its number).
    static QString ErrorLineText(const MergeEmailLogError &error, const MergeEmailLogSubject &subject,
                                 const QString &from);
    /// "EMAILLOG_" + yyyyMMddhhmmsszzz + ".TXT".
    static QString FileName(const QDateTime &moment);
    /// Whether KeepAllMergeEmailLogs of the user's settings asks to keep every log (missing: no).
    static bool KeepAllLogs();

private:
    struct File
    {
        QString path;
        int errors = 0;
    };
    void writeLine(const QString &text);

    mutable std::mutex m_lock;
    QString m_folder;
    QList<File> m_files;
    int m_current = -1;
    int m_lineNo = 0;
};
