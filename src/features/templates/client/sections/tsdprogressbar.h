#pragma once

#include "features/templates/client/sections/tsdelement.h"

/// A progress bar; it places itself by pixels only.
class TSDProgressBar : public TSDElement
{
public:
    TSDProgressBar() { IndexNo = 0; }
    TChildControl kind() const override { return ctProgressBar; }
    QString className() const override { return QStringLiteral("TSDProgressBar"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDProgressBar>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    /// Progress bars are left out of the clipboard text.
    void WriteComponentText(const QString &, QStringList &) const override {}

    QString ProgressName;
    bool ShowPercent = true;
    /// Written but never read back: the percent comes from the data shown.
    int Percent = 0;
    int BarStyle = 0;
    int Orientation = 0;
    int GradientDirection = 0;
    qint32 BarColor = 0xFF0000;
    qint32 BarColorStop = 0xFF0000;
    int NumSegments = 10;
    qint32 BackColor = clWhite;
    qint32 BackColorStop = clWhite;
    int BorderOuter = 0;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
};
