#pragma once

#include "features/reports/client/invoiceprintfuncs.h"

#include <QString>

#include <vector>

class DataSet;
class TInvoiceReport;

/// The money of a reservation: its amounts box, currency pricing and itemized amounts. It draws into its document.
class InvoiceAmountsSection
{
public:
    explicit InvoiceAmountsSection(TInvoiceReport &doc)
        : m_doc(doc)
    {
    }


    void writeReservationAmounts();
    bool usesVendorCurrency() const;
    bool tracksForeignCurrency() const;

private:
    /// Base, tax and GST of a reservation, an invoice or earlier invoices, in hundredths.
    struct Amounts
    {
        qint64 base = 0, tax = 0, gst = 0;
        qint64 total() const { return base + tax + gst; }
        bool hasTaxes() const { return tax != 0 || gst != 0; }
        Amounts operator-(const Amounts &o) const { return {base - o.base, tax - o.tax, gst - o.gst}; }
    };
    void adjustReservationAmounts();
    void readBookings(Amounts &reservation, Amounts &invoice, Amounts &prior);
    void addToTotals(const Amounts &reservation, const Amounts &invoice, const Amounts &prior);
    void writeAmountsBox(const Amounts &reservation, const Amounts &invoice, const Amounts &prior);
    void writeAmountsRow(const QString &caption, const Amounts &amounts, bool hasTaxes, int count, int &col);
    bool writeCurrencyPricing();
    bool writePricingSummary(const Amounts &invoice);
    void writePricingBlock(int &col, int count, const QString &totalCaption, const QString &sign, double x,
                           const Amounts &amounts, bool withTax);
    bool writeItemized();
    void writeItemizedDetails();
    void writeItemizedGroups(QStringView field);
    void writeItemizedMatrix(QStringView field);
    QString multiplierLine() const;

    TInvoiceReport &m_doc;
};
