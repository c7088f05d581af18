#!/usr/bin/env bash
# Start-up of the real program to its main window shown, whole process, under Xvfb, beside a
# minimal Qt Widgets program showing one window with one JPEG, in the same run.
#   bench/startup.sh BUILD_DIR [RUNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"

build=$(cd "$1" && pwd)
runs=${2:-7}
WORK=$(mktemp -d)
start_desktop
set_documents_folder Dokumente
make_program_folder "$build/quarvel" "$build/Liste.llf"

# Runs one program until its window named $2 is shown, then closes it as a user would.
# Prints: seconds until shown, processor seconds, peak memory in KiB.
measure() {
    local title=$1
    shift
    local started shown
    rm -f "$DOCUMENTS/MyListe.llf"
    started=$(date +%s.%N)
    /usr/bin/time -f '%U %S %M' -o "$WORK/time" "$@" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do sleep 0.005; done
    shown=$(date +%s.%N)
    sleep 0.3
    wmctrl -c "$title"
    wait "$pid"
    read -r user sys rss <"$WORK/time"
    awk -v a="$started" -v b="$shown" -v u="$user" -v s="$sys" -v m="$rss" \
        'BEGIN { printf "%.3f %.2f %d\n", b - a, u + s, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$WORK/minimal"
: >"$WORK/quarvel"
for _ in $(seq "$runs"); do
    measure Minimal "$build/bench/minimal_qt" "$build/version.jpg" >>"$WORK/minimal"
    measure Quarvel "$PROGRAM/quarvel" >>"$WORK/quarvel"
done

for who in minimal quarvel; do
    read -r "${who}_wall" < <(cut -d' ' -f1 "$WORK/$who" | median)
    read -r "${who}_cpu" < <(cut -d' ' -f2 "$WORK/$who" | median)
    read -r "${who}_rss" < <(cut -d' ' -f3 "$WORK/$who" | median)
done
awk -v mw="$minimal_wall" -v mc="$minimal_cpu" -v mr="$minimal_rss" \
    -v qw="$quarvel_wall" -v qc="$quarvel_cpu" -v qr="$quarvel_rss" -v n="$runs" 'BEGIN {
    printf "start-up, median of %d runs each\n", n
    printf "  minimal Qt program: shown after %.3f s, %.2f s processor, %d KiB peak\n", mw, mc, mr
    printf "  Quarvel:            shown after %.3f s, %.2f s processor, %d KiB peak\n", qw, qc, qr
    ok = qw <= 2.060; printf "  wall time to main window: %.3f s (goal at most 2.060 s) %s\n", qw, ok ? "met" : "MISSED"
    r = qc / mc; printf "  processor time: %.2fx the minimal program (goal at most 2x) %s\n", r, r <= 2 ? "met" : "MISSED"
    r = qr / mr; printf "  peak memory: %.2fx the minimal program (goal at most 1.3x) %s\n", r, r <= 1.3 ? "met" : "MISSED"
}'
