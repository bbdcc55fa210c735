/*
 * Supplies the update tests with concrete modules whose tables, parameters and filters are
 * declared entirely by overriding hooks of the base class. The field definitions feed both the
 * select and the generated insert, update and delete statements, so a column is declared once. The
 * groups module collects its conditions in PrepareQuery and returns a finished select; the
 * activity module replaces ExecuteMainQuery and loads parent and child rows by one join. Overrides
 * that extend a hook call the inherited one first.
 */
#pragma once

#include "server/tdmserverbaseupdatedataset.h"

/**
 * Two small modules over tables of the agency schema, declared the way
 * concrete modules declare theirs: groups (a flat agency-owned table with a
 * unique name per type) and activities with their date-time rows nested.
 */

/// GROUPS, filtered by type, by a list of keys, by a nested criteria group and by key.
class TdmServerTestGroups : public TdmServerBaseUpdateDataset
{
public:
    // The order of the calls is the column order of the generated statements, which a test
    // compares literally.
    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseUpdateDataset::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("GROUPS"));
        // Declares the key column: the update and delete statements match on it, and a new row
        // draws its value from the named generator.
        defs.AddGeneratorField(QStringLiteral("GROUPNO"), QStringLiteral("GROUPNO_GEN"));
        defs.Add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
        defs.AddString(QStringLiteral("GROUPS"), 128);
        defs.AddString(QStringLiteral("DESCRIPTION"), 80);
        // A row saved without this flag is stored with 'N'.
        defs.AddYNField(QStringLiteral("ISACTIVE"));
        defs.AddAgencyLinkNo();
    }

    // "recNo", which PrepareQuery reads as well, is not added here but comes with the inherited
    // definitions.
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override
    {
        TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
        paramDefs.AddLargeInt(QStringLiteral("groupType"));
        paramDefs.AddString(QStringLiteral("groupNos"), true);
        paramDefs.AddString(QStringLiteral("name"));
        paramDefs.AddStringCompare(QStringLiteral("nameCompare"));
        // A nested group keeps its values in its own parameter list, apart from those of the
        // request, which is why PrepareQuery fetches "description" from there.
        TVelorParamDef &criteria = paramDefs.AddChild(QStringLiteral("criteria"));
        criteria.ChildDefs()->AddString(QStringLiteral("description"));
    }

    QString PrepareQuery() override
    {
        TdmServerBaseUpdateDataset::PrepareQuery();
        // Added whatever the request holds, so a call without parameters still lists only rows of
        // the session's agency.
        Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
        // The last argument is the smallest key that counts: a null or 0 "recNo" adds no
        // condition, and the module then lists its groups instead of finding none.
        Where().addIntParam(QStringLiteral("GROUPNO"), QStringLiteral("recNo"), 1);
        Where().addIntParam(QStringLiteral("GROUPTYPE_LINKNO"), QStringLiteral("groupType"), 1);
        // Splits the text into single bound values: "3, 4" becomes GROUPNO in
        // (:groupNos_1,:groupNos_2).
        Where().addInList(QStringLiteral("GROUPNO"), QStringLiteral("groupNos"));
        Where().addStringCompare(QStringLiteral("GROUPS"), QStringLiteral("name"), QStringLiteral("nameCompare"));
        const Param *description =
            GetParamDefs().ParamDefByName(QStringLiteral("criteria")).ChildDefs()->Params().findParam(QStringLiteral("description"));
        // The builder reads only the request's own parameters, so this nested value is bound by
        // hand. The call that adds it returns the placeholder name to put behind the colon.
        if (description && !description->isNull())
            Where().add(QStringLiteral("DESCRIPTION=:")
                        + Where().values().add(QStringLiteral("Criteria"), description->value()));
        // Called last, since the select takes up the conditions collected above. The order by key
        // makes the first row predictable.
        return BuildSelectSQL() + QStringLiteral(" order by GROUPNO");
    }
};

/// ACTIVITY with its ACTDATETIME rows nested, loaded one activity at a time by "recNo".
class TdmServerTestActivity : public TdmServerBaseUpdateDataset
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseUpdateDataset::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("ACTIVITY"));
        defs.SetTableAlias(QStringLiteral("A"));
        // The reference is kept for AddRelation below, which ties the child's link column to this
        // key so that a new activity's generator key also reaches its children.
        TVelorFieldDef &key = defs.AddGeneratorField(QStringLiteral("ACTIVITYNO"), QStringLiteral("ACTIVITYNO_GEN"));
        defs.AddString(QStringLiteral("SUBJECT"), 50);
        defs.Add(QStringLiteral("REMARKS"), ftWideMemo);
        defs.AddAgencyLinkNo();
        // The name given here is also that of the dataset field in the parent row through which
        // the nested rows are reached.
        TVelorFieldDefs &times = defs.AddChild(QStringLiteral("ACTDATETIME"));
        times.SetTableName(QStringLiteral("ACTDATETIME"));
        times.SetTableAlias(QStringLiteral("D"));
        times.AddGeneratorField(QStringLiteral("ACTDATETIMENO"), QStringLiteral("ACTDATETIMENO_GEN"));
        times.AddRelation(QStringLiteral("ACTIVITY_LINKNO"), key);
        times.AddString(QStringLiteral("COMPLETEAGENT"), 15);
        times.AddAgencyLinkNo();
    }

    // Does not call the inherited method: the join statement takes the place of the query that
    // PrepareQuery would supply.
    void ExecuteMainQuery() override
    {
        ResetFilters();
        // Names the nested rows, the parent's key column and, last, the child column that points
        // to it; the two columns have different names here, so both are given.
        BuildRecordJoinSQL(QStringLiteral("ACTDATETIME"), QStringLiteral("ACTIVITYNO"), true, {}, {},
                           QStringLiteral("ACTIVITY_LINKNO"));
    }
};
