#include "features/templates/client/sections/tsdelement.h"

#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"

#include <algorithm>
#include <charconv>
#include <utility>

using namespace SectionDesigner;

namespace {

/// Whether a letter the text starts with may match a key of ASCII letters without case: an ASCII
/// letter of another kind never does, anything else is left to the full comparison.
bool mayStartWith(QStringView text, char16_t lower)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    return first >= 0x80 || (first | 0x20) == lower;
}

bool isEndLine(QStringView trimmed)
{
    return trimmed.size() == 3 && mayStartWith(trimmed, u'e')
           && trimmed.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
}

bool isObjectLine(QStringView trimmed)
{
    return trimmed.size() >= 7 && mayStartWith(trimmed, u'o')
           && (trimmed.startsWith(QLatin1String("object "), Qt::CaseInsensitive)
               || trimmed.startsWith(QLatin1String("object:"), Qt::CaseInsensitive));
}

/// The text without white space at either end, as QStringView::trimmed() gives it.
QStringView trim(QStringView text)
{
    const QChar *begin = text.begin();
    const QChar *end = text.end();
    while (begin < end && begin->isSpace())
        ++begin;
    while (end > begin && end[-1].isSpace())
        --end;
    return QStringView(begin, end);
}

/// A key in upper case, in place for the short ASCII keys every property text holds.
class UpperKey
{
public:
    explicit UpperKey(QStringView raw)
    {
        if (raw.size() <= qsizetype(std::size(m_letters))) {
            qsizetype at = 0;
            for (; at < raw.size(); ++at) {
                const char16_t u = raw[at].unicode();
                if (u >= 0x80)
                    break;
                m_letters[at] = u >= 'a' && u <= 'z' ? char16_t(u - 32) : u;
            }
            if (at == raw.size()) {
                m_view = QStringView(m_letters, raw.size());
                return;
            }
        }
        m_heap = UpperCase(raw);
        m_view = m_heap;
    }
    UpperKey(const UpperKey &) = delete;
    UpperKey &operator=(const UpperKey &) = delete;

    QStringView view() const { return m_view; }

private:
    char16_t m_letters[48];
    QString m_heap;
    QStringView m_view;
};

} // namespace

namespace SectionDesigner {

bool ReadPositionKey(const SectionPlacement &placement, QStringView key, QStringView value, PositionTexts &texts)
{
    const int scrollX = placement.inDesigner ? placement.scrollX : 0;
    const int scrollY = placement.inDesigner ? placement.scrollY : 0;
    if (isKey(key, "LEFT"))
        texts.left = TextToInt(value) - scrollX;
    else if (isKey(key, "TOP"))
        texts.top = TextToInt(value) - scrollY;
    else if (isKey(key, "WIDTH"))
        texts.width = value;
    else if (isKey(key, "HEIGHT"))
        texts.height = value;
    else if (isKey(key, "LEFTINCH"))
        texts.leftInch = RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchX()) - scrollX;
    else if (isKey(key, "TOPINCH"))
        texts.topInch = RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchY()) - scrollY;
    else if (isKey(key, "WIDTHINCH"))
        texts.widthInch = RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchX());
    else if (isKey(key, "HEIGHTINCH"))
        texts.heightInch = RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchY());
    else
        return false;
    return true;
}

void ApplyPosition(TSDElement &element, const PositionTexts &texts)
{
    const auto apply = [](int &target, std::optional<int> inches, std::optional<int> pixels) {
        if (inches)
            target = *inches;
        else if (pixels)
            target = *pixels;
    };
    const auto applyText = [](int &target, std::optional<int> inches, QStringView pixels) {
        if (inches)
            target = *inches;
        else if (!pixels.isEmpty())
            target = TextToInt(pixels);
    };
    apply(element.Left, texts.leftInch, texts.left);
    apply(element.Top, texts.topInch, texts.top);
    applyText(element.Width, texts.widthInch, texts.width);
    applyText(element.Height, texts.heightInch, texts.height);
}

} // namespace SectionDesigner

void TSDElement::ReadProperties(const QStringList &list, int &index, const SectionPlacement &placement)
{
    const SectionLines lines(list.begin(), list.end());
    ReadProperties(lines, index, placement);
}

void TSDElement::ReadProperties(const SectionLines &list, int &index, const SectionPlacement &placement)
{
    PositionTexts position;
    while (index < qsizetype(list.size())) {
        const QStringView line = list[index];
        const QStringView trimmed = trim(line);
        if (isEndLine(trimmed)) {
            ++index;
            break;
        }
        if (isObjectLine(trimmed))
            break;
        ++index;
        const char16_t *const equals = std::find(line.utf16(), line.utf16() + line.size(), u'=');
        if (equals == line.utf16() + line.size())
            continue;
        const qsizetype at = equals - line.utf16();
        const UpperKey key(trim(line.first(at)));
        const QStringView value = trim(line.sliced(at + 1));
        if (key.view().isEmpty() || ReadPositionKey(placement, key.view(), value, position))
            continue;
        readKey(key.view(), value, list, index);
    }
    ApplyPosition(*this, position);
    afterRead();
}

void PropertyLines::endLine()
{
    if (m_list)
        m_list->append(std::exchange(m_line, QString()));
    else
        m_text->append(u"\r\n");
}

void TSDElement::beginBlock(PropertyLines &list) const
{
    if (!list.isEmpty())
        list.append(QStringView());
    list.beginLine().append(u"object : ").append(className());
    list.endLine();
}

void TSDElement::writePositions(PropertyLines &list, int h, int v, bool inches) const
{
    addLine(list, QStringLiteral("Left"), Left + h);
    addLine(list, QStringLiteral("Top"), Top + v);
    addLine(list, QStringLiteral("Width"), Width);
    addLine(list, QStringLiteral("Height"), Height);
    if (!inches)
        return;
    const double ppiX = ScreenPixelsPerInchX();
    const double ppiY = ScreenPixelsPerInchY();
    char digits[32];
    addLine(list, u"LeftInch", QLatin1StringView(digits, InchesToDigits((Left + h) / ppiX, digits)));
    addLine(list, u"TopInch", QLatin1StringView(digits, InchesToDigits((Top + v) / ppiY, digits)));
    addLine(list, u"WidthInch", QLatin1StringView(digits, InchesToDigits(Width / ppiX, digits)));
    addLine(list, u"HeightInch", QLatin1StringView(digits, InchesToDigits(Height / ppiY, digits)));
}

void TSDElement::writeComponentPosition(QStringList &list) const
{
    addLine(list, QStringLiteral("Left"), Left);
    addLine(list, QStringLiteral("Top"), Top);
    addLine(list, QStringLiteral("Width"), Width);
    addLine(list, QStringLiteral("Height"), Height);
}

/// "  key = " and room for a value of `valueSize` characters at the end of the line; answers that room.
char16_t *TSDElement::keyAndRoom(PropertyLines &list, QStringView key, qsizetype valueSize)
{
    QString &line = list.beginLine();
    const qsizetype at = line.size();
    line.resize(at + key.size() + 5 + valueSize);
    char16_t *out = reinterpret_cast<char16_t *>(line.data()) + at;
    *out++ = u' ';
    *out++ = u' ';
    out = std::copy(key.utf16(), key.utf16() + key.size(), out);
    *out++ = u' ';
    *out++ = u'=';
    *out++ = u' ';
    return out;
}

void TSDElement::addLine(PropertyLines &list, QStringView key, QStringView value)
{
    std::copy(value.utf16(), value.utf16() + value.size(), keyAndRoom(list, key, value.size()));
    list.endLine();
}

void TSDElement::addLine(PropertyLines &list, QStringView key, QLatin1StringView value)
{
    std::transform(value.begin(), value.end(), keyAndRoom(list, key, value.size()),
                   [](char c) { return char16_t(quint8(c)); });
    list.endLine();
}

void TSDElement::addLine(PropertyLines &list, QStringView key, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    addLine(list, key, QLatin1StringView(digits, end - digits));
}

void TSDElement::addFlag(PropertyLines &list, QStringView key, bool value)
{
    addLine(list, key, value ? QLatin1StringView("TRUE") : QLatin1StringView("FALSE"));
}

void TSDElement::addQuoted(PropertyLines &list, QStringView key, QStringView text)
{
    QString &line = list.beginLine();
    line.append(u"  ").append(key).append(u" = ");
    AppendQuoted(line, text);
    list.endLine();
}

void TSDElement::addLine(QStringList &list, const QString &key, const QString &value)
{
    PropertyLines lines(list);
    addLine(lines, QStringView(key), QStringView(value));
}

void TSDElement::addLine(QStringList &list, const QString &key, int value)
{
    PropertyLines lines(list);
    addLine(lines, QStringView(key), value);
}

void TSDElement::addFlag(QStringList &list, const QString &key, bool value)
{
    PropertyLines lines(list);
    addFlag(lines, QStringView(key), value);
}

SectionLines TSDElement::readBody(const SectionLines &list, int &index)
{
    SectionLines body;
    while (index < qsizetype(list.size())) {
        const QStringView line = list[index++];
        if (line.trimmed() == QLatin1String("}"))
            break;
        body.push_back(line);
    }
    return body;
}

void TSDElement::readPageAlign(QStringView value)
{
    const int align = TextToInt(value);
    if (align >= 0 && align <= 3)
        PageAlign = align;
}

std::unique_ptr<TSDElement> createSectionElement(TChildControl kind)
{
    switch (kind) {
    case ctText:
        return std::make_unique<TSDText>();
    case ctGraphic:
        return std::make_unique<TSDImage>();
    case ctRtfText:
        return std::make_unique<TSDRtfText>();
    case ctShape:
        return std::make_unique<TSDShape>();
    case ctGrid:
        return std::make_unique<TSDGrid>();
    case ctListView:
        return std::make_unique<TSDListView>();
    case ctTextExt:
        return std::make_unique<TSDTextExt>();
    case ctProgressBar:
        return std::make_unique<TSDProgressBar>();
    }
    return nullptr;
}
