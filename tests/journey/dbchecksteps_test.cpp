// An agency's database from an earlier release, named on the program's command line as the agency's
// shortcut names it: the login upgrades it before its session reads or writes anything, a copy of it as it
// was beside it, and every row the agency had stays.

#include "agentsday.h"

#include "common/olderagencydatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

using namespace journey;

namespace {

// The value that follows `name` on the step's command line; empty when it is not there.
QString switchValue(const QString &name)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

TEST_F(Journey, an_older_agency_database_named_on_the_command_line_is_upgraded_beside_its_copy_with_every_row_kept)
{
    // The step's command line (tests/journey/CMakeLists.txt) logs in as that agency's shortcut does.
    const QString file = switchValue(QStringLiteral("-DATABASE"));
    const QString password = switchValue(QStringLiteral("-PASSWORD"));
    ASSERT_FALSE(file.isEmpty()) << "The step needs -DATABASE <file> -PASSWORD <password> on its command line.";
    HomeInUse home;
    // The older database comes from outside the journey: made afresh on every run of the step.
    QDir folder(QFileInfo(file).path());
    folder.removeRecursively();
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    OlderAgencyDatabase::make(file, password);
    const QStringList rows = OlderAgencyDatabase::keptRows(file);
    {
        Messages messages;
        Program program;
        QMainWindow &main = program.logIn(AdminLogin, password);
        EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
        EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("pnDatabasePath"))->text(), QStringLiteral(" Database=") + file);
        EXPECT_EQ(messages.seen(), QStringList());
    }

    const QString copy = file + QStringLiteral(".v%1.bak").arg(OlderAgencyDatabase::SchemaVersion);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
              QStringList({QFileInfo(file).fileName(), QFileInfo(copy).fileName()}));
    EXPECT_EQ(OlderAgencyDatabase::schemaVersion(file), DatabaseCreator::CurrentSchemaVersion);
    EXPECT_EQ(OlderAgencyDatabase::keptRows(file), rows);
    // The copy is the database as it was.
    EXPECT_EQ(OlderAgencyDatabase::schemaVersion(copy), OlderAgencyDatabase::SchemaVersion);
    EXPECT_EQ(OlderAgencyDatabase::keptRows(copy), rows);
}
