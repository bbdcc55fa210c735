#pragma once

#include "features/merge/client/mergefieldcatalogue.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QTextDocument;

/**
 * Merges one record into a letter: the fields of an RTF body, the lines a
 * merge emptied, and the plain text of a mailer. A field is found by its
 * stored name, else its display name, case ignored; the caller resolves the
 * field key for its current record. Every text is scanned once from left to
 * right, so a value that itself holds «…» is written as it is.
 */
class DocumentRtfMerge
{
public:
    /// The text of a field key for the caller's current record.
    using FieldValue = std::function<QString(const QString &fieldKey)>;

    explicit DocumentRtfMerge(const DocTempFuncs::MergeFieldLists &fields);

    /**
     * The RTF with every known field replaced by its value, written as RTF
     * text (backslashes and braces escaped, line breaks as \line, characters
     * outside Windows-1252 as \uN?). The bytes are read as 8-bit text; a
     * field directly after a control word gets a blank after the word, and
     * the data of a \binN that opens a line is copied unscanned. Unknown
     * fields stay as written.
     */
    QByteArray MergeRtfFields(const QByteArray &rtf, const FieldValue &value) const;

    /**
     * Deletes from `merged` each block that is blank while the template's
     * block in the same place is not: a line whose fields all came out empty.
     */
    static void RemoveEmptiedLines(const QTextDocument &templateDoc, QTextDocument &merged);

    /**
     * The lines with «Name» replaced by its value (empty for an unknown name);
     * a line that held a field and came out blank is deleted when the merge
     * kept the number of lines.
     */
    QStringList MergePlainText(const QStringList &lines, const FieldValue &value) const;

    /// The field key of a name, case ignored; empty when the catalogue lacks it.
    QString keyOf(const QString &name) const;

private:
    QByteArray mergeSegment(const QByteArray &segment, const FieldValue &value,
                            QHash<QString, QByteArray> &valueCache) const;

    QHash<QString, QString> m_keysByFoldedName;
};
