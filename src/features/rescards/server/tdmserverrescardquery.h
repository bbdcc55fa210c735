#pragma once

#include "server/tdmserverbasequery.h"

#include <memory>

class TdmServerHistory;
class TdmServerKSProfileQuery;

/**
 * Finds res cards by trip, reservation, service-provider, passenger,
 * client-profile, user-defined-field and modification criteria; one row per
 * res card, or per res card and reservation, provider or passenger when
 * columns of those tables are asked for.
 *
 * Nested criteria of the profile and activity queries ("profileQuery",
 * "activityQuery") restrict the res cards; "activityQueryExclude" leaves out
 * the res cards it finds. Built as a nested module (parameters made with
 * noChildDefs) it has no nested criteria groups: that is how the profile
 * query holds it.
 */
class TdmServerResCardQuery : public TdmServerBaseQuery
{
public:
    TdmServerResCardQuery();
    ~TdmServerResCardQuery() override;

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    QString GetTableName() const override;
    QString GetTableAlias() const override;
    QString GetPrimaryKeyFields() const override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
    bool AppendStatementInputs(QString &key) override;
    void ExecuteMainQuery() override;
    bool BeforeGetData() override;
    void AfterGetData() override;
    QString RunQueryJSON(bool useDatasetPath) override;

private:
    /// The record-number lists of the nested criteria; false when no row can match.
    bool prepareLists();
    struct Conditions;

    void addOwnResCardsRestriction();
    void addResCardConditions();
    void addMoreFieldConditions(Conditions &conditions);
    void addReservationConditions(Conditions &conditions);
    void addProviderConditions(Conditions &conditions);
    QString fromClause(const Conditions &conditions);
    bool modificationCriteria();
    /// Fills the status columns of the result rows the request asks for.
    void fillStatusColumns(bool rcStatus, bool rcDateTime, bool rsvStatus, bool rsvDateTime);
    /// `sql` itself, or for a page after one already read in trip-start order the statement that reads it.
    QString tripStartPageAfterMark(const QString &sql);

    bool compareUpper(const QString &column, const QString &paramName);
    bool dateRange(const QString &column, const QString &fromName, const QString &toName);
    bool numberRange(const QString &column, const QString &fromName, const QString &toName);

    std::unique_ptr<TdmServerKSProfileQuery> fdmProfileQuery;
    std::unique_ptr<TdmServerBaseQuery> fdmActivityQuery;
    std::unique_ptr<TdmServerBaseQuery> fdmActivityQueryExclude;
    std::unique_ptr<TdmServerHistory> fdmResCardHistory;
    std::unique_ptr<TdmServerHistory> fdmReservationHistory;
    RecNoArray m_resCardRecNoList;
    RecNoArray m_excludeResCardRecNoList;
    RecNoArray m_reservationRecNoList;
    RecNoArray m_profileRecNoList;
    int m_resCardRecNoIndex = 0;
    int m_reservationRecNoIndex = 0;
    int m_profileRecNoIndex = 0;
    /// Set while a data request runs with its lists built by BeforeGetData.
    bool m_listsPrepared = false;
};
