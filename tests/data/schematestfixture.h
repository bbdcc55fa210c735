#pragma once

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbstatus.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"
#include "data/schemascripts.h"

#include <QMap>

#include <firebird/Interface.h>

#include <memory>

/// Firebird's type numbers (RDB$FIELDS.RDB$FIELD_TYPE) of the column kinds the schema tests check.
namespace FirebirdColumnType {
constexpr int Char = 14;
constexpr int Bigint = 16;
/// NUMERIC(18,n) is stored as a BIGINT with a scale.
constexpr int Numeric = 16;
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

    /// Makes the transaction write as `agencyNo`, as a session of that agency does.
    static void setAgency(FbTransaction &transaction, qint64 agencyNo)
    {
        FbStatement values(database(), transaction, "execute procedure SETAGENCYCONNECTIONVALUES(:AgencyNo, 'CLERK')");
        values.bindValue("AgencyNo", agencyNo);
        values.execute(transaction);
    }

    static qint64 count(FbTransaction &transaction, const QString &sql)
    {
        return scalar(transaction, sql).toLongLong();
    }

    /// Column name -> its declared type as SQL spells it ("VARCHAR(150)", "BLOB SUB_TYPE TEXT").
    static QMap<QString, QString> declaredTypes(const QString &table)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
                          "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE from RDB$RELATION_FIELDS RF "
                          "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "where RF.RDB$RELATION_NAME = :Name");
        query.bindValue("Name", table);
        query.execute(transaction);
        QMap<QString, QString> result;
        while (query.next()) {
            const int length = query.value(2).toInt();
            QString type;
            switch (query.value(1).toInt()) {
            case 7: type = QStringLiteral("SMALLINT"); break;
            case 8: type = QStringLiteral("INTEGER"); break;
            case 12: type = QStringLiteral("DATE"); break;
            case 14: type = QStringLiteral("CHAR(%1)").arg(length); break;
            case 16:
                type = query.value(3).toInt() == 0 ? QStringLiteral("BIGINT")
                                                   : QStringLiteral("%1(%2,%3)")
                                                         .arg(query.value(3).toInt() == 1 ? "NUMERIC" : "DECIMAL")
                                                         .arg(query.value(4).toInt())
                                                         .arg(-query.value(5).toInt());
                break;
            case 27: type = QStringLiteral("DOUBLE PRECISION"); break;
            case 35: type = QStringLiteral("TIMESTAMP"); break;
            case 37: type = QStringLiteral("VARCHAR(%1)").arg(length); break;
            case 261:
                type = query.value(3).toInt() == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT")
                                                   : QStringLiteral("BLOB SUB_TYPE BINARY");
                break;
            default: type = QStringLiteral("type %1").arg(query.value(1).toInt());
            }
            result.insert(query.value(0).toString(), type);
        }
        return result;
    }

    /// The optimizer's plan for `sql` (positional parameters).
    static QString planOf(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatus status;
        const QByteArray text = sql.toUtf8();
        Firebird::IStatement *statement = status([&](auto *s) {
            return database().handle()->prepare(s, transaction.handle(), unsigned(text.size()), text.constData(), 3,
                                                Firebird::IStatement::PREPARE_PREFETCH_LEGACY_PLAN);
        });
        const auto release = [](Firebird::IStatement *prepared) { prepared->release(); };
        const std::unique_ptr<Firebird::IStatement, decltype(release)> guard(statement, release);
        return QString::fromUtf8(status([&](auto *s) { return statement->getPlan(s, false); }));
    }

    /**
     * Every key and link column of `table` (a name ending in "NO" or holding
     * "_LINKNO", less `notKeys`) is BIGINT, and the table has a required
     * AGENCY_LINKNO exactly when it is agency-owned.
     */
    static void expectKeysAre64BitAndAgencyRequired(const QString &table, bool agencyOwned,
                                                    const QStringList &notKeys)
    {
        SCOPED_TRACE(table.toStdString());
        const QMap<QString, int> found = columns(table);
        ASSERT_FALSE(found.isEmpty());
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if ((it.key().endsWith("NO") || it.key().contains("_LINKNO")) && !notKeys.contains(it.key())) {
                SCOPED_TRACE(it.key().toStdString());
                EXPECT_EQ(it.value(), FirebirdColumnType::Bigint);
            }
        }
        EXPECT_EQ(found.contains("AGENCY_LINKNO"), agencyOwned);
        if (agencyOwned) {
            FbTransaction transaction(database(), {.readOnly = true});
            FbStatement required(database(), transaction,
                                 "select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS "
                                 "where RDB$RELATION_NAME = :TableName and RDB$FIELD_NAME = 'AGENCY_LINKNO'");
            required.bindValue("TableName", table);
            required.execute(transaction);
            ASSERT_TRUE(required.next());
            EXPECT_EQ(required.value(0).toInt(), 1);
        }
    }

    /// The first column of the first row, or an invalid value without rows.
    static QVariant scalar(FbTransaction &transaction, const QString &sql)
    {
        FbStatement query(database(), transaction, sql);
        query.execute(transaction);
        return query.next() ? query.value(0) : QVariant();
    }
};
