/*
 * Hands the journal entry rows of a payment to a journal module that each class owns. The provider
 * variant needs its calls in order: beginApply sets the session and takes a hold on its
 * connection, the rows follow, and endApply settles the pending entries and gives the hold back.
 * The field-defined variant has no such bracket and takes the payment's key through the linked
 * definitions.
 */
#include "features/accounting/server/paymentjournalentries.h"

#include "data/dataset/dataset.h"
#include "data/velorfielddefs.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/tdmserverje.h"
#include "features/accounting/server/tdmservernewje.h"

namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

const QString PaymentJournalAction = QStringLiteral("PaymentJournalEntry");

} // namespace

ProviderPaymentJournalEntries::ProviderPaymentJournalEntries()
    : m_journal(std::make_unique<TdmServerJE>())
{
}

// Defaulted here and not in the header, where the module is only forward-declared and unique_ptr
// could not delete it.
ProviderPaymentJournalEntries::~ProviderPaymentJournalEntries() = default;

void ProviderPaymentJournalEntries::beginApply(TBaseDatabaseDataModule &session)
{
    if (m_journal->DatabaseDM() != &session)
        m_journal->SetDatabaseDM(&session);
    // A hold, not a transaction of its own: the rows are written in the payment's transaction.
    m_journal->GrabDatabaseConnection(PaymentJournalAction);
    m_open = true;
}

void ProviderPaymentJournalEntries::applyJournalEntryRow(DataSet &delta, int updateKind, qint64 paymentNo)
{
    m_journal->ApplyPaymentRow(delta, static_cast<UpdateKind>(updateKind), paymentNo);
}

void ProviderPaymentJournalEntries::endApply(bool rollback)
{
    if (!m_open)
        return;
    // Cleared before posting, so a second endApply after a failure returns at once and cannot
    // release the hold twice.
    m_open = false;
    try {
        m_journal->PostPendingEntries(rollback);
    } catch (...) {
        m_journal->ReleaseDatabaseConnection(PaymentJournalAction);
        throw;
    }
    m_journal->ReleaseDatabaseConnection(PaymentJournalAction);
}

FieldDefinedPaymentJournalEntries::FieldDefinedPaymentJournalEntries()
    : m_journal(std::make_unique<TdmServerNewJE>())
{
}

FieldDefinedPaymentJournalEntries::~FieldDefinedPaymentJournalEntries() = default;

void FieldDefinedPaymentJournalEntries::linkUnder(TVelorFieldDefs &payment)
{
    m_journal->BuildVelorFieldDefs();
    TVelorFieldDefs &entry = payment.LinkChild(m_journal->VelorFieldDefs());
    // A new entry sent under a new payment is written with the payment's key.
    entry.FindField(PaymentCols::PaymentNo)->SetParentField(payment.FindField(PaymentCols::PaymentNo));
}

void FieldDefinedPaymentJournalEntries::setSession(TBaseDatabaseDataModule *session)
{
    m_journal->SetDatabaseDM(session);
}

void FieldDefinedPaymentJournalEntries::applyJournalEntryRow(DataSet &delta, int updateKind, qint64 paymentNo)
{
    Q_UNUSED(paymentNo) // the entry's PaymentNo already holds it (its parent field)
    const bool line = delta.dataSetField()
        && delta.dataSetField()->fieldName().compare(QStringLiteral("JEDtl"), Qt::CaseInsensitive) == 0;
    bool applied = false;
    // Rows nested in a field named JEDtl go out under that name as lines; all other rows go with
    // an empty name.
    m_journal->ProcessUpdates(delta, static_cast<UpdateKind>(updateKind), applied,
                              line ? QStringLiteral("JEDtl") : QString());
}
