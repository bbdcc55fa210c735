#pragma once

#include "features/xmlimport/server/profilereadstate.h"

#include <QHash>
#include <QString>

class ImportProfileRow;
class ImportResCards;
class ImportValueBinder;
class TdmInserts;
class TdmXml;

/**
 * The travel history of an imported profile: its invoices with their
 * bookings, and each booking's vendor, agent commission, payments, segments
 * and user-defined ids. Invoices of type "V" and of the closed accounting
 * period are left out; outside the US edition a taken invoice number is
 * replaced by the branch's next one. One payment number of the document is
 * one payment for the whole run, with one detail row per booking it pays.
 */
class ImportTravelHistory
{
public:
    /// The result of one attempt to write the invoice.
    enum class InvoiceResult { Written, NumberTaken, Failed };

    ImportTravelHistory(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts, ImportProfileRow &profileRow,
                        ImportResCards &resCards)
        : m_run(run), m_xml(xml), m_inserts(inserts), m_profileRow(profileRow), m_resCards(resCards)
    {
    }

    /// Forgets the payments of an earlier run.
    void BeginRun() { m_paymentLookup.clear(); }

    void InsertInvoice(XmlImport::ProfileReadState &state);
    void UpdateInvoiceBranch(XmlImport::ProfileReadState &state);
    void InsertBooking(XmlImport::ProfileReadState &state);
    void UpdateBookingVendor(XmlImport::ProfileReadState &state);
    void InsertBookingAgent(XmlImport::ProfileReadState &state);
    void InsertPayment(XmlImport::ProfileReadState &state);
    void InsertSegment(XmlImport::ProfileReadState &state);
    void InsertUdid(XmlImport::ProfileReadState &state);

private:
    /// One attempt to write the invoice under `number`; a skipped invoice counts as written.
    InvoiceResult tryInsertInvoice(XmlImport::ProfileReadState &state, qint64 key, const QString &number,
                                   const QString &group, QString &errorText);
    /// Whether the invoice is one the import leaves out: of type "V", or issued inside the closed period.
    bool skipped(const XmlImport::ElementValues &values) const;
    /// Writes the invoice under the branch's next numbers; false when none of them could be taken.
    bool renumber(XmlImport::ProfileReadState &state, qint64 key, const QString &number, const QString &type,
                  InvoiceResult &result, QString &errorText, bool &renumbered);
    /// The PAYMENT key for the document's payment number, written when the run has none yet; empty on failure.
    QString payment(XmlImport::ProfileReadState &state, ImportValueBinder &values, bool vendorPayment);
    bool setPayStatusOpen(XmlImport::ProfileReadState &state, bool vendorPayment);

    XmlImport::ProfileRun &m_run;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    ImportProfileRow &m_profileRow;
    ImportResCards &m_resCards;
    /// The document's PAYMENTNO with the key it was written under, for the whole run.
    QHash<QString, QString> m_paymentLookup;
};
