/*
 * Saves a progress bar's settings as key lines, reads them back, and supplies the fixed table of
 * statistics a bar can name. Each setting has its own key and readKey changes only the field that
 * key belongs to, so lines may come in any order and a missing one leaves the field as it was.
 */
#include "features/templates/client/sections/tsdprogressbar.h"

using namespace SectionDesigner;

void TSDProgressBar::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    // The extra false sets this call apart from those of the list view, text and shape blocks, in
    // keeping with a bar that is placed by pixels alone.
    writePositions(list, h, v, false);
    addQuoted(list, u"ProgressName", ProgressName);
    addFlag(list, QStringLiteral("ProgShowPercnt"), ShowPercent);
    addLine(list, QStringLiteral("ProgPercent"), Percent);
    addLine(list, QStringLiteral("ProgBarStyle"), BarStyle);
    addLine(list, QStringLiteral("ProgOrientation"), Orientation);
    addLine(list, QStringLiteral("ProgGradDir"), GradientDirection);
    addLine(list, QStringLiteral("ProgBarColor"), BarColor);
    // Colours are signed 32-bit numbers, so a value with the top bit set is negative: the default
    // stop colour 0xFF00000D is -16777203.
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
    if (isKey(key, "PROGRESSNAME"))
        ProgressName = UnquoteText(value);
    else if (isKey(key, "PROGSHOWPERCNT"))
        ShowPercent = TextToBool(value);
    else if (isKey(key, "PROGBARSTYLE"))
        BarStyle = TextToInt(value);
    else if (isKey(key, "PROGORIENTATION"))
        Orientation = TextToInt(value);
    else if (isKey(key, "PROGGRADDIR"))
        GradientDirection = TextToInt(value);
    else if (isKey(key, "PROGBARCOLOR"))
        BarColor = TextToInt(value);
    else if (isKey(key, "PROGBARCOLORSTOP"))
        BarColorStop = TextToInt(value);
    else if (isKey(key, "PROGSEGNO"))
        NumSegments = TextToInt(value);
    else if (isKey(key, "PROGBACKCOLOR"))
        BackColor = TextToInt(value);
    else if (isKey(key, "PROGBACKCOLORSTOP"))
        BackColorStop = TextToInt(value);
    else if (isKey(key, "PROGBORDEROUTER"))
        BorderOuter = TextToInt(value);
    else if (isKey(key, "TAG"))
        Tag = TextToInt(value);
    else if (isKey(key, "INDEXNO"))
        IndexNo = TextToInt(value);
}

const std::array<TSDProgressBar::Statistic, 9> &TSDProgressBar::Statistics()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls. The size is part of the return type: a new entry needs the 9 changed here and
    // in the header. The keys are what ProgressName holds, its default being the second one, so
    // renaming a key leaves saved bars with a name the table no longer has.
    static const std::array<Statistic, 9> statistics = {{
        {"Average Rate of Growth Per Week", "AVEGROWTHPERWEEK"},
        {"% of Profiles with complete address", "PERPROFADDRESS"},
        {"% of Profiles with email", "PERPROFEMAIL"},
        {"% of Profiles with marketable email", "PERPROFMARKETEMAIL"},
        {"% of Profiles with at least 2 marketing codes", "PERPROF2MARKETCODE"},
        {"% of Profiles with Res Cards", "PERPROFRESCARDS"},
        {"% of Profiles with Invoices", "PERPROFINVOICES"},
        {"% of Profiles with Mailers", "PERPROFMAILERS"},
        {"% of Profiles with Reminders", "PERPROFREMINDERS"},
    }};
    return statistics;
}
