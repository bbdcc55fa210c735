#pragma once

#include "features/activities/model/activitytabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

/**
 * The statements of the "Activities" filter tab, made from its values: the
 * joins and WHERE items of the profile manager's forms and of the activity
 * manager's main tab.
 */
class ActivityTabSql
{
public:
    explicit ActivityTabSql(const TActivityTabBuffer2 &tab) : m_tab(tab) {}

    /// Plain form: the ACTIVITY and ACTDATETIME joins; true when BuildWhere must follow.
    bool BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &actPrefix,
                        const QString &actDatesPrefix, bool forceAct, bool forceActDates) const;
    /// The criteria as WHERE items; false (nothing added) while the tab takes no part.
    bool BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &actPrefix,
                    const QString &actDatesPrefix) const;
    /// Level-3 form: the criteria in the ACTIVITY join; true only for the top-X form.
    bool BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &actPrefix,
                        const QString &actDatesPrefix, bool forceAct, bool forceActDates) const;

private:
    void addTypes(TWhereClause &w, const QString &a) const;
    void addPriority(TWhereClause &w, const QString &a) const;
    void addUserAndPrivate(TWhereClause &w, const QString &a, bool joinForm) const;
    void addPrivateChoice(TWhereClause &w, const QString &a) const;
    void addActivityColumns(TWhereClause &w, const QString &a) const;
    void addActionDate(TWhereClause &w, const QString &a, const QString &d) const;
    void addCompletion(TWhereClause &w, const QString &a, const QString &d) const;
    QString loginLiteral() const;

    const TActivityTabBuffer2 &m_tab;
};
