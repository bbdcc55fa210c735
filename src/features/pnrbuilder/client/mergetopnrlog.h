#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/**
 * The merge log "MergeToPNRLog.txt" in the documents folder, which both
 * terminal paths write while the agent has switched it on ("Create Merge To
 * PNR Log"). The file is private to the user and holds card numbers masked.
 */
namespace MergeToPNRLog {

QString FilePath();
/// Creates the file empty (or empties it), readable and writable by its owner only; failures are ignored.
void Clear();
/// Appends one line to an existing file; a missing file or a failed write is ignored.
void Append(const QString &message);
/// The message as the log shows it: card numbers (also those hidden while sending) as "12-XXXX-1234".
QString Masked(const QString &message);
/// The line as written: the masked message, a blank and "m/d/yyyy h:nn:ss AMPM".
QString FileLine(const QString &message, const QDateTime &when);
/**
 * While it lives, each of `numbers` (the full card numbers of the entries being sent) is
 * written masked wherever it stands in a line, also where digits around it hide it from
 * the run masking.
 */
class HiddenNumbers
{
public:
    explicit HiddenNumbers(const QStringList &numbers);
    ~HiddenNumbers();
    HiddenNumbers(const HiddenNumbers &) = delete;
    HiddenNumbers &operator=(const HiddenNumbers &) = delete;

private:
    qsizetype m_added = 0;
};

/// Runs of 13 to 19 digits (blanks or dashes between them allowed) become first two digits, "-XXXX-", last four.
QString MaskCardNumbers(const QString &text);

} // namespace MergeToPNRLog
