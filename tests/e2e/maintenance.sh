#!/usr/bin/env bash
# Record maintenance as a person does it: add a country, edit it, delete it, with the list
# file checked after each step.
#   maintenance.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf
start_program
take_main_window
list="$DOCUMENTS/MyListe.llf"
record_line() { tr '\r' '\n' <"$list" 2>/dev/null | grep -a "	$1	" || true; }
# Clicks a control of the main window once the window stands where the mode puts it: centred,
# with the given room below it for the details (0 or 2000 twips).
#   click_main ZUGABE NAME [middle|left|right]
click_main() {
    wait_until 10 placed "$MAIN" "$1" || fail "the main window is not where its mode puts it"
    click_control "$MAIN" "$2" "${3:-middle}"
}
saved_as() { [[ "$(record_line "$1")" == "$2"* ]]; }

# A new record: "Speichern" with nothing entered shows the red hints.
click_main 0 Neueingabe
click_main 2000 Speichern
hints_shown() {
    local x y w h
    read -r x y w h < <(control_place "$MAIN" "Sie müssen den Staat eingeben!") || return 1
    (($(count_near '#ff0000' "$x" "$y" "$w" "$h") > 30))
}
wait_until 10 hints_shown || fail "no red hints for an empty record"
shot hints
[[ ! -e "$list" ]] || fail "a list was written for an incomplete record"
click_control "$MAIN" Europa left # the option button in its frame
type_into "$MAIN" Staat "Neuland"
type_into "$MAIN" Hauptstadt "Neustadt"
details_form() { details=$(other_windows "$APP_PID" "$MAIN" | tail -n 1); [[ -n "$details" ]]; }
wait_until 10 details_form || fail "no details window as a form"
type_into "$details" Amtssprache "Deutsch"
shot form
click_main 2000 Speichern
wait_until 10 saved_as Neuland "EU	Neuland	Neustadt	Deutsch	" || fail "the new record is not in the list"
tr '\r' '\n' <"$list" | grep -an Neuland | grep -q '^4:' || fail "the new record is not in its sorted place"

# Edit it: the fourth record, one step at a time with the scroll bar's right arrow.
click_main 0 Bearbeiten
for _ in 1 2 3; do click_main 2000 "Datensatz*@scroll bar" right; done
click_main 2000 Hauptstadt
wait_until 10 has_focus "$MAIN" Hauptstadt || fail "the capital's box did not take the focus"
xdotool key ctrl+a
xdotool type --delay 30 "Neuhafen"
click_main 2000 Übernehmen
wait_until 10 saved_as Neuland "EU	Neuland	Neuhafen	Deutsch	" || fail "the edit was not saved"
shot edited
click_main 2000 Abschließen

# Delete it.
click_main 0 Löschen
for _ in 1 2 3; do click_main 2000 "Datensatz*@scroll bar" right; done
shot delete
click_main 2000 Löschen # the mode's own button
confirm=$(wait_window "L.*schen best.*tigen" 10) || fail "no confirmation"
wait_until 10 is_active "$confirm" || fail "the confirmation does not have the focus"
shot confirm
xdotool key Return # Yes is the default
wait_until 10 cmp -s "$list" "$FIXTURES/e2e_expected.llf" || fail "the list after deleting differs"
click_main 2000 Abbrechen

close_program
cmp "$list" "$FIXTURES/e2e_expected.llf" || fail "the list at the end differs"
echo "1 passed, 0 failed"
