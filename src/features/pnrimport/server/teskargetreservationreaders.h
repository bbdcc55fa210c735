#pragma once

// The segment readers of a GetReservationRS parse: one class per kind of
// segment over the reservation they share. Used by teskargetreservation*.cpp only.

#include "features/pnrimport/server/viewpointxml.h"
#include "features/pnrimport/server/pnrimportfuncs.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/server/teskargetreservation.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

struct TPnrPassenger;
struct TPnrProvider;
struct TPnrRescard;
struct TPnrReservation;
struct TPnrResPassengerAmount;

/// Element paths of child names relative to a node ("a/b/c"; "a//b" for b anywhere below a).
namespace TeskarXml {
using Node = ViewpointXmlNode;
QList<Node> Select(Node from, QStringView path);
/// The first element of the path; a null node when none or `from` is null.
Node First(Node from, QStringView path);
/// The text of the first element of the path (of `from` itself for an empty path); empty when none.
QString Text(Node from, QStringView path);
/// Text as a view into the document, for a look that keeps nothing.
QStringView TextView(Node from, QStringView path);
QString Attribute(Node n, QStringView name);
} // namespace TeskarXml

/// What the readers of one parse share: its settings, the document's main nodes and the model.
struct ParseContext
{
    ParseContext(const TeskarParseSettings &parseSettings, TPnrRescard &model)
        : settings(parseSettings), rescard(model)
    {
    }

    const TeskarParseSettings &settings;
    TPnrRescard &rescard;
    TeskarXml::Node reservationNode;
    TeskarXml::Node priceQuoteInfo;
    TeskarXml::Node accountingLines;
    /// Every "AccountingLines/AccountingLine" of the reservation, in document order.
    QList<TeskarXml::Node> accountingLineList;
    /// Every "Remarks/Remark" of the reservation, in document order.
    QList<TeskarXml::Node> remarkList;
    /// The status and status remark of the codes met so far.
    QHash<QString, std::pair<QString, QString>> statusTexts;
    QDate creationDate;
    int year = 0;
    /// The passenger amounts an accounting line gave a ticket number.
    QSet<const TPnrResPassengerAmount *> ticketed;
};

/// The amounts of one accounting line, its tax in the bucket of its tax code.
struct LineAmounts
{
    bool HasCommission = false;
    qint64 CommissionAmount = 0;
    int CommissionPercentage = 0;
    qint64 BaseFare = 0;
    qint64 TaxAmount = 0;
    qint64 GSTAmount = 0;
    qint64 Tax[4] = {0, 0, 0, 0};

    /// The four buckets together, or the line's tax amount when they hold nothing.
    qint64 TaxValue() const
    {
        const qint64 sum = Tax[0] + Tax[1] + Tax[2] + Tax[3];
        return sum != 0 ? sum : TaxAmount;
    }
    static LineAmounts Read(TeskarXml::Node line, const TeskarParseSettings &settings);
    /// 0 for GST (outside the US), else the tax list 1 to 4 that holds the code (1 when none does).
    static int TaxBucket(const QString &code, const TeskarParseSettings &settings);
};

class SegmentReader
{
public:
    using Node = TeskarXml::Node;

    SegmentReader(ParseContext &context, int resType);
    virtual ~SegmentReader() = default;

    virtual void ParseReservationPassengers(Node node, TPnrProvider &provider);
    virtual QString GetVendorCode();
    virtual QString GetConfirmationNumber();
    virtual void SetReservationFareTaxesCommission();
    virtual void ParseReservation();

    /// The accounting lines after every segment: service fees and the amounts of the flights.
    void ParseAccountingLines();

    ParseContext &Context;
    int ResType;
    TPnrReservation *Reservation = nullptr;
    Node Segment;
    Node GeneralNode;
    Node LinkedAccountingLine;

protected:
    /// A reservation of ResType with the stamps every kind shares, appended to the res card.
    TPnrReservation &NewReservation();
    QString InvoiceOutsideFlag() const;
    void SetReservationStatus(const QString &code, TPnrReservation &r) const;
    static void CopyPassengerIdentity(const TPnrPassenger &p, TPnrResPassengerAmount &a);
    TPnrResPassengerAmount &AddPassengerAmount(const TPnrPassenger &p);
    static void AddProviderPassenger(TPnrProvider &provider, int lNameNo, const QString &fareBasis,
                                     const QString &seatNo, int fNameNo);
    void AddAllProviderPassengers(TPnrProvider &provider);
    void AssociateOnePassenger(TPnrProvider &provider, const QString &name);
    void AssociateAllPassengers(TPnrProvider &provider);
    const TPnrPassenger *PassengerByNumbers(int fNameNo, int lNameNo) const;
    QString FindSeatNumber(Node node, int lNameNo, int fNameNo) const;
    void SetProviderPassengerSeats(TPnrProvider &provider, Node node, const QString &fareBasis) const;
    void AddSegmentRemark(TPnrProvider &provider, const QString &sequenceNo) const;
    static int CountDistinctPassengers(const TPnrReservation *r);
    static void AddToTotals(TPnrReservation &r, qint64 base, qint64 tax, const qint64 (&taxes)[4], qint64 gst,
                            qint64 comm);
    /// Adds an accounting line's amounts to the passenger's amount and to the reservation's totals.
    static void AddLineToPassenger(TPnrReservation &r, TPnrResPassengerAmount &amount, const LineAmounts &l);

private:
    void LinkPassenger(TPnrProvider &provider, const TPnrPassenger &p);
    void ApplyLinePerPassenger(TPnrReservation &r, Node line, const LineAmounts &l);
    void ApplyLineToReservation(TPnrReservation &r, const QString &ad, const LineAmounts &l);
};

/// "OTH" segments with an accounting line and the service fees ("XD", "XB") of the accounting pass.
class MiscReader : public SegmentReader
{
public:
    MiscReader(ParseContext &context, int resType) : SegmentReader(context, resType) {}
    void ParseReservationPassengers(Node node, TPnrProvider &provider) override;
    QString GetVendorCode() override;
    void SetReservationFareTaxesCommission() override;
    void ParseReservation() override;

private:
    bool IsServiceFee();
};

class McoReader : public SegmentReader
{
public:
    explicit McoReader(ParseContext &context) : SegmentReader(context, 5) {}
    void ParseReservation() override;
};

/// Flights, grouped into one reservation per validating carrier.
class AirReader : public SegmentReader
{
public:
    explicit AirReader(ParseContext &context) : SegmentReader(context, 0) {}
    void ParseReservation() override;

private:
    int FindFareBasis(Node details, Node flight, QString &fareBasis) const;
    QString PriceQuoteValidatingCarrier(Node flight) const;
    QString AccountingValidatingCarrier(Node flight) const;
    void ApplyPriceQuote(TPnrReservation &r, TPnrProvider &p, bool joined, Node flight);
    void LinkAccountingPassengers(TPnrReservation &r, TPnrProvider &p, const QString &fareBasis,
                                  const QString &validatingCarrier, Node flight);
    void AddHiddenStops(TPnrReservation &r, TPnrProvider &p, Node flight);
};

class HotelReader : public SegmentReader
{
public:
    explicit HotelReader(ParseContext &context) : SegmentReader(context, 1) {}
    void ParseReservationPassengers(Node node, TPnrProvider &provider) override;
    QString GetVendorCode() override;
    QString GetConfirmationNumber() override;
    void SetReservationFareTaxesCommission() override;
    void ParseReservation() override;
};

class CarReader : public SegmentReader
{
public:
    explicit CarReader(ParseContext &context) : SegmentReader(context, 2) {}
    QString GetVendorCode() override;
    QString GetConfirmationNumber() override;
    void SetReservationFareTaxesCommission() override;
    void ParseReservation() override;
};

/// Rail lines ("RAL"), grouped into one reservation per vendor.
class RailReader : public SegmentReader
{
public:
    explicit RailReader(ParseContext &context) : SegmentReader(context, 6) {}
    void ParseReservation() override;

private:
    void ApplyLines(TPnrReservation &r, TPnrProvider &p, Node general);
};

class InsuranceReader : public SegmentReader
{
public:
    explicit InsuranceReader(ParseContext &context) : SegmentReader(context, 4) {}
    void ParseReservationPassengers(Node node, TPnrProvider &provider) override;
    void ParseReservation() override;
};

class TransportationReader : public SegmentReader
{
public:
    explicit TransportationReader(ParseContext &context) : SegmentReader(context, 9) {}
    void ParseReservationPassengers(Node node, TPnrProvider &provider) override;
    void ParseReservation() override;
};

/// Cruises and tours: one itinerary segment on their provider.
class SegmentsReader : public SegmentReader
{
public:
    using SegmentReader::SegmentReader;
    void ParseReservationPassengers(Node node, TPnrProvider &provider) override;
    void ParseReservation() override;
};

class CruiseReader : public SegmentsReader
{
public:
    explicit CruiseReader(ParseContext &context) : SegmentsReader(context, 3) {}
    void ParseReservation() override;
};

class TourReader : public SegmentsReader
{
public:
    explicit TourReader(ParseContext &context) : SegmentsReader(context, 7) {}
    void SetReservationFareTaxesCommission() override;
    void ParseReservation() override;
};
