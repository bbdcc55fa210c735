#pragma once

#include "features/templates/client/sections/sectionvalues.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// The element kinds; the numbers are the kind codes of the saved section.
enum TChildControl : int {
    ctText = 0,
    ctGraphic = 1,
    ctRtfText = 2,
    ctShape = 3,
    ctGrid = 4,
    ctListView = 5,
    ctTextExt = 6,
    ctProgressBar = 7,
};
constexpr int SectionKindCount = 8;

/// A plain or extended text: the kinds that share the text element's properties and output.
constexpr bool IsTextKind(TChildControl kind)
{
    return kind == ctText || kind == ctTextExt;
}

/// Colours are numbers with red in the low byte; system colours are FF000000 plus their index.
constexpr qint32 clBlack = 0x000000;
constexpr qint32 clWhite = 0xFFFFFF;
constexpr qint32 clWindowText = qint32(0xFF000008u);

struct SectionFont
{
    QString name = QStringLiteral("Arial");
    int size = 8;
    qint32 color = clWindowText;
    SectionDesigner::FontStyles styles;

    bool operator==(const SectionFont &) const = default;
};

/// How a section places what it reads: a designer scrolled by (scrollX, scrollY) takes the scroll off.
struct SectionPlacement
{
    int scrollX = 0;
    int scrollY = 0;
    bool inDesigner = false;
};

/// The lines of a property text, as views into texts the reader keeps while it reads.
using SectionLines = std::vector<QStringView>;

/// Whether an upper-case key is the name; the sizes are compared first, in place.
template <qsizetype N> inline bool isKey(QStringView key, const char (&name)[N])
{
    return key.size() == N - 1 && key == QLatin1StringView(name, N - 1);
}

/// The eight position keys a property block collects before they are applied: the pixels and inches
/// already read as pixels, the width and height texts as they were written (read when applied).
struct PositionTexts
{
    std::optional<int> left, top, leftInch, topInch, widthInch, heightInch;
    QStringView width, height;
};

class TSDElement;

/// Where a property text goes: one item per line into a list, or each line ended by CR LF onto one text.
class PropertyLines
{
public:
    explicit PropertyLines(QStringList &list) : m_list(&list) {}
    explicit PropertyLines(QString &text) : m_text(&text) {}
    PropertyLines(const PropertyLines &) = delete;
    PropertyLines &operator=(const PropertyLines &) = delete;

    bool isEmpty() const { return m_list ? m_list->isEmpty() : m_text->isEmpty(); }
    /// The text the next line is appended to; endLine() ends the line.
    QString &beginLine() { return m_list ? m_line : *m_text; }
    void endLine();
    void append(QStringView line)
    {
        beginLine().append(line);
        endLine();
    }

private:
    QStringList *m_list = nullptr;
    QString *m_text = nullptr;
    QString m_line;
};

namespace SectionDesigner {
/// Collects one position key (upper case); false when the key is none of the eight.
bool ReadPositionKey(const SectionPlacement &placement, QStringView key, QStringView value, PositionTexts &texts);
/// Sets left, top, width and height, each from its inch text when there is one, else from its pixels.
void ApplyPosition(TSDElement &element, const PositionTexts &texts);
} // namespace SectionDesigner

/**
 * One element of a page section as data: its box, its order (IndexNo) and
 * the property text it writes and reads. The kinds add their own properties.
 */
class TSDElement
{
public:
    virtual ~TSDElement() = default;

    virtual TChildControl kind() const = 0;
    /// The class name of the "object" line.
    virtual QString className() const = 0;
    virtual std::unique_ptr<TSDElement> clone() const = 0;

    /// Appends the property text, one item per line; h and v are the designer's scroll positions.
    void WriteProperties(QStringList &list, int h, int v) const
    {
        PropertyLines lines(list);
        writeProperties(lines, h, v);
    }
    /// Appends the property text with every line ended by CR LF, as the binary form stores it.
    void WritePropertyText(QString &text, int h, int v) const
    {
        PropertyLines lines(text);
        writeProperties(lines, h, v);
    }
    /// Reads one block from `index` (the line after the "object" line); `index` ends past its "end".
    void ReadProperties(const QStringList &list, int &index, const SectionPlacement &placement);
    void ReadProperties(const SectionLines &list, int &index, const SectionPlacement &placement);
    /// Appends the clipboard block of the element under `name`.
    virtual void WriteComponentText(const QString &name, QStringList &list) const = 0;

    int Left = 0;
    int Top = 0;
    int Width = 65;
    int Height = 17;
    int Tag = 0;
    int IndexNo = -1;
    int PageAlign = 0;
    /// The designer's default font, given to every new element.
    SectionFont Font;

protected:
    /// Applies one key the kind knows (upper case); multi-line values move `index` past their body.
    virtual void writeProperties(PropertyLines &list, int h, int v) const = 0;
    virtual void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) = 0;
    virtual void afterRead() {}

    /// The separator line (when the list holds lines) and the "object" line.
    void beginBlock(PropertyLines &list) const;
    void writePositions(PropertyLines &list, int h, int v, bool inches = true) const;
    void writeComponentPosition(QStringList &list) const;
    static char16_t *keyAndRoom(PropertyLines &list, QStringView key, qsizetype valueSize);
    static void addLine(PropertyLines &list, QStringView key, QStringView value);
    static void addLine(PropertyLines &list, QStringView key, QLatin1StringView value);
    static void addLine(PropertyLines &list, QStringView key, int value);
    static void addFlag(PropertyLines &list, QStringView key, bool value);
    /// The value in single quotes, a quote in it doubled.
    static void addQuoted(PropertyLines &list, QStringView key, QStringView text);
    static void addLine(QStringList &list, const QString &key, const QString &value);
    static void addLine(QStringList &list, const QString &key, int value);
    static void addFlag(QStringList &list, const QString &key, bool value);
    /// The body of a multi-line value: the lines up to the one that trims to "}", which is passed.
    static SectionLines readBody(const SectionLines &list, int &index);
    /// A page alignment of 0 to 3; anything else leaves it.
    void readPageAlign(QStringView value);
};

/// Makes an element of a kind as created (ctText and ctTextExt make their own classes).
std::unique_ptr<TSDElement> createSectionElement(TChildControl kind);
