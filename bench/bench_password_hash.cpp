// The first password hash of a process, the one a login waits for, in three ways: on the C
// allocator as OpenSSL has it by default (the baseline), in the huge-page mappings the program
// gives OpenSSL, and in a mapping faulted in ahead in small pages (what the program prepares while
// its windows are built). Each hash runs in a process of its own, started for it: a second hash in
// one process finds its work area faulted in already. Ends with
//   "ratio password_hash_huge_pages: <huge pages/C allocator>"
//   "ratio password_hash_prefaulted: <faulted in ahead/C allocator>"

#include "benchreport.h"

#include "data/passwordhash.h"
#include "platform/cryptomemory.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char OneHashSwitch[] = "--one-hash=";
std::string g_program;

/// Runs one hash in this process the way `mode` says and prints its nanoseconds.
int hashOnce(const std::string &mode)
{
    if (mode != "plain" && !UseHugePagesForLargeCryptoBlocks())
        return 1;
    if (mode == "prefaulted")
        PrefaultLargeCryptoBlock(PasswordHashWorkArea());
    QElapsedTimer timer;
    timer.start();
    const QByteArray key = scryptKey("Agent#2468", QByteArray(16, '\x5A'), 14, 8, 1, 64);
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%lld\n", static_cast<long long>(key.size() == 64 ? elapsed : -1));
    return 0;
}

void runChild(benchmark::State &state, const char *mode)
{
    const std::string command = g_program + " " + OneHashSwitch + mode;
    for (auto _ : state) {
        FILE *child = ::popen(command.c_str(), "r");
        long long nanoseconds = -1;
        if (!child || std::fscanf(child, "%lld", &nanoseconds) != 1)
            nanoseconds = -1;
        if (child && ::pclose(child) != 0)
            nanoseconds = -1;
        if (nanoseconds <= 0) {
            state.SkipWithError("the hashing process failed");
            return;
        }
        state.SetIterationTime(double(nanoseconds) / 1e9);
    }
}

void BM_FirstHashCAllocator(benchmark::State &state)
{
    runChild(state, "plain");
}

void BM_FirstHashHugePages(benchmark::State &state)
{
    runChild(state, "huge");
}

void BM_FirstHashPrefaulted(benchmark::State &state)
{
    runChild(state, "prefaulted");
}

BENCHMARK(BM_FirstHashCAllocator)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstHashHugePages)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstHashPrefaulted)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strncmp(argv[1], OneHashSwitch, std::strlen(OneHashSwitch)) == 0)
        return hashOnce(argv[1] + std::strlen(OneHashSwitch));
    g_program = argv[0];
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("password_hash_huge_pages", "BM_FirstHashHugePages", "BM_FirstHashCAllocator");
    reporter.printRatio("password_hash_prefaulted", "BM_FirstHashPrefaulted", "BM_FirstHashCAllocator");
    return 0;
}
