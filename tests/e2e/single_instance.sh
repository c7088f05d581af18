#!/usr/bin/env bash
# Two programs on one list would write over each other's changes: a second start says that
# Quarvel is already running and brings up nothing else; once the first is killed, the next
# start runs as usual.
#   single_instance.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf

start_program
first=$APP_PID
wait_main_window

start_program
second=$APP_PID
APP_PID=$first
box=
second_window() {
    box=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n 1 || true)
    [[ -n "$box" ]]
}
wait_until 10 second_window || fail "the second start showed nothing"
# Its message is drawn once its button is on the screen.
APP_PID=$second control_box "$box" OK >/dev/null
shot second
[[ "$(xdotool getwindowname "$box")" == "Quarvel" ]] || fail "the second start showed '$(xdotool getwindowname "$box")'"
windows=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | wc -l)
[[ $windows -eq 1 ]] || fail "the second start brought up $windows windows"
xdotool windowactivate --sync "$box" key Return
status=0
wait_exit "$second" 10 || status=$?
[[ $status -ne 0 ]] || fail "the second start ended as if it had run"
kill -0 "$first" 2>/dev/null || fail "the first program ended with the second"
[[ ! -e "$DOCUMENTS/MyListe.llf" ]] || fail "the second start wrote the list"

# A program killed outright leaves no lock that keeps the next one out.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start_program
wait_window "Über Quarvel" 15 >/dev/null || fail "no splash after the first was killed"
wait_main_window
close_program
[[ -e "$DOCUMENTS/MyListe.llf" ]] || fail "the list was not saved at the end"
echo "1 passed, 0 failed"
