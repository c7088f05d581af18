#!/usr/bin/env bash
# The details window and the map panel: a question answered, "mehr Infos", "Karte zeigen",
# a second question; the flag stretched in its box, the map at its natural size.
#   details.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_one_country.llf
# A small flag, stretched to its box, and a map of 340 x 400 pixels.
convert -size 60x40 xc:'#002395' "$PROGRAM/flags/Frankreich.jpg"
convert -size 340x400 xc:'#2e8b57' "$PROGRAM/maps/Frankreich.jpg"

start_program
take_main_window

xdotool key Return
xdotool type --delay 30 "Paris"
xdotool key Return
# "mehr Infos" once the answer is judged, where the main window stands then.
wait_until 10 placed "$MAIN" 0 || fail "the main window is not centred"
click_control "$MAIN" "mehr Infos"
infos=$(wait_window "Frankreich" 10) || fail "no details window"
# The flag fills its box of 2250 x 1500 twips: 150 x 100 pixels of blue.
blue=
flag_fills() {
    local x y
    read -r x y _ < <(control_place "$infos" "Flagge von Frankreich") || return 1
    blue=$(count_near '#002395' "$x" "$y" 150 100)
    ((blue > 14000))
}
wait_until 10 flag_fills || fail "the flag does not fill its box ($blue pixels)"
wait_until 10 placed "$MAIN" 2000 || fail "the main window did not make room for the details"
shot details
# A tool window with a title bar and no buttons, of fixed size, outside the task bar. Openbox
# draws its buttons all the same (see the picture); it allows neither resizing nor
# maximising.
read -r _ functions _ < <(xprop -id "$infos" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
(( (functions & 0x38) == 0 )) || fail "details window functions $functions"
size_fixed "$infos" || fail "the details window's size is not fixed"
xprop -id "$infos" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' \
    || fail "the details window is not a tool window"
! xprop -id "$infos" _NET_WM_ALLOWED_ACTIONS | grep -Eq 'MAXIMIZE|RESIZE' \
    || fail "openbox lets the details window be maximised or resized"
read -r ix iy < <(client_origin "$infos")
read -r mx my < <(client_origin "$MAIN")
# The details stand below the main window.
((iy > my + 400)) || fail "the details window is not below the main window ($iy, $my)"

click_control "$MAIN" "Karte zeigen"
# The map at its natural size: 340 x 400 pixels from its box's corner, nothing cut off, in the
# main window widened to 12000 twips.
width= green=
map_shown() {
    local x y
    read -r _ _ width _ < <(outer_geometry "$MAIN")
    read -r x y _ < <(control_place "$MAIN" Karte) || return 1
    green=$(count_near '#2e8b57' "$x" "$y" 340 400)
    ((width == 800 || width == 801)) && ((green > 130000))
}
wait_until 10 map_shown || fail "no whole map in a window of 12000 twips ($width px, $green pixels)"
wait_until 10 placed "$MAIN" 2000 || fail "the widened window is not centred"
shot map

# "Beginnen": the next question, which the details and the map follow; the details lose
# their values, so the capital is no longer written where it stood.
read -r cx cy cw ch < <(control_box "$infos" "Hauptstadt: Paris")
capital_dark() {
    shot_box "$cx" "$cy" "$cw" "$ch"
    convert "$WORK/shots/box.png" -colorspace gray -threshold 50% -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
(($(capital_dark) > 20)) || fail "the details do not show the capital"
click_control "$MAIN" Beginnen
values_hidden() { (($(capital_dark) < 5)); }
wait_until 10 values_hidden || fail "the next question left the details' values on show"
shot question2
window_gone "Frankreich" && fail "the details window closed with the next question"
map_shown || fail "the next question shows no map ($width px, $green pixels)"

close_program
echo "1 passed, 0 failed"
