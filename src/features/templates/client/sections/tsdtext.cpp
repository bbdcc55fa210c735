/*
 * Saves and loads text elements, writes their component text, and handles the changed look while
 * the pointer is over a clickable one. The caption is split into separately quoted lines for
 * writing and joined again by readCaption. Hovering alters Font itself, so the resting styles and
 * colour are kept aside, and the writers go through DesignFont where the hover look must not leak
 * into the output. TSDTextExt adds a table link and leaves the rest to the shared helpers.
 */
#include "features/templates/client/sections/tsdtext.h"

using namespace SectionDesigner;

namespace {

QStringList captionLines(const QString &caption)
{
    if (caption.isEmpty())
        return {};
    QStringList lines = SplitLines(caption);
    // A line break at the very end yields an empty last entry, which is dropped: a caption of a
    // and b, each ending in a break, gives two lines. Only one such entry goes, so further blank
    // lines at the end survive.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString readCaption(QStringView value, const SectionLines &body)
{
    if (value != QLatin1String("{"))
        return UnquoteText(value);
    // A single line returns early and so keeps blanks inside its quotes: 'Name ' stays "Name "
    // with the blank.
    if (body.size() == 1)
        return UnquoteText(body.front().trimmed());
    QString joined;
    for (const QStringView line : body) {
        AppendUnquoted(joined, line.trimmed());
        joined += u"\r\n";
    }
    // Each line was given a line break, the last one too, so the tail is trimmed. This also
    // removes blanks and empty lines that ended the caption: lines 'a' and 'b ' give a, a break
    // and b.
    qsizetype end = joined.size();
    while (end > 0 && (joined.at(end - 1) == QLatin1Char(' ') || joined.at(end - 1) == QLatin1Char('\r')
                       || joined.at(end - 1) == QLatin1Char('\n'))) {
        --end;
    }
    return joined.left(end);
}

} // namespace

void TSDText::writeCaption(PropertyLines &list) const
{
    addLine(list, QStringLiteral("Text"), QStringLiteral("{"));
    if (!Caption.isEmpty()) {
        // The entries are views into Caption, not copies, so Caption must stay unchanged until the
        // loop is done.
        SectionLines lines;
        SplitLineViews(Caption, lines);
        if (lines.size() > 1 && lines.back().isEmpty())
            lines.pop_back();
        for (const QStringView line : lines) {
            // The text is quoted straight into the list's open line; endLine has to follow before
            // another line is begun.
            AppendQuoted(list.beginLine().append(u"    "), line);
            list.endLine();
        }
    }
    list.append(QStringLiteral("        }"));
}

void TSDText::writeFontAndFlags(PropertyLines &list) const
{
    // Saving while the pointer is over the text must store the resting look, not the hover
    // colours.
    const SectionFont font = DesignFont();
    addQuoted(list, u"Font.Name", font.name);
    addLine(list, QStringLiteral("Font.Size"), font.size);
    addLine(list, QStringLiteral("Font.Color"), font.color);
    addFlag(list, QStringLiteral("Font.Bold"), font.styles.bold);
    addFlag(list, QStringLiteral("Font.Underline"), font.styles.underline);
    addFlag(list, QStringLiteral("Font.Italic"), font.styles.italic);
    addFlag(list, QStringLiteral("Font.Strikeout"), font.styles.strikeOut);
    addLine(list, QStringLiteral("Alignment"), Alignment);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    addFlag(list, QStringLiteral("WordWrap"), WordWrap);
    addFlag(list, QStringLiteral("RemoveBlanks"), RemoveBlanks);
    addFlag(list, QStringLiteral("StretchFont"), StretchFont);
    addFlag(list, QStringLiteral("EnableOnClick"), EnableOnClick);
}

void TSDText::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    writeCaption(list);
    addLine(list, QStringLiteral("Tag"), Tag);
    writePositions(list, h, v);
    writeFontAndFlags(list);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

// Differs from the base block in its LinkToTable line and in the place of Tag; the reader goes by
// key, so both orders load alike.
void TSDTextExt::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    writeCaption(list);
    writePositions(list, h, v);
    writeFontAndFlags(list);
    addQuoted(list, u"LinkToTable", LinkToTable);
    addLine(list, QStringLiteral("Tag"), Tag);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

void TSDText::readKey(QStringView key, QStringView value, const SectionLines &list, int &index)
{
    if (isKey(key, "TEXT"))
        Caption = readCaption(value, value == QLatin1String("{") ? readBody(list, index) : SectionLines());
    else if (isKey(key, "TAG"))
        Tag = TextToInt(value);
    else if (isKey(key, "FONT.NAME"))
        Font.name = UnquoteText(value);
    else if (isKey(key, "FONT.SIZE"))
        Font.size = TextToInt(value);
    else if (isKey(key, "FONT.COLOR"))
        Font.color = TextToInt(value);
    else if (isKey(key, "FONT.BOLD"))
        Font.styles.bold = TextToBool(value);
    else if (isKey(key, "FONT.UNDERLINE"))
        Font.styles.underline = TextToBool(value);
    else if (isKey(key, "FONT.ITALIC"))
        Font.styles.italic = TextToBool(value);
    else if (isKey(key, "FONT.STRIKEOUT"))
        Font.styles.strikeOut = TextToBool(value);
    else if (isKey(key, "ALIGNMENT")) {
        // A number outside 0 to 2 is ignored and the present alignment stays: 3 changes nothing.
        const int alignment = TextToInt(value);
        if (alignment >= 0 && alignment <= 2)
            Alignment = alignment;
    } else if (isKey(key, "PAGEALIGN"))
        readPageAlign(value);
    else if (isKey(key, "WORDWRAP"))
        WordWrap = TextToBool(value);
    else if (isKey(key, "REMOVEBLANKS"))
        RemoveBlanks = TextToBool(value);
    else if (isKey(key, "STRETCHFONT"))
        StretchFont = TextToBool(value);
    else if (isKey(key, "ENABLEONCLICK"))
        EnableOnClick = TextToBool(value);
    else if (isKey(key, "INDEXNO"))
        IndexNo = TextToInt(value);
}

// The loaded font becomes the resting look, so both agree before any hover.
void TSDText::afterRead()
{
    RestingStyles = Font.styles;
    RestingColor = Font.color;
}

SectionFont TSDText::DesignFont() const
{
    SectionFont font = Font;
    // Only styles and colour are replaced, because hovering leaves the name and size alone.
    if (m_hovered) {
        font.styles = RestingStyles;
        font.color = RestingColor;
    }
    return font;
}

void TSDText::HoverEnter()
{
    // A second enter without a leave must stop here, or the hover look would be saved as the
    // resting one and HoverLeave could not restore the original.
    if (!ClickEnabled() || m_hovered)
        return;
    RestingStyles = Font.styles;
    RestingColor = Font.color;
    m_hovered = true;
    const FontStyles boldUnderlined{true, false, true, false};
    // Text that is already bold and underlined gets one more style, as the usual hover look would
    // not show on it.
    Font.styles = Font.styles == boldUnderlined ? FontStyles{true, true, true, false} : boldUnderlined;
    constexpr qint32 blue = 0xFF0000;
    constexpr qint32 gray = 0x808080;
    constexpr qint32 yellow = 0x00FFFF;
    // Colours hold blue in the high byte and red in the low one. The named cases are handled
    // first; any other colour has its low twenty bits flipped, so 0x123456 becomes 0x1DCBA9.
    if (Font.color == blue)
        Font.color = gray;
    else if (Font.color == clWhite)
        Font.color = yellow;
    else if (Font.color == clBlack)
        Font.color = blue;
    else
        Font.color ^= 0x0FFFFF; // twenty bits, as the link colour always was
}

void TSDText::HoverLeave()
{
    if (!m_hovered)
        return;
    m_hovered = false;
    Font.styles = RestingStyles;
    Font.color = RestingColor;
}

void TSDTextExt::readKey(QStringView key, QStringView value, const SectionLines &list, int &index)
{
    if (isKey(key, "LINKTOTABLE"))
        LinkToTable = UnquoteText(value);
    else
        TSDText::readKey(key, value, list, index);
}

// Leaves the block open: each caller adds its own last lines and the closing end.
void TSDText::writeComponentLines(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDText"));
    writeComponentPosition(list);
    addFlag(list, QStringLiteral("AutoSize"), AutoSize);
    const QStringList lines = captionLines(Caption);
    if (lines.isEmpty()) {
        addLine(list, QStringLiteral("Caption"), QStringLiteral("''"));
    } else {
        addLine(list, QStringLiteral("Caption"), QuoteText(lines.first()));
        // Further lines are joined by character codes for the line break: a caption of a and b
        // gives 'a' and then +#13+#10+'b'.
        for (qsizetype i = 1; i < lines.size(); ++i)
            list.append(QStringLiteral("    +#13+#10+") + QuoteText(lines.at(i)));
    }
    addLine(list, QStringLiteral("Font.Charset"), QStringLiteral("DEFAULT_CHARSET"));
    addLine(list, QStringLiteral("Font.Color"), QStringLiteral("clWindowText"));
    // Points become pixels, 72 points to the inch: size 11 at 96 pixels per inch is 14.67, written
    // as -15. The minus sign marks a character height rather than a cell height.
    addLine(list, QStringLiteral("Font.Height"), -RoundHalfEven(Font.size * ScreenPixelsPerInchY() / 72.0));
    addLine(list, QStringLiteral("Font.Name"), QuoteText(Font.name));
    addLine(list, QStringLiteral("Font.Style"), FontStylesToText(DesignFont().styles));
    addFlag(list, QStringLiteral("ParentFont"), ParentFont);
    addFlag(list, QStringLiteral("ShowAccelChar"), ShowAccelChar);
    addFlag(list, QStringLiteral("Transparent"), Transparent);
    addFlag(list, QStringLiteral("RemoveBlanks"), RemoveBlanks);
    addFlag(list, QStringLiteral("StretchFont"), StretchFont);
    addFlag(list, QStringLiteral("EnableOnClick"), EnableOnClick);
}

void TSDText::WriteComponentText(const QString &name, QStringList &list) const
{
    writeComponentLines(name, list);
    addLine(list, QStringLiteral("PageAlign"), PageAlignToName(PageAlign));
    list.append(QStringLiteral("end"));
}

void TSDTextExt::WriteComponentText(const QString &name, QStringList &list) const
{
    writeComponentLines(name, list);
    addLine(list, QStringLiteral("LinkToTable"), QuoteText(LinkToTable));
    addLine(list, QStringLiteral("PageAlign"), PageAlignToName(PageAlign));
    list.append(QStringLiteral("end"));
}
