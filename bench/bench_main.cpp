// The benchmarks' program: its allocator keeps large blocks as the game's
// does, so a start-up timed here pays for fresh pages as the game's start
// does, whatever ran before it in the process.
//
// A benchmark that stops with an error (its scene short of what it claims)
// makes the program end with status 1, naming it on stderr: with only the
// aggregates reported, its row would otherwise just be missing. So does a
// filter that matches no benchmark, which would otherwise end with status 0
// having measured nothing.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/allocator.h"

namespace {

// Hands every report to the reporter the flags chose, noting the runs that
// stopped with an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) errors_.emplace(run.benchmark_name(), run.error_message);
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    // Benchmark name to its first error.
    const std::map<std::string, std::string>& Errors() const { return errors_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::map<std::string, std::string> errors_;
};

// With VEMI_BENCH_ERROR_CHECK set, one more benchmark that always stops with
// an error, so that the test script sees the program and tools/bench-runs.sh
// fail on it.
void BM_ErrorCheck(benchmark::State& state) { state.SkipWithError("stopped on purpose (VEMI_BENCH_ERROR_CHECK)"); }

}  // namespace

int main(int argc, char** argv) {
    vemi::KeepLargeBlocksApart();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (std::getenv("VEMI_BENCH_ERROR_CHECK") != nullptr) benchmark::RegisterBenchmark("BM_ErrorCheck", BM_ErrorCheck);
    ErrorNotingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    const size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
    if (matched == 0)
        std::fprintf(stderr, "vemi_bench: no benchmark matched the filter \"%s\"\n",
                     benchmark::GetBenchmarkFilter().c_str());
    benchmark::Shutdown();
    for (const auto& [name, message] : reporter.Errors())
        std::fprintf(stderr, "vemi_bench: %s stopped with an error: %s\n", name.c_str(), message.c_str());
    return matched > 0 && reporter.Errors().empty() ? 0 : 1;
}
