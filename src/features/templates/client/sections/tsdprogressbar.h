#pragma once

#include "features/templates/client/sections/tsdelement.h"

#include <array>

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

    /// The statistic the bar names; nothing computes one, so its percent is always 0.
    int GetProgressPercent() const { return 0; }

    /// The nine statistics, in the order the designer offers them.
    struct Statistic
    {
        const char *caption;
        const char *key;
    };
    static const std::array<Statistic, 9> &Statistics();

    enum Style { bsTraditional = 0, bsLED = 1, bsGradient = 2 };

    QString ProgressName = QStringLiteral("PERPROFADDRESS");
    bool ShowPercent = true;
    /// Kept on the element only: the saved form leaves it out.
    bool ThemeAware = true;
    /// Written but never read back: a loaded bar shows the percent it is created with.
    int Percent = 50;
    int BarStyle = bsGradient;
    int Orientation = 0;
    /// 3 is the horizontal centre gradient.
    int GradientDirection = 3;
    qint32 BarColor = qint32(0xF0CAA6);
    qint32 BarColorStop = qint32(0xFF00000Du);
    int NumSegments = 30;
    qint32 BackColor = clWhite;
    qint32 BackColorStop = qint32(0xFF00000Fu);
    /// 4 is the lowered frame.
    int BorderOuter = 4;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
};
