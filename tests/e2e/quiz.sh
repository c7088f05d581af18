#!/usr/bin/env bash
# A quiz from the keyboard alone: one question answered right, one wrong, then "Ergebnis".
#   quiz.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_one_country.llf
start_program
take_main_window

# Enter for a new question, the answer typed and Enter, which the program takes in the order
# typed; then the verdict face, named for a screen reader by its meaning, in its colour.
face() {
    local x y w h
    read -r x y w h < <(control_place "$MAIN" "$1") || return 1
    (($(count_colour "$2" "$x" "$y" "$w" "$h") > 500))
}
ask_and_answer() {
    xdotool key Return
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_until 10 face "$2" "$3" || fail "no face '$2' in $3 after the answer $1"
    shot "$2"
}

ask_and_answer "PARIS" Richtig '#008000' # "Beginnen" has the focus
ask_and_answer "Lyon" Falsch '#FF0000'   # Enter now asks the next question

click_control "$MAIN" Ergebnis
box=$(wait_window "Ergebnis" 10) || fail "no summary"
wait_until 10 is_active "$box" || fail "the summary does not have the focus"
shot summary
xdotool key Return # the default: keep the score
wait_until 10 window_gone "Ergebnis" || fail "the summary did not close"

close_program
cmp "$DOCUMENTS/MyListe.llf" "$FIXTURES/e2e_one_country.llf" || fail "the list changed"
echo "1 passed, 0 failed"
