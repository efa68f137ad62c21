# The Windows check's part on names, the console, stamps and sets; sourced by
# tools/test_windows.sh under Xvfb, once compattatore-cli.exe and the Linux
# tool exist. Uses its verifica, confronta_cartelle, $LAVORO, $CLI_L, $CLI_W,
# $SONDA and the exported embedded scenario in $D.
# shellcheck shell=bash

NOMI=$LAVORO/nomi
ROTTA="Città Alta_Città Bassa"
LINEA="${ROTTA}_linea.txt"
TRENO="${ROTTA}_5286-.txt"
mkdir -p "$NOMI/scen" "$NOMI/altri" "$NOMI/fuori"
cp "$D/Valmora PR_Valmora PF_linea.txt" "$NOMI/scen/$LINEA"
cp "$D/Valmora PR_Valmora PF_5286-.txt" "$NOMI/scen/$TRENO"

# The Windows tool in $NOMI, its arguments as given (relative, with
# backslashes); its exit status.
cli_w() { (cd "$NOMI" && timeout 120 wine "$CLI_W" "$@"); }
# The exit status of the last command, for a check.
stato_e() { test "$1" = "$2"; }
contiene_byte() {  # contiene_byte FILE BYTES: the bytes are in the file
  LC_ALL=C grep -qF -- "$2" "$1"
}

# --- One encoding for names --------------------------------------------------
"$CLI_L" compile "$NOMI/scen/$LINEA" "$NOMI/scen/$TRENO" -o "$NOMI/linux" >/dev/null 2>&1
cli_w compile "scen\\$LINEA" "scen\\$TRENO" -o "uscita città" --sarif "rapporto è.sarif" >"$NOMI/compile.txt" 2>&1
uscita=$?
verifica "accented route: compile exits 0" "$uscita: $(head -c 300 "$NOMI/compile.txt")" stato_e "$uscita" 0
confronta_cartelle "accented route" "$NOMI/linux" "$NOMI/uscita città"
SIM="$NOMI/uscita città/${ROTTA}_5286.sim"
verifica "accented route: the entry file holds the route in Windows-1252" "" \
  contiene_byte "$SIM" "$(printf 'Citt\xe0 Alta_Citt\xe0 Bassa')"
verifica "accented route: and never in UTF-8" "" bash -c '! LC_ALL=C grep -qF -- "$(printf "Citt\xc3\xa0")" "$1"' _ "$SIM"
verifica "--sarif keeps its accented name" "$(ls "$NOMI")" test -f "$NOMI/rapporto è.sarif"

cp "$NOMI/scen/$LINEA" "$NOMI/altri/linea.txt"
cp "$NOMI/scen/$TRENO" "$NOMI/altri/treno.txt"
cli_w check 'altri\linea.txt' 'altri\treno.txt' --route "$ROTTA" --train 5286 >"$NOMI/route.txt" 2>&1
uscita=$?
verifica "--route with accents: check exits 0" "$uscita: $(head -c 300 "$NOMI/route.txt")" stato_e "$uscita" 0

cli_w check 'scen\*linea.txt' 'scen\*5286-.txt' >"$NOMI/jolly.txt" 2>&1
uscita=$?
verifica "wildcards expanded: check scen\\*linea.txt scen\\*5286-.txt exits 0" \
  "$uscita: $(head -c 300 "$NOMI/jolly.txt")" stato_e "$uscita" 0
cli_w plot "scen\\$LINEA" "scen\\$TRENO" -o "linea è.svg" >/dev/null 2>&1
verifica "plot -o keeps its accented name" "$(ls "$NOMI")" test -f "$NOMI/linea è.svg"
# Without warnings (-w): a warning's banner names the files as each command
# was given them, which differ here (a Linux path and a Windows one).
"$CLI_L" plot "$NOMI/scen/$LINEA" "$NOMI/scen/$TRENO" -w -o - >"$NOMI/plot_l.svg" 2>/dev/null
cli_w plot "scen\\$LINEA" "scen\\$TRENO" -w -o - >"$NOMI/plot_w.svg" 2>/dev/null
verifica "plot -o -: the same bytes as on Linux, no CR added" \
  "$(cmp "$NOMI/plot_l.svg" "$NOMI/plot_w.svg" 2>&1 | head -1)" cmp -s "$NOMI/plot_l.svg" "$NOMI/plot_w.svg"

# A name Windows-1252 cannot hold: refused, naming the character, nothing written.
FUORI="Łódź_Kraków"
cp "$NOMI/scen/$LINEA" "$NOMI/fuori/${FUORI}_linea.txt"
cp "$NOMI/scen/$TRENO" "$NOMI/fuori/${FUORI}_5286-.txt"
cli_w compile "fuori\\${FUORI}_linea.txt" "fuori\\${FUORI}_5286-.txt" -o 'fuori\out' >"$NOMI/fuori.txt" 2>&1
uscita=$?
verifica "a route outside Windows-1252: exit 2" "$uscita" stato_e "$uscita" 2
verifica "a route outside Windows-1252: the message names the character" "$(head -c 300 "$NOMI/fuori.txt")" \
  grep -qF "'Ł' (U+0141)" "$NOMI/fuori.txt"
verifica "a route outside Windows-1252: nothing written" "$(ls "$NOMI/fuori")" test ! -e "$NOMI/fuori/out"

# --- The console -----------------------------------------------------------
# Under a pseudo-terminal Wine gives the program a console, here on code
# page 850 as an Italian Windows has it: the text must read there as the
# Linux tool writes it (UTF-8 bytes written as they are would show "giÃ ").
atteso=$("$CLI_L" --lang it explain 16 2>/dev/null | LC_ALL=C grep -m1 -P '[\x80-\xff]')
cp "$CLI_W" "$NOMI/cli.exe"
script -qec "cd '$NOMI' && timeout 60 wine cmd /c 'chcp 850 >nul & cli.exe --lang it explain 16'" /dev/null \
  >"$NOMI/console.txt" 2>&1
verifica "console: Italian reads as on Linux (\"${atteso:0:40}…\")" \
  "$(LC_ALL=C grep -a -m1 'cade su' "$NOMI/console.txt" | head -c 200)" \
  bash -c 'tr -d "\r" <"$1" | LC_ALL=C grep -qF -- "$2"' _ "$NOMI/console.txt" "$atteso"
cli_w --lang it explain 16 >"$NOMI/rediretto.txt" 2>/dev/null
"$CLI_L" --lang it explain 16 >"$NOMI/rediretto_l.txt" 2>/dev/null
verifica "redirected output: the same UTF-8 bytes as on Linux" \
  "$(cmp "$NOMI/rediretto_l.txt" "$NOMI/rediretto.txt" 2>&1 | head -1)" cmp -s "$NOMI/rediretto_l.txt" "$NOMI/rediretto.txt"

# --- Stamps ----------------------------------------------------------------
# A pack built, then one output overwritten by a file of the same size and
# the same write time (copy keeps its source's): only the 100 ns change time
# tells. The next build must see it and write the file again.
PACCO=$NOMI/pacco
mkdir -p "$PACCO"
cp "$NOMI/scen/$LINEA" "$NOMI/scen/$TRENO" "$PACCO/"
cli_w build pacco -o 'pacco\out' >"$NOMI/build1.txt" 2>&1
USCITA_SIM="$PACCO/out/${ROTTA}_5286.sim"
if [[ -f "$USCITA_SIM" ]]; then
  cp -p "$USCITA_SIM" "$NOMI/giusto.sim"
  # The same size, one byte changed, the same write time.
  python3 - "$USCITA_SIM" "$NOMI/manomesso.sim" <<'PY'
import sys
b = bytearray(open(sys.argv[1], 'rb').read())
b[-1] ^= 0xFF
open(sys.argv[2], 'wb').write(b)
PY
  touch -r "$USCITA_SIM" "$NOMI/manomesso.sim"
  (cd "$NOMI" && timeout 60 wine cmd /c copy /y 'manomesso.sim' "pacco\\out\\${ROTTA}_5286.sim" >/dev/null 2>&1)
  verifica "stamps: the output was overwritten with the same size and time" "" \
    bash -c '! cmp -s "$1" "$2" && test "$(stat -c %s.%Y "$1")" = "$(stat -c %s.%Y "$2")"' _ "$USCITA_SIM" "$NOMI/giusto.sim"
  cli_w build pacco -o 'pacco\out' >"$NOMI/build2.txt" 2>&1
  verifica "stamps: build sees the overwrite and writes the file again" "$(head -c 300 "$NOMI/build2.txt")" \
    cmp -s "$USCITA_SIM" "$NOMI/giusto.sim"
else
  verifica "stamps: the pack builds" "$(head -c 300 "$NOMI/build1.txt")" false
fi

# --- Sets ------------------------------------------------------------------
# The entry file held open by another process (sharing reads and writes,
# not deletion): compile waits, then refuses, and the old set stays whole.
INS=$NOMI/insieme
mkdir -p "$INS"
for f in "$NOMI/linux/"*; do printf 'previous %s' "$(basename "$f")" >"$INS/$(basename "$f")"; done
cp -r "$INS" "$NOMI/insieme_prima"
(cd "$NOMI" && timeout 60 wine "$SONDA" tieni "insieme\\${ROTTA}_5286.sim" 8000 >"$NOMI/tieni.txt" 2>&1) &
tieni_pid=$!
for _ in $(seq 300); do
  grep -q '^tenuto' "$NOMI/tieni.txt" 2>/dev/null && break
  sleep 0.1
done
cli_w compile "scen\\$LINEA" "scen\\$TRENO" -o insieme >"$NOMI/tenuto.txt" 2>&1
uscita=$?
verifica "held target: compile exits 2" "$uscita: $(head -c 300 "$NOMI/tenuto.txt")" stato_e "$uscita" 2
verifica "held target: the message says another program has it open" "$(head -c 300 "$NOMI/tenuto.txt")" \
  grep -q "has it open" "$NOMI/tenuto.txt"
verifica "held target: the old set is whole" "$(diff -r "$NOMI/insieme_prima" "$INS" 2>&1 | head -3)" \
  diff -rq "$NOMI/insieme_prima" "$INS"
wait "$tieni_pid"
cli_w compile "scen\\$LINEA" "scen\\$TRENO" -o insieme >"$NOMI/rilasciato.txt" 2>&1
uscita=$?
verifica "held target let go: compile exits 0" "$uscita: $(head -c 300 "$NOMI/rilasciato.txt")" stato_e "$uscita" 0
confronta_cartelle "held target let go" "$NOMI/linux" "$INS"
