#pragma once

// What every benchmark executable here shares: the start of main() and a
// reporter that keeps each case's time for the closing "ratio" lines.

#include "platform/hugepagemapping.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchReport {

/**
 * How the cases of one executable take turns. One after another suits cases
 * that depend on the ones before them (a cold read, a baseline checked
 * against the rows of our side). Interleaved runs each case in short rounds,
 * mixed at random with the other cases' rounds, and keeps the median round:
 * a ratio then compares both sides under the same load of a shared machine,
 * not our side in a busy minute against the baseline in a quiet one.
 */
enum class Turns { OneAfterAnother, Interleaved };

/// Rounds of each case when the cases are interleaved.
constexpr int InterleavedRounds = 9;

/**
 * Prepares the heap and reads the benchmark options; answers false (after
 * saying why) when the command line holds an option nobody knows. Freed
 * memory, of the C heap and of the large arrays' own huge-page blocks, stays
 * with the process for the next iteration, so the timings show
 * the work of each side rather than how fast the system hands out fresh pages
 * (the same for both sides). Interleaved turns are defaults that options on
 * the command line override.
 */
inline bool start(int &argc, char **argv, Turns turns = Turns::OneAfterAnother)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, -1);
    HugePageMapping::setKeptLimit(SIZE_MAX);
    // The library keeps pointers into the argument list: it lives as long as the process.
    static std::vector<std::string> defaults;
    static std::vector<char *> arguments;
    if (turns == Turns::Interleaved)
        defaults = {"--benchmark_enable_random_interleaving=true",
                    "--benchmark_repetitions=" + std::to_string(InterleavedRounds)};
    arguments.assign(argv, argv + argc);
    for (std::string &option : defaults)
        arguments.insert(arguments.begin() + 1, option.data());
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

/**
 * Prints as usual and keeps each case's time per iteration. Processor time by
 * default: every case runs on one thread, and processor time stays meaningful
 * on a machine busy with other work, where wall time does not. Wall time where
 * the work happens elsewhere (a child process, a server thread). A case is
 * named by its function and arguments ("BM_Write" or "BM_Write/100000"),
 * without the iteration count. A case run in rounds counts with its median
 * round, and only the rounds' summary is printed.
 */
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    enum class TimeBase { Processor, Wall };

    explicit RecordingReporter(TimeBase timeBase = TimeBase::Processor)
        : ConsoleReporter(outputOptions()), m_timeBase(timeBase)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            const bool round = run.run_type == Run::RT_Iteration && run.repetitions > 1;
            if (!round)
                shown.push_back(run);
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            const double seconds =
                m_timeBase == TimeBase::Wall ? run.real_accumulated_time : run.cpu_accumulated_time;
            std::vector<double> &rounds = m_seconds[name];
            if (!round)
                rounds.clear();
            rounds.push_back(seconds / double(run.iterations));
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    /// Seconds per iteration of a case (the median of its rounds), 0 when it did not run.
    double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        if (it == m_seconds.end() || it->second.empty())
            return 0.0;
        std::vector<double> rounds = it->second;
        const auto middle = rounds.begin() + std::ptrdiff_t(rounds.size() / 2);
        std::nth_element(rounds.begin(), middle, rounds.end());
        if (rounds.size() % 2 != 0)
            return *middle;
        return (*middle + *std::max_element(rounds.begin(), middle)) / 2;
    }

    /// Prints "ratio <name>: <ours/baseline>" when both cases ran.
    void printRatio(const char *name, const std::string &ours, const std::string &baseline) const
    {
        const double oursSeconds = seconds(ours);
        const double baselineSeconds = seconds(baseline);
        if (oursSeconds > 0 && baselineSeconds > 0)
            std::printf("ratio %s: %.2f\n", name, oursSeconds / baselineSeconds);
    }

private:
    // Colour codes only on a terminal: in a pipe or a file they would stand
    // before the closing "ratio" lines and keep them from starting their line.
    static OutputOptions outputOptions()
    {
        return isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular;
    }

    TimeBase m_timeBase;
    std::map<std::string, std::vector<double>> m_seconds;
};

} // namespace BenchReport
