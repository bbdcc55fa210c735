#pragma once

#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/newtravelerinfo.h"
#include "features/profiles/client/travelerrows.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/ui/travelerlisttabs.h"
#include "features/profiles/ui/tfrbasepreferences.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class QPushButton;
class QTabWidget;
class QTimer;
class THyperControler;
class TKSCache;
class TKSGlobalSettings;
class TdmProfileClient;
class TdmSelectProfileClient;
class TdmTravelerClone;
class TfmProfileDSP;
class TfrTravelerAddressTab;
class TfrTravelerAdvancedTab;
class TfrTravelerCards;
class TfrTravelerGeneralTab;
class TfrTravelerHeader;
class TfrTravelerCommunications;
class TfrTravPreferences;
class TfrTravelerListView;
class TfrTravelerPNRs;
class TfrTravelerProfiles;

/// What the traveler window reads besides the profile: lists, rules and the agency's codes. None is owned.
struct TravelerFormSources
{
    /// The rules, courtesy titles, place lists, zip look-up, GDS pseudo-city codes and capitalisation switches.
    GeneralTabSources general;
    QStringList relationships;
    QStringList positions;
    QStringList countries;
    QStringList issueCities;
    bool displayAssociateId = false;
    TFieldFormatSettings travelerIDFormat;
    /// The user's default country and area codes where set, else the agency's.
    QString countryCode;
    QString areaCode;
    /// The agency's default marketing permissions; null: "N".
    const TKSGlobalSettings *agency = nullptr;
    /// The lists and the vendor search of the Travel Preferences tab.
    TravelPrefSources travelPrefs;
    /// The user-defined list editor the list captions open (not owned); null: plain captions.
    THyperControler *listController = nullptr;
    /// A list read again after its editor closed, by list number; empty: the lists stay.
    std::function<QStringList(int list)> reloadList;

    static TravelerFormSources fromCache(TKSCache &cache);
};

/**
 * The window in which one traveler (a contact under vendor, service
 * provider, agent and other profiles) of an open profile window is added or
 * edited. It edits the profile window's rows through cloned cursors and
 * writes nothing itself: OK hands the traveler back (its communications and
 * cards join the profile's lists, the profile window is marked changed) and
 * the profile's save stores it; No to the close question returns the
 * profile's travelers to where they were when the window opened.
 */
class TfmTravelerDSP : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    enum GotoSection { gsNone = 0, gsCommunications = 1, gsCards = 2 };

    TfmTravelerDSP(QMdiArea *mdiArea = nullptr, QMenu *windowsMenu = nullptr);
    ~TfmTravelerDSP() override;

    /// Where every new window reads its lists from (installed once the cache is up).
    static void SetSourcesProvider(std::function<TravelerFormSources()> provider);
    void SetSources(const TravelerFormSources &sources);

    void ShowNewRecord(TdmProfileClient *dmProfileData, qint64 CopyFromNo, std::unique_ptr<NewTravelerInfo> info);
    void LoadFromDataSet(TdmProfileClient *dmProfileData);

    TfmProfileDSP *ProfileForm() const;
    void SetProfileForm(TfmProfileDSP *form);
    TdmProfileClient *ProfileData() const { return m_profileData; }
    TdmTravelerClone *dmTravelerClone() const { return m_clone.get(); }
    qint64 ProfileNo() const;
    qint64 ParentRecordNo() const { return ProfileNo(); }
    /// Moves the traveler clone onto the edited traveler; a new traveler's clone stays where it is.
    void ScrollToTravelerRecord();
    /// A new descriptor of the edited traveler with the names typed.
    std::unique_ptr<TPassengerInfo> GetCCPassInfoItem() const;
    void DupeSearchCriteraHasChanged() { m_dupeSearchCriteraHasChanged = true; }
    bool DupeSearchCriteraChanged() const { return m_dupeSearchCriteraHasChanged; }
    bool ScanForDupes() const { return m_scanForDupes; }
    DataSet *AssociatedProfilesDataSet() const;
    bool CommChanged = false;
    int GoToChildNoOnShow() const { return m_goToChildNoOnShow; }
    void SetGoToChildNoOnShow(int value) { m_goToChildNoOnShow = value; }
    qint64 ChildNoToGoToOnShow() const { return m_childNoToGoToOnShow; }
    void SetChildNoToGoToOnShow(qint64 value) { m_childNoToGoToOnShow = value; }

    /// Hands the traveler back to the profile window and closes; false keeps the window open.
    bool SaveAndClose();
    /// The window is closing: it no longer counts as the traveler's open editor.
    bool IsClosing() const { return m_closing; }
    /**
     * Similar travelers through the traveler search (QuickEntryTravelerSearch);
     * true when the search window was shown. A chosen traveler reloads the
     * window as a copy of it, the typed values filling its empty fields.
     */
    bool CheckDuplicateTravelers();

    // Header
    void LoadDetailsHeader();
    void LoadCommHeader();
    void LoadAssociatedProfilesHeader();
    void LoadAddressHeader();
    void UpdateAge();
    void UpdateBirthdayImage();
    void UpdateExpireImage();
    void ArrangeHeaderPanels();
    /// A header line or indicator was clicked: `group` "comm", "ap", "aptitle", "details", "address", "expire", "birthday".
    void HeaderItemClick(const QString &group, int line);
    /// PROFILETYPE_LINKCODE, except "S" for a vendor flagged service provider only.
    QString GetProfileTypeCode() const;
    /// "Traveler" under leisure and corporate profiles, else "Contact".
    QString RecordWord() const;

    // Writers into the traveler row (or another dataset with the same columns)
    void WritePassengerFields(DataSet &rows);
    void WriteProfileLinkFields(DataSet &rows);
    void WriteAddressFields(DataSet &rows);
    /// The first primary communication of each type keeps the flag.
    void EnforceSinglePrimaryCommunication();
    /// A primary edited traveler clears the others; else only the first primary traveler keeps the flag.
    void EnforceSinglePrimaryTraveler();

    bool ProcessMandatoryFields() override;
    bool FormCloseQuery() override;
    /// The list editor of list `list` closed: its combos read the list again.
    void MasterReturn(int list);

    QTabWidget *pcTraveller = nullptr;
    QWidget *tabGeneral = nullptr;
    QWidget *tabAddress = nullptr;
    QWidget *tabAdvancedPassInfo = nullptr;
    QWidget *tabTravelPrefs = nullptr;
    QWidget *tabAssocProfiles = nullptr;
    QWidget *tabPNRRemarks = nullptr;
    QWidget *tabCommunications = nullptr;
    QWidget *tabCCFF = nullptr;

    TfrTravelerHeader *Header() const { return m_header; }
    TfrTravelerGeneralTab *General() const { return m_general; }
    TfrTravelerAddressTab *Address() const { return m_address; }
    TfrTravelerAdvancedTab *Advanced() const { return m_advanced; }

    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    TfrTravelerCommunications *CommunicationsFrame() const { return m_lists->communications; }
    TfrTravPreferences *TravelPreferencesFrame() const { return m_lists->travelPrefs; }
    TfrTravelerProfiles *ProfilesFrame() const { return m_lists->profiles; }
    TfrTravelerPNRs *PNRsFrame() const { return m_lists->pnrs; }
    TfrTravelerCards *CardsFrame() const { return m_lists->cards; }

protected:
    void ClearForm() override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;
    QString GetFormStateRegKey() override;
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return m_recordNo; }
    void SetRecordNo(qint64 recordNo) override { m_recordNo = recordNo; }
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return -1; }
    bool DoSaveRecord() override { return SaveAndClose(); }
    void DoAssignFieldValues() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void buildTabs();
    void buildButtons();
    void connectChanges();
    void LoadTraveler(TdmProfileClient *dmProfileData, bool IsNew, DataSet *DefaultsDataSet,
                      std::unique_ptr<NewTravelerInfo> info, qint64 CopyFromNo);
    void TakeSavePoints();
    void RestoreSavePoints();
    void ArrangeForProfileType();
    void SetTypeCaptions();
    void DefaultWithProfFields();
    void loadLists();
    void openChildOnShow();
    bool fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty);
    bool travelerIDPasses();
    void travelerIDChanged();
    void zipChanged();
    void changed();
    void addrChanged();
    void detailsChanged();
    void birthChanged();
    void namesChanged();
    void updateButtons();
    void updateButtonsFor(bool changed);
    void showTab(QWidget *tab);

    TravelerFormSources m_sources;
    TdmProfileClient *m_profileData = nullptr;
    QPointer<TfmProfileDSP> m_profileForm;
    std::unique_ptr<TdmTravelerClone> m_clone;
    std::unique_ptr<TdmSelectProfileClient> m_selectAssocProf;
    TfrTravelerHeader *m_header = nullptr;
    TfrTravelerGeneralTab *m_general = nullptr;
    TfrTravelerAddressTab *m_address = nullptr;
    TfrTravelerAdvancedTab *m_advanced = nullptr;
    std::unique_ptr<TravelerListTabs> m_lists;
    QTimer *m_tmResize = nullptr;
    QString m_profTitle;
    qint64 m_recordNo = -1;
    qint64 m_childNoToGoToOnShow = -1;
    int m_goToChildNoOnShow = gsNone;
    TravelerSavePoints m_savePoints;
    bool m_isNewRecord = false;
    bool m_scanForDupes = false;
    bool m_dupeSearchCriteraHasChanged = false;
    bool m_closing = false;
};

/// Makes profile windows open their travelers in TfmTravelerDSP, with lists from the cache;
/// `exportCommandEnabled` tells whether the main window's Export command is enabled.
void RegisterTravelerEditor(TKSCache &cache, std::function<bool()> exportCommandEnabled = {});
