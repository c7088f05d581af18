#!/usr/bin/env bash
# Record maintenance as a person does it: add a country, edit it, delete it, with the list
# file checked after each step.
#   maintenance.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf
fixtures=$FIXTURES
start_program
main=$(wait_window "Quarvel" 10) || fail "no main window"
xdotool windowactivate --sync "$main"
list="$DOCUMENTS/MyListe.llf"
record_line() { tr '\r' '\n' <"$list" | grep -a "	$1	" || true; }

# A new record: "Speichern" with nothing entered shows the red hints.
click_control "$main" 5280 120 1215 375 # "Neueingabe"
click_control "$main" 5280 3000 1215 375 # "Speichern"
shot hints
[[ ! -e "$list" ]] || fail "a list was written for an incomplete record"
click_option "$main" 480 1560 1935 375 # "Europa" in its frame
click_control "$main" 240 3360 2655 285 # "staat"
xdotool type --delay 30 "Neuland"
click_control "$main" 2880 3360 2295 285 # "city"
xdotool type --delay 30 "Neustadt"
details=$(other_windows "$APP_PID" "$main" | tail -n 1)
[[ -n "$details" ]] || fail "no details window as a form"
click_control "$details" 8880 840 2895 285 # "Amtssprache2"
xdotool type --delay 30 "Deutsch"
shot form
click_control "$main" 5280 3000 1215 375 # "Speichern"
[[ "$(record_line Neuland)" == "EU	Neuland	Neustadt	Deutsch	"* ]] || fail "the new record is not in the list"
tr '\r' '\n' <"$list" | grep -an Neuland | grep -q '^4:' || fail "the new record is not in its sorted place"

# Edit it: the fourth record, one step at a time with the scroll bar's arrow.
click_control "$main" 5280 600 1215 375 # "Bearbeiten"
for _ in 1 2 3; do click_control "$main" 4935 3840 240 255; done
click_control "$main" 2880 3360 2295 285
xdotool key ctrl+a
xdotool type --delay 30 "Neuhafen"
click_control "$main" 5280 3000 1215 375 # "Übernehmen"
shot edited
[[ "$(record_line Neuland)" == "EU	Neuland	Neuhafen	Deutsch	"* ]] || fail "the edit was not saved"
click_control "$main" 5280 3480 1215 375 # "Abschließen"

# Delete it.
click_control "$main" 5280 1080 1215 375 # "Löschen"
for _ in 1 2 3; do click_control "$main" 4935 3960 240 255; done
shot delete
click_control "$main" 5280 3480 1215 375 # "Löschen" of the mode
wait_window "L.*schen best.*tigen" 5 >/dev/null || fail "no confirmation"
shot confirm
xdotool key Return # Yes is the default
sleep 0.3
cmp "$list" "$fixtures/e2e_expected.llf" || fail "the list after deleting differs"
click_control "$main" 5280 3960 1215 375 # "Abbrechen"

wmctrl -c Quarvel
wait_exit "$APP_PID" 10 || fail "the program ended with an error"
APP_PID=
cmp "$list" "$fixtures/e2e_expected.llf" || fail "the list at the end differs"
echo "1 passed, 0 failed"
