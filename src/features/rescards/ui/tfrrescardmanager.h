#pragma once

#include "features/rescards/ui/tfrproffilterrescard.h"
#include "features/query/ui/managertabs.h"
#include "features/query/ui/tfrquerymanager.h"

#include <functional>
#include <optional>

class TDMBaseLocalDatasnap;
class TKSCache;
class TKSGlobalSettings;
class TLoginSecurity;

/**
 * The res card windows of the main window as the res card manager reaches
 * them; the res card screens install them (they live above this folder).
 * Without them no res card window opens from the manager.
 */
struct RescardManagerWindows
{
    /// Brings the open window of the res card forward, or opens it; failures throw.
    std::function<void(qint64 rescardNo)> open;
    /// A new res card for the profile in its window; false when none opened.
    std::function<bool(qint64 profileNo)> createNew;
    /// Releases the open window of the res card, when there is one.
    std::function<void(qint64 rescardNo)> close;
};

/// What the res card manager reads besides its connection; nothing is owned.
struct RescardManagerSources
{
    /// The logged-in user; without one nothing may be deleted.
    const TLoginSecurity *login = nullptr;
    /// CreditLimitPrompting; without them a new res card is never questioned.
    const TKSGlobalSettings *globalSettings = nullptr;
    /// The profile look-up of the level-1 profile edits; without it the cache's.
    TDMBaseLocalDatasnap *profileLookup = nullptr;

    static RescardManagerSources fromCache(TKSCache &cache);
};

/**
 * The "Res Cards" tab of the manager window: the query manager over res
 * cards with their record actions — a new res card for the profile of the
 * row in front (asking first when the profile is over its credit limit),
 * open, and delete the marked res cards (each refusal of the server shown,
 * the refused rows stay).
 */
class TfrRescardManager : public TfrQueryManager
{
    Q_OBJECT

public:
    explicit TfrRescardManager(QWidget *parent = nullptr);
    ~TfrRescardManager() override;

    inline static const QString CreditLimitQuestion =
        QStringLiteral("This profile has exceeded their credit limit.\r\nContinue?");

    /// Installed by the res card screens; empty: none.
    static void SetRescardWindows(RescardManagerWindows windows);
    static const RescardManagerWindows &RescardWindows();

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const RescardManagerSources &sources);

    /// The manager window's Res Cards tab over `sources` (a frame given no login reads the cache's, when there is one).
    static QueryManagerTab Tab(const RescardManagerSources &sources);
    /// Registers the Res Cards tab over the application cache with the manager window (ManagerTabs).
    static void RegisterTab();
    static void UnregisterTab();

    TManager Manager() const override { return TManager::mResCard; }
    int GetViewManagerID() const override { return 2; }
    int DataSetCode() const override { return 2; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    TTabLevel TabLevelOfDialogID(int dialogID) override;

    /// The "Res Card" command: a new res card for the profile of the front manager's row.
    void NewRescard() { AddRecord(-1, CurrentDataSet()); }
    /// A new res card for the profile, after the credit-limit question; true when its window opened.
    bool CreateRescardForProfile(qint64 profileNo);
    /// The limit is above 0 and the open balance is above it (both whole hundredths).
    static bool CreditLimitExceeded(qint64 creditLimit, qint64 openBalance);

protected:
    void Translate() override;
    void InitControls() override;
    void CloseRecordForm(qint64 recordNo) override;
    QString GetColumnsRegPath() override;
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override;
    TfmBaseQueryL2 *CreateQueryFormLevel2() override;
    TfmBaseQueryL3 *CreateQueryFormLevel3() override;
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override;
    void InitManagerDM(TdmManagerClient &dm) override;
    QString GetKeyFieldName() override { return QStringLiteral("RESCARDNO"); }
    QString GetColumnsCaption() override { return QStringLiteral("Res Card Columns"); }
    void LinkQueryFrameLevel1() override;
    bool CanRunLevel1Query() override;
    void AddRecord(int typeID, DataSet *dataset) override;
    void ModifyRecord(DataSet *dataset) override;
    void DeleteRecord() override;

private:
    const TLoginSecurity *login() const;
    /// The lists of the level-2 and level-3 res card tabs when the frame was given a look-up; else none.
    std::optional<ResCardFilterSources> resCardSources() const;
    /// Empties the level-1 profile edits that show a text without a chosen profile.
    void dropUnresolvedProfiles();

    RescardManagerSources m_sources;
    bool m_sourcesSet = false;
};
