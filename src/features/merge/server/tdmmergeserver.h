#pragma once

#include "features/merge/server/mergekeylist.h"
#include "features/merge/server/mergesqltext.h"
#include "features/reports/server/owncrossrefrows.h"
#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsprovider.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

class DataSet;

/// One record of a merge as the cross reference keeps it; -1 for a key the record has not.
struct MergeCrossRefRow
{
    qint64 profileNo = -1;
    QString profileType;
    qint64 passengerNo = -1;
};

/**
 * The base of the merge query modules (e-mail recipients, document
 * templates): which records a merge covers, as a manager window chose them.
 * They are all rows of the manager's current result (IsCurrentView), its
 * selected rows (the key lists), or one given profile, traveler or res card.
 * Up to 1,499 keys a list travel in the statement as an IN list of numbers;
 * more are written to PROFILECROSSREF under a report ID of this module
 * ("REPQ" and a number), in one transaction through one prepared INSERT,
 * read back only under that ID and removed again with the module.
 *
 * The manager's query is read through MergeSqlText: its quoted texts never
 * take part in finding its UNION parts or its traveler table. Every
 * statement of a descendant binds the session's agency (:AGENCY_LINKNO) on
 * P, and its report ID, numbers and flag letters as values.
 */
class TdmMergeServer : public TdmBaseDSProvider
{
public:
    TdmMergeServer();
    ~TdmMergeServer() override;

    QString ClassName() const override { return QStringLiteral("TdmMergeServer"); }

    int SortBy() const { return m_sortBy; }
    void SetSortBy(int sortBy) { m_sortBy = sortBy; }
    const QString &ReportID() const { return m_reportID; }
    void SetReportID(const QString &id) { m_reportID = id; }
    bool UseCrossRef() const { return m_useCrossRef; }
    void SetUseCrossRef(bool use) { m_useCrossRef = use; }

    bool IsCurrentView() const { return m_isCurrentView; }
    /// True also clears ReportID and UseCrossRef.
    void SetIsCurrentView(bool currentView);

    /// The manager's result and, when it is the result of a manager's SQL query, that query's lines.
    void SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql = std::nullopt);
    const DataSet *CurrentQuery() const { return m_currentQuery; }
    bool CurrentQueryIsSql() const { return m_currentQuery && m_currentSql.has_value(); }
    /// The manager query's lines; empty without one.
    QStringList CurrentSQL() const { return m_currentSql.value_or(QStringList()); }
    /// False when the current result comes of a manager's SQL query.
    bool UseKeyNoList() const { return !CurrentQueryIsSql(); }

    bool WithTrvlr() const { return m_withTrvlr; }
    void SetWithTrvlr(bool value) { m_withTrvlr = value; }
    bool WithPhone() const { return m_withPhone; }
    void SetWithPhone(bool value) { m_withPhone = value; }
    bool WithFax() const { return m_withFax; }
    void SetWithFax(bool value) { m_withFax = value; }
    bool WithEmail() const { return m_withEmail; }
    void SetWithEmail(bool value) { m_withEmail = value; }
    bool IncMarkPermitOnly() const { return m_incMarkPermitOnly; }
    void SetIncMarkPermitOnly(bool value) { m_incMarkPermitOnly = value; }

    MergeKeyList &ProfileKeyNoList() { return m_profileKeys; }
    MergeKeyList &PassengerKeyNoList() { return m_passengerKeys; }
    MergeKeyList &RescardKeyNoList() { return m_rescardKeys; }

    qint64 ProfileNo() const { return m_profileNo; }
    /// 0 or more also sets SingleProfileOnly; -1 clears nothing.
    void SetProfileNo(qint64 profileNo);
    qint64 RescardNo() const { return m_rescardNo; }
    /// 0 or more also sets SingleRescardOnly; -1 clears nothing.
    void SetRescardNo(qint64 rescardNo);
    /// -1 without a traveler; raises "TdmMergeServer.GetSinglePassNo: FPassNoList.Count>1" with several.
    qint64 PassengerNo() const;
    /// PassNoList becomes this one traveler.
    void SetPassengerNo(qint64 passengerNo);
    QList<qint64> &PassNoList() { return m_passNoList; }
    const QList<qint64> &PassNoList() const { return m_passNoList; }

    bool SingleProfileOnly() const { return m_singleProfileOnly; }
    void SetSingleProfileOnly(bool value) { m_singleProfileOnly = value; }
    bool SingleRescardOnly() const { return m_singleRescardOnly; }
    void SetSingleRescardOnly(bool value) { m_singleRescardOnly = value; }
    bool IncludeRescard() const { return m_includeRescard; }
    void SetIncludeRescard(bool value) { m_includeRescard = value; }

    /**
     * Writes one cross-reference row per record under a new report ID, in
     * one transaction, after removing the rows of the previous call; sets
     * ReportID to it and UseCrossRef. The rows go again with the module.
     */
    QString WriteCrossRefRows(const QList<MergeCrossRefRow> &rows);

    /// The day whose month picks the second address's column (JAN1 ... DEC12); today unless set.
    void SetMergeDate(const QDate &date) { m_mergeDate = date; }
    /// The address instance's column of the merge day's month.
    QString MonthColumn() const;

    /// The merge query (prepared by a descendant).
    ServerQuery &MergeQuery() { return MainQuery(); }
    /// Opens the prepared merge query in the module's session.
    void OpenMergeQuery();

protected:
    /// The traveler alias and whether the current query has its own traveler table, for `maskedSql`.
    struct TravelerSource
    {
        QString alias = QStringLiteral("LABPASS");
        bool own = false;
    };
    static TravelerSource TravelerOf(const QStringList &maskedSql);

    /// Starts a statement: forgets the values of the last one.
    void ClearBound() { m_bound.clear(); }
    /// ":name", the parameter the statement binds to `value`.
    QString Bind(const QString &name, const QVariant &value);
    /// ":FLAGYES", bound to 'Y'.
    QString Yes() { return Bind(QStringLiteral("FLAGYES"), QStringLiteral("Y")); }
    /// ":MONTHMARK", bound to 'X'.
    QString MonthMark() { return Bind(QStringLiteral("MONTHMARK"), QStringLiteral("X")); }
    /// "P.AGENCY_LINKNO = :AGENCY_LINKNO".
    static QString AgencyCondition();

    /**
     * Adds the joins of `managerPart` (one union part of the masked manager
     * query) to `sql`, and with `withConditions` its WHERE conditions in
     * brackets, joined to those of `sql` by AND.
     */
    static void MergeManagerPart(QStringList &sql, const QStringList &managerPart, bool withConditions);
    /// "WHERE" or "AND" before `condition`, as `sql` has a WHERE line of its own or not.
    static void AddCondition(QStringList &sql, const QString &condition);
    static bool HasWhereLine(const QStringList &sql);

    /// Sets the merge query to `sql` (manager texts put back from `masked`) and binds its values and the agency.
    void SetPrepared(const QStringList &sql, const MergeSqlText::MaskedQuery &masked = {});

private:
    void deleteOwnCrossRef();

    ServerQuery &m_crossRefWrite;
    int m_sortBy = 0;
    QString m_reportID;
    OwnCrossRefRows m_ownCrossRef;
    bool m_useCrossRef = false;
    bool m_isCurrentView = false;
    const DataSet *m_currentQuery = nullptr;
    std::optional<QStringList> m_currentSql;
    bool m_withTrvlr = false;
    bool m_withPhone = false;
    bool m_withFax = false;
    bool m_withEmail = false;
    bool m_incMarkPermitOnly = false;
    MergeKeyList m_profileKeys;
    MergeKeyList m_passengerKeys;
    MergeKeyList m_rescardKeys;
    qint64 m_profileNo = -1;
    qint64 m_rescardNo = -1;
    QList<qint64> m_passNoList;
    bool m_singleProfileOnly = false;
    bool m_singleRescardOnly = false;
    bool m_includeRescard = false;
    QHash<QString, QVariant> m_bound;
    QDate m_mergeDate;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMergeServerRemoteClass{{
    .serverModule = "TdmMergeServer",
    .clientModule = "TdmMergeClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
