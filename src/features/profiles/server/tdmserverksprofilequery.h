#pragma once

#include "server/tdmserverbasequery.h"

#include <memory>

class TdmServerHistory;

/**
 * Finds client profiles by their own columns, travelers, addresses,
 * communications, special dates, user-defined fields, marketing codes and
 * travel categories; one row per profile, or per profile and traveler,
 * address or communication when columns of those tables are asked for.
 *
 * Nested criteria of the activity, res card and invoice queries
 * ("activityQuery", "resCardQuery", "invoiceQuery") restrict the profiles to
 * those found there (the invoices by their client); their
 * "...Exclude" twins leave out the profiles found by all of them. The
 * modification criteria go through the change history. Built as a nested
 * module (parameters made with noChildDefs) it has no nested criteria groups
 * of its own: that is how the res card and activity queries hold it.
 */
class TdmServerKSProfileQuery : public TdmServerBaseQuery
{
public:
    TdmServerKSProfileQuery();
    ~TdmServerKSProfileQuery() override;

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    QString GetTableName() const override;
    QString GetTableAlias() const override;
    QString GetPrimaryKeyFields() const override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
    void ExecuteMainQuery() override;
    bool BeforeGetData() override;
    void AfterGetData() override;
    QString RunQueryJSON(bool useDatasetPath) override;

protected:
    /// The name sorts as it is searched, without regard to case: by NameUpper.
    QString CaseFreeSortColumn(const TVelorFieldDef &def) const override;

private:
    /// The record-number lists of the nested criteria; false when no row can match.
    bool prepareLists();
    struct Joins;

    void addProfileConditions();
    void addOwnProfilesRestriction();
    void addSpecialDateCondition();
    void addAddressConditions(Joins &joins);
    void addTravelerConditions();
    void addBirthdayCondition();
    void addPassportCondition();
    void addCommunicationConditions();
    bool hasCommunicationCriteria();
    /// The FROM text: `drivingTable` (the profile table when empty) and the joins.
    QString fromClause(const Joins &joins, const QString &communicationJoin, const QString &drivingTable = {}) const;
    /// Whether a page of this statement can be taken from the profile table before the joins.
    bool windowsProfilesFirst(const Joins &joins);
    /// The statement that windows the profiles in a derived table and joins the rest to the rows kept.
    QString profileWindowSelect(const Joins &joins);

    bool compare(const QString &column, const QString &paramName, int mode, bool columnIsUpper = false);
    bool comboCompare(const QString &column, const QString &paramName, const QString &comboName,
                      bool columnIsUpper = false);

    // The activities and res cards features' modules, made through NestedQueries.
    std::unique_ptr<TdmServerBaseQuery> fdmActivityQuery;
    std::unique_ptr<TdmServerBaseQuery> fdmActivityQueryExclude;
    std::unique_ptr<TdmServerBaseQuery> fdmResCardQuery;
    std::unique_ptr<TdmServerBaseQuery> fdmResCardQueryExclude;
    // The accounting feature's module, made through NestedQueries.
    std::unique_ptr<TdmServerBaseQuery> fdmInvoiceQuery;
    std::unique_ptr<TdmServerBaseQuery> fdmInvoiceQueryExclude;
    std::unique_ptr<TdmServerHistory> fdmHistory;
    RecNoArray m_profileRecNoList;
    int m_profileRecNoIndex = 0;
    RecNoArray m_excludeProfileRecNoList;
    bool m_travelerCondition = false;
    /// Set while a data request runs with its lists built by BeforeGetData.
    bool m_listsPrepared = false;
};
