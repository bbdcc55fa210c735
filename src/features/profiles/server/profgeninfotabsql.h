/*
 * Turns the filter values held in a TProfGenInfoTabBuffer2 into SQL, written into a
 * TKSPlusSQLGenerator that the caller passes in. The conditions and the joins are built by
 * separate calls: BuildWhere takes column prefixes and hands back an Added, while the two
 * BuildFromJoin methods take Aliases and Forces. Nothing here ties the prefixes to the aliases, so
 * the caller must keep them in step. As the joins can set UseDistinct on the tab, that flag is
 * settled only once they are built.
 */
#pragma once

#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

/**
 * The statements of the profile filter's general information, made from its
 * values. Some joins can repeat a profile row: building them sets the tab's
 * UseDistinct.
 */
class ProfGenInfoTabSql
{
public:
    explicit ProfGenInfoTabSql(TProfGenInfoTabBuffer2 &tab) : m_tab(tab) {}

    // Output of BuildWhere, passed by non-const reference. The flags start false, so a fresh
    // object reports nothing as added.
    struct Added
    {
        bool addr = false;
        bool addrInst = false;
        bool comm = false;
        bool spDt = false;
        bool prTv = false;
        bool zrdGrp = false;
    };
    void BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &addrPrefix,
                    const QString &addrDefPrefix, const QString &specialDatePrefix, const QString &profTravCatPrefix,
                    const QString &profZRDGrpPrefix, Added &added, bool isLevel1);

    // Table aliases for the join builders. A prefix given to BuildWhere has to name the same
    // alias, or the finished statement refers to a table it does not join.
    struct Aliases
    {
        QString prof = QStringLiteral("P");
        QString addrProfPass = QStringLiteral("ADPP");
        QString addrPass = QStringLiteral("ADPAS");
        QString addr = QStringLiteral("A");
        QString addrDef = QStringLiteral("AD");
        QString specialDate = QStringLiteral("SD");
        QString profTravCat = QStringLiteral("PTC");
        QString zrdGrp = QStringLiteral("TG");
    };
    struct Forces
    {
        bool addr = false;
        bool addrDef = false;
        bool specialDate = false;
        bool travCat = false;
        bool zrdGrp = false;
    };
    void BuildFromJoin2(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f);
    void BuildFromJoin3(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f);

    /// The season condition of a secondary address; empty without one.
    QString SeasonalAddressCondition(const QString &columnPrefix) const;

private:
    void addProfileCriteria(TKSPlusSQLGenerator &g, const QString &p, bool isLevel1) const;
    void addBranchCriteria(TKSPlusSQLGenerator &g, const QString &p) const;
    bool addAddressTypeCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &ad) const;
    bool addSpecialDateCriteria(TKSPlusSQLGenerator &g, const QString &sd, const QString &p) const;
    bool addTravelCategoryCriteria(TKSPlusSQLGenerator &g, const QString &ptc) const;
    bool addGroupCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &tg);
    void addColorCriteria(TKSPlusSQLGenerator &g, const QString &p) const;
    void addJoins(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f, const QString &zaPrefix);
    bool hasSpecialDateCriterion() const;
    QString specialDateSubSelect(const QString &alias, const QString &profKey, bool withType) const;
    bool ownProfilesRestricted() const;

    // A reference, not a copy: the tab must outlive this object, and a change to it shows in the
    // next build.
    TProfGenInfoTabBuffer2 &m_tab;
};
