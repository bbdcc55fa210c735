/*
 * Replaces bracketed merge fields in RTF or plain text by their values and removes lines that the
 * merge left blank. The constructor builds a table from case-folded names to keys, and both merges
 * find their fields through it. MergeRtfFields works on raw bytes: it cuts the text at binary
 * data, which it copies untouched, and sends the stretches between through mergeSegment.
 * RemoveEmptiedLines works on loaded documents and needs the template beside the merged one,
 * whereas MergePlainText drops its emptied lines itself. Values are cached within one merge call
 * and not beyond it.
 */
#include "features/templates/client/documentrtfmerge.h"

#include "features/merge/client/mergefieldnames.h"
#include "features/templates/client/rtftextescape.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr QByteArrayView binWord("\\bin");
constexpr qsizetype escapeLength = 4; // \'ab and \'bb

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

using RtfTextEscape::isDigit;
using RtfTextEscape::isLetter;

/// True when the byte at `at` is a backslash that starts a control (not an escaped "\\" pair).
bool isControlBackslash(QByteArrayView text, qsizetype at, qsizetype from)
{
    if (text.at(at) != '\\')
        return false;
    // Pairs of backslashes are escaped characters, so an even count before this one leaves it free
    // to start a control. In \\b the second backslash has one before it and is text; in \\\b the
    // third has two and starts \b.
    qsizetype before = 0;
    for (qsizetype back = at - 1; back >= from && text.at(back) == '\\'; --back)
        ++before;
    return before % 2 == 0;
}

/**
 * True when the text in [from, end) ends in a control word (\b, \f1, \tab),
 * so that text written at `end` would run into it. Control symbols such as
 * \'e9 or \{ take no delimiter and do not count.
 */
bool endsInControlWord(QByteArrayView text, qsizetype from, qsizetype end)
{
    // Reads backwards: digits, a minus sign if digits followed it, letters, then the backslash.
    // For \f-12 it passes 12, the minus and f and finds a control. For \'e9 it passes 9 and e,
    // meets the apostrophe and answers false.
    qsizetype at = end;
    while (at > from && isDigit(text.at(at - 1)))
        --at;
    if (at > from && at < end && text.at(at - 1) == '-')
        --at;
    const qsizetype lettersEnd = at;
    while (at > from && isLetter(text.at(at - 1)))
        --at;
    return at < lettersEnd && at > from && isControlBackslash(text, at - 1, from);
}

/// The next \'hh escape with the given hex digits (case ignored) from `from`, or -1.
qsizetype findEscape(QByteArrayView text, qsizetype from, char high, char low)
{
    // The bound keeps all four bytes of an escape inside the text, so a cut-off one at the end is
    // not matched.
    for (qsizetype at = from; at + escapeLength <= text.size(); ++at) {
        if (text.at(at) != '\\')
            continue;
        const char next = text.at(at + 1);
        if (next == '\\' || next == '{' || next == '}') {
            ++at; // an escaped character, never the start of an escape
            continue;
        }
        // Setting bit 0x20 turns A to F into lower case and leaves digits as they are, so high and
        // low must be given in lower case.
        if (next == '\'' && (text.at(at + 2) | 0x20) == high && (text.at(at + 3) | 0x20) == low)
            return at;
    }
    return -1;
}

/// Each name of the lists with the key the merge gives it: its stored form first, as saved templates hold it.
QHash<QString, QString> keysByName(const DocTempFuncs::MergeFieldLists &fields)
{
    QStringList allNames = fields.names;
    allNames += fields.displayNames;
    // All names are converted in one call, one per line, and matched up again by index. This holds
    // as long as no name contains a line break; the empty item after the last break is never read.
    QString bracketed;
    for (const QString &name : allNames)
        bracketed += DocTempFuncs::RtfMergeBrackets(name) + u'\n';
    const QStringList storedForms = DocTempFuncs::RtfMergeNamesToStored(bracketed).split(u'\n');
    // Brackets around an empty name are nothing but the two brackets, so half of that length is
    // one of them. It relies on both being equally long.
    const qsizetype bracketsLength = DocTempFuncs::RtfMergeBrackets(QString()).size() / 2;

    QHash<QString, QString> keys;
    for (qsizetype at = 0; at < allNames.size(); ++at) {
        const QString &stored = storedForms.at(at);
        const QString storedName = stored.mid(bracketsLength, stored.size() - 2 * bracketsLength);
        const QString key = fields.keyOf(storedName);
        // Names without a key stay out of the table, so keyOf answers empty for them. Of two names
        // that differ only in case, the later one wins, which puts display names before stored
        // names.
        if (!key.isEmpty())
            keys.insert(folded(allNames.at(at)), key);
    }
    return keys;
}

} // namespace

DocumentRtfMerge::DocumentRtfMerge(const DocTempFuncs::MergeFieldLists &fields)
    : m_keysByFoldedName(keysByName(fields))
{
}

QString DocumentRtfMerge::keyOf(const QString &name) const
{
    return m_keysByFoldedName.value(folded(name));
}

QByteArray DocumentRtfMerge::MergeRtfFields(const QByteArray &rtf, const FieldValue &value) const
{
    // Shared by all segments, so the value function runs at most once for each key, however often
    // the field occurs.
    QHash<QString, QByteArray> valueCache;
    QByteArray merged;
    merged.reserve(rtf.size() + rtf.size() / 8);
    const qsizetype size = rtf.size();
    qsizetype segmentStart = 0;
    int lineCounter = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const char byte = rtf.at(at);
        // CR LF, a lone CR and a lone LF all start a line.
        if (byte == '\r' || byte == '\n')
            lineCounter = 0;
        else
            ++lineCounter;
        // The counter includes the current byte, so it equals 4 just when the first four bytes of
        // a line have been read; the comparison is made at no other place.
        const bool opensBinary = lineCounter == int(binWord.size())
                                 && QByteArrayView(rtf).sliced(at + 1 - binWord.size(), binWord.size()) == binWord;
        if (!opensBinary)
            continue;

        // The segment ends with the \bin word itself; its count and data are copied below. Since
        // segments are merged one by one, a field cannot reach across binary data.
        merged += mergeSegment(rtf.sliced(segmentStart, at + 1 - segmentStart), value, valueCache);
        qsizetype countEnd = at + 1;
        while (countEnd < size && isDigit(rtf.at(countEnd)))
            ++countEnd;
        // For \bin5 abcde the count is 5, the one space after it is a delimiter, and the five
        // bytes that follow are data. Without digits the count is 0.
        const qint64 count = rtf.sliced(at + 1, countEnd - at - 1).toLongLong();
        if (countEnd < size && rtf.at(countEnd) == ' ')
            ++countEnd;
        // A count larger than the rest of the file is cut to what is left, so the copy stays in
        // range.
        const qsizetype dataLength = qsizetype(qMin<qint64>(count, size - countEnd));
        merged += QByteArrayView(rtf).sliced(at + 1, countEnd + dataLength - at - 1);
        segmentStart = countEnd + dataLength;
        // One less than the next segment's start, because the loop adds one.
        at = segmentStart - 1;
        // Set past 4, so that text straight after the data does not count as the start of a line
        // before a line break comes.
        lineCounter = int(binWord.size()) + 1;
    }
    if (segmentStart < size)
        merged += mergeSegment(rtf.sliced(segmentStart), value, valueCache);
    return merged;
}

QByteArray DocumentRtfMerge::mergeSegment(const QByteArray &segment, const FieldValue &value,
                                          QHash<QString, QByteArray> &valueCache) const
{
    QByteArray merged;
    merged.reserve(segment.size());
    qsizetype copied = 0;
    for (;;) {
        const qsizetype open = findEscape(segment, copied, 'a', 'b');
        if (open < 0)
            break;
        const qsizetype close = findEscape(segment, open + escapeLength, 'b', 'b');
        // An opening bracket without a closing one ends the search; the rest, bracket included, is
        // copied unchanged after the loop.
        if (close < 0)
            break;
        merged += QByteArrayView(segment).sliced(copied, open - copied);
        // Without the space, \b before a field with the value Smith would become \bSmith, another
        // control word. RTF takes the space as a delimiter and does not show it.
        if (endsInControlWord(segment, 0, open))
            merged += ' ';
        const qsizetype nameStart = open + escapeLength;
        QString name = RtfTextEscape::decodedName(QByteArrayView(segment).sliced(nameStart, close - nameStart));
        // A name typed with non-breaking spaces would otherwise miss its entry in the table.
        name.replace(QChar(0xa0), u' ');
        const QString key = keyOf(name);
        const qsizetype fieldEnd = close + escapeLength;
        // An unknown field stays as it was, brackets included; MergePlainText replaces it by
        // nothing.
        if (key.isEmpty()) {
            merged += QByteArrayView(segment).sliced(open, fieldEnd - open);
        } else {
            auto cached = valueCache.constFind(key);
            // Stored already escaped, so a repeated field costs neither a second lookup nor a
            // second escaping.
            if (cached == valueCache.constEnd())
                cached = valueCache.insert(key, RtfTextEscape::escaped(value(key)));
            merged += *cached;
        }
        copied = fieldEnd;
    }
    merged += QByteArrayView(segment).sliced(copied);
    return merged;
}

void DocumentRtfMerge::RemoveEmptiedLines(const QTextDocument &templateDoc, QTextDocument &merged)
{
    if (merged.isEmpty())
        return;
    const int templateLines = templateDoc.blockCount();
    int mergedLine = 0;
    for (int templateLine = 0; templateLine < templateLines && mergedLine < merged.blockCount(); ++templateLine) {
        const QTextBlock block = merged.findBlockByNumber(mergedLine);
        // A line that was blank in the template too is wanted spacing and stays.
        const bool emptied = block.text().trimmed().isEmpty()
                             && !templateDoc.findBlockByNumber(templateLine).text().trimmed().isEmpty();
        if (!emptied) {
            ++mergedLine;
            continue;
        }
        QTextCursor cursor(block);
        // The paragraph break has to go with the text. A line with a successor is selected up to
        // the start of the next one; the last line is selected from the end of the previous one. A
        // sole line can just be emptied, as a document keeps at least one block.
        if (block.next().isValid()) {
            cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
        } else if (block.previous().isValid()) {
            cursor.setPosition(block.previous().position() + block.previous().length() - 1);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        } else {
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}

QStringList DocumentRtfMerge::MergePlainText(const QStringList &lines, const FieldValue &value) const
{
    const QChar open(0xab);
    const QChar close(0xbb);
    // Joined into one text, so a field may begin on one line and end on another.
    QString text = lines.join(u'\n');
    QHash<QString, QString> valueCache;
    qsizetype from = 0;
    for (;;) {
        const qsizetype fieldStart = text.indexOf(open, from);
        const qsizetype fieldEnd = text.indexOf(close, from);
        if (fieldStart < 0 || fieldEnd < 0)
            break;
        if (fieldEnd < fieldStart) {
            // A closing bracket before the next opening one belongs to no field and is dropped.
            text.remove(fieldEnd, 1);
            continue;
        }
        const QString name = text.mid(fieldStart + 1, fieldEnd - fieldStart - 1);
        const QString cacheName = folded(name);
        auto cached = valueCache.constFind(cacheName);
        if (cached == valueCache.constEnd()) {
            const QString key = keyOf(name.trimmed());
            QString fieldText = key.isEmpty() ? QString() : value(key);
            // Line breaks in values are brought to one form, as the split below knows only the
            // line feed.
            fieldText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            cached = valueCache.insert(cacheName, fieldText);
        }
        text.replace(fieldStart, fieldEnd - fieldStart + 1, *cached);
        // Goes on after the inserted value, so brackets within a value are not read as fields.
        // With «A» at position 0 and the value Jo, three characters are replaced and the search
        // resumes at 2.
        from = fieldStart + cached->size();
    }

    QStringList merged = text.split(u'\n');
    // A value of several lines, or a field across two, changes the count. Lines can then no longer
    // be compared by index, so none is removed.
    if (merged.size() != lines.size())
        return merged;
    // Runs from the end, so a removal does not shift the lines still to be checked. Only a line
    // that held an opening bracket can go; one that was blank from the start stays.
    for (qsizetype line = merged.size() - 1; line >= 0; --line) {
        if (lines.at(line).contains(open) && merged.at(line).trimmed().isEmpty())
            merged.removeAt(line);
    }
    return merged;
}
