// The report's cost against its input, doubled: for each kind of input that
// draws many diagnostics, the time of `check` and the bytes of its report
// (counter "byte") at N and 2N. Each should double, not quadruple:
//   - Riga:      N gradient entries on one line, each warned of (the quotes);
//   - Righe:     N lines, each an unknown entry warned of;
//   - Rifiuti:   N stations refused one after the other, --max-errors 1000000
//                (found in one reading);
//   - Codifica:  N characters with no Windows-1252 byte, --input-encoding
//                utf-8 --max-errors 1 (the report stays one refusal long);
//   - Occupate:  N signals each on the cell of the one before it, refused
//                with a note at that one, its line quoted, --max-errors
//                1000000.
//   - Griglia:   N stations off the 50 m grid, each refused, --max-errors
//                1000000 (found in one reading, not one reading each);
//   - Oltre:     N stations beyond the end of the track, each refused,
//                --max-errors 1000000 (found in one reading as well).
// Run with --benchmark_repetitions=5 and compare the medians.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace compattatore::banco {
namespace {

namespace fs = std::filesystem;

std::string leggi(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The embedded scenario's texts, exported once into a folder of the run.
struct Testi {
    fs::path dir = fs::temp_directory_path() / ("compattatore-banco-rapporti-" + std::to_string(::getpid()));
    std::string linea, treno;

    Testi() {
        std::ostringstream out, err;
        cli::esegui({"export", (dir / "testi").string()}, out, err);
        linea = leggi(dir / "testi" / "Valmora PR_Valmora PF_linea.txt");
        treno = leggi(dir / "testi" / "Valmora PR_Valmora PF_5286-.txt");
        // Room for every gradient of the longest input.
        linea.replace(linea.find("93000"), 5, "1000000");
    }
    ~Testi() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Testi& testi() {
    static Testi t;
    return t;
}

std::string prima_di(const std::string& testo, const std::string& segno, const std::string& inserto) {
    std::string t = testo;
    t.insert(t.find(segno), inserto);
    return t;
}

// The pair of texts of a case with n repetitions.
std::pair<std::string, std::string> caso(int genere, int n) {
    const Testi& t = testi();
    std::string parte;
    switch (genere) {
        case 0:
            parte = "[pendenze]\r\n";
            for (int i = 0; i < n; ++i) parte += (i ? ", " : "") + std::string("pendenza, ") + std::to_string(1001 + 50 * i) + ", 3";
            return {prima_di(t.linea, "[fine]", parte + "\r\n"), t.treno};
        case 1:
            for (int i = 0; i < n; ++i) parte += "xyz, " + std::to_string(i) + "\r\n";
            return {prima_di(t.linea, "[fine]", parte), t.treno};
        case 2:
            parte = "[stazioni]\r\n";
            for (int i = 0; i < n; ++i) parte += "stazione, x" + std::to_string(i) + ", 4, 400, 1, 0, 1, 1,1,0, 2,1,1, 0, 13,46, 0, S\r\n";
            return {t.linea, prima_di(t.treno, "[stazioni]", parte)};
        case 3:
            for (int i = 0; i < n; ++i) parte += "- \u0100 -\r\n";
            return {t.linea, prima_di(t.treno, "[fine]", parte)};
        case 5:
            parte = "[stazioni]\r\n";
            for (int i = 0; i < n; ++i) {
                parte += "stazione, " + std::to_string(90001 + 100 * i) + ", 4, 400, 1, 0, 1, 1,1,0, 2,1,1, 0, 13,46, 0, S\r\n";
            }
            return {t.linea, prima_di(t.treno, "[stazioni]", parte)};
        case 6:
            parte = "[stazioni]\r\n";
            for (int i = 0; i < n; ++i) {
                parte += "stazione, " + std::to_string(1100000 + 1000 * i) + ", 4, 400, 1, 0, 1, 1,1,0, 2,1,1, 0, 13,46, 0, S\r\n";
            }
            return {t.linea, prima_di(t.treno, "[stazioni]", parte)};
        default:
            for (int i = 0; i < n; ++i) {
                for (const int p : {1000 + 100 * i, 1010 + 100 * i}) {
                    parte += "segnale, " + std::to_string(p) + ", 1,1,1,0,0,0,0,0,0,0\r\n";
                }
            }
            return {t.linea, prima_di(t.treno, "[codici]", parte)};
    }
}

void Rapporto(benchmark::State& stato, int genere) {
    const auto n = static_cast<int>(stato.range(0));
    const auto [linea, treno] = caso(genere, n);
    const fs::path dir = testi().dir / ("caso-" + std::to_string(genere) + "-" + std::to_string(n));
    fs::create_directories(dir);
    const std::string l = (dir / "Banco_linea.txt").string(), t = (dir / "Banco_1-.txt").string();
    std::ofstream(l, std::ios::binary) << linea;
    std::ofstream(t, std::ios::binary) << treno;
    std::vector<std::string> a{"check", l, t};
    if (genere == 2 || genere >= 4) a.insert(a.end(), {"--max-errors", "1000000"});
    if (genere == 3) a.insert(a.end(), {"--input-encoding", "utf-8", "--max-errors", "1"});
    std::size_t byte = 0;
    for (auto _ : stato) {
        std::ostringstream out, err;
        cli::esegui(a, out, err);
        byte = err.str().size() + out.str().size();
    }
    stato.counters["byte"] = static_cast<double>(byte);
    stato.counters["ingresso"] = static_cast<double>(linea.size() + treno.size());
}

void Riga(benchmark::State& s) { Rapporto(s, 0); }
void Righe(benchmark::State& s) { Rapporto(s, 1); }
void Rifiuti(benchmark::State& s) { Rapporto(s, 2); }
void Codifica(benchmark::State& s) { Rapporto(s, 3); }
void Occupate(benchmark::State& s) { Rapporto(s, 4); }
void Griglia(benchmark::State& s) { Rapporto(s, 5); }
void Oltre(benchmark::State& s) { Rapporto(s, 6); }

BENCHMARK(Riga)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Righe)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(Rifiuti)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Codifica)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(Occupate)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(Griglia)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Oltre)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compattatore::banco
