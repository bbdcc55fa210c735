/*
 * Fills a res card from a supplier's booking document. ReadTidewireXml cuts the text to its root
 * element, parses it and hands the tree to BookingReader, which reads the extra fields and then,
 * for each reservation, its own fields, travelers, item amounts, traveler amounts, providers and
 * vendor. That order matters: traveler amounts can replace the item totals, and providers draw on
 * the dates, amounts and names read before them. Field tables drive much of the copying through
 * readFields and parse. The date format and the vendor record live in the reader and carry over
 * between reservations.
 */
#include "features/suppliers/client/tidewirexml.h"

#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/pnrrescardfields.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "util/iconfirm.h"

#include <QCoreApplication>
#include <QHash>

#include <limits>
#include <type_traits>

namespace {

using PnrXml::Rule;
// The dataset has a Field of its own.
template<typename T>
using ElementField = PnrXml::Field<T>;
using PnrXml::ItemAmountFields;
using PnrXml::PassengerAmountFields;
using PnrXml::ProviderFields;
using PnrXml::ProviderPassengerFields;
using PnrXml::ReservationFields;
using PnrXml::SegmentFields;

using ConverterParts::tr;

// Day 0 of the stored date-time numbers: a date holding it is "not set".
const QDate ZeroDate(1899, 12, 30);
constexpr qint64 MsecsPerDay = 86400000;

/// A running sum of amounts that cannot overflow; read back clamped to 64 bits.
class AmountSum
{
public:
    // Nothing is clamped while adding, so large amounts of opposite sign still cancel out exactly
    // whatever their order.
    void add(__int128 value) { m_value += value; }
    __int128 raw() const { return m_value; }
    qint64 value() const { return clamp(m_value); }

    static qint64 clamp(__int128 value)
    {
        if (value > std::numeric_limits<qint64>::max())
            return std::numeric_limits<qint64>::max();
        if (value < std::numeric_limits<qint64>::min())
            return std::numeric_limits<qint64>::min();
        return qint64(value);
    }

private:
    __int128 m_value = 0;
};

/// `value` / `divisor` to the nearest whole number, halves to the even neighbour.
qint64 divideNearestEven(__int128 value, __int128 divisor)
{
    __int128 quotient = value / divisor;
    const __int128 remainder = value % divisor;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Division cuts toward zero and the sign is taken out of the remainder, so the divisor must be
    // positive. By 10,000: 25,000 is a tie on the even 2 and stays 2, while 35,000 is a tie on 3
    // and becomes 4. The step takes its direction from value, because the quotient of -7,000 is 0
    // and has no sign left.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += value < 0 ? -1 : 1;
    return AmountSum::clamp(quotient);
}

/// A date-time as a number of milliseconds since day 0; 0 when not set.
qint64 stampOf(const QDateTime &value)
{
    if (!value.isValid() || !value.date().isValid())
        return 0;
    // 1900-01-01 12:00 is 2 days and 43,200,000 ms, so 216,000,000. Midnight of day 0 gives 0, the
    // same as not set, and earlier dates give negative numbers.
    return ZeroDate.daysTo(value.date()) * MsecsPerDay + value.time().msecsSinceStartOfDay();
}

// A bare time such as 14:30 on day 0 has no day, although stampOf gives a positive number for it.
bool hasDay(const QDateTime &value)
{
    return value.isValid() && value.date().isValid() && value.date() > ZeroDate;
}

// A missing child and an empty one both read as an empty text; code that must tell them apart asks
// the node for the child itself.
QString textOf(const SupplierXmlNode &node, QStringView name)
{
    const SupplierXmlNode *child = node.child(name);
    return child ? child->text() : QString();
}

// A failed conversion sets value to 0, so only the answer tells a real 0 from an empty or
// unreadable text.
bool integerOf(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

/// A number the document must give; reading stops without it.
int requiredInteger(const SupplierXmlNode &node, const char *name)
{
    const QString text = textOf(node, QString::fromLatin1(name));
    int value = 0;
    // Nothing is rolled back here: records added to the res card before the throw stay in it.
    if (!integerOf(text, value))
        throw TidewireXmlError(tr("'%1' is not a valid integer value for %2.").arg(text, QLatin1String(name)));
    return value;
}

QString remarksOf(const QString &text)
{
    // Works on a copy, since QString::replace changes the string it is called on.
    return QString(text).replace(u'|', QLatin1String("\r\n"));
}

/// The first child of each element a table names, found in one pass over the children.
template<typename T>
std::vector<const SupplierXmlNode *> childrenByField(std::span<const ElementField<T>> table, const SupplierXmlNode &node)
{
    // Built on the first call for each record type T and kept from then on, so a given T must
    // always be read with the same table.
    static const QHash<QString, qsizetype> positions = [&] {
        QHash<QString, qsizetype> names;
        for (qsizetype i = 0; i < qsizetype(table.size()); ++i)
            names.insert(QLatin1String(table[i].name), i);
        return names;
    }();
    // The slots line up by index with the table rows, which is how readFields pairs them; null
    // marks a row without an element.
    std::vector<const SupplierXmlNode *> found(table.size(), nullptr);
    for (const SupplierXmlNode &child : node.children()) {
        const auto at = positions.constFind(child.name());
        if (at != positions.constEnd() && !found[*at])
            found[*at] = &child;
    }
    return found;
}

// Meant for one document, since the date format and vendor record change while it reads. It owns
// neither the city module, the defaults nor the confirm object, so these must outlive it. The city
// module and the confirm object may be null.
class BookingReader
{
public:
    BookingReader(bool matchVendor, bool isInsurance, qint64 providerNo, int dateOrder, TdmCityClient *cities,
                  const TNewRescardDefaults &defaults, IConfirm *confirm)
        : m_matchVendor(matchVendor), m_insurance(isInsurance), m_providerNo(providerNo), m_defaultOrder(dateOrder),
          m_cities(cities), m_defaults(defaults), m_confirm(confirm)
    {
    }

    bool read(const SupplierXmlNode &root, TPnrRescard &rescard)
    {
        for (const SupplierXmlNode *field : root.descendants(u"RESCARDMOREFIELD", u"RESCARDMOREFIELDLIST")) {
            TPnrUdid &udid = rescard.UDIDs.add();
            udid.UdidNo = requiredInteger(*field, "UDIDNO");
            udid.UnitValue = textOf(*field, u"UNITVALUE");
        }
        // Must be known before any reservation is read, since their dates are parsed by it.
        if (const SupplierXmlNode *format = root.child(u"DATEFORMAT"))
            m_dateFormat = format->text();
        // One vendor record serves every reservation, as the vendor search expects.
        m_vendor.ClearFields(2);
        bool accepted = true;
        for (const SupplierXmlNode *node : root.descendants(u"RESERVATION")) {
            TPnrReservation &reservation = rescard.Reservations.add();
            accepted = readReservation(*node, rescard, reservation);
        }
        return accepted;
    }

private:
    QDate date(const QString &text) const
    {
        const bool empty = m_dateFormat.isEmpty();
        QDate value;
        // The document's own format decides, and the defaults count only when it names none.
        // Insurance is tested together with order 2, so it reads day first even when the default
        // order is 1. A format name other than these two leaves the date null.
        if (m_dateFormat == QLatin1String("DDMMYYYY") || (empty && (m_defaultOrder == 2 || m_insurance)))
            value = TidewireFuncs::DDMMYYYYToDate(text);
        else if (m_dateFormat == QLatin1String("MMDDYYYY") || (empty && m_defaultOrder == 1))
            value = TidewireFuncs::MMDDYYYYToDate(text);
        // Turns day 0 into a null date, so that callers can test isValid alone.
        return value == ZeroDate ? QDate() : value;
    }

    /// The time of day of an "HHMM" text; an empty text keeps `current`, an unreadable one gives none.
    static QTime time(const QString &text, const QTime &current)
    {
        if (text.isEmpty())
            return current;
        // AddHHMMTime works on a date-time, so the text is added to midnight of day 0 and only the
        // time of the result is kept.
        const QDateTime added = TidewireFuncs::AddHHMMTime(text, QDateTime(ZeroDate, QTime(0, 0)));
        return added.isValid() ? added.time() : QTime();
    }

    // The member's type picks the conversion at compile time, and the field's rule decides where a
    // type has several readings, such as an integer holding an amount or a plain number. A member
    // of a type without a branch here compiles but is never filled.
    template<typename T, typename V>
    void parse(const ElementField<T> &field, const QString &text, V &value) const
    {
        if constexpr (std::is_same_v<V, QString>) {
            value = text;
        } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, qint64>) {
            const bool amount = field.rule == Rule::Amount || field.rule == Rule::GivenAmount
                                || field.rule == Rule::ForcedAmount || field.rule == Rule::Rate;
            const qint64 number = amount ? TidewireFuncs::AmountToCents(text) : TidewireFuncs::TextToInt(text);
            // A number that does not fit the member becomes 0 and is neither clamped nor wrapped:
            // 3,000,000,000 read into an int gives 0.
            value = (number < std::numeric_limits<V>::min() || number > std::numeric_limits<V>::max()) ? 0 : V(number);
        } else if constexpr (std::is_same_v<V, QDate>) {
            value = date(text);
        } else if constexpr (std::is_same_v<V, QTime>) {
            value = time(text, value);
        } else if constexpr (std::is_same_v<V, QDateTime>) {
            // A date row sets the time to midnight, while a time row adds to the value already
            // there. For one member the table must therefore list the date before the time, or the
            // time is lost.
            if (field.rule == Rule::Date) {
                const QDate day = date(text);
                value = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
            } else if (!text.isEmpty()) {
                // Without a date the time lands on day 0, which hasDay later recognises as having
                // no day.
                value = TidewireFuncs::AddHHMMTime(text, value.isValid() ? value : QDateTime(ZeroDate, QTime(0, 0)));
            }
        } else if constexpr (std::is_same_v<V, Currency>) {
            // Per-unit values: hundredths read as an amount, kept in currency units.
            const qint64 cents = TidewireFuncs::AmountToCents(text);
            // Hundredths grow by a factor of 100 when kept as ten-thousandths; this bound leaves
            // ample room for that. Amounts beyond it become a default Currency.
            constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10000;
            value = (cents > limit || cents < -limit) ? Currency() : Currency::fromCents(cents);
        } else if constexpr (std::is_same_v<V, bool>) {
            // The match is exact, so an empty text or a lower-case "y" gives false.
            value = text == (field.rule == Rule::FlagPlusMinus ? u"+" : u"Y");
        }
    }

    /// The table's elements present under `node` into `object`, in the table's order.
    template<typename T>
    void readFields(std::span<const ElementField<T>> table, const SupplierXmlNode &node, T &object) const
    {
        const std::vector<const SupplierXmlNode *> children = childrenByField(table, node);
        // Table order, not document order, decides what is read first, so a row or its afterRead
        // step can build on the rows before it. An absent element leaves its member as it was,
        // while a present but empty one is still parsed.
        for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
            if (!children[i])
                continue;
            const ElementField<T> &field = table[i];
            // The member pointer is held in a variant; visiting it gives parse the member's real
            // type, which selects the branch there.
            std::visit([&](auto member) { parse(field, children[i]->text(), object.*member); }, field.member);
            if (field.afterRead)
                field.afterRead(object);
        }
    }

    QString cityName(const QString &name, const QString &code) const
    {
        // A given name is kept even beside a code. The lookup runs only for a code without a name,
        // and without a city module the name stays empty.
        if (!name.isEmpty() || code.isEmpty() || !m_cities)
            return name;
        return m_cities->LookUpCityNameByCityCode(code, QString());
    }

    // Provider types without a setting of their own, such as 3, 6 and 8, answer "N".
    QString printAddress(int providerType) const
    {
        bool print = false;
        switch (providerType) {
        case 1: print = m_defaults.PrintItinAddrHotel; break;
        case 2: print = m_defaults.PrintItinAddrCar; break;
        case 4: print = m_defaults.PrintItinAddrIns; break;
        case 5: print = m_defaults.PrintItinAddrMisc; break;
        case 7: print = m_defaults.PrintItinAddrTour; break;
        case 9: print = m_defaults.PrintItinAddrTrans; break;
        default: break;
        }
        return print ? QStringLiteral("Y") : QStringLiteral("N");
    }

    bool readReservation(const SupplierXmlNode &node, TPnrRescard &rescard, TPnrReservation &r)
    {
        // Read ahead of the field table, whose dates depend on it. An empty or missing format
        // keeps the one in force, and a given one also holds for the reservations after this one.
        const QString format = textOf(node, u"DATEFORMAT");
        if (!format.isEmpty())
            m_dateFormat = format;
        m_vendor.VendorID = textOf(node, u"VENDORCODE");
        m_vendor.VendorName = textOf(node, u"VENDORNAME");
        m_vendor.TidewireNo = m_providerNo;
        r.InvoiceOutsideKSP = QStringLiteral("N");
        r.ResType = requiredInteger(node, "RESTYPE");
        m_vendor.ResType = r.ResType;
        r.TidewireProv = int(m_providerNo);
        readFields<TPnrReservation>(ReservationFields, node, r);
        int duration = 0;
        // Both end days count: June 10 to June 12 is 2 + 1 = 3. This applies only when DURATION is
        // missing or no whole number, and a missing date gives 0.
        if (!integerOf(textOf(node, u"DURATION"), duration))
            r.Duration = r.StartDate.isValid() && r.EndDate.isValid() ? int(r.StartDate.daysTo(r.EndDate)) + 1 : 0;
        TidewireFuncs::FillBookingStatus(r.BookingStatus, r.Status);
        r.InvoiceRemarks = TidewireFuncs::CleanRemarks(remarksOf(r.InvoiceRemarks));
        r.AgentRemarks = TidewireFuncs::CleanRemarks(remarksOf(r.AgentRemarks));

        const QList<const SupplierXmlNode *> passengers = node.selectAll(u"PASSENGERLIST/PASSENGER");
        readPassengers(passengers, rescard);
        readItems(node, r);
        // Has to follow readItems, whose totals it may replace, and precede readProviders, which
        // takes traveler names from the amounts read here.
        readPassengerAmounts(passengers, r);
        readProviders(node, r);
        // For insurance the dates flow the other way: readProvider fills a provider's missing
        // dates from the reservation.
        if (!m_insurance)
            TidewireFuncs::SetDatesFromProviders(r);
        // Comes last because it may replace the vendor name; a default provider has by then taken
        // the name as it was read.
        return acceptVendor(r);
    }

    void readPassengers(const QList<const SupplierXmlNode *> &passengers, TPnrRescard &rescard) const
    {
        // Counts from 0 again for each reservation. readPassengerAmounts walks the same list with
        // its own count, so equal AbsNameNo values tie an amount to its traveler.
        int position = 0;
        for (const SupplierXmlNode *node : passengers) {
            TPnrPassenger &passenger = rescard.Passengers.add();
            passenger.LastName = ProperCaseName(textOf(*node, u"LASTNAME"));
            passenger.FirstName = ProperCaseName(textOf(*node, u"FIRSTNAME"));
            passenger.MiddleName = ProperCaseName(textOf(*node, u"MIDDLENAME"));
            // Letter and word are accepted in any case; anything else, a missing type included,
            // counts as an adult.
            const QString type = textOf(*node, u"PASSENGERTYPE").toUpper();
            if (type == u"I" || type == u"INFANT")
                passenger.PassType = QStringLiteral("Infant");
            else if (type == u"C" || type == u"CHILD")
                passenger.PassType = QStringLiteral("Child");
            else
                passenger.PassType = QStringLiteral("Adult");
            // Trimming drops the blank that a missing first or middle name leaves: Lee, Ann and no
            // middle name give "Lee/Ann".
            passenger.Name = passenger.LastName + u'/' + (passenger.FirstName + u' ' + passenger.MiddleName).trimmed();
            passenger.PassNo = -1;
            passenger.AbsNameNo = position++;
        }
    }

    void readItems(const SupplierXmlNode &node, TPnrReservation &r) const
    {
        // Without items the method returns early, and the totals already read for the reservation
        // stay.
        const QList<const SupplierXmlNode *> items = node.selectAll(u"ITEMAMOUNTLIST/ITEMAMOUNT");
        if (items.isEmpty())
            return;
        AmountSum base, tax, commission;
        for (const SupplierXmlNode *itemNode : items) {
            TPnrItemizeAmt &item = r.ItemizeAmounts.add();
            readFields<TPnrItemizeAmt>(ItemAmountFields, *itemNode, item);
            int category = 0;
            item.TravelCat = integerOf(textOf(*itemNode, u"TRAVELCATEGORY"), category) ? category : -1;
            // Units in the document ("2", or "1.50" as the program writes them), hundredths of a unit in
            // the model; none given is one.
            const QString units = textOf(*itemNode, u"QTY");
            // The dot alone picks the reading: "2" is taken as an integer and gives 2 * 100 = 200,
            // "1.50" is read like an amount and gives 150.
            const qint64 quantity = units.contains(u'.') ? TidewireFuncs::AmountToCents(units)
                                                         : qint64(TidewireFuncs::TextToInt(units)) * 100;
            // A quantity of 0, or one too large for an int, becomes 100, which is one unit.
            // Negative quantities are kept.
            item.Quantity = (quantity == 0 || quantity > std::numeric_limits<int>::max()
                             || quantity < std::numeric_limits<int>::min())
                                ? 100
                                : int(quantity);
            // An item without Plus counts against the totals. In the products below the cast to
            // 128 bits comes first, so that the whole multiplication is done wide.
            const int sign = item.Plus ? 1 : -1;
            // Two units at 15.25 add 200 * 152,500 = 30,500,000, which the division by 10,000
            // below turns into 3050 hundredths.
            base.add(__int128(sign) * item.Quantity * item.Base.raw());
            tax.add(__int128(sign) * item.Quantity * item.Tax.raw());
            commission.add(__int128(sign) * item.Quantity * item.Commission.raw());
        }
        // Quantity (hundredths) times a unit value (ten-thousandths) is hundredths times 10,000.
        r.TotalBase = divideNearestEven(base.raw(), Currency::Scale);
        r.TotalTax = divideNearestEven(tax.raw(), Currency::Scale);
        // Commission is cut toward zero, unlike base and tax: a sum of 19,999 gives 1 here but 2
        // for tax.
        r.TotalCommission = AmountSum::clamp(commission.raw() / Currency::Scale);
        r.TotalCommPercent = 0;
        // The whole tax goes into the first part and the others are zeroed, so that the parts
        // still add up to the new total.
        r.TotalTax1 = r.TotalTax;
        r.TaxRate1 = 0;
        r.TotalTax2 = r.TaxRate2 = r.TotalTax3 = r.TaxRate3 = r.TotalTax4 = r.TaxRate4 = 0;
    }

    void readPassengerAmounts(const QList<const SupplierXmlNode *> &passengers, TPnrReservation &r) const
    {
        AmountSum base, tax, commission, clientGst, commGst, highFare, lowFare, adjustment;
        bool anyCommGst = false;
        int position = 0;
        for (const SupplierXmlNode *node : passengers) {
            TPnrResPassengerAmount &amount = r.ResPassengerAmounts.add();
            readFields<TPnrResPassengerAmount>(PassengerAmountFields, *node, amount);
            amount.LName = ProperCaseName(amount.LName);
            amount.FName = ProperCaseName(amount.FName);
            amount.AbsNameNo = position++;
            base.add(amount.Base);
            tax.add(amount.Tax);
            commission.add(amount.Comm);
            clientGst.add(amount.ClientGST);
            // Asks for the element itself, not its value: CommGST is replaced further down only if
            // some traveler has one, so a value the reservation already holds is not overwritten
            // with 0.
            if (node->child(u"PASSCOMMGST")) {
                anyCommGst = true;
                commGst.add(amount.CommGST);
            }
            highFare.add(amount.HighFare);
            lowFare.add(amount.LowFare);
            // Type 1 raises and type 2 lowers the net adjustment; other types are left out. The
            // cast comes before the minus, so negating cannot overflow.
            if (amount.AdjType == 1)
                adjustment.add(amount.AdjAmt);
            else if (amount.AdjType == 2)
                adjustment.add(-__int128(amount.AdjAmt));
        }
        // With a base sum of 0 or less the reservation keeps its totals and items, yet the
        // traveler records added above remain.
        if (base.raw() <= 0)
            return;
        // The travelers' own amounts win over the reservation's and its items.
        r.TotalBase = base.value();
        r.TotalTax = tax.value();
        r.TotalCommission = commission.value();
        r.TotalClientGST = clientGst.value();
        r.HighFare = highFare.value();
        r.LowFare = lowFare.value();
        if (anyCommGst)
            r.CommGST = commGst.value();
        r.TotalCommPercent = 0;
        r.TotalTax1 = r.TotalTax;
        r.TaxRate1 = 0;
        r.FareCode.clear();
        const __int128 net = adjustment.raw();
        // The signed net is stored as a type and a positive amount: 500 of type 1 and 800 of type
        // 2 net to -300, kept as type 2 with 300.
        r.AdjType = net > 0 ? 1 : net < 0 ? 2 : 0;
        r.AdjAmt = AmountSum::clamp(net < 0 ? -net : net);
        // The items no longer make up the totals set above, so they are dropped.
        r.ItemizeAmounts.clear();
    }

    void readProviders(const SupplierXmlNode &node, TPnrReservation &r) const
    {
        const QList<const SupplierXmlNode *> providers = node.selectAll(u"SERVICEPROVIDERLIST/SERVICEPROVIDER");
        // A reservation without listed providers still gets one, built from its own data.
        if (providers.isEmpty()) {
            addDefaultProvider(r);
            return;
        }
        qint64 fares = 0;
        for (const SupplierXmlNode *providerNode : providers)
            fares = readProvider(*providerNode, r, r.Providers.add());
        if (r.TotalBase == 0)
            r.TotalBase = fares;
    }

    /// Reads one service provider; answers the sum of its travelers' segment fares.
    qint64 readProvider(const SupplierXmlNode &node, const TPnrReservation &r, TPnrProvider &p) const
    {
        p.ProviderType = requiredInteger(node, "PROVIDERTYPE");
        readFields<TPnrProvider>(ProviderFields, node, p);
        // The program's own writer names it DEDUCTIBLE; suppliers send DEDUCTIBLES.
        if (const SupplierXmlNode *deductibles = node.child(u"DEDUCTIBLES"))
            p.Deductibles = TidewireFuncs::TextToInt(deductibles->text());
        // Only missing dates are filled, and before readSegments, where the itinerary may still
        // replace them.
        if (m_insurance) {
            if (!p.StartDate.isValid())
                p.StartDate = r.StartDate;
            if (!p.EndDate.isValid())
                p.EndDate = r.EndDate;
        }
        p.DepCityName = cityName(p.DepCityName, p.DepCityCode);
        p.ArrCityName = cityName(p.ArrCityName, p.ArrCityCode);
        const QString length = p.FlightLength;
        // Keeps only five characters with a colon in the middle, such as "02:45"; whether the rest
        // are digits is not checked. "00:00" counts as no length given.
        if (length.size() != 5 || length.at(2) != u':' || length == QLatin1String("00:00"))
            p.FlightLength.clear();
        p.InvoiceRemarks = remarksOf(p.InvoiceRemarks);
        p.AgentRemarks = remarksOf(p.AgentRemarks);
        p.PrintProvAddr = printAddress(p.ProviderType);
        readSegments(node, p);

        AmountSum fares;
        const QList<const SupplierXmlNode *> travelers = node.selectAll(u"SPPASSENGERLIST/PASSENGER");
        for (const SupplierXmlNode *travelerNode : travelers) {
            TPnrARProvPassenger &traveler = p.ARPassengers.add();
            readFields<TPnrARProvPassenger>(ProviderPassengerFields, *travelerNode, traveler);
            fares.add(traveler.SegFare);
        }
        // A provider that lists no travelers gets all those of the reservation, by name only, so
        // its fare sum is 0. This needs the reservation's passenger amounts to be read already.
        if (travelers.isEmpty()) {
            for (const TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
                TPnrARProvPassenger &traveler = p.ARPassengers.add();
                traveler.LName = amount.LName;
                traveler.FName = amount.FName;
            }
        }
        return fares.value();
    }

    void readSegments(const SupplierXmlNode &node, TPnrProvider &p) const
    {
        const QList<const SupplierXmlNode *> itinerary = node.selectAll(u"ITINERARYLIST/ITINERARY");
        if (itinerary.isEmpty()) {
            TidewireFuncs::AddProviderSegment(p);
            return;
        }
        QDateTime earliest, latest;
        for (const SupplierXmlNode *segmentNode : itinerary) {
            TPnrSegment &segment = p.Segments.add();
            readFields<TPnrSegment>(SegmentFields, *segmentNode, segment);
            segment.StartCityName = cityName(segment.StartCityName, segment.StartCityCode);
            segment.EndCityName = cityName(segment.EndCityName, segment.EndCityCode);
            // The first segment seeds both ends, so that later ones have something to be compared
            // with.
            if (p.Segments.count() == 1) {
                earliest = segment.StartDateTime;
                latest = segment.EndDateTime;
                continue;
            }
            const qint64 start = stampOf(segment.StartDateTime);
            // An unset start counts as 0 and would otherwise win as the earliest. The latest end
            // below needs no such test, because 0 can never be greater.
            if (start > 0 && start < stampOf(earliest))
                earliest = segment.StartDateTime;
            if (stampOf(segment.EndDateTime) > stampOf(latest))
                latest = segment.EndDateTime;
        }
        // Segments replace the provider's dates only when they carry a real day. A time of
        // midnight is taken as not given and leaves the provider's own time in place.
        if (hasDay(earliest)) {
            p.StartDate = earliest.date();
            if (earliest.time() != QTime(0, 0))
                p.StartTime = earliest.time();
        }
        if (hasDay(latest)) {
            p.EndDate = latest.date();
            if (latest.time() != QTime(0, 0))
                p.EndTime = latest.time();
        }
    }

    void addDefaultProvider(TPnrReservation &r) const
    {
        TPnrProvider &p = r.Providers.add();
        p.ProviderType = r.ResType;
        p.StartDate = r.StartDate;
        p.EndDate = r.EndDate;
        p.ServiceProviderName = r.VendorName;
        if (r.ResType == 4) {
            // Insurance: the policy's amounts and remarks belong to its provider.
            p.InvoiceRemarks = r.InvoiceRemarks;
            // Remarks and dates are moved, so the reservation's are emptied once the provider has
            // them, while the amounts are copied and stay on both. Clearing before copying would
            // lose them.
            r.InvoiceRemarks.clear();
            p.Base = r.TotalBase;
            p.Tax = r.TotalTax;
            p.Commission = r.TotalCommission;
            r.StartDate = QDate();
            r.EndDate = QDate();
        }
        p.PrintProvAddr = printAddress(p.ProviderType);
        TidewireFuncs::AddProviderSegment(p);
    }

    bool acceptVendor(TPnrReservation &r)
    {
        bool accepted = true;
        if (m_matchVendor) {
            TidewireVendorResolver *resolver = TidewireVendorResolver::Instance();
            // A missing resolver counts as no match. The vendor is then refused and the
            // reservation keeps the vendor fields it was read with; after a match they are taken
            // from the record the search was given.
            accepted = resolver && resolver->FindPNRVendor(m_vendor);
            if (accepted) {
                r.VendorNo = m_vendor.VendorNo;
                r.VendorName = m_vendor.VendorName;
                r.VendorCode = m_vendor.VendorID;
            }
        } else {
            r.VendorNo = m_vendor.VendorNo;
            r.VendorName = m_vendor.VendorName;
            r.VendorCode = m_vendor.VendorID;
        }
        // Tested only for a reservation still accepted, so a failed vendor match brings no second
        // message. Without a confirm object it is refused silently.
        if (accepted && r.ResType > 9) {
            if (m_confirm)
                m_confirm->showError(tr("Invalid Travel Category. Please contact your Tide Wire provider."));
            accepted = false;
        }
        return accepted;
    }

    const bool m_matchVendor;
    const bool m_insurance;
    const qint64 m_providerNo;
    const int m_defaultOrder;
    TdmCityClient *const m_cities;
    const TNewRescardDefaults &m_defaults;
    IConfirm *const m_confirm;
    // The format in force; while empty, the default order and the insurance flag decide how dates
    // are read.
    QString m_dateFormat;
    TVendorInfo m_vendor;
};

/// Cuts the text to its first RESCARD element; without a closing tag only the first nine characters stay.
void cutToRescard(QString &xml)
{
    const qsizetype start = xml.indexOf(QLatin1String("<RESCARD>"), 0, Qt::CaseInsensitive);
    // At 0 there is nothing to cut, and at -1 no opening tag was found, so the front stays as it
    // is.
    if (start > 0)
        xml.remove(0, start);
    const QLatin1String closing("</RESCARD>");
    const qsizetype end = xml.indexOf(closing, 0, Qt::CaseInsensitive);
    // The closing tag itself is kept. Nine is the length of "<RESCARD>", so a text that starts
    // with the tag but never closes it shrinks to the bare tag.
    xml.truncate(end >= 0 ? end + closing.size() : 9);
}

} // namespace

namespace TidewireFuncs {

// XML is changed in place, so the caller gets the cut text back. False means the text was too
// large, could not be loaded or was not accepted by the reader; a missing required number throws
// TidewireXmlError instead. Records added before either outcome stay in Rescard.
bool ReadTidewireXml(TPnrRescard &Rescard, QString &XML, bool MatchVendor, bool IsInsurance, qint64 ProviderNo,
                     int DateOrder, TdmCityClient *CityModule, const TNewRescardDefaults &Defaults, IConfirm *Confirm)
{
    // Tested before any other work, so an oversized text returns with XML and Rescard unchanged.
    if (XML.size() > SupplierXmlNode::MaxDocumentSize)
        return false;
    cutToRescard(XML);
    SupplierXmlNode root;
    // A document spelling its root in lower case has its element names matched in upper case.
    SupplierXmlNode::LoadOptions options;
    // The reader asks for names such as RESERVATION in upper case, so a lower-case document would
    // yield nothing without this option.
    options.upperCaseNames = XML.contains(QLatin1String("<rescard>"));
    if (!SupplierXmlNode::Load(XML, root, options))
        return false;
    // Reached only by text that loaded, and ahead of the reader, so it runs even when the booking
    // is then refused or reading throws.
    SaveBookingXmlCopy(XML);
    BookingReader reader(MatchVendor, IsInsurance, ProviderNo, DateOrder, CityModule, Defaults, Confirm);
    return reader.read(root, Rescard);
}

} // namespace TidewireFuncs
