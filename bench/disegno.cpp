// The train's run as plot and view draw it, in process, on generated lines
// that double up to 1,000 km: the run against the clock thinned for drawing,
// the drawing with it, and the view's data of the run. The counters give the
// size of what is written, which must not grow faster than the line. Also
// the view's data of a route pack whose services double, with its conflicts.
#include <benchmark/benchmark.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/genera_scenario.hpp"
#include "disegno/marcia.hpp"
#include "disegno/plot.hpp"
#include "disegno/vista_marcia.hpp"
#include "disegno/vista_pacco.hpp"
#include "corsa/materiale.hpp"
#include "output/compila.hpp"

namespace compattatore::banco {
namespace {

const Scenario& compilato(std::int32_t lunghezza) {
    static std::map<std::int32_t, Scenario> cache;
    auto it = cache.find(lunghezza);
    if (it == cache.end()) {
        const ScenarioGenerato g = genera_scenario(lunghezza);
        Scenario s;
        s.nome_percorso = std::string("Banco");
        s.numero_treno = std::string("1");
        compila(s, 1, Descrizioni{g.linea, g.treno});
        it = cache.emplace(lunghezza, std::move(s)).first;
    }
    return it->second;
}

void MarciaDisegnata(benchmark::State& stato) {
    const Scenario& s = compilato(static_cast<std::int32_t>(stato.range(0)));
    const corsa::Materiale& m = *corsa::preset_di(corsa::preset_normale);
    std::size_t punti = 0;
    for (auto _ : stato) {
        const disegno::MarciaDisegnata d = disegno::marcia_disegnata(s, m, {});
        punti = d.veloce.size() + d.con_margine.size();
        benchmark::DoNotOptimize(punti);
    }
    stato.counters["points"] = static_cast<double>(punti);
}
BENCHMARK(MarciaDisegnata)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The drawing with the run (argument 1) and without it (0), so that the
// run's share shows.
void PlotConCorsa(benchmark::State& stato) {
    const Scenario& s = compilato(static_cast<std::int32_t>(stato.range(0)));
    const disegno::MarciaDisegnata d = disegno::marcia_disegnata(s, *corsa::preset_di(corsa::preset_normale), {});
    disegno::OpzioniDisegno o;
    if (stato.range(1) != 0) o.marcia = &d;
    std::size_t byte = 0;
    for (auto _ : stato) {
        const std::string svg = disegno::disegna_scenario(&s.planimetria, s.voci, s.percorso, o);
        byte = svg.size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["svg_bytes"] = static_cast<double>(byte);
}
BENCHMARK(PlotConCorsa)->ArgsProduct({{250000, 500000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

void DatiVistaCorsa(benchmark::State& stato) {
    const Scenario& s = compilato(static_cast<std::int32_t>(stato.range(0)));
    const disegno::MarciaDisegnata d = disegno::marcia_disegnata(s, *corsa::preset_di(corsa::preset_normale), {});
    std::size_t byte = 0;
    for (auto _ : stato) {
        std::ostringstream o;
        disegno::dati_marcia(o, d);
        byte = o.str().size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["json_bytes"] = static_cast<double>(byte);
}
BENCHMARK(DatiVistaCorsa)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

// N services over a 250 km line, one every 5 minutes, each with its
// blocking-time stairs, each 10th one's stops at the times of the one before
// (a conflict with it).
void DatiPacco(benchmark::State& stato) {
    const disegno::MarciaDisegnata d = disegno::marcia_disegnata(compilato(250000), *corsa::preset_di(corsa::preset_normale), {});
    std::vector<disegno::ServizioDisegnato> servizi;
    for (std::int64_t i = 0; i < stato.range(0); ++i) {
        disegno::ServizioDisegnato x{std::to_string(i), d};
        const double spostamento = static_cast<double>(i % 10 == 9 ? i - 1 : i) * 300;
        for (corsa::PuntoOrario& p : x.marcia.veloce) p.ora_s += spostamento;
        for (disegno::MarciaDisegnata::Previsto& p : x.marcia.orario) p.ora_s += spostamento;
        // A block section every 4 km, each held for 200 s, 120 s after the one before.
        const double partenza = x.marcia.fatta() ? x.marcia.veloce.front().ora_s : spostamento;
        for (int k = 0; k < 62; ++k)
            x.blocchi.push_back({4000.0 * k, 4000.0 * (k + 1), partenza + 120.0 * k - 60, partenza + 120.0 * k + 140});
        servizi.push_back(std::move(x));
    }
    std::vector<disegno::ConflittoDisegnato> conflitti;
    for (std::size_t i = 9; i < servizi.size(); i += 10)
        conflitti.push_back({i - 1, i, 125000, static_cast<double>(i - 1) * 300, "service " + servizi[i].numero + " conflicts"});
    std::size_t byte = 0;
    for (auto _ : stato) {
        byte = disegno::dati_pacco(servizi, conflitti).size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["json_bytes"] = static_cast<double>(byte);
}
// N identical services, ten conflicts each: the page lists the first ones
// and counts the rest, so its size and time grow with N.
void DatiPaccoUguali(benchmark::State& stato) {
    const disegno::MarciaDisegnata d = disegno::marcia_disegnata(compilato(250000), *corsa::preset_di(corsa::preset_normale), {});
    std::vector<disegno::ServizioDisegnato> servizi;
    std::vector<disegno::ConflittoDisegnato> conflitti;
    for (std::int64_t i = 0; i < stato.range(0); ++i) {
        servizi.push_back({std::to_string(i), d});
        for (std::size_t k = 0; i > 0 && k < 10; ++k)
            conflitti.push_back({static_cast<std::size_t>(i - 1), static_cast<std::size_t>(i), 25000.0 * static_cast<double>(k), 0, "conflict"});
    }
    std::size_t byte = 0;
    for (auto _ : stato) {
        byte = disegno::dati_pacco(servizi, conflitti).size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["json_bytes"] = static_cast<double>(byte);
}
BENCHMARK(DatiPaccoUguali)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(DatiPacco)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace compattatore::banco
