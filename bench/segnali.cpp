// The signals of 1,000 and 2,000 services compared on a line of 100 km (a
// main signal every 1,500 m), half of them in each direction: every fourth
// service runs over a fifth of the line only, every tenth has one signal
// moved by 50 m and every eleventh lacks one. The work and the warnings
// should double with the services.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "esercizio/segnali.hpp"

namespace compattatore::banco {
namespace {

using esercizio::SegnaliServizio;

constexpr double lunghezza_m = 100000;

SegnaliServizio servizio(std::int32_t n) {
    SegnaliServizio s;
    s.indice = static_cast<std::size_t>(n);
    s.nome = std::to_string(n);
    s.verso = n % 2 == 0 ? circolazione::Verso::andata : circolazione::Verso::ritorno;
    s.da_m = 200;
    s.a_m = lunghezza_m - 200;
    if (n % 4 == 3) {
        s.da_m = 20000.0 * ((n / 4) % 5) + 200;
        s.a_m = s.da_m + 19600;
    }
    for (double x = 1500; x < lunghezza_m; x += 1500) s.segnali_m.push_back(x);
    const std::size_t k = static_cast<std::size_t>(n) % s.segnali_m.size();
    if (n % 10 == 9) s.segnali_m[k] += 50;
    if (n % 11 == 10) s.segnali_m.erase(s.segnali_m.begin() + static_cast<std::ptrdiff_t>(k));
    return s;
}

const std::vector<SegnaliServizio>& servizi(std::int32_t quanti) {
    static std::map<std::int32_t, std::vector<SegnaliServizio>> fatti;
    auto it = fatti.find(quanti);
    if (it == fatti.end()) {
        std::vector<SegnaliServizio> s;
        for (std::int32_t n = 0; n < quanti; ++n) s.push_back(servizio(n));
        it = fatti.emplace(quanti, std::move(s)).first;
    }
    return it->second;
}

void Segnali(benchmark::State& stato) {
    const std::vector<SegnaliServizio>& s = servizi(static_cast<std::int32_t>(stato.range(0)));
    std::size_t avvisi = 0;
    for (auto _ : stato) {
        const std::vector<esercizio::AvvisoSegnali> a = esercizio::avvisi_segnali(s);
        avvisi = a.size();
        benchmark::DoNotOptimize(a.data());
    }
    stato.counters["avvisi"] = static_cast<double>(avvisi);
}
BENCHMARK(Segnali)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace compattatore::banco
