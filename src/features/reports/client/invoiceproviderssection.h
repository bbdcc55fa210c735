#pragma once

#include "features/reports/client/invoiceprintfuncs.h"

#include <QString>

#include <vector>

class DataSet;
class TInvoiceReport;

/// The service providers of a reservation and their itineraries. It draws into its document.
class InvoiceProvidersSection
{
public:
    explicit InvoiceProvidersSection(TInvoiceReport &doc)
        : m_doc(doc)
    {
    }

    void writeServiceProviders();

private:
    void writeProvider(int &lastCategory);
    void writeShortProvider(int &lastCategory);
    void writeProviderAddress(double x);
    void writeSegment();
    void writeSeats();
    void writeProviderDetails(int category);
    void writeFlightCell(int &col, int count);
    void writeItineraryByDay();
    void writeItinerarySegments();
    QString departText(bool withCaption) const;
    QString arriveText(bool withCaption) const;
    QString terminalText(QStringView column) const;
    QString smokingText() const;
    QString groupTitle(int category) const;
    /// Whether the itinerary's day and month names follow the user's locale instead of the caption table.
    bool namesDatesByLocale() const;
    QString itineraryDayName(const QDate &date) const;
    QString itineraryDayMonth(const QDate &date) const;

    TInvoiceReport &m_doc;
};
