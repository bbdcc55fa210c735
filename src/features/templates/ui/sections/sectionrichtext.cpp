/*
 * Fills the merge fields of a rich text and then measures, flattens or draws the result.
 * MergedDocument does the central work: it reads the RTF, has MarkFields tag the bracketed names,
 * collects the tagged runs and replaces them with the text FieldValue gets from the section's
 * hooks. ContentSize, PlainMergeText and PaintSectionRichText each build a merged document of
 * their own, so nothing is cached between calls. The one lasting effect on the element is the Hint
 * that FieldValue sets.
 */
#include "features/templates/ui/sections/sectionrichtext.h"

#include "data/debuglog.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "platform/exception.h"
#include "ui/rtfcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace SectionRichText {

namespace {

// Plain numbers, with the brackets counted in the length; they go stale once text before the run
// changes.
struct FieldRun
{
    int position = 0;
    int length = 0;
    QString name;
};

std::vector<FieldRun> fieldRuns(const QTextDocument &document)
{
    std::vector<FieldRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QTextCharFormat format = piece.charFormat();
            if (format.hasProperty(FieldNameProperty))
                runs.push_back({piece.position(), piece.length(), format.stringProperty(FieldNameProperty)});
        }
    }
    return runs;
}

int nextFieldId(const QTextDocument &document)
{
    // A fragment without the property reads as 0, so a document with no fields starts at id 1.
    int id = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            id = std::max(id, fragment.fragment().charFormat().intProperty(FieldIdProperty));
    }
    return id + 1;
}

QTextCharFormat fieldFormat(const QString &name, int id)
{
    QTextCharFormat format;
    format.setProperty(FieldNameProperty, name);
    format.setProperty(FieldIdProperty, id);
    return format;
}

} // namespace

void MarkFields(QTextDocument &document, const QString &begin, const QString &end)
{
    if (begin.isEmpty() || end.isEmpty())
        return;
    // The lookahead keeps a match from running over a second opening bracket: in "«a «b»" just
    // "«b»" matches, and its name is "b". The brackets are escaped as they may hold regex
    // characters.
    const QRegularExpression field(QRegularExpression::escape(begin) + QStringLiteral("(?:(?!")
                                   + QRegularExpression::escape(begin) + QStringLiteral(").)*?")
                                   + QRegularExpression::escape(end));
    int id = nextFieldId(document);
    QTextCursor found = document.find(field);
    while (!found.isNull()) {
        const QString selected = found.selectedText();
        const QString name = selected.mid(begin.size(), selected.size() - begin.size() - end.size());
        found.mergeCharFormat(fieldFormat(name, id++));
        found = document.find(field, found.selectionEnd());
    }
}

void InsertField(QTextCursor &cursor, const QString &name, const QString &begin, const QString &end)
{
    QTextCharFormat format = cursor.charFormat();
    format.merge(fieldFormat(name, nextFieldId(*cursor.document())));
    cursor.insertText(begin + name + end, format);
    // What is typed after the field is plain text again.
    QTextCharFormat after = cursor.charFormat();
    after.clearProperty(FieldNameProperty);
    after.clearProperty(FieldIdProperty);
    cursor.setCharFormat(after);
}

QStringList FieldNames(const QTextDocument &document)
{
    QStringList names;
    for (const FieldRun &run : fieldRuns(document))
        names << run.name;
    return names;
}

QString FieldValue(const TSDRtfText &element, const SectionModel &section, const QString &name)
{
    QString value = name;
    if (section.OnProcessField) {
        value.clear();
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            section.OnProcessField(trimmed, value);
    }
    // Lines of white space alone count as blank, and no line end follows the last kept line.
    if (element.RemoveBlanks && !value.isEmpty()) {
        QStringList kept;
        for (const QString &line : SectionDesigner::SplitLines(value)) {
            if (!line.trimmed().isEmpty())
                kept << line;
        }
        value = kept.join(QStringLiteral("\r\n"));
    }
    // The hook sees the value after blank lines are dropped. MergedDocument asks for the fields
    // from last to first, so after a merge Hint belongs to the first field of the document.
    if (section.OnCalcFieldHint) {
        QString hint;
        section.OnCalcFieldHint(element.OriginalText, value, hint);
        element.Hint = hint;
    }
    return value;
}

void RemoveEmptiedLines(QTextDocument &merged, const QTextDocument &design)
{
    if (merged.isEmpty())
        return;
    QTextBlock line = merged.begin();
    // Both walks step together while a line stays. When a line is removed only the design steps
    // on, since the next paragraph has moved up into the freed place.
    for (QTextBlock designed = design.begin(); line.isValid() && designed.isValid(); designed = designed.next()) {
        if (!line.text().isEmpty() || designed.text().isEmpty()) {
            line = line.next();
            continue;
        }
        const QTextBlock next = line.next();
        QTextCursor cursor(line);
        if (next.isValid()) {
            cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
        } else if (line.previous().isValid()) {
            // The last paragraph has no following one to close up with, so the separator before it
            // is taken: after "abc" at position 0, with length 4, the selection runs from 3 to 4.
            cursor.setPosition(line.previous().position() + line.previous().length() - 1);
            cursor.setPosition(line.position(), QTextCursor::KeepAnchor);
        }
        // A sole remaining paragraph has no selection here and stays, as a document holds at least
        // one block.
        cursor.removeSelectedText();
        line = next.isValid() ? merged.findBlock(cursor.position()) : QTextBlock();
    }
}

std::unique_ptr<QTextDocument> MergedDocument(const TSDRtfText &element, const SectionModel &section,
                                              bool removeEmptied)
{
    auto document = std::make_unique<QTextDocument>();
    if (element.Rtf.isEmpty())
        return document;
    RtfCodec::read(element.Rtf, document.get());
    // Qt's default margin would enlarge ContentSize and shift the drawing.
    document->setDocumentMargin(0);
    MarkFields(*document, section.FieldCharBegin, section.FieldCharEnd);
    // Copied after the marking but before the merge, as it has to show which lines held text while
    // the fields still stood there.
    std::unique_ptr<QTextDocument> design(removeEmptied ? document->clone() : nullptr);
    std::vector<FieldRun> runs = fieldRuns(*document);
    // From the last field back, so that the places of those before stay.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        QTextCursor cursor(document.get());
        cursor.setPosition(run->position);
        cursor.setPosition(run->position + run->length, QTextCursor::KeepAnchor);
        // The value keeps the field's font but not the field properties, or it would count as a
        // field run itself.
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(FieldNameProperty);
        format.clearProperty(FieldIdProperty);
        QString value = FieldValue(element, section, run->name);
        // The pair goes first, so that one line end does not become two: "A\r\nB\rC" turns into
        // "A\nB\nC".
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(value, format);
    }
    if (design)
        RemoveEmptiedLines(*document, *design);
    return document;
}

QSize ContentSize(const TSDRtfText &element, const SectionModel &section)
{
    const std::unique_ptr<QTextDocument> document = MergedDocument(element, section, true);
    document->setTextWidth(-1);
    // An empty document gives the invalid size -1 by -1, which the minimum of 4 absorbs; a width
    // of 120.2 becomes 121.
    const QSizeF size = document->isEmpty() ? QSizeF() : document->size();
    return QSize(std::max(4, int(std::ceil(size.width()))), std::max(4, int(std::ceil(size.height()))));
}

QString PlainMergeText(const TSDRtfText &element, const SectionModel &section)
{
    return MergedDocument(element, section, false)->toPlainText();
}

} // namespace SectionRichText

QImage PaintSectionRichText(const TSDRtfText &element, QSize size, const SectionModel &section)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before either return.
    image.fill(Qt::transparent);
    if (element.Rtf.isEmpty())
        return image;
    // The merge stands outside the try block: what it throws reaches the caller, and just the
    // drawing is caught and logged.
    const std::unique_ptr<QTextDocument> document =
        SectionRichText::MergedDocument(element, section, element.RemoveBlanks);
    document->setTextWidth(element.WordWrap ? size.width() : -1);
    QPainter painter(&image);
    try {
        document->drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("SectionDesigner.TSDRtfText.CopyToCanvas Error: ") + messageOf(error), true);
    }
    return image;
}
