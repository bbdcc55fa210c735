/*
 * Reads the log of one record through a parameterised query and hands new entries to the injected
 * m_writer, so reading and writing take separate paths. SetEntryWriter has to be called before
 * LogChange or LogView.
 */
#include "features/reference/client/tdmchangelogclient.h"

#include "data/dataset/params.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmchangelogserver.h"
#include "platform/exception.h"

namespace ChangeLogCols = ReferenceTables::ChangeLogCols;

TdmChangeLogClient::TdmChangeLogClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmChangeLogClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmChangeLogServer>();
}

void TdmChangeLogClient::RunChangeLogQuery(qint64 RecNo, const QString &TableName)
{
    // The query is prepared first because the two parameters are then set on it by name.
    PrepareQuery();
    ParamByName(ChangeLogCols::RECNO).setAsLargeInt(RecNo);
    ParamByName(ChangeLogCols::TABLENAME).setAsString(TableName);
    RunQuery();
}

void TdmChangeLogClient::LogChange(qint64 RecNo, const QString &TableName, const QString &LogAction,
                                   const QString &Description)
{
    // Calling an empty std::function would throw std::bad_function_call; this test raises a
    // readable message instead.
    if (!m_writer)
        throw Exception(QStringLiteral("The change log cannot be written by this connection."));
    m_writer(TableName, LogAction, RecNo, Description, QString(), QString());
}

void TdmChangeLogClient::LogView(qint64 RecNo, const QString &TableName, const QString &FieldName,
                                 const QString &OldValue)
{
    if (!m_writer)
        throw Exception(QStringLiteral("The change log cannot be written by this connection."));
    // OldValue is passed on unchanged, so any masking must be done before the call.
    m_writer(TableName, QStringLiteral("View Encrypted Field"), RecNo, QString(), FieldName, OldValue);
}
