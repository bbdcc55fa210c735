/*
 * Turns stored codes into display texts and converts codes to and from positions in choice lists.
 * Runs of consecutive codes are looked up in tables through textAt, which checks the bounds and
 * translates at the time of the call; other codes go through a switch or string comparisons. The
 * card type and travel category conversions use one order array per list for both directions,
 * which keeps them in step. Some functions take a fallback text and hand it back for a code they
 * don't know.
 */
#include "util/displaytexts.h"

#include "util/lookupstring.h"

#include <QCoreApplication>

#include <array>

namespace {

QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// The text at `index` of a table of untranslated texts, translated; empty
// outside the table.
template<std::size_t N>
QString textAt(const char *context, const std::array<const char *, N> &texts, int index)
{
    // The sign is tested before the cast, since a negative int would turn into a huge std::size_t.
    // Callers whose codes start at 1 pass code - 1 and rely on this to get an empty text for code
    // 0.
    if (index < 0 || std::size_t(index) >= N)
        return {};
    return translated(context, texts[std::size_t(index)]);
}

// Returns the first match, so the values in a list must be distinct for valueAt to undo it.
template<std::size_t N>
int positionOf(const std::array<int, N> &list, int value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == value)
            return int(i);
    }
    return -1;
}

// The inverse of positionOf; -1 can mark an index outside the list because the lists hold no
// negative codes.
template<std::size_t N>
int valueAt(const std::array<int, N> &list, int index)
{
    return index >= 0 && std::size_t(index) < N ? list[std::size_t(index)] : -1;
}

// Stored card types in the order of the card type list.
constexpr std::array<int, 7> cardTypeList = {0, 1, 2, 3, 5, 4, 7};

// Travel categories in the order of the category lists.
constexpr std::array<int, 10> travelCategoryList = {1, 2, 3, 4, 8, 10, 6, 5, 9, 7};

} // namespace

namespace Display_Activity {

QString ActivityTypeLetter(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("R");
    case 1:
        return QStringLiteral("N");
    case 2:
        return QStringLiteral("M");
    default:
        return {};
    }
}

QString PriorityText(int priority)
{
    // QT_TRANSLATE_NOOP leaves the plain literal in the table and marks it for translation under
    // this context, which must match the one passed to textAt. The order of the entries is the
    // mapping.
    static constexpr std::array<const char *, 3> texts = {
        QT_TRANSLATE_NOOP("Display_Activity", "High"),
        QT_TRANSLATE_NOOP("Display_Activity", "Medium"),
        QT_TRANSLATE_NOOP("Display_Activity", "Low")};
    return textAt("Display_Activity", texts, priority);
}

QString YesNoText(const QString &value)
{
    static constexpr std::array<const char *, 2> texts = {
        QT_TRANSLATE_NOOP("Display_Activity", "No"), QT_TRANSLATE_NOOP("Display_Activity", "Yes")};
    bool ok = false;
    // toInt gives 0 for text that is not a number, so without ok an empty value would read as
    // "No".
    const int number = value.toInt(&ok);
    return ok ? textAt("Display_Activity", texts, number) : QString();
}

QString BoolToYN(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace Display_Activity

namespace Display_Cardtype {

// Positions 4 and 5 hold types 5 and 4, and position 6 holds type 7, so an index can't stand in
// for the stored type.
int CardTypeFromIndex(int index)
{
    return valueAt(cardTypeList, index);
}

int CardTypeToIndex(int cardType)
{
    return positionOf(cardTypeList, cardType);
}

} // namespace Display_Cardtype

namespace Display_Communication {

QString CommunicationTypeText(int type, int kind)
{
    static constexpr std::array<const char *, 4> types = {
        QT_TRANSLATE_NOOP("Display_Communication", "FAX"),
        QT_TRANSLATE_NOOP("Display_Communication", "Phone"),
        QT_TRANSLATE_NOOP("Display_Communication", "E-mail"),
        QT_TRANSLATE_NOOP("Display_Communication", "Web Site")};
    static constexpr std::array<const char *, 4> socialMedia = {"Facebook", "Twitter", "LinkedIn",
                                                                "Google+"};
    // Type 5 would be index 4 in the table above and out of range, so it is handled first. Its
    // kinds start at 1: kind 2 reads entry 1. For other types kind is ignored.
    if (type == 5)
        return kind >= 1 && kind <= 4 ? QString::fromLatin1(socialMedia[std::size_t(kind - 1)])
                                      : QString();
    return textAt("Display_Communication", types, type - 1);
}

} // namespace Display_Communication

namespace Display_Rescardreservation {

QString DepositFieldCaption(const QString &fieldName)
{
    // Translatable so that a translation may give the deposit fields other names.
    if (fieldName == QLatin1String("PAY1TAMT"))
        return translated("Display_Rescardreservation", "DEPOSITAMT");
    if (fieldName == QLatin1String("PAY1PAYMETHOD_LINKNO"))
        return translated("Display_Rescardreservation", "DEPOSITFOP");
    if (fieldName == QLatin1String("PAY1CHECKCCNO"))
        return translated("Display_Rescardreservation", "DEPOSITCHECKCCNO");
    return fieldName;
}

QString BookingStatusText(int status, const QString &current)
{
    switch (status) {
    case 1: return translated("Display_Rescardreservation", "Quoted");
    case 2: return translated("Display_Rescardreservation", "Confirmed");
    case 3: return translated("Display_Rescardreservation", "Cancelled");
    default: return current;
    }
}

QString FormOfPaymentText(int method, const QString &current)
{
    switch (method) {
    case 0: return translated("Display_Rescardreservation", "Voucher");
    case 1: return translated("Display_Rescardreservation", "Cash");
    case 2: return LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), translated("Display_Rescardreservation", "Check"));
    case 3: return translated("Display_Rescardreservation", "Credit Card");
    // Spelled out so that 4 and 7 give an empty text; through the default they would return
    // current.
    case 4: return {};
    case 5: return translated("Display_Rescardreservation", "CC Merchant");
    case 6: return translated("Display_Rescardreservation", "Debit Card");
    case 7: return {};
    default: return current;
    }
}

} // namespace Display_Rescardreservation

namespace Display_Invoice {

// The comparison is case-sensitive, so "c" counts as unknown and returns current.
QString PayStatusText(const QString &status, const QString &current)
{
    if (status == QLatin1String("C"))
        return translated("Display_Invoice", "Closed");
    if (status == QLatin1String("O"))
        return LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open"));
    if (status == QLatin1String("V"))
        return translated("Display_Invoice", "Voided");
    if (status == QLatin1String("N"))
        return translated("Display_Invoice", "N/A");
    return current;
}

// The letters have their own meaning here: "O" is "Spoiled" and "V" is "Voucher", where
// PayStatusText reads them as open and voided.
QString InvoiceTypeText(const QString &invoiceType)
{
    if (invoiceType == QLatin1String("A"))
        return translated("Display_Invoice", "Adjustment");
    if (invoiceType == QLatin1String("O"))
        return translated("Display_Invoice", "Spoiled");
    if (invoiceType == QLatin1String("R"))
        return translated("Display_Invoice", "Refund");
    if (invoiceType == QLatin1String("S"))
        return translated("Display_Invoice", "Sale");
    if (invoiceType == QLatin1String("V"))
        return translated("Display_Invoice", "Voucher");
    return {};
}

} // namespace Display_Invoice

namespace Display_Travelcategory {

QString TravelCategoryText(int category)
{
    static constexpr std::array<const char *, 10> texts = {
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Air"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Hotel"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Car"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Cruise"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Tour"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Rail"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Transportation"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Insurance"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Service Fee"),
        QT_TRANSLATE_NOOP("Display_Travelcategory", "Miscellaneous")};
    // Categories start at 1 and the table at 0: category 8 reads entry 7, "Insurance".
    return textAt("Display_Travelcategory", texts, category - 1);
}

// The position differs from the category: 8 gives 4 and 7 gives 9.
int TravelCategoryToIndex(int category)
{
    return positionOf(travelCategoryList, category);
}

int TravelCategoryFromIndex(int index)
{
    return valueAt(travelCategoryList, index);
}

} // namespace Display_Travelcategory
