#include "features/rescards/client/rescardfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardinvoicerecords.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "util/displaytexts.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

ResCardFuncs::TextLookup &textLookup()
{
    static ResCardFuncs::TextLookup lookup;
    return lookup;
}

QString funcsText(const char *text)
{
    return QCoreApplication::translate("ResCardFuncs", text);
}

QString lookUp(const char *key, const QString &defaultText)
{
    const auto &lookup = textLookup();
    return lookup ? lookup(QString::fromLatin1(key), defaultText) : defaultText;
}

struct KeyedCaption
{
    const char *input;
    const char *key;
    const char *defaultText; ///< null: the input is the default
};

QString keyedCaption(const QString &input, const KeyedCaption *table, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (input == QLatin1String(table[i].input))
            return lookUp(table[i].key, table[i].defaultText ? funcsText(table[i].defaultText) : input);
    return input;
}

int paymentNumber(const QString &number)
{
    bool ok = false;
    const int value = number.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(funcsText("'%1' is not a valid integer value").arg(number));
    return value;
}

int countOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

enum QuantityLabel { Units, Travelers, Days, Nights, Cars, Cabins, Rooms, Policies };

// English, French, Spanish, as printed on the documents.
const std::array<std::array<const char *, 3>, 8> quantityLabels = {{
    {"No. of Units: ", "Nbr.d'unités: ", "Num. de Unidades: "},
    {"No. of Travelers", "Nbre.de Travelers", "Num. de Viajeros"},
    {"No. of Days", "Nbr.jours", "Num. de Dias"},
    {"No. of Nights", "Nbr.nuits", "Num. de Noches"},
    {"No. of Cars", "Nbr.de voitures", "Num. de Vehiculos"},
    {"No. of Cabins", "Nbr.de cabines", "Numero de cabinas"},
    {"No. of Rooms", "Nbr.de chambres", "Num. de Habitaciones"},
    {"No. of Policies", "Nbre.de polices", "Numero de polizas"},
}};

QString quantityLabel(QuantityLabel label, int language)
{
    const int column = (language >= 1 && language <= 3) ? language - 1 : 0;
    return QString::fromUtf8(quantityLabels[std::size_t(label)][std::size_t(column)]);
}

void appendRemarks(DataSet &rows, const char *type, std::vector<TResCardInvoiceRemark> &remarks)
{
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude).asString() != QLatin1String("Y"))
            continue;
        TResCardInvoiceRemark remark;
        remark.RemarkType = QString::fromLatin1(type);
        remark.ProfileNo = rows.fieldByName(SettingsTables::ItinInvRemarksCols::Profile_LinkNo).asLargeInt();
        remark.Remarks = rows.fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).asString();
        remarks.push_back(std::move(remark));
    }
}

} // namespace

namespace ResCardFuncs {

void SetTextLookup(TextLookup lookup)
{
    textLookup() = std::move(lookup);
}

QString TravelTypeResCaption(const QString &travelType)
{
    static const KeyedCaption table[] = {
        {"Air", "AIRRESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Air Reservation")},
        {"Rail", "RAILRESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Rail Reservation")},
        {"Hotel", "HOTELRESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Hotel Reservation")},
        {"Car", "CARRESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Car Reservation")},
        {"Transportation", "TRANSPORESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Transportation Reservation")},
        {"Cruise", "CRUISERESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Cruise Reservation")},
        {"Tour", "TOURRESTEXT", QT_TRANSLATE_NOOP("ResCardFuncs", "Tour Reservation")},
    };
    return keyedCaption(travelType, table, std::size(table));
}

QString TravelTypeDescCaption(const QString &travelType)
{
    static const KeyedCaption table[] = {
        {"Flights", "AIRDESC_TEXT", nullptr},       {"Air", "AIR_TEXT", nullptr},
        {"Rail", "RAILDESC_TEXT", nullptr},         {"Hotel", "HOTELDESC_TEXT", nullptr},
        {"Car", "CARDESC_TEXT", nullptr},           {"Transportation", "TRANSPORATION_TEXT", nullptr},
        {"Cruise", "CRUISEDESC_TEXT", nullptr},     {"Insurance", "INSURANCEDESC_TEXT", nullptr},
        {"Miscellaneous", "MISCDESC_TEXT", nullptr}, {"Tour", "TOURDESC_TEXT", nullptr},
        {"Service Fee", "SERVICEFEE_TEXT", nullptr},
    };
    return keyedCaption(travelType, table, std::size(table));
}

QString FeeCaption(const QString &fee)
{
    static const KeyedCaption table[] = {
        {"Service Fee", "SERVICEFEE_TEXT", nullptr},
        {"Agency Fee", "AGENCYFEE_TEXT", nullptr},
    };
    return keyedCaption(fee, table, std::size(table));
}

QString ResStatusCaption(int status)
{
    return Display_Rescardreservation::BookingStatusText(status);
}

void RescardStatusCaption(int status, QString &caption)
{
    switch (status) {
    case 0: caption = funcsText("Active"); break;
    case 1: caption = funcsText("Departed"); break;
    case 2: caption = funcsText("Cancelled"); break;
    default: break;
    }
}

QString TravelCategoryCaption(int category)
{
    static const char *const captions[] = {
        QT_TRANSLATE_NOOP("ResCardFuncs", "Air"),        QT_TRANSLATE_NOOP("ResCardFuncs", "Hotel"),
        QT_TRANSLATE_NOOP("ResCardFuncs", "Car"),        QT_TRANSLATE_NOOP("ResCardFuncs", "Cruise"),
        QT_TRANSLATE_NOOP("ResCardFuncs", "Tour"),       QT_TRANSLATE_NOOP("ResCardFuncs", "Rail"),
        QT_TRANSLATE_NOOP("ResCardFuncs", "Transportation"), QT_TRANSLATE_NOOP("ResCardFuncs", "Insurance"),
        QT_TRANSLATE_NOOP("ResCardFuncs", "Service Fee"), QT_TRANSLATE_NOOP("ResCardFuncs", "Miscellaneous"),
    };
    return (category >= 1 && category <= 10) ? funcsText(captions[category - 1]) : QString();
}

void FormOfPaymentCaption(const QString &number, QString &caption)
{
    if (number.isEmpty()) {
        caption.clear();
        return;
    }
    caption = Display_Rescardreservation::FormOfPaymentText(paymentNumber(number), caption);
}

void PayMethodCaption(const QString &number, QString &caption)
{
    if (number.isEmpty()) {
        caption.clear();
        return;
    }
    switch (paymentNumber(number)) {
    case 0: caption = funcsText("Voucher"); break;
    case 1: caption = funcsText("Cash"); break;
    case 2: caption = lookUp("TEXTPAYMETHOD_CHECK", funcsText("Check")); break;
    case 3: caption = funcsText("Credit Card"); break;
    case 4: caption = funcsText("Other"); break;
    case 5: caption = funcsText("CC Merchant"); break;
    case 6: caption = funcsText("EFT"); break;
    case 7: caption = funcsText("ACH"); break;
    default: break;
    }
}

QString CurrencySign(TCountryCodeType country)
{
    return (country == TCountryCodeType::Ver_UK || country == TCountryCodeType::Ver_AMEA) ? QStringLiteral(" ")
                                                                                           : QStringLiteral("$");
}

int SelectQuantity(int kind, int q1, int q2, int q3)
{
    switch (kind) {
    case 1: return qMax(q1, 1);
    case 2: return qMax(q2, 1);
    case 3: return qMax(q3, 1);
    default: return 1;
    }
}

void ChargedAsLabel(int &quantity, QString &label, int travelCategory, const QString &noOfPax,
                    const QString &noOfUnits, const QString &duration, const QString &chargedAs, int language)
{
    const QString blank = QStringLiteral(" ");
    switch (countOf(chargedAs)) {
    case 1:
        label = quantityLabel(travelCategory == 1 || travelCategory == 2 ? Nights : Days, language) + blank + duration;
        quantity = countOf(duration);
        break;
    case 2: {
        // The categories are those of the stored charge-basis table, kept as the documents print them.
        QuantityLabel kind = Units;
        switch (travelCategory) {
        case 1: kind = Rooms; break;
        case 2: kind = Cars; break;
        case 3: kind = Cabins; break;
        case 4: kind = Policies; break;
        default: break;
        }
        label = quantityLabel(kind, language) + blank + noOfUnits;
        quantity = countOf(noOfUnits);
        break;
    }
    case 3:
        label = quantityLabel(Travelers, language) + blank + noOfPax;
        quantity = countOf(noOfPax);
        break;
    default:
        label.clear();
        quantity = 0;
        break;
    }
}

void BuildInvoiceRemarks(DataSet &agentRemarks, DataSet &vendorRemarks, DataSet &clientRemarks,
                         std::vector<TResCardInvoiceRemark> &remarks)
{
    remarks.clear();
    appendRemarks(agentRemarks, "A", remarks);
    appendRemarks(vendorRemarks, "V", remarks);
    appendRemarks(clientRemarks, "C", remarks);
}

QDateTime CombineDateAndTimeEntry(const QString &timeText, const QTime &time, const QDate &date)
{
    const bool typedMidnight = !timeText.isEmpty() && time.isValid() && time.msecsSinceStartOfDay() == 0;
    const QTime kept = time.isValid() ? QTime(time.hour(), time.minute(), typedMidnight ? 1 : 0) : QTime(0, 0);
    return QDateTime(date, kept);
}

} // namespace ResCardFuncs
