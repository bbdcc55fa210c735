#pragma once

#include <QList>
#include <QString>

class ServerQuery;
class TBaseDatabaseDataModule;

/**
 * The rows of PROFILECROSSREF under one report ID. A report ID is "REPQ" and
 * the next value of REPORTID_GENERATOR; taking one also removes the rows
 * older than a day, which a run that ended abnormally left behind.
 */
namespace CrossRefRows {

/// Hours after which a report's rows count as left behind.
inline constexpr int StaleAfterHours = 24;

QString InsertSql();
QString DeleteSql();
QString PurgeSql();

/// A new report ID: "REPQ" and the next value of REPORTID_GENERATOR.
QString NewReportID(TBaseDatabaseDataModule &session);

/// Binds the four values of InsertSql.
void BindRow(ServerQuery &insert, const QString &reportID, qint64 key, const QString &typeCode, qint64 passenger);

} // namespace CrossRefRows
