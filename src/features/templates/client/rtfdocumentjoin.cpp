/*
 * Rewrites whole RTF documents as single groups whose font and colour numbers point into one
 * shared pair of tables. `joined` scans each document once: the table groups it meets go into the
 * shared `Tables`, their old and new numbers into a `DocumentMap`, and the words that follow are
 * renumbered through that map. The tables grow with each document, so `tables()` has to be asked
 * for after the last `joined` call, although its text belongs ahead of the bodies.
 */
#include "features/templates/client/rtfdocumentjoin.h"
#include "features/templates/client/rtftextescape.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace {

using RtfTextEscape::isDigit;
using RtfTextEscape::isLetter;

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

/// One control word as read: its letters, its number (when it has one) and where the next token starts.
struct ControlWord
{
    QByteArray letters;
    bool hasNumber = false;
    qint64 value = 0;
    qsizetype end = 0;
};

/// The control word at `at` (a backslash followed by a letter); its delimiting blank is part of it.
ControlWord readWord(QByteArrayView rtf, qsizetype at)
{
    ControlWord word;
    qsizetype pos = at + 1;
    while (pos < rtf.size() && isLetter(rtf.at(pos)))
        ++pos;
    word.letters = rtf.sliced(at + 1, pos - at - 1).toByteArray();
    const qsizetype numberStart = pos;
    // A minus belongs to the number only when digits follow: in "\fs-x" `pos` goes back and the
    // minus stays text. In "\f12 Arial" the value is 12 and `end` is 5, past the blank.
    if (pos < rtf.size() && rtf.at(pos) == '-')
        ++pos;
    while (pos < rtf.size() && isDigit(rtf.at(pos)))
        ++pos;
    if (pos > numberStart && isDigit(rtf.at(pos - 1))) {
        word.hasNumber = true;
        word.value = rtf.sliced(numberStart, pos - numberStart).toByteArray().toLongLong();
    } else {
        pos = numberStart;
    }
    if (pos < rtf.size() && rtf.at(pos) == ' ')
        ++pos;
    word.end = pos;
    return word;
}

/// Where the group opening at `at` ends (just after its closing brace), stepping over escapes and \bin data.
qsizetype groupEnd(QByteArrayView rtf, qsizetype at)
{
    int depth = 0;
    qsizetype pos = at;
    while (pos < rtf.size()) {
        const char c = rtf.at(pos);
        if (c == '\\' && pos + 1 < rtf.size()) {
            if (!isLetter(rtf.at(pos + 1))) {
                pos += 2;
                continue;
            }
            const ControlWord word = readWord(rtf, pos);
            pos = word.end;
            // The bytes after \bin are raw data that may hold braces or backslashes, so they are
            // jumped over by their count, at most to the end.
            if (word.letters == "bin" && word.value > 0)
                pos = qMin<qint64>(rtf.size(), pos + word.value);
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return pos + 1;
        ++pos;
    }
    return rtf.size();
}

/// The destination word a group opens with ("fonttbl", "*" groups give the word after "\*").
QByteArray destinationOf(QByteArrayView rtf, qsizetype groupStart)
{
    qsizetype pos = groupStart + 1;
    while (pos < rtf.size() && (rtf.at(pos) == '\r' || rtf.at(pos) == '\n'))
        ++pos;
    // "{\*\generator X;}" gives "generator"; a group that opens with text or with another group
    // gives an empty array.
    if (rtf.sliced(pos).startsWith("\\*"))
        pos += 2;
    while (pos < rtf.size() && (rtf.at(pos) == ' ' || rtf.at(pos) == '\r' || rtf.at(pos) == '\n'))
        ++pos;
    if (pos + 1 < rtf.size() && rtf.at(pos) == '\\' && isLetter(rtf.at(pos + 1)))
        return readWord(rtf, pos).letters;
    return {};
}

const QSet<QByteArray> &droppedGroups()
{
    // The document's own tables, styles, lists, information and page header and footer: the joined file
    // has one set of each.
    static const QSet<QByteArray> groups = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl",
        "latentstyles", "filetbl", "pgdsctbl", "themedata", "colorschememapping", "datastore", "mmathPr",
        "userprops", "xmlopen"};
    return groups;
}

// Matched only directly inside the outermost group; deeper down the same word is copied. The
// number of \deff is noted before the word is dropped.
const QSet<QByteArray> &droppedDocumentWords()
{
    static const QSet<QByteArray> words = {
        "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deff", "adeff", "deflang", "deflangfe", "adeflang",
        "paperw", "paperh", "margl", "margr", "margt", "margb", "margmirror", "landscape", "gutter",
        "viewkind", "viewscale", "viewzk"};
    return words;
}

bool isFontWord(const QByteArray &letters)
{
    return letters == "f" || letters == "af";
}

// A colour word missing from this set is copied with its old number and so picks whatever colour
// the joined table holds there.
bool isColourWord(const QByteArray &letters)
{
    static const QSet<QByteArray> words = {"cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat",
                                           "clcbpat", "clcfpat", "brdrcf", "trcbpat", "trcfpat", "ulc"};
    return words.contains(letters);
}

} // namespace

struct RtfDocumentJoin::Tables
{
    QList<QByteArray> fonts;
    QHash<QByteArray, int> fontIndex;
    // The empty entry, the automatic colour, holds number 0 from the start, and `written` gives it
    // as the lone ";" after \colortbl.
    QList<QByteArray> colours{QByteArray()};
    QHash<QByteArray, int> colourIndex{{QByteArray(), 0}};

    // Definitions are compared byte by byte: two documents with "\fswiss Arial;" share one number,
    // while another charset or family word makes a new entry.
    int addFont(const QByteArray &definition)
    {
        const auto found = fontIndex.constFind(definition);
        if (found != fontIndex.constEnd())
            return *found;
        fonts.append(definition);
        return *fontIndex.insert(definition, int(fonts.size() - 1));
    }

    int addColour(const QByteArray &entry)
    {
        const auto found = colourIndex.constFind(entry);
        if (found != colourIndex.constEnd())
            return *found;
        colours.append(entry);
        return *colourIndex.insert(entry, int(colours.size() - 1));
    }

    QByteArray written() const
    {
        QByteArray out = "{\\fonttbl";
        // Bodies without a font table still refer to \f0, so an empty list gets one font for that
        // number.
        if (fonts.isEmpty())
            out += "{\\f0\\fswiss Arial;}";
        for (qsizetype at = 0; at < fonts.size(); ++at)
            out += "{\\f" + number(at) + fonts.at(at) + '}';
        out += "}\n{\\colortbl;";
        for (qsizetype at = 1; at < colours.size(); ++at)
            out += colours.at(at) + ';';
        out += "}\n";
        return out;
    }
};

namespace {

/// One document's numbers in the joined tables.
struct DocumentMap
{
    QHash<qint64, int> fonts;
    QHash<qint64, int> colours;
    qint64 defaultFont = 0;

    // A number absent from the document's font table falls back to its default font, then to
    // shared font 0; a missing colour falls back to the automatic one.
    int font(qint64 old) const { return fonts.value(old, fonts.value(defaultFont, 0)); }
    int colour(qint64 old) const { return colours.value(old, 0); }
};

/// The font entries of a \fonttbl group's content: each "{\fN ... name;}" or "\fN ... name;".
void readFonts(QByteArrayView content, RtfDocumentJoin::Tables &tables, DocumentMap &map);

/// The entries of a \colortbl group's content, each ending in ";", the first (often empty) being number 0.
void readColours(QByteArrayView content, RtfDocumentJoin::Tables &tables, DocumentMap &map)
{
    qsizetype start = 0;
    qint64 index = 0;
    for (qsizetype at = 0; at < content.size(); ++at) {
        if (content.at(at) != ';')
            continue;
        const QByteArray entry = content.sliced(start, at - start).trimmed().toByteArray();
        // Empty entries count too, as in the document's own numbering. If the shared table already
        // holds red as 1, ";\red0\green0\blue255;\red255\green0\blue0;" maps 0 to 0, blue from 1
        // to 2 and red from 2 to 1. Text after the last ";" is no entry.
        map.colours.insert(index++, tables.addColour(entry));
        start = at + 1;
    }
}

} // namespace

namespace {

// The \fN is cut out so that the rest compares equal across documents and `written` can put the
// new number in front: "\f3\fswiss Arial;" is stored as "\fswiss Arial;". An entry without a
// numbered \f adds nothing.
void addFontEntry(QByteArrayView entry, RtfDocumentJoin::Tables &tables, DocumentMap &map)
{
    const QByteArray trimmed = entry.trimmed().toByteArray();
    for (qsizetype at = 0; at + 1 < trimmed.size(); ++at) {
        if (trimmed.at(at) != '\\' || !isLetter(trimmed.at(at + 1)))
            continue;
        const ControlWord word = readWord(trimmed, at);
        if (word.letters == "f" && word.hasNumber) {
            QByteArray definition = trimmed.left(at) + trimmed.mid(word.end);
            // "\f3 Arial;" leaves "Arial;", its blank having gone with the word. Without a new
            // one, `written` would run number and name together as "\f0Arial;".
            if (!definition.startsWith('\\'))
                definition.prepend(' ');
            map.fonts.insert(word.value, tables.addFont(definition));
            return;
        }
        at = word.end - 1;
    }
}

void readFonts(QByteArrayView content, RtfDocumentJoin::Tables &tables, DocumentMap &map)
{
    qsizetype at = 0;
    qsizetype entryStart = 0;
    while (at < content.size()) {
        const char c = content.at(at);
        if (c == '{') {
            const qsizetype end = groupEnd(content, at);
            if (destinationOf(content, at).isEmpty() || content.sliced(at + 1).startsWith("\\f")) {
                const QByteArrayView group = content.sliced(at + 1, qMax<qsizetype>(0, end - at - 2));
                if (group.startsWith("\\f") && !group.startsWith("\\fonttbl")) {
                    addFontEntry(group, tables, map);
                    at = end;
                    entryStart = at;
                    continue;
                }
            }
            // `entryStart` stays where it is, so the nested group remains part of the entry and a
            // ";" inside it does not end the entry.
            at = end; // a nested group of an inline entry (\*\panose, \*\falt)
            continue;
        }
        if (c == ';') {
            addFontEntry(content.sliced(entryStart, at + 1 - entryStart), tables, map);
            entryStart = at + 1;
        }
        ++at;
    }
}

/**
 * The body of one whole RTF document, its numbers turned into the joined file's, in a group of its own;
 * with `onlyGroup`, the content of the document's own group of that destination when it has one.
 */
QByteArray joinedBody(QByteArrayView rtf, RtfDocumentJoin::Tables &tables, QByteArrayView onlyGroup)
{
    DocumentMap map;
    QByteArray body;
    body.reserve(rtf.size());
    QByteArray group;
    bool hasGroup = false;
    QByteArray *out = &body;
    // The scan starts inside the outermost brace: `depth` is 1 at the document's own level, and
    // the brace that brings it to 0 ends the loop uncopied.
    qsizetype pos = rtf.indexOf('{') + 1;
    int depth = 1;
    while (pos < rtf.size() && depth > 0) {
        const char c = rtf.at(pos);
        if (c == '{') {
            const QByteArray destination = destinationOf(rtf, pos);
            if (depth == 1 && (destination == "fonttbl" || destination == "colortbl")) {
                const qsizetype end = groupEnd(rtf, pos);
                const qsizetype contentStart = rtf.indexOf(destination, pos) + destination.size();
                const QByteArrayView content = rtf.sliced(contentStart, qMax<qsizetype>(0, end - 1 - contentStart));
                if (destination == "fonttbl")
                    readFonts(content, tables, map);
                else
                    readColours(content, tables, map);
                pos = end;
                continue;
            }
            // This test has to come before the dropped groups, which list "header" and "footer"
            // too. The group's brace and word are not copied, and only the first such group is
            // taken.
            if (depth == 1 && !onlyGroup.isEmpty() && destination == onlyGroup && !hasGroup) {
                hasGroup = true;
                out = &group;
                pos = readWord(rtf, rtf.indexOf('\\', pos)).end;
                ++depth;
                continue;
            }
            if (depth == 1 && droppedGroups().contains(destination)) {
                pos = groupEnd(rtf, pos);
                continue;
            }
            ++depth;
            *out += c;
            ++pos;
            continue;
        }
        if (c == '}') {
            --depth;
            // The wanted group ends here. Its opening brace was not copied, so this one is left
            // out as well, and copying returns to the body.
            if (depth == 1 && out == &group)
                out = &body;
            else if (depth > 0)
                *out += c;
            ++pos;
            continue;
        }
        if (c != '\\' || pos + 1 >= rtf.size()) {
            *out += c;
            ++pos;
            continue;
        }
        if (!isLetter(rtf.at(pos + 1))) {
            const qsizetype length = rtf.at(pos + 1) == '\'' ? 4 : 2;
            *out += rtf.sliced(pos, qMin(length, rtf.size() - pos));
            pos += length;
            continue;
        }
        // `readWord` has taken the delimiting blank, so a renumbered word is written with one of
        // its own: with font 2 mapped to 0, "\f2 7 days" becomes "\f0 7 days" and not "\f07 days".
        const ControlWord word = readWord(rtf, pos);
        // Raw data is copied by its count, since a brace or \f in it must not be read as RTF. A
        // negative count copies no data.
        if (word.letters == "bin") {
            const qsizetype dataEnd = qMin<qint64>(rtf.size(), word.end + qMax<qint64>(0, word.value));
            *out += rtf.sliced(pos, dataEnd - pos);
            pos = dataEnd;
            continue;
        }
        if (depth == 1 && droppedDocumentWords().contains(word.letters)) {
            if (word.letters == "deff")
                map.defaultFont = word.value;
        } else if (word.hasNumber && isFontWord(word.letters)) {
            *out += '\\' + word.letters + number(map.font(word.value)) + ' ';
        } else if (word.hasNumber && isColourWord(word.letters)) {
            *out += '\\' + word.letters + number(map.colour(word.value)) + ' ';
        } else {
            *out += rtf.sliced(pos, word.end - pos);
        }
        pos = word.end;
    }
    // A document cut short still closes its groups.
    for (int open = depth - (out == &group ? 2 : 1); open > 0; --open)
        *out += '}';
    const QByteArray &kept = hasGroup ? group : body;
    // \deff was dropped from the body, so the document's default font is set here, after \plain
    // has reset the character format.
    return "{\\plain\\f" + number(map.font(map.defaultFont)) + ' ' + kept + '}';
}

} // namespace

RtfDocumentJoin::RtfDocumentJoin()
    : m_tables(std::make_unique<Tables>())
{
}

// Defined here because `unique_ptr` needs the complete `Tables` to delete it, and the header only
// declares that type.
RtfDocumentJoin::~RtfDocumentJoin() = default;

QByteArray RtfDocumentJoin::joined(const QByteArray &rtf, QByteArrayView ownGroup)
{
    // Leading white space does not matter to the test. Text that is not a whole document adds
    // nothing to the tables, and the numbers in it are not mapped.
    return rtf.trimmed().startsWith("{\\rtf") ? joinedBody(rtf, *m_tables, ownGroup) : rtf;
}

QByteArray RtfDocumentJoin::tables() const
{
    return m_tables->written();
}
