/*
 * Turns a res card into one XML text by walking the model from the card to its passengers,
 * reservations, providers and segments. Writer wraps the stream writer and applies the field
 * tables, while the write functions below add the nesting and the names. Passenger names are the
 * one thing the tables do not settle: they are looked up in the res card's passenger list when the
 * amount or provider passenger lacks them. All functions append to the same stream, so the order
 * of calls is the order of the document.
 */
#include "features/rescards/model/pnr/pnrrescardxml.h"

#include "data/currency.h"
#include "features/rescards/model/pnr/pnrrescardfields.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QXmlStreamWriter>

#include <limits>
#include <span>
#include <type_traits>
#include <variant>

namespace {

using namespace PnrXml;

// Day 0 of the stored date-time numbers: a date field holding it is "not set".
const QDate ZeroDate(1899, 12, 30);

// Announced in the DATEFORMAT element, so it has to agree with the order of the parts in dateText.
const QString DateFormatMonthFirst = QStringLiteral("MMDDYYYY");

bool isSetDate(const QDate &date)
{
    return date.isValid() && date != ZeroDate;
}

bool isSetTime(const QTime &time)
{
    // Midnight counts as not set, because a time of 00:00 cannot be told from an empty one here.
    return time.isValid() && time != QTime(0, 0);
}

// ---------------------------------------------------------------- writing

QString dateText(const QDate &date)
{
    return QString::asprintf("%02d%02d%04d", date.month(), date.day(), date.year());
}

QString timeText(const QTime &time)
{
    // Hours run from 00 to 23; seconds are dropped, so 14:05:59 is "1405".
    return QString::asprintf("%02d%02d", time.hour(), time.minute());
}

/// Currency units with two to four decimals and "." as separator (100 is
/// written "100.00").
QString unitAmountText(Currency value)
{
    // Pads but never rounds: "12" becomes "12.00", "12.5" becomes "12.50" and "12.3456" stays as
    // it is.
    QString text = value.toString();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        text += QStringLiteral(".00");
    else if (text.size() - point - 1 < 2)
        text += u'0';
    return text;
}

/// Hundredths of a unit as units with two decimals (150 is "1.50"), as suppliers count units.
QString quantityText(qint64 hundredths)
{
    // The sign is split off because integer division would lose it for small values: -50 / 100 is
    // 0, yet the result has to be "-0.50".
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QString::asprintf("%s%lld.%02lld", hundredths < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

// Writes elements to the given string, which must outlive the writer. Every start() needs its
// end(); text() and always() close their own element.
class Writer
{
public:
    explicit Writer(QString *output) : m_xml(output) {}

    void start(const char *name) { m_xml.writeStartElement(QLatin1String(name)); }
    void end() { m_xml.writeEndElement(); }

    void text(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            always(name, value);
    }

    void always(const char *name, const QString &value)
    {
        m_xml.writeStartElement(QLatin1String(name));
        // A carriage return goes as a character reference: a parser would turn
        // a literal CR LF of a remark into a lone line feed.
        const QStringList parts = value.split(u'\r');
        // The split drops each CR, and the reference is put back between the parts: "a\r\nb" gives
        // "a", the reference, then a line feed and "b". An empty value yields one empty part and
        // so an element without content.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            if (!parts.at(i).isEmpty())
                m_xml.writeCharacters(parts.at(i));
        }
        m_xml.writeEndElement();
    }

    // Callers name T explicitly, since it cannot be deduced from a plain array passed for the
    // span.
    template<typename T>
    void fields(std::span<const Field<T>> table, const T &object)
    {
        for (const Field<T> &field : table) {
            if (field.rule != Rule::Name)
                std::visit([&](auto member) { write(field, object, object.*member); }, field.member);
        }
    }

private:
    // V is the type of the visited member and selects the branch at compile time.
    template<typename T, typename V>
    void write(const Field<T> &field, const T &object, const V &value)
    {
        const char *name = field.name;
        if constexpr (std::is_same_v<V, QString>) {
            if (field.rule == Rule::Derived)
                always(name, field.derive(object));
            else
                text(name, value);
        } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, qint64>) {
            const bool written = [&] {
                switch (field.rule) {
                case Rule::AlwaysInteger:
                    return true;
                case Rule::GivenInteger:
                    return value > 0;
                case Rule::GivenAmount:
                    // Both -1 and 0 are left out, so an amount of 250 is written and a zero one is
                    // not.
                    return value > -1 && value != 0;
                case Rule::ForcedAmount:
                    return field.condition(object);
                default:
                    return value != 0;
                }
            }();
            if (written && field.rule == Rule::Quantity)
                always(name, quantityText(value));
            else if (written)
                always(name, QString::number(value));
        } else if constexpr (std::is_same_v<V, QDate>) {
            if (field.rule == Rule::AlwaysDate)
                always(name, dateText(isSetDate(value) ? value : ZeroDate));
            else if (isSetDate(value))
                always(name, dateText(value));
        } else if constexpr (std::is_same_v<V, QTime>) {
            if (isSetTime(value))
                always(name, timeText(value));
        } else if constexpr (std::is_same_v<V, QDateTime>) {
            if (field.rule == Rule::Date && isSetDate(value.date()))
                always(name, dateText(value.date()));
            else if (field.rule == Rule::Time && isSetTime(value.time()))
                always(name, timeText(value.time()));
        } else if constexpr (std::is_same_v<V, Currency>) {
            if (value != Currency())
                always(name, unitAmountText(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            if (field.rule == Rule::FlagPlusMinus)
                always(name, value ? QStringLiteral("+") : QStringLiteral("-"));
            else
                always(name, value ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    }

    QXmlStreamWriter m_xml;
};

/// The res card passenger a reservation's passenger amount belongs to, if any.
const TPnrPassenger *passengerOfAmount(const TPnrRescard &rescard, const TPnrResPassengerAmount &amount)
{
    // The first passenger that matches either way wins. An absolute number of 0 or less is never
    // compared, so such an amount is matched by the pair of name numbers alone.
    for (const TPnrPassenger &passenger : rescard.Passengers) {
        if ((amount.AbsNameNo > 0 && amount.AbsNameNo == passenger.AbsNameNo)
            || (amount.FNameNo == passenger.FNameNo && amount.LNameNo == passenger.LNameNo))
            return &passenger;
    }
    return nullptr;
}

/// The res card passenger of a provider passenger at `position` in its list, if any.
const TPnrPassenger *passengerOfProviderPassenger(const TPnrRescard &rescard,
                                                  const TPnrARProvPassenger &providerPassenger,
                                                  qsizetype position)
{
    for (const TPnrPassenger &passenger : rescard.Passengers) {
        if (providerPassenger.FNameNo == passenger.FNameNo && providerPassenger.LNameNo == passenger.LNameNo)
            return &passenger;
    }
    // Without matching numbers the two lists are taken to run in parallel: the third provider
    // passenger gets the third res card passenger. Past the end there is no fallback.
    return position < rescard.Passengers.count() ? &rescard.Passengers.at(position) : nullptr;
}

// The two names are taken as a pair, never mixed: if either is empty, both come from the fallback.
// Without a fallback neither is written.
void writeNames(Writer &writer, const QString &lastName, const QString &firstName,
                const TPnrPassenger *fallback)
{
    if (!lastName.isEmpty() && !firstName.isEmpty()) {
        writer.text("LASTNAME", lastName);
        writer.text("FIRSTNAME", firstName);
    } else if (fallback) {
        writer.text("LASTNAME", fallback->LastName);
        writer.text("FIRSTNAME", fallback->FirstName);
    }
}

void writeProvider(Writer &writer, const TPnrRescard &rescard, const TPnrProvider &provider)
{
    writer.start("SERVICEPROVIDER");
    writer.fields<TPnrProvider>(ProviderFields, provider);
    if (!provider.Segments.isEmpty()) {
        writer.start("ITINERARYLIST");
        for (const TPnrSegment &segment : provider.Segments) {
            writer.start("ITINERARY");
            writer.fields<TPnrSegment>(SegmentFields, segment);
            writer.end();
        }
        writer.end();
    }
    if (!provider.ARPassengers.isEmpty()) {
        writer.start("SPPASSENGERLIST");
        qsizetype position = 0;
        for (const TPnrARProvPassenger &passenger : provider.ARPassengers) {
            writer.start("PASSENGER");
            // The position advances for every passenger, including those found by number, so that
            // it stays the index in this list.
            writeNames(writer, passenger.LName, passenger.FName,
                       passengerOfProviderPassenger(rescard, passenger, position++));
            writer.fields<TPnrARProvPassenger>(ProviderPassengerFields, passenger);
            writer.end();
        }
        writer.end();
    }
    writer.end();
}

// The nested lists are written only when they have entries, so no empty list element appears
// inside a reservation.
void writeReservation(Writer &writer, const TPnrRescard &rescard, const TPnrReservation &reservation)
{
    writer.start("RESERVATION");
    writer.fields<TPnrReservation>(ReservationFields, reservation);
    if (!reservation.ItemizeAmounts.isEmpty()) {
        writer.start("ITEMAMOUNTLIST");
        for (const TPnrItemizeAmt &item : reservation.ItemizeAmounts) {
            writer.start("ITEMAMOUNT");
            writer.fields<TPnrItemizeAmt>(ItemAmountFields, item);
            writer.end();
        }
        writer.end();
    }
    if (!reservation.ResPassengerAmounts.isEmpty()) {
        writer.start("PASSENGERLIST");
        for (const TPnrResPassengerAmount &amount : reservation.ResPassengerAmounts) {
            writer.start("PASSENGER");
            writeNames(writer, amount.LName, amount.FName, passengerOfAmount(rescard, amount));
            writer.fields<TPnrResPassengerAmount>(PassengerAmountFields, amount);
            writer.end();
        }
        writer.end();
    }
    if (!reservation.Providers.isEmpty()) {
        writer.start("SERVICEPROVIDERLIST");
        for (const TPnrProvider &provider : reservation.Providers)
            writeProvider(writer, rescard, provider);
        writer.end();
    }
    writer.end();
}

} // namespace

// The result starts directly with RESCARDLIST, without an XML declaration. It holds exactly one
// RESCARD.
QString writePnrRescardXml(const TPnrRescard &rescard)
{
    QString output;
    Writer writer(&output);
    writer.start("RESCARDLIST");
    writer.start("RESCARD");
    writer.text("AGENTREMARKS", rescard.AgentRemarks);
    writer.always("DATEFORMAT", DateFormatMonthFirst);
    // Unlike the lists within a reservation, this one and RESERVATIONLIST are written even when
    // empty.
    writer.start("PASSENGERLIST");
    for (const TPnrPassenger &passenger : rescard.Passengers) {
        writer.start("PASSENGER");
        writer.fields<TPnrPassenger>(RescardPassengerFields, passenger);
        writer.end();
    }
    writer.end();
    writer.start("RESERVATIONLIST");
    for (const TPnrReservation &reservation : rescard.Reservations)
        writeReservation(writer, rescard, reservation);
    writer.end();
    writer.end();
    writer.end();
    return output;
}
