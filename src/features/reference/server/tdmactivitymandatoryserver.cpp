/*
 * Serves ACTMANDATORY with its own select list and its own insert and update statements, so that
 * the application type comes from the server's constant and not from the delta. The constructor
 * sets up reading, and DSServerModuleCreate sets the two statements.
 */
#include "features/reference/server/tdmactivitymandatoryserver.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmandatoryserver.h"

TdmActivityMandatoryServer::TdmActivityMandatoryServer()
    : LookupProviderServer({.table = &ReferenceTables::ActMandatory,
                            .selectList = QStringLiteral("ACTTYPE_LINKNO, REMINDERTYPE, SUBJECT, REMARKS, ALARM"),
                            .orderBy = QStringLiteral("ACTTYPE_LINKNO")})
{
}

void TdmActivityMandatoryServer::DSServerModuleCreate()
{
    // The base step runs first, so that the statements set below are the ones that remain.
    LookupProviderServer::DSServerModuleCreate();
    const int appType = TdmRescardMandatoryServer::ThisAppType;
    InsertQuery().setSql(QStringLiteral("insert into ACTMANDATORY (ACTTYPE_LINKNO, APPTYPE_LINKNO, REMINDERTYPE, "
                                        "SUBJECT, REMARKS, ALARM) values (:ACTTYPE_LINKNO, %1, :REMINDERTYPE, "
                                        ":SUBJECT, :REMARKS, :ALARM)")
                             .arg(appType));
    // Only %1 is replaced by the number; the names with a colon stay as parameters to be bound for
    // each row. An update also rewrites the application type of the row it finds by
    // ACTTYPE_LINKNO.
    UpdateQuery().setSql(QStringLiteral("update ACTMANDATORY set APPTYPE_LINKNO=%1, REMINDERTYPE=:REMINDERTYPE, "
                                        "SUBJECT=:SUBJECT, REMARKS=:REMARKS, ALARM=:ALARM "
                                        "where ACTTYPE_LINKNO=:ACTTYPE_LINKNO")
                             .arg(appType));
}
