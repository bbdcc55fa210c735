#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"

#include "util/lookuplist.h"
#include "util/privatetempdir.h"
#include "util/shellopen.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTime>

class LookupList;
class RescardClientServices;
class RescardPrompts;
class TDMLocalAttachmentData;
class TKSGlobalSettings;
class TResInvSettings;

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
    // Fare details and itemized amounts (the current reservation, or every reservation)
    /// Empties the expanded fare (adjustment, highest and lowest fare, fare code) of every reservation.
    void ClearResExpandedFare();
    /// The same for the current reservation only.
    void ClearResvtnExpandedFare();
    /// The same for every traveler of the current reservation.
    void ClearPassengerExpandedFare();
    /// Whether a multi-currency reservation carries an expanded fare; the cursor ends on the first reservation.
    bool HasForeignCurrExpandedFare();
    /// Whether the current reservation carries an expanded fare.
    bool HasResvtnForCurrExpFare();
    /// Whether a multi-currency reservation has itemized amounts; the cursor ends on the first reservation.
    bool HasForeignCurrItemization();
    /// Whether a traveler of the current reservation carries an amount.
    bool HasResPassengerAmounts();
    /// Whether a multi-currency reservation has traveler amounts; the cursor ends on the first reservation.
    bool HasForeignCurrPassPricing();
    /// Deletes every itemized amount of the current reservation.
    void ClearResvtnItemizeAmounts();
    /// Empties the tickets and every amount and rate of the current reservation's travelers.
    void ClearARCFields();
    /// For every reservation: deletes its itemized amounts and empties its travelers' tickets and amounts.
    void ClearResItemizePassAmounts();

    // Traveler pick lists and traveler operations
    /**
     * A res card traveler's name as the lists show it: the linked profile
     * traveler's LASTNAME/FIRSTNAME MIDDLEINIT, or the res card's own name
     * columns when the traveler is not linked or UseRescardPassengerName is
     * set; trimmed. `row` stands on a traveler of cdsResPass.
     */
    QString RescardPassengerDisplayName(const DataSet &row) const;
    /// Every res card traveler with its RESCARDPASSENGERNO; `L` is left alone while the travelers are closed.
    void GetRescardPassengerList(LookupList &L);
    /// The res card travelers on the current reservation, each with its first reservation traveler row's number.
    void GetReservationPassengersList(LookupList &L);
    /// The travelers of the current provider, each with the provider traveler row's number.
    void GetProviderPassengersList(LookupList &L);
    /// The res card travelers on the current reservation, once each, with their RESCARDPASSENGERNO.
    void GetReservationPassengersListForSP(LookupList &L);
    /// Adds the "Adult" and "Child" travelers (all for -1, else the one numbered `PassNo`) to the counters.
    void GetPassengerTypeCount(qint64 PassNo, int &AdultCnt, int &ChildCnt);
    /// Adds the adults and children travelling on the current reservation to the counters.
    void GetPassAdultChildCount(int &AdultCnt, int &ChildCnt);
    /// Puts every res card traveler on the current reservation (again, if already there), without pricing.
    void DefaultReservationPassengers();
    /// Whether the traveler has a ticket or an amount on any reservation; the reservations stop where it is found.
    bool HasPassengerDetails(qint64 PassNo);
    /// Takes the traveler off every reservation and provider (before the res card traveler itself is deleted).
    void DeleteRescardPassChildRecs(qint64 PassNo);

    // Payment reminders, attachment files opened for editing, print remarks
    /// A reminder waiting for a new res card to be saved.
    struct TCachedReminder
    {
        QString Subject;
        QDateTime ReminderDate;
        qint64 ResCardNo = 0; ///< left 0 by this module
    };
    /// The dialogs of the reminders; not owned. Reminder operations raise without them.
    void SetPrompts(RescardPrompts *prompts) { m_prompts = prompts; }
    /// The activity look-up, new-res-card defaults, login and branch defaults; not owned.
    void SetServices(RescardClientServices *services) { m_services = services; }
    RescardClientServices *Services() const { return m_services; }

    /**
     * Creates the deposit reminder (when `DepositDate` is valid) and then the
     * final-payment reminder (when `FinalPymntDate` is valid) of res card
     * `RescardNo`: cached for a new res card or record, created at once for a
     * saved one. A reminder already cached or already on the res card is
     * created again only when the user says Yes. With `Prompt`, "Reminder(s)
     * created." follows when the last reminder considered was made.
     */
    void CreateRescardReminders(qint64 RescardNo, bool Prompt, bool IsNewRescard, bool IsNewRecord,
                                const QString &RemLoginName, const QDateTime &DepositDate,
                                const QDateTime &FinalPymntDate);
    void CacheReminder(const QString &Subject, const QDateTime &RemDate);
    /// Whether a cached reminder has exactly this subject (case counts) and date-time.
    bool CheckReminderCached(const QDateTime &ActDateTime, const QString &Subject) const;
    void ClearCacheReminders() { m_cachedReminders.clear(); }
    const QList<TCachedReminder> &CachedReminderList() const { return m_cachedReminders; }
    /// Creates the cached reminders as activities of the loaded (now saved) res card, in order, then empties the cache.
    void ApplyCachedReminders(const QString &LoginName);
    /**
     * Creates and saves one reminder activity of the loaded res card and
     * answers its key. With alarms it is due at the date of `RemDate` at the
     * hours and minutes of `ReminderTime` (stored in UTC), else a to-do on
     * `RemDate`. A failed save raises "Error Saving Activity: " and the reason.
     */
    qint64 CreateReminderActivity(const QString &Subject, const QString &LoginName, const QDateTime &RemDate,
                                  bool IsPaymentReminder, bool WithAlarms, const QTime &ReminderTime);

    /// Opens an attachment file with its program and tracks it for changes (`ParentHandle` hears when it closes).
    TExecuteStatus ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle);
    /// Whether the program of a tracked attachment still runs.
    bool AnyAttachmentsOpen() const;
    /// Whether a tracked attachment file exists and was changed since it was opened or last read back.
    bool AnyAttachmentsChanged() const;
    /// Reads every changed tracked attachment file back into its row of cdsAttach.
    void UpdateModifiedAttachments();
    /**
     * Rewrites the attachment row `Info.RecordID` from the file (content only
     * when the file is newer than the row or differs in size; the modifier
     * and time always); false when the file does not exist.
     */
    bool UpdateAttachmentFromFile(const TFileInfoRec &Info);
    /// Moves cdsAttach to the attachment `AttachNo`; raises when the res card has none such.
    void LocateAttachment(qint64 AttachNo);
    /**
     * The stored attachment row of the current cdsAttach row with its content
     * (DATA, as stored: zipped when ISCOMPRESSED is "Y"), read now; empty for
     * an attachment not saved yet. The dataset lives until the next call.
     */
    DataSet &GetAttachBlobDataset();
    /**
     * The local copy of the current cdsAttach row: the file extracted for its
     * ATTACHNO before when it still exists, else its stored content (unzipped)
     * written into the module's private temporary folder (0700, the file
     * 0600) and registered in TempFileNames(). The time is the file's
     * modification time.
     */
    TFileInfoRec CurrentAttachmentFileInfo();
    /// Writes the stored content of the current cdsAttach row (unzipped) to `target`.
    void SaveCurrentAttachmentAs(const QString &target);
    /// Deletes the extracted copies with their folder and empties TempFileNames().
    void RemoveAttachmentCopies();
    /// As ExecuteAttachment, for a generated invoice report.
    TExecuteStatus ExecuteInvoiceReport(const QString &FileName, qint64 RecordID, QObject *ParentHandle);
    /// Deletes the tracked invoice report files that still exist and may be deleted; the list keeps them.
    void DeleteClosedInvoiceReport();

    /// Print remarks of the branch, the agent, the client and the reservations' vendors (built empty at creation).
    DataSet &cdsBranchRemarks() { return remarkDataSet(m_cdsBranchRemarks, "cdsBranchRemarks"); }
    DataSet &cdsAgentRemarks() { return remarkDataSet(m_cdsAgentRemarks, "cdsAgentRemarks"); }
    DataSet &cdsVendorRemarks() { return remarkDataSet(m_cdsVendorRemarks, "cdsVendorRemarks"); }
    DataSet &cdsClientRemarks() { return remarkDataSet(m_cdsClientRemarks, "cdsClientRemarks"); }
    /**
     * Empties the four remark datasets, then fills `InvSettings` and the
     * branch remarks from branch `BranchNo`, and the agent's, the client's
     * and the reservations' vendors' remarks, for the document kind
     * `SetupInd` (0 invoice, 1 itinerary, 2 trip statement, 6 proposal).
     */
    void GetReportDefaults(int SetupInd, qint64 BranchNo, qint64 AgentNo, qint64 ClientProfileNo,
                           TResInvSettings &InvSettings);
    /// The reservations' different VENDOR_LINKNO values in reservation order.
    QList<qint64> GetResVendorNos();

    // (end of travelers, reminders, attachment files, payment selection)

    // --- PNR writing, copies and group inventory (public) --------------------------------
    // A booking (the PNR res card model) is written traveler by traveler, then reservation by
    // reservation; nothing is saved here.
    /// Appends a name-only res card traveler for `P` and stores its key in P.PassNo.
    void WritePNRPassengers(struct TPnrPassenger &P);
    /// Gives each passenger the key of the first res card traveler of its name (any case); others keep theirs.
    void AssignPassengerNumber(class TPnrPassengerList &P);
    /// Writes the value of user-defined field `ResCardMFCatNo` of the res card; the row stays in edit state.
    void WritePNRUdid(int ResCardMFCatNo, const struct TPnrUdid &U);
    /**
     * With `OverwriteRes`, looks for the reservation the booking rewrites (same
     * vendor, travel category, confirmation number and record locator, and no
     * group-inventory link): found, it sets R.IsReservationExisted and R.Bookmark
     * and stays on it; else the cursor goes back to the reservation current before.
     */
    void CheckPNRReservationExist(struct TPnrReservation &R, bool OverwriteRes);
    /**
     * Writes reservation `R` with its travelers, itemized amounts and providers
     * into the reservation at R.Bookmark (when R.IsReservationExisted or
     * `FromResvtn`) or into a new one, and answers whether a new one was
     * appended. `P` carries the res card traveler keys; `DefResPass` puts
     * every passenger on the reservation; `TWBooking` marks a new reservation as
     * made by a supplier connection. An invoiced reservation issued through ARC
     * keeps its amounts and travelers. `ProfileNo` is not read.
     */
    bool WritePNRReservation(struct TPnrReservation &R, class TPnrPassengerList &P, int ProfileNo, bool DefResPass,
                             bool FromResvtn, bool TWBooking, class TdmNewRescardDefaultClient &dmNewRescardDefaults);
    /// Writes the current reservation row (in insert or edit state) as a cancelled reservation and posts it.
    void UpdateVAXStatus(qint64 RescardNo, qint64 ResvtnNo, qint64 VendorNo, const QString &VendorName,
                         const QDateTime &ResDate);
    /// The rate of tax on commission (hundredths of a percent): the agency's rate on first use, then the last set.
    int GetDefaultCommGSTRate();
    /// Sets the default rate for `R` by the Canadian regional rule.
    void CalcDefaultCommGSTRate(const struct TPnrReservation &R);
    /// The regional tax look-ups of the Canadian rule (not owned; null: no regional rate).
    void SetGstRegionRates(const class GstRegionRates *rates) { m_gstRegionRates = rates; }
    const class GstRegionRates *GstRates() const { return m_gstRegionRates; }

    // Copies. Copied rows get new temporary keys and the next sort numbers; keys, links, sort
    // numbers, travelers, traveler links, inventory links, the supplier mark and the deposit's
    // method and number are never copied.
    /**
     * Copies res card `SourceResCardNo` (its row, destinations and reservations
     * with their itemized amounts, providers, segments and user-defined values;
     * not its travelers, attachments, locator, creation date, client feedback
     * or own user-defined values) into the res card this module holds, then
     * writes the arguments into the row; a negative `BranchNo` keeps the
     * copied branch. `RescardNo` is not read.
     */
    void CopyFromRescardNo(qint64 SourceResCardNo, qint64 RescardNo, qint64 ProfileNo, int Status, qint64 BranchNo,
                           const QString &BillTo, const QString &ShipTo, const QString &ResCycle);
    /**
     * Appends a copy of reservation `CopyFromNo` of `OriginRescard` (may be this
     * module) and answers its temporary key; -1 when the origin has no such
     * reservation. From another res card whose foreign-currency tracking
     * differs from `ResTrackForeignCurr`, a multi-currency reservation with
     * itemized amounts (source tracks) or with fare details (this one tracks)
     * raises and nothing is copied.
     */
    qint64 CopyReservation(TdmRescardClient &OriginRescard, qint64 CopyFromNo, bool ResTrackForeignCurr);
    /// Refills cdsTProvPass with the current provider's travelers.
    void CopyProvPassChanges();
    /// Refills cdsTProvItin with the current provider's segments.
    void CopyProvItinChanges();
    /// Empties the group-inventory links of the current reservation and its travelers; the shares stay taken.
    void UnlinkInventory();
    /// Moves to reservation `ReservationNo` and answers whether a traveler on it is linked to group inventory.
    bool IsPassengerLinkInventory(qint64 ReservationNo);
    /**
     * Fills the current reservation (in insert or edit state, its travelers
     * given) from the positioned group-inventory detail: its columns, due
     * dates with cached reminders, shares (one per traveler for air, rail and
     * miscellaneous, else one for the reservation; -1 when none is left),
     * itemized amounts, prices for `AdultCnt` adults and `ChildCnt` children,
     * one provider with its segments and travelers. `InvCount` is the number of
     * units taken; shares are taken only of database `SyncGuidNo` (below 1: any).
     */
    void WriteInventoryToResDataSet(int AdultCnt, int ChildCnt, int InvCount, class GroupInventorySource &dmInventory,
                                    class TdmNewRescardDefaultClient &dmNewRescardDefaults, qint64 SyncGuidNo);
    // (end of PNR writing, copies and group inventory)

    // --- state kept for the editors --------------------------------------------------------
    /// The files extracted for this res card, each with its ATTACHNO; they go when the module does.
    LookupList &TempFileNames() { return m_tempFileNames; }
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
    DataSet &remarkDataSet(DataSet &dataSet, const char *name);
    RescardPrompts &prompts() const;
    RescardClientServices &services() const;
    void cacheOrCreateReminder(qint64 rescardNo, bool isNew, const QString &loginName, const QString &subject,
                               const QDateTime &date, bool &made);
    /// The file name as opened, for a tracked (upper-cased) entry.
    QString trackedFileName(const TFileTrackingList &list, int index) const;

    RescardPrompts *m_prompts = nullptr;
    RescardClientServices *m_services = nullptr;
    QList<TCachedReminder> m_cachedReminders;
    TFileTrackingList m_attachFileList;
    TFileTrackingList m_invoiceReportList;
    QHash<QString, QString> m_trackedFileNames; ///< upper-cased name -> name as opened
    DataSet m_cdsBranchRemarks;
    DataSet m_cdsAgentRemarks;
    DataSet m_cdsVendorRemarks;
    DataSet m_cdsClientRemarks;
    // (end of travelers, reminders, attachment files, payment selection, private)

    // --- PNR writing, copies and group inventory (private) -------------------------------
    bool reservationLinkedToInventory();
    int writePnrTravelers(const struct TPnrReservation &R, const class TPnrPassengerList &P, bool DefResPass,
                          bool gstFlag);
    void writePnrProvider(const struct TPnrReservation &R, const struct TPnrProvider &V,
                          const class TPnrPassengerList &P, bool DefResPass, const class TNewRescardDefaults &defaults);

    int m_defaultCommGSTRate = 0;
    bool m_defaultCommGSTRateFetched = false;
    const class GstRegionRates *m_gstRegionRates = nullptr;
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
    LookupList m_tempFileNames;
    /// The owner-only folder of the extracted copies; it goes with the module.
    std::unique_ptr<PrivateTempDir> m_attachmentCopies;
    std::unique_ptr<TDMLocalAttachmentData> m_attachBlob;
};
