// The signals of a pack's services compared: each service against the first
// one in the pack's order that runs over the same stretch in its direction,
// only where both run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "esercizio/segnali.hpp"

namespace compattatore::esercizio {
namespace {

using circolazione::Verso;

// A service by its run and its signals (metres at cell starts).
SegnaliServizio servizio(std::string nome, double da, double a, std::vector<double> segnali, Verso v = Verso::andata) {
    SegnaliServizio s;
    s.nome = std::move(nome);
    s.verso = v;
    s.da_m = da;
    s.a_m = a;
    s.segnali_m = std::move(segnali);
    return s;
}

// A difference as the tests write it: the service, its reference, its
// signal and the reference's (-1: none).
struct Atteso {
    std::size_t servizio, riferimento;
    double qui, li;
    bool operator==(const Atteso&) const = default;
};

std::vector<Atteso> differenze(std::vector<SegnaliServizio> s) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i].indice = i;
    std::vector<Atteso> out;
    for (const DifferenzaSegnali& d : differenze_segnali(s))
        out.push_back({d.servizio, d.riferimento, d.qui_m.value_or(-1), d.li_m.value_or(-1)});
    return out;
}

void PrintTo(const Atteso& a, std::ostream* o) {
    *o << "{" << a.servizio << " vs " << a.riferimento << ": " << a.qui << " / " << a.li << "}";
}

const std::vector<double> tre = {1000, 2000, 3000};

TEST(Segnali, EachServiceIsComparedToTheReferenceOfItsStretch) {
    struct Caso {
        const char* nome;
        std::vector<SegnaliServizio> servizi;
        std::vector<Atteso> attese;
    };
    const Caso casi[] = {
        {"the same signals", {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, tre)}, {}},
        {"one moved by 50 m",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 2050, 3000})},
         {{1, 0, 2050, 2000}}},
        {"one missing", {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 3000})}, {{1, 0, -1, 2000}}},
        {"an extra one",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 1500, 2000, 3000})},
         {{1, 0, 1500, -1}}},
        {"extra ones before a moved one: the nearest is the one moved",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 1500, 1600, 2050, 3000})},
         {{1, 0, 1500, -1}, {1, 0, 1600, -1}, {1, 0, 2050, 2000}}},
        {"a missing one and an extra one apart, a shared signal between",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 3000, 3500})},
         {{1, 0, -1, 2000}, {1, 0, 3500, -1}}},
        {"no signals at all: each of the reference's is missing",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {})},
         {{1, 0, -1, 1000}, {1, 0, -1, 2000}, {1, 0, -1, 3000}}},
        {"a service over part of the line is not blamed outside its run",
         {servizio("101", 0, 5000, tre), servizio("102", 1500, 2500, {2000})},
         {}},
        {"... but is inside it",
         {servizio("101", 0, 5000, tre), servizio("102", 1500, 2500, {})},
         {{1, 0, -1, 2000}}},
        {"a signal at either end of a run is inside it",
         {servizio("101", 0, 5000, tre), servizio("102", 1000, 3000, {2000})},
         {{1, 0, -1, 1000}, {1, 0, -1, 3000}}},
        {"the reference over a stretch is the first service that runs over it",
         {servizio("101", 0, 2500, {1000, 2000}), servizio("102", 0, 5000, {1000, 2000, 3000, 4000}),
          servizio("103", 0, 5000, tre)},
         {{2, 1, -1, 4000}}},
        {"every later service against the reference, not against each other",
         {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 2000}), servizio("103", 0, 5000, {1000, 2000})},
         {{1, 0, -1, 3000}, {2, 0, -1, 3000}}},
        {"two directions are never compared",
         {servizio("101", 0, 5000, tre), servizio("201", 0, 5000, {2000, 4000}, Verso::ritorno),
          servizio("202", 0, 5000, {2000, 4050}, Verso::ritorno), servizio("102", 0, 5000, tre)},
         {{2, 1, 4050, 4000}}},
        {"a service without a run is compared to nothing",
         {servizio("101", 0, 5000, tre), servizio("102", 1, 0, {1500}), servizio("103", 0, 5000, tre)},
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(differenze(c.servizi), c.attese);
    }
}

// The warnings name both services and the metres, at no place without the
// fields read; the metres are the signals' (metres first), the one lacked
// for a missing signal.
TEST(Segnali, TheWarningsNameBothServicesAndTheMetres) {
    std::vector<SegnaliServizio> s = {servizio("101", 0, 5000, tre), servizio("102", 0, 5000, {1000, 2050}),
                                      servizio("103", 0, 5000, {1000, 1500, 2000, 3000})};
    for (std::size_t i = 0; i < s.size(); ++i) s[i].indice = 10 + i;
    const std::vector<AvvisoSegnali> a = avvisi_segnali(s);
    ASSERT_EQ(a.size(), 3u);
    const auto testo = [](const AvvisoSegnali& x) { return x.avviso.messaggio.in(Lingua::en); };
    EXPECT_EQ(testo(a[0]),
              "service 102 has a signal at 2050 m where service 101 has it at 2000 m: signals belong to the line, "
              "and every service of one direction must place them alike");
    EXPECT_EQ(testo(a[1]), "service 102 lacks the signal that service 101 has at 3000 m, though both run there: "
                           "signals belong to the line, and every service of one direction must place them alike");
    EXPECT_EQ(testo(a[2]), "service 103 has a signal at 1500 m that service 101 lacks, though both run there: "
                           "signals belong to the line, and every service of one direction must place them alike");
    const std::optional<std::int32_t> metri[] = {2050, 3000, 1500};
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].riferimento, 10u);
        EXPECT_EQ(a[i].avviso.posizione, metri[i]);
        EXPECT_EQ(a[i].avviso.riga, 0);
    }
    EXPECT_EQ(a[0].servizio, 11u);
    EXPECT_EQ(a[2].servizio, 12u);
}

}  // namespace
}  // namespace compattatore::esercizio
