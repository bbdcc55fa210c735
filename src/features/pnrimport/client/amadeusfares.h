#pragma once

#include <QStringList>

class TAmadeusPNRImport;
struct TStoredFare;

/**
 * The stored fares of an Amadeus PNR read from the terminal's displays
 * ("TQT/T1", ...) into the importer's StoredFare: the passengers, the
 * itinerary and airlines, the fare, its taxes and total of each.
 */
class AmadeusStoredFareDisplays
{
public:
    explicit AmadeusStoredFareDisplays(TAmadeusPNRImport &import) : m_import(import) {}

    /// Every stored fare of the PNR, the first display telling whether there are more.
    void ImportStoredFares();
    /**
     * One stored-fare display (its lines) into StoredFare; true when it is a
     * list of stored fares, whose numbers then go into `tstList`.
     */
    bool ParseTSTDisplay(const QStringList &lines, QStringList &tstList);

private:
    TStoredFare &storedFare();

    TAmadeusPNRImport &m_import;
};
