#include "features/rescards/model/pnr/pnrrescardxml.h"

#include "data/currency.h"
#include "features/rescards/model/pnr/pnrrescardfields.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

namespace {

using namespace PnrXml;

QString tr(const char *text)
{
    return QCoreApplication::translate("PnrRescardXml", text);
}

// Day 0 of the stored date-time numbers: a date field holding it is "not set".
const QDate ZeroDate(1899, 12, 30);

const QString DateFormatMonthFirst = QStringLiteral("MMDDYYYY");
const QString DateFormatDayFirst = QStringLiteral("DDMMYYYY");

bool isSetDate(const QDate &date)
{
    return date.isValid() && date != ZeroDate;
}

bool isSetTime(const QTime &time)
{
    return time.isValid() && time != QTime(0, 0);
}

// ---------------------------------------------------------------- writing

QString dateText(const QDate &date)
{
    return QString::asprintf("%02d%02d%04d", date.month(), date.day(), date.year());
}

QString timeText(const QTime &time)
{
    return QString::asprintf("%02d%02d", time.hour(), time.minute());
}

/// Currency units with two to four decimals and "." as separator (100 is
/// written "100.00").
QString unitAmountText(Currency value)
{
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
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QString::asprintf("%s%lld.%02lld", hundredths < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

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
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            if (!parts.at(i).isEmpty())
                m_xml.writeCharacters(parts.at(i));
        }
        m_xml.writeEndElement();
    }

    template<typename T>
    void fields(std::span<const Field<T>> table, const T &object)
    {
        for (const Field<T> &field : table) {
            if (field.rule != Rule::Name)
                std::visit([&](auto member) { write(field, object, object.*member); }, field.member);
        }
    }

private:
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
    return position < rescard.Passengers.count() ? &rescard.Passengers.at(position) : nullptr;
}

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
            writeNames(writer, passenger.LName, passenger.FName,
                       passengerOfProviderPassenger(rescard, passenger, position++));
            writer.fields<TPnrARProvPassenger>(ProviderPassengerFields, passenger);
            writer.end();
        }
        writer.end();
    }
    writer.end();
}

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

// ---------------------------------------------------------------- reading

class Reader
{
public:
    explicit Reader(const QString &xml) : m_xml(xml) {}

    void read(TPnrRescard &rescard)
    {
        if (!m_xml.readNextStartElement())
            failXml();
        const QString root = m_xml.name().toString();
        bool found = false;
        if (root == u"RESCARD") {
            readRescard(rescard);
            found = true;
        } else if (root == u"RESCARDLIST") {
            children(QStringLiteral("RESCARDLIST"), [&](const QString &name, const QString &) {
                if (name == u"RESCARD" && !found) {
                    readRescard(rescard);
                    found = true;
                } else {
                    m_xml.skipCurrentElement();
                }
            });
        } else {
            throw PnrRescardXmlError(
                tr("The booking XML cannot be read: its root element is %1, not RESCARDLIST.").arg(root));
        }
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            failXml();
        if (!found)
            throw PnrRescardXmlError(tr("The booking XML cannot be read: it holds no RESCARD element."));
    }

private:
    [[noreturn]] void failXml()
    {
        const QString detail = QStringLiteral("line %1, column %2: %3")
                                   .arg(m_xml.lineNumber())
                                   .arg(m_xml.columnNumber())
                                   .arg(m_xml.errorString());
        throw PnrRescardXmlError(
            tr("The booking XML cannot be read: it is incomplete or not in the expected form (%1).").arg(detail),
            detail);
    }

    [[noreturn]] static void failValue(const char *kind, const QString &text, const QString &path)
    {
        throw PnrRescardXmlError(tr("The booking XML cannot be read: \"%1\" in %2 is not a valid %3.")
                                     .arg(text, path, tr(kind)));
    }

    /// Runs `handle(name, path)` on each child element of the current element;
    /// the handler reads or skips the whole child.
    template<typename Handler>
    void children(const QString &path, Handler handle)
    {
        while (m_xml.readNextStartElement()) {
            const QString name = m_xml.name().toString();
            handle(name, path + u'/' + name);
        }
        if (m_xml.hasError())
            failXml();
    }

    QString leafText()
    {
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            failXml();
        return text;
    }

    /// Reads the current element into `object` when the table names it.
    template<typename T>
    bool readField(std::span<const Field<T>> table, T &object, const QString &name, const QString &path)
    {
        for (const Field<T> &field : table) {
            if (name != QLatin1String(field.name))
                continue;
            const QString text = leafText();
            std::visit([&](auto member) { parse(field, text, path, object.*member); }, field.member);
            if (field.afterRead)
                field.afterRead(object);
            return true;
        }
        return false;
    }

    template<typename T, typename V>
    void parse(const Field<T> &field, const QString &text, const QString &path, V &value)
    {
        if constexpr (std::is_same_v<V, QString>) {
            value = text;
        } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, qint64>) {
            const bool amount = field.rule == Rule::Amount || field.rule == Rule::GivenAmount
                                || field.rule == Rule::ForcedAmount || field.rule == Rule::Rate;
            const std::optional<qint64> number = field.rule == Rule::Quantity ? quantity(text)
                                                 : amount                      ? hundredths(text)
                                                                               : integer(text);
            if (!number || *number < std::numeric_limits<V>::min() || *number > std::numeric_limits<V>::max())
                failValue(QT_TRANSLATE_NOOP("PnrRescardXml", "number"), text, path);
            value = V(*number);
        } else if constexpr (std::is_same_v<V, QDate>) {
            value = date(text, path);
        } else if constexpr (std::is_same_v<V, QTime>) {
            value = time(text, path);
        } else if constexpr (std::is_same_v<V, QDateTime>) {
            // Day and time of day arrive as two elements in either order.
            if (field.rule == Rule::Date) {
                const QDate day = date(text, path);
                value = QDateTime(day.isValid() ? day : ZeroDate, value.isValid() ? value.time() : QTime(0, 0));
            } else {
                value = QDateTime(value.isValid() ? value.date() : ZeroDate, time(text, path));
            }
        } else if constexpr (std::is_same_v<V, Currency>) {
            const std::optional<Currency> units = currencyUnits(text);
            if (!units)
                failValue(QT_TRANSLATE_NOOP("PnrRescardXml", "number"), text, path);
            value = *units;
        } else if constexpr (std::is_same_v<V, bool>) {
            value = text == (field.rule == Rule::FlagPlusMinus ? u"+" : u"Y");
        }
    }

    static std::optional<qint64> integer(const QString &text)
    {
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }

    /// An amount text without "$" and ",": with a decimal point in currency
    /// units, without one in whole hundredths.
    static QString amountDigits(const QString &text)
    {
        return QString(text).remove(u'$').remove(u',').trimmed();
    }

    static std::optional<qint64> hundredths(const QString &text)
    {
        const QString digits = amountDigits(text);
        if (!digits.contains(u'.'))
            return integer(digits);
        bool ok = false;
        const Currency units = Currency::fromString(digits, &ok);
        return ok ? std::optional<qint64>(units.toCents()) : std::nullopt;
    }

    /// A number of units, with or without decimals, in hundredths ("1.50" and "1.5" are 150, "3" is 300).
    static std::optional<qint64> quantity(const QString &text)
    {
        bool ok = false;
        const Currency units = Currency::fromString(text.trimmed(), &ok);
        return ok ? std::optional<qint64>(units.toCents()) : std::nullopt;
    }

    /// The per-unit values of itemized amounts are in currency units with or
    /// without a decimal point ("100" and "100.00" are both a hundred).
    static std::optional<Currency> currencyUnits(const QString &text)
    {
        bool ok = false;
        const Currency units = Currency::fromString(amountDigits(text), &ok);
        return ok ? std::optional<Currency>(units) : std::nullopt;
    }

    static bool allDigits(const QString &text, qsizetype length)
    {
        if (text.size() != length)
            return false;
        for (QChar c : text) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    }

    QDate date(const QString &text, const QString &path) const
    {
        if (!allDigits(text, 8))
            failValue(m_dayFirst ? QT_TRANSLATE_NOOP("PnrRescardXml", "date (DDMMYYYY)")
                                 : QT_TRANSLATE_NOOP("PnrRescardXml", "date (MMDDYYYY)"),
                      text, path);
        const int first = text.left(2).toInt();
        const int second = text.mid(2, 2).toInt();
        const QDate result(text.mid(4).toInt(), m_dayFirst ? second : first, m_dayFirst ? first : second);
        if (!result.isValid())
            failValue(m_dayFirst ? QT_TRANSLATE_NOOP("PnrRescardXml", "date (DDMMYYYY)")
                                 : QT_TRANSLATE_NOOP("PnrRescardXml", "date (MMDDYYYY)"),
                      text, path);
        return result == ZeroDate ? QDate() : result;
    }

    static QTime time(const QString &text, const QString &path)
    {
        const QTime result = allDigits(text, 4) ? QTime(text.left(2).toInt(), text.mid(2).toInt()) : QTime();
        if (!result.isValid())
            failValue(QT_TRANSLATE_NOOP("PnrRescardXml", "time (HHNN)"), text, path);
        return result;
    }

    void readDateFormat(const QString &path)
    {
        const QString text = leafText();
        if (text == DateFormatMonthFirst)
            m_dayFirst = false;
        else if (text == DateFormatDayFirst)
            m_dayFirst = true;
        else if (!text.isEmpty())
            failValue(QT_TRANSLATE_NOOP("PnrRescardXml", "date format"), text, path);
    }

    /// Each child element named `item` of the current list becomes one `T` in `list`.
    template<typename T, typename ReadItem>
    void list(const QString &path, const char *item, PnrOwnedList<T> &list, ReadItem readItem)
    {
        children(path, [&](const QString &name, const QString &itemPath) {
            if (name == QLatin1String(item))
                readItem(list.add(), itemPath);
            else
                m_xml.skipCurrentElement();
        });
    }

    template<typename T>
    void leaves(std::span<const Field<T>> table, T &object, const QString &path)
    {
        children(path, [&](const QString &name, const QString &leafPath) {
            if (!readField(table, object, name, leafPath))
                m_xml.skipCurrentElement();
        });
    }

    void readRescard(TPnrRescard &rescard)
    {
        children(QStringLiteral("RESCARD"), [&](const QString &name, const QString &path) {
            if (name == u"AGENTREMARKS") {
                rescard.AgentRemarks = leafText();
            } else if (name == u"DATEFORMAT") {
                readDateFormat(path);
            } else if (name == u"PASSENGERLIST") {
                list(path, "PASSENGER", rescard.Passengers, [&](TPnrPassenger &passenger, const QString &p) {
                    leaves<TPnrPassenger>(RescardPassengerFields, passenger, p);
                });
            } else if (name == u"RESERVATIONLIST") {
                list(path, "RESERVATION", rescard.Reservations,
                     [&](TPnrReservation &reservation, const QString &p) { readReservation(reservation, p); });
            } else {
                m_xml.skipCurrentElement();
            }
        });
    }

    void readReservation(TPnrReservation &reservation, const QString &path)
    {
        children(path, [&](const QString &name, const QString &childPath) {
            if (readField<TPnrReservation>(ReservationFields, reservation, name, childPath))
                return;
            if (name == u"DATEFORMAT") {
                readDateFormat(childPath);
            } else if (name == u"ITEMAMOUNTLIST") {
                list(childPath, "ITEMAMOUNT", reservation.ItemizeAmounts,
                     [&](TPnrItemizeAmt &item, const QString &p) { leaves<TPnrItemizeAmt>(ItemAmountFields, item, p); });
            } else if (name == u"PASSENGERLIST") {
                list(childPath, "PASSENGER", reservation.ResPassengerAmounts,
                     [&](TPnrResPassengerAmount &amount, const QString &p) {
                         leaves<TPnrResPassengerAmount>(PassengerAmountFields, amount, p);
                     });
            } else if (name == u"SERVICEPROVIDERLIST") {
                list(childPath, "SERVICEPROVIDER", reservation.Providers,
                     [&](TPnrProvider &provider, const QString &p) { readProvider(provider, p); });
            } else {
                m_xml.skipCurrentElement();
            }
        });
    }

    void readProvider(TPnrProvider &provider, const QString &path)
    {
        children(path, [&](const QString &name, const QString &childPath) {
            if (readField<TPnrProvider>(ProviderFields, provider, name, childPath))
                return;
            if (name == u"ITINERARYLIST") {
                list(childPath, "ITINERARY", provider.Segments,
                     [&](TPnrSegment &segment, const QString &p) { leaves<TPnrSegment>(SegmentFields, segment, p); });
            } else if (name == u"SPPASSENGERLIST") {
                list(childPath, "PASSENGER", provider.ARPassengers,
                     [&](TPnrARProvPassenger &passenger, const QString &p) {
                         leaves<TPnrARProvPassenger>(ProviderPassengerFields, passenger, p);
                     });
            } else {
                m_xml.skipCurrentElement();
            }
        });
    }

    QXmlStreamReader m_xml;
    bool m_dayFirst = false;
};

} // namespace

QString writePnrRescardXml(const TPnrRescard &rescard)
{
    QString output;
    Writer writer(&output);
    writer.start("RESCARDLIST");
    writer.start("RESCARD");
    writer.text("AGENTREMARKS", rescard.AgentRemarks);
    writer.always("DATEFORMAT", DateFormatMonthFirst);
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

void readPnrRescardXml(const QString &xml, TPnrRescard &target)
{
    TPnrRescard rescard;
    Reader(xml).read(rescard);
    target = std::move(rescard);
}
