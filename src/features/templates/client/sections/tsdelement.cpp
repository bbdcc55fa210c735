#include "features/templates/client/sections/tsdelement.h"

#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"

using namespace SectionDesigner;

namespace SectionDesigner {

bool ReadPositionKey(const SectionPlacement &placement, const QString &key, const QString &value,
                     PositionTexts &texts)
{
    const int scrollX = placement.inDesigner ? placement.scrollX : 0;
    const int scrollY = placement.inDesigner ? placement.scrollY : 0;
    if (key == QLatin1String("LEFT"))
        texts.left = QString::number(TextToInt(value) - scrollX);
    else if (key == QLatin1String("TOP"))
        texts.top = QString::number(TextToInt(value) - scrollY);
    else if (key == QLatin1String("WIDTH"))
        texts.width = value;
    else if (key == QLatin1String("HEIGHT"))
        texts.height = value;
    else if (key == QLatin1String("LEFTINCH"))
        texts.leftInch = QString::number(RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchX()) - scrollX);
    else if (key == QLatin1String("TOPINCH"))
        texts.topInch = QString::number(RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchY()) - scrollY);
    else if (key == QLatin1String("WIDTHINCH"))
        texts.widthInch = QString::number(RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchX()));
    else if (key == QLatin1String("HEIGHTINCH"))
        texts.heightInch = QString::number(RoundHalfEven(TextToInches(value) * ScreenPixelsPerInchY()));
    else
        return false;
    return true;
}

void ApplyPosition(TSDElement &element, const PositionTexts &texts)
{
    const auto apply = [](int &target, const QString &inches, const QString &pixels) {
        if (!inches.isEmpty())
            target = TextToInt(inches);
        else if (!pixels.isEmpty())
            target = TextToInt(pixels);
    };
    apply(element.Left, texts.leftInch, texts.left);
    apply(element.Top, texts.topInch, texts.top);
    apply(element.Width, texts.widthInch, texts.width);
    apply(element.Height, texts.heightInch, texts.height);
}

} // namespace SectionDesigner

void TSDElement::ReadProperties(const QStringList &list, int &index, const SectionPlacement &placement)
{
    PositionTexts position;
    while (index < list.size()) {
        const QStringView trimmed = QStringView(list.at(index)).trimmed();
        if (trimmed.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
            ++index;
            break;
        }
        if (trimmed.startsWith(QLatin1String("object "), Qt::CaseInsensitive)
            || trimmed.startsWith(QLatin1String("object:"), Qt::CaseInsensitive)) {
            break;
        }
        QString key;
        QString value;
        SplitKeyValue(list.at(index), QLatin1Char('='), key, value);
        ++index;
        if (key.isEmpty() || ReadPositionKey(placement, key, value, position))
            continue;
        readKey(key, value, list, index);
    }
    ApplyPosition(*this, position);
    afterRead();
}

void TSDElement::beginBlock(QStringList &list) const
{
    if (!list.isEmpty())
        list.append(QString());
    list.append(QStringLiteral("object : ") + className());
}

void TSDElement::writePositions(QStringList &list, int h, int v, bool inches) const
{
    addLine(list, QStringLiteral("Left"), Left + h);
    addLine(list, QStringLiteral("Top"), Top + v);
    addLine(list, QStringLiteral("Width"), Width);
    addLine(list, QStringLiteral("Height"), Height);
    if (!inches)
        return;
    const double ppiX = ScreenPixelsPerInchX();
    const double ppiY = ScreenPixelsPerInchY();
    addLine(list, QStringLiteral("LeftInch"), InchesToText((Left + h) / ppiX));
    addLine(list, QStringLiteral("TopInch"), InchesToText((Top + v) / ppiY));
    addLine(list, QStringLiteral("WidthInch"), InchesToText(Width / ppiX));
    addLine(list, QStringLiteral("HeightInch"), InchesToText(Height / ppiY));
}

void TSDElement::writeComponentPosition(QStringList &list) const
{
    addLine(list, QStringLiteral("Left"), Left);
    addLine(list, QStringLiteral("Top"), Top);
    addLine(list, QStringLiteral("Width"), Width);
    addLine(list, QStringLiteral("Height"), Height);
}

void TSDElement::addLine(QStringList &list, const QString &key, const QString &value)
{
    QString line;
    line.reserve(key.size() + value.size() + 5);
    line.append(QLatin1String("  ")).append(key).append(QLatin1String(" = ")).append(value);
    list.append(std::move(line));
}

void TSDElement::addLine(QStringList &list, const QString &key, int value)
{
    addLine(list, key, QString::number(value));
}

void TSDElement::addFlag(QStringList &list, const QString &key, bool value)
{
    addLine(list, key, BoolToText(value));
}

QStringList TSDElement::readBody(const QStringList &list, int &index)
{
    QStringList body;
    while (index < list.size()) {
        const QString line = list.at(index++);
        if (line.trimmed() == QLatin1String("}"))
            break;
        body.append(line);
    }
    return body;
}

void TSDElement::readPageAlign(const QString &value)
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
