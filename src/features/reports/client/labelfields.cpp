/*
 * Label layout text is converted here between the form a user sees and the form that is stored,
 * and the fixed lists and colours of a layout are kept here. Both conversions walk the same table
 * of display and stored token pairs, one from left to right and the other back, so a pair added
 * once works both ways. The captions passed in decide how the address tokens look, so text has to
 * be converted with the captions it was typed with. The colour functions translate between names,
 * colour references with red in the low byte, and RGB values.
 */
#include "features/reports/client/labelfields.h"

#include "util/lookupstring.h"

#include <array>
#include <utility>

LabelCaptions LabelCaptions::Current()
{
    LabelCaptions captions;
    // Each lookup is handed the struct's own English caption along with the key, and its answer
    // replaces that caption.
    captions.city = LookupString(QStringLiteral("TEXT_CITY"), captions.city);
    captions.state = LookupString(QStringLiteral("TEXT_STATE"), captions.state);
    captions.zipCode = LookupString(QStringLiteral("TEXT_ZIPCODE"), captions.zipCode);
    return captions;
}

namespace LabelFields {

namespace {

using TokenPair = std::pair<QString, QString>; // display, stored

// Each token carries both braces, so a short one cannot match inside a longer one: "{City}" is not
// found in "{Traveler/Contact City}". Tokens without a pair, such as "{Phone}", are stored exactly
// as they are shown. With the English captions the city, state and zip code pairs map to
// themselves, but the barcode pair still turns "{Zip Code Barcode}" into "{Zip Barcode}".
QList<TokenPair> tokenPairs(const LabelCaptions &c)
{
    const QString tc = QStringLiteral("{Traveler/Contact ");
    return {
        {u'{' + c.city + u'}', QStringLiteral("{City}")},
        {u'{' + c.state + u'}', QStringLiteral("{State}")},
        {u'{' + c.zipCode + u'}', QStringLiteral("{Zip Code}")},
        {ZipBarcodeToken(c), QStringLiteral("{Zip Barcode}")},
        {tc + c.city + u'}', QStringLiteral("{Traveler/Contact City}")},
        {tc + c.state + u'}', QStringLiteral("{Traveler/Contact State}")},
        {tc + c.zipCode + u'}', QStringLiteral("{Traveler/Contact Zip Code}")},
        {QStringLiteral("{Traveler/Contact Courtesy Title}"), QStringLiteral("{Fam/Emp Courtesy Title}")},
        {QStringLiteral("{Traveler/Contact Last Name}"), QStringLiteral("{Fam/Emp Last Name}")},
        {QStringLiteral("{Traveler/Contact First Name}"), QStringLiteral("{Fam/Emp First Name}")},
        {QStringLiteral("{Traveler/Contact Middle Initial}"), QStringLiteral("{Fam/Emp Middle Initial}")},
        {QStringLiteral("{Traveler/Contact Middle Name}"), QStringLiteral("{Fam/Emp Middle Name}")},
        {QStringLiteral("{Traveler/Contact Salutation}"), QStringLiteral("{Fam/Emp Salutation}")},
        {QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact First Name}"),
         QStringLiteral("{Fam/Emp Salutation | Fam/Emp First Name}")},
        {QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact Courtesy Title Last Name}"),
         QStringLiteral("{Fam/Emp Salutation | Fam/Emp Courtesy Title Last Name}")},
        {QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact Name}"),
         QStringLiteral("{Fam/Emp Salutation | Fam/Emp Name}")},
        {QStringLiteral("{Traveler Department}"), QStringLiteral("{Emp Department}")},
    };
}

struct NamedColor
{
    const char *name;
    quint32 value;
};

// The values have blue in the high byte and red in the low one, so clRed is 0x0000FF. No value
// occurs twice, which lets a name survive the way to its colour and back.
constexpr std::array<NamedColor, 16> Colors{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clLtGray", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
}};

} // namespace

QString ZipBarcodeToken(const LabelCaptions &captions)
{
    return u'{' + captions.zipCode + QStringLiteral(" Barcode}");
}

// The pairs are applied one after another to the same text. With the city caption "Ville",
// "{ville}, {Phone}" becomes "{City}, {Phone}": the case of the typed token is lost and the rest
// stays.
QString ToStoredLabelFields(const QString &display, const LabelCaptions &captions)
{
    QString text = display;
    for (const TokenPair &pair : tokenPairs(captions))
        text.replace(pair.first, pair.second, Qt::CaseInsensitive);
    return text;
}

QString ToDisplayLabelFields(const QString &stored, const LabelCaptions &captions)
{
    QString text = stored;
    for (const TokenPair &pair : tokenPairs(captions))
        text.replace(pair.second, pair.first, Qt::CaseInsensitive);
    return text;
}

// Each token built from a caption here also has a pair in tokenPairs, so an inserted token gets
// its fixed name when the layout is stored.
QStringList InsertTokens(const LabelCaptions &c)
{
    const QString tc = QStringLiteral("{Traveler/Contact ");
    return {QStringLiteral("{Courtesy Title}"), QStringLiteral("{Name}"), QStringLiteral("{First Name}"),
            QStringLiteral("{Middle Initial}"), QStringLiteral("{Middle Name}"), QStringLiteral("{Last Name}"),
            QStringLiteral("{Company Name}"), QStringLiteral("{Salutation}"), QStringLiteral("{Salutation | First Name}"),
            QStringLiteral("{Salutation | Courtesy Title Last Name}"), QStringLiteral("{Salutation | Name}"),
            QStringLiteral("{Agent Name}"), QStringLiteral("{Additional Name}"), QStringLiteral("{Address Line 1}"),
            QStringLiteral("{Address Line 2}"), QStringLiteral("{Apt/Suite}"), u'{' + c.city + u'}',
            u'{' + c.state + u'}', u'{' + c.zipCode + u'}', QStringLiteral("{Country}"), QStringLiteral("{Phone}"),
            QStringLiteral("{Fax}"), QStringLiteral("{E-mail}"), ZipBarcodeToken(c),
            QStringLiteral("{Traveler/Contact Courtesy Title}"), QStringLiteral("{Traveler/Contact Last Name}"),
            QStringLiteral("{Traveler/Contact First Name}"), QStringLiteral("{Traveler/Contact Middle Initial}"),
            QStringLiteral("{Traveler/Contact Middle Name}"), QStringLiteral("{Traveler/Contact Salutation}"),
            QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact First Name}"),
            QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact Courtesy Title Last Name}"),
            QStringLiteral("{Traveler/Contact Salutation | Traveler/Contact Name}"),
            QStringLiteral("{Traveler Department}"), QStringLiteral("{Traveler/Contact Address Line 1}"),
            QStringLiteral("{Traveler/Contact Address Line 2}"), QStringLiteral("{Traveler/Contact Apt/Suite}"),
            tc + c.city + u'}', tc + c.state + u'}', tc + c.zipCode + u'}', QStringLiteral("{Traveler/Contact Country}")};
}

QStringList AddressChoices()
{
    // The order is part of the stored data, and LabelRun::AddressTypeCode switches on the same
    // numbers: "Bill To Only" is third, is stored as 3 and gives the code "2". Reordering would
    // change what existing layouts mean.
    return {QStringLiteral("Primary (Secondary if in date range)"), QStringLiteral("Primary Only"),
            QStringLiteral("Bill To Only"), QStringLiteral("Ship To Only"), QStringLiteral("Alternate Only")};
}

QStringList LabelShapes()
{
    // LabelSheet reads 0 as the round rectangle, 1 as the rectangle and other values as round, so
    // this order must stay.
    return {QStringLiteral("Round Rectangle"), QStringLiteral("Rectangle"), QStringLiteral("Round")};
}

QString LabelColorToName(quint32 color)
{
    // Only an exact value matches; no nearest colour is looked for, so 0x000081 gives "clBlack"
    // and not "clMaroon".
    for (const NamedColor &entry : Colors) {
        if (entry.value == color)
            return QLatin1String(entry.name);
    }
    return QStringLiteral("clBlack");
}

quint32 LabelNameToColor(const QString &name)
{
    for (const NamedColor &entry : Colors) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return 0;
}

quint32 ColorRefToRgb(quint32 color)
{
    // Swaps the low and the third byte, keeps the middle one and drops the top byte: clMaroon,
    // 0x000080, becomes 0x800000.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

quint32 RgbToColorRef(quint32 rgb)
{
    // Swapping the two bytes again undoes the first swap, so one function serves both directions.
    return ColorRefToRgb(rgb);
}

} // namespace LabelFields
