#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QTime>

#include <functional>

#include "features/pnrimport/client/teskarfares.h"
#include "features/pnrimport/client/teskarsegments.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tstoredfare.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

class ITeskarDecoder;
class TPNRImport;

/**
 * The readers of Teskar element values. Amounts are hundredths, read with
 * their decimal point ("12.5" is 1250, "45" is 4500); a value that does not
 * read gives 0, a null date or a null time.
 */
namespace TeskarValues {

using Log = std::function<void(const QString &)>;

/// hhmm; a null time on any error.
QTime ParseTimeHHMM(const QString &text);
/// "1030A", "230P", "0745", "7P": a clock time with its suffix, four digits or an hour and a letter.
QTime ParseTime12(const QString &text);
/// 13JAN27; an unknown month gives no date and a log line.
QDate ParseDate7(const QString &text, const Log &log = {});
/// The decimal amount in hundredths, truncated; 0 when it does not read.
qint64 ParseAmount(const QString &text);
/// The digits (and the decimal point) of the text in hundredths; 0 without any.
qint64 ParseAmountDigits(const QString &text);
bool IsInteger(const QString &text);
/**
 * StartDate and EndDate of the provider from day-month texts: 13JAN (this
 * year), 13JAN27, or with a weekday (1 Monday .. 7 Sunday) the first year from
 * last year on whose date falls on it; the end in the next year when its
 * month comes before the start's.
 */
void SetProviderDates(const QString &weekday, const QString &start, TPnrProvider &provider, const QString &end,
                      int currentYear, const Log &log = {});
/// The base of a car rental of `days` from its rate text ("350.00WY", "49.99 DY", "1200.00MY").
qint64 ComputeCarRate(const QString &rate, qint64 days);
/// City, state, zip and country of a hotel address line into the provider; false when it has no word.
bool SplitCityStateZip(const QString &text, TPnrProvider &provider);
/// The ticket entry of a TRM000 ticketing line; AirlineNo 0 when the line holds none.
TTeskarTRMTix TicketLine(const QString &line);

} // namespace TeskarValues

/**
 * The record loop of a Teskar PNR: each record of the decoder's current
 * message goes to the reader of its tag and fills the importer's Rescard;
 * a reader that fails (a vendor choice cancelled) stops the loop. After it,
 * airlines without accounting lines are merged into the validating one,
 * tickets are numbered and the vendors left open are looked up.
 */
/// Whether a record element's id is the four-character `code`; the readers ask this of every element.
inline bool isElement(QStringView id, const char16_t (&code)[5])
{
    return id.size() == 4 && id[0] == code[0] && id[1] == code[1] && id[2] == code[2] && id[3] == code[3];
}

class TeskarRecordReader
{
public:
    /// `log` takes each log line and whether it is shown in an error box.
    using LogLine = std::function<void(const QString &text, bool showError)>;

    TeskarRecordReader(TPNRImport &importer, ITeskarDecoder &decoder, LogLine log);

    /// Write the PNR text into the documents folder, named after its locator.
    bool SaveToLocalFile = false;
    QString TDSString;
    /// False when nobody reads the log: the step texts are then not even made.
    bool Logging = true;
    /// The agency's tax code lists; read from the importer's settings.
    QString Tax1Code, Tax2Code, Tax3Code, Tax4Code, GSTCode;
    /// The US edition of the database keeps no GST.
    bool UsEdition = true;
    /// The year the dates without one fall in; 0: this year, asked when first needed.
    int CurrentYear = 0;

    /// The whole loop and its passes; false when a reader failed.
    bool Run();

    /// The reservations of the validating airlines keep the providers of the other airlines, ordered by day.
    void MergeAirlineReservations(const QStringList &airlines);
    void AssignTicketNumbers();
    /// The vendor of every reservation still without one; false at the first cancelled choice.
    bool ResolveMissingVendors();

private:
    friend class TeskarFareRecords;
    friend class TeskarSegmentRecords;

    bool next(QStringView &id, QString &value);
    void log(const QString &text) const { m_log(text, false); }
    /// Logs a step's text, translated only when the import keeps a log.
    template<class Translate>
    void logStep(Translate translate, const char *text) const
    {
        if (Logging)
            log(translate(text));
    }
    QString cityName(const QString &code) const;
    QString seatText(const QString &code);

    // the shared steps of the segment readers
    std::unique_ptr<TPnrReservation> makeReservation(int category);
    TPnrReservation &addReservation(int category);
    bool resolveVendor(TPnrReservation &r, TPnrProvider &p, bool tryPhone, bool applyToProvider);
    void appendSegmentRemarks(QString &remarks);
    int currentYear();
    void setDates(const QString &weekday, const QString &start, TPnrProvider &p, const QString &end);
    void statusLine(TPnrReservation &r, const QString &code, bool lineBreak);
    void setPhone(TPnrProvider &p, const QString &value);
    TPnrReservation *airReservationOf(int segment);
    void widenDates(TPnrReservation &r, const TPnrProvider &p);

    // records
    void readGeneral();
    void readPassengers();
    void readItineraryRemarks();
    void readGeneralRemarks();
    bool readAir();
    void readAirLeg();
    void readAirTraveler();

public:
    void AddMiscReservation(std::unique_ptr<TPnrReservation> reservation, const QString &nameText, bool ticketFlag,
                            const QString &ticketNo);

private:
    TPNRImport &m_importer;
    ITeskarDecoder &m_decoder;
    LogLine m_log;
    /// The seat texts of the codes met so far (every traveler of a flight usually has the same).
    QHash<QString, QString> m_seatTexts;
    /// The status and status remark of the codes met so far.
    QHash<QString, std::pair<QString, QString>> m_statusTexts;
    TPnrRescard &m_rescard;
    TVendorInfo VI;
    int SegmentCount = 0;
    QList<QPair<int, QString>> SegmentRemarks;
    QList<TTeskarTRMTix> TRMTixList;
    TeskarFareRecords m_fares{*this};
    TeskarSegmentRecords m_segments{*this};
};
