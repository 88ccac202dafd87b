#pragma once
// The --benchmark_out report kept in memory whatever stream Google Benchmark
// hands the reporter, so that the file is written whole only after the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

template <class Reporter>
class TCapturedReport : public Reporter {
public:
    using Reporter::Reporter;
    std::ostringstream text;

    bool ReportContext(const benchmark::BenchmarkReporter::Context& context) override
    {
        this->SetOutputStream(&text);
        return Reporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override
    {
        this->SetOutputStream(&text);
        Reporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        this->SetOutputStream(&text);
        Reporter::Finalize();
    }
};

// The report in one of Google Benchmark's --benchmark_out_format names
// (json, console, csv), its text in `text`; nullptr for another name.
inline std::unique_ptr<benchmark::BenchmarkReporter> capturedReport(std::string_view format, std::ostringstream*& text)
{
    if (format == "json") {
        auto report = std::make_unique<TCapturedReport<benchmark::JSONReporter>>();
        text = &report->text;
        return report;
    }
    if (format == "console") {
        auto report = std::make_unique<TCapturedReport<benchmark::ConsoleReporter>>(benchmark::ConsoleReporter::OO_None);
        text = &report->text;
        return report;
    }
    if (format == "csv") {
        // Deprecated by the library but still one of its formats.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        auto report = std::make_unique<TCapturedReport<benchmark::CSVReporter>>();
#pragma GCC diagnostic pop
        text = &report->text;
        return report;
    }
    return nullptr;
}
