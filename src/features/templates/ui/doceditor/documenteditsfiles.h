#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

/**
 * The edited letters of a merge, one RTF file per document, kept in the user's private temporary
 * folder (mode 0700) under a fresh random name while the window is open; all of them are deleted
 * by Clear and when the object goes.
 */
class DocumentEditsFiles
{
public:
    DocumentEditsFiles() = default;
    ~DocumentEditsFiles();
    DocumentEditsFiles(const DocumentEditsFiles &) = delete;
    DocumentEditsFiles &operator=(const DocumentEditsFiles &) = delete;

    bool Has(int documentIndex) const { return m_files.contains(documentIndex); }
    /// The file of the document's edits; empty when it has none.
    QString FileOf(int documentIndex) const { return m_files.value(documentIndex); }
    /// Writes the document's edits, into its file or a new one; raises when the file cannot be written.
    void Save(int documentIndex, const QByteArray &rtf);
    /// The document's edits as saved; raises when its file cannot be read.
    QByteArray Read(int documentIndex) const;
    /// Deletes every file and forgets them.
    void Clear();
    int Count() const { return int(m_files.size()); }

private:
    QString newFile() const;

    QMap<int, QString> m_files;
};
