#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/profiles/server/dupechecktypes.h"
#include "features/profiles/server/tdupecheckparams.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TdmProfileDupeCheckServer;

/// Where the profiles of a manager result set come from, for a duplicate search over that set.
struct TDupeSearchScope
{
    /// The set's statement (in process).
    QString SQL;
    /// The profile manager level (1-3) that made the set, and its filter streams (through the application server).
    int Level = 0;
    QList<QByteArray> Streams;
};

/**
 * The client side of the duplicate profile search and merge. It runs a search
 * (the whole database, or the profiles of a manager result set), keeps the
 * groups found in its main dataset ordered by group and name, keeps the master
 * chosen for each group (MasterGroups, indexed by group number), checks a merge
 * before it runs, merges one row or every row into its group's master, and
 * tidies the groups after rows went away.
 *
 * In process the module sets its own server module's search fields and opens
 * it; through the application server it calls the served search, with a
 * manager set sent as its level and filter streams (ScopeOfDataset). Verifying
 * a master and merging are served methods on both paths.
 *
 * Walks over the main dataset keep the user's place unless an operation says
 * otherwise, and disable the set's controls only when they were enabled.
 */
class TdmProfileDupeCheckClient : public TDMBaseLocalDSProvider
{
public:
    /// The text of agency setting 2070 (the GDS profile pseudo-city list); empty when not set.
    using SettingSource = std::function<QString()>;
    /// The statement, or the level and streams, that made a manager result set.
    using DatasetScopeSource = std::function<TDupeSearchScope(const DataSet &dataSet)>;

    explicit TdmProfileDupeCheckClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmProfileDupeCheckClient() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileDupeCheckClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmProfileDupeCheckServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void SetPseudoCityListSource(SettingSource source) { m_pseudoCityList = std::move(source); }
    void SetScopeOfDataset(DatasetScopeSource source) { m_scopeOfDataset = std::move(source); }

    /// One entry per group number (entry 0 belongs to no group).
    const QList<TMasterGroup> &MasterGroups() const { return m_masterGroups; }
    /// The server module's stream of the last options; null off the in-process path.
    QByteArray *DupeCheckFile() const;

    /// The server module's SQL text of the main dataset in process (the search builds its rows: none); empty otherwise.
    QString GetSQL(const DataSet &dataSet);

    /// The search over the whole database.
    void ActivateDupeSearch(const TDupeCheckParams &DupeParams);
    /// The search over the profiles of `DataSet` (a manager result set), or the whole database when null.
    void DupeSearchFromDataset(DataSet *DataSet, const TDupeCheckParams &DupeParams);

    /// The set has rows and the current row is not its group's master.
    bool CanBeMasterRecord();
    /// Makes the current row its group's master, then checks that the profile still exists.
    void SetAsMasterRecord();
    /// Forgets every master, or only the current row's group's.
    void ResetMasterRecord(bool allgroups);
    /// The checks before merging the current row; true when ErrorMsg stays empty.
    bool CanMergeToMasterRecord(QString &ErrorMsg, const TDupeCheckParams &DupeParams);
    /// False when both profiles carry a GDS unique profile ID (with the pseudo-city list set).
    bool AreProfilesSPValid(qint64 ProfileNo1, qint64 ProfileNo2);
    /// Chooses a master in every group by date: 0/1 earliest/latest creation, 2/3 earliest/latest change.
    void AutoSetMasters(int AutoSetOption, const TDupeCheckParams &DupeParams);
    /// Moves to the master of the first group holding a row of a type its master cannot take.
    bool GotoInvalidMassMergeGroup(const TDupeCheckParams &DupeParams);
    /// Finds groups holding two or more GDS unique profiles; their numbers (at most five, then "...").
    bool GotoInvalidSPMassMergeGroup(QString &BadProfileNos);
    /// The profiles (masters included) and the masters of the groups that have a master.
    void GetMergeAllAffected(int &profiles, int &masters) const;
    /// The distinct master types of all groups, each once, in group order.
    QString GetMasterProfileTypes() const;
    QString GetMasterProfileType();
    qint64 GetMasterProfileNoByGroupNo(int GroupNo) const;
    QString GetMasterProfileTypeByGroupNo(int GroupNo) const;
    /// Merges the current row, or every row that is not a master and has one, into its group's master.
    void MergeToMasterRecord(bool massmerge, const TMergeSection &MergeSection);
    /// Removes every group left with one row.
    void RemoveInvalidGroups();
    /// Renumbers the groups without gaps; each master entry moves with its group.
    void ValidateGroupNos();

    /// True when the pseudo-city list is set and some row has a PCC.
    bool HasTeskarPCC();

private:
    class Walk;

    TdmProfileDupeCheckServer *localDupeServer() const;
    void runSearch(DataSet *dataSet, const TDupeCheckParams &DupeParams, const TDupeSearchScope &scope);
    int remoteSearch(DataSet *dataSet, const TDupeCheckParams &DupeParams, const TDupeSearchScope &scope);
    void setUpDisplay(DataSet &main);
    QString pseudoCityList() const;

    void ResetMasterGroup(int GroupNo);
    void InitMasterGroups(int HighGroupNo);
    TMasterGroup &entryOf(int GroupNo);
    TMasterGroup entryAt(int GroupNo) const;
    void GotoGroup(int GroupNo);
    void makeMaster(int GroupNo, DataSet &row);
    /// Raises "MASTER Profile no longer exists." when the profile is gone.
    void VerifyMasterExists(qint64 MasterProfileNo);
    /// Merges the current row into its group's master; true when its row left the result set.
    bool MergeCurrentRow(const TMergeSection &MergeSection);

    QList<TMasterGroup> m_masterGroups;
    SettingSource m_pseudoCityList;
    DatasetScopeSource m_scopeOfDataset;
};
