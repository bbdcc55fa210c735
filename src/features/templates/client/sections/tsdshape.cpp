/*
 * Writes a shape in two forms: a block of key lines holding its settings as plain numbers, and a
 * component text holding them as names. Only the numeric block is read back here; readKey matches
 * one key per line, so the order of the lines does not matter and a missing line keeps the field's
 * present value.
 */
#include "features/templates/client/sections/tsdshape.h"

using namespace SectionDesigner;

void TSDShape::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    addLine(list, QStringLiteral("Tag"), Tag);
    writePositions(list, h, v);
    addLine(list, QStringLiteral("ShapeType"), ShapeType);
    addLine(list, QStringLiteral("BrushColor"), BrushColor);
    addLine(list, QStringLiteral("BrushStyle"), BrushStyle);
    addLine(list, QStringLiteral("PenColor"), PenColor);
    addLine(list, QStringLiteral("PenMode"), PenMode);
    addLine(list, QStringLiteral("PenStyle"), PenStyle);
    addLine(list, QStringLiteral("PenWidth"), PenWidth);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

// A block without a PenWidth line, for example, leaves a new shape with its width of 1.
void TSDShape::readKey(QStringView key, QStringView value, const SectionLines &, int &)
{
    if (isKey(key, "PAGEALIGN"))
        PageAlign = TextToInt(value);
    else if (isKey(key, "TAG"))
        Tag = TextToInt(value);
    else if (isKey(key, "SHAPETYPE"))
        ShapeType = TextToInt(value);
    else if (isKey(key, "BRUSHCOLOR"))
        BrushColor = TextToInt(value);
    else if (isKey(key, "BRUSHSTYLE"))
        BrushStyle = TextToInt(value);
    else if (isKey(key, "PENCOLOR"))
        PenColor = TextToInt(value);
    else if (isKey(key, "PENSTYLE"))
        PenStyle = TextToInt(value);
    else if (isKey(key, "PENWIDTH"))
        PenWidth = TextToInt(value);
    else if (isKey(key, "INDEXNO"))
        IndexNo = TextToInt(value);
}

// The same fields pass through the name helpers here, so a new shape type, pen style or brush
// style has to be known to its helper as well as to the numeric block. Pen width has no names and
// stays a number.
void TSDShape::WriteComponentText(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDShape"));
    writeComponentPosition(list);
    addLine(list, QStringLiteral("Brush.Color"), ColorToName(BrushColor));
    addLine(list, QStringLiteral("Brush.Style"), BrushStyleToName(BrushStyle));
    addLine(list, QStringLiteral("Pen.Color"), ColorToName(PenColor));
    addLine(list, QStringLiteral("Pen.Mode"), PenModeToName(PenMode));
    addLine(list, QStringLiteral("Pen.Style"), PenStyleToName(PenStyle));
    addLine(list, QStringLiteral("Pen.Width"), PenWidth);
    addLine(list, QStringLiteral("Shape"), ShapeTypeToName(ShapeType));
    list.append(QStringLiteral("end"));
}
