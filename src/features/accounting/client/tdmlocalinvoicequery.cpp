/*
 * Runs the invoice list query and applies bulk changes to the invoices or bookings picked from it.
 * Each bulk run loads an invoice into one private invoice module, edits its invoice, booking,
 * agent and UDID rows in place, then saves through that module. Helper methods pass no rows to
 * each other: they work on the module's current row, so an invoice must be loaded and the booking
 * positioned before they are called. Refusals are gathered in m_skipReason, which is reset for
 * each record and reported through the progress callback. Money is calculated in whole cents
 * throughout.
 */
#include "features/accounting/client/tdmlocalinvoicequery.h"

#include "data/currency.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/client/tdmlocalpaymentquery.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/tdmserverinvoicequery.h"
#include "platform/exception.h"
#include "util/iconfirm.h"

#include <QCoreApplication>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;

namespace {

/// Bulk changes ask nothing: what the editor would ask about is kept as it is.
class KeepAsIs final : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &) override {}
};

// The function-local static is built on first use and lives until the program ends, so the
// reference handed to the invoice module cannot dangle.
KeepAsIs &keepAsIs()
{
    static KeepAsIs answer;
    return answer;
}

const QString BookingGlobalModify = QStringLiteral("Booking Global Modify");
const QString InvoiceGlobalModify = QStringLiteral("Invoice Global Modify");

// Reads an amount as whole cents so that sums and comparisons are exact. A null field counts as 0,
// which lets callers add or subtract optional columns without testing them first.
qint64 cents(const Field &field)
{
    return field.isNull() ? 0 : field.asCurrency().toCents();
}

void setCents(Field &field, qint64 value)
{
    field.setAsCurrency(Currency::fromCents(value));
}

/// The status letter of 1 (inside) or 2 (outside); empty for any other value.
QString statusLetter(int status)
{
    return status == 1 ? QStringLiteral("I") : status == 2 ? QStringLiteral("O") : QString();
}

/// Edits the current row of `rows` with `change` and posts it; a failed change is cancelled.
template <typename F>
void editRow(DataSet &rows, F &&change)
{
    // The change runs between edit and post, so it must only set fields of this row and must not
    // move the dataset. An exception from it is passed on after the cancel, so the caller still
    // sees the failure and the half-made edit is dropped.
    rows.edit();
    try {
        change();
    } catch (...) {
        rows.cancel();
        throw;
    }
    rows.post();
}

/// Keys, links, the agency and the pay statuses follow from other records; a bulk change leaves them alone.
void requireChangeableBookingColumn(const QString &name)
{
    const ColumnDecl *column = AccountingTables::Booking.find(name);
    // The null test comes first because the later tests read through the pointer. The pay status
    // test goes by name, so VendorPayStatus_LinkCode is refused whatever kind its declaration has.
    const bool refused = !column || column->kind == ColumnKind::Key || column->kind == ColumnKind::Link
        || column->kind == ColumnKind::Agency || name.contains(QLatin1String("PayStatus"), Qt::CaseInsensitive);
    if (refused)
        throw Exception(QCoreApplication::translate("TDMLocalInvoiceQuery",
                                                    "Field cannot be changed by global modify: %1")
                            .arg(name));
}

} // namespace

TDMLocalInvoiceQuery::TDMLocalInvoiceQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// forward-declares, and deleting them needs the full types.
TDMLocalInvoiceQuery::~TDMLocalInvoiceQuery() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalInvoiceQuery::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerInvoiceQuery>();
    module->SetName(ServerModuleName());
    return module;
}

// The parameter has to be set between PrepareQuery and RunQuery. The other queries in this class
// keep the same order.
void TDMLocalInvoiceQuery::RunResCardInvoices(qint64 ResCardNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("RESCARDNO")).setAsLargeInt(ResCardNo);
    RunQuery();
}

QDate TDMLocalInvoiceQuery::endOfPeriod(const QDate &given) const
{
    // Without a session source, or when it yields an invalid date, the given date decides alone.
    // With both valid the later one wins: 31 March given and 30 April from the session make 30
    // April the limit. If neither is valid the result is invalid, and no invoice counts as closed.
    const QDate session = m_sessionEndOfPeriod ? m_sessionEndOfPeriod() : QDate();
    if (!session.isValid())
        return given;
    return given.isValid() && given > session ? given : session;
}

void TDMLocalInvoiceQuery::gmSimpleBooking(const QList<qint64> &InvoiceRecNoList,
                                           const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv,
                                           const QString &FieldName, const QString &FieldValue)
{
    // The column is checked before anything is loaded, so a refused name throws without touching a
    // record. The invalid date passed below switches the closed-period test off for this kind of
    // change.
    requireChangeableBookingColumn(FieldName);
    bookingRun(InvoiceRecNoList, BookingRecNoList, ProgressProcInv, FieldName, FieldValue, QDate(), nullptr);
}

void TDMLocalInvoiceQuery::gmTravelType(const QDate &EndOfPeriodDate, const QList<qint64> &InvoiceRecNoList,
                                        const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv,
                                        qint64 TravelTypeNo, int &Skipped)
{
    // Travel type is a link column that gmSimpleBooking would be expected to refuse by kind; this
    // method goes straight to bookingRun with a fixed column and a numeric value, so that check
    // does not apply.
    Skipped = 0;
    bookingRun(InvoiceRecNoList, BookingRecNoList, ProgressProcInv, BookingCols::TravelType_LinkNo,
               QVariant(TravelTypeNo), endOfPeriod(EndOfPeriodDate), &Skipped);
}

// Shared loop of the two simple bulk changes. The lists are read in pairs, and an invoice stays
// loaded while neighbouring pairs name it. Invoices 7, 7, 9 give two loads and at most two saves,
// while 7, 9, 7 gives three loads, so callers should keep the bookings of one invoice together.
void TDMLocalInvoiceQuery::bookingRun(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                                      const ProgressProc &ProgressProcInv, const QString &fieldName,
                                      const QVariant &value, const QDate &closedUntil, int *skipped)
{
    m_gmCount = 0;
    TDMLocalInvoice &invoice = invoiceModule();
    qint64 loaded = 0;
    bool changed = false;
    // Saves the loaded invoice only if a booking was really edited, then clears the flag so that
    // the next invoice starts unmodified. An invoice whose bookings were all in a closed period is
    // not written.
    const auto save = [&] {
        if (!changed)
            return;
        invoice.PrepareAllCDSs();
        invoice.ApplyUpdates(BookingGlobalModify);
        changed = false;
    };
    bool cancel = false;
    // The shorter list sets the number of pairs; surplus entries in the longer one are ignored.
    const qsizetype count = std::min(InvoiceRecNoList.size(), BookingRecNoList.size());
    for (qsizetype i = 0; i < count && !cancel; ++i) {
        const qint64 invoiceNo = InvoiceRecNoList.at(i);
        if (invoiceNo != loaded) {
            // Must come before LoadInvoice, because the same module is reused and the edits of the
            // previous invoice are still waiting in it.
            save();
            invoice.LoadInvoice(invoiceNo);
            loaded = invoiceNo;
        }
        int reason = 0;
        const QDate issued = invoice.GetMainQueryDataset().fieldByName(InvoiceCols::IssueDate).asDateTime().date();
        if (closedUntil.isValid() && issued <= closedUntil) {
            reason = SkipClosedPeriod;
            if (skipped)
                ++*skipped;
        } else {
            DataSet &bookings = invoice.BookingCDS();
            if (bookings.locate(BookingCols::BookingNo, {BookingRecNoList.at(i)})) {
                bookings.edit();
                Field &field = bookings.fieldByName(fieldName);
                // Text goes through setAsString so that the field turns it into its own type; a
                // typed value such as the travel type number is handed over unchanged.
                if (value.typeId() == QMetaType::QString)
                    field.setAsString(value.toString());
                else
                    field.setValue(value);
                bookings.post();
                changed = true;
            }
        }
        // The callback gets the count before this record, so the first call reports 0. Setting the
        // cancel flag ends the loop before the next pair.
        if (ProgressProcInv)
            ProgressProcInv(BookingRecNoList.at(i), m_gmCount, reason, cancel);
        ++m_gmCount;
    }
    // Saves the last invoice, which no later load would trigger. It also runs after a cancel, so
    // edits already reported to the callback are kept.
    save();
}

// ---------------------------------------------------------------------------
// Global modify

TDMLocalInvoice &TDMLocalInvoiceQuery::invoiceModule()
{
    // Created on first use and then kept for later runs. Methods that use m_invoice directly rely
    // on a bulk run having called this first.
    if (!m_invoice)
        m_invoice = CreateClientDM<TDMLocalInvoice>(&DMAppServerClient(), keepAsIs());
    return *m_invoice;
}

void TDMLocalInvoiceQuery::skip(int reason)
{
    // Later reasons are dropped, so the order of the checks decides what the user sees. A record
    // refused for a closed period and then for its commission reports only the closed period.
    if (m_skipReason == 0)
        m_skipReason = reason;
}

// Tests the invoice now loaded in m_invoice. The limit day itself is closed: with a limit of 30
// April, an invoice issued on 30 April is closed and one of 1 May is open. An invalid limit closes
// nothing.
bool TDMLocalInvoiceQuery::isClosed(const QDate &closedUntil)
{
    const QDate issued = m_invoice->GetMainQueryDataset().fieldByName(InvoiceCols::IssueDate).asDateTime().date();
    return closedUntil.isValid() && issued <= closedUntil;
}

// Each record goes through the same steps: reset the flags, load, change the invoice row, change
// the bookings, save, rename the payments, then settle the agent reasons. A skip reason does not
// stop the save, so when a branch move is refused, a UDID value set for the same record is still
// stored.
void TDMLocalInvoiceQuery::DoGlobalModify(const GlobalModifyChanges &changes, const QList<qint64> &InvoiceRecNoList,
                                          const QList<qint64> &BookingRecNoList, bool IsBookingQuery,
                                          const ProgressProc &ProgressProcInv, int &processed, int &skipped)
{
    m_gmCount = 0;
    processed = 0;
    skipped = 0;
    bool cancel = false;
    TDMLocalInvoice &invoice = invoiceModule();
    const QDate closedUntil = endOfPeriod(changes.EndOfPeriodDate);
    // Replacement needs both agents. bookingChanges tests the same condition, and the two must
    // stay alike or the agent flags below would be judged for a replacement that never ran.
    const bool replacing = changes.OldAgentNo > 0 && changes.NewAgentNo > 0;
    // Closes one record. It must run after the last skip call, since it counts and reports
    // whatever reason stands at that moment. Skipped records count as processed too.
    const auto finish = [&](qint64 key) {
        if (m_skipReason != 0)
            ++skipped;
        if (ProgressProcInv)
            ProgressProcInv(key, m_gmCount, m_skipReason, cancel);
        ++m_gmCount;
        ++processed;
    };

    if (IsBookingQuery) {
        const qsizetype count = std::min(InvoiceRecNoList.size(), BookingRecNoList.size());
        for (qsizetype i = 0; i < count && !cancel; ++i) {
            m_skipReason = 0;
            m_bookingAgentFound = true;
            // Starting at true when no agent is being replaced keeps both agent reasons from being
            // reported for changes that have nothing to do with agents.
            m_oldAgentExists = !replacing;
            m_commissionPaid = false;
            // Loaded anew for every pair, even when the invoice repeats, because each pair is
            // saved on its own further down.
            invoice.LoadInvoice(InvoiceRecNoList.at(i));
            invoiceChanges(changes, closedUntil);
            // The locate also makes the booking current, and the booking methods read their keys,
            // commission and travel type from that row.
            if (invoice.BookingCDS().locate(BookingCols::BookingNo, {BookingRecNoList.at(i)}))
                bookingChanges(changes, closedUntil, false);
            invoice.PrepareAllCDSs();
            invoice.ApplyUpdates(BookingGlobalModify);
            // The payments follow only once the invoice itself is saved, and only if no reason has
            // been recorded so far. Agent reasons are added after this point, so they do not hold
            // the payments back.
            if (changes.UpdateClientName && changes.UpdateAssociatedClientNames && m_skipReason == 0)
                invoice.RenameClientPayments(InvoiceRecNoList.at(i), changes.NewProfileNo);
            // Paid commission is a reason only if no unpaid row of the old agent was replaced. A
            // booking with one paid and one unpaid row of that agent has the unpaid one replaced
            // and reports nothing here.
            if (m_commissionPaid && !m_oldAgentExists)
                skip(SkipCommissionPaid);
            if (!m_bookingAgentFound)
                skip(SkipOldAgentNotFound);
            finish(BookingRecNoList.at(i));
        }
        return;
    }

    // In invoice mode the agent flags are reset per invoice, not per booking, so they gather over
    // all its bookings. If the old agent is replaced in one of three bookings, the invoice is not
    // reported as missing that agent.
    for (qsizetype i = 0; i < InvoiceRecNoList.size() && !cancel; ++i) {
        const qint64 invoiceNo = InvoiceRecNoList.at(i);
        m_skipReason = 0;
        m_bookingAgentFound = true;
        m_oldAgentExists = !replacing;
        m_commissionPaid = false;
        invoice.LoadInvoice(invoiceNo);
        invoiceChanges(changes, closedUntil);
        DataSet &bookings = invoice.BookingCDS();
        const bool noBookings = bookings.isEmpty();
        if (noBookings) {
            bookingChanges(changes, closedUntil, true);
        } else {
            for (bookings.first(); !bookings.eof(); bookings.next())
                bookingChanges(changes, closedUntil, false);
        }
        invoice.PrepareAllCDSs();
        invoice.ApplyUpdates(InvoiceGlobalModify);
        if (changes.UpdateClientName && changes.UpdateAssociatedClientNames && m_skipReason == 0)
            invoice.RenameClientPayments(invoiceNo, changes.NewProfileNo);
        if (m_commissionPaid && !m_oldAgentExists)
            skip(SkipCommissionPaid);
        else if (!m_oldAgentExists && !noBookings)
            skip(SkipOldAgentNotFound);
        finish(invoiceNo);
    }
}

void TDMLocalInvoiceQuery::invoiceChanges(const GlobalModifyChanges &changes, const QDate &closedUntil)
{
    DataSet &row = m_invoice->GetMainQueryDataset();
    // The group is set without a closed-period test, unlike the branch and the client further
    // down.
    if (changes.UpdateInvoiceGroup) {
        editRow(row, [&] { row.fieldByName(InvoiceCols::InvoiceGroup).setAsString(changes.GroupName); });
        if (changes.UpdatePaymentGroup)
            groupPayments(row.fieldByName(InvoiceCols::InvoiceNo).asLargeInt(), changes.GroupName);
    }
    if (changes.NewBranchNo != -1) {
        // The checks form a chain and the first that applies gives the reason. The last one
        // searches this module's own query result, not the loaded invoice: moving number 1200 to
        // branch 4 is refused if the list already holds 1200 in branch 4. With no active result
        // that check is passed over.
        if (isClosed(closedUntil)) {
            skip(SkipClosedPeriod);
        } else if (row.fieldByName(InvoiceCols::Branch_LinkNo).asLargeInt() == changes.NewBranchNo) {
            skip(SkipSameBranch);
        } else if (MainCDS().isActive()
                   && MainCDS().locate(QStringLiteral("invoiceNumber;branch_LinkNo"),
                                       {row.fieldByName(InvoiceCols::InvoiceNumber).asLargeInt(),
                                        changes.NewBranchNo})) {
            skip(SkipNumberInNewBranch);
        } else {
            editRow(row, [&] { row.fieldByName(InvoiceCols::Branch_LinkNo).setAsLargeInt(changes.NewBranchNo); });
        }
    }
    if (changes.UpdateClientName)
        renameClient(changes, closedUntil);
}

// Returns the live dataset of m_payments, so each call replaces the rows an earlier call returned.
// Finish with one result before asking for the next.
DataSet &TDMLocalInvoiceQuery::clientPayments(qint64 invoiceNo)
{
    if (!m_payments)
        m_payments = CreateClientDM<TDMLocalPaymentQuery>(&DMAppServerClient());
    m_payments->PrepareQuery();
    m_payments->ParamByName(QStringLiteral("invoiceNo")).setAsLargeInt(invoiceNo);
    m_payments->ParamByName(QStringLiteral("profileType")).setAsString(QStringLiteral("I,C"));
    m_payments->RunQuery();
    return m_payments->MainCDS();
}

void TDMLocalInvoiceQuery::groupPayments(qint64 invoiceNo, const QString &groupName)
{
    // The keys are collected before any payment is changed, so loading and saving payments cannot
    // disturb the walk over the query result. Payments that already have a group keep it.
    QList<qint64> ungrouped;
    DataSet &payments = clientPayments(invoiceNo);
    for (payments.first(); !payments.eof(); payments.next()) {
        if (payments.fieldByName(AccountingTables::PaymentCols::PaymentGroup).asString().isEmpty())
            ungrouped << payments.fieldByName(AccountingTables::PaymentCols::PaymentNo).asLargeInt();
    }
    TDMLocalPayment &payment = m_invoice->DMPayment();
    for (const qint64 paymentNo : ungrouped) {
        payment.LoadPayment(paymentNo);
        DataSet &row = payment.GetMainQueryDataset();
        editRow(row, [&] { row.fieldByName(AccountingTables::PaymentCols::PaymentGroup).setAsString(groupName); });
        // Each payment is saved at once, which happens before the invoice's own changes are
        // applied by DoGlobalModify.
        payment.ApplyUpdates(QStringLiteral("Payment Global Modify"));
    }
}

// Changes the client link only after every check has passed, so a refused rename leaves the
// invoice row as it was. Payments are examined only when they are to follow the invoice; an
// invoice without payments passes.
void TDMLocalInvoiceQuery::renameClient(const GlobalModifyChanges &changes, const QDate &closedUntil)
{
    if (isClosed(closedUntil)) {
        skip(SkipRenameClosedPeriod);
        return;
    }
    DataSet &row = m_invoice->GetMainQueryDataset();
    const qint64 invoiceNo = row.fieldByName(InvoiceCols::InvoiceNo).asLargeInt();
    if (changes.UpdateAssociatedClientNames) {
        // A second query object is needed because running the payment search on this one would
        // replace the invoice list that the branch check looks through.
        if (!m_paymentInvoices)
            m_paymentInvoices = CreateClientDM<TDMLocalInvoiceQuery>(&DMAppServerClient());
        int reason = 0;
        DataSet &payments = clientPayments(invoiceNo);
        for (payments.first(); !payments.eof() && reason == 0; payments.next()) {
            // Only a card payment can follow its invoice to another client, and only when it pays nothing else.
            if (payments.fieldByName(AccountingTables::PaymentCols::PayMethod_LinkNo).asLargeInt() != 3) {
                reason = SkipRenameNotCardPayment;
                break;
            }
            m_paymentInvoices->PrepareQuery();
            m_paymentInvoices->ParamByName(QStringLiteral("paymentNo"))
                .setAsLargeInt(payments.fieldByName(AccountingTables::PaymentCols::PaymentNo).asLargeInt());
            m_paymentInvoices->RunQuery();
            DataSet &paid = m_paymentInvoices->MainCDS();
            // The payment may be returned with several invoices; one that differs from the invoice
            // being renamed is enough to refuse, and the outer loop then ends.
            for (paid.first(); !paid.eof(); paid.next()) {
                if (paid.fieldByName(InvoiceCols::InvoiceNo).asLargeInt() != invoiceNo)
                    reason = SkipRenamePaysOtherInvoice;
            }
        }
        if (reason != 0) {
            skip(reason);
            return;
        }
    }
    editRow(row, [&] { row.fieldByName(InvoiceCols::Client_LinkNo).setAsLargeInt(changes.NewProfileNo); });
}

void TDMLocalInvoiceQuery::bookingChanges(const GlobalModifyChanges &changes, const QDate &closedUntil,
                                          bool noBookings)
{
    // Without a booking there is no current row for the methods below to work on, so only the
    // reason is recorded.
    if (noBookings) {
        skip(SkipNoBookings);
        return;
    }
    // The order matters. Replacing before adding keeps an added row from being replaced when it
    // names the old agent. The commission comes last so that shares of replaced and added rows are
    // worked out again from the new commission.
    if (changes.OldAgentNo > 0 && changes.NewAgentNo > 0)
        replaceAgent(changes);
    if (changes.AddAgentNo > 0)
        addAgent(changes);
    if (changes.UdidNo > 0)
        setUdid(changes);
    if (changes.CommRate >= 0)
        changeCommission(changes, closedUntil);
}

// The travel type's rate goes before the profile's. Travel type 0 with profile 4500 gives 4500,
// both 0 gives 0, and travel type -1 with profile 0 gives -1. A status other than "I" uses the
// outside rates.
int TDMLocalInvoiceQuery::ownRate(qint64 agentNo, const QString &status)
{
    if (!m_agentRates)
        return -1;
    const AgentRates rates =
        m_agentRates(agentNo, m_invoice->BookingCDS().fieldByName(BookingCols::TravelType_LinkNo).asLargeInt());
    const bool inside = status == QLatin1String("I");
    const int travelType = inside ? rates.travelTypeInside : rates.travelTypeOutside;
    const int profile = inside ? rates.profileInside : rates.profileOutside;
    if (travelType > 0)
        return travelType;
    if (profile > 0)
        return profile;
    return travelType == 0 && profile == 0 ? 0 : -1;
}

// The agent row must already be in edit or append state, and the booking must be current, since
// the share is taken from its CommAmt. A commission of 120.00 is 12000 cents, and a rate of 5000,
// or 50 percent, gives 6000 cents.
void TDMLocalInvoiceQuery::setRateAndAmount(int rate)
{
    DataSet &agents = m_invoice->AgentBkgCDS();
    agents.fieldByName(AgentBkgCols::Rate).setAsLargeInt(rate);
    const qint64 commission = cents(m_invoice->BookingCDS().fieldByName(BookingCols::CommAmt));
    setCents(agents.fieldByName(AgentBkgCols::Amount), rate < 0 ? -1 : RateShareRoundedHalfAway(commission, rate));
}

void TDMLocalInvoiceQuery::replaceAgent(const GlobalModifyChanges &changes)
{
    // Stays false until a row of the old agent with a fitting status turns up, which is how
    // DoGlobalModify tells a missing agent from a paid one in booking mode.
    m_bookingAgentFound = false;
    DataSet &agents = m_invoice->AgentBkgCDS();
    const QString oldStatus = statusLetter(changes.OldAgentStatus);
    for (agents.first(); !agents.eof(); agents.next()) {
        const QString status = agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).asString();
        if (agents.fieldByName(AgentBkgCols::Agent_LinkNo).asLargeInt() != changes.OldAgentNo
            || (!oldStatus.isEmpty() && status != oldStatus))
            continue;
        // A pay date or a payment link marks the row as paid. Such a row is left untouched, but it
        // still proves that the agent is on the booking.
        if (!agents.fieldByName(AgentBkgCols::DatePaid).isNull()
            || !agents.fieldByName(AgentBkgCols::Payment_LinkNo).isNull()) {
            m_commissionPaid = true;
            m_bookingAgentFound = true;
            continue;
        }
        m_oldAgentExists = true;
        m_bookingAgentFound = true;
        const QString newStatus = statusLetter(changes.NewAgentStatus).isEmpty() ? status
                                                                                 : statusLetter(changes.NewAgentStatus);
        agents.edit();
        agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setAsString(newStatus);
        agents.fieldByName(AgentBkgCols::Agent_LinkNo).setAsLargeInt(changes.NewAgentNo);
        // Turns an empty action code into null, so the link column holds no value instead of an
        // empty code.
        if (agents.fieldByName(AgentBkgCols::Action_LinkCode).asString().isEmpty())
            agents.fieldByName(AgentBkgCols::Action_LinkCode).clear();
        switch (changes.RateOrigin) {
        case GlobalModifyChanges::AgentOwnRate:
            setRateAndAmount(ownRate(changes.NewAgentNo, newStatus));
            break;
        case GlobalModifyChanges::GivenRate:
            setRateAndAmount(changes.NewAgentCommRate);
            break;
        case GlobalModifyChanges::GivenAmount:
            // Rate 0 marks the amount as fixed: changeCommission passes over rows with rate 0, so
            // the given amount survives a commission change in the same run.
            agents.fieldByName(AgentBkgCols::Rate).setAsLargeInt(0);
            setCents(agents.fieldByName(AgentBkgCols::Amount), changes.NewAgentCommAmount);
            break;
        default:
            break;
        }
        agents.fieldByName(AgentBkgCols::Remarks).setAsString(changes.NewAgentRemarks);
        agents.post();
    }
    // A booking whose old agent was found but paid is the paid-commission case, not a missing agent.
    if (m_commissionPaid)
        m_bookingAgentFound = true;
}

// Appends a row without looking for an existing one, so an agent already on the booking gets a
// second row.
void TDMLocalInvoiceQuery::addAgent(const GlobalModifyChanges &changes)
{
    DataSet &agents = m_invoice->AgentBkgCDS();
    const QString status = statusLetter(changes.AddAgentStatus);
    agents.append();
    agents.fieldByName(AgentBkgCols::Agent_LinkNo).setAsLargeInt(changes.AddAgentNo);
    agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setAsString(status);
    if (!changes.AddAgentAction.isEmpty())
        agents.fieldByName(AgentBkgCols::Action_LinkCode).setAsString(changes.AddAgentAction);
    // The agent number and status are set before this point, and the own rate is looked up for
    // that same pair. An empty status from statusLetter leads to the outside rates.
    switch (changes.RateOrigin) {
    case GlobalModifyChanges::GivenRate:
        setRateAndAmount(changes.AddAgentCommRate);
        break;
    case GlobalModifyChanges::GivenAmount:
        agents.fieldByName(AgentBkgCols::Rate).setAsLargeInt(0);
        setCents(agents.fieldByName(AgentBkgCols::Amount), changes.AddAgentCommAmount);
        break;
    default:
        setRateAndAmount(ownRate(changes.AddAgentNo, status));
        break;
    }
    agents.fieldByName(AgentBkgCols::Remarks).setAsString(changes.AddAgentRemarks);
    agents.post();
}

void TDMLocalInvoiceQuery::setUdid(const GlobalModifyChanges &changes)
{
    DataSet &udids = m_invoice->UdidCDS();
    // A UDID number already present is overwritten. Otherwise a new row is added, with its invoice
    // and booking links copied from the current booking.
    if (udids.locate(UDIDSCols::UDIDNo, {changes.UdidNo})) {
        editRow(udids, [&] { udids.fieldByName(UDIDSCols::UDID).setAsString(changes.NewValue); });
        return;
    }
    DataSet &booking = m_invoice->BookingCDS();
    udids.append();
    udids.fieldByName(UDIDSCols::Invoice_LinkNo)
        .setAsLargeInt(booking.fieldByName(BookingCols::Invoice_LinkNo).asLargeInt());
    udids.fieldByName(UDIDSCols::Booking_LinkNo)
        .setAsLargeInt(booking.fieldByName(BookingCols::BookingNo).asLargeInt());
    udids.fieldByName(UDIDSCols::UDIDNo).setAsLargeInt(changes.UdidNo);
    udids.fieldByName(UDIDSCols::UDID).setAsString(changes.NewValue);
    udids.post();
}

void TDMLocalInvoiceQuery::changeCommission(const GlobalModifyChanges &changes, const QDate &closedUntil)
{
    DataSet &booking = m_invoice->BookingCDS();
    const qint64 bookingNo = booking.fieldByName(BookingCols::BookingNo).asLargeInt();
    // All conditions are tested before the first edit, so a refused booking keeps its commission
    // and agent shares. The closed period counts only for bookings whose SubmitTo code is "C";
    // others can change after it.
    const bool refused = m_invoice->CheckAgentPaid(bookingNo)
        || booking.fieldByName(BookingCols::VendorPayStatus_LinkCode).asString() != QLatin1String("O")
        || (booking.fieldByName(BookingCols::SubmitTo_LinkCode).asString() == QLatin1String("C")
            && isClosed(closedUntil));
    if (refused) {
        skip(SkipCommissionRefused);
        return;
    }
    // The commission base is the total fare without taxes. A fare of 500.00 with 50.00 in taxes
    // leaves 45000 cents, and a rate of 1000, or 10 percent, gives 4500. On a refund the base is
    // -45000 and the commission -4500.
    qint64 base = cents(booking.fieldByName(BookingCols::TotalFare));
    for (const char *tax : {"Tax1Amt", "Tax2Amt", "Tax3Amt", "Tax4Amt", "ClientGSTAmt"})
        base -= cents(booking.fieldByName(QLatin1String(tax)));
    // A refund's commission is given back: its amounts, and its agents' shares, are negative.
    if (m_invoice->GetMainQueryDataset().fieldByName(InvoiceCols::InvoiceType_LinkCode).asString()
        == QLatin1String("R"))
        base = -base;
    const qint64 commission = RateShareRoundedHalfAway(base, changes.CommRate);
    editRow(booking, [&] {
        setCents(booking.fieldByName(BookingCols::CommAmt), commission);
        booking.fieldByName(BookingCols::CommRate).setAsLargeInt(changes.CommRate);
        // With no commission there is nothing to tax, so both tax amounts go to 0. For any other
        // commission they are not set here.
        if (commission == 0) {
            setCents(booking.fieldByName(BookingCols::GSTAmt), 0);
            setCents(booking.fieldByName(BookingCols::QSTAmt), 0);
        }
    });
    DataSet &agents = m_invoice->AgentBkgCDS();
    for (agents.first(); !agents.eof(); agents.next()) {
        const qint64 rate = agents.fieldByName(AgentBkgCols::Rate).asLargeInt();
        // Rows with rate 0 hold amounts that do not depend on the commission, and rows with a pay
        // date are settled, so both stay. Other rows follow: a rate of 5000 on a commission of
        // 4500 cents becomes 2250.
        if (rate == 0 || !agents.fieldByName(AgentBkgCols::DatePaid).isNull())
            continue;
        editRow(agents, [&] { setCents(agents.fieldByName(AgentBkgCols::Amount), RateShareRoundedHalfAway(commission, rate)); });
    }
}
