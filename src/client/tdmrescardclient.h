#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"

#include <QDateTime>
#include <QStringList>

class TKSGlobalSettings;

/**
 * The editing model of one res card: the res card row (the provider base's
 * main dataset) with cursors bound to its nested levels, so that the
 * reservation-level cursors always show the rows of the current reservation
 * and the provider-level cursors those of the current provider.
 *
 * Usage: LoadResCard(key) or NewResCard(), edit the cursors (every inserted
 * row gets its temporary key, its link and its defaults), ApplyUpdates(form
 * name) of the base. Loading again discards unsaved changes.
 *
 * Works in-process only: it has no remote counterpart and is not entered in
 * the class registry. Used from its owner's thread.
 */
class TdmRescardClient : public TDMBaseLocalDSEditProvider
{
public:
    /// How the res card editor's window was left; kept for the editors.
    enum class WindowState { Normal, Minimized, Maximized };

    explicit TdmRescardClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRescardClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    /// The base step, then "logView" on: every load of a res card is logged as a view.
    void PrepareQuery() override;

    /**
     * The agency settings: the record clipboard that deleting a reservation
     * clears, and the agency's currency of the totals. Not owned; may be null
     * (no clipboard, no agency currency).
     */
    void SetGlobalSettings(TKSGlobalSettings *settings) { m_globalSettings = settings; }

    // --- the cursors ------------------------------------------------------------------
    DataSet &cdsResPass() { return m_cdsResPass; }
    DataSet &cdsMoreField() { return m_cdsMoreField; }
    DataSet &cdsDest() { return m_cdsDest; }
    DataSet &cdsAttach() { return m_cdsAttach; }
    DataSet &cdsResvtn() { return m_cdsResvtn; }
    DataSet &cdsResvtnPass() { return m_cdsResvtnPass; }
    DataSet &cdsResvtnAmt() { return m_cdsResvtnAmt; }
    DataSet &cdsResvtnMF() { return m_cdsResvtnMF; }
    DataSet &cdsResvtnProv() { return m_cdsResvtnProv; }
    DataSet &cdsProvItin() { return m_cdsProvItin; }
    DataSet &cdsProvPass() { return m_cdsProvPass; }
    /// Scratch copies of the current provider's itinerary and travelers (empty until a copy fills them).
    DataSet &cdsTProvItin() { return m_cdsTProvItin; }
    DataSet &cdsTProvPass() { return m_cdsTProvPass; }
    /// An empty work list offered to callers for invoice updates; the module never fills it.
    DataSet &cdsInvUpdate() { return m_cdsInvUpdate; }
    /// Totals per currency, rebuilt by GetRescardTotals.
    DataSet &cdsRescardTot() { return m_cdsRescardTot; }

    // --- loading -------------------------------------------------------------------------
    /**
     * Loads res card `RecNo`, or starts a new one for NewTempRecNo (-1) or
     * NewGeneratorRecNo (-2), and answers the key. The new row's key column is
     * left for the caller (see NewResCard). The sort counters and the
     * insurance save point are reset from the loaded reservations.
     */
    qint64 LoadResCard(qint64 RecNo);
    /**
     * Starts a new res card with a generator key and its defaults (created
     * now, status 0, "N" for the bill-to, ship-to and foreign-currency flags);
     * answers the key. The row stays in insert state.
     */
    qint64 NewResCard();
    qint64 GetRescardNo() const;
    qint64 GetProfileNo() const;
    qint64 RescardNo() const { return GetRescardNo(); }
    qint64 ProfileNo() const { return GetProfileNo(); }

    // --- sort numbers ---------------------------------------------------------------------
    /**
     * Swap the current row's SORTNO with its neighbour's and answer whether a
     * move was made. Nothing moves (false) when the cursor is closed, holds
     * one row or less, or already stands before the first row (up) or past
     * the last (down). A segment move sets ItinerarySorted.
     */
    bool MoveUpSegment();
    bool MoveDownSegment();
    bool MoveUpProvider();
    bool MoveDownProvider();
    bool MoveAmount(bool moveup);
    /// Writes 1, 2, 3 ... into `SortNoName` of every row of `DataSet` in its current order.
    static void RenumberSort(DataSet &DataSet, const QString &SortNoName);
    /// Moves the reservations to the one numbered `reservationno`; false when there is none.
    bool ScrollToReservation(qint64 reservationno);

    int MaxReservationSortNo() const { return m_maxReservationSortNo; }
    int MaxProviderSortNo() const { return m_maxProviderSortNo; }
    int MaxItinerarySortNo() const { return m_maxItinerarySortNo; }
    int MaxItemizeSortNo() const { return m_maxItemizeSortNo; }

    // --- the save point taken before insurance is added ----------------------------------
    /// Remembers the reservations' save point.
    void UpdateResvnSavePointBeforeAddInsurance();
    /// Undoes every reservation change since the remembered point, then forgets it.
    void RestoreResvnSavePointBeforeAddInsurance();
    /// Forgets the remembered point.
    void ResetResvnSavePointBeforeAddInsurance() { m_resvnSavePointBeforeAddInsurance = -1; }
    int ResvnSavePointBeforeAddInsurance() const { return m_resvnSavePointBeforeAddInsurance; }

    // --- calls straight to the server module ---------------------------------------------
    /// Deletes the res card with everything it owns; refused while activities, invoices or inventory name it.
    void DeleteRescard(qint64 RescardNo);
    /// Whether the reservation is on an invoice; false when not connected in-process.
    bool IsReservationInvoiced(qint64 ReservationNo);
    /// The res card owning the reservation; -1 when there is none or when not connected in-process.
    qint64 GetRescardLinkNoFromReservation(qint64 ReservationNo);
    /// Marks the res card's dates for recalculation on the server.
    void DoDummyRescardUpdate(qint64 RescardNo);

    // --- totals and amounts (work on the loaded datasets only) -------------------------
    /**
     * Rebuilds cdsRescardTot: one row per currency (one row with an empty
     * code unless `ResShowForeignCurr`) adding up the confirmed reservations'
     * totals, commission and commission tax in hundredths. `HasInvOutOfKSP`
     * tells whether any reservation is invoiced outside the back office.
     */
    void GetRescardTotals(bool ResShowForeignCurr, bool &HasInvOutOfKSP);
    /**
     * Converts the current reservation's travelers from the vendor's currency
     * at `ConvRate` (four decimals, 13500 is 1.35); the first conversion keeps
     * the figures as the vendor figures, later ones convert from those.
     */
    void UpdatePassengerAgencyCurrAmts(qint64 ConvRate);
    /// Back to the vendor figures, the percents recomputed from them.
    void ResetPassengerAgencyCurrAmts();
    /// Empties the travelers' vendor figures.
    void ClearPassengerForeignCurrAmts();
    /// The vendor of the last reservation (in order) with an invalid ARC ticket number; empty when all are valid.
    QString ValidateResARCTickets();
    /**
     * The confirmed reservations' earliest start and latest end dates (null
     * when none), with their short-date texts (empty for none).
     */
    void CalculateTripStartEndDate(QString &TripStartDate, QString &TripEndDate, QDate &dStartDate,
                                   QDate &dEndDate);
    /// The earliest final-payment due date of the confirmed reservations; null when none has one.
    QDateTime GetEarliestFinalPayDueDate();
    /**
     * The cities (run together, a city shared by consecutive segments once)
     * and three-character carrier codes of the reservation numbered
     * `ReservationNo`; both empty when there is none.
     */
    void GetReservationItinCarrierList(qint64 ReservationNo, QString &Itinerary, QString &Carrier);
    /// The same kind of range over every row of `ds`, without a status test; the cursor ends past the last row.
    static void CalculateStartEndDates(DataSet &ds, const QString &StartDateField, const QString &EndDateField,
                                       QDate &dStartDate, QDate &dEndDate);

    // --- travelers, reminders, attachment files, payment selection (public) ----------------
    // (end of travelers, reminders, attachment files, payment selection)

    // --- PNR writing, copies and group inventory (public) --------------------------------
    // (end of PNR writing, copies and group inventory)

    // --- state kept for the editors --------------------------------------------------------
    QStringList &TempFileNames() { return m_tempFileNames; }
    bool UseRescardPassengerName = false;
    bool ItinerarySorted = false;
    bool ReservationSorted = false;
    bool IsFromInventory = false;
    WindowState RescardWindowState = WindowState::Normal;
    bool RescardRecordChanged = false;
    bool IsPNRImport = false;

private:
    void buildStructures();
    void installHandlers();
    void reservationsOpened();
    void providersOpened();
    void reservationDeleting();
    bool moveRow(DataSet &dataSet, bool up);
    qint64 mainKey(const char *column) const;

    TKSGlobalSettings *m_globalSettings = nullptr;

    // --- travelers, reminders, attachment files, payment selection (private) ---------------
    // (end of travelers, reminders, attachment files, payment selection, private)

    // --- PNR writing, copies and group inventory (private) -------------------------------
    // (end of PNR writing, copies and group inventory, private)

    DataSet m_cdsResPass;
    DataSet m_cdsMoreField;
    DataSet m_cdsDest;
    DataSet m_cdsAttach;
    DataSet m_cdsResvtn;
    DataSet m_cdsResvtnPass;
    DataSet m_cdsResvtnAmt;
    DataSet m_cdsResvtnMF;
    DataSet m_cdsResvtnProv;
    DataSet m_cdsProvItin;
    DataSet m_cdsProvPass;
    DataSet m_cdsTProvItin;
    DataSet m_cdsTProvPass;
    DataSet m_cdsInvUpdate;
    DataSet m_cdsRescardTot;

    int m_maxReservationSortNo = 0;
    int m_maxProviderSortNo = 0;
    int m_maxItinerarySortNo = 0;
    int m_maxItemizeSortNo = 0;
    int m_resvnSavePointBeforeAddInsurance = -1;
    QStringList m_tempFileNames;
};
