/*
 * Stores rich text as bytes inside a text block, encoded in base64 or hex, and decodes it again on
 * loading. The encoding name and the byte count come before the body, and readKey remembers both
 * because the body cannot be interpreted without them. The component text takes another path: it
 * holds the RTF itself as Windows-1252 text, surrounded by a long list of fixed editor settings.
 */
#include "features/templates/client/sections/tsdrtftext.h"

#include "platform/ansicodepage.h"

using namespace SectionDesigner;

void TSDRtfText::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    const bool hex = EncodeType == etHex;
    addLine(list, QStringLiteral("Encoded"), hex ? QStringLiteral("HEXEncode") : QStringLiteral("BASE64Encode"));
    // Counts the raw bytes, not the encoded characters: 5 bytes are written as Size=5 although
    // their base64 form has 8 characters. This line must stay ahead of RTFText, since the reader
    // skips a body whose size it does not know yet.
    list.append(QStringLiteral("  Size=") + QString::number(Rtf.size()));
    addLine(list, QStringLiteral("RTFText"), QStringLiteral("{"));
    list.append(QStringLiteral("    ") + (hex ? StreamToHex(Rtf) : Base64Encode(Rtf)));
    list.append(QStringLiteral("        }"));
    writePositions(list, h, v);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    addFlag(list, QStringLiteral("WordWrap"), WordWrap);
    addFlag(list, QStringLiteral("RemoveBlanks"), RemoveBlanks);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

void TSDRtfText::readKey(QStringView key, QStringView value, const SectionLines &list, int &index)
{
    // An unknown name selects the plain-text reading below; a block with no such line keeps the
    // element's current encoding, base64 for a new one.
    if (isKey(key, "ENCODED")) {
        if (value.compare(QLatin1String("BASE64Encode"), Qt::CaseInsensitive) == 0)
            EncodeType = etBase64;
        else if (value.compare(QLatin1String("HEXEncode"), Qt::CaseInsensitive) == 0)
            EncodeType = etHex;
        else
            EncodeType = etNone;
    } else if (isKey(key, "SIZE")) {
        m_readSize = TextToInt(value);
    } else if (isKey(key, "RTFTEXT")) {
        // Text on the key's own line is taken as plain characters whatever the encoding and size
        // say. The first and last characters are dropped as its delimiters, so 'abc' gives abc.
        if (value != QLatin1String("{")) {
            Rtf = toWindows1252(value.mid(1, value.size() - 2));
            return;
        }
        if (m_readSize <= 0)
            return; // the body lines pass as lines without a key
        // The index goes in by reference, so that reading the body can also move the caller's
        // position in the list.
        const SectionLines body = readBody(list, index);
        if (EncodeType == etBase64) {
            // Base64 packs three bytes into four characters and a line may break inside such a
            // group, so the lines are joined before decoding. The stored size then cuts off
            // anything beyond the original length.
            QString joined;
            for (const QStringView line : body)
                joined += line.trimmed();
            Rtf = Base64Decode(joined).left(m_readSize);
        } else if (EncodeType == etHex) {
            // Hex is decoded line by line, and the stored size does not limit the result.
            QByteArray bytes;
            for (const QStringView line : body)
                bytes += HexToStream(line.trimmed());
            Rtf = bytes;
        } else {
            // Only the four blanks of indentation are removed, as further leading blanks belong to
            // the text. The lines are joined with nothing between them.
            QString joined;
            for (const QStringView line : body)
                joined += line.startsWith(QLatin1String("    ")) ? line.sliced(4) : line;
            Rtf = toWindows1252(joined);
        }
    } else if (isKey(key, "PAGEALIGN")) {
        readPageAlign(value);
    } else if (isKey(key, "WORDWRAP")) {
        WordWrap = TextToBool(value);
    } else if (isKey(key, "REMOVEBLANKS")) {
        RemoveBlanks = TextToBool(value);
    } else if (isKey(key, "INDEXNO")) {
        IndexNo = TextToInt(value);
    }
}

void TSDRtfText::WriteComponentText(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDRtfText"));
    writeComponentPosition(list);
    addLine(list, QStringLiteral("Cursor"), QStringLiteral("crIBeam"));
    addLine(list, QStringLiteral("RtfText.Data"), QStringLiteral("{"));
    list.append(QStringLiteral("    ") + fromWindows1252(Rtf));
    list.append(QStringLiteral("  }"));
    // The values are written exactly as they stand, which is why text values such as 'Arial' carry
    // their own quotes.
    static const char *const settings[][2] = {
        {"Font.Color", "clNone"}, {"Font.BKColor", "clNone"}, {"Font.Name", "'Arial'"}, {"Font.Size", "11"},
        {"Font.Style", "[]"}, {"Font.UseBKColor", "False"}, {"Zooming", "100"}, {"Transparent", "True"},
        {"DBCSMode", "[]"}, {"HyperLinkCursor", "crDefault"}, {"NoBlockMarking", "True"},
        {"OneClickHyperlink", "True"}, {"TextSaveFormat", "'AUTO'"}, {"TextLoadFormat", "'AUTO'"},
        {"PagNumber", "0"}, {"HideInsertpoints", "False"}, {"HideAutomatic", "False"}};
    for (const auto &[key, value] : settings)
        addLine(list, QString::fromLatin1(key), QString::fromLatin1(value));
    // One column per attribute group: InsertPoint, AutomaticText, HyperlinkText, ProtectedText, BookmarkText.
    static const char *const groups[] = {"InsertPointAttr", "AutomaticTextAttr", "HyperlinkTextAttr",
                                         "ProtectedTextAttr", "BookmarkTextAttr"};
    // Column 0 is the attribute's name and column group + 1 its value in that group. For group 2
    // the Underline row gives HyperlinkTextAttr.Underline with tsTRUE.
    static const char *const attributes[][6] = {
        {"Bold", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore"},
        {"Italic", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore"},
        {"DoubleUnderline", "False", "False", "False", "False", "False"},
        {"Underline", "tsIgnore", "tsIgnore", "tsTRUE", "tsIgnore", "tsTRUE"},
        {"StrikeOut", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore"},
        {"SuperScript", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore"},
        {"SubScript", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore", "tsIgnore"},
        {"Hidden", "False", "False", "False", "False", "False"},
        {"UnderlineColor", "clBlack", "clBlack", "clBlue", "clBlack", "clGreen"},
        {"TextColor", "clBlack", "clBlack", "clBlack", "clBlack", "clBlack"},
        {"BackgroundColor", "clBlack", "clBlack", "clBlack", "clBlack", "clBlack"},
        {"UseUnderlineColor", "False", "False", "True", "False", "True"},
        {"UseTextColor", "True", "False", "False", "False", "False"},
        {"UseBackgroundColor", "False", "False", "False", "False", "False"}};
    // Going by group first keeps the 14 lines of one group together, 70 lines in all. A further
    // group needs a name in groups, a column in each row and a higher limit here.
    for (int group = 0; group < 5; ++group) {
        for (const auto &attribute : attributes) {
            addLine(list, QString::fromLatin1(groups[group]) + QLatin1Char('.') + QString::fromLatin1(attribute[0]),
                    QString::fromLatin1(attribute[group + 1]));
        }
    }
    static const char *const closing[][2] = {{"DisableMouse", "True"}, {"UsePaperSize", "False"},
                                             {"HTMLStoreComment", "shcFootnote"}, {"PaintGrayTable", "False"}};
    for (const auto &[key, value] : closing)
        addLine(list, QString::fromLatin1(key), QString::fromLatin1(value));
    addFlag(list, QStringLiteral("RemoveBlanks"), RemoveBlanks);
    addLine(list, QStringLiteral("PageAlign"), QStringLiteral("paNone"));
    addLine(list, QStringLiteral("AutoSize"), QStringLiteral("False"));
    list.append(QStringLiteral("end"));
}
