/*
 * Turns codes, counts and amounts in hundredths into the short texts that trip documents are put
 * together from. Captions come from one table indexed by the Caption enum, and the caption and
 * count functions switch on the same chargedAs codes, so that a count and its caption agree.
 * Amounts are formatted by money and then filled up by PadText into fixed-width cells. Nothing
 * here keeps state, so the functions may be called in any order.
 */
#include "features/documents/client/itinerarytexts.h"

#include "features/reports/client/invoiceprintfuncs.h"

#include <QLocale>
#include <QStringList>

#include <array>

namespace ItineraryTexts {

namespace {

// One caption in its three languages. Text decodes the strings as UTF-8, so accented letters must
// reach it in that encoding.
struct Texts
{
    const char *english;
    const char *french;
    const char *spanish;
};

// In the order of Caption.
constexpr std::array<Texts, 18> captions = {{
    {"Pricing", "Tarif", "Pricing"},
    {"Base", "Base", "Tarifa"},
    {"Tax", "Taxe", "Impuestos"},
    {"Tax", "Taxe", "Impuesto"},
    {"Total", "Total", "Total"},
    {"Total Base", "Total Base", "Total Base"},
    {"Total Tax ", "Taxe total", "Total de Im"},
    {"Grand Total ", "Grand total ", "Total "},
    {"Reservation", "R\u00e9servation", "Reservacion"},
    {"Amount Details", "D\u00e9tails des montants", "Cantidad Detallada"},
    {"No. of Units: ", "Nbr.d'unit\u00e9s: ", "Num. de Unidades: "},
    {"No. of Travelers", "Nbre.de Voyageurs", "Num. de Viajeros"},
    {"No. of Days", "Nbr.jours", "Num. de Dias"},
    {"No. of Nights", "Nbr.nuits", "Num. de Noches"},
    {"No. of Rooms", "Nbr.de chambres", "Num. de Habitaciones"},
    {"No. of Cars", "Nbr.de voitures", "Num. de Vehiculos"},
    {"No. of Cabins", "Nbr.de cabines", "Num. de Cabinas"},
    {"No. of Policies", "Nbre.de polices", "Num. de Polizas"},
}};

QString money(qint64 cents)
{
    return InvoicePrintFuncs::FormatCentsAmount(cents);
}

} // namespace

QString Text(Caption caption, int lang)
{
    // The enum value is the row number and is not checked: a caption added to the enum needs its
    // row at the same position in the table, or later captions show the wrong text.
    const Texts &texts = captions[size_t(caption)];
    return QString::fromUtf8(lang == 2 ? texts.french : lang == 3 ? texts.spanish : texts.english);
}

QString QuantityCaption(int chargedAs, int category, int lang)
{
    switch (chargedAs) {
    case 1:
        return Text(category == 1 || category == 2 ? Caption::Nights : Caption::Days, lang);
    case 2:
        switch (category) {
        case 1: return Text(Caption::Rooms, lang);
        case 2: return Text(Caption::Cars, lang);
        case 3: return Text(Caption::Cabins, lang);
        case 4: return Text(Caption::Policies, lang);
        default: return Text(Caption::Units, lang);
        }
    case 3:
        return Text(Caption::Travelers, lang);
    default:
        return {};
    }
}

qint64 QuantityCount(int chargedAs, qint64 duration, qint64 units, qint64 travelers)
{
    switch (chargedAs) {
    case 1: return duration;
    case 2: return units;
    case 3: return travelers;
    default: return 0;
    }
}

qint64 SelectQuantity(int chargedAs, qint64 duration, qint64 units, qint64 travelers)
{
    // The floor of 1 keeps the result usable as a factor: 3 units give 3, while 0 units or an
    // unknown code (count 0) give 1.
    return std::max<qint64>(1, QuantityCount(chargedAs, duration, units, travelers));
}

QString GroupedQuantityCaption(int chargedAs, int category)
{
    QString caption;
    if (chargedAs == 1)
        caption = category == 1 ? QStringLiteral("No. of Nights") : QStringLiteral("No. of Days");
    else if (chargedAs == 2)
        caption = category == 1   ? QStringLiteral("No. of Rooms")
            : category == 2       ? QStringLiteral("No. of Cars")
            : category == 3       ? QStringLiteral("No. of Cabins")
            : category == 4       ? QStringLiteral("No. of Policies")
                                  : QStringLiteral("No. of Units: ");
    else if (chargedAs == 3)
        caption = QStringLiteral("No. of Travelers");
    // The prefix goes only before a caption that was found, so an unknown code gives an empty text
    // and not a lone " x ".
    return caption.isEmpty() ? caption : QStringLiteral(" x ") + caption;
}

QString CountPhrase(qint64 count, const QString &singular, const QString &plural)
{
    if (count <= 0)
        return {};
    // The closing blank lets two phrases be joined directly. With "night" and "nights", 1 gives "1
    // night. " and 3 gives "3 nights. ".
    return QString::number(count) + u' ' + (count == 1 ? singular : plural) + QStringLiteral(". ");
}

QString PadText(const QString &text, int width, bool padLeft)
{
    if (text.size() >= width)
        return text;
    // A text of 6 characters at width 10 gets 4 blanks. The limit of 56 wins over the width: an
    // empty text at width 80 comes out 56 long.
    const QString blanks(std::min<qsizetype>(56, width - text.size()), u' ');
    return padLeft ? blanks + text : text + blanks;
}

QString PadTime(const QString &text, const QString &friday)
{
    // This test comes before the length test, because the translated name gets the wider cell
    // however short it is.
    if (text == friday)
        return PadText(text, 14, false);
    if (text.size() > 11)
        return text;
    return PadText(text, 12, false);
}

QString SignedAmount(qint64 cents)
{
    // The closing parenthesis and the blank take up the same place, so the digits of minus and
    // plus rows line up: "12.50" becomes "   (12.50)" or "    12.50 ".
    const QString text = cents < 0 ? u'(' + money(-cents) + u')' : money(cents) + u' ';
    return PadText(text, 10, true);
}

QString TotalAmount(qint64 cents)
{
    return PadText(money(cents) + u' ', 10, true);
}

QString QuantityCell(qint64 qtyHundredths)
{
    // Whole quantities follow the default locale's digit grouping, so 123400 reads "x 1,234" in US
    // English.
    if (qtyHundredths % 100 == 0)
        return QStringLiteral("x ") + QLocale().toString(qtyHundredths / 100);
    return QStringLiteral("x ") + money(qtyHundredths);
}

QString DurationPhrase(const QString &flightLength)
{
    // A length whose hours or minutes are no number gives no duration at all.
    const auto isNumber = [](const QString &part) {
        // toInt answers 0 both for "0" and for a text that is no number; only the flag tells them
        // apart.
        bool read = false;
        part.trimmed().toInt(&read);
        return read;
    };
    const QStringList parts = flightLength.trimmed().split(u':');
    // "2:05:00" has three parts and ":" has two empty ones, so both end here. "00:00" passes and
    // is left to FormatDurationText.
    if (parts.size() != 2 || !isNumber(parts[0]) || !isNumber(parts[1]))
        return {};
    return InvoicePrintFuncs::FormatDurationText(flightLength, 1);
}

} // namespace ItineraryTexts
