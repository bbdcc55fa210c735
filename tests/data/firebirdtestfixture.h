#pragma once

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

/**
 * Base of every test suite that needs a database: a fresh database file per
 * suite, in its own temporary folder (so test binaries running side by side
 * never share one), built from SQL scripts and dropped after the suite.
 *
 *     class ProfileTest : public FirebirdTestFixture
 *     {
 *     protected:
 *         static void SetUpTestSuite() { createDatabase({QStringLiteral("create table T (ID bigint);")}); }
 *     };
 *
 *     TEST_F(ProfileTest, ...) { FbTransaction transaction(database()); ... }
 *
 * A suite without scripts of its own gets an empty database. The attachment
 * is shared by the suite's tests; each test seeds the rows it needs.
 */
class FirebirdTestFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite() { createDatabase({}); }
    static void TearDownTestSuite() { dropDatabase(); }

    /// The embedded login every test database is made with.
    static FbConnectOptions connectOptions()
    {
        FbConnectOptions options;
        options.user = QStringLiteral("SYSDBA");
        // A test database is thrown away: its commits need not wait for the disk.
        options.forcedWrites = false;
        return options;
    }

protected:
    void SetUp() override
    {
        if (!suite().attachment)
            GTEST_FAIL() << "The suite's test database could not be created.";
    }

    /// Creates the suite's database and runs `scripts` (see FbScript) in order.
    static void createDatabase(const QStringList &scripts, const FbConnectOptions &options = connectOptions())
    {
        Suite &state = suite();
        state.attachment.reset();
        state.folder = std::make_unique<QTemporaryDir>();
        if (!state.folder->isValid())
            GTEST_FAIL() << "No temporary folder: " << state.folder->errorString().toStdString();
        const QString path = state.folder->filePath(QStringLiteral("test.fdb"));
        auto attachment = std::make_unique<FbAttachment>();
        try {
            if (scripts.isEmpty()) {
                attachment->create(path, options);
            } else {
                copyTemplate(scripts, options, path);
                attachment->attach(path, options);
            }
        } catch (const EVelorDatabaseException &error) {
            GTEST_FAIL() << "Creating the test database failed: " << error.message().toStdString();
        }
        state.attachment = std::move(attachment);
    }

    static void dropDatabase()
    {
        Suite &state = suite();
        if (state.attachment) {
            try {
                state.attachment->drop();
            } catch (const EVelorDatabaseException &error) {
                ADD_FAILURE() << "Dropping the test database failed: " << error.message().toStdString();
            }
        }
        state.attachment.reset();
        state.folder.reset();
    }

    static FbAttachment &database() { return *suite().attachment; }
    static QString databasePath() { return suite().attachment->path().file(); }
    /// The suite's temporary folder, for further files a test needs.
    static QString temporaryFolder() { return suite().folder->path(); }

public:
    /**
     * Makes the database `scripts` build at `target`. Every test case runs in
     * a process of its own, and running the agency scripts takes most of a
     * second: the first process to need a set of scripts keeps the database
     * they make as a template in the user's temporary folder, named by the
     * scripts' hash, and later ones copy it.
     */
    static void copyTemplate(const QStringList &scripts, const FbConnectOptions &options, const QString &target)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &script : scripts) {
            hash.addData(script.toUtf8());
            hash.addData(QByteArrayView("\0", 1));
        }
        hash.addData(options.user.toUtf8());
        const QString folder = QDir::temp().filePath(QStringLiteral("kv-test-databases-%1").arg(getuid()));
        if (!QDir().mkpath(folder))
            throw EVelorDatabaseException(QStringLiteral("No folder for test database templates: ") + folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString templatePath = folder + u'/' + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".fdb");
        if (!QFile::exists(templatePath)) {
            const QString building =
                templatePath + u'.' + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part");
            QFile::remove(building);
            {
                FbAttachment builder;
                builder.create(building, options);
                for (const QString &script : scripts)
                    FbScript::run(builder, script);
                builder.detach();
            }
            // Processes building the same template side by side: one rename wins, the others' copies go.
            if (!QFile::rename(building, templatePath))
                QFile::remove(building);
        }
        if (!QFile::copy(templatePath, target))
            throw EVelorDatabaseException(QStringLiteral("Could not copy the test database template ") + templatePath);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    struct Suite
    {
        std::unique_ptr<QTemporaryDir> folder;
        std::unique_ptr<FbAttachment> attachment;
    };

    static Suite &suite()
    {
        static Suite state;
        return state;
    }
};
