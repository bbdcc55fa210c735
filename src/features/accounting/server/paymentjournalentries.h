#pragma once

#include "features/accounting/server/paymentrules.h"

#include <memory>

class TdmServerJE;
class TdmServerNewJE;
class TVelorFieldDefs;

/**
 * The journal entry of a provider-style payment (rows "JEQuery", lines
 * "JEDtlQuery"), written by a TdmServerJE of the payment's session inside the
 * payment's own transaction: the entry and the payment stand or fall together.
 * An entry sent as posted is posted before the payment commits.
 */
class ProviderPaymentJournalEntries final : public JournalEntryApplier
{
public:
    ProviderPaymentJournalEntries();
    ~ProviderPaymentJournalEntries() override;

    void beginApply(TBaseDatabaseDataModule &session) override;
    void applyJournalEntryRow(DataSet &delta, int updateKind, qint64 paymentNo) override;
    void endApply(bool rollback) override;

private:
    std::unique_ptr<TdmServerJE> m_journal;
    bool m_open = false;
};

/**
 * The journal entry of a field-defined payment: the definitions of a
 * TdmServerNewJE linked under the payment as "JE" (lines "JEDtl"), whose
 * PaymentNo takes the payment's new key. The linked module joins the
 * payment's apply transaction; its rows are written by its own rules.
 */
class FieldDefinedPaymentJournalEntries final : public JournalEntryApplier
{
public:
    FieldDefinedPaymentJournalEntries();
    ~FieldDefinedPaymentJournalEntries() override;

    /// Links the entry's definitions under `payment` (whose key field is PaymentNo).
    void linkUnder(TVelorFieldDefs &payment);
    void setSession(TBaseDatabaseDataModule *session);
    void applyJournalEntryRow(DataSet &delta, int updateKind, qint64 paymentNo) override;

private:
    std::unique_ptr<TdmServerNewJE> m_journal;
};
