#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>


/**
 * The PNR import log: every line goes to the import dialog's memo and, while
 * the agent has switched the log on, is appended to "ImportLog.txt" in the
 * documents folder. The file is private to the user (created owner-only) and
 * card numbers never reach it in full.
 */
namespace PnrImportLog {

/// The process-wide switch ("Create PNR Import Log"); off at start.
bool Enabled();
void SetEnabled(bool on);

/// The log file's path.
QString FilePath();
/// Creates the log file empty, readable and writable by its owner only; an importer starts its import with it.
void StartFile();

/// Runs of 13 to 19 digits (blanks or dashes between them allowed) keep only their last four digits.
QString MaskCardNumbers(const QString &text);
/// The line as the file holds it: the masked text, a blank and the time as "m/d/yyyy h:nn:ss AMPM".
QString FileLine(const QString &text, const QDateTime &when);

/// Adds the masked text to `lines` and, while the log is on, appends it to an existing log file (errors ignored).
void AddImportLogLine(const QString &text, QStringList &lines);

/**
 * Creates or replaces `fileName` in the documents folder with `text` as one
 * line, owner-only; raises when the file cannot be written.
 */
void SaveTextToDocumentsFile(const QString &text, const QString &fileName);
/// As SaveTextToDocumentsFile for a single-byte text: its bytes are written unchanged.
void SaveAnsiTextToDocumentsFile(const QByteArray &text, const QString &fileName);

/// Appends the masked line with its time to an existing log file (errors ignored), whatever the switch.
void AppendFileLine(const QString &text);

/**
 * The path of `fileName` in the documents folder, the file created empty
 * when missing and made owner-only, for another component to write into.
 */
QString PrepareOwnerOnlyFile(const QString &fileName);

} // namespace PnrImportLog
