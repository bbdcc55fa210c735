#include "rtfcodec.h"

#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------- writing

QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

double pointSizeOf(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    const double size = document.defaultFont().pointSizeF();
    return size > 0 ? size : 12;
}

/// The colour of a run, invalid for the automatic colour.
QColor colourOf(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return {};
    return format.foreground().color();
}

void appendEscaped(QByteArray &out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\t') {
            out += "\\tab ";
        } else if (code == QChar::LineSeparator || code == u'\n') {
            out += "\\line ";
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code >= 0x20 && code < 0x7f) {
            out += char(code);
        } else if (code < 0x20) {
            // Other controls go as their byte, which the reader turns back into the same control.
            out += "\\'" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else if (code == QChar::ObjectReplacementCharacter) {
            continue; // embedded objects have no text form here
        } else {
            const QByteArray single = toWindows1252(QStringView(&ch, 1));
            if (single != "?") {
                out += "\\'" + QByteArray::number(uchar(single.at(0)), 16).rightJustified(2, '0');
            } else {
                // \u takes a signed 16-bit number; "?" is what older readers show instead.
                out += "\\u" + QByteArray::number(int(qint16(code))) + '?';
            }
        }
    }
}

QByteArray alignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return {};
}

// ---------------------------------------------------------------- reading

/// The character a Windows-1252 byte stands for.
QChar windows1252Char(uchar byte)
{
    // The code page gives one character per byte, so the 256 bytes in order decode to the table.
    static const QString table = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        return fromWindows1252(bytes);
    }();
    return table.at(byte);
}

/// The control words the reader acts on; any other is read past.
enum class Word {
    Symbol, Unicode, Par, Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify, Plain, Bold, Italic, Underline,
    UnderlineNone, FontSize, Colour, UnicodeSkip, DefaultFont, Font, FontTable, ColourTable, Red, Green, Blue,
    SkippedGroup,
};

struct KnownWord
{
    Word word;
    char16_t character = 0; // what a symbol word stands for
};

/// A known control word by its name, in one lookup (a remark's every word passes here).
const KnownWord *knownWord(QByteArrayView name)
{
    static const std::unordered_map<std::string_view, KnownWord> words = [] {
        std::unordered_map<std::string_view, KnownWord> known{
            {"tab", {Word::Symbol, u'\t'}},          {"line", {Word::Symbol, QChar::LineSeparator}},
            {"emdash", {Word::Symbol, 0x2014}},      {"endash", {Word::Symbol, 0x2013}},
            {"lquote", {Word::Symbol, 0x2018}},      {"rquote", {Word::Symbol, 0x2019}},
            {"ldblquote", {Word::Symbol, 0x201C}},   {"rdblquote", {Word::Symbol, 0x201D}},
            {"bullet", {Word::Symbol, 0x2022}},      {"emspace", {Word::Symbol, 0x2003}},
            {"enspace", {Word::Symbol, 0x2002}},     {"u", {Word::Unicode}},
            {"par", {Word::Par}},                    {"pard", {Word::Pard}},
            {"ql", {Word::AlignLeft}},               {"qc", {Word::AlignCentre}},
            {"qr", {Word::AlignRight}},              {"qj", {Word::AlignJustify}},
            {"plain", {Word::Plain}},                {"b", {Word::Bold}},
            {"i", {Word::Italic}},                   {"ul", {Word::Underline}},
            {"ulnone", {Word::UnderlineNone}},       {"fs", {Word::FontSize}},
            {"cf", {Word::Colour}},                  {"uc", {Word::UnicodeSkip}},
            {"deff", {Word::DefaultFont}},           {"f", {Word::Font}},
            {"fonttbl", {Word::FontTable}},          {"colortbl", {Word::ColourTable}},
            {"red", {Word::Red}},                    {"green", {Word::Green}},
            {"blue", {Word::Blue}},
        };
        // Groups whose text is not the document's.
        for (const char *skipped :
             {"stylesheet", "info", "pict", "header", "footer", "headerl", "headerr", "footerl", "footerr", "headerf",
              "footerf", "footnote", "object", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
              "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "bkmkstart",
              "bkmkend", "filetbl", "private", "nonshppict", "mmathPr"})
            known.emplace(skipped, KnownWord{Word::SkippedGroup});
        return known;
    }();
    const auto found = words.find(std::string_view(name.data(), size_t(name.size())));
    return found == words.end() ? nullptr : &found->second;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

enum class Destination { Text, Skip, FontTable, ColourTable };

struct ReadState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;
    int halfPoints = 24;
    int colour = 0;
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;
};

class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument *document)
        : m_rtf(rtf)
        , m_cursor(document)
    {
    }
    /// A reader that keeps only the text, as QTextDocument::toPlainText would give it.
    RtfReader(const QByteArray &rtf, QString *plain)
        : m_rtf(rtf)
        , m_plain(plain)
    {
    }

    void run()
    {
        m_stack.reserve(8);
        m_stack.append(ReadState{});
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos++);
            switch (c) {
            case '{':
                flush();
                m_stack.append(m_stack.last());
                break;
            case '}':
                flush();
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;
            default:
                if (m_plain && m_pendingSkip == 0 && m_stack.constLast().destination == Destination::Text && uchar(c) < 0x80)
                    plainRun();
                else
                    character(QChar(uchar(c)), true);
                break;
            }
        }
        flush();
    }

private:
    ReadState &state() { return m_stack.last(); }

    /// The text bytes from the one just read up to the next group, control or line end, as long as they are
    /// ASCII, which Windows-1252 and the plain text keep as they are.
    void plainRun()
    {
        const qsizetype start = m_pos - 1;
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos);
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || uchar(c) >= 0x80)
                break;
            ++m_pos;
        }
        m_plain->append(QLatin1StringView(m_rtf.constData() + start, m_pos - start));
    }

    /// A character as QTextDocument::toPlainText gives it: a hard space as a space, and what the document
    /// takes for a line or paragraph end (a carriage return among them, as \'0d gives it) as a line feed.
    static QChar plainChar(QChar ch)
    {
        switch (ch.unicode()) {
        case QChar::Nbsp:
            return u' ';
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xFDD0: // the document's own block and frame marks
        case 0xFDD1:
            return u'\n';
        default:
            return ch;
        }
    }

    void closeGroup()
    {
        if (m_stack.size() <= 1)
            return;
        const ReadState closed = m_stack.takeLast();
        if (closed.destination == Destination::FontTable && state().destination != Destination::FontTable)
            m_fontName.clear();
    }

    /// A character of the document; `fromByte` when it still is a Windows-1252 byte.
    void character(QChar ch, bool fromByte)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        const QChar decoded = fromByte ? windows1252Char(uchar(ch.unicode())) : ch;
        switch (state().destination) {
        case Destination::Text:
            if (m_plain)
                m_plain->append(plainChar(decoded));
            else
                m_text += decoded;
            return;
        case Destination::Skip:
            return;
        default:
            break;
        }
        // The tables give fonts and colours, which a plain text has not.
        if (m_plain)
            return;
        const QString text(decoded);
        switch (state().destination) {
        case Destination::FontTable:
            if (text == QLatin1String(";")) {
                m_fonts.insert(m_fontNo, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += text;
            }
            break;
        case Destination::ColourTable:
            if (text == QLatin1String(";")) {
                m_colours.append(m_colourSet ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourSet = false;
            }
            break;
        case Destination::Text:
        case Destination::Skip:
            break;
        }
    }

    void controlSequence()
    {
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf.at(m_pos);
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_rtf.size() && isAsciiLetter(m_rtf.at(m_pos)))
            ++m_pos;
        const QByteArrayView word(m_rtf.constData() + wordStart, m_pos - wordStart);
        bool hasParam = false;
        int param = 0;
        const qsizetype start = m_pos;
        if (m_pos < m_rtf.size() && (m_rtf.at(m_pos) == '-' || std::isdigit(uchar(m_rtf.at(m_pos))))) {
            ++m_pos;
            while (m_pos < m_rtf.size() && std::isdigit(uchar(m_rtf.at(m_pos))))
                ++m_pos;
            param = QByteArrayView(m_rtf.constData() + start, m_pos - start).toInt(&hasParam);
        }
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == ' ')
            ++m_pos;
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            const QByteArray hex = m_rtf.mid(m_pos, 2);
            m_pos += hex.size();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok)
                character(QChar(char16_t(byte)), true);
            break;
        }
        case '\\':
        case '{':
        case '}':
            character(QChar(uchar(c)), true);
            break;
        case '~':
            character(QChar(0x00A0), false);
            break;
        case '_':
            character(QChar(u'-'), false);
            break;
        case '*':
            flush();
            state().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        default: // \- (optional hyphen) and unknown symbols carry no text
            break;
        }
    }

    void controlWord(QByteArrayView name, bool hasParam, int param)
    {
        const KnownWord *known = knownWord(name);
        if (known && known->word == Word::Symbol) {
            character(QChar(known->character), false);
            return;
        }
        if (known && known->word == Word::Unicode) {
            character(QChar(char16_t(param < 0 ? param + 65536 : param)), false);
            m_pendingSkip = state().unicodeSkip;
            return;
        }
        flush();
        m_pendingSkip = 0;
        if (known)
            formattingWord(known->word, hasParam, param);
    }

    /// A control word that changes the state of the group or the document rather than adding text.
    void formattingWord(Word word, bool hasParam, int param)
    {
        ReadState &s = state();
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::Par:
            paragraph();
            break;
        case Word::Pard:
        case Word::AlignLeft:
            s.alignment = Qt::AlignLeft;
            break;
        case Word::AlignCentre:
            s.alignment = Qt::AlignHCenter;
            break;
        case Word::AlignRight:
            s.alignment = Qt::AlignRight;
            break;
        case Word::AlignJustify:
            s.alignment = Qt::AlignJustify;
            break;
        case Word::Plain:
            s.bold = s.italic = s.underline = false;
            s.font = m_defaultFont;
            s.halfPoints = 24;
            s.colour = 0;
            break;
        case Word::Bold:
            s.bold = on;
            break;
        case Word::Italic:
            s.italic = on;
            break;
        case Word::Underline:
            s.underline = on;
            break;
        case Word::UnderlineNone:
            s.underline = false;
            break;
        case Word::FontSize:
            if (hasParam && param > 0)
                s.halfPoints = param;
            break;
        case Word::Colour:
            s.colour = param;
            break;
        case Word::UnicodeSkip:
            s.unicodeSkip = qMax(0, param);
            break;
        case Word::DefaultFont:
            m_defaultFont = param;
            s.font = param;
            break;
        case Word::Font:
            if (s.destination == Destination::FontTable)
                m_fontNo = param;
            else
                s.font = param;
            break;
        case Word::FontTable:
            s.destination = Destination::FontTable;
            break;
        case Word::ColourTable:
            s.destination = Destination::ColourTable;
            m_colour = QColor(0, 0, 0);
            m_colourSet = false;
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (s.destination == Destination::ColourTable) {
                const int v = qBound(0, param, 255);
                if (word == Word::Red)
                    m_colour.setRed(v);
                else if (word == Word::Green)
                    m_colour.setGreen(v);
                else
                    m_colour.setBlue(v);
                m_colourSet = true;
            }
            break;
        case Word::SkippedGroup:
            s.destination = Destination::Skip;
            break;
        case Word::Symbol:
        case Word::Unicode:
            break;
        }
    }

    QTextCharFormat currentFormat() const
    {
        const ReadState &s = m_stack.last();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontPointSize(s.halfPoints / 2.0);
        const QString family = m_fonts.value(s.font);
        if (!family.isEmpty())
            format.setFontFamilies({family});
        const QColor colour = m_colours.value(s.colour);
        if (s.colour > 0 && colour.isValid())
            format.setForeground(colour);
        return format;
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        if (m_plain) {
            for (const QChar ch : std::as_const(m_text))
                m_plain->append(plainChar(ch));
            m_text.clear();
            return;
        }
        m_cursor.insertText(m_text, currentFormat());
        m_text.clear();
        applyAlignment();
    }

    void applyAlignment()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        if (block.alignment() != state().alignment) {
            block.setAlignment(state().alignment);
            m_cursor.setBlockFormat(block);
        }
    }

    void paragraph()
    {
        if (state().destination != Destination::Text)
            return;
        flush();
        if (m_plain) {
            m_plain->append(u'\n');
            return;
        }
        applyAlignment();
        m_cursor.insertBlock(QTextBlockFormat(), currentFormat());
    }

    const QByteArray &m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    QString *m_plain = nullptr;
    QList<ReadState> m_stack;
    QString m_text;
    int m_pendingSkip = 0;
    int m_defaultFont = -1;
    QHash<int, QString> m_fonts;
    int m_fontNo = 0;
    QString m_fontName;
    QList<QColor> m_colours;
    QColor m_colour;
    bool m_colourSet = false;
};

} // namespace

namespace RtfCodec {

bool looksLikeRtf(const QByteArray &bytes)
{
    return QByteArrayView(bytes).trimmed().startsWith("{\\rtf");
}

QByteArray write(const QTextDocument &document)
{
    QStringList fonts;
    QList<QColor> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString family = familyOf(format, document);
            if (!fonts.contains(family))
                fonts.append(family);
            const QColor colour = colourOf(format);
            if (colour.isValid() && !colours.contains(colour))
                colours.append(colour);
        }
    }
    if (fonts.isEmpty())
        fonts.append(document.defaultFont().family());

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendEscaped(out, fonts.at(i));
        out += ";}";
    }
    out += "}\n";
    if (!colours.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor &c : colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                + QByteArray::number(c.blue()) + ';';
        out += "}\n";
    }
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!first)
            out += "\\par\n";
        first = false;
        out += "\\pard" + alignmentWord(block.blockFormat().alignment()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            out += "{\\f" + QByteArray::number(fonts.indexOf(familyOf(format, document)));
            out += "\\fs" + QByteArray::number(int(std::lround(pointSizeOf(format, document) * 2)));
            if (format.fontWeight() >= QFont::Bold)
                out += "\\b";
            if (format.fontItalic())
                out += "\\i";
            if (format.fontUnderline())
                out += "\\ul";
            const QColor colour = colourOf(format);
            if (colour.isValid())
                out += "\\cf" + QByteArray::number(colours.indexOf(colour) + 1);
            out += ' ';
            appendEscaped(out, fragment.text());
            out += '}';
        }
    }
    out += "\n}";
    return out;
}

void read(const QByteArray &rtf, QTextDocument *document)
{
    if (!looksLikeRtf(rtf))
        throw Exception(QCoreApplication::translate("RtfCodec", "The text is not an RTF document."));
    document->clear();
    RtfReader(rtf, document).run();
}

QString plainText(const QByteArray &rtf)
{
    if (!looksLikeRtf(rtf))
        throw Exception(QCoreApplication::translate("RtfCodec", "The text is not an RTF document."));
    QString plain;
    plain.reserve(rtf.size());
    RtfReader(rtf, &plain).run();
    return plain;
}

} // namespace RtfCodec
