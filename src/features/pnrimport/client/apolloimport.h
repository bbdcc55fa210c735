#pragma once

#include "features/pnrimport/server/viewpointxml.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class TApolloGalileoPNR;
struct TPnrPassenger;
struct TPnrProvider;
struct TPnrReservation;
struct TPnrResPassengerAmount;
struct TVendorInfo;

/**
 * The value texts and codes of the Apollo/Galileo Viewpoint documents as the
 * PNR model keeps them. Amounts are whole hundredths, computed with integer
 * arithmetic throughout. A text that must be a whole number and is not raises
 * an Exception ("'x' is not a valid integer value"), which ends the import.
 */
namespace ApolloValues {

/// "Quoted" for a code waiting for an answer (NN, UC, AL, HL, BL, UN, PN, HN); "Confirmed" for any other.
QString StatusText(const QString &code);
/// The meal of a leg's code ("M" gives "All meal flight"); an unknown code is kept as it is.
QString MealText(const QString &code);
/// False only for a remark starting with "*" and one of the codes kept off invoices ("*FP ...").
bool IsInvoiceRemark(const QString &text);
/// yyyymmdd; a null date when it is no such day.
QDate ParseYYYYMMDD(const QString &text);
/// "15MAR" in the current year; a null date when it cannot be read.
QDate ParseDDMMM(const QString &text);
/// "930", "1545" or minutes alone ("45"); 0:00 when it is no time of day.
QTime ParseHHMM(const QString &text);
/// "3PM", "11AM", "NOON" as four digits "HHMM"; "0000" when the hour cannot be read.
QString HotelTimeText(const QString &text);
/// The whole number the digits of the text form ("USD 1,250" gives 1250); 0 without digits.
qint64 DigitsToInt(const QString &text);
/// Hundredths of the digits and "." of the text, truncated ("1,250.75" gives 125075); 0 when unreadable.
qint64 DecimalTextToCents(const QString &text);
/// A whole number; raises when the trimmed text is not one.
qint64 WholeNumber(const QString &text);
/// `amount` with `places` decimals in hundredths, truncated; the amount itself when places is empty.
qint64 ScaleToCents(qint64 amount, const QString &places);
/// Hundredths of amount * multiplier * second multiplier with `places` decimals (2 when missing or empty:
/// none); 0 without an amount. A missing element is nullopt.
qint64 ScaledAmount(const std::optional<QString> &amount, const std::optional<QString> &multiplier,
                    qint64 defaultMultiplier, const std::optional<QString> &places,
                    const std::optional<QString> &secondMultiplier);
/// (rate * periods + extra-day rate * extra days) * count, scaled like ScaledAmount.
qint64 CarPeriodAmount(const std::optional<QString> &rate, const std::optional<QString> &extraDayRate,
                       qint64 extraDays, qint64 periods, const std::optional<QString> &places,
                       const std::optional<QString> &count);
/// The provider's address from free-form lines (street, city, then state, zip and country in some order).
void ParseAddressLines(const QStringList &lines, TPnrProvider &provider);
/// The text of the first child `name` of the element at `position`; empty when there is none.
QString ChildText(const ViewpointXmlNodes &elements, qsizetype position, QStringView name);

} // namespace ApolloValues

/// A detail query of the Apollo/Galileo reader: its label for the log, the request, the name of its replay file.
struct ApolloDetailRequest
{
    QString label;
    QString xml;
    QString fileName;
};

/**
 * The reading of one Apollo/Galileo PNR document (with its fare quote and
 * ticket documents) into the importer's Rescard: passengers, air
 * reservations by plating carrier with their flights, fares and tickets,
 * service fees, hotels, cars, tours, cruises, trains and remarks.
 */
class ApolloPnrReader
{
public:
    /// The answer of a detail query; the query's texts are made only when they are sent or looked up.
    using DetailQuery = std::function<QString(const std::function<ApolloDetailRequest()> &request)>;

    ApolloPnrReader(TApolloGalileoPNR &importer, const ViewpointXmlDocument &pnr, const ViewpointXmlDocument *fare,
                    const ViewpointXmlDocument *ticket, DetailQuery query);
    ~ApolloPnrReader();
    ApolloPnrReader(const ApolloPnrReader &) = delete;
    ApolloPnrReader &operator=(const ApolloPnrReader &) = delete;

    /// Every step in order; false when the agent cancelled a vendor choice.
    bool Read();

private:
    friend class ApolloFareRecords;

    void ParsePassengers();
    bool ParseAirReservations();
    bool AddAirReservation(const QString &carrier, ViewpointXmlNode segment);
    void AddPassengerAmounts(TPnrReservation &r) const;
    void AddFlightProvider(TPnrReservation &r, ViewpointXmlNode segment);
    void ReadSeatsAndFareBasis(TPnrProvider &p, ViewpointXmlNode segment) const;
    void RequestFlightDetails(ViewpointXmlNode segment, int position, TPnrProvider &p);
    void RequestCarDetails(ViewpointXmlNode segment, TPnrProvider &p);
    void RequestHotelDetails(ViewpointXmlNode segment, TPnrProvider &p, QString &checkIn, QString &checkOut);
    void AddProviderFromReservation(TPnrReservation &r) const;
    bool ParseHotelSegments();
    bool ParseNonAirHotels();
    bool ParseCarSegments();
    bool ParseTourSegments();
    bool ParseCruiseSegments();
    bool ParseRailSegments();
    void ParseRemarks();

    TPnrReservation &newSegmentReservation(int resType);
    void setBookingFields(TPnrReservation &r, ViewpointXmlNode segment) const;
    void setSegmentRemarks(TPnrReservation &r, const QString &segmentNumber) const;
    void addHotelProvider(TPnrReservation &r, ViewpointXmlNode segment, bool withDetails);
    void addCarProvider(TPnrReservation &r, ViewpointXmlNode segment);
    bool findVendor(bool tryPhone);
    void takeVendor(TPnrReservation &r) const;
    void applyVendor(TPnrProvider &p) const;
    /// The vendor of the segment's last provider looked up and taken, then the booking fields, remarks and
    /// dates of a hotel, car or tour segment; false when the look-up was cancelled.
    bool readProviderSegment(TPnrReservation &r, ViewpointXmlNode segment, bool tryPhone);
    QString formattedPhone(const QString &phone) const;
    QString invoiceOutside() const;
    QString firstText(const QString &name) const;
    QString cityName(const QString &code) const;
    ViewpointXmlNodes fareAll(QStringView name) const;
    ViewpointXmlNodes ticketAll(QStringView name) const;

    TApolloGalileoPNR &m_import;
    const ViewpointXmlDocument &m_pnr;
    const ViewpointXmlDocument *m_fare;
    const ViewpointXmlDocument *m_ticket;
    DetailQuery m_query;
    QStringList m_platingCarriers;
    std::unique_ptr<TVendorInfo> m_vendor;
    TPnrReservation *m_current = nullptr;
};
