#include "features/templates/client/sections/tsdprogressbar.h"

using namespace SectionDesigner;

void TSDProgressBar::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    writePositions(list, h, v, false);
    addQuoted(list, u"ProgressName", ProgressName);
    addFlag(list, QStringLiteral("ProgShowPercnt"), ShowPercent);
    addLine(list, QStringLiteral("ProgPercent"), Percent);
    addLine(list, QStringLiteral("ProgBarStyle"), BarStyle);
    addLine(list, QStringLiteral("ProgOrientation"), Orientation);
    addLine(list, QStringLiteral("ProgGradDir"), GradientDirection);
    addLine(list, QStringLiteral("ProgBarColor"), BarColor);
    addLine(list, QStringLiteral("ProgBarColorStop"), BarColorStop);
    addLine(list, QStringLiteral("ProgSegNo"), NumSegments);
    addLine(list, QStringLiteral("ProgBackColor"), BackColor);
    addLine(list, QStringLiteral("ProgBackColorStop"), BackColorStop);
    addLine(list, QStringLiteral("ProgBorderOuter"), BorderOuter);
    addLine(list, QStringLiteral("Tag"), Tag);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

void TSDProgressBar::readKey(QStringView key, QStringView value, const SectionLines &, int &)
{
    if (key == QLatin1String("PROGRESSNAME"))
        ProgressName = UnquoteText(value);
    else if (key == QLatin1String("PROGSHOWPERCNT"))
        ShowPercent = TextToBool(value);
    else if (key == QLatin1String("PROGBARSTYLE"))
        BarStyle = TextToInt(value);
    else if (key == QLatin1String("PROGORIENTATION"))
        Orientation = TextToInt(value);
    else if (key == QLatin1String("PROGGRADDIR"))
        GradientDirection = TextToInt(value);
    else if (key == QLatin1String("PROGBARCOLOR"))
        BarColor = TextToInt(value);
    else if (key == QLatin1String("PROGBARCOLORSTOP"))
        BarColorStop = TextToInt(value);
    else if (key == QLatin1String("PROGSEGNO"))
        NumSegments = TextToInt(value);
    else if (key == QLatin1String("PROGBACKCOLOR"))
        BackColor = TextToInt(value);
    else if (key == QLatin1String("PROGBACKCOLORSTOP"))
        BackColorStop = TextToInt(value);
    else if (key == QLatin1String("PROGBORDEROUTER"))
        BorderOuter = TextToInt(value);
    else if (key == QLatin1String("TAG"))
        Tag = TextToInt(value);
    else if (key == QLatin1String("INDEXNO"))
        IndexNo = TextToInt(value);
}
