#!/usr/bin/env bash
# Runs tests/editor/neovim.lua in a headless Neovim on the exported scenario.
# Usage: neovim.sh COMPATTATORE_CLI. Exit 77 (skipped) when nvim is absent.
set -euo pipefail
cli=$1
if ! command -v nvim >/dev/null 2>&1; then
  echo "SKIPPED: nvim is not installed (tools/installa_dipendenze.sh installs it)"
  exit 77
fi
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
"$cli" export "$cartella/scen"
# A route pack of two services on a 10 km line, 102 one minute behind 101.
mkdir "$cartella/pacco"
printf '[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n' >"$cartella/pacco/Prova_linea.txt"
for orari in "101 15" "102 16"; do
  set -- $orari
  printf '[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\nstazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,%s,0, PRIMA\r\nstazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 9,%s,0, SECONDA\r\n[fine]\r\n' "$2" "$2" >"$cartella/pacco/Prova_$1-.txt"
done
export COMPATTATORE_CLI=$cli TRENO="$cartella/scen/Valmora PR_Valmora PF_5286-.txt" PACCO="$cartella/pacco/Prova_102-.txt"
export XDG_STATE_HOME=$cartella/stato XDG_CACHE_HOME=$cartella/cache XDG_DATA_HOME=$cartella/dati
timeout 60 nvim --headless --clean -u NONE -n -c "luafile $(dirname "$0")/neovim.lua" 2>&1
