#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <dlfcn.h>

// The embedded engine reaches the system's ICU through the forwarders FbClient loads
// (src/icuforward): case mapping and ICU collations work as they do
// when the engine finds ICU by itself.
namespace {

class FbIcuTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        createDatabase({QStringLiteral("create table WORDS (ID bigint not null primary key, "
                                       "WORD varchar(20) character set UTF8 collate UNICODE_CI_AI);")});
    }

    QString selectText(const QString &sql)
    {
        FbTransaction transaction(database());
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
        EXPECT_TRUE(statement.next()) << qPrintable(sql);
        const QString text = statement.value(0).toString();
        statement.close();
        transaction.commit();
        return text;
    }
};

TEST_F(FbIcuTest, TheForwardedIcuModulesAreLoaded)
{
    // The first statement starts the engine's use of ICU.
    EXPECT_EQ(selectText(QStringLiteral("select upper(_utf8 'x') from RDB$DATABASE")), QStringLiteral("X"));
    for (const char *name : {"libicuuc.so.5", "libicui18n.so.5"}) {
        SCOPED_TRACE(name);
        void *module = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(module, nullptr);
        if (module)
            dlclose(module);
    }
}

TEST_F(FbIcuTest, CaseMappingAndIcuCollationsWork)
{
    {
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction, QStringLiteral("insert into WORDS (ID, WORD) values (?, ?)"));
        const QStringList words{QStringLiteral("Élan"), QStringLiteral("elan"), QStringLiteral("Zèbre"),
                                QStringLiteral("apple")};
        for (int i = 0; i < words.size(); ++i) {
            insert.bindValue(0, qint64(i + 1));
            insert.bindValue(1, words[i]);
            insert.execute(transaction);
        }
        transaction.commit();
    }
    const struct
    {
        const char *sql;
        QString expected;
    } cases[] = {
        {"select upper(_utf8 'élan çà ß') from RDB$DATABASE", QStringLiteral("ÉLAN ÇÀ ß")},
        {"select lower(_utf8 'ÉLAN ÇÀ') from RDB$DATABASE", QStringLiteral("élan çà")},
        // Case and accents are ignored by the collation.
        {"select count(*) from WORDS where WORD = 'ELAN'", QStringLiteral("2")},
        // Words equal but for case and accents sort by ICU's finer order.
        {"select list(ID, ',') from (select ID from WORDS order by WORD, ID)", QStringLiteral("4,2,1,3")},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.sql);
        EXPECT_EQ(selectText(QString::fromUtf8(entry.sql)), entry.expected);
    }
}

} // namespace
