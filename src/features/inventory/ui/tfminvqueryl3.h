#pragma once

#include "features/inventory/ui/invfiltersheets.h"
#include "features/inventory/ui/tfrl2invfilter.h"
#include "features/query/ui/tfmbasequery.h"

#include <QPointer>

/**
 * "Inventory Query Level 3": one filter of the inventory manager's level-3
 * list on five tabs (Inventory, Itinerary, Flight Info, Address, Details),
 * where the user picks every operator. The travel category chosen on the
 * Inventory tab decides which tabs are offered and prepares every frame made
 * so far (a frame made later is prepared when it is made); a tab hidden by
 * it is reset before the filter is saved. OK refuses a price criterion
 * without a travel category; an unknown vendor is not refused here.
 */
class TfmInvQueryL3 : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    explicit TfmInvQueryL3(InvFilterLists lists, QWidget *parent = nullptr);
    ~TfmInvQueryL3() override;

    QWidget *tabInventory = nullptr;
    QWidget *tabItinerary = nullptr;
    QWidget *tabFlightInfo = nullptr;
    QWidget *tabAddress = nullptr;
    QWidget *tabInventoryDetails = nullptr;

    TfrL2InvFilter *GetfrInvGen() { return frame(InvFilterTab::General); }
    TfrL2InvFilter *GetfrInvItin() { return frame(InvFilterTab::Itinerary); }
    TfrL2InvFilter *GetfrInvFlt() { return frame(InvFilterTab::FlightInfo); }
    TfrL2InvFilter *GetfrInvAddr() { return frame(InvFilterTab::Address); }
    TfrL2InvFilter *GetfrInvDtl() { return frame(InvFilterTab::Details); }

    /// The chosen travel category, else the buffer's (laid out as none when unknown).
    int GetTravelCategory();
    void ApplyTravelCategory();
    bool CanAcceptQuery() override;

    /// OK as the dialog's button runs it: a failure is shown and the dialog stays open.
    void OkClicked();

protected:
    void FormCreate() override;
    void ClearForm() override;
    void ProcessMyLogin() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;

private:
    TfrL2InvFilter *frame(InvFilterTab tab);

    InvFilterLists m_lists;
    InvFilterSheets m_sheets;
    QPointer<TfrL2InvFilter> m_frames[InvFilterSheets::Count];
};
