/*
 * Builds the select that reads an agency's change log. The field and parameter definitions set out
 * the log's columns and the criteria a caller may give; PrepareQuery lets the base class start,
 * asks for the read right and then turns the criteria into conditions. The right is judged from
 * the same parameters as the conditions, so they must be filled before PrepareQuery runs. The
 * profile query owns an instance as its hidden history group and takes profile numbers from recNo.
 */
#include "features/profiles/server/tdmserverhistory.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/reference/model/referencecolumns.h"
#include "server/readrights.h"

namespace ChangeLogCols = ReferenceTables::ChangeLogCols;

void TdmServerHistory::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetTableName(QStringLiteral("changeLog"));
    defs.AddString(QStringLiteral("userID"), 20);
    defs.AddString(QStringLiteral("tableName"), 20);
    defs.Add(QStringLiteral("time_Stamp"), ftDateTime);
    defs.AddString(QStringLiteral("logAction"), 20);
    defs.Add(QStringLiteral("recNo"), ftLargeint);
    defs.AddString(QStringLiteral("description"), 1024);
    defs.AddString(QStringLiteral("fieldName"), 20);
    defs.AddString(QStringLiteral("oldValue"), 1024);
    defs.AddString(QStringLiteral("newValue"), 1024);
}

void TdmServerHistory::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    params.AddString(QStringLiteral("tableName"));
    params.AddString(QStringLiteral("logAction"), true);
    params.AddDate(QStringLiteral("timeStampFrom"));
    params.AddDate(QStringLiteral("timeStampTo"));
    params.AddString(QStringLiteral("userID"));
}

QString TdmServerHistory::PrepareQuery()
{
    TdmServerBaseQuery::PrepareQuery();
    // Stands before the first condition is added. Nothing is returned to test, so a refusal has to
    // leave PrepareQuery by an exception, and then no statement reaches the caller.
    requireReadRight();
    Where().add(QStringLiteral("Agency_LinkNo=:AgencyNo"));
    Where().addIntParam(QStringLiteral("RecNo"), QStringLiteral("recNo"), 1);
    Where().addParamCompare(QStringLiteral("TableName"), QStringLiteral("tableName"), QStringLiteral("="), false);
    const QString actions
        = ParamIsNull(ChangeLogCols::LOGACTION) ? QString() : GetParamAsString(ChangeLogCols::LOGACTION);
    if (!actions.trimmed().isEmpty()) {
        int count = 0;
        QString list;
        QuotedValueList(actions, count, list, Where().values(), QStringLiteral("logAction"));
        // One action is compared with the bound parameter; two or more go in as one In condition
        // made from the list text. A blank parameter, or a list that counts zero, adds nothing, so
        // every action stays in the result.
        if (count == 1)
            Where().add(QStringLiteral("LogAction = :logAction"));
        else if (count > 1)
            Where().add(QStringLiteral("LogAction in ") + list);
    }
    Where().addParamCompare(QStringLiteral("UserID"), QStringLiteral("userID"), QStringLiteral("="), true);
    Where().add(BuildDateRangeCondition(QStringLiteral("Time_Stamp"), GetParams(), QStringLiteral("timeStampFrom"),
                                        QStringLiteral("timeStampTo"), false));
    return BuildSelectSQL(QStringLiteral("changeLog"));
}

void TdmServerHistory::requireReadRight()
{
    // The old and new values of one record's history are its data: they are read with the record's read right.
    // A search over many records is cut down by the query module that asks it.
    if (ParamIsNull(QStringLiteral("recNo")) || GetParamAsLargeInt(QStringLiteral("recNo")) < 1)
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const qint64 recNo = GetParamAsLargeInt(QStringLiteral("recNo"));
    // Outer spaces and letter case are dropped before the branches below compare: ' Profile '
    // still takes the PROFILE branch.
    const QString table = ParamIsNull(QStringLiteral("tableName"))
                              ? QString()
                              : GetParamAsString(QStringLiteral("tableName")).trimmed().toUpper();
    if (table == u"PROFILE") {
        ProfileReadRight::require(session, recNo);
    } else if (table == u"PASSENGER" || table == u"CC") {
        ReadRights::requireProfiles(session);
    } else if (table == u"RESCARD" || table == u"RESERVATION") {
        ReadRights::requireResCards(session);
    } else if (table == u"ACTIVITY") {
        ReadRights::requireActivities(session);
    }
}
