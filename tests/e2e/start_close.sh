#!/usr/bin/env bash
# Starts the real program with a temporary home and program folder, checks the splash and the
# main window in its base layout, closes it with the window's close button and checks the list
# written to the documents folder, byte for byte.
#   start_close.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf

started=$(date +%s.%N)
start_program

splash=$(wait_window "Über Quarvel" 10) || fail "no splash"
# The splash stands two seconds: its place first, the picture, which takes long, after.
read -r sx sy sw sh < <(outer_geometry "$splash")
shot splash
[[ $sw -eq 313 && $sh -eq 145 ]] || fail "splash is ${sw}x${sh}, not 313x145"
(( sx == (1280 - 313) / 2 && sy == (1024 - 145) / 2 )) || fail "splash not centred: $sx,$sy"

wait_main_window 10
shown=$(date +%s.%N)
awk -v a="$started" -v b="$shown" 'BEGIN { exit !(b - a >= 2.0) }' \
    || fail "main window shown before the two seconds of the splash"
window_gone "Über Quarvel" || fail "splash still open beside the main window"
# The window manager frames and places the window in its own time.
centred() {
    read -r left top width height < <(outer_geometry "$MAIN")
    (( (width == 453 || width == 454) && left - (1280 - width) / 2 <= 1 &&
        (1280 - width) / 2 - left <= 1 && top - (1024 - height) / 2 <= 1 &&
        (1024 - height) / 2 - top <= 1 ))
}
wait_until 10 centred || true
shot main
echo "main window: left $left top $top outer $width x $height"
(( width == 453 || width == 454 )) || fail "main window is $width px wide, not 6800 twips"
(( left - (1280 - width) / 2 <= 1 && (1280 - width) / 2 - left <= 1 )) || fail "not centred across"
(( top - (1024 - height) / 2 <= 1 && (1024 - height) / 2 - top <= 1 )) || fail "not centred down"
[[ ! -e "$DOCUMENTS/MyListe.llf" ]] || fail "the list was written before the end"

# The title bar offers the close button only and the size is fixed: the window manager is
# told so (Motif functions and decorations without minimise and maximise, minimum size equal
# to maximum size), and a window of its own for the task bar, not a dialog.
read -r _ functions decorations _ < <(xprop -id "$MAIN" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
(( (functions & 0x18) == 0 && (functions & 0x20) != 0 )) || fail "window functions $functions"
(( (decorations & 0x60) == 0 )) || fail "window decorations $decorations"
size_fixed "$MAIN" || fail "the main window's size is not fixed"
xprop -id "$MAIN" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' \
    || fail "the main window is not a normal window"
xprop -id "$MAIN" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the main window is transient"
# What openbox makes of it: neither maximising nor resizing.
! xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS | grep -Eq 'MAXIMIZE|RESIZE' \
    || fail "openbox lets the main window be maximised or resized"

# The main window has the keyboard focus.
wait_until 10 is_active "$MAIN" || fail "the main window is not active"

close_program
cmp "$DOCUMENTS/MyListe.llf" "$FIXTURES/e2e_expected.llf" || fail "MyListe.llf differs from the expected list"
[[ -z "$(ls "$PROGRAM" | grep -i myliste || true)" ]] || fail "a list was written into the program folder"
echo "1 passed, 0 failed"
