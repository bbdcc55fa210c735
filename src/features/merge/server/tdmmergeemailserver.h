#pragma once

#include "features/merge/server/tdmmergeserver.h"

/// Which addresses a merge to e-mail sends to.
enum class TEmailOption {
    /// The profile's addresses; for a profile without one, its primary traveler's.
    eoProfileThenPrimaryPass,
    /// The travelers' addresses; for a profile none of whose travelers has one, the profile's.
    eoTravelerThenProfile,
    eoTravelerOnly,
    /// The profile's and the travelers' addresses.
    eoAll,
};

/**
 * The recipients of a merge to e-mail: one row per profile address and/or
 * per traveler address (a profile part and a traveler part, joined by
 * UNION, as the e-mail option asks), with the name, address, phone and fax
 * columns the screen shows. A valid address is an e-mail communication
 * (type 3) whose ISVALID is 'Y' or empty and whose text is not empty; with
 * PrimaryEmailOnly also primary, with UsePermitMarketing also permitting
 * marketing. The records are those of the manager's current result (its
 * query merged into each part), one selected profile at a time
 * (:PROFILENO), or chosen addresses of one profile.
 */
class TdmMergeEmailServer : public TdmMergeServer
{
public:
    /// The longest statement a merge to e-mail runs.
    static constexpr qsizetype LongestStatement = 50000;

    QString ClassName() const override { return QStringLiteral("TdmMergeEmailServer"); }

    TEmailOption EmailOption() const { return m_emailOption; }
    void SetEmailOption(TEmailOption option) { m_emailOption = option; }
    bool UsePermitMarketing() const { return m_usePermitMarketing; }
    void SetUsePermitMarketing(bool value) { m_usePermitMarketing = value; }
    bool PrimaryEmailOnly() const { return m_primaryEmailOnly; }
    void SetPrimaryEmailOnly(bool value) { m_primaryEmailOnly = value; }
    bool ForceEmptyRecord() const { return m_forceEmptyRecord; }
    void SetForceEmptyRecord(bool value) { m_forceEmptyRecord = value; }
    int ProfIndex() const { return m_profIndex; }
    /// A position past LastCount raises LastCount to it.
    void SetProfIndex(int index);
    int LastCount() const { return m_lastCount; }

    /// The current result's records (its query merged in), ordered; a result not of a query leaves the query as it is.
    void PrepareForCurrentResults();
    /// One selected profile at a time: the statement takes the profile as :PROFILENO.
    void PrepareForSelectedResults();
    /// The chosen addresses of one profile.
    void PrepareForSelectedCommNos(const QList<qint64> &commNos);

    /**
     * Runs the prepared statement into RecipientRows(), which fetches `pageRows` rows (all when below 1) on
     * opening and a page more each time its walk passes the last row fetched; last() fetches the rest. The rows
     * are read on the session's connection in a read-only transaction of their own.
     */
    void OpenRecipientRows(int pageRows);
    DataSet &RecipientRows() { return m_recipientRows; }

private:
    enum class Part { Profile, Traveler };
    struct Build
    {
        TravelerSource traveler;
        QList<QStringList> managerParts;
        QStringList managerUnions;
        QStringList extra;
        QList<qint64> commNos;
    };

    QStringList build(const Build &build, bool withOrder);
    QStringList part(Part kind, const Build &build, const QStringList &managerPart);
    QString addressJoin(const QString &alias, const QString &link, bool outer, const QList<qint64> &commNos);
    QString validAddress(const QString &alias);
    QString noProfileAddress();
    QString noTravelerAddress(const QStringList &managerPart);
    QString sortColumn(const QString &addressAlias) const;

    TEmailOption m_emailOption = TEmailOption::eoProfileThenPrimaryPass;
    bool m_usePermitMarketing = false;
    bool m_primaryEmailOnly = false;
    bool m_forceEmptyRecord = false;
    int m_profIndex = 0;
    int m_lastCount = 0;
    DataSet m_recipientRows;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMergeEmailServerRemoteClass{{
    .serverModule = "TdmMergeEmailServer",
    .clientModule = "TdmMergeEmailClient",
    .clientBase = "TdmMergeClient",
    .sharedSet = "TdmBaseDSProvider"}};
