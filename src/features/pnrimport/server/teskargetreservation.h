#pragma once

#include <QDate>
#include <QString>

#include <functional>

struct TPnrRescard;

/// What a GetReservationRS parse takes from the agency: tax code lists, the database's country, defaults.
struct TeskarParseSettings
{
    QString Tax1Code;
    QString Tax2Code;
    QString Tax3Code;
    QString Tax4Code;
    QString GSTCode;
    /// 0 unknown, 1 US, 2 Canada ...
    int CountryCode = 0;
    /// Reservations are invoiced outside the program ("Y") by default.
    bool DefaultInvOutOfKSP = false;
    /// The year of dates written without one; 0: this year.
    int CurrentYear = 0;
};

/**
 * A Teskar GetReservationRS document into the PNR res card: the record
 * locator, the passengers, one reservation per booked item (flights grouped
 * by validating carrier, rail by vendor) with its providers, segments,
 * passenger amounts and provider passengers, then the accounting lines.
 * Elements and attributes are matched by their local names; a document
 * carrying a DOCTYPE is refused. Each parser keeps its own settings, so
 * parses on different parsers may run at the same time.
 */
class TeskarGetReservation
{
public:
    using DebugLine = std::function<void(const QString &)>;

    explicit TeskarGetReservation(TeskarParseSettings settings, DebugLine debugLog = {});

    /**
     * Parses `itinXml` into `rescard`; true, also for an empty text (then
     * nothing changes). Raises an Exception for a text that is no XML or whose
     * root is not GetReservationRS ("Not a valid GetReservationRS XML"), after
     * writing it to the debug log; what was added before the error stays.
     */
    bool ParseGetReservationXML(const QString &itinXml, TPnrRescard &rescard) const;

    const TeskarParseSettings &settings() const { return m_settings; }

private:
    TeskarParseSettings m_settings;
    DebugLine m_debugLog;
};
