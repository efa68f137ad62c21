#!/usr/bin/env bash
# The decompiler over generated scenarios: each drawn from a seed of its own
# (compattatore-genera LENGTH DIR ROUTE TRAIN SEED) at a length that varies with
# the seed, compiled; every clean compile (exit 0) decompiled, the texts
# compiled again and the files compared with cmp. One line in five is
# compiled without its plan.
#
#   tools/giro_decompila.sh BUILD N [FIRST_SEED] [KEEP_DIR]
#
# BUILD must hold compattatore-cli and compattatore-genera. Prints one line
# per scenario that is refused by decompile or comes back different, then the
# counts; exit 1 when there was any. KEEP_DIR, when given, keeps the texts of
# each such scenario in a folder named after its seed.
set -euo pipefail
if (($# < 2)); then
  echo "usage: tools/giro_decompila.sh BUILD N [FIRST_SEED] [KEEP_DIR]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
totale="$2"
primo="${3:-1}"
tieni="${4:-}"
cli="$build/compattatore-cli"
genera="$build/compattatore-genera"
lavoro="$(mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT

generati=0 puliti=0 decompilati=0 identici=0 guasti=0
for ((i = 0; i < totale; i++)); do
  seme=$((primo + i))
  # Mostly lines of 1 to 120 km, one in 40 up to 1,000 km.
  h=$(((seme * 2654435761) % 4294967296))
  if ((h % 40 == 0)); then lunghezza=$((1000 + h % 999001)); else lunghezza=$((1000 + h % 119001)); fi
  opz=()
  ((h % 5 == 1)) && opz=(--no-plan)
  rm -rf "${lavoro:?}"/*
  "$genera" "$lunghezza" "$lavoro/testi" Giro 1 "$seme"
  generati=$((generati + 1))
  "$cli" compile "$lavoro/testi/Giro_linea.txt" "$lavoro/testi/Giro_1-.txt" -o "$lavoro/a" "${opz[@]}" \
    >/dev/null 2>&1 || continue
  puliti=$((puliti + 1))
  piano=("$lavoro/a/Giro_linea.dat")
  ((${#opz[@]})) && piano=()
  guasto=""
  if ! "$cli" decompile "${piano[@]}" "$lavoro/a/Giro_1.sim" "$lavoro/a/Giro_1.dat" -o "$lavoro/d" \
    >"$lavoro/decompile.txt" 2>&1; then
    guasto="decompile refused: $(grep -m1 -v '^$' "$lavoro/decompile.txt" || true)"
  else
    decompilati=$((decompilati + 1))
    if ! "$cli" compile "$lavoro/d/Giro_linea.txt" "$lavoro/d/Giro_1-.txt" -o "$lavoro/b" "${opz[@]}" \
      >"$lavoro/compile.txt" 2>&1; then
      guasto="the decompiled texts are refused: $(grep -m1 -v '^$' "$lavoro/compile.txt" || true)"
    else
      for f in "$lavoro"/a/*; do
        cmp -s "$f" "$lavoro/b/${f##*/}" || guasto="${guasto:-differs:}${guasto:+,} ${f##*/}"
      done
    fi
  fi
  if [[ -n "$guasto" ]]; then
    guasti=$((guasti + 1))
    echo "seed $seme, $lunghezza m${opz[*]:+, ${opz[*]}}: $guasto"
    if [[ -n "$tieni" ]]; then
      mkdir -p "$tieni/$seme"
      cp "$lavoro"/testi/* "$tieni/$seme/"
    fi
  else
    identici=$((identici + 1))
  fi
done
echo "generated: $generati; compiled clean: $puliti; decompiled: $decompilati; round-tripped byte for byte: $identici"
((guasti == 0))
