// The language server's time per edit of a generated train description,
// checked with its line and with the run's checks on, at 500 and 1,000 km:
// each repetition makes 100 one-character edits (the sand digit, which the
// run reads; with a second argument of 1, the first gradient's value of the
// line, which re-checks the line and its open train) and reports the median and the 95th percentile of one edit, in
// time taken (`_ms`) and in processor time (`_cpu_ms`: on a shared machine
// the time taken of a few edits in a hundred also holds the time the process
// waited for a processor).
// Beside it, the shared check step alone on the same pair, with the run's
// checks off (0) and on (1): what the run adds to each check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/genera_scenario.hpp"
#include "lsp/server.hpp"
#include "lsp/trama.hpp"
#include "verifica/coppia.hpp"

namespace {

using nlohmann::json;
using namespace compattatore;

const banco::ScenarioGenerato& generato(std::int32_t lunghezza) {
    static std::map<std::int32_t, banco::ScenarioGenerato> cache;
    auto it = cache.find(lunghezza);
    if (it == cache.end()) it = cache.emplace(lunghezza, banco::genera_scenario(lunghezza)).first;
    return it->second;
}

std::string messaggio(const json& j) { return lsp::incornicia(j.dump()); }

std::string apri(const std::string& uri, const std::string& testo) {
    return messaggio({{"jsonrpc", "2.0"},
                      {"method", "textDocument/didOpen"},
                      {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", testo}}}}}});
}

std::string cambia(const std::string& uri, int versione, int riga, int col, const std::string& testo) {
    json r{{"start", {{"line", riga}, {"character", col}}}, {"end", {{"line", riga}, {"character", col + 1}}}};
    return messaggio({{"jsonrpc", "2.0"},
                      {"method", "textDocument/didChange"},
                      {"params", {{"textDocument", {{"uri", uri}, {"version", versione}}},
                                  {"contentChanges", json::array({{{"range", r}, {"text", testo}}})}}}});
}

// The 0-based line of the first line that starts with `parola`, and the
// column of its last character.
std::pair<int, int> dove(const std::string& testo, const std::string& parola) {
    int riga = 0;
    for (std::size_t i = 0; i < testo.size(); ++riga) {
        std::size_t fine = testo.find("\r\n", i);
        if (fine == std::string::npos) fine = testo.size();
        if (testo.compare(i, parola.size(), parola) == 0) return {riga, static_cast<int>(fine - i - 1)};
        i = fine + 2;
    }
    return {0, 0};
}

void ModificaTreno(benchmark::State& stato) {
    const banco::ScenarioGenerato& g = generato(static_cast<std::int32_t>(stato.range(0)));
    lsp::Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    const std::string ul = "file:///banco/R_linea.txt", ut = "file:///banco/R_1-.txt";
    s.ricevi(messaggio({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}}));
    s.ricevi(apri(ul, g.linea) + apri(ut, g.treno));
    const bool linea = stato.range(1) != 0;
    const std::string& uri = linea ? ul : ut;
    const auto [riga, col] = linea ? dove(g.linea, "pendenza") : dove(g.treno, "sabbia");
    int versione = 2;
    std::vector<double> ms, cpu;
    for (auto _ : stato) {
        for (int i = 0; i < 100; ++i, ++versione) {
            const std::string m = cambia(uri, versione, riga, col, versione % 2 ? "0" : "1");
            const std::clock_t c0 = std::clock();
            const auto t0 = std::chrono::steady_clock::now();
            const std::string out = s.ricevi(m);
            const auto t1 = std::chrono::steady_clock::now();
            const std::clock_t c1 = std::clock();
            if (out.find("\"diagnostics\":[]") == std::string::npos) stato.SkipWithError("a diagnostic was published");
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            cpu.push_back(1000.0 * static_cast<double>(c1 - c0) / CLOCKS_PER_SEC);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    stato.counters["median_ms"] = ms[ms.size() / 2];
    stato.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    stato.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    stato.counters["p95_cpu_ms"] = cpu[cpu.size() * 95 / 100];
}
BENCHMARK(ModificaTreno)
    ->Args({500000, 0})
    ->Args({1000000, 0})
    ->Args({500000, 1})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

void VerificaConCorsa(benchmark::State& stato) {
    const banco::ScenarioGenerato& g = generato(static_cast<std::int32_t>(stato.range(0)));
    const bool corsa = stato.range(1) != 0;
    const verifica::Coppia c{.identita = {"R", "1"},
                             .linea = g.linea,
                             .treno = g.treno,
                             .scrivi_linea = 1,
                             .controlli_corsa = {.orario = corsa, .frenatura = corsa}};
    for (auto _ : stato) {
        const verifica::Verifica v = verifica::verifica(c);
        if (!v.avvisi.empty()) stato.SkipWithError("a warning was found");
        benchmark::DoNotOptimize(v.avvisi.data());
    }
}
BENCHMARK(VerificaConCorsa)
    ->Args({500000, 0})
    ->Args({500000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
