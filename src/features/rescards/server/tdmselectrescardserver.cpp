/*
 * Answers a search for res cards with one FROM and WHERE text that is used twice, for the rows and
 * then for their destinations. The criteria arrive as request parameters; fromAndWhere turns those
 * that are filled into conditions and adds the upper-cased texts and the user's agent and branch
 * lists to Where().values(). GetData checks the read right first, runs the base step, loads the
 * rows and, if asked, nests the destinations in them. The dataset layout and the SELECT list draw
 * on the same column array, so the two stay in step.
 */
#include "features/rescards/server/tdmselectrescardserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilestables.h"
#include "features/reference/model/referencetables.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/rescardstables.h"
#include "server/readrights.h"
#include "server/sqlmacros.h"
#include "server/writerights.h"

#include <QStringList>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardDestinationCols = RescardsTables::RescardDestinationCols;

namespace {

// Parameter names used both where the parameters are declared and inside the SQL text; one
// constant for both keeps the placeholder and the parameter the same.
const QString LookupValue = QStringLiteral("LOOKUPVALUE");
const QString IncDest = QStringLiteral("INCDEST");
const QString TripEndDateLessThan = QStringLiteral("TRIPENDDATE_LESSTHAN");

// The session's AppType has to equal this value for the agent and branch limits to enter the
// search.
constexpr int AppTypeVelor = 2000;

// Feeds both CreateFieldDefs and the SELECT list, so a column added here appears in both. The
// create agent's name and the region text come from joined tables and are added apart.
const ColumnName RescardResultColumns[] = {
    RescardCols::RESCARDNO, RescardCols::CREATEAGENT_LINKNO, RescardCols::BRANCH_LINKNO, RescardCols::TRIPTITLE,
    RescardCols::CREATEDATE, RescardCols::TRIPLOCATOR, RescardCols::RESCYCLE, RescardCols::TRIPSOURCE,
    RescardCols::GROUPNAME, RescardCols::STATUS, RescardCols::DESTINATIONBYREGION, RescardCols::BILLTOADDRESS,
    RescardCols::SHIPTOADDRESS, RescardCols::TRIPSTARTDATE, RescardCols::TRIPENDDATE, RescardCols::USEPROFBILLTO,
    RescardCols::USEPROFSHIPTO, RescardCols::REGION_LINKNO};

/// The result's res card columns as the list selects them. Made once.
const QString &resultColumns()
{
    // The "R." prefix is the alias that fromAndWhere gives RESCARD; the two have to change
    // together.
    static const QString columns = [] {
        QStringList names;
        for (const ColumnName name : RescardResultColumns)
            names << QStringLiteral("R.") + name;
        return names.join(u',');
    }();
    return columns;
}

} // namespace

const QString TdmSelectRescardServer::DestinationsField = QStringLiteral("qRescardDest");

void TdmSelectRescardServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // Type and size come from the column's declaration; the name is upper-cased for the dataset.
    const auto addColumn = [&](ColumnName name) {
        const ColumnDecl &column = name.declaration();
        fieldDefs.add(column.columnName().toUpper(), column.fieldType(), column.size);
    };
    addColumn(RescardCols::RESCARDNO);
    addColumn(RescardCols::CREATEAGENT_LINKNO);
    // The agent's name stands directly behind the agent's number. That is why the first two
    // columns are added by hand above and skipped in the loop below. Its size is that of the
    // profile name it is selected from.
    fieldDefs.add(QStringLiteral("CREATEAGENT"), ftString, ProfilesTables::Profile.column(u"Name").size);
    for (const ColumnName name : RescardResultColumns) {
        if (name != RescardCols::RESCARDNO && name != RescardCols::CREATEAGENT_LINKNO)
            addColumn(name);
    }
    fieldDefs.add(QStringLiteral("REGIONSTR"), ftString, ReferenceTables::Region.column(u"REGIONSTR").size);
    // The child definitions describe the rows that LoadNestedDetail puts into this field; without
    // INCDEST "Y" the field is still declared but gets no rows.
    FieldDefs &destinations = *fieldDefs.add(DestinationsField, ftDataSet).childDefs;
    for (const ColumnName name : {RescardDestinationCols::RESCARDDESTINATIONNO, RescardDestinationCols::RESCARD_LINKNO,
                                  RescardDestinationCols::DESTINATION}) {
        const ColumnDecl &column = name.declaration();
        destinations.add(column.columnName(), column.fieldType(), column.size);
    }
}

void TdmSelectRescardServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, LookupValue);
    for (const ColumnName name : {RescardCols::TRIPTITLE, RescardCols::TRIPLOCATOR, RescardDestinationCols::DESTINATION,
                                  RescardCols::RESCYCLE, RescardCols::TRIPSOURCE, RescardCols::GROUPNAME})
        params.createParam(ftString, name);
    params.createParam(ftLargeint, RescardCols::PROFILE_LINKNO);
    params.createParam(ftString, IncDest);
    params.createParam(ftInteger, RescardCols::STATUS);
    params.createParam(ftDateTime, TripEndDateLessThan);
}

// Turns a null parameter into an empty text, so callers need one test for "not given".
QString TdmSelectRescardServer::text(const QString &name)
{
    return ParamIsNull(name) ? QString() : GetParamAsString(name);
}

// Besides returning the text, a call adds values to Where().values(). GetData therefore calls it
// once and reuses the result; the text begins with a blank so that it can follow a column list
// directly.
QString TdmSelectRescardServer::fromAndWhere()
{
    QStringList conditions{QStringLiteral("R.AGENCY_LINKNO=:AGENCY_LINKNO")};
    // The placeholder uses the name that add() returns, which is why the stem itself is not
    // written into the text.
    const auto bound = [&](const QString &stem, const QVariant &value) {
        return u':' + Where().values().add(stem, value);
    };
    // A number leaves just the agency condition beside it: the text ends in
    // "R.AGENCY_LINKNO=:AGENCY_LINKNO AND R.RESCARDNO=:LOOKUPVALUE".
    if (!ParamIsNull(LookupValue)) {
        conditions << QStringLiteral("R.RESCARDNO=:") + LookupValue;
    } else {
        if (!ParamIsNull(RescardCols::PROFILE_LINKNO))
            conditions << QStringLiteral("R.PROFILE_LINKNO=:") + RescardCols::PROFILE_LINKNO;
        // The title test is written as its index's expression, so the index serves it.
        const auto startsWith = [&](const QString &param, const QString &expression) {
            // The value is upper-cased to match the upper-cased column: a title of "spring" is
            // bound as "SPRING" and finds "Spring in Rome". An empty text adds no condition.
            const QString value = text(param);
            if (!value.isEmpty())
                conditions << expression + QStringLiteral(" STARTING WITH ") + bound(param, value.toUpper());
        };
        startsWith(RescardCols::TRIPTITLE, QStringLiteral("UPPER(R.TRIPTITLE)"));
        startsWith(RescardCols::TRIPLOCATOR, QStringLiteral("UPPER(R.TRIPLOCATOR)"));
        if (!ParamIsNull(RescardCols::STATUS))
            conditions << QStringLiteral("R.STATUS=:") + RescardCols::STATUS;
        // The limit itself is excluded, and a res card without an end date drops out, since a
        // comparison with NULL is not true.
        if (!ParamIsNull(TripEndDateLessThan))
            conditions << QStringLiteral("R.TRIPENDDATE<:") + TripEndDateLessThan;
        const QString destination = text(RescardDestinationCols::DESTINATION);
        // EXISTS tests the destinations without joining them; a join would yield a row for each
        // matching destination.
        if (!destination.isEmpty())
            conditions << QStringLiteral("EXISTS (SELECT 1 FROM RESCARDDESTINATION D WHERE D.RESCARD_LINKNO=R.RESCARDNO "
                                         "AND D.AGENCY_LINKNO=R.AGENCY_LINKNO AND UPPER(D.DESTINATION) STARTING WITH ")
                    + bound(RescardDestinationCols::DESTINATION, destination.toUpper()) + u')';
        startsWith(RescardCols::RESCYCLE, QStringLiteral("UPPER(R.RESCYCLE)"));
        startsWith(RescardCols::TRIPSOURCE, QStringLiteral("UPPER(R.TRIPSOURCE)"));
        startsWith(RescardCols::GROUPNAME, QStringLiteral("UPPER(R.GROUPNAME)"));

        TBaseDatabaseDataModule &session = GetDatabaseDM();
        const TKSUserPermissions &rights = session.KSUserPermissions();
        if (session.AppType() == AppTypeVelor && rights.ViewOwnResCardsOnly()) {
            int count = 0;
            QString agents;
            // Binds the listed numbers and hands back their count and the list text, which has to
            // bring its own parentheses because none are added here.
            NormalizeValueList(rights.AgentsAllowedCommaText(), count, agents, Where().values(),
                               QStringLiteral("Agent"));
            // No allowed agent: no res card.
            conditions << (count > 0 ? QStringLiteral("R.CREATEAGENT_LINKNO IN ") + agents
                                     : QStringLiteral("R.RESCARDNO IS NULL"));
        }
        if (session.AppType() == AppTypeVelor && rights.UseBranchRestrictions()) {
            int count = 0;
            QString branches;
            NormalizeValueList(rights.AllowedBranchesCommaText(), count, branches, Where().values(),
                               QStringLiteral("Branch"));
            // An empty list must not drop the condition, which would show all branches. The key is
            // never null, so the substitute test matches nothing.
            conditions << (count > 0 ? QStringLiteral("R.BRANCH_LINKNO IN ") + branches
                                     : QStringLiteral("R.RESCARDNO IS NULL"));
        }
    }
    // Left joins keep a res card that has no create agent or no region; its name or region text is
    // then null.
    return QStringLiteral(" FROM RESCARD R LEFT JOIN PROFILE A ON A.PROFILENO=R.CREATEAGENT_LINKNO "
                          "AND A.AGENCY_LINKNO=R.AGENCY_LINKNO LEFT JOIN REGION B ON B.REGIONNO=R.REGION_LINKNO WHERE ")
        + conditions.join(QStringLiteral(" AND "));
}

void TdmSelectRescardServer::BeforeApplyUpdates()
{
    // Checked before the base step, so a refusal comes before any of its work.
    WriteRights::requireResCards(GetDatabaseDM());
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

void TdmSelectRescardServer::InternalDeleteRecord(qint64 recNo)
{
    // Deleting asks for its own right, apart from the write right checked in BeforeApplyUpdates.
    WriteRights::requireResCardDelete(GetDatabaseDM());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

void TdmSelectRescardServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The list shows what a res card's load by key shows: a login without the read right gets neither.
    ReadRights::requireResCards(GetDatabaseDM());
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // Kept in a variable because the destinations' subselect repeats the same search with the same
    // bound values.
    const QString from = fromAndWhere();
    // Ordered by the title as an expression: walking the title index in order would visit every res card
    // of the agency, where sorting the few a search finds is cheap.
    ProcessMasterQuery(DetailQuery(), dataSet,
                       QStringLiteral("SELECT ") + resultColumns() + QStringLiteral(",A.NAME CREATEAGENT,B.REGIONSTR")
                           + from + QStringLiteral(" ORDER BY R.TRIPTITLE || ''"),
                       DestinationsField, false);
    // The test is for an upper-case "Y"; a null parameter reads as empty and ends here too.
    // Without rows there is nothing to nest destinations in.
    if (text(IncDest) != QLatin1String("Y") || dataSet.isEmpty())
        return;
    // The destinations find their res card by its key; the rows keep their order by title afterwards.
    dataSet.setIndexFieldNames(RescardsTables::RescardCols::RESCARDNO);
    // One statement fetches the destinations of all rows found, instead of one statement per res
    // card.
    LoadNestedDetail(RescardsTables::RescardDestination.tableName(), DestinationsField, QStringLiteral("RESCARD_LINKNO"),
                     {}, {}, QStringLiteral("RESCARD_LINKNO IN (SELECT R.RESCARDNO") + from + u')', {}, dataSet);
    // Dropping the index brings back the title order of the SELECT; the cursor then goes to the
    // first row for the reader.
    dataSet.setIndexFieldNames(QString());
    dataSet.first();
}
