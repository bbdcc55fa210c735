#pragma once

// What every benchmark executable here shares: the start of main() and a
// reporter that keeps each case's time for the closing "ratio" lines.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchReport {

/**
 * Prepares the heap and reads the benchmark options; answers false (after
 * saying why) when the command line holds an option nobody knows. Freed
 * memory stays with the process for the next iteration, so the timings show
 * the work of each side rather than how fast the system hands out fresh pages
 * (the same for both sides).
 */
inline bool start(int &argc, char **argv)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

/**
 * Prints as usual and keeps each case's time per iteration. Processor time by
 * default: every case runs on one thread, and processor time stays meaningful
 * on a machine busy with other work, where wall time does not. Wall time where
 * the work happens elsewhere (a child process, a server thread). A case is
 * named by its function and arguments ("BM_Write" or "BM_Write/100000"),
 * without the iteration count.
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
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            const double seconds =
                m_timeBase == TimeBase::Wall ? run.real_accumulated_time : run.cpu_accumulated_time;
            m_seconds[name] = seconds / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Seconds per iteration of a case, 0 when it did not run.
    double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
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
    std::map<std::string, double> m_seconds;
};

} // namespace BenchReport
