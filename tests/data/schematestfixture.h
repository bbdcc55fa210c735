#pragma once

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"
#include "data/schemascripts.h"

#include <QMap>

/// Firebird's type numbers (RDB$FIELDS.RDB$FIELD_TYPE) of the column kinds the schema tests check.
namespace FirebirdColumnType {
constexpr int Char = 14;
constexpr int Bigint = 16;
constexpr int Timestamp = 35;
constexpr int Varchar = 37;
constexpr int Blob = 261;
} // namespace FirebirdColumnType

/**
 * Base of the suites that check the agency database the schema scripts make:
 * a fresh database from every script, and small helpers to read its columns
 * and run single statements.
 */
class SchemaTestFixture : public FirebirdTestFixture
{
public:
    static void SetUpTestSuite()
    {
        const QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        createDatabase(scripts);
    }

protected:
    /// Column name -> Firebird type number.
    static QMap<QString, int> columns(const QString &table)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS RF "
                          "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "where RF.RDB$RELATION_NAME = :Name");
        query.bindValue("Name", table);
        query.execute(transaction);
        QMap<QString, int> result;
        while (query.next())
            result.insert(query.value(0).toString(), query.value(1).toInt());
        return result;
    }

    static void execute(FbTransaction &transaction, const QString &sql)
    {
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
    }

    /// The first column of the first row, or an invalid value without rows.
    static QVariant scalar(FbTransaction &transaction, const QString &sql)
    {
        FbStatement query(database(), transaction, sql);
        query.execute(transaction);
        return query.next() ? query.value(0) : QVariant();
    }
};
