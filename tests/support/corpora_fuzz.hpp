// The fuzz corpora's inputs as their targets split them: line text, 0x00,
// train text, 0x00, options (an odd first byte: no plan). Inputs without a
// train text are passed over.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace compattatore::prova {

struct IngressoFuzz {
    std::filesystem::path file;
    std::string linea, treno;
    bool con_planimetria = true;
};

// Calls fai(IngressoFuzz) for each input of the corpora of the reading and
// the compile.
template <typename F>
void per_ogni_ingresso_fuzz(F&& fai) {
    namespace fs = std::filesystem;
    for (const char* cartella : {"lettura", "compila"}) {
        const fs::path dir = fs::path(COMPATTATORE_SORGENTI) / "fuzz" / "corpus" / cartella;
        if (!fs::is_directory(dir)) continue;
        for (const auto& f : fs::directory_iterator(dir)) {
            std::ifstream in(f.path(), std::ios::binary);
            const std::string dati((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::size_t a = dati.find('\0');
            if (a == std::string::npos) continue;
            IngressoFuzz x{f.path(), dati.substr(0, a), dati.substr(a + 1)};
            if (const std::size_t b = x.treno.find('\0'); b != std::string::npos) {
                const std::string opzioni = x.treno.substr(b + 1);
                x.con_planimetria = opzioni.empty() || (static_cast<unsigned char>(opzioni[0]) & 1) == 0;
                x.treno.resize(b);
            }
            fai(x);
        }
    }
}

}  // namespace compattatore::prova
