#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextFormat>

#include <memory>

class QTextCursor;
class QTextDocument;
class SectionModel;
class TSDRtfText;

/**
 * The merge fields of a section's rich texts. In a document a field is a run whose character format
 * holds the field's name (FieldNameProperty) and shows the name between the section's brackets; a
 * design keeps it as that bracketed text in its RTF, so loading marks every «name» again. A merge
 * replaces each field run by the value its section gives, in one pass: a value is never searched for
 * fields itself.
 */
namespace SectionRichText {

inline constexpr int FieldNameProperty = QTextFormat::UserProperty + 0x5D1;
/// A number of its own for each field, so that two fields side by side stay two runs.
inline constexpr int FieldIdProperty = QTextFormat::UserProperty + 0x5D2;

/// Turns every «name» of the document (brackets `begin` and `end`) into a field run.
void MarkFields(QTextDocument &document, const QString &begin, const QString &end);
/// Inserts a field run showing begin + name + end at the cursor, in place of its selection.
void InsertField(QTextCursor &cursor, const QString &name, const QString &begin, const QString &end);
/// The names of the document's field runs, in document order.
QStringList FieldNames(const QTextDocument &document);

/// The value of a field: the section's OnProcessField for the trimmed name (empty for an empty name),
/// the name itself when the section has no such hook; with RemoveBlanks the value's blank lines are
/// dropped. The section's hint hook then sets the element's Hint.
QString FieldValue(const TSDRtfText &element, const SectionModel &section, const QString &name);
/// Removes each paragraph of `merged` that is empty while the paragraph of `design` it stands for is not:
/// a line whose fields all came back empty goes, a line left empty in the design stays.
void RemoveEmptiedLines(QTextDocument &merged, const QTextDocument &design);

/// The element's RTF read (throws as the RTF reader does on a damaged one), its fields marked and merged;
/// with `removeEmptied` the emptied lines are removed.
std::unique_ptr<QTextDocument> MergedDocument(const TSDRtfText &element, const SectionModel &section,
                                              bool removeEmptied);
/// The size of the merged content, emptied lines removed, at least 4 by 4 pixels.
QSize ContentSize(const TSDRtfText &element, const SectionModel &section);
/// The plain text of the merged design.
QString PlainMergeText(const TSDRtfText &element, const SectionModel &section);

} // namespace SectionRichText

/// A rich text merged and laid out at its width (wrapped when it wraps) and drawn onto a transparent image
/// of `size`; an empty one draws nothing, a damaged one throws as the RTF reader does. A failure while
/// drawing goes to the debug log and the image keeps what was drawn.
QImage PaintSectionRichText(const TSDRtfText &element, QSize size, const SectionModel &section);
