#pragma once

#include "features/pnrbuilder/client/pnrinvoiceentries.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"

#include <functional>
#include <vector>

class QTreeView;

/**
 * The Merge to PNR dialog of a res card invoice: the profile's builder with the entries of the invoice's
 * bookings on two more trees, "Res Card Invoice Entries" and "Additional Res Card Invoice Entries".
 */
class TfmMergePNRRes : public TfmMergePNR
{
    Q_OBJECT

public:
    /// Reads the bookings of invoice `invoiceNo` (paid by the profile's `cards`), once, when the trees are first built.
    using InvoiceLoader =
        std::function<std::vector<PnrInvoiceBooking>(qint64 invoiceNo, const std::vector<PnrRow> &cards)>;

    TfmMergePNRRes(TKSEnvironment *environment, bool vivaruEdition, QWidget *parent = nullptr);

    void SetInvoiceLoader(InvoiceLoader loader) { m_invoiceLoader = std::move(loader); }
    /// 0 for a res card not saved yet: the invoice trees stay empty.
    void SetCurrentInvoiceNo(qint64 invoiceNo) { m_invoiceNo = invoiceNo; }
    PnrInvoiceEntries &InvoiceEntries() { return m_entries; }

protected:
    void BuildExtraEntryTrees() override;

private:
    void beforeChange(PnrEntryTree &tree, PnrEntryNode &node, bool checked);

    PnrInvoiceEntries m_entries;
    InvoiceLoader m_invoiceLoader;
    qint64 m_invoiceNo = 0;
    bool m_loaded = false;
    std::vector<PnrInvoiceBooking> m_bookings;
    QTreeView *tvPNRRescard = nullptr;
    QTreeView *tvHidRescard = nullptr;
};
