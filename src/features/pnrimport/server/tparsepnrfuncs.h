#pragma once

#include "features/pnrimport/server/teskarwsdocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <utility>

struct TPnrPassenger;
struct TPnrProvider;
struct TPnrRescard;
struct TPnrReservation;
struct TPnrResPassengerAmount;

/**
 * The places where an importer with database access would supply what a
 * web-services document does not hold. The defaults accept every
 * reservation and supply nothing.
 */
class TeskarWsHooks
{
public:
    virtual ~TeskarWsHooks() = default;
    /// False ends the parse (the reservation stays in the res card); `provider` is null for a service fee.
    virtual bool CanAddReservation(TPnrReservation &, TPnrProvider *) { return true; }
    virtual qint64 GetPassengerNo(const TPnrPassenger &) { return 0; }
    virtual QString GetInvoiceOutsideKSP() { return {}; }
    virtual QString CityNameForCode(const QString &) { return {}; }
    virtual QString FormatPhone(const QString &, TPnrProvider &) { return {}; }
};

/// The largest reservation document a served conversion reads, in bytes, unless the server is set otherwise.
inline constexpr qsizetype DefaultMaxTeskarDocumentBytes = 8 * 1024 * 1024;

/// What a web-services parse takes from the agency and the machine.
struct TeskarWsSettings
{
    QString Tax1Code;
    QString Tax2Code;
    QString Tax3Code;
    QString Tax4Code;
    QString GSTCode;
    /// The database's country edition; 1 (United States) never classifies a tax as GST.
    int CountryCode = 0;
    /// The largest document read, in bytes.
    qsizetype MaxDocumentBytes = DefaultMaxTeskarDocumentBytes;
    /// Today's date; the system clock when not set.
    std::function<QDate()> Today;
};

/// The year, month and day of a document's date text, and whether it carried its own year.
struct TeskarDateParts
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool HasYear = false;
    bool Readable = false;
};

/**
 * The date, time, amount and text conversions of a web-services document.
 * Plain routines without state.
 */
namespace TeskarWsValues {

/// "yyyy-mm-dd..." or "mm-dd..."; unreadable when the text holds no "-" or no number where one belongs.
TeskarDateParts DateParts(const QString &text);
/**
 * The date of the text; one without a year falls in the first year in which
 * it is not before `notBefore`. A null date for an unreadable text.
 */
QDate ParseItinDate(const QString &text, const QDate &notBefore);
/// The time of "yyyy-mm-ddThh:mm", "mm-ddThh:mm" or "hh:mm"; a null time otherwise.
QTime ParseItinTime(const QString &text);
/**
 * Start and end dates of an item. With a weekday (1 Monday .. 7 Sunday) the
 * first of the years before `today`'s year to two after it on which the start
 * day falls on that weekday; without one a date without year takes the first
 * year in which it is not before `notBefore` (the end: not before the start).
 * An unreadable start leaves both dates null.
 */
std::pair<QDate, QDate> ItemDates(const QString &weekday, const QString &startText, const QString &endText,
                                  const QDate &today, const QDate &notBefore);

QString DigitsOnly(const QString &text);
/// The digits of the text as hundredths ("123.45" gives 12345, "123" gives 12300); 0 when unreadable.
qint64 DigitsToCents(const QString &text);
/// A signed decimal text as hundredths ("-12.50" gives -1250, "12" gives 1200); 0 when unreadable.
qint64 AmountToCents(const QString &text);
/**
 * "$" and "," dropped; a text without "." is taken as it is written (not
 * scaled), one with "." as hundredths rounded half to even, 0 when not above
 * 0. Read alike under every locale; 0 when unreadable.
 */
qint64 AmountToHundredths(const QString &text);
/// The integer of the text, 0 for an empty one; raises for any other text.
int SafeStrToInt(const QString &text);
bool IsInteger(const QString &text);
/// The numbers before and after the first "." (a text without "." gives 0 and the whole number).
std::pair<int, int> NameNumbers(const QString &text);
/// Appends a remark line, the lines joined by the four characters backslash, r, backslash, n.
void AddRemark(QString &remarks, const QString &line);

} // namespace TeskarWsValues

/**
 * A Teskar web-services reservation (the TravelItinerary of a GetReservation
 * answer) into the PNR res card: the record locator, the passengers, then
 * flights, hotels, cars, cruises, insurance, miscellaneous segments, rail,
 * tours, transportation and the accounting lines, in that order. One object
 * serves one parse at a time; parses on different objects share nothing.
 */
class TParsePNRFuncs
{
public:
    explicit TParsePNRFuncs(TeskarWsSettings settings, TeskarWsHooks *hooks = nullptr);
    ~TParsePNRFuncs();
    TParsePNRFuncs(const TParsePNRFuncs &) = delete;
    TParsePNRFuncs &operator=(const TParsePNRFuncs &) = delete;

    /**
     * Fills `rescard`; true when every item kind was read, false when a hook
     * refused a reservation (what was read until then stays). Raises an
     * Exception for a document that cannot be read, after logging it.
     */
    bool ParseTeskarWebServicesXml(const QString &itinXml, TPnrRescard &rescard);

    using Node = TeskarWsNode;

private:
    struct Flight;
    struct Line;

    TeskarWsHooks &hooks() { return m_hooks ? *m_hooks : m_defaultHooks; }
    /// Today's date, read once per parse.
    QDate today() const { return m_today; }
    /// The attribute's value; an absent one on a present element is logged and reads empty.
    QString attr(Node node, QStringView name);

    bool parseDocument(Node itinerary);
    void parsePassengers(Node itinerary);
    TPnrReservation &newReservation(int resType, const QString &vendorCode);
    void setStatus(TPnrReservation &reservation, const QString &code);
    bool finishReservation(TPnrReservation &reservation, TPnrProvider &provider, bool addSegment = true);
    void setProviderDates(const QString &weekday, const QString &start, const QString &end, TPnrProvider &provider);
    void addAmount(TPnrReservation &reservation, const TPnrPassenger &passenger);
    void addAmountsByName(TPnrReservation &reservation, const QString &reserveName);
    void addAmountsForAll(TPnrReservation &reservation);

    bool parseAirSegments();
    void indexPriceQuotes();
    void findFlightPriceQuote(Flight &flight, const QString &airline, const QString &flightNo, const QString &origin);
    void findValidatingCarrier(Flight &flight, const QString &airline, const QString &flightNo,
                               const QString &origin);
    void parseFlightSeatsAndFares(const Flight &flight, TPnrReservation &reservation, TPnrProvider &provider,
                                  const QString &segmentNumber);
    bool parseAccountingInfo();
    void applyLine(Line &line, TPnrReservation &reservation);
    void applyLineToPassenger(Line &line, TPnrReservation &reservation, const QString &nameNumber);
    void setPassengerAmount(const Line &line, TPnrReservation &reservation, TPnrResPassengerAmount &amount,
                            bool addToTotals);
    void setTotalsFromLine(const Line &line, TPnrReservation &reservation);

    bool parseHotels();
    bool parseVehicles();
    bool parseCruises();
    bool parseInsurance();
    bool parseMiscSegments();
    bool parseRail();
    bool parseTours();
    bool parseAirTaxis();

    QList<Node> items(QStringView kind) const;

    TeskarWsSettings m_settings;
    TeskarWsHooks *m_hooks = nullptr;
    TeskarWsHooks m_defaultHooks;
    // The parse in progress.
    TPnrRescard *m_rescard = nullptr;
    Node m_itinerary;
    QString m_createText;
    QDate m_today;
    QDate m_resDate;
    QDate m_notBefore;
    bool m_hasAccountingInfo = false;
    struct PriceQuoteIndex;
    std::unique_ptr<PriceQuoteIndex> m_priceQuotes;
};
