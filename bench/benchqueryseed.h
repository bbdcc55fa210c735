#pragma once

// The large agency database the query, pick-list and look-up benchmarks read:
// profiles with their addresses, communications and travelers, and res cards,
// from a fixed sequence, seeded by whichever of them runs first and kept for
// later runs. KV_BENCH_PROFILES (default 1,000,000) and KV_BENCH_RESCARDS
// (default 200,000) set its size; KV_BENCH_DATA the folder it is kept in.

#include "benchdatabase.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <stdexcept>

namespace BenchQuerySeed {

/// The agency every seeded row belongs to.
constexpr qint64 Agency = 1;

/// How many profiles and res cards the database holds.
struct Size
{
    int profiles = 1'000'000;
    int resCards = 200'000;
};

/// The size the environment asks for.
inline Size size()
{
    Size wanted;
    wanted.profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", wanted.profiles);
    wanted.resCards = BenchDatabase::sizeFromEnvironment("KV_BENCH_RESCARDS", wanted.resCards);
    return wanted;
}

/// The kept file "<kind>-v<version>-<profiles>-<res cards>.fdb".
inline QString fileOf(const char *kind, int version)
{
    const Size wanted = size();
    return QDir(BenchDatabase::keptDataFolder())
        .filePath(QStringLiteral("%1-v%2-%3-%4.fdb")
                      .arg(QLatin1String(kind))
                      .arg(version)
                      .arg(wanted.profiles)
                      .arg(wanted.resCards));
}

/// The login the seeded files are made and read with; their commits need not wait for the disk.
inline FbConnectOptions login()
{
    FbConnectOptions options = BenchDatabase::sysdbaLogin();
    options.forcedWrites = false;
    return options;
}

// Every block walks the same sequence x(n+1) = (x(n) * 1103515245 + 12345) mod 2^31, started from
// a fixed seed per table, so the same sizes always give the same rows.
inline const char LastNames[] = "decode(mod(:r, 16), 0, 'Smith', 1, 'Sanders', 2, 'Scott', 3, 'Stone', 4, 'Shaw', "
                                "5, 'Brown', 6, 'Jones', 7, 'Miller', 8, 'Davis', 9, 'Garcia', 10, 'Wilson', 11, "
                                "'Moore', 12, 'Taylor', 13, 'Anderson', 14, 'Thomas', 'Jackson')";
inline const char FirstNames[] = "decode(mod(:r / 16, 12), 0, 'Ann', 1, 'Bob', 2, 'Carla', 3, 'Dan', 4, 'Eve', 5, "
                                 "'Frank', 6, 'Gina', 7, 'Hugo', 8, 'Ida', 9, 'Jon', 10, 'Kim', 'Lea')";

/// Profiles first…last, each with its address, phone, e-mail and one or two travelers (numbered 2i-1, 2i).
inline QString profileBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as "
               "declare i bigint = %1; declare r bigint; declare t bigint; declare ln varchar(20); "
               "declare fn varchar(20); "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "ln = %3; fn = %4; "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, CREATIONDATE, "
               "AGENCY_LINKNO) values (:i, 'I', :ln || ', ' || :fn || ' ' || mod(:r / 192, 1000), :ln, :fn, "
               "dateadd(mod(:r, 3000) day to timestamp '2018-01-01 09:00:00'), %5); "
               "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r, 9000) || ' Main Street', 'City ' || mod(:r / 7, 500), 'ST', "
               "lpad(mod(:r, 100000), 5, '0'), 'Country', %5); "
               "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
               "values (:i, 1, :i, %5); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i - 1, :i, 'Y', 2, '+1 (555) ' || lpad(mod(:r, 10000000), 7, '0'), %5); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i, :i, 'Y', 3, lower(:fn) || '.' || :i || '@mail.test', %5); "
               "t = 2 * :i - 1; "
               "while (t <= 2 * :i - mod(:r / 4096, 2)) do begin "
               "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, BIRTHMDYDAY, BIRTHMDYMONTH, "
               "AGENCY_LINKNO) values (:t, :ln || ', ' || :fn, :ln, :fn, mod(:t, 28) + 1, mod(:r / 8, 12) + 1, %5); "
               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
               "values (:i, :t, iif(mod(:t, 2) = 1, 'Y', 'N'), %5); "
               "t = t + 1; end "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(QLatin1String(LastNames), QLatin1String(FirstNames))
        .arg(Agency);
}

/// Res cards first…last of random profiles, trips starting within 2024…2026.
inline QString resCardBlock(int first, int last, int profiles)
{
    return QStringLiteral(
               "execute block as declare i bigint = %1; declare r bigint; declare s timestamp; "
               "begin r = mod(%1 * 104729 + 31, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "s = dateadd(mod(:r, 1096) day to timestamp '2024-01-01 00:00:00'); "
               "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPLOCATOR, TRIPTITLE, CREATEDATE, "
               "TRIPSTARTDATE, TRIPENDDATE, AGENCY_LINKNO) values (:i, mod(:r / 3, %3) + 1, mod(:r / 5, 3), "
               "'LOC' || :i, 'Trip ' || mod(:r / 11, 400), dateadd(-30 day to :s), :s, "
               "dateadd(mod(:r / 13, 14) + 1 day to :s), %4); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(profiles)
        .arg(Agency);
}

/// Whether the seeded profiles' index statistics are those of the empty table they were made on.
inline bool indexStatisticsMissing(FbAttachment &attachment)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction,
                          QStringLiteral("select coalesce(RDB$STATISTICS, 0) from RDB$INDICES "
                                         "where RDB$RELATION_NAME = 'PROFILE' and RDB$INDEX_NAME = 'PK_PROFILE'"));
    statement.execute(transaction);
    const bool missing = statement.next() && statement.value(0).toDouble() == 0.0;
    statement.close();
    transaction.commit();
    return missing;
}

/// Seeds a new file at `path` under a temporary name, moved into place only once complete.
inline void seed(const QString &path)
{
    const Size wanted = size();
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Seeding %d profiles and %d res cards into %s ...\n", wanted.profiles, wanted.resCards,
                qPrintable(path));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    {
        FbAttachment attachment;
        BenchDatabase::createFromSchema(attachment, building, login());
        BenchDatabase::seedInChunks(attachment, wanted.profiles, 100'000, profileBlock);
        BenchDatabase::seedInChunks(attachment, wanted.resCards, 100'000, [&wanted](int first, int last) {
            return resCardBlock(first, last, wanted.profiles);
        });
        // The generators move past the seeded keys, as after real use.
        FbScript::run(attachment, QStringLiteral("set generator PROFILENO_GENERATOR to %1;").arg(wanted.profiles));
        BenchDatabase::recomputeIndexStatistics(attachment);
    }
    if (!QFile::rename(building, path))
        throw std::runtime_error("cannot rename the seeded database");
    std::printf("Seeded in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

/**
 * The seeded file of this schema version, seeded when missing (a file of
 * another version would lack the indexes the statements are written for).
 * A kept file seeded before the statistics were worked out gets them once.
 */
inline QString database()
{
    const QString path = fileOf("querypaging", DatabaseCreator::CurrentSchemaVersion);
    if (!QFileInfo::exists(path)) {
        seed(path);
        return path;
    }
    std::printf("Using the seeded database %s\n", qPrintable(path));
    FbAttachment attachment;
    attachment.attach(path, login());
    if (indexStatisticsMissing(attachment)) {
        std::printf("Recomputing its index statistics ...\n");
        std::fflush(stdout);
        BenchDatabase::recomputeIndexStatistics(attachment);
    }
    return path;
}

/// The seeded file of this schema version, else the newest kept one of an earlier version, else a new one.
inline QString newestDatabase()
{
    if (QFileInfo::exists(fileOf("querypaging", DatabaseCreator::CurrentSchemaVersion)))
        return database();
    const Size wanted = size();
    const QDir folder(BenchDatabase::keptDataFolder());
    const QRegularExpression name(
        QStringLiteral("^querypaging-v(\\d+)-%1-%2\\.fdb$").arg(wanted.profiles).arg(wanted.resCards));
    int newest = -1;
    QString found;
    for (const QString &file : folder.entryList({QStringLiteral("querypaging-v*.fdb")}, QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch() && match.captured(1).toInt() > newest) {
            newest = match.captured(1).toInt();
            found = folder.filePath(file);
        }
    }
    if (found.isEmpty())
        return database();
    std::printf("Using the seeded database %s\n", qPrintable(found));
    return found;
}

/**
 * The pick-list copy of the seeded database at this schema version, made when
 * missing: the newest seeded file copied, upgraded at open as the program does,
 * and given interface IDs "V<profile number>" on every thousandth profile.
 */
inline QString pickListDatabase()
{
    const QString path = fileOf("picklists", DatabaseCreator::CurrentSchemaVersion);
    if (QFileInfo::exists(path)) {
        std::printf("Using the database %s\n", qPrintable(path));
        return path;
    }
    const QString source = newestDatabase();
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Copying %s ...\n", qPrintable(source));
    std::fflush(stdout);
    if (!QFile::copy(source, building))
        throw std::runtime_error("cannot copy " + source.toStdString());
    {
        FbAttachment attachment;
        DatabaseCreator().check(building, attachment);
        FbScript::run(attachment, QStringLiteral("update PROFILE set INTERFACEID = 'V' || PROFILENO "
                                                 "where mod(PROFILENO, 1000) = 0;"));
    }
    // The upgrade keeps a copy of the file it started from beside it.
    const QDir folder = QFileInfo(building).dir();
    for (const QString &left : folder.entryList({QFileInfo(building).fileName() + QStringLiteral("*")}, QDir::Files)) {
        if (folder.filePath(left) != building)
            QFile::remove(folder.filePath(left));
    }
    if (!QFile::rename(building, path))
        throw std::runtime_error("cannot rename the prepared database");
    return path;
}

} // namespace BenchQuerySeed
