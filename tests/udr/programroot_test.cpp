#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The files of the card UDR module that this process has loaded, as the kernel names their mappings.
static QSet<QString> loadedCardModules()
{
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.endsWith("/libkvcardudr.so"))
            files.insert(QString::fromLocal8Bit(line.mid(slash)));
    }
    return files;
}

static QVariant selectOne(FbAttachment &database, const QString &sql)
{
    FbTransaction transaction(database, {.readOnly = true});
    FbStatement statement(database, transaction, sql);
    statement.execute(transaction);
    return statement.next() ? statement.value(0) : QVariant();
}

// The program's own database, made as its first start makes it (from the scripts built into it), has the
// card functions from the program's folder: the embedded engine is given no root by anyone but the program,
// and whatever the system's plugins/udr folder holds, the module the engine runs is the program's.
TEST(ProgramFirebirdRoot, TheProgramsNewDatabaseRunsTheCardFunctionsFromTheProgramsFolder)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("kestrovane.fdb"));
    DatabaseCreator made;
    made.setSchemaFolder(DatabaseCreator::builtInSchemaFolder());
    made.create(target);

    FbAttachment database;
    database.attach(target, DatabaseCreator::defaultLogin());
    EXPECT_EQ(selectOne(database, QStringLiteral("select count(*) from RDB$FUNCTIONS where RDB$FUNCTION_NAME in "
                                                 "('F_ENCRYPTCCNO', 'F_DECRYPTCCNO', 'F_FIXCCNO', 'F_VALIDATECCNO')"))
                  .toInt(),
              4);
    EXPECT_EQ(selectOne(database, QStringLiteral("select F_VALIDATECCNO('4111 1111 1111 1111') from RDB$DATABASE"))
                  .toInt(),
              1);
    EXPECT_EQ(selectOne(database, QStringLiteral("select F_FIXCCNO('4111-1111-1111-1111') from RDB$DATABASE"))
                  .toString(),
              QStringLiteral("4111111111111111"));
    EXPECT_EQ(selectOne(database, QStringLiteral("select F_DECRYPTCCNO(F_ENCRYPTCCNO('4012888888881881', "
                                                 "'00112233445566778899AABBCCDDEEFF'), "
                                                 "'00112233445566778899AABBCCDDEEFF') from RDB$DATABASE"))
                  .toString(),
              QStringLiteral("4012888888881881"));

    const QString own = QFileInfo(QDir(FbClient::cardFunctionsFolder()).filePath(QStringLiteral("libkvcardudr.so")))
                            .canonicalFilePath();
    ASSERT_FALSE(own.isEmpty()) << "the build makes the module in " << FbClient::cardFunctionsFolder().toStdString();
    EXPECT_EQ(loadedCardModules(), QSet<QString>{own});
}
