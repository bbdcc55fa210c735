#pragma once

#include "features/rescards/ui/tfrreservationdataentrylistview.h"

#include <QDate>
#include <QList>
#include <QPointer>

class QTabWidget;
class TfrBaseRecord;
class TfrResSPAddress;
class TfrResSPAgentRem;
class TfrResSPAllocPricing;
class TfrResSPFlightDet;
class TfrResSPGeneral;
class TfrResSPItinInvRem;
class TfrResSPItinerary;
class TfrResSPPassDet;
class TfrResvtnGeneral;

/**
 * The service providers of a reservation: the list at the bottom, and above
 * it a tabbed entry for one provider (General, Address, the two remarks,
 * Itinerary, Allocated Pricing, Flight Details, Traveler Details). Insert adds
 * the entry as a new provider, Update writes it over the selected one; every
 * change stays in the res card module until the res card is saved.
 *
 * A new reservation starts with one placeholder provider row
 * (IsFirstProvider): Update is off and the first Insert writes into it. The
 * itinerary and the travelers of the provider the list stands on are edited
 * in place; save points let Insert move those edits to the new provider and
 * give the selected one its own rows back.
 */
class TfrReservationSP : public TfrReservationDataEntryListView
{
    Q_OBJECT

public:
    enum Tab { tsMain, tsAddress, tsSPInvoiceRem, tsSPAgentRem, tsItin, tsPricing, tsFlightDet, tsPassengers };

    explicit TfrReservationSP(QWidget *parent = nullptr);
    ~TfrReservationSP() override;

    QTabWidget *pcProvider = nullptr;

    bool IsFirstProvider() const { return m_isFirstProvider; }
    QDate ResStartDate() const { return m_resStartDate; }
    QDate ResEndDate() const { return m_resEndDate; }

    /// The pages, each made on first use.
    TfrResSPGeneral *frSPGeneral();
    TfrResSPItinerary *frSPItinerary();
    TfrResSPPassDet *frSPPassDet();
    TfrResSPAddress *frSPAddress();
    TfrResSPItinInvRem *frSPItinInvRem();
    TfrResSPAgentRem *frSPAgentRem();
    TfrResSPAllocPricing *frSPAllocPrice();
    TfrResSPFlightDet *frSPFlightDet();
    /// The pages as they are, made or not: no page is made or reloaded by asking.
    TfrResSPGeneral *GeneralIfMade() const;
    TfrResSPFlightDet *FlightDetIfMade() const;
    /// The reservation window's General tab; null without a window.
    TfrResvtnGeneral *frResGeneral() const;
    /// The tab page of `tab`, wherever it stands now.
    QWidget *TabPage(Tab tab) const { return m_tabPages.value(tab); }
    bool IsTabShown(Tab tab) const;

    /// Starts the placeholder provider of a new reservation.
    void PrepareNewRecord();
    /// The trip dates as the reservation row holds them.
    void UpdateResDate();
    /// Writes the trip dates into the reservation row.
    void WriteFrameToData() override;
    void LoadFrameFromData() override;
    void DoOnDestroyFrame() override;
    /// Shows the tabs of `category` (page positions count hidden tabs).
    void ApplyTabRules(int category);
    /// Keeps a one-segment itinerary in step with the General page.
    void UpdateSingleSegment();

    using TfrReservationDataEntryListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;
    bool DoMoveRecord(bool up) override;
    void AfterDeleteRecord() override;
    void InitSubjectArea(QString &singular, QString &plural) override;

protected:
    void ClearFrame() override;
    void RecordChangedColors(bool changed) override;
    void DoAppendRecord() override;
    void DoEditRecord() override;
    void DoPostRecord() override {}
    void DoSetSavePoints() override;
    void GetDataEntryErrors(DataEntryErrors &errors) override;
    void WriteDataEntryToRecord() override;
    void ReadRecordToDataEntry() override;
    void AfterDataEntryApplied() override;

private:
    template <class Page>
    Page *page(QPointer<Page> &page, Tab tab);
    void pcProviderChange(int index);
    void ClearProviderItinerary();
    void ResetProviderTravelers();
    void DefaultProviderName();
    void WritePagesToProvider();
    void ShowTripDates();
    void placeTab(Tab tab, int position, bool shown);
    int segmentCount();
    /// The pages made so far, copied: a page may make another while the list is walked.
    QList<QPointer<TfrBaseRecord>> pagesSoFar() const { return m_frameList; }

    bool m_isAppending = false;
    bool m_isFirstProvider = false;
    QDate m_resStartDate;
    QDate m_resEndDate;
    QList<QPointer<TfrBaseRecord>> m_frameList;
    QList<QWidget *> m_tabPages;
    QStringList m_tabCaptions;
    QPointer<TfrResSPGeneral> m_general;
    QPointer<TfrResSPItinerary> m_itinerary;
    QPointer<TfrResSPPassDet> m_passDet;
    QPointer<TfrResSPAddress> m_address;
    QPointer<TfrResSPItinInvRem> m_itinInvRem;
    QPointer<TfrResSPAgentRem> m_agentRem;
    QPointer<TfrResSPAllocPricing> m_allocPrice;
    QPointer<TfrResSPFlightDet> m_flightDet;
};
