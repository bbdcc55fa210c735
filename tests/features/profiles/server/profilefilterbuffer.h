/*
 * Gives tests one buffer that holds five filter tabs and a login and turns them into the SQL of a
 * profile search. A test edits the tab members directly and calls Sql, which runs BuildSQL on a
 * new generator and returns the text with :AGENCY left for the caller to bind. BuildSQL passes
 * that one generator to the tabs' builders in turn, so the aliases handed to them, such as P and
 * C, have to agree from call to call.
 */
#pragma once

// A profile manager's filter made of the real profile filter tabs, assembled
// as the manager does: PROFILE P, the general-information joins (or the
// does-NOT-have form) and criteria, then communications, partner segments,
// more fields and back-office fields, limited to the session's agency.

#include "features/profiles/server/communtabsql.h"
#include "features/profiles/model/lumrsegtabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/query/server/managersqlbuffer.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/profiles/model/zrdfieldstabbuffer.h"
#include "features/profiles/server/lumrsegtabsql.h"
#include "features/profiles/server/morefieldtabsql.h"
#include "features/profiles/server/zrdfieldstabsql.h"

#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/sql/sqlgenerator.h"

namespace proffilter {

inline void CreateControls(DataSet &ds)
{
    controlsdataset::Create(ds);
}

// Each pair is a text and a record number. Callers pass 0 where a text is all they have, as in
// {"Miami", 0}, and the number where there is one, as in {"1", 1} for branch 1.
inline TabValues::OpComboList List(std::initializer_list<std::pair<const char *, qint64>> entries)
{
    TabValues::OpComboList list;
    for (const auto &[text, recNo] : entries)
        list.entries.append({QString::fromUtf8(text), recNo});
    return list;
}

class ProfileFilterBuffer : public ManagerSqlBuffer
{
public:
    explicit ProfileFilterBuffer(TOriginalManagerType type = omtProfile) : m_type(type)
    {
        genInfo.SetAlwaysInclude(true);
        // genInfo points to the login, and lumrSeg below to genInfo. Both targets are members of
        // this same object, so the pointers hold only while the buffer stays where it was built.
        genInfo.MyLogin = &login;
        genInfo.SetTravelCategories({QStringLiteral("Cruise"), QStringLiteral("Ski"), QStringLiteral("Golf")});
        genInfo.SetColors({{QStringLiteral("Red"), 11, false}, {QStringLiteral("Blue"), 12, false}});
        // Reset comes after the categories and colors are set, so it works on a tab whose lists
        // are already filled.
        genInfo.Reset();
        lumrSeg.GenInfoTab = &genInfo;
        lumrSeg.MyPrivateLabelNo = 7;
        lumrSeg.PartnerCaption = QStringLiteral("Partner");
        moreFields.SetCategories({{QStringLiteral("Seat"), 1}, {QStringLiteral("Meal"), 1}, {QStringLiteral("Rescard only"), 2},
                                  {QStringLiteral("Club"), 3}});
        AddTab(&genInfo);
        AddTab(&commun);
        AddTab(&lumrSeg);
        AddTab(&moreFields);
        AddTab(&zrdFields);
    }

    TKSUserPermissions login;
    // The tabs receive this while m_type, declared last, has no value yet. A tab may keep the
    // pointer, but must not ask for the manager type in its constructor.
    TProfGenInfoTabBuffer2 genInfo{this};
    TCommunTabBuffer2 commun{this};
    TLumrSegTabBuffer2 lumrSeg{this};
    TMoreFieldTabBuffer2 moreFields{this};
    TZRDFieldsTabBuffer2 zrdFields{this};

    // Selects just the key, so the column list is ignored. isLevel1 matters only to the
    // general-information criteria.
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *, bool isLevel1) override
    {
        g.OriginalManagerType = m_type;
        if (countOnly)
            SetSelectCountClause(g);
        else
            g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().Add(QStringLiteral("PROFILE P"));
        // The does-NOT-have form gets its criteria within the join step, so BuildWhere belongs to
        // the other branch alone.
        if (genInfo.mainFilterType == 2) {
            ProfGenInfoTabSql(genInfo).BuildFromJoin3(g, {}, {});
        } else {
            ProfGenInfoTabSql(genInfo).BuildFromJoin2(g, {}, {});
            ProfGenInfoTabSql::Added added;
            ProfGenInfoTabSql(genInfo).BuildWhere(g, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                               QStringLiteral("PTC"), QStringLiteral("TG"), added, isLevel1);
        }
        // BuildWhere3 runs only if BuildFromJoin1 returned true, since its conditions name the
        // alias C, which must then be in the FROM clause.
        if (commun.mainFilterType == 2)
            CommunTabSql(commun).BuildFromJoin3(g, false, QStringLiteral("P"), QStringLiteral("PP"), QStringLiteral("C"));
        else if (CommunTabSql(commun).BuildFromJoin1(g, false, QStringLiteral("P"), QStringLiteral("PPC"), QStringLiteral("C")))
            CommunTabSql(commun).BuildWhere3(g, QStringLiteral("C"));
        LumrSegTabSql(lumrSeg).BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));
        LumrSegTabSql(lumrSeg).BuildWhere(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));
        MoreFieldTabSql(moreFields).BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("MF"), QString());
        MoreFieldTabSql(moreFields).BuildWhere(g, QStringLiteral("MF"));
        ZrdFieldsTabSql(zrdFields).BuildWhere(g, QStringLiteral("P"));
        // Added whatever the tabs hold, so an empty filter is limited to one agency too.
        g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
        // Joins can repeat a profile: two matching communications would list the same PROFILENO
        // twice. A count needs no DISTINCT here, because SetSelectCountClause already counts
        // distinct keys.
        g.UseSelectDistinct = !countOnly
            && (genInfo.UseDistinct || commun.mainFilterType == 1 || moreFields.UseDistinct);
        g.Evaluate();
        if (sql)
            *sql = g.SQL();
    }
    TOriginalManagerType GetMyManagerType() const override { return m_type; }
    QString GetTitle() const override { return QStringLiteral("Profile"); }
    void GetTabClassNames(QStringList &names) const override
    {
        names << genInfo.ClassName() << commun.ClassName() << lumrSeg.ClassName() << moreFields.ClassName()
              << zrdFields.ClassName();
    }
    QString GetAllRecordsCaption() const override { return QStringLiteral("All Profiles"); }
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override
    {
        g.Select().Add(QStringLiteral("COUNT(DISTINCT P.PROFILENO)"));
    }

    /// The statement of the current filter.
    QString Sql()
    {
        // A new generator for each call keeps the clauses of an earlier filter out, so a test can
        // change the tabs and call Sql again on the same buffer.
        TKSPlusSQLGenerator g;
        BuildSQL(g, nullptr, false, nullptr, false);
        return g.SQLText();
    }

private:
    TOriginalManagerType m_type;
};

} // namespace proffilter
