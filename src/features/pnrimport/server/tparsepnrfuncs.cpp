// The document flow of the web-services reader, the reservation every item
// kind shares and the passengers with their amounts.
#include "features/pnrimport/server/tparsepnrfuncs.h"

#include "data/debuglog.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/server/tparsepnrfuncsprivate.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"
#include "util/lettercase.h"

#include <QCoreApplication>

using namespace TeskarWsValues;

TParsePNRFuncs::TParsePNRFuncs(TeskarWsSettings settings, TeskarWsHooks *hooks)
    : m_settings(std::move(settings)), m_hooks(hooks)
{
}

TParsePNRFuncs::~TParsePNRFuncs() = default;

// A null node gives an empty text silently, so optional elements can be read without a check. An
// element that is there but lacks the attribute is logged as well, while an attribute that is
// present and empty is not.
QString TParsePNRFuncs::attr(Node node, QStringView name)
{
    if (!node)
        return {};
    if (!node.hasAttribute(name)) {
        DebugLog().Add(QStringLiteral("TParsePNRFuncs.GetAttributeValue Error: the attribute is missing TagName=")
                       + node.name() + QStringLiteral(", AttName=") + name.toString());
        return {};
    }
    return node.attribute(name);
}

// Searches below m_itinerary, so it yields items only after parseDocument has set that node; a
// null node selects nothing.
QList<TParsePNRFuncs::Node> TParsePNRFuncs::items(QStringView kind) const
{
    return m_itinerary.select(QStringLiteral("ItineraryInfo/ReservationItems/Item/") + kind.toString());
}

// The card is filled in place and its address is held only for the duration of the call. A false
// result means a step stopped the reading early; an exception is logged and passed on. In both
// cases, what was already written to the card is not rolled back here.
bool TParsePNRFuncs::ParseTeskarWebServicesXml(const QString &itinXml, TPnrRescard &rescard)
{
    m_rescard = &rescard;
    m_today = m_settings.Today ? m_settings.Today() : QDate::currentDate();
    try {
        const std::unique_ptr<TeskarWsDocument> document = TeskarWsDocument::Parse(itinXml, m_settings.MaxDocumentBytes);
        const Node itinerary = document->root().first(u"TravelItinerary");
        if (!itinerary)
            throw Exception(QCoreApplication::translate("TParsePNRFuncs",
                                                        "The reservation document holds no TravelItinerary."));
        const bool complete = parseDocument(itinerary);
        // m_itinerary points into the local document, which dies at the end of this block, so it
        // is cleared along with the other per-document state. The error path does the same, so
        // that a later call starts without leftovers.
        m_itinerary = {};
        m_priceQuotes.reset();
        m_rescard = nullptr;
        return complete;
    } catch (const std::exception &error) {
        m_itinerary = {};
        m_priceQuotes.reset();
        m_rescard = nullptr;
        const auto *own = dynamic_cast<const Exception *>(&error);
        DebugLog().Add(QStringLiteral("ParseTeskarWebServicesXml Error: ")
                       + (own ? own->message() : QString::fromLocal8Bit(error.what())));
        // Rethrows the original exception, so the caller still sees its actual type.
        throw;
    }
}

// The order matters: newReservation copies the record locator and reservation date, items() needs
// m_itinerary, and the amount helpers go through the passenger list. These are therefore filled
// before the first step runs.
bool TParsePNRFuncs::parseDocument(Node itinerary)
{
    m_itinerary = itinerary;
    m_rescard->RecordLocator = attr(itinerary.first(u"ItineraryRef"), u"ID");
    parsePassengers(itinerary);
    m_createText = attr(itinerary.first(u"ItineraryRef/Source"), u"CreateDateTime");
    m_resDate = ParseItinDate(m_createText, today());
    // Lower bound handed to ItemDates for the items. If the creation date cannot be read, today
    // takes its place here, while m_resDate stays invalid.
    m_notBefore = m_resDate;
    if (!m_notBefore.isValid())
        m_notBefore = today();
    // Determined ahead of the table because parseAccountingInfo comes last in it, after the steps
    // for the item kinds.
    m_hasAccountingInfo = bool(itinerary.first(u"AccountingInfo"));
    using Step = bool (TParsePNRFuncs::*)();
    static constexpr Step steps[] = {&TParsePNRFuncs::parseAirSegments, &TParsePNRFuncs::parseHotels,
                                     &TParsePNRFuncs::parseVehicles,    &TParsePNRFuncs::parseCruises,
                                     &TParsePNRFuncs::parseInsurance,   &TParsePNRFuncs::parseMiscSegments,
                                     &TParsePNRFuncs::parseRail,        &TParsePNRFuncs::parseTours,
                                     &TParsePNRFuncs::parseAirTaxis,    &TParsePNRFuncs::parseAccountingInfo};
    // The steps run in table order, and the first one to return false ends the reading, so later
    // kinds are not looked at.
    for (const Step step : steps) {
        if (!(this->*step)())
            return false;
    }
    return true;
}

void TParsePNRFuncs::parsePassengers(Node itinerary)
{
    TPnrPassengerList &list = m_rescard->Passengers;
    for (const Node person : itinerary.select(u"CustomerInfo/PersonName")) {
        TPnrPassenger &p = list.add();
        const QString number = attr(person, u"NameNumber");
        // "2.1" gives FNameNo 2 and LNameNo 1. A number without a point goes to FNameNo with
        // LNameNo 0, so "3" gives 3 and 0; SplitNameNumber in TeskarXmlValues places it the other
        // way round.
        const qsizetype point = number.indexOf(u'.');
        p.FNameNo = SafeStrToInt(point < 0 ? number : number.left(point));
        p.LNameNo = point < 0 ? 0 : SafeStrToInt(number.mid(point + 1));
        p.LastName = LetterCase::PersonName(person.textOf(u"Surname"));
        p.FirstName = LetterCase::PersonName(TeskarCodes::StripNameTitle(person.textOf(u"GivenName")));
        p.PassType = TeskarCodes::PassengerTypeCaption(attr(person, u"PassengerType"));
        // The passenger is already in the list, so the count is its position starting at 1.
        p.AbsNameNo = int(list.count());
        // Called last so that the hook receives the passenger with its names, numbers and type
        // filled in.
        p.PassNo = hooks().GetPassengerNo(p);
    }
}

// Adds the reservation to the card at once, together with a first provider of the same type, and
// returns a reference to the stored entry for the caller to fill in.
TPnrReservation &TParsePNRFuncs::newReservation(int resType, const QString &vendorCode)
{
    TPnrReservation &r = m_rescard->Reservations.add();
    r.RecordLocator = m_rescard->RecordLocator;
    r.ResDate = m_resDate;
    r.ResType = resType;
    r.InvoiceOutsideKSP = hooks().GetInvoiceOutsideKSP();
    r.SourceOfBooking = QStringLiteral("Teskar");
    r.VendorCode = vendorCode;
    r.IssuedThroughARC = QStringLiteral("N");
    TPnrProvider &provider = r.Providers.add();
    provider.ProviderType = resType;
    return r;
}

// Overwrites AgentRemarks, so further remarks have to be added after this call. The remark keeps
// the raw code beside its description, while Status gets just the translated text.
void TParsePNRFuncs::setStatus(TPnrReservation &reservation, const QString &code)
{
    reservation.Status = TeskarCodes::StatusText(code);
    reservation.AgentRemarks = QCoreApplication::translate("TParsePNRFuncs", "Status") + QStringLiteral(": ") + code
                               + u' ' + TeskarCodes::StatusDescription(code);
}

// Asks the hook about the filled reservation, so it belongs after the other fields are set. On a
// refusal it returns false before any segment is added.
bool TParsePNRFuncs::finishReservation(TPnrReservation &reservation, TPnrProvider &provider, bool addSegment)
{
    if (!hooks().CanAddReservation(reservation, &provider))
        return false;
    if (addSegment)
        TeskarWs::AddProviderSegment(provider);
    return true;
}

void TParsePNRFuncs::setProviderDates(const QString &weekday, const QString &start, const QString &end,
                                      TPnrProvider &provider)
{
    // Start and end are applied independently: an invalid one leaves the provider's existing date
    // in place.
    const auto [startDate, endDate] = ItemDates(weekday, start, end, today(), m_notBefore);
    if (startDate.isValid())
        provider.StartDate = startDate;
    if (endDate.isValid())
        provider.EndDate = endDate;
}

// Links a passenger to the reservation by the two name numbers; no money value is set here.
void TParsePNRFuncs::addAmount(TPnrReservation &reservation, const TPnrPassenger &passenger)
{
    TPnrResPassengerAmount &amount = reservation.ResPassengerAmounts.add();
    amount.LNameNo = passenger.LNameNo;
    amount.FNameNo = passenger.FNameNo;
}

void TParsePNRFuncs::addAmountsByName(TPnrReservation &reservation, const QString &reserveName)
{
    const TeskarReserveName name = TeskarReserveName::Of(reserveName);
    if (!name.found)
        return;
    // The comparison is exact and works because parsePassengers and TeskarReserveName::Of put
    // names through the same title stripping and casing. Passengers who share a name each get an
    // entry, and a name that matches nobody adds none.
    for (const TPnrPassenger &p : m_rescard->Passengers) {
        if (p.FirstName == name.first && p.LastName == name.last)
            addAmount(reservation, p);
    }
}

void TParsePNRFuncs::addAmountsForAll(TPnrReservation &reservation)
{
    for (const TPnrPassenger &p : m_rescard->Passengers)
        addAmount(reservation, p);
}

// Reads two layouts, with the slash taking precedence over blanks. "SMITH/JOHN" splits at the
// slash into last and first name. "JOHN A SMITH" takes the first word as first name and the last
// word as surname, dropping the middle.
TeskarReserveName TeskarReserveName::Of(const QString &text)
{
    TeskarReserveName name;
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype blank = text.indexOf(u' ');
    if (slash >= 0) {
        name.found = true;
        name.last = LetterCase::PersonName(text.left(slash));
        // Everything after the "/" is the given name: a blank inside the surname (SMITH IV/JOHN) cuts nothing.
        name.first = LetterCase::PersonName(TeskarCodes::StripNameTitle(text.mid(slash + 1).trimmed()));
        return name;
    }
    // A single word does not show which name it is, so found stays false and addAmountsByName adds
    // nothing.
    if (blank < 0)
        return name;
    name.found = true;
    name.first = LetterCase::PersonName(TeskarCodes::StripNameTitle(text.left(blank)));
    name.last = LetterCase::PersonName(text.mid(text.lastIndexOf(u' ') + 1));
    return name;
}
