// The language server on one long line of characters that have no
// Windows-1252 byte: the first ones are diagnostics at their places, the
// rest one diagnostic that counts them, so the answer stays the same size.
// The line doubles from 100,000 to 400,000 characters; the time must double
// with it, not quadruple.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/server.hpp"
#include "lsp/trama.hpp"

namespace {

using nlohmann::json;
using namespace compattatore;

std::string apri(const std::string& testo) {
    return lsp::incornicia(json{{"jsonrpc", "2.0"},
                                {"method", "textDocument/didOpen"},
                                {"params", {{"textDocument", {{"uri", "file:///banco/R_linea.txt"}, {"version", 1}, {"text", testo}}}}}}
                               .dump());
}

void RigaSenzaByte1252(benchmark::State& stato) {
    std::string riga;
    for (std::int64_t i = 0; i < stato.range(0); ++i) riga += "\xe3\x81\x82";  // U+3042
    const std::string messaggio = apri(riga);
    for (auto _ : stato) {
        lsp::Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
        s.ricevi(lsp::incornicia(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})"));
        const std::string out = s.ricevi(messaggio);
        benchmark::DoNotOptimize(out.data());
        stato.counters["byte"] = static_cast<double>(out.size());
    }
}
BENCHMARK(RigaSenzaByte1252)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
