#pragma once

#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

/// The table aliases the res card criteria are written on; the managers pass those of Managers().
struct ResCardAliases
{
    QString p, rc, rdst, rcp, rcmf, rv, rvmf, rvp, rp, rsg, rca, rvb, rvi, iy, iyd, iyi;

    /// P, RC, RDST, RCP, RCMF, RV, RVMF, RVP, RP, RSG, RCA, RVB, RVI, IY, IYD, IYI.
    static ResCardAliases Managers();
    /// Every alias but the profile's with `prefix` in front.
    ResCardAliases Prefixed(const QString &prefix) const;
};

/// What the result columns of a query need joined whatever the criteria.
struct ResCardJoinNeeds
{
    bool resCard = false;
    bool resDestination = false;
    bool reservation = false;
    bool provider = false;
    /// More-field row positions (one a line) whose columns the result shows.
    QString rcMoreFieldIncludes = {};
    QString resMoreFieldIncludes = {};
    /// Plain form only: the vendor profile and the two travel-category rows.
    bool incVendor = false;
    bool incTravCat = false;
    bool incProTravCat = false;
};

/**
 * The statements of the "Res Cards" filter tab, made from its values: the
 * join forms of the profile manager and the res card manager's main criteria.
 */
class ResCardTabSql
{
public:
    explicit ResCardTabSql(const TResCardTabBuffer2 &tab) : m_tab(tab) {}

    /// Plain form: RESCARD and the detail tables the criteria need joined into the statement.
    void BuildFromJoin1(TKSPlusSQLGenerator &g, const ResCardAliases &a, const ResCardJoinNeeds &needs) const;
    /// One res card per profile: the lowest-numbered one meeting every criterion.
    void BuildFromJoin3a(TKSPlusSQLGenerator &g, const ResCardAliases &a, const ResCardJoinNeeds &needs) const;
    /// The short one-res-card form when no detail table is needed: the criteria in the RESCARD join.
    void BuildFromJoin3Partial(TKSPlusSQLGenerator &g, const ResCardAliases &a, const ResCardJoinNeeds &needs) const;
    /// The criteria on the aliases a join form joined; false (nothing added) while the tab takes no part.
    /// Throws AccessDeniedToBranch in the res card manager for a branch outside the login's.
    bool BuildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a) const;

private:
    bool ownResCardsOnly() const;
    QString agentsAllowed() const;
    bool buildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool activityExistsOnly) const;
    bool amountCriterionOn() const;
    QString amountHaving(const QString &zRc, const QString &zRv) const;
    QString amountSubSelect(const QString &zRc, const QString &zRv, const QString &link) const;
    void addAmountCriterion(TKSPlusSQLGenerator &g, const ResCardAliases &a) const;
    void addBranch(TKSPlusSQLGenerator &g, const ResCardAliases &a) const;
    void addAgent(TKSPlusSQLGenerator &g, const ResCardAliases &a) const;
    void addDateRange(TWhereClause &w, const QString &field, const TabValues::Op &op, const TabValues::Date &from,
                      const TabValues::Date &to) const;
    void addStatus(TWhereClause &w, const ResCardAliases &a) const;
    void addTravelCategory(TWhereClause &w, const TabValues::CheckList &list, const QString &column) const;
    void addMoreFieldCriteria(TWhereClause &w, const TabValues::MoreFieldRows &rows, const QString &prefix) const;
    void addInventory(TWhereClause &w, const ResCardAliases &a) const;
    void addReservationNumber(TWhereClause &w, const ResCardAliases &a, const QString &column,
                              const TabValues::Op &op, const TabValues::Number &from, const TabValues::Number &to,
                              const QString &subTable, const QString &subColumn) const;
    void addIndicator(TWhereClause &w, const ResCardAliases &a) const;
    void addActivities(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool activityExistsOnly) const;
    void addInvoiced(TKSPlusSQLGenerator &g, const ResCardAliases &a) const;
    void addResCardMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a, const QString &forced,
                                  bool subSelect) const;
    void addInventoryJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool subSelect) const;
    void addReservationMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a, const QString &forced,
                                      bool subSelect) const;

    const TResCardTabBuffer2 &m_tab;
};

/**
 * The res card criteria in the plain join form (the prefixes after `prefix`:
 * RC, RDST, RCP ... IYI). Answers the added-condition flag; with it set the
 * distinct flag is set and the sub-select's override follows the booking
 * check (moResvBookingExists when the tab asks for bookings and neither top
 * X nor HAVING is in use, else moNone).
 */
bool BuildResCardSQL(const TResCardTabBuffer2 &tab, TKSPlusSQLGenerator &s, const QString &prefix,
                     const ResCardJoinNeeds &needs, bool &distinct);
