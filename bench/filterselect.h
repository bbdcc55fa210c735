#pragma once

// A filter's statement timed two ways on the benchmark database: through
// our Firebird layer as a query module runs it, and through the bare API.

#include "bareselect.h"
#include "benchdatabase.h"

#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace FilterSelect {

/// The keys the last run of runOurs found, in order.
inline std::vector<long long> &oursKeys()
{
    static std::vector<long long> keys;
    return keys;
}

/// Builds the statement with `sql` and runs it through our Firebird layer every iteration, `agency`
/// bound to :AGENCY, reading the key of column 0 of every row.
inline void runOurs(benchmark::State &state, const std::function<QString()> &sql, qint64 agency)
{
    FbAttachment attachment;
    attachment.attach(BenchDatabase::databasePath(), BenchDatabase::sysdbaLogin());
    std::vector<long long> keys;
    const auto runOnce = [&] {
        keys.clear();
        FbTransaction transaction(attachment, {.readOnly = true});
        FbStatement statement(attachment, transaction, sql());
        statement.bindValue(QStringLiteral("AGENCY"), agency);
        statement.execute(transaction);
        while (statement.next())
            keys.push_back(statement.value(0).toLongLong());
        statement.close();
        transaction.commit();
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    std::sort(keys.begin(), keys.end());
    oursKeys() = keys;
    state.counters["rows"] = double(keys.size());
}

/// The baseline of runOurs: the final statement `sql`, its agency as a marker of the bare API, prepared
/// once (runBareSelect); the case fails when it finds other keys than runOurs did.
inline void runBare(benchmark::State &state, const char *name, const QString &sql, qint64 agency)
{
    const std::string bare =
        QString(sql).replace(QStringLiteral(":AGENCY"), QStringLiteral("?")).replace(u'\n', u' ').toStdString();
    std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), name, bare, {std::to_string(agency)}, 0);
    std::sort(keys.begin(), keys.end());
    if (!oursKeys().empty() && keys != oursKeys())
        state.SkipWithError("the bare statement found other rows");
    state.counters["rows"] = double(keys.size());
}

} // namespace FilterSelect
