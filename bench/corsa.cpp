// The train's run against the compile, in process, on generated lines that
// double up to 1,000 km: the compile of the pair (what the run needs first)
// and the run on the compiled tables (the path from the track and the plan,
// the fastest run and the run with a margin).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/banco.hpp"
#include "bench/genera_scenario.hpp"
#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/materiale.hpp"
#include "output/compila.hpp"

namespace compattatore::banco {
namespace {

Scenario compilato(const ScenarioGenerato& g) {
    Scenario s;
    s.nome_percorso = std::string("Banco");
    s.numero_treno = std::string("1");  // a move: GCC 12 misreads the replace of a literal here
    compila(s, 1, Descrizioni{g.linea, g.treno});
    return s;
}

void CompilaPerCorsa(benchmark::State& stato) {
    const ScenarioGenerato& g = generato(static_cast<std::int32_t>(stato.range(0)));
    for (auto _ : stato) {
        Scenario s = compilato(g);
        benchmark::DoNotOptimize(s.percorso.data());
    }
}
BENCHMARK(CompilaPerCorsa)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

void Corsa(benchmark::State& stato) {
    const Scenario s = compilato(generato(static_cast<std::int32_t>(stato.range(0))));
    const corsa::Materiale& m = *corsa::preset_di(corsa::preset_normale);
    for (auto _ : stato) {
        const corsa::CorsaScenario c = corsa::percorso_da_scenario(s);
        const corsa::Treno t = corsa::componi(m, c.composizione);
        const corsa::Corsa veloce = corsa::corsa_piu_veloce(t, c.percorso);
        const corsa::Corsa margine = corsa::con_margine(veloce, corsa::margine_normale_percento);
        benchmark::DoNotOptimize(margine.totale_s);
    }
}
BENCHMARK(Corsa)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace compattatore::banco
