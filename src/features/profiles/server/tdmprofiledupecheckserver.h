#pragma once

#include "features/profiles/server/dupechecksql.h"
#include "features/profiles/server/dupechecktypes.h"
#include "features/profiles/server/tdupecheckparams.h"
#include "server/serverquery.h"
#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TBaseDatabaseDataModule;
class TdmServerProfile;

/**
 * The duplicate profile search. The match keys occurring more than once come
 * from one group statement over SELECTPROFILEDUPE (the whole agency, or the
 * rows of the profile manager's current query merged in); each key's
 * profiles from a member statement. Every profile found gets its group's
 * number; a key left with one profile gives its number back.
 *
 * The session's agency bounds every statement, and its login's agent and
 * branch limits hold for a Velor login. A level scope sent from another
 * workstation carries the level and its filter streams, never SQL: the
 * statement is rebuilt here by the profile manager's server module (given
 * as a LevelStatementSource by the folder that has it).
 */
class TdmProfileDupeCheckServer : public TdmBaseDSProvider
{
public:
    /// Builds the statement of profile manager level 1, 2 or 3 from its filter streams, under the session's rights.
    using LevelStatementSource =
        std::function<QStringList(TBaseDatabaseDataModule &session, int level, const QList<QByteArray> &streams)>;

    TdmProfileDupeCheckServer();
    ~TdmProfileDupeCheckServer() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileDupeCheckServer"); }

    void SetLevelStatementSource(LevelStatementSource source) { m_levelSource = std::move(source); }

    // The column-catalogue prefixes the statements are written with.
    const QString PDPFX;
    const QString ADPFX;
    const QString AIDPFX;
    const QString PHDPFX;
    const QString EMDPFX;

    TDupeCheckParams &DupeParams() { return m_dupeParams; }
    /// The current manager query's statement; empty for the whole database.
    const QStringList &CurrentSQL() const { return m_currentSQL; }
    void SetCurrentSQL(const QStringList &sql) { m_currentSQL = sql; }
    /// The current manager result set, walked in one-group mode when it has every result column.
    DataSet *CurrentQuery() const { return m_currentQuery; }
    void SetCurrentQuery(DataSet *dataset) { m_currentQuery = dataset; }
    bool OneGroupMode() const { return m_oneGroupMode; }
    void SetOneGroupMode(bool on) { m_oneGroupMode = on; }
    int NumberOfGroups() const { return m_numberOfGroups; }
    /// The last options of the options dialog, kept while the module lives.
    QByteArray &DupeCheckFile() { return m_dupeCheckFile; }

    /// The result record's shape.
    static void AddResultFieldDefs(FieldDefs &fieldDefs);

    /// Runs the search with the module's settings into `result` (opened with the result shape when closed).
    void Search(DataSet &result);
    /// The SQL text of the group or member statement's rows; empty for any other dataset.
    QString GetSQL(const DataSet &dataset);

    /**
     * The served search: `Params` the parameters as JSON, `Level` 0 for the
     * whole database or the profile manager's level 1-3 with its filter
     * streams (`Streams`, a JSON array of base64 texts), `OneGroup` every
     * profile of the level as group 1. Answers the rows as dataset JSON.
     */
    QString SearchDupes(const QString &Params, int Level, const QString &Streams, bool OneGroup, int &NumberOfGroups);

    /// Raises "MASTER Profile no longer exists." unless profile `MasterProfileNo` is one of the session's agency.
    void VerifyMasterExists(qint64 MasterProfileNo);
    /**
     * Merges profile `SlaveProfileNo` into `MasterProfileNo` in one
     * transaction: the slave's records move to the master as the master's
     * type (`MasterProfileType`) and the ticked `MergeSection` say, the master
     * is stamped, and the slave is made inactive (`amInactive`) or deleted
     * through the profile delete check (`amDelete`). Nothing happens when both
     * numbers are equal or the master is -1. Both profiles must be of the
     * session's agency and the login must have the rights of the merge; any
     * failure rolls the whole merge back.
     */
    void MergeRecord(qint64 MasterProfileNo, qint64 SlaveProfileNo, const QString &MasterProfileType,
                     TAfterMerge AfterMerge, const TMergeSection &MergeSection);

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;

private:
    DupeCheckSQL::Scope sessionScope();
    void openStatement(ServerQuery &query, const DupeCheckSQL::Statement &statement);
    int groupSearch(DataSet &result, const DupeCheckSQL::Scope &scope);
    void oneGroupSearch(DataSet &result, const DupeCheckSQL::Scope &scope);
    bool skipped(const DataSet &row) const;
    void appendRow(DataSet &result, const DataSet &row, int groupNo);

    // The merge (tdmprofiledupecheckmerge.cpp).
    struct MergePair;
    MergePair readMergePair(qint64 masterNo, qint64 slaveNo);
    void checkMergeRights(const MergePair &pair, TAfterMerge afterMerge);
    void runMergeStep(int step, qint64 masterNo, qint64 slaveNo, const TMergeSection &section);
    void moveUnappliedBalance(qint64 masterNo, qint64 slaveNo);
    void moveTeskarLink(qint64 masterNo, qint64 slaveNo);
    void moveAddresses(qint64 masterNo, qint64 slaveNo, TAfterMerge afterMerge);
    void stampProfile(qint64 profileNo);
    /// The module's write statement of `sql`, made once and kept prepared while the connection is held.
    ServerQuery &mergeStatement(const QString &sql);
    /// As mergeStatement(), for a read before the merge's transaction (read-only transaction).
    ServerQuery &mergeReadStatement(const QString &sql);
    /// Runs `sql` with MASTERNO, SLAVENO and the session's agency bound; answers the rows it changed.
    qint64 runMerge(const QString &sql, qint64 masterNo, qint64 slaveNo);

    QHash<QString, ServerQuery *> m_mergeStatements;
    QHash<QString, ServerQuery *> m_mergeReadStatements;
    std::unique_ptr<TdmServerProfile> m_profileDelete;

    ServerQuery m_detailQuery{QStringLiteral("DetailQuery")};
    ServerQuery m_groupQuery{QStringLiteral("GroupQuery")};
    LevelStatementSource m_levelSource;
    TDupeCheckParams m_dupeParams;
    QStringList m_currentSQL;
    DataSet *m_currentQuery = nullptr;
    bool m_oneGroupMode = false;
    int m_numberOfGroups = 0;
    QByteArray m_dupeCheckFile;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmProfileDupeCheckServerRemoteClass{{
    .serverModule = "TdmProfileDupeCheckServer",
    .clientModule = "TdmProfileDupeCheckClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
