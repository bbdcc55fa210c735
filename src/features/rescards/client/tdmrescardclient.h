#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"

#include "features/rescards/client/rescardattachments.h"
#include "features/rescards/client/rescardcopier.h"
#include "features/rescards/client/rescardpnrwriter.h"
#include "features/rescards/client/rescardprintremarks.h"
#include "features/rescards/client/rescardreminders.h"
#include "features/rescards/client/rescardtotals.h"
#include "features/rescards/client/rescardtravelers.h"

#include <QDateTime>
#include <QList>
#include <QTime>

#include <array>
#include <memory>

class LookupList;
class RescardClientServices;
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
 * What the module does with the loaded card beyond loading, keys and sort
 * numbers is done by parts it holds, one per concern: Totals(), Travelers(),
 * Reminders(), Attachments(), PrintRemarks(), PnrWriter() and Copier(). The
 * windows call their operations on the module, which hands each to its part.
 *
 * It is not entered in the class registry. Used from its owner's thread.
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

    // --- the res card services of the server module ------------------------------------------
    /// Deletes the res card with everything it owns; refused while activities, invoices or inventory name it.
    void DeleteRescard(qint64 RescardNo);
    /// Whether the reservation is on an invoice.
    bool IsReservationInvoiced(qint64 ReservationNo);
    /// The res card owning the reservation; -1 when there is none.
    qint64 GetRescardLinkNoFromReservation(qint64 ReservationNo);
    /// Marks the res card's dates for recalculation on the server.
    void DoDummyRescardUpdate(qint64 RescardNo);
    /// The agency's active res cards whose trip has ended.
    qint64 CountDepartedRescards();
    /// Marks those res cards departed on the server, all or none; answers how many.
    qint64 UpdateDepartedRescards();
    /**
     * The whole deposit card number of saved reservation `ReservationNo`, or
     * of stored card `CardNo` of the res card's profile when above 0, as the
     * server deciphers it (refused without the right; logged there).
     */
    QString ViewDepositCardNumber(qint64 ReservationNo, qint64 CardNo);

    /// The agency settings handed in; may be null.
    TKSGlobalSettings *GlobalSettings() const { return m_globalSettings; }

    /// The activity look-up, new-res-card defaults, login and branch defaults; not owned.
    void SetServices(RescardClientServices *services) { m_services = services; }
    RescardClientServices *Services() const { return m_services; }
    /// The services handed in; raises when there are none.
    RescardClientServices &RequiredServices() const;

    // --- the parts ---------------------------------------------------------------------------
    RescardTotals &Totals() { return *m_totals; }
    RescardTravelers &Travelers() { return *m_travelers; }
    RescardReminders &Reminders() { return *m_reminders; }
    RescardAttachments &Attachments() { return *m_attachments; }
    RescardPrintRemarks &PrintRemarks() { return *m_printRemarks; }
    RescardPnrWriter &PnrWriter() { return *m_pnrWriter; }
    RescardCopier &Copier() { return *m_copier; }

    // --- the parts' operations, handed to their part (documented there) ----------------------
    using TCachedReminder = RescardReminders::TCachedReminder;
    // RescardTotals
    void GetRescardTotals(bool ResShowForeignCurr, bool &HasInvOutOfKSP)
    {
        m_totals->GetRescardTotals(ResShowForeignCurr, HasInvOutOfKSP);
    }
    void UpdatePassengerAgencyCurrAmts(qint64 ConvRate) { m_totals->UpdatePassengerAgencyCurrAmts(ConvRate); }
    void ResetPassengerAgencyCurrAmts() { m_totals->ResetPassengerAgencyCurrAmts(); }
    void ClearPassengerForeignCurrAmts() { m_totals->ClearPassengerForeignCurrAmts(); }
    QString ValidateResARCTickets() { return m_totals->ValidateResARCTickets(); }
    void CalculateTripStartEndDate(QString &TripStartDate, QString &TripEndDate, QDate &dStartDate, QDate &dEndDate)
    {
        m_totals->CalculateTripStartEndDate(TripStartDate, TripEndDate, dStartDate, dEndDate);
    }
    QDateTime GetEarliestFinalPayDueDate() { return m_totals->GetEarliestFinalPayDueDate(); }
    void GetReservationItinCarrierList(qint64 ReservationNo, QString &Itinerary, QString &Carrier)
    {
        m_totals->GetReservationItinCarrierList(ReservationNo, Itinerary, Carrier);
    }
    static void CalculateStartEndDates(DataSet &ds, const QString &StartDateField, const QString &EndDateField,
                                       QDate &dStartDate, QDate &dEndDate)
    {
        RescardTotals::CalculateStartEndDates(ds, StartDateField, EndDateField, dStartDate, dEndDate);
    }
    void ClearResExpandedFare() { m_totals->ClearResExpandedFare(); }
    void ClearResvtnExpandedFare() { m_totals->ClearResvtnExpandedFare(); }
    void ClearPassengerExpandedFare() { m_totals->ClearPassengerExpandedFare(); }
    bool HasForeignCurrExpandedFare() { return m_totals->HasForeignCurrExpandedFare(); }
    bool HasResvtnForCurrExpFare() { return m_totals->HasResvtnForCurrExpFare(); }
    bool HasForeignCurrItemization() { return m_totals->HasForeignCurrItemization(); }
    bool HasResPassengerAmounts() { return m_totals->HasResPassengerAmounts(); }
    bool HasForeignCurrPassPricing() { return m_totals->HasForeignCurrPassPricing(); }
    void ClearResvtnItemizeAmounts() { m_totals->ClearResvtnItemizeAmounts(); }
    void ClearARCFields() { m_totals->ClearARCFields(); }
    void ClearResItemizePassAmounts() { m_totals->ClearResItemizePassAmounts(); }
    // RescardTravelers
    QString RescardPassengerDisplayName(const DataSet &row) const
    {
        return m_travelers->RescardPassengerDisplayName(row);
    }
    void GetRescardPassengerList(LookupList &L) { m_travelers->GetRescardPassengerList(L); }
    void GetReservationPassengersList(LookupList &L) { m_travelers->GetReservationPassengersList(L); }
    void GetProviderPassengersList(LookupList &L) { m_travelers->GetProviderPassengersList(L); }
    void GetReservationPassengersListForSP(LookupList &L) { m_travelers->GetReservationPassengersListForSP(L); }
    void GetPassengerTypeCount(qint64 PassNo, int &AdultCnt, int &ChildCnt)
    {
        m_travelers->GetPassengerTypeCount(PassNo, AdultCnt, ChildCnt);
    }
    void GetPassAdultChildCount(int &AdultCnt, int &ChildCnt)
    {
        m_travelers->GetPassAdultChildCount(AdultCnt, ChildCnt);
    }
    void DefaultReservationPassengers() { m_travelers->DefaultReservationPassengers(); }
    bool HasPassengerDetails(qint64 PassNo) { return m_travelers->HasPassengerDetails(PassNo); }
    void DeleteRescardPassChildRecs(qint64 PassNo) { m_travelers->DeleteRescardPassChildRecs(PassNo); }
    // RescardReminders
    void SetPrompts(RescardPrompts *prompts) { m_reminders->SetPrompts(prompts); }
    void CreateRescardReminders(qint64 RescardNo, bool Prompt, bool IsNewRescard, bool IsNewRecord,
                                const QString &RemLoginName, const QDateTime &DepositDate,
                                const QDateTime &FinalPymntDate)
    {
        m_reminders->CreateRescardReminders(RescardNo, Prompt, IsNewRescard, IsNewRecord, RemLoginName, DepositDate,
                                            FinalPymntDate);
    }
    void CacheReminder(const QString &Subject, const QDateTime &RemDate)
    {
        m_reminders->CacheReminder(Subject, RemDate);
    }
    bool CheckReminderCached(const QDateTime &ActDateTime, const QString &Subject) const
    {
        return m_reminders->CheckReminderCached(ActDateTime, Subject);
    }
    void ClearCacheReminders() { m_reminders->ClearCacheReminders(); }
    const QList<TCachedReminder> &CachedReminderList() const { return m_reminders->CachedReminderList(); }
    void ApplyCachedReminders(const QString &LoginName) { m_reminders->ApplyCachedReminders(LoginName); }
    qint64 CreateReminderActivity(const QString &Subject, const QString &LoginName, const QDateTime &RemDate,
                                  bool IsPaymentReminder, bool WithAlarms, const QTime &ReminderTime)
    {
        return m_reminders->CreateReminderActivity(Subject, LoginName, RemDate, IsPaymentReminder, WithAlarms,
                                                   ReminderTime);
    }
    // RescardAttachments
    TExecuteStatus ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle)
    {
        return m_attachments->ExecuteAttachment(FileName, RecordID, ParentHandle);
    }
    bool AnyAttachmentsOpen() const { return m_attachments->AnyAttachmentsOpen(); }
    bool AnyAttachmentsChanged() const { return m_attachments->AnyAttachmentsChanged(); }
    void UpdateModifiedAttachments() { m_attachments->UpdateModifiedAttachments(); }
    bool UpdateAttachmentFromFile(const TFileInfoRec &Info) { return m_attachments->UpdateAttachmentFromFile(Info); }
    void LocateAttachment(qint64 AttachNo) { m_attachments->LocateAttachment(AttachNo); }
    DataSet &GetAttachBlobDataset() { return m_attachments->GetAttachBlobDataset(); }
    TFileInfoRec CurrentAttachmentFileInfo() { return m_attachments->CurrentAttachmentFileInfo(); }
    void SaveCurrentAttachmentAs(const QString &target) { m_attachments->SaveCurrentAttachmentAs(target); }
    void RemoveAttachmentCopies() { m_attachments->RemoveAttachmentCopies(); }
    TExecuteStatus ExecuteInvoiceReport(const QString &FileName, qint64 RecordID, QObject *ParentHandle)
    {
        return m_attachments->ExecuteInvoiceReport(FileName, RecordID, ParentHandle);
    }
    void DeleteClosedInvoiceReport() { m_attachments->DeleteClosedInvoiceReport(); }
    LookupList &TempFileNames() { return m_attachments->TempFileNames(); }
    // RescardPrintRemarks
    DataSet &cdsBranchRemarks() { return m_printRemarks->cdsBranchRemarks(); }
    DataSet &cdsAgentRemarks() { return m_printRemarks->cdsAgentRemarks(); }
    DataSet &cdsVendorRemarks() { return m_printRemarks->cdsVendorRemarks(); }
    DataSet &cdsClientRemarks() { return m_printRemarks->cdsClientRemarks(); }
    void GetReportDefaults(int SetupInd, qint64 BranchNo, qint64 AgentNo, qint64 ClientProfileNo,
                           TResInvSettings &InvSettings)
    {
        m_printRemarks->GetReportDefaults(SetupInd, BranchNo, AgentNo, ClientProfileNo, InvSettings);
    }
    QList<qint64> GetResVendorNos() { return m_printRemarks->GetResVendorNos(); }
    // RescardPnrWriter
    void WritePNRPassengers(struct TPnrPassenger &P) { m_pnrWriter->WritePNRPassengers(P); }
    /// The booking's texts cut to their fields since the last call (RescardPnrWriter::TakeCutTexts()).
    QStringList TakePnrCutTexts();
    /// The same as the agent is told: empty when nothing was cut, else a line a field after a heading.
    QString TakePnrCutNotice();
    void AssignPassengerNumber(class TPnrPassengerList &P) { m_pnrWriter->AssignPassengerNumber(P); }
    void WritePNRUdid(int ResCardMFCatNo, const struct TPnrUdid &U) { m_pnrWriter->WritePNRUdid(ResCardMFCatNo, U); }
    void CheckPNRReservationExist(struct TPnrReservation &R, bool OverwriteRes)
    {
        m_pnrWriter->CheckPNRReservationExist(R, OverwriteRes);
    }
    bool WritePNRReservation(struct TPnrReservation &R, class TPnrPassengerList &P, int ProfileNo, bool DefResPass,
                             bool FromResvtn, bool TWBooking, class TdmNewRescardDefaultClient &dmNewRescardDefaults)
    {
        return m_pnrWriter->WritePNRReservation(R, P, ProfileNo, DefResPass, FromResvtn, TWBooking,
                                                dmNewRescardDefaults);
    }
    void UpdateVAXStatus(qint64 RescardNo, qint64 ResvtnNo, qint64 VendorNo, const QString &VendorName,
                         const QDateTime &ResDate)
    {
        m_pnrWriter->UpdateVAXStatus(RescardNo, ResvtnNo, VendorNo, VendorName, ResDate);
    }
    int GetDefaultCommGSTRate() { return m_pnrWriter->GetDefaultCommGSTRate(); }
    void CalcDefaultCommGSTRate(const struct TPnrReservation &R) { m_pnrWriter->CalcDefaultCommGSTRate(R); }
    void SetGstRegionRates(const class GstRegionRates *rates) { m_pnrWriter->SetGstRegionRates(rates); }
    const class GstRegionRates *GstRates() const { return m_pnrWriter->GstRates(); }
    // RescardCopier
    void CopyFromRescardNo(qint64 SourceResCardNo, qint64 RescardNo, qint64 ProfileNo, int Status, qint64 BranchNo,
                           const QString &BillTo, const QString &ShipTo, const QString &ResCycle)
    {
        m_copier->CopyFromRescardNo(SourceResCardNo, RescardNo, ProfileNo, Status, BranchNo, BillTo, ShipTo, ResCycle);
    }
    qint64 CopyReservation(TdmRescardClient &OriginRescard, qint64 CopyFromNo, bool ResTrackForeignCurr)
    {
        return m_copier->CopyReservation(OriginRescard, CopyFromNo, ResTrackForeignCurr);
    }
    void CopyProvPassChanges() { m_copier->CopyProvPassChanges(); }
    void CopyProvItinChanges() { m_copier->CopyProvItinChanges(); }
    void UnlinkInventory() { m_copier->UnlinkInventory(); }
    bool IsPassengerLinkInventory(qint64 ReservationNo) { return m_copier->IsPassengerLinkInventory(ReservationNo); }
    void WriteInventoryToResDataSet(int AdultCnt, int ChildCnt, int InvCount, class GroupInventorySource &dmInventory,
                                    class TdmNewRescardDefaultClient &dmNewRescardDefaults, qint64 SyncGuidNo)
    {
        m_copier->WriteInventoryToResDataSet(AdultCnt, ChildCnt, InvCount, dmInventory, dmNewRescardDefaults,
                                             SyncGuidNo);
    }

    // --- state kept for the editors --------------------------------------------------------
    bool UseRescardPassengerName = false;
    bool ItinerarySorted = false;
    bool ReservationSorted = false;
    bool IsFromInventory = false;
    WindowState RescardWindowState = WindowState::Normal;
    /// The res card window's trip dates (start, end) that show the confirmed reservations' dates and follow them.
    std::array<bool, 2> TripDatesFollowReservations{false, false};
    bool RescardRecordChanged = false;
    bool IsPNRImport = false;

private:
    void buildStructures();
    void installHandlers();
    void reservationsOpened();
    void providersOpened();
    void reservationDeleting();
    bool moveRow(DataSet &dataSet, bool up);
    qint64 mainKey(QStringView column) const;

    TKSGlobalSettings *m_globalSettings = nullptr;
    RescardClientServices *m_services = nullptr;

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

    // After the cursors: the parts work on them.
    std::unique_ptr<RescardTotals> m_totals;
    std::unique_ptr<RescardTravelers> m_travelers;
    std::unique_ptr<RescardReminders> m_reminders;
    std::unique_ptr<RescardAttachments> m_attachments;
    std::unique_ptr<RescardPrintRemarks> m_printRemarks;
    std::unique_ptr<RescardPnrWriter> m_pnrWriter;
    std::unique_ptr<RescardCopier> m_copier;
};
