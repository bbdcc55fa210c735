#pragma once

#include "features/profiles/client/profiletravelerrows.h"

#include "client/tdmbaselocaldseditprovider.h"
#include "features/profiles/client/profilemarketingchecklist.h"
#include "data/dataset/dataset.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "util/lookuplist.h"
#include "util/shellopen.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class LookupList;
class QObject;
class ProfileClientServices;
class TKSGlobalSettings;

/**
 * The editing model of one profile: the profile row (the provider base's
 * main dataset) with cursors bound to all of its nested levels, the
 * defaults every new row receives, running sort numbers for cards,
 * communications and remarks, and the combined card and communication lists
 * that show every traveler's rows (as copies the server does not store)
 * after the profile's own.
 *
 * Usage: LoadProfile(key, logView) or NewProfile(type), edit the cursors,
 * ApplyProfileUpdates(). Loading again discards unsaved changes.
 *
 * It reaches the profile server module on the module's path, as the older
 * profile module does; it is not entered in the class registry. Used from
 * its owner's thread.
 */
class TdmProfileClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmProfileClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmProfileClient() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileClient"); }
    QString GetServerModuleName() const override { return QStringLiteral("TdmServerProfile"); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerProfileClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The agency's defaults, the user and the look-ups around the model; not owned, may be null.
    void SetServices(ProfileClientServices *services) { m_services = services; }
    ProfileClientServices *Services() const { return m_services; }
    /// The agency settings with the record clipboard that deleting a traveler clears; not owned, may be null.
    void SetGlobalSettings(TKSGlobalSettings *settings) { m_globalSettings = settings; }

    // --- the cursors ------------------------------------------------------------------------
    DataSet &dsPassenger() { return m_dsPassenger; }
    DataSet &dsPassCommun() { return m_dsPassCommun; }
    DataSet &dsPassCCFF() { return m_dsPassCCFF; }
    DataSet &dsPassVendorPrefs() { return m_dsPassVendorPrefs; }
    DataSet &dsPassPNR() { return m_dsPassPNR; }
    /// The profile's cards, then copies of every traveler's cards.
    DataSet &dsProfileCCFF() { return m_dsProfileCCFF; }
    /// The profile's communications, then copies of every traveler's communications by group.
    DataSet &dsProfileCommun() { return m_dsProfileCommun; }
    DataSet &dsMarketing() { return m_dsMarketing; }
    DataSet &dsZRDMarketing() { return m_dsZRDMarketing; }
    DataSet &dsProfTravelCats() { return m_dsProfTravelCats; }
    DataSet &dsAttachments() { return m_dsAttachments; }
    DataSet &dsAddress() { return m_dsAddress; }
    DataSet &dsAddrInstance() { return m_dsAddrInstance; }
    DataSet &dsSpecialDates() { return m_dsSpecialDates; }
    DataSet &dsTidewire() { return m_dsTidewire; }
    DataSet &dsMoreFields() { return m_dsMoreFields; }
    DataSet &dsProfilePNR() { return m_dsProfilePNR; }
    DataSet &dsProviders() { return m_dsProviders; }
    DataSet &dsResRemarks() { return m_dsResRemarks; }
    DataSet &dsResRemIns() { return m_dsResRemIns; }

    /// Second cursors on the travelers and the combined lists, made on first use and dropped by every load.
    DataSet &dsPassengerCLONE();
    DataSet &dsProfileCommCLONE();
    DataSet &dsProfileCCFFCLONE();

    // --- loading, new profiles and saving ------------------------------------------------
    /**
     * Loads profile `RecNo`, or starts a new one for NewTempRecNo (-1) or
     * NewGeneratorRecNo (-2) (the main row then stays in insert state, its
     * key column left to the caller), binds every cursor and builds the
     * combined lists; answers the key. `LogView` asks the server to log the
     * view.
     */
    qint64 LoadProfile(qint64 RecNo, bool LogView);
    /**
     * Starts a new profile of `aProfileType` with a generator key and its
     * defaults (the interface ID is the profile number when the agency
     * numbers them so); answers the key. The main row stays in insert state.
     */
    qint64 NewProfile(const QString &aProfileType);
    /**
     * Saves every pending change of the profile in one apply. A failure
     * raises "Error Saving Profile: <the server's reason>" and keeps the
     * changes pending; it is not sent again.
     */
    void ApplyProfileUpdates();
    /// Deletes the profile with its dependent rows on the server (rights and references checked there).
    void DeleteProfile(qint64 recno);

    // --- questions answered by the server ------------------------------------------------------
    bool CheckInterfaceIDExists(const QString &ID, const QString &ProfType, qint64 ProfNo);
    bool IsPassengerLinkedToRescardPassengers(qint64 PassengerNo);
    bool ProfileHasSingleLinkSPTravelers(qint64 ProfileNo);
    /// Asked once per loaded profile, whatever `ProfileNo` later calls pass.
    qint64 GetProfileOpenBalance(qint64 ProfileNo);
    /// Asked once per loaded profile, like the open balance.
    qint64 GetProfileCreditLimit(qint64 ProfileNo);
    /// Asked on every call.
    qint64 GetProfileUnappliedBalance(qint64 ProfileNo);
    /// Whether any booking names the vendor profile (the travel history asked for one row).
    bool IsVendorLinkedToBookings(qint64 ProfNo);
    /// The loaded profile's type code, with "I" answered as "L".
    QString GetProfType();

    // --- counters -----------------------------------------------------------------------------
    int MaxCommunicationSortNo() const { return m_maxCommunicationSortNo; }
    int MaxCCFFSortNo() const { return m_maxCCFFSortNo; }
    int MaxItinInvRemarksSortNo() const { return m_maxItinInvRemarksSortNo; }
    /// The group number the communications of the last non-primary traveler got in the combined list.
    int AllCommExtraSortNo() const { return m_allCommExtraSortNo; }
    /// The key given to the traveler inserted last; -1 after a load.
    qint64 PassNo() const { return m_passNo; }

    // --- travelers, cards and communications (see ProfileTravelerRows) ------------------------
    ProfileTravelerRows &Travelers() { return *m_travelers; }
    void RestoreCurrentTraveler(qint64 PassengerNo) { m_travelers->RestoreCurrentTraveler(PassengerNo); }
    qint64 PassengerNoOfPrimaryPassenger() { return m_travelers->PassengerNoOfPrimaryPassenger(); }
    bool GetPrimaryTraveler(qint64 &PassengerNo, QString &TravelerName)
    {
        return m_travelers->GetPrimaryTraveler(PassengerNo, TravelerName);
    }
    int GetNextTravelerSortNo() { return m_travelers->GetNextTravelerSortNo(); }
    void FixPassengerSortNos() { m_travelers->FixPassengerSortNos(); }
    void ClearTravelerSortNos() { m_travelers->ClearTravelerSortNos(); }
    void ChangePassSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo)
    {
        m_travelers->ChangePassSortNos(FromRecNo, FromSortNo, ToRecNo, ToSortNo);
    }
    void SaveNewTraveler(const QString &ProfType, const QString &CourtesyTitle, const QString &FirstName,
                         const QString &LastName, const QString &MiddleInit, bool IsPrimary)
    {
        m_travelers->SaveNewTraveler(ProfType, CourtesyTitle, FirstName, LastName, MiddleInit, IsPrimary);
    }
    qint64 CopyPassenger(TdmProfileClient &OriginDM, qint64 CopyFromNo)
    {
        return m_travelers->CopyPassenger(OriginDM, CopyFromNo);
    }
    bool DeleteSelectedTraveler() { return m_travelers->DeleteSelectedTraveler(); }
    bool IsTravelerLinkedToMultipleProfiles(qint64 PassengerNo)
    {
        return m_travelers->IsTravelerLinkedToMultipleProfiles(PassengerNo);
    }
    int GetNumberOfProfilesLinkedToPassenger(qint64 PassengerNo)
    {
        return m_travelers->GetNumberOfProfilesLinkedToPassenger(PassengerNo);
    }
    DataSet *GetCCDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CCNo)
    {
        return m_travelers->GetCCDataSetByParentInfo(ParentTable, ParentRecNo, CCNo);
    }
    DataSet *GetCommDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CommNo)
    {
        return m_travelers->GetCommDataSetByParentInfo(ParentTable, ParentRecNo, CommNo);
    }
    bool DeleteCard(qint64 recno) { return m_travelers->DeleteCard(recno); }
    bool DeleteComm(qint64 recno) { return m_travelers->DeleteComm(recno); }
    void ChangeCommSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo)
    {
        m_travelers->ChangeCommSortNos(FromRecNo, FromSortNo, ToRecNo, ToSortNo);
    }
    QString GetProfilePrimaryCommValue(int CommType) { return m_travelers->GetProfilePrimaryCommValue(CommType); }
    QString GetCommDesc(int i) { return m_travelers->GetCommDesc(i); }
    QString GetCommValue(int i) { return m_travelers->GetCommValue(i); }
    QString GetCommType(int i) { return m_travelers->GetCommType(i); }
    /**
     * The whole number of stored card `CCNo` of profile `ProfileNo`, from the
     * server, which refuses it to a login that sees card numbers masked and
     * logs every answer. Loaded profiles never carry whole numbers.
     */
    QString ViewCardNumber(qint64 ProfileNo, qint64 CCNo);

    // --- addresses -------------------------------------------------------------------------------
    using AddressItems = std::vector<std::unique_ptr<MailingLabelFuncs::TAddressItem>>;
    /// One item per address with its types and seasonal months; rebuilt by LoadAddressList.
    const AddressItems &AddressList() const { return m_addressList; }
    void LoadAddressList();
    /// The first item with that number, or null.
    MailingLabelFuncs::TAddressItem *GetAddressItemByAddressNo(qint64 AddressNo);
    /// Writes the seven address texts of an edited item back into its row when one of them changed.
    void SaveAddressItemToDataSet(const MailingLabelFuncs::TAddressItem &ai);
    /// The seasonal address of `today`'s month, else the primary address, else -1.
    qint64 SelectInitialAddressNo(const QDate &today = QDate::currentDate());
    /// Whether an address has the primary type.
    bool CheckHavePrimaryAddr();

    // --- marketing codes ---------------------------------------------------------------------------
    /// The agency's codes with the profile's ticks; made on first use.
    ProfileMarketingCheckList &MarketingList();
    /// Brings dsMarketing in line with the ticks of MarketingList.
    void SendValuesToMarketingFields();

    // --- remarks and special dates -------------------------------------------------------------
    /// Moves the current remark one place up; true when it moved.
    bool MoveUpRemSortNo();
    /// Moves the current remark one place down; answers true, moved or not.
    bool MoveDownRemSortNo();
    /// The i-th special date (1-based; the cursor stays there) as "Jul 04, 1999".
    QString GetSpecialDate(int i);
    /// The i-th special date's type from `SpecialDateTypesItemList` (texts with type numbers), else its description.
    QString GetSpecialDateType(int i, const LookupList &SpecialDateTypesItemList);

    // --- changes over many profiles (in-process only) -------------------------------------------
    void ReplaceGroup(const QList<qint64> &RecNoList, const QString &OldGroup, const QString &NewGroup,
                      int &ProfilesSkipped);
    void AddRemoveGroups(const QList<qint64> &RecNoList, const QString &GroupsToAdd, const QString &GroupsToRemove,
                         int &ProfilesSkipped);
    void AddRemoveMarketingCodes(const QList<qint64> &RecNoList, const QList<qint64> &CodesToAdd,
                                 const QList<qint64> &CodesToRemove, int &ProfilesSkipped);

    // --- attachment files opened from the profile ------------------------------------------
    /// Opens the file with its program and tracks it with attachment `RecordID`; esAlreadyOpen while still open.
    TExecuteStatus ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle);
    /// The local copies of attachments opened or last stored, each with its ATTACHNO as object.
    LookupList &TempFileNames() { return m_tempFileNames; }
    /// Whether a tracked file is still open in its program.
    bool AnyAttachmentsOpen() const;
    /// Whether a tracked file that still exists was changed since it was opened or last read back.
    bool AnyAttachmentsChanged() const;
    /// Reads every changed tracked file back into its attachment row, once per change.
    void UpdateModifiedAttachments();
    /// When each tracked file was last read back, in tracking order.
    QList<QDateTime> AttachmentReadMarks() const;
    /// Puts back marks taken before a save that then failed, so that the next save reads those files again.
    void RestoreAttachmentReadMarks(const QList<QDateTime> &marks);
    /**
     * Rewrites attachment `Info.RecordID` from the file, with its content when
     * the file is newer than the row or differs in size; false when the file
     * is gone. Raises "Attachment file not found saved to drive. ATTACHNO=<n>"
     * when no row has that number.
     */
    bool UpdateAttachmentFromFile(const TFileInfoRec &Info);

private:
    void installHandlers();
    void passengersOpened();
    void travelerDeleting();
    void addressDeleting();
    void travelerCommPosted();
    void addressInserted();
    void marketingOpened();
    bool moveRemark(bool up);
    /// Moves the special dates to the i-th row.
    bool toSpecialDate(int i);
    QString trackedFileName(int index) const;
    /// PROFILENO of the main row; 0 when there is no profile.
    qint64 profileNo();
    void dropClones();
    DataSet &clone(std::unique_ptr<DataSet> &clone, DataSet &source);

    ProfileClientServices *m_services = nullptr;
    std::unique_ptr<ProfileTravelerRows> m_travelers;
    TKSGlobalSettings *m_globalSettings = nullptr;

    DataSet m_dsPassenger;
    DataSet m_dsPassCommun;
    DataSet m_dsPassCCFF;
    DataSet m_dsPassVendorPrefs;
    DataSet m_dsPassPNR;
    DataSet m_dsProfileCCFF;
    DataSet m_dsProfileCommun;
    DataSet m_dsMarketing;
    DataSet m_dsZRDMarketing;
    DataSet m_dsProfTravelCats;
    DataSet m_dsAttachments;
    DataSet m_dsAddress;
    DataSet m_dsAddrInstance;
    DataSet m_dsSpecialDates;
    DataSet m_dsTidewire;
    DataSet m_dsMoreFields;
    DataSet m_dsProfilePNR;
    DataSet m_dsProviders;
    DataSet m_dsResRemarks;
    DataSet m_dsResRemIns;

    std::unique_ptr<DataSet> m_dsPassengerCLONE;
    std::unique_ptr<DataSet> m_dsProfileCommCLONE;
    std::unique_ptr<DataSet> m_dsProfileCCFFCLONE;

    qint64 m_passNo = -1;
    int m_maxCommunicationSortNo = 0;
    int m_maxCCFFSortNo = 0;
    int m_maxItinInvRemarksSortNo = 0;
    int m_allCommExtraSortNo = 2;
    bool m_openBalanceFetched = false;
    qint64 m_openBalance = 0;
    bool m_creditLimitFetched = false;
    qint64 m_creditLimit = 0;
    AddressItems m_addressList;
    TFileTrackingList m_attachFileList;
    LookupList m_tempFileNames;
    /// Tracked files by their upper-case name, as they were opened.
    QHash<QString, QString> m_trackedFileNames;
    std::unique_ptr<ProfileMarketingCheckList> m_marketingList;
};
