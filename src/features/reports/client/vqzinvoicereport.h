#pragma once

#include "render/tablereport.h"

#include <QString>

#include <memory>

class DataSet;

/**
 * The reprint of an invoice of the back-office accounting data: the header captions, one
 * block per booking (traveler line, booking line with ticket, vendor, taxes and fare, its
 * segments and user-defined values), the client payments applied to the invoice and the
 * totals ending in the balance due.
 *
 * ReportDM is the back-office invoice print module's result: one row per invoice with the
 * nested "Booking" (with "Segment" and "UDID") and "Payment" (with "ChangeLog") rows. Its
 * first invoice is printed, or with PrintContinuous every invoice from the first.
 */
class TrmVQZInvoice : public TrmBaseVQZReport
{
public:
    explicit TrmVQZInvoice(std::unique_ptr<RenderEngine> engine = nullptr);
    ~TrmVQZInvoice() override;

    DataSet *ReportDM = nullptr;

    bool IPAirSegments = false;
    /// Amounts of bookings submitted to commission tracking are printed, marked "*", never totalled.
    bool IPVaviRezezPricing = false;
    bool IPHotelAddr = false;
    bool IPInvoiceRemarks = false;
    bool IPClientRemarks = false;
    /// Every invoice of ReportDM, each on a new page with its own totals; else the first alone.
    bool PrintContinuous = false;
    bool PrintDiscount = false;
    bool IPPrintItin = false;
    QString IPClientGroup;
    QString GSTVATTaxCode;
    QString Tax1Codes, Tax2Codes, Tax3Codes, Tax4Codes;
    QString AgencyCurrencyCode;
    /// The country edition as the ordinal of TCountryCodeType (1 US, 2 Canada, ... 10 LAD); 0 none.
    int CountryVersionNo = 0;

    /// The heading of the first and the second tax column; empty when there is none.
    const QString &Tax1Heading() const { return m_tax1Heading; }
    const QString &Tax2Heading() const { return m_tax2Heading; }

protected:
    void StartReport() override;
    void ProcessField(const QString &fieldName, QString &value) override;
    void CreateTables() override;

private:
    struct Contact;
    void chooseTaxColumns();
    void resetInvoiceTotals();
    bool amountsHidden() const;
    void setStrikeOut();
    void travelerLine(TReportTable &table);
    void bookingLine(TReportTable &table);
    void segmentRow(TReportTable &table);
    void paymentRow(TReportTable &table);
    void printTotals();
    void nextInvoice();
    Contact contact() const;
    QString field(DataSet *rows, const char *name) const;

    std::unique_ptr<DataSet> m_bookings, m_segments, m_udids, m_payments, m_changeLog;
    qint64 m_invoiceTotal = 0, m_faceValueTotal = 0, m_tax1Total = 0, m_tax2Total = 0, m_hstTotal = 0,
           m_paymentTotal = 0;
    bool m_isVendorVoucher = false;
    QString m_tax1Field, m_tax2Field, m_tax1Heading, m_tax2Heading;
};
