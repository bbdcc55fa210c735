/*
 * Exchanges XML with a separately installed cruise program and turns its booking document into a
 * reservation. TAmadeusCruiseInt talks to the program through ICruiseExchange; Initialize must
 * succeed first, as it obtains the component id that Publish and GetData pass on.
 * ParseCruiseDetail needs no exchange: it finds the AMATOX element and hands it to
 * CruiseBookingReader, which fills travelers, reservation, totals, ship and itinerary in an order
 * where later steps use what earlier ones set. Errors are shown through the optional IConfirm.
 */
#include "features/suppliers/client/amadeuscruise.h"

#include "features/pnrimport/client/pnrimportlog.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "platform/exception.h"
#include "util/iconfirm.h"
#include "util/stringfuncs.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using ConverterParts::tr;

namespace {

const QString ClearedDocument = QStringLiteral("<XTOAMA><cleared/></XTOAMA>");
// The area requests are published to; booking data is read from the separate cruise info area
// below.
const QString ExternInfoArea = QStringLiteral("xcd_extern_info");
const QString CruiseInfoArea = QStringLiteral("xcd_cruise_info");
const QString CruiseProduct = QStringLiteral("CRUISE");
// Initialize compares this with the installed version as plain text, character by character, so
// both need the same layout: "3.5P000" passes, "3.3P000" does not.
const QString LowestExchangeVersion = QStringLiteral("3.4P000");

/// Without the cruise program's components nothing is installed.
class NoCruiseProgram final : public ICruiseExchange
{
public:
    // The empty product list is what Initialize meets first: its path stays empty, so it reports
    // that the program is not installed and returns before it registers anything. The false
    // results and zero ids below stand for failure in its later checks too.
    QString GetProductList() override { return {}; }
    QString GetProductVersion(const QString &) override { return {}; }
    QString GetProductPath(const QString &) override { return {}; }
    bool CreateRotAccess() override { return false; }
    bool CreateManager() override { return false; }
    void SetConfigData(const QString &) override {}
    QString XchangeError() override { return {}; }
    qint64 RegisterInRot(const QString &) override { return 0; }
    void RevokeFromRot(qint64) override {}
    qint64 RegisterComponent(const QString &) override { return 0; }
    void ChangeState(qint64, int) override {}
    bool Publish(qint64, const QString &, const QString &) override { return false; }
    QString GetData(qint64, const QString &) override { return {}; }
    void SetNotifyHandler(NotifyHandler) override {}
};

/**
 * The markup of the first element called `name` (or of its first child
 * element with `firstChild`), written again from the parsed text; empty when
 * there is none or the text is refused (a DOCTYPE, not well-formed).
 */
QString elementXml(const QString &text, QStringView name, bool firstChild)
{
    if (text.size() > SupplierXmlNode::MaxDocumentSize)
        return {};
    QXmlStreamReader reader(text);
    // Stops on the first start tag with this name at any depth. A document type declaration on the
    // way ends the search with an empty result.
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == name)) {
        reader.readNext();
        if (reader.isDTD())
            return {};
    }
    if (reader.atEnd() || reader.hasError())
        return {};
    // Steps over text and comments to the first child's start tag. Meeting an end tag first means
    // the element has no child element, which gives an empty result.
    if (firstChild) {
        do
            reader.readNext();
        while (!reader.atEnd() && !reader.isStartElement() && !reader.isEndElement());
        if (!reader.isStartElement())
            return {};
    }
    QString markup;
    QXmlStreamWriter writer(&markup);
    // Copies token by token and counts open elements, so the copy ends with the element's own end
    // tag even if elements of the same name are nested in it. For <a><b/></a> the depth runs 1, 2,
    // 1, 0.
    int depth = 0;
    for (;;) {
        writer.writeCurrentToken(reader);
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement() && --depth == 0)
            break;
        reader.readNext();
        // Text that breaks off inside the element gives an empty result, not half an element.
        if (reader.atEnd() || reader.hasError())
            return {};
    }
    return markup;
}

/// Keeps a copy in the documents folder, card numbers masked and owner-only; a copy that cannot be written is no reason to stop.
void keepCopy(const QString &text, const QString &fileName)
{
    try {
        PnrImportLog::SaveTextToDocumentsFile(PnrImportLog::MaskCardNumbers(text), fileName);
    } catch (const Exception &) {
    }
}

/// The name of a booking's own copy: only letters, digits, "_" and "-" of its confirmation number.
QString bookingCopyName(const QString &confirmation)
{
    // The number comes from the received document and becomes a file name, so path separators and
    // dots must not get through: "AB/12.3" becomes "AB123.xml". If nothing is left, a fixed name
    // is used, and bookings without a usable number share it.
    QString name;
    for (QChar c : confirmation) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-')
            name += c;
    }
    return (name.isEmpty() ? QStringLiteral("AmadeusCruiseBooking") : name) + QStringLiteral(".xml");
}

// ---------------------------------------------------------------- booking reader tables

QString bookingStatusText(const QString &code)
{
    static const QHash<QString, QString> statuses = {
        {QStringLiteral("ACT"), QStringLiteral("ACTIVE")},         {QStringLiteral("AVL"), QStringLiteral("AVAILABLE")},
        {QStringLiteral("CAN"), QStringLiteral("CANCELED")},       {QStringLiteral("CAX"), QStringLiteral("CANCELED")},
        {QStringLiteral("CX"), QStringLiteral("CANCELED")},        {QStringLiteral("CLO"), QStringLiteral("CLOSED")},
        {QStringLiteral("CNF"), QStringLiteral("CONFIRMED")},      {QStringLiteral("CON"), QStringLiteral("CONFIRMED")},
        {QStringLiteral("N/A"), QStringLiteral("NOT APPLICABLE")}, {QStringLiteral("OFF"), QStringLiteral("OFFERED")},
        {QStringLiteral("OFR"), QStringLiteral("OFFERED")},        {QStringLiteral("ONR"), QStringLiteral("ON REQUEST")},
        {QStringLiteral("PCN"), QStringLiteral("PENDING CONFIRMATION")}, {QStringLiteral("WTL"), QStringLiteral("ON WAITLIST")},
    };
    // The code may be in either case. An unknown code gives an empty status, and several codes
    // share one text, as CAN, CAX and CX all give CANCELED.
    return statuses.value(code.toUpper());
}

/// The ship tables of the cruise lines the program knows, as "code:name" texts.
const QHash<QString, QStringList> &shipTables()
{
    // Ship codes are unique only within their line: "SP" is CARNIVAL SPIRIT under CCL and SUN
    // PRINCESS under PCL. The tables are built on the first call and shared afterwards.
    static const QHash<QString, QStringList> tables = {
        {QStringLiteral("CCL"),
         {"CE:CELEBRATION", "CQ:CARNIVAL CONQUEST", "DE:CARNIVAL DESTINY", "EC:ECSTASY", "EL:ELATION", "FA:FANTASY",
          "FS:FASCINATION", "GL:CARNIVAL GLORY", "HO:HOLIDAY", "IM:IMAGINATION", "IS:INSPIRATION", "JU:JUBILEE",
          "LE:CARNIVAL LEGEND", "PA:PARADISE", "PR:CARNIVAL PRIDE", "SE:SENSATION", "SP:CARNIVAL SPIRIT",
          "TI:CARNIVAL TRIUMPH", "VI:CARNIVAL VICTORY"}},
        {QStringLiteral("CEL"),
         {"CN:CENTURY", "CS:CONSTELLATION", "GL:GALAXY", "HZ:HORIZON", "IN:INFINITY", "ML:MILLENNIUM", "MR:MERCURY",
          "SM:SUMMIT", "ZN:ZENITH"}},
        {QStringLiteral("CST"),
         {"AL:ALLEGRA", "AT:ATLANTICA", "CL:CLASSICA", "EU:EUROPA", "MA:MARINA", "MD:MEDITERRANEA", "RO:ROMANTICA",
          "TR:TROPICALE", "VI:VICTORIA"}},
        {QStringLiteral("HAL"),
         {"AM:AMSTERDAM", "MA:MAASDAM", "NO:NOORDAM", "OS:OOSTERDAM", "PR:PRINSENDAM", "RT:ROTTERDAM", "RY:RYNDAM",
          "SA:STATENDAM", "VE:VEENDAM", "VO:VOLENDAM", "WE:WESTERDAM", "ZA:ZAANDAM", "ZU:ZUIDERDAM"}},
        {QStringLiteral("POC"), {"AD:ADONIA", "AU:AURORA", "OC:OCEANA", "OR:ORIANA"}},
        {QStringLiteral("PCL"),
         {"AP:GRAND PRINCESS", "CO:CORAL PRINCESS", "CP:SEA PRINCESS", "DI:DIAMOND PRINCESS", "DP:DAWN PRINCESS",
          "GP:REGAL PRINCESS", "IP:ISLAND PRINCESS", "NP:GOLDEN PRINCESS", "OP:OCEAN PRINCESS", "PA:PACIFIC PRINCESS2",
          "PP:PACIFIC PRINCESS", "RP:ROYAL PRINCESS", "SP:SUN PRINCESS", "TA:TAHITIAN PRINCESS", "TP:STAR PRINCESS",
          "ZP:PRACTICE PRINCESS"}},
        {QStringLiteral("RCC"),
         {"AD:ADVENTURE OF THE SEAS", "BR:BRILLIANCE OF THE SEAS", "EN:ENCHANTMENT OF THE SEAS", "EX:EXPLORER OF THE SEAS",
          "GR:GRANDEUR OF THE SEAS", "LG:LEGEND OF THE SEAS", "MA:MARINER OF THE SEAS", "MJ:MAJESTY OF THE SEAS",
          "MN:MONARCH OF THE SEAS", "NE:NORDIC EMPRESS", "NV:NAVIGATOR OF THE SEAS", "RD:RADIANCE OF THE SEAS",
          "RH:RHAPSODY OF THE SEAS", "SP:SPLENDOUR OF THE SEAS", "SR:SERENADE OF THE SEAS", "SS:SOVEREIGN OF THE SEAS",
          "VI:VISION OF THE SEAS", "VY:VOYAGER OF THE SEAS"}},
        {QStringLiteral("WSC"), {"SO:WIND SONG", "SP:WIND SPIRIT", "ST:WIND STAR", "SU:WIND SURF"}},
        {QStringLiteral("NCL"),
         {"AL:Pride of Aloha", "AM:Pride of America", "CR:Norwegian Crown", "DA:Norwegian Dawn", "DR:Norwegian Dream",
          "HA:Pride of Hawaii", "JE:Norwegian Jewel", "MA:Norwegian Majesty", "SP:Norwegian Spirit", "ST:Norwegian Star",
          "SU:Norwegian Sun", "WI:Norwegian Wind"}},
    };
    return tables;
}

/// The ship's name on a line the program knows (empty when the line has no such ship), else the ship code itself.
QString shipName(const QString &cruiseLine, const QString &shipCode)
{
    // The line code has to match exactly, whereas the ship code may be in either case. "sp" on CCL
    // gives "CARNIVAL SPIRIT", an unlisted code on CCL gives an empty name, and on a line without
    // a table the code comes back unchanged.
    const auto table = shipTables().constFind(cruiseLine);
    if (table == shipTables().constEnd())
        return shipCode;
    const QString code = shipCode.toUpper();
    QString name;
    for (const QString &entry : *table) {
        const qsizetype colon = entry.indexOf(u':');
        if (entry.left(colon) == code)
            name = entry.mid(colon + 1);
    }
    return name;
}

// The reservation total a price item is added to. Items of class None are left out of all three.
enum class PriceClass { None, Base, Tax, Commission };

// Finds the total for a qualifier code by searching the lists below. readTotals asks here only
// after its own rules for single codes and cruise lines, so a code listed here may still be
// counted differently there.
PriceClass priceClass(const QString &code)
{
    static const QString base = QStringLiteral(
        ":ACD:ADM:ADN:ADS:BCH:BUS:DOC:GUA:IAA:IAD:IC1:ICC:ICF:ICO:ICT:IDI:IDR:IDS:IFD:IGF:IGS:INF:INS:IPL:IPO:IPT:IRO:"
        "ISC:ISE:ISF:ISP:ITA:ITI:IVS:NCT:PEN:PKG:PPG:RAT:SNG:SSR:TPT:TRA:WAI:FUS");
    static const QString tax = QStringLiteral(":CVA:GET:ICA:IDT:IPC:IPS:ITF:MCH:MCR:MIS:POC:TAX:TPX:TRX");
    static const QString commission = QStringLiteral(
        ":AFC:CAC:CAI:CBC:CC1:CC2:CCA:CCC:CCO:CDA:CDR:CDS:CGF:CGS:CIC:CIN:CMC:COC:CPO:CPS:CPT:CRO:CSE:CSF:CSP:CTI");
    // The colon in front ties the match to the start of a list entry, so letters from the middle
    // of an entry do not match. New codes have to be added with their colon.
    const QString marked = u':' + code;
    if (base.contains(marked))
        return PriceClass::Base;
    if (tax.contains(marked))
        return PriceClass::Tax;
    if (commission.contains(marked))
        return PriceClass::Commission;
    return PriceClass::None;
}

/// "DDMMYYYY"; null when it does not convert.
QDate cruiseDate(const QString &text)
{
    bool ok[3] = {false, false, false};
    const QDate date(text.mid(4, 4).toInt(&ok[2]), text.mid(2, 2).toInt(&ok[1]), text.left(2).toInt(&ok[0]));
    // "15032004" gives 15 March 2004. The year must have four characters, so a short "150304"
    // gives null and not a date in the year 4. A day that does not exist gives an invalid date,
    // which callers test for.
    return ok[0] && ok[1] && ok[2] && text.mid(4, 4).size() == 4 ? date : QDate();
}

// ---------------------------------------------------------------- booking reader

class CruiseBookingReader
{
public:
    // Keeps references to the booking and the rescard, so both must outlive the reader. One reader
    // serves one booking, because the insurance sum and the dates gather in its fields.
    CruiseBookingReader(const SupplierXmlNode &booking, TPnrRescard &rescard, qint64 providerNo, bool matchVendor)
        : m_booking(booking), m_rescard(rescard), m_providerNo(providerNo), m_matchVendor(matchVendor)
    {
    }

    // The order matters: readReservation sets m_line, which totals and ship name depend on, the
    // itinerary finds the earliest and latest times the dates come from, and the insurance copies
    // those dates. A cancelled vendor search does not stop the reading; it only makes the result
    // false.
    bool read()
    {
        readTravelers();
        TPnrReservation &r = m_rescard.Reservations.add();
        const bool accepted = readReservation(r);
        readTotals(r);
        TPnrProvider &ship = r.Providers.add();
        readShip(ship);
        readItinerary(ship);
        // Without any valid time in the itinerary, both the ship's and the reservation's dates are
        // set to null. The time of day is dropped here and stays only in the segments.
        ship.StartDate = r.StartDate = m_earliest.isValid() ? m_earliest.date() : QDate();
        ship.EndDate = r.EndDate = m_latest.isValid() ? m_latest.date() : QDate();
        if (m_insured)
            addInsurance(r);
        return accepted;
    }

private:
    QString text(QStringView path) const { return TidewireFuncs::SelectNodeText(m_booking, path.toString()); }

    // Takes the travelers from every passengerInfo element below the booking, in document order.
    void readTravelers()
    {
        for (const SupplierXmlNode *node : m_booking.descendants(u"passengerInfo")) {
            TPnrPassenger &passenger = m_rescard.Passengers.add();
            passenger.PassNo = -1;
            passenger.LastName = StringFuncs::ProperCase(TidewireFuncs::SelectNodeText(*node, QStringLiteral("lastName")));
            passenger.FirstName = StringFuncs::ProperCase(TidewireFuncs::SelectNodeText(*node, QStringLiteral("firstName")));
            passenger.Name = passenger.LastName + u'/' + passenger.FirstName;
        }
    }

    // Fills the reservation's own fields and, when asked, matches the vendor. False means that the
    // vendor search returned false; the fields read before it stay filled.
    bool readReservation(TPnrReservation &r)
    {
        // Read first because it serves as the VendorID below and later chooses the ship table and
        // the price rules of single lines.
        m_line = text(u"booking/sailing/sailing/cruiselineCode");
        r.TidewireProv = int(m_providerNo);
        r.ResType = 3;
        r.ResDate = QDate::currentDate();
        r.ChargedAs = QStringLiteral("0");
        r.RecordLocator = text(u"booking/amadeusRecordLocator");
        r.ConfirmationNumber = text(u"booking/confirmationNumber");
        r.Status = bookingStatusText(text(u"booking/bookingStatusCode"));
        r.SourceOfBooking = QStringLiteral("Amadeus Cruise");
        bool ok = false;
        const int duration = text(u"booking/sailing/sailing/duration").trimmed().toInt(&ok);
        // Numbers and due dates that cannot be read leave the reservation's fields at the values
        // they already have.
        if (ok)
            r.Duration = duration;
        const int guests = text(u"booking/sailing/sailing/numberOfGuest").trimmed().toInt(&ok);
        if (ok)
            r.NoOfPax = guests;
        if (const QDate due = cruiseDate(text(u"pricing/booking/depositDueDate")); due.isValid())
            r.DepositDueDate = due;
        if (const QDate due = cruiseDate(text(u"pricing/booking/finalDueDate")); due.isValid())
            r.FinalPymtDueDate = due;
        if (!m_matchVendor)
            return true;
        TVendorInfo vendor;
        vendor.ClearFields(2);
        vendor.VendorID = m_line;
        vendor.TidewireNo = m_providerNo;
        vendor.ResType = 3;
        // The search starts from the line code, the provider number and the reservation type, so
        // these are set before it. When it gives no vendor, TakeVendor is not reached.
        if (!ConverterParts::FindVendor(vendor))
            return false;
        ConverterParts::TakeVendor(r, vendor);
        return true;
    }

    // Sums the price items into base, tax and commission. Without a pricing element the
    // reservation's totals are not touched; with one they are set even if no item counts.
    void readTotals(TPnrReservation &r)
    {
        const QList<const SupplierXmlNode *> pricing = m_booking.descendants(u"pricing");
        if (pricing.isEmpty())
            return;
        qint64 base = 0, tax = 0, commission = 0;
        // Only the first child of the first pricing element is searched for price items, so items
        // under its other children do not enter the totals.
        const std::vector<SupplierXmlNode> &groups = pricing.first()->children();
        const QList<const SupplierXmlNode *> items =
            groups.empty() ? QList<const SupplierXmlNode *>() : groups.front().selectAll(u"priceItem");
        for (const SupplierXmlNode *item : items) {
            const QString code = TidewireFuncs::SelectNodeText(*item, QStringLiteral("amountQualifierCode"));
            const QString alternate = TidewireFuncs::SelectNodeText(*item, QStringLiteral("alternateAmountQualifier"));
            bool ok = false;
            const qint64 amount = TidewireFuncs::SelectNodeText(*item, QStringLiteral("amount")).trimmed().toInt(&ok);
            // An amount must be a whole number and is added as it stands, without scaling.
            // Anything else, and a zero, is passed over before the insurance check, so a zero
            // insurance item adds no insurance provider.
            if (!ok || amount == 0)
                continue;
            // Code "000" says nothing by itself; the alternate text decides. Items with any other
            // alternate text are not counted.
            if (code == u"000") {
                if (alternate == u"PACKAGES/TRANSFERS")
                    base += amount;
                else if (alternate == u"COMMISSION AMOUNT")
                    commission += amount;
                else if (alternate == u"AIR FEES")
                    tax += amount;
            } else if ((code == u"IPC" && m_line == u"NCL") || (code == u"CRF" && m_line == u"OCL")) {
                // Exceptions for single lines have to come before the general lists: IPC is in the
                // tax list but counts as base on NCL, and CRF is in no list and counts only on
                // OCL.
                base += amount;
            } else if (code == u"CNT" && m_line == u"NCL") {
                commission += amount;
            } else if (code == u"IDI") {
                // Lowers the base whichever sign the amount has: 500 and -500 both take off 500.
                // This branch must stay ahead of priceClass, whose base list also holds IDI and
                // would add the amount.
                base -= qAbs(amount);
            } else {
                // Insurance is gathered for a provider of its own, and since both codes are in the
                // base list, the same amount is part of the total base as well. An item of 3000
                // raises both sums by 3000.
                if (code == u"INS" || code == u"ITI") {
                    m_insured = true;
                    m_insurance += amount;
                }
                switch (priceClass(code)) {
                case PriceClass::Base: base += amount; break;
                case PriceClass::Tax: tax += amount; break;
                // Commission from the list counts as positive whatever its sign, unlike the
                // commission items handled above, which keep theirs.
                case PriceClass::Commission: commission += qAbs(amount); break;
                case PriceClass::None: break;
                }
            }
        }
        r.TotalBase = base;
        r.TotalTax = tax;
        r.TotalCommission = commission;
        r.TotalCommPercent = 0;
    }

    // Fills the ship provider from the booking. It needs m_line, since the same ship code can mean
    // different ships on different lines.
    void readShip(TPnrProvider &ship) const
    {
        ship.ProviderType = 3;
        ship.ServiceProviderName = shipName(m_line, text(u"booking/sailing/sailing/shipCode"));
        ship.Category = text(u"booking/sailing/categories/category/pricedCode");
        // The priced category comes first; the berthed one stands in only when it is empty.
        if (ship.Category.isEmpty())
            ship.Category = text(u"booking/sailing/categories/category/berthedCode");
        ship.CabinRoom = text(u"booking/sailing/cabin/number");
        ship.Deck = text(u"booking/sailing/cabin/deckName");
        const QList<const SupplierXmlNode *> dining = m_booking.descendants(u"dining");
        if (!dining.isEmpty())
            ship.Dining = TidewireFuncs::SelectNodeText(*dining.first(), QStringLiteral("preferredSeating")) + u' '
                          + TidewireFuncs::SelectNodeText(*dining.first(), QStringLiteral("statusCode"));
    }

    /// "DDMMYYYY?HHMM": the date alone when only the time fails, the last one read when the date fails.
    QDateTime dateTime(const QString &value) const
    {
        // "15032004T1830" gives 15 March 2004, 18:30: the date is the first 8 characters, the
        // ninth is skipped whatever it is, then two each for hour and minute. An unreadable time
        // becomes midnight. Before any date has been read, the fallback m_last is itself invalid.
        const QDate date = cruiseDate(value.left(8));
        if (!date.isValid())
            return m_last;
        bool hourOk = false, minuteOk = false;
        const QTime time(value.mid(9, 2).toInt(&hourOk), value.mid(11, 2).toInt(&minuteOk));
        return QDateTime(date, hourOk && minuteOk && time.isValid() ? time : QTime(0, 0));
    }

    // Moves the earliest time back if this one is earlier. Invalid times are ignored, so
    // m_earliest stays invalid until a valid one comes.
    void widenStart(const QDateTime &at)
    {
        if (at.isValid() && (!m_earliest.isValid() || at < m_earliest))
            m_earliest = at;
    }

    void widenEnd(const QDateTime &at)
    {
        if (at.isValid() && (!m_latest.isValid() || at > m_latest))
            m_latest = at;
    }

    // Builds the ship's segments from the ports in document order; a departure opens a segment and
    // the next arrival closes it. Port X left on the 1st, a day at sea, port Y from 08:00 to 18:00
    // on the 3rd and X again on the 5th give three segments: X to sea, sea to Y and Y to X. The
    // reservation then runs from the 1st to the 5th.
    void readItinerary(TPnrProvider &ship)
    {
        bool atSea = false;
        QString seaName, seaCode;
        for (const SupplierXmlNode *location : m_booking.descendants(u"location")) {
            QString name = TidewireFuncs::SelectNodeText(*location, QStringLiteral("portName"));
            const QString country = TidewireFuncs::SelectNodeText(*location, QStringLiteral("countryCode"));
            if (!country.isEmpty())
                name += QStringLiteral(", ") + country;
            const QString code = TidewireFuncs::SelectNodeText(*location, QStringLiteral("portCode"));
            // The country is already part of the name here, so "AT SEA" matches only when none was
            // given; the port code catches the other case.
            if (name == u"AT SEA" || name == u"FUN DAY AT SEA" || code == u"ASE") {
                // A voyage that starts at sea has no segment to close yet.
                if (!ship.Segments.isEmpty()) {
                    // Closes the segment at its own start time, as the sea has no arrival time. A
                    // second day at sea sets the same end again, so it adds no segment.
                    TPnrSegment &open = ship.Segments.at(ship.Segments.count() - 1);
                    open.EndDateTime = open.StartDateTime;
                    open.EndCityCode = code;
                    open.EndCityName = name;
                }
                widenEnd(m_last);
                // Remembered until the next arrival, whose segment then starts at sea and not at a
                // port.
                atSea = true;
                seaName = name;
                seaCode = code;
                continue;
            }
            for (const SupplierXmlNode *dates : location->selectAll(u"dates")) {
                // Also kept as the time to fall back on when a later date cannot be read.
                m_last = dateTime(TidewireFuncs::SelectNodeText(*dates, QStringLiteral("date")));
                const QString qualifier = TidewireFuncs::SelectNodeText(*dates, QStringLiteral("qualifier"));
                // This has to be tested before the plain arrival below, which would otherwise take
                // it and lose the start at sea. Start and end are both the arrival time, and the
                // flag is cleared so that only one such segment is made.
                if (qualifier == u"A" && atSea) {
                    TPnrSegment &segment = ship.Segments.add();
                    segment.StartCityCode = seaCode;
                    segment.StartCityName = seaName;
                    segment.StartDateTime = segment.EndDateTime = m_last;
                    segment.EndCityCode = code;
                    segment.EndCityName = name;
                    atSea = false;
                    seaName.clear();
                    seaCode.clear();
                    widenStart(m_last);
                    widenEnd(m_last);
                } else if (qualifier == u"D") {
                    // The segment stays without an end time, and that is how the next arrival
                    // recognizes it as open.
                    TPnrSegment &segment = ship.Segments.add();
                    segment.StartDateTime = m_last;
                    segment.StartCityCode = code;
                    segment.StartCityName = name;
                    widenStart(m_last);
                } else if (qualifier == u"A") {
                    TPnrSegment *open = ship.Segments.isEmpty() ? nullptr : &ship.Segments.at(ship.Segments.count() - 1);
                    // An arrival with no open segment, such as a voyage whose first date is an
                    // arrival, gets a segment with only an end. Its time then also counts as a
                    // possible start of the reservation.
                    if (open && !open->EndDateTime.isValid()) {
                        widenEnd(m_last);
                    } else {
                        open = &ship.Segments.add();
                        widenStart(m_last);
                        widenEnd(m_last);
                    }
                    open->EndDateTime = m_last;
                    open->EndCityCode = code;
                    open->EndCityName = name;
                }
            }
        }
    }

    // Adds the insurance as a second provider over the reservation's dates and under the vendor's
    // name. It therefore has to run after the vendor matching and after read() has set the dates.
    void addInsurance(TPnrReservation &r) const
    {
        TPnrProvider &p = r.Providers.add();
        p.ProviderType = 4;
        p.ServiceProviderName = r.VendorName;
        p.StartDate = r.StartDate;
        p.EndDate = r.EndDate;
        p.Base = m_insurance;
        TidewireFuncs::AddProviderSegment(p);
    }

    const SupplierXmlNode &m_booking;
    TPnrRescard &m_rescard;
    const qint64 m_providerNo;
    const bool m_matchVendor;
    QString m_line;
    bool m_insured = false;
    qint64 m_insurance = 0;
    // The last time read, and the earliest and latest times of the itinerary. All three are
    // invalid until the first valid date.
    QDateTime m_last, m_earliest, m_latest;
};

} // namespace

ICruiseExchange &ProgramCruiseExchange()
{
    // Created on the first call and kept until the program ends, so objects that hold a reference
    // to it can use it for their whole life.
    static NoCruiseProgram exchange;
    return exchange;
}

QString TAmadeusCruiseInt::CruiseProductAddress()
{
    return QStringLiteral("www.amadeus.com/cruise");
}

QString TAmadeusCruiseInt::SetUpFileSuffix()
{
    return QStringLiteral("/Database/ExtAccess/XChange/Init.xml");
}

// The exchange is kept by reference and used again in the destructor, so it must outlive this
// object. Confirm may be null; messages are then dropped and only the results tell of a failure.
TAmadeusCruiseInt::TAmadeusCruiseInt(ICruiseExchange &Exchange, IConfirm *Confirm) : m_exchange(Exchange), m_confirm(Confirm) {}

TAmadeusCruiseInt::~TAmadeusCruiseInt()
{
    // Nothing is revoked unless a registration was made. The registration is also given back when
    // Initialize failed after that step, since iXManager keeps its value then.
    if (iXManager != 0 && m_rotAccess)
        m_exchange.RevokeFromRot(iXManager);
}

void TAmadeusCruiseInt::showError(const QString &text) const
{
    if (m_confirm)
        m_confirm->showError(text);
}

// Finds the installed program, reads its setup file and registers with the exchange, each step
// depending on the one before. The first failure shows a message and returns false, leaving
// FIsInitalized false.
bool TAmadeusCruiseInt::Initialize()
{
    FIsInitalized = false;
    Path.clear();
    if (m_exchange.GetProductList().toUpper().contains(CruiseProduct)) {
        if (QString::compare(m_exchange.GetProductVersion(CruiseProduct), LowestExchangeVersion) < 0)
            showError(tr("Information exchange not available. Please upgrade your Amadeus Cruise version."));
        else
            Path = m_exchange.GetProductPath(CruiseProduct) + SetUpFileSuffix();
    }
    // A version that is too old leaves Path empty, so it ends here too, after its own message.
    if (Path.isEmpty() || !QFile::exists(Path)) {
        if (m_confirm)
            m_confirm->showInformation(tr("Amadeus Cruise is not installed. Please go to ") + CruiseProductAddress()
                                       + tr(" if you are interested in obtaining Amadeus Cruise."));
        return false;
    }
    QFile file(Path);
    SupplierXmlNode init;
    // A file that cannot be opened or is too large goes on as empty text to the same check as one
    // that cannot be parsed.
    const QString text = file.open(QIODevice::ReadOnly) && file.size() <= SupplierXmlNode::MaxDocumentSize
                             ? QString::fromUtf8(file.readAll())
                             : QString();
    if (!SupplierXmlNode::Load(text, init) || init.name() != u"InitParams") {
        showError(tr("Cannot parse INIT XML."));
        return false;
    }
    // A missing element leaves the name at its earlier value.
    if (const SupplierXmlNode *manager = init.child(u"ManagerName"))
        ROTName = manager->text();
    if (const SupplierXmlNode *server = init.child(u"serverName"))
        CompName = server->text();
    // The exchange wants its setup as markup, not as text, so the element is written out again
    // from the file's text. Without it the setup is empty.
    const QString setUp = elementXml(text, u"XChangeSetUp", true);
    m_rotAccess = m_exchange.CreateRotAccess();
    if (!m_rotAccess) {
        showError(tr("ROT Access DLL is not installed. Please register XCess.dll."));
        return false;
    }
    if (!m_exchange.CreateManager()) {
        showError(tr("XChange DLL is not installed. Please register XChange.dll."));
        return false;
    }
    m_exchange.SetConfigData(setUp);
    // SetConfigData returns nothing, so asking for the error text is the only way to learn that it
    // failed. It has to be asked before the registration below.
    if (const QString error = m_exchange.XchangeError(); !error.isEmpty()) {
        showError(tr("XManager init failed") + QStringLiteral(": ") + error);
        return false;
    }
    iXManager = m_exchange.RegisterInRot(ROTName);
    // Id 0 means failure, here and for the component below.
    if (iXManager == 0) {
        showError(tr("ROT Registration failed.") + QStringLiteral(": ") + m_exchange.XchangeError());
        return false;
    }
    KSPlusID = m_exchange.RegisterComponent(CompName);
    if (KSPlusID == 0) {
        showError(tr("Component Registration failed") + QStringLiteral(": ") + m_exchange.XchangeError());
        return false;
    }
    m_exchange.ChangeState(KSPlusID, 0);
    FIsInitalized = true;
    return true;
}

// Checks that the request can be parsed before sending it, but sends the caller's text unchanged,
// not a rewritten form. The component id comes from Initialize.
bool TAmadeusCruiseInt::Publish(const QString &ReqXML)
{
    SupplierXmlNode request;
    if (!SupplierXmlNode::Load(ReqXML, request)) {
        showError(tr("Wrong request format."));
        return false;
    }
    if (m_exchange.Publish(KSPlusID, ExternInfoArea, ReqXML))
        return true;
    showError(tr("Error publishing") + QStringLiteral(": ") + m_exchange.XchangeError());
    return false;
}

void TAmadeusCruiseInt::PublishAmadeusCruiseRequest(const QString &sPublish)
{
    // The result is not needed here because Publish has already shown any error. The debug copy is
    // written even when publishing failed.
    Publish(sPublish);
    if (KeepDebugCopies)
        keepCopy(sPublish, QStringLiteral("AmadeusCruisePub.xml"));
}

QString TAmadeusCruiseInt::GetData()
{
    const QString data = m_exchange.GetData(KSPlusID, CruiseInfoArea);
    // The error text decides, not the data: empty data without an error is returned as it is,
    // without a message.
    if (!m_exchange.XchangeError().isEmpty()) {
        showError(tr("Reservation details are not available for import.") + QStringLiteral(": ")
                  + m_exchange.XchangeError());
        return {};
    }
    return data;
}

void TAmadeusCruiseInt::ClearData()
{
    // Sends the cleared document the same way as a request, so it goes to the same area and shows
    // the same errors.
    Publish(ClearedDocument);
}

void TAmadeusCruiseInt::SetNotifyHandler(ICruiseExchange::NotifyHandler Handler)
{
    m_exchange.SetNotifyHandler(std::move(Handler));
}

// Reads a received booking into PR. False either when there is no AMATOX element, which leaves PR
// unchanged, or when the vendor search returned false, which leaves the booking in it.
bool TAmadeusCruiseInt::ParseCruiseDetail(const QString &CruiseXML, TPnrRescard &PR)
{
    if (KeepDebugCopies)
        keepCopy(CruiseXML, QStringLiteral("AmadeusCruiseRes.xml"));
    SupplierXmlNode root;
    const SupplierXmlNode *booking = nullptr;
    if (SupplierXmlNode::Load(CruiseXML, root)) {
        // AMATOX may be the document's root or lie anywhere inside a wrapper; the first one
        // counts. `booking` points into `root`, so `root` has to live until the reader is done.
        if (root.name() == u"AMATOX") {
            booking = &root;
        } else {
            const QList<const SupplierXmlNode *> found = root.descendants(u"AMATOX");
            booking = found.isEmpty() ? nullptr : found.first();
        }
    }
    if (!booking) {
        showError(tr("Error parsing cruise XML."));
        return false;
    }
    const bool accepted = CruiseBookingReader(*booking, PR, TidewireNo, FromRescard).read();
    // The reader adds a reservation whatever its result, so the list is not empty and its last
    // entry is this booking.
    const QString confirmation = PR.Reservations.at(PR.Reservations.count() - 1).ConfirmationNumber;
    // This copy is written for each booking that was read, whether or not debug copies are kept or
    // the vendor was accepted. It holds the AMATOX element only, without any wrapper.
    keepCopy(elementXml(CruiseXML, u"AMATOX", false), bookingCopyName(confirmation));
    return accepted;
}

// Removes empty elements from a request text, in place. Only the exact form <name></name> is
// matched: an element with attributes, with white space inside or written as <name/> stays.
void RemoveEmptyCruiseElements(QString &Text)
{
    // The order counts, since each name gets its turn from top to bottom: an element that holds
    // others must come after them. <address><cityName></cityName></address> first loses cityName,
    // and the then empty address goes at its own later turn.
    static const char *const pairs[] = {
        "cruiselineCode", "sailingQualifier", "lastName", "firstName", "title", "gender", "birthDate", "age", "age",
        "line1", "line2", "cityName", "zipCode", "stateCode", "countryIsoCode", "phoneNumber", "email", "address",
        "issuanceCountry", "number", "issue", "expiration", "date", "documentInfo", "passengerInfo", "travellerGroup",
        "expirationDate", "holderFirstName", "holderLastName", "number", "type", "creditCard", "creditCards",
        "nationality", "immigrationInfo",
    };
    for (const char *name : pairs) {
        const QString element = QString::fromLatin1(name);
        Text.remove(u'<' + element + QStringLiteral("></") + element + u'>');
    }
}
