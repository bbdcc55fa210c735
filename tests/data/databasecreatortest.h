/*
 * Gives Google Test suites a fixture for making and reading Firebird databases in a folder that
 * goes away with the test. SetUp fails a test before its body runs when the folder or the schema
 * scripts are lacking, so the helpers rely on both. The server fixture adds a skip when the
 * environment names no server, and joins that server's address to a file path.
 */
#pragma once

#include "data/databasecreator.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "schemascripts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/**
 * The suites of the database creator: a temporary folder per test, a creator
 * that reads the checkout's scripts, and the test server's address.
 */
class DatabaseCreatorTest : public ::testing::Test
{
protected:
    // Gives the first column of the first row and ignores the rest; an invalid QVariant means that
    // the query had no row. The read-only transaction ends with the call.
    static QVariant selectOne(FbAttachment &attachment, const QString &sql)
    {
        FbTransaction transaction(attachment, {.readOnly = true});
        FbStatement statement(attachment, transaction, sql);
        statement.execute(transaction);
        return statement.next() ? statement.value(0) : QVariant();
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The cast is made on a pointer, so a mismatch gives nullptr instead of throwing; classes
    // derived from Error match too.
    template <class Error>
    static bool isA(const Exception &error)
    {
        return dynamic_cast<const Error *>(&error) != nullptr;
    }

    // The shared-database server test.sh starts ("127.0.0.1/<port>"); empty when none runs.
    static QString testServer() { return qEnvironmentVariable("KV_FIREBIRD_SERVER"); }

    static FbConnectOptions serverLogin(const QString &password = qEnvironmentVariable("KV_FIREBIRD_SERVER_PASSWORD"))
    {
        FbConnectOptions login;
        login.user = QStringLiteral("SYSDBA");
        login.password = password;
        return login;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_FALSE(schemaFolder().isEmpty()) << "No schema scripts found.";
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }
    QString folder() const { return m_folder.path(); }

    DatabaseCreator creator(const FbConnectOptions &login = DatabaseCreator::defaultLogin()) const
    {
        DatabaseCreator made(login);
        made.setSchemaFolder(schemaFolder());
        return made;
    }

    // A folder of scripts: the checkout's, then `extra` under a later name.
    QString scriptFolder(const QString &extra)
    {
        const QString scripts = path(QStringLiteral("scripts"));
        QDir().mkpath(scripts);
        const QDir source(schemaFolder());
        for (const QString &name : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
            QFile::copy(source.filePath(name), scripts + u'/' + name);
        // Opening for writing empties an existing file, while QFile::copy leaves one as it is. A
        // second call in one test therefore replaces just this script.
        QFile file(scripts + QStringLiteral("/999_extra.sql"));
        if (file.open(QIODevice::WriteOnly))
            file.write(extra.toUtf8());
        return scripts;
    }

    QTemporaryDir m_folder;
};

class DatabaseCreatorServerTest : public DatabaseCreatorTest
{
protected:
    void SetUp() override
    {
        DatabaseCreatorTest::SetUp();
        if (testServer().isEmpty())
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to test against (test.sh starts one).";
    }

    QString onServer(const QString &file) const { return testServer() + u':' + file; }
};
