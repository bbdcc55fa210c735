/*
 * Writes invoices, bookings, agent commissions, payments, segments and user-defined ids from the
 * element values gathered in the read state. An insert takes its values from FlstElementParent and
 * leaves the new key in FlstLinkNos, where the rows below it find their invoice and booking. The
 * invoice therefore has to come first, then its booking, then the booking's vendor, and only then
 * what hangs on them. Most failures are reported through the value binder and end just that
 * element. An unreadable pay method is the exception and leaves InsertPayment as a
 * ConversionError.
 */
#include "features/xmlimport/server/importtravelhistory.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "features/xmlimport/server/importrescards.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/importvaluebinder.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "platform/exception.h"

using ImportTables::sqlName;
using XmlImport::ElementValues;
using XmlImport::ProfileReadState;
namespace Acc = AccountingTables;

namespace {

const QString InvoiceNoKey = QStringLiteral("INVOICENO");
const QString BookingNoKey = QStringLiteral("BOOKINGNO");
const QString InvoiceError = QStringLiteral("Invoice element generated an error (");
// Bounds the search for a free number, so that a long run of used numbers cannot hold up the
// import.
constexpr int RenumberAttempts = 10;

/// The booking's amounts and rates a new booking starts at 0 with.
constexpr ColumnName BookingZeroes[] = {
    Acc::BookingCols::CommAmt,      Acc::BookingCols::CommRate,       Acc::BookingCols::FaceValue,
    Acc::BookingCols::FinalPayAmt,  Acc::BookingCols::FinalPayCommAmt, Acc::BookingCols::GSTAmt,
    Acc::BookingCols::HighFare,     Acc::BookingCols::LowFare,        Acc::BookingCols::QSTAmt,
    Acc::BookingCols::QSTRate,      Acc::BookingCols::RemitAmount,    Acc::BookingCols::Tax1Amt,
    Acc::BookingCols::Tax2Amt,      Acc::BookingCols::Tax3Amt,        Acc::BookingCols::Tax4Amt,
    Acc::BookingCols::Tax1Rate,     Acc::BookingCols::Tax2Rate,       Acc::BookingCols::Tax3Rate,
    Acc::BookingCols::Tax4Rate,     Acc::BookingCols::TotalFare,      Acc::BookingCols::GSTRate,
    Acc::BookingCols::ClientGSTAmt, Acc::BookingCols::ClientGSTRate,
};

/// The payment values the document may give; the others are left out.
constexpr const char16_t *PaymentValues[] = {
    u"PAYTYPE_LINKNO", u"CODE",      u"CHECKNO",    u"SUBMITTO_LINKCODE", u"AMOUNT",       u"APPEXCR",
    u"CONVRATE",       u"REMARKS",   u"PAYEENAME",  u"EQUIVAMOUNT",       u"PAYMENTGROUP", u"CURRENCYCODE",
    u"PAYEEADDRESS",   u"PAYMENTDATE", u"DATECLEARED",
};

// Binds a default only where the statement has the column, since the set of columns depends on the
// options it was built with. Unlike ImportValueBinder::bind, it also binds empty values and
// converts nothing.
void bindIfColumn(ImportStatement &statement, ColumnName column, const QVariant &value)
{
    const QString name = sqlName(column);
    if (statement.columns().contains(name))
        statement.bindValue(name, value);
}

} // namespace

bool ImportTravelHistory::skipped(const ElementValues &values) const
{
    if (values.value(QStringLiteral("INVOICETYPE_LINKCODE")) == u"V")
        return true;
    // An invalid date means that no period is closed, and then no invoice is left out for its
    // date.
    const QDate end = m_run.EndOfClosedPeriod();
    if (!end.isValid())
        return false;
    // An invoice issued on any day of the closed period stays out of it, whatever its time of day.
    const auto issued = XmlImport::XmlDateToDateTime(values.value(QStringLiteral("ISSUEDATE")));
    // With a closed period set, a missing or unreadable issue date also leaves the invoice out, as
    // it cannot be shown to lie after the period. With a period ending on 31 March, an invoice of
    // 31 March 18:00 is skipped and one of 1 April 00:00 is imported.
    return !issued || issued->date() <= end;
}

// Makes one attempt and tells by its result whether another number is worth trying.
// FlstElementParent is cleared only on success, because renumber() calls this again with the same
// state and needs the document's values intact.
ImportTravelHistory::InvoiceResult ImportTravelHistory::tryInsertInvoice(ProfileReadState &state, qint64 key,
                                                                         const QString &number, const QString &group,
                                                                         QString &errorText)
{
    namespace Cols = Acc::InvoiceCols;
    const ElementValues &values = state.FlstElementParent;
    if (skipped(values)) {
        // The marker takes the place of a key, so the invoice counts as dealt with although no row
        // was written. InsertInvoice ends quietly on the Written result and reports nothing.
        state.FlstLinkNos.set(InvoiceNoKey, XmlImport::ExistsMarker);
        state.FlstElementParent.clear();
        return InvoiceResult::Written;
    }
    try {
        ImportValueBinder binder(m_run, state, m_xml.AgencyCipherKey(), InvoiceError);
        const TXmlImportSettings &settings = m_run.ImportSettings();
        // Every attempt starts from a reset statement and binds all its values afresh, so nothing
        // from a refused attempt is left over.
        m_inserts.ResetInvoice();
        ImportStatement &insert = *m_inserts.qInvoice();
        m_xml.GetFieldDefs(Acc::Invoice);
        insert.bindValue(sqlName(Cols::InvoiceNo), key);
        insert.bindValue(sqlName(Cols::Client_LinkNo), state.profileKey());
        // An empty branch setting is bound as a null value, not as an empty string.
        insert.bindValue(sqlName(Cols::Branch_LinkNo), settings.BranchNo.isEmpty() ? QVariant() : QVariant(settings.BranchNo));
        insert.bindValue(sqlName(Cols::InvoiceType_LinkCode), values.value(QStringLiteral("INVOICETYPE_LINKCODE")));
        bindIfColumn(insert, Cols::PartPayAmt, 0);
        // bindAs converts the number to the column's declared kind and, unlike bind, does not pass
        // over an empty one.
        binder.bindAs(insert, sqlName(Cols::InvoiceNumber), number);
        bindIfColumn(insert, Cols::AltInvoiceNumber, number);
        // The group is empty on the first attempt. After renumbering it keeps the document's own
        // number: invoice 1001 stored as 501 has 501 as its number and 1001 as its group.
        insert.bindText(sqlName(Cols::InvoiceGroup), group);
        for (const auto &[name, value] : values.pairs()) {
            // These columns were bound above from the run's settings, the new key or the chosen
            // number. Letting the document's values through would overwrite them, and a renumbered
            // invoice would get its refused number back.
            if (value.isEmpty() || name == u"INVOICENO" || name == u"CLIENT_LINKNO" || name == u"INVOICETYPE_LINKCODE"
                || name == u"ALTINVOICENUMBER" || name == u"INVOICENUMBER" || name == u"BRANCH_LINKNO")
                continue;
            if (name == u"ARC_LINKNO") {
                // With moConstant the setting is used whatever the document says. Otherwise the
                // document's value is looked up, and moCondConstant falls back on the setting when
                // the lookup finds nothing. If the result is still empty, the column stays unset.
                QString arc = settings.MapArc == TMapOption::moConstant ? settings.ArcNo : m_xml.FindArc(value);
                if (arc.isEmpty() && settings.MapArc == TMapOption::moCondConstant)
                    arc = settings.ArcNo;
                if (!arc.isEmpty())
                    insert.bindValue(name, arc);
            } else {
                binder.bind(insert, name, value);
            }
        }
        insert.execute();
    } catch (const std::exception &error) {
        const QString message = messageOf(error);
        errorText = InvoiceError + message + u')';
        // Only the names of the unique indexes in the error text tell a used number from other
        // failures. If an index is renamed in the database, its name must change here too, or
        // renumbering no longer starts.
        const bool taken = message.contains(u"INVOICE_UNIQUEINVNUM") || message.contains(u"UX_INVOICE_BRANCH_NUMBER");
        return taken ? InvoiceResult::NumberTaken : InvoiceResult::Failed;
    }
    m_run.AddDummyUpdateInvoice(key);
    state.FlstElementParent.clear();
    // Bookings, payments, segments and udids read their invoice link from this entry.
    state.FlstLinkNos.set(InvoiceNoKey, QString::number(key));
    return InvoiceResult::Written;
}

// Asks for the branch's next number and tries up to RenumberAttempts numbers from there. False
// means only that no starting number could be obtained. When the attempts run out it returns true,
// and the caller learns the outcome from `result`.
bool ImportTravelHistory::renumber(ProfileReadState &state, qint64 key, const QString &number, const QString &type,
                                   InvoiceResult &result, QString &errorText, bool &renumbered)
{
    const QString branch = m_run.ImportSettings().BranchNo;
    const auto branchNo = TdmXml::WholeNumber(branch);
    const bool refund = type == u"R";
    qint64 next = 0;
    try {
        // Thrown to reach the handler just below, so a branch setting that is no whole number ends
        // the same way as a failed number query.
        if (!branchNo)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(branch));
        next = m_xml.GetInvoiceNum(*branchNo, refund);
    } catch (const std::exception &) {
        m_run.Log(QStringLiteral("  Error getting next Invoice Number."));
        return false;
    }
    // Set once a starting number is known, so that InsertInvoice can choose the message that
    // points at the branch's next number.
    renumbered = true;
    for (int attempt = 0; attempt < RenumberAttempts; ++attempt) {
        // The key stays the same over all attempts, since a refused insert has not used it. The
        // document's number is passed as the group.
        result = tryInsertInvoice(state, key, QString::number(next), number, errorText);
        if (result == InvoiceResult::Written) {
            m_run.Log(QStringLiteral("  XML Invoice No %1 Type %2 is imported as Invoice No %3. Branch %4.")
                          .arg(number, type)
                          .arg(next)
                          .arg(branch));
            // The counter moves only after a successful insert, to the number after the one used.
            // If 500 is taken and 501 is written, the branch's next number becomes 502.
            m_xml.UpdateInvoiceNo(next + 1, *branchNo, refund);
            return true;
        }
        if (result == InvoiceResult::NumberTaken)
            ++next;
    }
    return true;
}

void ImportTravelHistory::InsertInvoice(ProfileReadState &state)
{
    // Number and type are copied out before the first attempt, because a successful one clears the
    // element's values.
    const qint64 key = m_xml.GetNextId(QStringLiteral("INVOICENO_GENERATOR"));
    const QString number = state.FlstElementParent.value(QStringLiteral("INVOICENUMBER"));
    const QString type = state.FlstElementParent.value(QStringLiteral("INVOICETYPE_LINKCODE"));
    QString errorText;
    InvoiceResult result = tryInsertInvoice(state, key, number, {}, errorText);
    bool renumbered = false;
    // Only types "S" and "R" outside the US edition get a new number. For the others a used number
    // goes straight to the report below.
    if (result == InvoiceResult::NumberTaken && !m_run.USEdition() && (type == u"S" || type == u"R")) {
        // Without the branch's next number the invoice stays unmarked, and a later start tries again.
        if (!renumber(state, key, number, type, result, errorText, renumbered))
            return;
    }
    if (result == InvoiceResult::Written)
        return;
    // The invoice could not be written. Its values are dropped so they do not run into the next
    // element, and the marker is set in place of a key.
    state.FlstElementParent.clear();
    state.FlstLinkNos.set(InvoiceNoKey, XmlImport::ExistsMarker);
    QString line;
    // The database's own text is reported for a general failure. A used number gets a line written
    // here instead, which depends on whether new numbers were tried.
    if (result == InvoiceResult::Failed) {
        line = errorText;
    } else if (renumbered) {
        line = QStringLiteral("Retry saving XML Invoice No %1 Type %2 to Branch %3. Check your Branch Next Invoice No.")
                   .arg(number, type, m_run.ImportSettings().BranchNo);
    } else {
        line = InvoiceError
               + QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index "
                                "\"INVOICE_UNIQUEINVNUM\").  Invoice Type = ")
               + type;
    }
    XmlImport::ReportElementFailure(m_run, state, line, XmlImport::FailureComment::Preceding);
}

void ImportTravelHistory::UpdateInvoiceBranch(ProfileReadState &state)
{
    // The branch has to be mapped before the values are cleared, since the mapping reads them.
    const QString branchNo = m_profileRow.MapBranch(state.FlstElementParent);
    const auto key = TdmXml::WholeNumber(state.FlstLinkNos.value(InvoiceNoKey));
    state.FlstElementParent.clear();
    // An invoice entry that holds no whole number, or a branch that maps to nothing, leaves the
    // invoice's row as it is.
    if (key && !branchNo.isEmpty())
        m_xml.UpdateColumn(Acc::Invoice, Acc::InvoiceCols::Branch_LinkNo, branchNo, Acc::InvoiceCols::InvoiceNo, *key);
}

// Binds keys and defaults first and the document's values after them, so a value that is given
// replaces its default and one that is missing leaves it standing.
void ImportTravelHistory::InsertBooking(ProfileReadState &state)
{
    namespace Cols = Acc::BookingCols;
    const QString errorText = QStringLiteral("Booking element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetBooking();
        ImportStatement &insert = *m_inserts.qBooking();
        m_xml.GetFieldDefs(Acc::Booking);
        const qint64 key = m_xml.GetNextId(QStringLiteral("BOOKINGNO_GENERATOR"));
        const QString vendor = m_run.ImportSettings().VendorNo;
        insert.bindValue(sqlName(Cols::BookingNo), key);
        insert.bindValue(sqlName(Cols::Invoice_LinkNo), state.FlstLinkNos.value(InvoiceNoKey));
        // The vendor is provisional: the one from the settings, or else the imported profile
        // itself. UpdateBookingVendor replaces it when the document names a vendor.
        insert.bindValue(sqlName(Cols::Vendor_LinkNo), vendor.isEmpty() ? state.profileKey() : vendor);
        bindIfColumn(insert, Cols::FareCode, QString());
        bindIfColumn(insert, Cols::ClientPaidByCC, QString());
        bindIfColumn(insert, Cols::TicketType_LinkNo, 1);
        bindIfColumn(insert, Cols::TravelType_LinkNo, 1);
        for (const ColumnName column : BookingZeroes)
            bindIfColumn(insert, column, 0);
        QString clientStatus;
        QString vendorStatus;
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // The keys are set by this import and must not come from the document. The enciphered
            // card column is filled only by bindCardNumber, from the plain number.
            if (value.isEmpty() || name == BookingNoKey || name == u"INVOICE_LINKNO" || name == u"VAVIREZEZCCNOENCRYPT")
                continue;
            if (name == u"VAVIREZEZCCNO") {
                if (insert.columns().contains(name))
                    values.bindCardNumber(insert, name, sqlName(Cols::VaviRezezCCNoEncrypt), value);
            } else if (name == u"TRAVELTYPE") {
                // The document's travel type is translated to a key. One that has no key leaves
                // the default of 1 bound above.
                const QString travelType = m_run.TravelTypeKey(value);
                if (!travelType.isEmpty())
                    insert.bindValue(sqlName(Cols::TravelType_LinkNo), travelType);
            } else if (name == u"RESERVATION_LINKNO") {
                // The document's reservation number means nothing in this database, so it is
                // exchanged for the key noted in FlstLookupReservation. Without an entry the
                // booking gets no reservation link.
                const QString reservation = state.FlstLookupReservation.value(value);
                if (!reservation.isEmpty())
                    insert.bindValue(name, reservation);
            } else {
                if (name == u"CLIENTPAYSTATUS_LINKCODE")
                    clientStatus = value.left(1);
                else if (name == u"VENDORPAYSTATUS_LINKCODE")
                    vendorStatus = value.left(1);
                values.bind(insert, name, value);
            }
        }
        insert.execute();
        m_run.AddDummyUpdateInvoice(state.FlstLinkNos.value(InvoiceNoKey).toLongLong());
        state.FlstLinkNos.set(BookingNoKey, QString::number(key));
        // Remembered for the payments that follow. They are set for each booking written, even
        // when empty, so that a status of the booking before cannot carry over.
        state.FlstLinkNos.set(QStringLiteral("CLIENTPAYSTATUS"), clientStatus);
        state.FlstLinkNos.set(QStringLiteral("VENDORPAYSTATUS"), vendorStatus);
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        // The booking's entry gets the marker, so later elements do not find the key of an earlier
        // booking there.
        values.ReportFailure(error, BookingNoKey);
    }
}

void ImportTravelHistory::UpdateBookingVendor(ProfileReadState &state)
{
    const QString vendor = m_resCards.LinkedProfile(state, QStringLiteral("V"));
    const auto key = TdmXml::WholeNumber(state.FlstLinkNos.value(BookingNoKey));
    // The vendor is remembered only when the booking's row really took it. A vendor payment is
    // later booked on this BOOKINGVENDOR entry.
    if (key && !vendor.isEmpty()
        && m_xml.UpdateColumn(Acc::Booking, Acc::BookingCols::Vendor_LinkNo, vendor, Acc::BookingCols::BookingNo, *key))
        state.FlstLinkNos.set(QStringLiteral("BOOKINGVENDOR"), vendor);
}

void ImportTravelHistory::InsertBookingAgent(ProfileReadState &state)
{
    namespace Cols = Acc::AgentBkgCols;
    // A copy, not a reference: the commission values are still needed after LinkedProfile has
    // worked on the state.
    const ElementValues document = state.FlstElementParent;
    const QString agent = m_resCards.LinkedProfile(state, QStringLiteral("A"));
    const auto invoice = TdmXml::WholeNumber(state.FlstLinkNos.value(InvoiceNoKey));
    // Without an agent's profile or an invoice key there is nothing to link, and the element ends
    // without a report.
    if (agent.isEmpty() || !invoice)
        return;
    const QString errorText = QStringLiteral("Booking Agent element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetAgentBkg();
        ImportStatement &insert = *m_inserts.qAgentBkg();
        m_xml.GetFieldDefs(Acc::AgentBkg);
        const qint64 key = m_xml.GetNextId(QStringLiteral("AGENTBKGNO_GENERATOR"));
        // A missing entry reads as 0, so the first agent gets index 1 and the next one 2.
        const int index = state.FlstLinkNos.value(QStringLiteral("AGENTINDEX")).toInt() + 1;
        insert.bindValue(sqlName(Cols::AgentBkgNo), key);
        insert.bindValue(sqlName(Cols::Invoice_LinkNo), *invoice);
        insert.bindValue(sqlName(Cols::Booking_LinkNo), state.FlstLinkNos.value(BookingNoKey));
        insert.bindValue(sqlName(Cols::Agent_LinkNo), agent);
        bindIfColumn(insert, Cols::IndexNo, index);
        bindIfColumn(insert, Cols::Amount, 0);
        bindIfColumn(insert, Cols::Rate, 0);
        // bind passes over empty values, so a commission the document does not give stays at the 0
        // bound above.
        values.bind(insert, sqlName(Cols::Amount), document.value(QStringLiteral("COMMISSIONAMOUNT")));
        values.bind(insert, sqlName(Cols::Rate), document.value(QStringLiteral("COMMISSIONRATE")));
        values.bind(insert, sqlName(Cols::AgentStatus_LinkCode), document.value(QStringLiteral("AGENTSTATUS_LINKCODE")));
        if (m_run.KspDatabase())
            values.bind(insert, sqlName(Cols::Payment_LinkNo), document.value(QStringLiteral("PAYMENT_LINKNO")));
        insert.execute();
        // The index moves on only after the row is written, so a failed agent leaves no gap in the
        // numbering.
        state.FlstLinkNos.set(QStringLiteral("AGENTINDEX"), QString::number(index));
        // A failed update is raised as an exception, so that it is reported in the same way as a
        // failed insert.
        if (!m_xml.UpdateColumn(Acc::Invoice, Acc::InvoiceCols::FirstInsideAgentBkg_LinkNo, key,
                                Acc::InvoiceCols::InvoiceNo, *invoice))
            throw Exception(QStringLiteral("The invoice's first agent booking could not be set."));
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}

// Sets the booking's client or vendor pay status from "C" to "O" before a payment is written to
// it. False means the failure is already reported and the payment must not go on.
bool ImportTravelHistory::setPayStatusOpen(ProfileReadState &state, bool vendorPayment)
{
    const QString remembered = vendorPayment ? QStringLiteral("VENDORPAYSTATUS") : QStringLiteral("CLIENTPAYSTATUS");
    // The status remembered by InsertBooking decides, without a query. Any value but "C" needs no
    // change.
    if (state.FlstLinkNos.value(remembered) != u"C")
        return true;
    const auto booking = TdmXml::WholeNumber(state.FlstLinkNos.value(BookingNoKey));
    const ColumnName column =
        vendorPayment ? Acc::BookingCols::VendorPayStatus_LinkCode : Acc::BookingCols::ClientPayStatus_LinkCode;
    if (!booking
        || !m_xml.UpdateColumn(Acc::Booking, column, QStringLiteral("O"), Acc::BookingCols::BookingNo, *booking)) {
        state.FlstElementParent.clear();
        const QString text = QStringLiteral("Payment element generated an error on %1PayStatus(the status could not be "
                                            "set)")
                                 .arg(vendorPayment ? QStringLiteral("V") : QStringLiteral("C"));
        XmlImport::ReportElementFailure(m_run, state, text, XmlImport::FailureComment::Preceding);
        return false;
    }
    // Remembering the new status spares the booking's next payment of the same side a second
    // update.
    state.FlstLinkNos.set(remembered, QStringLiteral("O"));
    return true;
}

QString ImportTravelHistory::payment(ProfileReadState &state, ImportValueBinder &values, bool vendorPayment)
{
    namespace Cols = Acc::PaymentCols;
    const ElementValues &document = state.FlstElementParent;
    const QString senderNo = document.value(QStringLiteral("PAYMENTNO"));
    // A payment can cover several bookings. If PAYMENTNO 77 was written under key 5001 for the
    // first, the second gets 5001 back and only adds its detail row. A payment without a number is
    // neither looked up nor remembered, so each one is written as its own.
    if (const QString known = m_paymentLookup.value(senderNo); !senderNo.isEmpty() && !known.isEmpty())
        return known;
    const QString method = document.value(QStringLiteral("PAYMETHOD_LINKNO"));
    const auto methodNo = TdmXml::WholeNumber(method);
    // A payment without a readable pay method stops the pass, as a document the reader cannot read does.
    if (!methodNo)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(method));
    m_inserts.ResetPayment();
    ImportStatement &insert = *m_inserts.qPayment();
    m_xml.GetFieldDefs(Acc::Payment);
    const qint64 key = m_xml.GetNextId(QStringLiteral("PAYMENTNO_GENERATOR"));
    const QString bank = m_profileRow.MapBank(document.value(QStringLiteral("BANK_LINKNO")));
    insert.bindValue(sqlName(Cols::PaymentNo), key);
    insert.bindValue(sqlName(Cols::PayType_LinkNo), 1);
    insert.bindValue(sqlName(Cols::Bank_LinkNo), bank.isEmpty() ? QVariant() : QVariant(bank));
    insert.bindValue(sqlName(Cols::PayMethod_LinkNo), *methodNo);
    // A vendor payment belongs to the vendor that UpdateBookingVendor remembered, any other to the
    // imported profile. The vendor must therefore be handled before the payment.
    insert.bindValue(sqlName(Cols::Profile_LinkNo),
                     vendorPayment ? state.FlstLinkNos.value(QStringLiteral("BOOKINGVENDOR")) : state.profileKey());
    for (const ColumnName column : {Cols::Amount, Cols::AppExCr, Cols::ConvRate, Cols::EquivAmount})
        bindIfColumn(insert, column, 0);
    // The negated key gives each payment a distinct alternative check number: key 5001 becomes
    // "-5001".
    insert.bindText(sqlName(Cols::AltCheckNo), QStringLiteral("-%1").arg(key));
    for (const auto &[name, value] : document.pairs()) {
        if (value.isEmpty())
            continue;
        // The card number goes through masking and enciphering, and the address has a different
        // name in the table. Of the rest only the names in PaymentValues pass, so keys and unknown
        // elements in the document cannot reach the statement.
        if (name == u"CKCCNO")
            values.bindCardNumber(insert, name, sqlName(Cols::CkCCNoEncrypt), value);
        else if (name == u"PAYEEADDRESS")
            values.bind(insert, sqlName(Cols::PayeeAddr), value);
        else if (std::find(std::begin(PaymentValues), std::end(PaymentValues), name) != std::end(PaymentValues))
            values.bind(insert, name, value);
    }
    insert.execute();
    // Remembered only after the insert has succeeded. A payment that failed is tried again when
    // its number next appears.
    if (!senderNo.isEmpty())
        m_paymentLookup.insert(senderNo, QString::number(key));
    return QString::number(key);
}

// Works in three steps: reopen the booking's pay status, find or write the payment, then add the
// detail row that ties it to this invoice and booking.
void ImportTravelHistory::InsertPayment(ProfileReadState &state)
{
    const QString profileType = state.FlstElementParent.value(QStringLiteral("PROFILETYPE_LINKCODE"));
    const bool vendorPayment = profileType == u"V";
    if (!setPayStatusOpen(state, vendorPayment))
        return;
    const QString errorText = QStringLiteral("Payment element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    QString paymentNo;
    try {
        paymentNo = payment(state, values, vendorPayment);
    } catch (const ConversionError &) {
        // Passed on unreported, because it has to stop the pass. The handler must stand before the
        // general one, as handlers are tried in order.
        throw;
    } catch (const std::exception &error) {
        values.ReportFailure(error);
        return;
    }
    namespace Cols = Acc::PayDtlCols;
    try {
        m_inserts.ResetPayDtl();
        ImportStatement &insert = *m_inserts.qPayDtl();
        m_xml.GetFieldDefs(Acc::PayDtl);
        insert.bindValue(sqlName(Cols::PayDetailNo), m_xml.GetNextId(QStringLiteral("PAYDETAILNO_GENERATOR")));
        insert.bindValue(sqlName(Cols::Payment_LinkNo), paymentNo);
        insert.bindValue(sqlName(Cols::Invoice_LinkNo), state.FlstLinkNos.value(InvoiceNoKey));
        insert.bindValue(sqlName(Cols::Booking_LinkNo), state.FlstLinkNos.value(BookingNoKey));
        insert.bindValue(sqlName(Cols::Amount), 0);
        // The detail row takes this booking's share, BOOKINGAMOUNT, while the payment row holds
        // the whole AMOUNT. An empty share leaves the 0 bound above.
        values.bind(insert, sqlName(Cols::Amount), state.FlstElementParent.value(QStringLiteral("BOOKINGAMOUNT")));
        insert.bindValue(sqlName(Cols::ProfileType_LinkCode), vendorPayment ? QStringLiteral("V") : QStringLiteral("C"));
        insert.execute();
    } catch (const std::exception &) {
        // The payment stands; a detail row that cannot be written is left out.
    }
    // Cleared only here because both steps above still read the values.
    state.FlstElementParent.clear();
}

void ImportTravelHistory::InsertSegment(ProfileReadState &state)
{
    namespace Cols = Acc::SegmentsCols;
    const QString errorText = QStringLiteral("Segments element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetSegments();
        ImportStatement &insert = *m_inserts.qSegments();
        m_xml.GetFieldDefs(Acc::Segments);
        insert.bindValue(sqlName(Cols::SegmentNo), m_xml.GetNextId(QStringLiteral("SEGMENTNO_GENERATOR")));
        // The index is a default that the document may replace in the loop below. The segment,
        // invoice and booking keys are held back there, since the document's numbers are not keys
        // of this database.
        insert.bindValue(sqlName(Cols::IndexNo), 1);
        insert.bindValue(sqlName(Cols::Invoice_LinkNo), state.FlstLinkNos.value(InvoiceNoKey));
        insert.bindValue(sqlName(Cols::Booking_LinkNo), state.FlstLinkNos.value(BookingNoKey));
        bindIfColumn(insert, Cols::Fare, 0);
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name != u"SEGMENTNO" && name != u"INVOICE_LINKNO" && name != u"BOOKING_LINKNO")
                values.bind(insert, name, value);
        }
        insert.execute();
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}

// Works like InsertSegment, but binds no key of its own: the row is tied to its invoice and
// booking by the two links.
void ImportTravelHistory::InsertUdid(ProfileReadState &state)
{
    namespace Cols = Acc::UDIDSCols;
    const QString errorText = QStringLiteral("Udid element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetUdid();
        ImportStatement &insert = *m_inserts.qUdid();
        m_xml.GetFieldDefs(Acc::UDIDS);
        insert.bindValue(sqlName(Cols::Invoice_LinkNo), state.FlstLinkNos.value(InvoiceNoKey));
        insert.bindValue(sqlName(Cols::Booking_LinkNo), state.FlstLinkNos.value(BookingNoKey));
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // The links were bound above from the keys written in this run, and the document's own
            // must not replace them.
            if (name != u"INVOICE_LINKNO" && name != u"BOOKING_LINKNO")
                values.bind(insert, name, value);
        }
        insert.execute();
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}
