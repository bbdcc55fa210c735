#pragma once

#include "features/templates/client/sections/tsdelement.h"

/// A rectangle, square, rounded box, ellipse or circle.
class TSDShape : public TSDElement
{
public:
    TChildControl kind() const override { return ctShape; }
    QString className() const override { return QStringLiteral("TSDShape"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDShape>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    int ShapeType = 0;
    qint32 BrushColor = clWhite;
    int BrushStyle = 0;
    qint32 PenColor = clBlack;
    /// Written but never read back: a loaded shape keeps the mode it was created with.
    int PenMode = 4;
    int PenStyle = 0;
    int PenWidth = 1;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
};
