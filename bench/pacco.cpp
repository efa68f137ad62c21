// The build of a route pack of N services over the longest generated line
// (1,000,000 m), through the tool's front end as a user runs it, against N
// compile calls of the same pairs: a full build (--force), a build of an
// unchanged pack, a build after one service was touched, and one compile.
// N is 50 and 100, so that each figure is also seen at double the input.
// Wall time: the build runs its services on threads.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/banco.hpp"
#include "bench/genera_scenario.hpp"
#include "cli/cli.hpp"

namespace compattatore::banco {
namespace {

namespace fs = std::filesystem;

int esegui(const std::vector<std::string>& a) {
    Scarico s;
    std::ostream nulla(&s);
    return cli::esegui(a, nulla, nulla);
}

// A pack of n services in a folder of its own, its output folder beside it.
struct Pacco {
    fs::path dir;
    fs::path pack, out, singoli;
    std::string treno;
    std::vector<std::string> treni;

    explicit Pacco(int n)
        : dir(fs::temp_directory_path() /
              ("compattatore-banco-pacco-" + std::to_string(::getpid()) + "-" + std::to_string(n))) {
        pack = dir / "pack";
        out = dir / "out";
        singoli = dir / "singoli";
        fs::create_directories(pack);
        const ScenarioGenerato g = genera_scenario(1000000);
        treno = g.treno;
        std::ofstream(pack / "Banco_linea.txt", std::ios::binary) << g.linea;
        for (int i = 0; i < n; ++i) {
            treni.push_back((pack / ("Banco_" + std::to_string(1000 + i) + "-.txt")).string());
            std::ofstream(treni.back(), std::ios::binary) << g.treno;
        }
    }
    ~Pacco() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> build(std::vector<std::string> altri = {}) const {
        std::vector<std::string> a = {"build", pack.string(), "-o", out.string(), "-j", "2"};
        a.insert(a.end(), altri.begin(), altri.end());
        return a;
    }
};

Pacco& pacco(int n) {
    static std::map<int, std::unique_ptr<Pacco>> p;
    auto& q = p[n];
    if (!q) q = std::make_unique<Pacco>(n);
    return *q;
}

void BuildCompleto(benchmark::State& stato) {
    const Pacco& p = pacco(static_cast<int>(stato.range(0)));
    for (auto _ : stato) {
        if (esegui(p.build({"--force"})) != 0) stato.SkipWithError("build failed");
    }
}

void CompileUnoPerUno(benchmark::State& stato) {
    const Pacco& p = pacco(static_cast<int>(stato.range(0)));
    const std::string linea = (p.pack / "Banco_linea.txt").string();
    for (auto _ : stato) {
        for (const std::string& t : p.treni) {
            if (esegui({"compile", linea, t, "-o", p.singoli.string()}) != 0) stato.SkipWithError("compile failed");
        }
    }
}

void BuildInvariato(benchmark::State& stato) {
    const Pacco& p = pacco(static_cast<int>(stato.range(0)));
    if (esegui(p.build()) != 0) stato.SkipWithError("build failed");
    for (auto _ : stato) {
        if (esegui(p.build()) != 0) stato.SkipWithError("build failed");
    }
}

// Each round one service's description changes (a line end added or taken away).
void BuildUnoToccato(benchmark::State& stato) {
    const Pacco& p = pacco(static_cast<int>(stato.range(0)));
    if (esegui(p.build()) != 0) stato.SkipWithError("build failed");
    bool lungo = false;
    for (auto _ : stato) {
        stato.PauseTiming();
        lungo = !lungo;
        std::ofstream(p.treni[p.treni.size() / 2], std::ios::binary) << p.treno << (lungo ? "\r\n" : "");
        stato.ResumeTiming();
        if (esegui(p.build()) != 0) stato.SkipWithError("build failed");
    }
}

void CompileUno(benchmark::State& stato) {
    const Pacco& p = pacco(static_cast<int>(stato.range(0)));
    const std::string linea = (p.pack / "Banco_linea.txt").string();
    for (auto _ : stato) {
        if (esegui({"compile", linea, p.treni.front(), "-o", p.singoli.string()}) != 0) {
            stato.SkipWithError("compile failed");
        }
    }
}

BENCHMARK(BuildCompleto)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompileUnoPerUno)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BuildInvariato)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BuildUnoToccato)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompileUno)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace compattatore::banco
