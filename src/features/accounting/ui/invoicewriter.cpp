// Writing the invoice of the ticked lines: its row, a booking per line or per
// payment share of a line, the agents of each booking, and the payments the
// agency records, all applied in one save.

#include "features/accounting/ui/invoicechecks.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/ui/invoicepayments.h"
#include "features/accounting/ui/invoicewriter.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/invoicepaymentshares.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicedetailrows.h"
#include "features/accounting/client/invoicedocument.h"
#include "features/accounting/ui/unavailableinvoicedocument.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/tdmbranchclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/amountrounding.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

/// A planned payment of a line as the save reads and marks it.
struct SavePlannedPayment
{
    // Only used to order the payments of a line, so that they are split in the same sequence on
    // each run.
    qint64 TPaymtNo = 0;
    int FormOfPay = 1;
    QString Number;
    QString Mask;
    Currency Amount;
    QDateTime DatePaid;
    QDateTime Expire;
    QString CurrCode;
    // The rate in ten-thousandths, so 10000 stands for 1.0 and leaves an amount unchanged.
    qint64 Rate = 10000;
    TdmSelectPaymentClient::PlannedCard Card;
};

// Scans the whole dataset and keeps the rows of one line, moving the dataset's cursor and leaving
// it at the end. Callers must not rely on the current row afterwards. A line without planned
// payments gives an empty vector.
std::vector<SavePlannedPayment> plannedPaymentsOfLine(DataSet &rows, qint64 lineNo)
{
    std::vector<SavePlannedPayment> payments;
    for (rows.first(); !rows.eof(); rows.next()) {
        // At this stage BOOKINGNO holds the one-based line number of the window's grid, not the
        // key of a saved booking.
        if (rows.fieldByName(QStringLiteral("BOOKINGNO")).asLargeInt() != lineNo)
            continue;
        SavePlannedPayment payment;
        payment.TPaymtNo = rows.fieldByName(QStringLiteral("TPAYMTNO")).asLargeInt();
        payment.FormOfPay = rows.fieldByName(QStringLiteral("FORMOFPAY")).asInteger();
        payment.Number = rows.fieldByName(QStringLiteral("PAYMENTNO")).asString();
        payment.Mask = rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).asString();
        payment.Amount = rows.fieldByName(QStringLiteral("AMOUNT")).asCurrency();
        payment.DatePaid = rows.fieldByName(QStringLiteral("DATEPAID")).asDateTime();
        const Field &expire = rows.fieldByName(QStringLiteral("PAYMENTEXPIRE"));
        payment.Expire = expire.isNull() ? QDateTime() : expire.asDateTime();
        payment.CurrCode = rows.fieldByName(QStringLiteral("CURRCODE")).asString();
        // A null, zero or negative rate counts as 10000, so later conversions never work with a
        // useless factor; a rate of 1.25 becomes 12500.
        const Field &rate = rows.fieldByName(QStringLiteral("CONVRATE"));
        // CONVRATE holds the rate itself (1.25); its raw value is the rate in ten-thousandths.
        payment.Rate = rate.isNull() || rate.asCurrency() <= Currency() ? 10000 : rate.asCurrency().raw();
        const Field &card = rows.fieldByName(QStringLiteral("CARDNO"));
        payment.Card.CardNo = card.isNull() ? 0 : card.asLargeInt();
        payment.Card.Sealed = rows.fieldByName(QStringLiteral("CARDSEALED")).asString();
        payments.push_back(payment);
    }
    // The shares refer to payments by their index in this vector, so the order is fixed here by
    // key instead of being left to the dataset's current sorting.
    std::sort(payments.begin(), payments.end(),
              [](const SavePlannedPayment &a, const SavePlannedPayment &b) { return a.TPaymtNo < b.TPaymtNo; });
    return payments;
}


// Text shorter than the limit comes back whole. The length counts QChar units, which is how the
// callers work out the room left for a suffix.
QString cutText(const QString &text, int length)
{
    return text.left(length);
}

/// The remarks written on the invoice: all but the balance and due-date lines the document adds.
QString invoiceRemarksText(const QString &text)
{
    QStringList kept;
    // Works line by line and drops a line if it contains one of the markers anywhere. From "Thank
    // you\n:Balance due on Jan 5, 2030" only "Thank you" is kept. The markers must match the text
    // that AddBalanceDueLines produces.
    for (const QString &line : text.split(u'\n')) {
        if (line.contains(QLatin1String(":Balance")) || line.contains(QLatin1String(":Payment due on "))
            || line.contains(QLatin1String("Non-Invoiced Balance")))
            continue;
        kept << line;
    }
    return kept.join(u'\n');
}

} // namespace

// Only a reference is kept, so the form must outlive its writer.
InvoiceWriter::InvoiceWriter(TfmInvoice &form)
    : m_form(form)
{
}

// Runs checks, save, document and message in that order. The document is requested only after the
// save has succeeded, because it is found by the key of the saved invoice, and the form closes
// last because it is the parent of the document and the message.
void InvoiceWriter::GenerateInvoice()
{
    if (!m_form.checks().CheckGenerateConditions())
        return;
    try {
        // A failed save is reported and leaves the window open with its buttons enabled, so the
        // user can correct the input and try again.
        m_form.SavedInvoice = SaveInvoice();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_form, messageOf(error));
        return;
    }
    // The invoice exists from here on, so both buttons go off before the document is handled; a
    // second click would otherwise save the same lines again.
    m_form.btnPreview->setEnabled(false);
    m_form.btnGenerate->setEnabled(false);
    InvoiceDocumentRequest request;
    request.rescardNo = m_form.m_rescard.GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::RESCARDNO).asLargeInt();
    request.invoiceNo = SavedInvoiceKey(request.rescardNo);
    request.settings = m_form.InvSettings;
    // SaveInvoice put the payments it did not record as PAYMENT rows into PayOverrides. The
    // document learns of them only through this request.
    for (const PaymentOverride &printed : PayOverrides)
        request.payOverride.push_back({0, printed.PaymentAmount, printed.PaymentMethod, printed.CheckCCNo,
                                       printed.CurrencyCode, printed.ConvRate});
    const InvoiceDocumentOutcome outcome =
        (m_form.m_context.Document ? *m_form.m_context.Document : UnavailableInvoiceDocument())
            .PrintInvoice(&m_form, request);
    MessagePresenter::instance().showInformation(&m_form, GeneratedText(FInvoiceNumber, outcome));
    m_form.close();
}

// Shown leaves the switch and gets the plain sentence at the end, as would a kind added later
// without a case of its own.
QString InvoiceWriter::GeneratedText(qint64 invoiceNumber, const InvoiceDocumentOutcome &outcome)
{
    const QString number = QString::number(invoiceNumber);
    switch (outcome.kind) {
    case InvoiceDocumentOutcome::Kind::Printed:
        return TfmInvoice::tr("Invoice No. %1 was generated and printed on \"%2\".").arg(number, outcome.printer);
    case InvoiceDocumentOutcome::Kind::Opened:
        return TfmInvoice::tr("Invoice No. %1 was generated and opened in the PDF program.").arg(number);
    case InvoiceDocumentOutcome::Kind::NotPrinted:
        return TfmInvoice::tr("Invoice No. %1 was generated; its document was not printed.").arg(number);
    case InvoiceDocumentOutcome::Kind::Shown:
        break;
    }
    return TfmInvoice::tr("Invoice No. %1 was generated.").arg(number);
}

// Returns the key at once when it is already positive. Otherwise it looks through the res card's
// invoices and remembers the match, so a later call needs no second query. If nothing matches, the
// non-positive key is returned unchanged.
qint64 InvoiceWriter::SavedInvoiceKey(qint64 rescardNo)
{
    if (FInvoiceNo > 0)
        return FInvoiceNo;
    // The save wrote the invoice under a temporary key: the server's key is read back by its number.
    std::unique_ptr<TdmSelectInvoiceClient> invoices = CreateClientDM<TdmSelectInvoiceClient>(m_form.m_manager);
    invoices->GetRescardInvoices(rescardNo);
    DataSet &rows = invoices->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        // Number, branch and type must all agree, because the number alone is not taken to
        // identify an invoice.
        if (rows.fieldByName(AccountingTables::InvoiceCols::InvoiceNumber).asLargeInt() == FInvoiceNumber
            && rows.fieldByName(AccountingTables::InvoiceCols::Branch_LinkNo).asLargeInt() == m_form.BranchNo
            && rows.fieldByName(AccountingTables::InvoiceCols::InvoiceType_LinkCode).asString() == m_form.InvType) {
            FInvoiceNo = rows.fieldByName(AccountingTables::InvoiceCols::InvoiceNo).asLargeInt();
            break;
        }
    }
    return FInvoiceNo;
}

// Builds the same content as a save would, but hands it to the document as a request without
// inserting any invoice rows.
void InvoiceWriter::PreviewInvoice()
{
    if (!m_form.checks().CheckGenerateConditions())
        return;
    m_form.btnPreview->setEnabled(false);
    // The guard enables the button again on every way out, including an exception from the
    // document or from building the bookings.
    const auto enableAgain = qScopeGuard([this] { m_form.btnPreview->setEnabled(true); });
    // Must be set before PreviewBookings, because bookingRowOf falls back to this date for lines
    // without a final payment date of their own.
    m_tripBalanceDueDate = m_form.payments().TripBalanceDueDate();
    InvoiceDocumentRequest request;
    request.rescardNo = m_form.m_rescard.GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::RESCARDNO).asLargeInt();
    request.settings = m_form.InvSettings;
    request.issueDate = m_form.dtIssueDate->date().startOfDay();
    request.remarks = AddBalanceDueLines(m_form.mInvoiceRem->toPlainText(), m_tripBalanceDueDate);
    request.bookings = PreviewBookings();
    // The preview's "Generate Invoice" is the window's own, pressed once the preview has gone.
    request.generate = [button = QPointer<QPushButton>(m_form.btnGenerate)] {
        // The zero timer delays the click until control is back in the event loop, so the
        // preview's own handler can finish first. The pointer and the enabled state are tested
        // when the timer fires, since the window may have closed or been disabled in between.
        QTimer::singleShot(0, button, [button] {
            if (button && button->isEnabled())
                button->click();
        });
    };
    (m_form.m_context.Document ? *m_form.m_context.Document : UnavailableInvoiceDocument())
        .PreviewInvoice(&m_form, request);
}

// Follows the same path as SaveInvoice: ticked lines, planned payments, split into shares, one
// booking per share. A change to the split or the conversion in one of the two must be made in the
// other, or the preview will differ from the saved invoice.
std::vector<TResCardInvoiceBooking> InvoiceWriter::PreviewBookings()
{
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    DataSet &planned = m_form.m_selectPay->dsTPaymt();
    std::vector<TResCardInvoiceBooking> bookings;
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        const InvoiceBookingLine &line = m_form.m_lines->Line(row);
        if (!line.Selected)
            continue;
        const InvoiceShareAmounts amounts = InvoiceShareAmounts::Of(line);
        const qint64 lineNo = row + 1;
        std::vector<SavePlannedPayment> payments = plannedPaymentsOfLine(planned, lineNo);
        std::vector<InvoiceSharePayment> sharePayments;
        for (const SavePlannedPayment &payment : payments)
            sharePayments.push_back({payment.FormOfPay, payment.Amount});
        const bool commTrack = line.SubmitTo == vaviRezez;
        // A line submitted to vaviRezez and marked "N" is split without regard to its payments;
        // other lines are split by them.
        const bool usePayments = !commTrack || line.ShowAsPaid != QLatin1String("N");
        // Only a foreign currency line with a positive rate is converted. All others use 10000,
        // which stands for a rate of 1.0.
        const qint64 factor = line.ForeignCurrency && line.ConvRate > 0 ? line.ConvRate : 10000;
        for (const InvoiceBookingShare &share : InvoicePaymentShares::Split(amounts, sharePayments, usePayments)) {
            // A negative index marks a share that no payment covers. The pointer goes into the
            // local vector, which must not grow while the shares are being handled.
            const SavePlannedPayment *payment = share.Payment >= 0 ? &payments[std::size_t(share.Payment)] : nullptr;
            // From here to the end of the loop body this name hides the grid index of the outer
            // loop, which is why lineNo was taken before.
            const InvoiceBuilder::BookingRow row = bookingRowOf(line, amounts, share, factor);
            TResCardInvoiceBooking booking;
            booking.ReservationNo = line.ReservationNo;
            booking.StartTicketNo = line.StartTicketNo;
            booking.EndTicketNo = line.EndTicketNo;
            booking.TravelType = line.TravelTypeNo;
            booking.SubmitTo = row.submitTo;
            booking.InvoiceType = amounts.Sign < 0 ? QStringLiteral("R") : QStringLiteral("S");
            booking.InvBaseAmount = share.Base.toCents();
            booking.InvGSTAmount = share.ClientGST.toCents();
            booking.InvTaxAmount = share.Tax.toCents();
            booking.InvCommAmount = share.Comm.toCents();
            booking.ClientRemarks = row.clientRemarks;
            // The agents the save would write on this booking, so the document names the invoice agent.
            for (const InvoiceBuilder::AgentRow &agent :
                 lineAgents(line, lineNo, share.CarriesCommission, amounts.Sign, factor))
                booking.Agents.push_back({agent.agentNo, agent.agentStatus, agent.amount, agent.remarks});
            if (!payment && line.PaymentDueDate.isValid()) {
                const QString due = QStringLiteral("\n:Payment due on  ")
                                    + QLocale().toString(line.PaymentDueDate, QLocale::ShortFormat);
                // The remarks are shortened instead of the due date, so the date survives and the
                // whole stays within 1024 characters. A suffix of 24 characters leaves 1000 for
                // the remarks.
                booking.ClientRemarks = cutText(booking.ClientRemarks, 1024 - int(due.size())) + due;
            }
            if (line.ForeignCurrency) {
                booking.CurrencyCode = line.VendorCurrency;
                booking.ConversionRate = line.ConvRate;
            }
            // A vaviRezez line marked "Y" shows its payment through this number alone and gets no
            // Payment entry below. Card forms give the mask, never the stored number.
            if (commTrack && line.ShowAsPaid == QLatin1String("Y") && payment)
                booking.VaviRezezCCNo =
                    InvoicePaymentShares::IsCardForm(payment->FormOfPay) ? payment->Mask : payment->Number;
            if (payment && !commTrack) {
                TResCardInvoicePayment paid;
                // Planned payments are turned negative for a refund: 150.00 becomes 15000 cents on
                // a sale and -15000 on a refund.
                paid.PaymentAmount = (amounts.Sign > 0 ? payment->Amount : Currency() - payment->Amount).toCents();
                paid.PaymentMethod = payment->FormOfPay;
                paid.CheckCCNo = InvoicePaymentShares::IsCardForm(payment->FormOfPay) ? payment->Mask : payment->Number;
                booking.Payment = paid;
            }
            bookings.push_back(booking);
        }
    }
    return bookings;
}

// Builds all rows in the local invoice module and applies them with one commit at the end. It
// never returns false: a failure leaves as an exception, which GenerateInvoice shows. The header
// must come first, then the bookings, then the payments, since each needs the keys of the one
// before.
bool InvoiceWriter::SaveInvoice()
{
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    // A total of exactly zero counts as a sale; only a negative total makes the invoice a refund.
    m_form.InvType = m_form.InvoiceTotals < Currency() ? QStringLiteral("R") : QStringLiteral("S");
    // Emptied at the start so that a second attempt after a failed save does not print the same
    // payments twice.
    PayOverrides.clear();
    m_tripBalanceDueDate = m_form.payments().TripBalanceDueDate();

    DataSet &planned = m_form.m_selectPay->dsTPaymt();
    if (m_form.ClientProfileType.isEmpty()) {
        // Owns the client created when the context brings none; the raw pointer below borrows from
        // it or from the context, so it must live until the profile type is read.
        std::unique_ptr<TdmSelectProfileClient> own;
        TdmSelectProfileClient *profiles = m_form.m_context.Agents;
        if (!profiles) {
            own = CreateClientDM<TdmSelectProfileClient>(m_form.m_manager);
            profiles = own.get();
        }
        m_form.ClientProfileType = profiles->GetProfileType(m_form.ProfileNo);
    }

    TDMLocalInvoice &invoice = m_form.dmInv();
    // A transaction left open by an attempt that failed is dropped first; its rows would otherwise
    // be committed together with the new ones.
    if (invoice.InTransaction())
        invoice.RollbackTransaction();
    invoice.CheckDupeTicketNoOnPost = true;

    InvoiceBuilder::InvoiceRow header;
    header.invoiceRecNo = 0;
    header.invoiceType = m_form.InvType;
    header.clientNo = m_form.ProfileNo;
    header.payStatus = QStringLiteral("O");
    header.branchNo = m_form.BranchNo;
    header.invoiceNo = -1;
    header.issueDate = m_form.dtIssueDate->date().startOfDay();
    header.invoiceGroup = m_form.eGroupNo->text();
    header.recordLocator = m_form.eLocatorNo->text();
    const QString remarks = AddBalanceDueLines(m_form.mInvoiceRem->toPlainText(), m_tripBalanceDueDate);
    // Two versions of the remarks are stored: this one without the balance and due-date lines, and
    // the complete text in itinInvRemarks.
    header.remarks = invoiceRemarksText(remarks);
    header.itinInvRemarks = remarks;
    header.arcNo = m_form.payments().ARCNumber();
    invoice.InsertInvoice(header);
    // InsertInvoice fills in the header it is given, so key and number are read only after the
    // call. The bookings, agents and payment details below refer to this key, and the messages and
    // payment remarks to the number.
    FInvoiceNo = header.invoiceRecNo;
    FInvoiceNumber = header.invoiceNo;

    InvoiceDetailRows details(m_form.m_rescard, invoice);
    std::vector<RecordedPaymentRow> recorded;
    // Counts bookings over the whole invoice and is not reset per line: a line with two shares
    // followed by a line with one gives 1, 2 and 3.
    qint64 indexNo = 0;
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        const InvoiceBookingLine &line = m_form.m_lines->Line(row);
        if (!line.Selected)
            continue;
        // Counts unticked rows too, because the planned payments and agents are stored under the
        // grid position. If the first and third rows are ticked, the numbers are 1 and 3.
        const qint64 lineNo = row + 1;
        const InvoiceShareAmounts amounts = InvoiceShareAmounts::Of(line);
        std::vector<SavePlannedPayment> payments = plannedPaymentsOfLine(planned, lineNo);
        std::vector<InvoiceSharePayment> sharePayments;
        for (const SavePlannedPayment &payment : payments)
            sharePayments.push_back({payment.FormOfPay, payment.Amount});
        const bool commTrack = line.SubmitTo == vaviRezez;
        const bool usePayments = !commTrack || line.ShowAsPaid != QLatin1String("N");
        const qint64 factor = line.ForeignCurrency && line.ConvRate > 0 ? line.ConvRate : 10000;
        // Itinerary, carriers and vendor remarks depend on the line and not on the share, so they
        // are looked up once, before the split.
        QString itinerary, carriers;
        m_form.m_rescard.GetReservationItinCarrierList(line.ReservationNo, itinerary, carriers);
        const QString vendorRemarks = details.VendorRemarksText(line.VendorNo);

        for (const InvoiceBookingShare &share : InvoicePaymentShares::Split(amounts, sharePayments, usePayments)) {
            const SavePlannedPayment *payment = share.Payment >= 0 ? &payments[std::size_t(share.Payment)] : nullptr;
            InvoiceBuilder::BookingRow booking = bookingRowOf(line, amounts, share, factor);
            booking.indexNo = ++indexNo;
            booking.invoiceNo = FInvoiceNo;
            booking.itinerary = itinerary;
            booking.flownCarrier = carriers;
            booking.vendorRemarks = vendorRemarks;
            const bool arcOrSupplier = !commTrack;
            // On a line not submitted to vaviRezez, the flag needs both a credit card payment and
            // a context that records credit card payments. For vaviRezez lines it starts as false
            // and may be set just below.
            booking.clientPaidByCC = arcOrSupplier && payment
                                     && payment->FormOfPay == TdmSelectPaymentClient::CreditCard
                                     && m_form.m_context.RecordedPaymentForms.CreditCard;
            if (commTrack && line.ShowAsPaid == QLatin1String("Y") && payment) {
                booking.vaviRezezCC = payment->Number;
                booking.vaviRezezCardNo = payment->Card.CardNo;
                booking.vaviRezezSealed = payment->Card.Sealed;
                booking.clientPaidByCC = payment->FormOfPay == TdmSelectPaymentClient::CreditCard;
            }
            // bookingRowOf took this date from the vendor's due date. It is cleared for unpaid and
            // credit card shares, so among lines not sent to vaviRezez only shares paid in another
            // form keep it.
            if (!commTrack && (!payment || payment->FormOfPay == TdmSelectPaymentClient::CreditCard))
                booking.resubmitDate = QDateTime();
            if (!payment && line.PaymentDueDate.isValid()) {
                const QString due = QStringLiteral("\n:Payment due on  ")
                                    + QLocale().toString(line.PaymentDueDate, QLocale::ShortFormat);
                booking.clientRemarks = cutText(booking.clientRemarks, 1024 - int(due.size())) + due;
            }
            // The insert replaces this placeholder with the booking's key. Agents, segments and
            // UDIDs are attached by that key and so must be written after it.
            booking.bookingNo = -1;
            invoice.InsertBookingFull(booking);
            writeAgentRows(line, lineNo, booking.bookingNo, share.CarriesCommission, amounts.Sign, factor);
            details.AddSegmentRows(line.ReservationNo, line.Travelers, FInvoiceNo, booking.bookingNo);
            details.AddBookingUDIDs(line.ReservationNo, m_form.UdidList, m_form.MoreFieldCats, FInvoiceNo,
                                    booking.bookingNo);

            // Shares without a payment and vaviRezez lines end here: they lead to neither a
            // PAYMENT row nor a printed override.
            if (!payment || commTrack)
                continue;
            // A payment goes one of two ways: the forms the agency records are collected for
            // PAYMENT rows, the others are only passed to the document for printing.
            if (InvoicePaymentShares::IsRecordedPayment(payment->FormOfPay, m_form.m_context.RecordedPaymentForms,
                                                        m_form.InvType, line.ForeignCurrency)) {
                // The amount keeps its planned sign here and amounts.Sign travels beside it,
                // unlike the override below, where the sign is already applied.
                recorded.push_back({payment->FormOfPay, payment->Number, payment->Amount, payment->DatePaid,
                                    payment->Expire, payment->Rate, booking.bookingNo, amounts.BookingType,
                                    amounts.Sign, payment->Card});
            } else {
                PaymentOverride printed;
                printed.PaymentAmount = (amounts.Sign > 0 ? payment->Amount : Currency() - payment->Amount).toCents();
                printed.PaymentMethod = payment->FormOfPay;
                printed.CheckCCNo =
                    InvoicePaymentShares::IsCardForm(payment->FormOfPay) ? payment->Mask : payment->Number;
                printed.CurrencyCode = payment->CurrCode;
                printed.ConvRate = payment->Rate;
                PayOverrides.push_back(printed);
            }
        }
    }

    // Waits until all lines are done, because one payment may cover bookings of several lines and
    // its total is known only then. It must still come before the commit to be part of the same
    // save.
    writeRecordedPayments(recorded);

    try {
        invoice.PrepareAllCDSs();
        invoice.CommitTransaction();
    } catch (const std::exception &error) {
        // The duplicate case is recognised by its message text alone, so this string must stay
        // equal to the one raised on saving. With other wording the user would get the bare error
        // instead of the hint about the branch's next number.
        if (messageOf(error).contains(QLatin1String("Invoice Number Already Exists.")))
            throw Exception(
                TfmInvoice::tr("Invoice No: ") + QString::number(FInvoiceNumber) + QStringLiteral(". ")
                + TfmInvoice::tr("The Invoice number you are trying to generate already exist. Duplicate Invoice "
                                 "numbers are not allowed. Check your Branch record under Utilities to set your Next "
                                 "Invoice number."));
        // Passes the original exception on unchanged, so its type and message are kept.
        throw;
    }
    return true;
}

// Turns one share of a line into a booking row with amounts in cents, for both the preview and the
// save. It sets no keys, index, itinerary or vendor remarks; SaveInvoice adds those. It inserts
// nothing, but reads m_tripBalanceDueDate, which callers must have set before.
InvoiceBuilder::BookingRow InvoiceWriter::bookingRowOf(const InvoiceBookingLine &line,
                                                       const InvoiceShareAmounts &amounts,
                                                       const InvoiceBookingShare &share, qint64 factor) const
{
    using InvoicePaymentShares::ConvertedAmount;
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    const bool commTrack = line.SubmitTo == vaviRezez;
    const bool refund = amounts.Sign < 0;
    auto times = [factor](Currency amount) { return ConvertedAmount(amount, factor).toCents(); };

    InvoiceBuilder::BookingRow booking;
    booking.vendorNo = line.VendorNo;
    booking.reservationNo = line.ReservationNo;
    booking.clientPayStatus = commTrack ? QStringLiteral("N") : QStringLiteral("O");
    booking.vendorPayStatus = QStringLiteral("O");
    booking.numInParty = int(line.NumberOfPax);
    booking.numOfRooms = int(line.NumberOfUnits);
    booking.departDate = line.DepartDate.isValid() ? line.DepartDate.startOfDay() : QDateTime();
    booking.returnDate = line.ReturnDate.isValid() ? line.ReturnDate.startOfDay() : QDateTime();
    booking.ticketTypeNo = 1;
    booking.travelTypeNo = int(line.TravelTypeNo);
    booking.intlInd = line.InterCode.isEmpty() ? QStringLiteral("D") : line.InterCode;
    QString submitTo;
    InvoiceSubmitTo::Code(line.SubmitTo, m_form.m_context.ArcCaption, submitTo);
    booking.submitTo = submitTo;

    // The final payment fields are filled only if fare or commission is still open. The line's own
    // date wins, then the trip's balance date; if neither is valid the date stays empty.
    if (share.Remaining > Currency() || share.RemainingComm > Currency()) {
        booking.finalPayAmt = times(share.Remaining);
        booking.finalPayCommAmt = times(share.RemainingComm);
        const QDate due = line.FinalPaymentDueDate.isValid() ? line.FinalPaymentDueDate : m_tripBalanceDueDate;
        booking.finalPayDate = due.isValid() ? due.startOfDay() : QDateTime();
    }
    booking.commAmt = times(share.Comm);
    booking.passengerName = cutText(line.IssuedThroughARC ? line.TicketTraveler : line.Travelers, 255);
    booking.passengerDept = line.PassengerDept;

    // Taxes: a sale with split taxes keeps taxes 2 to 4 as they are.
    const bool splitTaxes =
        share.Taxes[1] != Currency() || share.Taxes[2] != Currency() || share.Taxes[3] != Currency();
    // The whole tax goes into the first field for refunds, lines without a booking kind, a zero
    // tax, or a share whose taxes 2 to 4 are all zero. Only a sale with a real split fills the
    // four fields separately.
    if (refund || line.BookingKind.isEmpty() || share.Tax == Currency() || !splitTaxes) {
        booking.tax1Amt = times(share.Tax);
    } else {
        booking.tax1Amt = times(share.Taxes[0]);
        booking.tax2Amt = share.Taxes[1].toCents();
        booking.tax3Amt = share.Taxes[2].toCents();
        booking.tax4Amt = share.Taxes[3].toCents();
    }
    // GST fields are filled only outside the US edition; there they keep their defaults, and the
    // total fare below leaves the client's GST out as well.
    if (!m_form.m_context.UsEdition) {
        booking.gstRate = int(line.CommGSTRate);
        booking.clientGSTAmt = share.ClientGST.toCents();
        // A refund's commission is turned round so that it can be compared with the commission on
        // the line. If the rate is zero and the commission was not changed, the GST amount of the
        // reservation is used instead of the calculated one.
        const Currency comm = refund ? Currency() - share.Comm : share.Comm;
        booking.gstAmt = line.CommGSTRate == 0 && comm == line.ResComm ? share.ResCommGST.toCents()
                                                                       : share.CommGST.toCents();
    }
    // The parts are added first and converted once, which avoids adding up the rounding of
    // separately converted parts.
    booking.totalFare = times(share.Base + share.Tax + (m_form.m_context.UsEdition ? Currency() : share.ClientGST));

    booking.fareCode = QStringLiteral(" ");
    // Face value and fare comparison go only to the share that carries the commission. On a line
    // split over two payments, putting them on both bookings would count them twice.
    if (line.FullAmount && share.CarriesCommission) {
        const Currency base = share.Base < Currency() ? Currency() - share.Base : share.Base;
        if (line.Adjustment != Currency()) {
            const Currency positive = [](Currency v) { return v < Currency() ? Currency() - v : v; }(share.Tax);
            const Currency gst = share.ClientGST < Currency() ? Currency() - share.ClientGST : share.ClientGST;
            // The refund is worked out from positive amounts and negated at the end. With base
            // 500, adjustment 50, tax 40 and no GST, a sale gives 490.00 and a refund of the same
            // amounts gives -490.00.
            booking.faceValue = refund ? (Currency() - (base - line.Adjustment + positive + gst)).toCents()
                                       : (base - line.Adjustment + share.Tax + share.ClientGST).toCents();
        }
        booking.highFare = (refund ? Currency() - line.HighFare : line.HighFare).toCents();
        booking.lowFare = (refund ? Currency() - line.LowFare : line.LowFare).toCents();
        booking.fareCode = line.FareCode;
    }
    booking.validAL = line.ValidatingCarrier;
    if (line.IssuedThroughARC) {
        booking.startTicketNo = line.StartTicketNo;
        booking.endTicketNo = line.EndTicketNo;
        booking.confirmNo = line.ConfirmationNo;
    } else {
        // Without an ARC ticket the ticket number field serves as the confirmation number when it
        // is filled; the line's own confirmation number is used only if it is blank.
        booking.confirmNo = line.StartTicketNo.trimmed().isEmpty() ? line.ConfirmationNo : line.StartTicketNo;
    }
    booking.eTicketInd = !line.ETicketInd.trimmed().isEmpty() && line.ETicketInd != QLatin1String("0");
    booking.clientRemarks = cutText(line.InvoiceRemarks + u'\n' + GuaranteedToText(line), 1024);
    // A missing host is written as -1, not as 0.
    booking.hostNo = line.HomeHostNo > 0 ? line.HomeHostNo : -1;
    booking.carDesc = line.CarHotelDescription;
    booking.resubmitDate = line.VendorDueDate.isValid() ? line.VendorDueDate.startOfDay() : QDateTime();
    // The positive rate is a condition because it is the divisor below.
    if (!line.VendorCurrency.isEmpty() && line.ConvRate > 0) {
        auto converted = [&line](qint64 cents) {
            // Goes back from the converted amount to the vendor's currency: 12500 cents at a rate
            // of 12500 (1.25) give 12500 * 10000 / 12500 = 10000 cents.
            return AmountRounding::DivideRoundAmount(cents * 10000, line.ConvRate);
        };
        booking.convCurrCode = line.VendorCurrency;
        booking.convRate = line.ConvRate;
        booking.convTotalFare = converted(booking.totalFare);
        booking.convCommAmt = converted(booking.commAmt);
        booking.convTax1Amt = converted(booking.tax1Amt);
        booking.convFaceValue = converted(booking.faceValue);
    }
    booking.recLoc = line.RecordLocator.left(6);
    return booking;
}

// Creates the branch client on first use and leaves it in the form, so later payments share it.
// Merchant card and debit card payments have accounts of their own; every other form uses the
// branch's general account. A result of zero or below counts as not set.
qint64 InvoiceWriter::PaymentBank(int formOfPay)
{
    if (!m_form.m_branches)
        m_form.m_branches = CreateClientDM<TdmBranchClient>(m_form.m_manager);
    // The invoice branch's own account first; the agency's settings where the branch names none.
    if (formOfPay == TdmSelectPaymentClient::CCMerchant) {
        const qint64 bank = m_form.m_branches->GetCCMerchantBank(m_form.BranchNo);
        return bank > 0 ? bank : m_form.m_context.CCMerchantBankNo;
    }
    if (formOfPay == TdmSelectPaymentClient::DebitCard) {
        const qint64 bank = m_form.m_branches->GetEFTBank(m_form.BranchNo);
        return bank > 0 ? bank : m_form.m_context.DebitBankNo;
    }
    const qint64 bank = m_form.m_branches->GetBranchBank(m_form.BranchNo);
    return bank > 0 ? bank : m_form.m_context.DefaultBankNo;
}

// Appends to the typed remarks, in this order, the balance line if all reservations are printed
// and the decline message if there is one. Empty remarks add no blank first line.
QString InvoiceWriter::AddBalanceDueLines(const QString &remarks, const QDate &balanceDue) const
{
    QStringList lines;
    if (!remarks.isEmpty())
        lines << remarks;
    if (m_form.InvSettings.PrintAllRes) {
        // invoiceRemarksText finds this line by its ":Balance" start, so a change to the prefix
        // must be made there too; otherwise the line would be stored in the invoice's own remarks.
        QString balance = QStringLiteral(":Balance");
        if (balanceDue.isValid())
            balance += QStringLiteral(" due on ") + QLocale().toString(balanceDue, QStringLiteral("MMM d, yyyy"));
        lines << balance;
    }
    // The single space makes a blank line that sets the message apart from the text above.
    if (!m_form.InvSettings.InsDeclineMsg.isEmpty())
        lines << QStringLiteral(" ") << m_form.InvSettings.InsDeclineMsg;
    return lines.join(u'\n');
}

// Gives text only for a vaviRezez line that is not shown as paid, with a card form chosen in the
// window; in all other cases it is empty. The first entry of the payment list counts as no choice.
QString InvoiceWriter::GuaranteedToText(const InvoiceBookingLine &line) const
{
    const int form = m_form.cbPaymentForm->currentData().toInt();
    if (line.SubmitTo != InvoiceSubmitTo::VaviRezezText() || line.ShowAsPaid == QLatin1String("Y")
        || m_form.cbPaymentForm->currentIndex() <= 0 || !InvoicePaymentShares::IsCardForm(form))
        return {};
    // A card of the client is known here by its mask alone; a typed number is still in the edit.
    if (!m_form.payments().cardTyped())
        return TfmInvoice::tr("Guaranteed to ") + m_form.cbCCNumber->currentText().trimmed();
    // A typed number is reduced to its digits and masked before it enters the remarks, so the full
    // number never gets into the text. Without a list of card types, masking works with an empty
    // set of prefixes.
    const QString digits = ExtractCardDigits(m_form.cbCCNumber->currentText());
    return TfmInvoice::tr("Guaranteed to ") + MaskWithTypeLong(digits, CardTypeList().value_or(CardTypePrefixes{}));
}

// Takes the agents entered for the line from the dataset and falls back to the line's own agent
// only if there are none. Moves the dataset's cursor to the end. Preview and save both use it, so
// they name the same agents.
std::vector<InvoiceBuilder::AgentRow> InvoiceWriter::lineAgents(const InvoiceBookingLine &line, qint64 lineNo,
                                                               bool carriesCommission, int sign, qint64 factor) const
{
    using InvoicePaymentShares::ConvertedAmount;
    auto amountOf = [&](Currency amount) {
        // Shares without the commission still list the agent, but with 0. If an agent earns 30.00
        // on a line paid by two cards, one booking gets 3000 cents and the other 0, so the line's
        // total stays right.
        if (!carriesCommission)
            return qint64(0);
        const Currency converted = ConvertedAmount(amount, factor);
        // On a refund only positive amounts are negated; an amount entered as negative already has
        // the right sign and would be turned back by a plain negation.
        return (sign < 0 && converted > Currency() ? Currency() - converted : converted).toCents();
    };
    std::vector<InvoiceBuilder::AgentRow> rows;
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
    for (agents.first(); !agents.eof(); agents.next()) {
        // As with the planned payments, this key field holds the grid's line number until the
        // save.
        if (agents.fieldByName(AccountingTables::AgentBkgCols::AgentBkgNo).asLargeInt() != lineNo)
            continue;
        InvoiceBuilder::AgentRow agent;
        agent.indexNo = 1;
        agent.agentNo = agents.fieldByName(AccountingTables::AgentBkgCols::Agent_LinkNo).asLargeInt();
        const Field &paid = agents.fieldByName(AccountingTables::AgentBkgCols::DatePaid);
        agent.datePaid = paid.isNull() ? QDateTime() : paid.asDateTime();
        agent.agentStatus = agents.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode).asString();
        agent.remarks = agents.fieldByName(AccountingTables::AgentBkgCols::Remarks).asString();
        agent.rate = int(agents.fieldByName(AccountingTables::AgentBkgCols::Rate).asLargeInt());
        agent.amount = amountOf(agents.fieldByName(AccountingTables::AgentBkgCols::Amount).asAmount());
        rows.push_back(agent);
    }
    // Both -1 and 0 mean that the line has no agent, so no row is made for it.
    if (!rows.empty() || line.AgentNo == -1 || line.AgentNo == 0)
        return rows;
    InvoiceBuilder::AgentRow agent;
    agent.indexNo = 1;
    agent.agentNo = line.AgentNo;
    agent.agentStatus = line.AgentStatus;
    agent.rate = int(line.AgentRate);
    agent.amount = amountOf(line.AgentAmount);
    rows.push_back(agent);
    return rows;
}

// Needs the real booking key and FInvoiceNo, so it may run only after the header and this booking
// have been inserted.
void InvoiceWriter::writeAgentRows(const InvoiceBookingLine &line, qint64 lineNo, qint64 bookingNo,
                                   bool carriesCommission, int sign, qint64 factor)
{
    for (const InvoiceBuilder::AgentRow &agent : lineAgents(line, lineNo, carriesCommission, sign, factor))
        m_form.dmInv().InsertAgentBkg(FInvoiceNo, bookingNo, agent);
}

// Works in two passes: the first collects the rows into groups and vouchers, the second inserts
// each PAYMENT followed by its details. Collecting first is necessary because a PAYMENT is
// inserted with its total. An empty list writes nothing.
void InvoiceWriter::writeRecordedPayments(const std::vector<RecordedPaymentRow> &payments)
{
    // One PAYMENT per method, number, date and pay type; each booking it pays gets its PAYDTL, and the PAYMENT is
    // the sum of them, every amount converted by the integer rate to the cent.
    struct Group
    {
        int Form = 0;
        QString Number;
        QDateTime Date;
        int PayType = 1;
        TdmSelectPaymentClient::PlannedCard Card;
        std::vector<std::pair<qint64, qint64>> Details; // booking key, cents
    };
    std::vector<Group> groups;
    // A voucher pays through one PAYMENT of 0 per voucher: what it gives is taken from the voucher's own
    // invoice and applied to the bookings it pays, so its applications add up to nothing.
    std::vector<std::pair<qint64, std::vector<std::pair<qint64, qint64>>>> vouchers; // voucher number, details
    for (const RecordedPaymentRow &row : payments) {
        if (row.FormOfPay == TdmSelectPaymentClient::Voucher) {
            const qint64 voucherNo = row.Number.toLongLong();
            auto same = std::find_if(vouchers.begin(), vouchers.end(),
                                     [voucherNo](const auto &v) { return v.first == voucherNo; });
            // Both containers can move their elements when they grow, so the iterator is taken
            // again from the insertion instead of being reused.
            if (same == vouchers.end())
                same = vouchers.emplace(vouchers.end(), voucherNo, std::vector<std::pair<qint64, qint64>>{});
            same->second.emplace_back(row.BookingKey, row.Amount.toCents());
            continue;
        }
        QString number = row.Number;
        // A full card number carries its expiry, for example "/0530" for May 2030; a masked one
        // does not. The suffix is added before the search, so cards with different expiry dates
        // end up in different payments.
        if (InvoicePaymentShares::IsCardForm(row.FormOfPay) && row.Expire.isValid() && !IsMaskedCardNumber(number))
            number += u'/' + row.Expire.toString(QStringLiteral("MMyy"));
        // The sign is applied after conversion: 100.00 at a rate of 10000 is 10000 cents on a sale
        // and -10000 on a refund. Sales and refunds in one group therefore offset each other.
        const qint64 cents = InvoicePaymentShares::ConvertedAmount(row.Amount, row.Rate).toCents() * row.Sign;
        // Two cards may share a mask: the card behind it is part of what makes a payment one.
        auto same = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.Form == row.FormOfPay && g.Number == number && g.Date == row.DatePaid && g.PayType == row.PayType
                   && g.Card.CardNo == row.Card.CardNo && g.Card.Sealed == row.Card.Sealed;
        });
        if (same == groups.end())
            same = groups.insert(groups.end(), Group{row.FormOfPay, number, row.DatePaid, row.PayType, row.Card, {}});
        same->Details.emplace_back(row.BookingKey, cents);
    }
    const QString remarks = QStringLiteral("Pymt for Inv #") + QString::number(FInvoiceNumber);
    for (const auto &[voucherNo, details] : vouchers) {
        const qint64 voucherInvoice = m_form.m_selectInv->GetVoucherInvoiceNo(voucherNo);
        // Throwing here leaves the save before its commit, so neither the invoice nor any other
        // payment of this attempt is applied.
        if (voucherInvoice <= 0)
            throw Exception(TfmInvoice::tr("Voucher %1 is not an open voucher of this client.").arg(voucherNo));
        qint64 used = 0;
        for (const auto &[booking, cents] : details)
            used += cents;
        const QDateTime date = m_form.dtIssueDate->date().startOfDay();
        const qint64 pay = m_form.dmInv().InsertPay(1, 0, PaymentBank(TdmSelectPaymentClient::Check), date,
                                                    TdmSelectPaymentClient::Check, m_form.ProfileNo, remarks,
                                                    QString::number(voucherNo), QString(), m_form.ClientProfileType,
                                                    m_form.eGroupNo->text(), m_form.BranchNo);
        // The first detail takes the sum from the voucher's invoice and the following ones give it
        // to the bookings. For two bookings of 200.00 and 100.00 the details are -30000, 20000 and
        // 10000 cents, which add up to the payment's 0.
        m_form.dmInv().InsertPayDtl(pay, voucherInvoice, -1, -used, m_form.ClientProfileType);
        for (const auto &[booking, cents] : details)
            m_form.dmInv().InsertPayDtl(pay, FInvoiceNo, booking, cents, m_form.ClientProfileType);
    }
    for (const Group &group : groups) {
        // The total is the sum of cents already rounded per booking, so the PAYMENT always equals
        // its details; converting a sum afterwards could differ by a cent.
        qint64 total = 0;
        for (const auto &[booking, cents] : group.Details)
            total += cents;
        const qint64 bank = PaymentBank(group.Form);
        const qint64 pay = m_form.dmInv().InsertPay(group.PayType, total, bank, group.Date, group.Form,
                                                    m_form.ProfileNo, remarks, group.Number, QString(),
                                                    m_form.ClientProfileType, m_form.eGroupNo->text(), m_form.BranchNo);
        // Neither this call nor the next one names the payment, so both must stay directly behind
        // its InsertPay, before another payment is inserted.
        m_form.dmInv().SetPayCard(group.Card.CardNo, group.Card.Sealed);
        // The currency follows the bank account chosen for the payment, not the currency of the
        // line it pays.
        m_form.dmInv().SetPayCurrency(m_form.payments().BankCurrencyCode(bank));
        for (const auto &[booking, cents] : group.Details)
            m_form.dmInv().InsertPayDtl(pay, FInvoiceNo, booking, cents, m_form.ClientProfileType);
    }
}
