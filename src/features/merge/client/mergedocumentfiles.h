#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DataSet;

/*
 * The files through which a printed document leaves the program: a report's PDF stored as an
 * attachment row of a record, and an RTF document handed to the desktop's word processor. Every
 * file lies in the user's private temporary folder under a name no other file has.
 */

/**
 * Saves `pdf` as "<prefix><yymmddhhnnssz>.PDF" in a private temporary folder, adds it to
 * `attachments` as a new compressed row of type 1 described by `description`, and deletes the file
 * again, also when the attachment routine refuses it (too large) and throws.
 */
void SaveReportPdfAsAttachment(const QByteArray &pdf, DataSet &attachments, const QString &description,
                               const QString &prefix);

/**
 * The RTF files handed to the word processor. The handler reads a file after the hand-off returns,
 * so each stays until it is safe to go: those the handler no longer holds go at the next hand-off,
 * the rest when the program ends.
 */
class RtfHandOffFiles
{
public:
    static RtfHandOffFiles &instance();
    ~RtfHandOffFiles();

    /// A new "RTF*.rtf" file in the program's temporary folder holding `rtf`; answers its path.
    QString Write(const QByteArray &rtf);
    /// Forgets and deletes `fileName` now (a hand-off that failed).
    void Discard(const QString &fileName);
    /// Deletes the kept files that no other program holds.
    void RemoveReleased();
    /// Deletes every kept file.
    void RemoveAll();
    const QStringList &Kept() const { return m_files; }

private:
    RtfHandOffFiles() = default;
    QStringList m_files;
};

/**
 * Opens an RTF document with the desktop's program for RTF files: `fileName` when given, else
 * `rtf` written to a new file of RtfHandOffFiles. Throws with the user's message when no program
 * takes it; a file written here is deleted then.
 */
void OpenRtfInWord(const QByteArray &rtf, const QString &fileName = {});
