/*
 * Turns two kinds of supplier booking XML, QIXO pages and OTA package reservations, into
 * reservations, passengers, providers and amounts on a PNR res card. Each entry function loads the
 * text into a node tree, saves a copy and hands the root to a reader made for that one call. The
 * readers write straight into the caller's card and look up vendors through ConverterParts.
 * Nothing is rolled back: a false answer after a failed vendor lookup leaves the records already
 * added on the card.
 */
#include "features/suppliers/client/packagexml.h"

#include "data/currency.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "util/stringfuncs.h"

#include <QRegularExpression>

#include <optional>

using TidewireFuncs::SelectNodeText;

namespace {

// Goes into both the reservations' TidewireProv and the TidewireNo of the vendor lookups, so the
// two agree for a QIXO booking.
constexpr int QixoProvider = 13;

// An element that is not there gives an empty text instead of a null pointer, so callers can pass
// the result straight to the date and amount parsers.
QString attributeOf(const SupplierXmlNode &node, QStringView path, QStringView name)
{
    const SupplierXmlNode *found = path.isEmpty() ? &node : node.select(path);
    return found ? found->attribute(name) : QString();
}

// ---------------------------------------------------------------- QIXO

/// Dollars with or without a point ("450.00", "10") in whole hundredths, further decimals cut off; 0 when unreadable.
qint64 qixoAmount(const QString &text)
{
    // At most 15 digits are allowed before the point, so the multiplication by 100 stays within
    // qint64. A currency sign or a thousands comma fails the match and gives 0.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{0,15})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return 0;
    // The decimals are padded on the right before they are read: "450.5" becomes 45000 + 50 =
    // 45050, and "10" becomes 1000 + 0. The sign is applied last, so "-0.50" gives -50 although
    // its whole part is 0.
    const qint64 cents = match.captured(2).toLongLong() * 100 + match.captured(3).left(2).leftJustified(2, u'0').toLongLong();
    return match.captured(1).isEmpty() ? cents : -cents;
}

/// "MM/DD/YY" in the years 2000-2099; null when unreadable.
QDate qixoDate(const QString &text)
{
    bool ok[3] = {false, false, false};
    const int month = text.mid(0, 2).toInt(&ok[0]);
    const int day = text.mid(3, 2).toInt(&ok[1]);
    const int year = text.mid(6, 2).toInt(&ok[2]);
    // The year needs both digits, so "7" is refused while "07" becomes 2007. A month or day out of
    // range passes these checks, but QDate itself then turns out null.
    return ok[0] && ok[1] && ok[2] && text.mid(6, 2).size() == 2 ? QDate(2000 + year, month, day) : QDate();
}

// Reads a QIXO answer: an air reservation for each MAININFO element, then one closing reservation
// that carries the service fee and the commission. The steps for a booking run in order, because
// the flights need the passengers and the vendor lookup needs the flights.
class QixoReader
{
public:
    explicit QixoReader(TPnrRescard &rescard) : m_rescard(rescard) {}

    bool read(const SupplierXmlNode &root)
    {
        const QList<const SupplierXmlNode *> bookings = root.descendants(u"MAININFO");
        // Leaves before anything is added to the card. It also guarantees that `last` is set when
        // the fee reservation is built below.
        if (bookings.isEmpty())
            return false;
        m_vendor.ClearFields(2);
        qint64 commission = 0, fee = 0;
        const TPnrReservation *last = nullptr;
        for (const SupplierXmlNode *booking : bookings) {
            TPnrReservation &r = m_rescard.Reservations.add();
            r.InvoiceOutsideKSP = QStringLiteral("N");
            r.ResType = 0;
            r.ResDate = QDate::currentDate();
            r.TidewireProv = QixoProvider;
            r.RecordLocator = SelectNodeText(*booking, QStringLiteral("ID"));
            r.ConfirmationNumber = SelectNodeText(*booking, QStringLiteral("CONFIRMATION"));
            r.SourceOfBooking = SelectNodeText(*booking, QStringLiteral("MERCHANT"));
            r.Status = QStringLiteral("Confirmed");
            TidewireFuncs::FillBookingStatus(r.BookingStatus, r.Status);
            r.TotalBase = qixoAmount(SelectNodeText(*booking, QStringLiteral("ACTUALMERCHANTPRICE")));
            commission += qixoAmount(SelectNodeText(*booking, QStringLiteral("AGENCYCOMMISSION")));
            // The fee is what remains of the total price after commission and merchant price. For
            // one booking with a total of 500.00, a merchant price of 450.00 and a commission of
            // 20.00 it is 30.00.
            fee += qixoAmount(SelectNodeText(*booking, QStringLiteral("TOTALPRICE"))) - commission - r.TotalBase;
            // Passengers come before flights, because a flight's CLASS element adds one traveler
            // entry for each passenger on the card at that moment.
            readPassengers(root, r);
            readFlights(root, r);
            matchAirVendor(r);
            last = &r;
        }
        return addServiceFee(*last, commission, fee);
    }

private:
    void readPassengers(const SupplierXmlNode &root, TPnrReservation &r)
    {
        const QList<const SupplierXmlNode *> passengers = root.descendants(u"PASSENGER");
        for (const SupplierXmlNode *node : passengers) {
            TPnrPassenger &passenger = m_rescard.Passengers.add();
            passenger.PassNo = -1;
            passenger.LastName = SelectNodeText(*node, QStringLiteral("LASTNAME"));
            passenger.FirstName = SelectNodeText(*node, QStringLiteral("FIRSTNAME"));
            passenger.Name = passenger.LastName + u'/' + passenger.FirstName;
        }
        r.NoOfPax = int(passengers.size());
    }

    // Splits a flat list of child elements into flights. AIRLINECODE opens a new flight, and the
    // elements after it belong to that flight until the next AIRLINECODE. Anything before the
    // first one is ignored. Only the first OUTBOUND and the first INBOUND element are read.
    void readFlights(const SupplierXmlNode &root, TPnrReservation &r)
    {
        for (const char16_t *direction : {u"OUTBOUND", u"INBOUND"}) {
            const QList<const SupplierXmlNode *> found = root.descendants(direction);
            if (found.isEmpty())
                continue;
            TPnrProvider *flight = nullptr;
            for (const SupplierXmlNode &child : found.first()->children()) {
                if (child.name() == u"AIRLINECODE") {
                    // The previous flight is complete only now, so its segment is added here,
                    // before the list of providers grows. The last flight of a direction has no
                    // successor and gets its segment after the loop.
                    if (flight)
                        TidewireFuncs::AddProviderSegment(*flight);
                    flight = &r.Providers.add();
                    flight->ProviderType = 0;
                    flight->ServiceProviderCode = child.text();
                } else if (flight) {
                    fillFlight(*flight, child);
                }
            }
            if (flight)
                TidewireFuncs::AddProviderSegment(*flight);
        }
    }

    void fillFlight(TPnrProvider &flight, const SupplierXmlNode &child) const
    {
        const QString &name = child.name();
        const QString &value = child.text();
        if (name == u"AIRLINENAME") {
            flight.ServiceProviderName = value;
        } else if (name == u"FLIGHTNO") {
            flight.FlightNo = value;
        } else if (name == u"CLASS") {
            // Counts the passengers of the whole card, including those it held before this answer
            // was read, and gives them all the same class.
            for (qsizetype i = 0; i < m_rescard.Passengers.count(); ++i) {
                TPnrARProvPassenger &traveler = flight.ARPassengers.add();
                traveler.ClassOfService = value;
                traveler.Status = QStringLiteral("Confirmed");
            }
        } else if (name == u"DEPARTUREAIRPORTCODE") {
            flight.DepCityCode = value;
        } else if (name == u"DEPARTUREAIRPORTNAME") {
            flight.DepCityName = value;
        } else if (name == u"DEPARTURETIME") {
            flight.StartTime = ConverterParts::TwelveHourTime(value);
        } else if (name == u"DEPARTUREDATE") {
            flight.StartDate = qixoDate(value);
        } else if (name == u"ARRIVALAIRPORTCODE") {
            flight.ArrCityCode = value;
        } else if (name == u"ARRIVALAIRPORTNAME") {
            flight.ArrCityName = value;
        } else if (name == u"ARRIVALTIME") {
            flight.EndTime = ConverterParts::TwelveHourTime(value);
        } else if (name == u"ARRIVALDATE") {
            flight.EndDate = qixoDate(value);
        }
    }

    // Uses the airline of the reservation's first flight, outbound before inbound, as the vendor.
    // If the lookup fails, the reservation just stays without a vendor; the answer of read()
    // depends only on the vendor lookup for the service fee.
    void matchAirVendor(TPnrReservation &r)
    {
        const TPnrProvider *first = r.Providers.isEmpty() ? nullptr : &r.Providers.at(0);
        m_vendor.VendorID = first ? first->ServiceProviderCode : QString();
        m_vendor.VendorName = first ? first->ServiceProviderName : QString();
        m_vendor.TidewireNo = QixoProvider;
        m_vendor.ResType = r.ResType;
        // This reader sets no reservation dates itself, so they are derived from the flights,
        // which must be read by now.
        if (!r.StartDate.isValid() && !r.EndDate.isValid())
            TidewireFuncs::SetDatesFromProviders(r);
        if (ConverterParts::FindVendor(m_vendor))
            ConverterParts::TakeVendor(r, m_vendor);
    }

    // Adds the reservation for what was charged beyond the merchant price. Its base is commission
    // plus fee: with a commission of 20.00 and a fee of 30.00 it is 50.00, of which 20.00 is
    // commission. The result tells whether the QIXO vendor was found; the reservation is added
    // either way.
    bool addServiceFee(const TPnrReservation &lastBooking, qint64 commission, qint64 fee)
    {
        // Copied before the add below, so nothing is read through `lastBooking` once the list it
        // lives in has grown.
        const QString locator = lastBooking.RecordLocator;
        const QString confirmation = lastBooking.ConfirmationNumber;
        TPnrReservation &r = m_rescard.Reservations.add();
        r.ResType = 8;
        r.ResDate = QDate::currentDate();
        r.TidewireProv = QixoProvider;
        r.RecordLocator = locator;
        r.ConfirmationNumber = confirmation;
        r.Status = QStringLiteral("Confirmed");
        TidewireFuncs::FillBookingStatus(r.BookingStatus, r.Status);
        r.TotalBase = commission + fee;
        r.TotalCommission = commission;
        TVendorInfo vendor;
        vendor.ClearFields(2);
        vendor.VendorID = QStringLiteral("QIXO");
        vendor.VendorName = QStringLiteral("QIXO");
        vendor.TidewireNo = QixoProvider;
        vendor.ResType = 8;
        const bool found = ConverterParts::FindVendor(vendor);
        if (found)
            ConverterParts::TakeVendor(r, vendor);
        // The provider repeats the vendor of the reservation, so it is filled after TakeVendor.
        TPnrProvider &p = r.Providers.add();
        p.ProviderType = 8;
        p.ServiceProviderName = r.VendorName;
        p.ServiceProviderCode = r.VendorCode;
        TidewireFuncs::AddProviderSegment(p);
        return found;
    }

    TPnrRescard &m_rescard;
    TVendorInfo m_vendor;
};

// ---------------------------------------------------------------- OTA package

/// "YYYY-MM-DD" (and what follows); null when unreadable.
QDate otaDate(const QString &text)
{
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

/// "YYYY-MM-DDTHH:MM:SS"; the date alone when the time is unreadable.
QDateTime otaDateTime(const QString &text)
{
    const QDate date = otaDate(text);
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    // A date without a time gives midnight. Callers have to check the date before using the time,
    // since midnight is also put in when the whole text is unreadable.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

/// A decimal number of currency units, read alike in every locale; nullopt when unreadable.
std::optional<Currency> otaAmount(const QString &text)
{
    // An unreadable amount is kept apart from a real zero, so each caller can choose between a
    // default and leaving its field alone.
    bool ok = false;
    const Currency value = Currency::fromString(text.trimmed(), &ok);
    return ok ? std::optional<Currency>(value) : std::nullopt;
}

// Reads package reservations into a single reservation on the card. If the document holds several,
// the later ones overwrite its plain fields, while cost items, travelers and providers add up.
class OtaPackageReader
{
public:
    OtaPackageReader(TPnrRescard &rescard, bool matchVendor, qint64 providerNo)
        : m_rescard(rescard), m_matchVendor(matchVendor), m_providerNo(providerNo)
    {
    }

    bool read(const SupplierXmlNode &root)
    {
        m_vendor.ClearFields(2);
        TPnrReservation &r = m_rescard.Reservations.add();
        QList<const SupplierXmlNode *> packages = root.descendants(u"PackageReservation");
        // Covers a document whose root element is itself the package reservation.
        if (root.name() == u"PackageReservation")
            packages.prepend(&root);
        bool accepted = true;
        for (const SupplierXmlNode *package : packages)
            accepted = readPackage(*package, r);
        return accepted;
    }

private:
    bool readPackage(const SupplierXmlNode &node, TPnrReservation &r)
    {
        m_vendor.VendorID = attributeOf(node, u"UniqueID/CompanyName", u"CompanyShortName").toUpper();
        m_vendor.VendorName = SelectNodeText(node, QStringLiteral("UniqueID/CompanyName"));
        m_vendor.TidewireNo = m_providerNo;
        m_vendor.ResType = 7;
        r.ResType = 7;
        r.ResDate = QDate::currentDate();
        r.TidewireProv = int(m_providerNo);
        r.ConfirmationNumber = attributeOf(node, u"UniqueID", u"ID");
        r.SourceOfBooking = attributeOf(node, u"UniqueID", u"ID_Context");
        r.StartDate = otaDate(attributeOf(node, u"Package/DateRange", u"Start"));
        r.EndDate = otaDate(attributeOf(node, u"Package/DateRange", u"End"));
        r.ChargedAs = QStringLiteral("0");
        QString remarks;
        for (const SupplierXmlNode *caution : node.selectAll(u"Package/Cautions/Caution"))
            remarks += caution->text() + QStringLiteral("\r\n \r\n");
        r.InvoiceRemarks = remarks;
        readInvoice(node, r);
        readTravelers(node);
        readItinerary(node, r);
        // The booking has been read in full at this point. Without vendor matching that counts as
        // success; with it, a failed or cancelled lookup answers false but keeps the data.
        if (!m_matchVendor)
            return true;
        const bool found = ConverterParts::FindVendor(m_vendor);
        if (found)
            ConverterParts::TakeVendor(r, m_vendor);
        return found;
    }

    static void readInvoice(const SupplierXmlNode &node, TPnrReservation &r)
    {
        r.FinalPymtDueDate = otaDate(attributeOf(node, u"InvoiceDetail", u"BalanceDueDate"));
        for (const SupplierXmlNode *costing : node.selectAll(u"InvoiceDetail/CostingItems/CostingItem")) {
            TPnrItemizeAmt &item = r.ItemizeAmounts.add();
            item.TravelCat = -1;
            bool ok = false;
            const int quantity = costing->attribute(u"Quantity").trimmed().toInt(&ok);
            // Quantities are kept in hundredths, so "2" becomes 200. A missing, unreadable or
            // out-of-range quantity counts as one, 100. The limits keep the product below
            // 2,000,000,000, which fits an int.
            item.Quantity = ok && quantity > -20000000 && quantity < 20000000 ? quantity * 100 : 100;
            item.Description = costing->attribute(u"Description");
            // A price of -25.00 becomes a minus item with base 25.00, while -0.50 is above the
            // limit and stays a plus item with base -0.50.
            const Currency price = otaAmount(attributeOf(*costing, u"UnitPrice", u"Amount")).value_or(Currency());
            // A price of -1 or less is a discount, kept as a minus item of its size.
            item.Plus = price > Currency::fromUnits(-1);
            item.Base = item.Plus ? price : Currency::fromRaw(-price.raw());
        }
        // TotalBase keeps its earlier value when the gross amount cannot be read.
        if (const std::optional<Currency> gross = otaAmount(attributeOf(node, u"InvoiceDetail/GrossAmount", u"Amount")))
            r.TotalBase = gross->toCents();
    }

    void readTravelers(const SupplierXmlNode &node)
    {
        for (const SupplierXmlNode *item : node.selectAll(u"PassengerListItems/PassengerListItem")) {
            TPnrPassenger &passenger = m_rescard.Passengers.add();
            passenger.LastName = StringFuncs::ProperCase(SelectNodeText(*item, QStringLiteral("Name/Surname")));
            passenger.FirstName = StringFuncs::ProperCase(SelectNodeText(*item, QStringLiteral("Name/GivenName")));
            passenger.Name = passenger.LastName + u'/' + passenger.FirstName;
            passenger.PassNo = -1;
            bool ok = false;
            const int age = item->attribute(u"Age").trimmed().toInt(&ok);
            // Without a readable age the passenger stays on the card and PassType is left as it
            // was.
            if (!ok)
                continue;
            // This test has to come first, because the next condition, below 2, also matches 1 and
            // would make an adult of the infant. Ages 2 to 12 give a child, 13 an adult.
            if (age == 1)
                passenger.PassType = QStringLiteral("Infant");
            else if (age < 2 || age > 12)
                passenger.PassType = QStringLiteral("Adult");
            else
                passenger.PassType = QStringLiteral("Child");
        }
    }

    static void readItinerary(const SupplierXmlNode &node, TPnrReservation &r)
    {
        for (const SupplierXmlNode *item : node.selectAll(u"Package/ItineraryItems/ItineraryItem")) {
            // An item with a Travel element is treated as transport only: each air segment becomes
            // its own provider, and an Accommodation in the same item is not read.
            if (item->child(u"Travel")) {
                for (const SupplierXmlNode *segment : item->selectAll(u"Travel/AirSegment"))
                    addFlight(*segment, r.Providers.add());
                continue;
            }
            for (const SupplierXmlNode *stay : item->selectAll(u"Accommodation"))
                addStay(*stay, r.Providers.add());
        }
    }

    static void addFlight(const SupplierXmlNode &segment, TPnrProvider &p)
    {
        p.ProviderType = 0;
        const QDateTime departure = otaDateTime(segment.attribute(u"DepartureDateTime"));
        const QDateTime arrival = otaDateTime(segment.attribute(u"ArrivalDateTime"));
        p.StartDate = departure.date();
        p.EndDate = arrival.date();
        // Without this check an unreadable departure would get the midnight that otaDateTime fills
        // in, and look like a real time.
        p.StartTime = departure.date().isValid() ? departure.time() : QTime();
        p.EndTime = arrival.date().isValid() ? arrival.time() : QTime();
        p.ServiceProviderName = SelectNodeText(segment, QStringLiteral("OperatingAirline"));
        p.ServiceProviderCode = attributeOf(segment, u"OperatingAirline", u"Code");
        p.FlightNo = attributeOf(segment, u"OperatingAirline", u"FlightNumber");
        p.DepCityCode = attributeOf(segment, u"DepartureAirport", u"LocationCode");
        p.DepCityName = SelectNodeText(segment, QStringLiteral("DepartureAirport"));
        p.ArrCityCode = attributeOf(segment, u"ArrivalAirport", u"LocationCode");
        p.ArrCityName = SelectNodeText(segment, QStringLiteral("ArrivalAirport"));
        p.AircraftType = SelectNodeText(segment, QStringLiteral("Equipment"));
        bool ok = false;
        const int stops = segment.attribute(u"StopQuantity").trimmed().toInt(&ok);
        if (ok)
            p.NoOfStops = stops;
        // Comes last, when the provider's fields are filled; addStay keeps the same order.
        TidewireFuncs::AddProviderSegment(p);
    }

    static void addStay(const SupplierXmlNode &stay, TPnrProvider &p)
    {
        p.ProviderType = 1;
        p.StartDate = otaDate(attributeOf(stay, u"DateRange", u"Start"));
        p.EndDate = otaDate(attributeOf(stay, u"DateRange", u"End"));
        p.ServiceProviderName = SelectNodeText(stay, QStringLiteral("Identity"));
        p.ServiceProviderCode = attributeOf(stay, u"Identity", u"HotelCode");
        p.Description = attributeOf(stay, u"RoomProfiles/RoomProfile", u"Description");
        TidewireFuncs::AddProviderSegment(p);
    }

    TPnrRescard &m_rescard;
    const bool m_matchVendor;
    const qint64 m_providerNo;
    TVendorInfo m_vendor;
};

} // namespace

namespace TidewireFuncs {

// Cuts the QIXO element out of a page before loading it. False can mean that the XML did not load
// or has no booking, with the card unchanged, or that the vendor for the service fee was not
// found, with the bookings already added.
bool ReadQIXOXml(TPnrRescard &Rescard, const QString &Page)
{
    const QString xml = UnescapeAndCut(Page, QStringLiteral("QIXO"));
    SupplierXmlNode root;
    if (!SupplierXmlNode::Load(xml, root))
        return false;
    SaveBookingXmlCopy(xml);
    return QixoReader(Rescard).read(root);
}

bool ReadOTAPackageXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo)
{
    SupplierXmlNode root;
    if (!SupplierXmlNode::Load(XML, root))
        return false;
    // Only a text that loaded is saved, and this happens before reading, so the copy exists even
    // if the vendor lookup then fails.
    SaveBookingXmlCopy(XML);
    return OtaPackageReader(Rescard, MatchVendor, ProviderNo).read(root);
}

} // namespace TidewireFuncs
