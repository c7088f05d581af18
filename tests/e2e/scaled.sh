#!/usr/bin/env bash
# On screens scaled to 125 % and 150 % the main window stands still when the map panel opens
# and closes: its top stays where centring put it, it is centred in its new width, and its
# client area is the whole of what the layout gives it, to the device pixel.
#   scaled.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_one_country.llf

# The client area's size in device pixels: width height.
client_size() {
    xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}
# Whether the window's client area is LOGICAL_WIDTH x 422 logical pixels at the scale, and the
# window centred on the screen: WINDOW SCALE LOGICAL_WIDTH.
stands() {
    read -r left top width height < <(outer_geometry "$1")
    read -r cw ch < <(client_size "$1")
    local want_w want_h
    want_w=$(awk -v s="$2" -v w="$3" 'BEGIN { printf "%d", w * s + 0.5 }')
    want_h=$(awk -v s="$2" 'BEGIN { printf "%d", 422 * s + 0.5 }')
    ((cw == want_w && ch == want_h)) || return 1
    placed "$1" 0
}
for scale in 1.25 1.5; do
    export QT_SCALE_FACTOR=$scale
    start_program
    main=$(wait_window "Quarvel" 20) || fail "$scale: no main window"
    # Centred once the window manager has framed it; it must not move once it stands.
    wait_until 20 stands "$main" "$scale" 451 || fail "$scale: the window does not stand centred"
    read -r _ top0 _ _ < <(outer_geometry "$main")
    xdotool windowactivate --sync "$main"
    xdotool key Return
    wait_until 10 window_gone "Über Quarvel" || true
    for round in 1 2; do
        click_control "$main" "Karte zeigen"
        wait_until 20 stands "$main" "$scale" 798 ||
            fail "$scale: the widened window ($(client_size "$main")) is not whole or not centred"
        read -r _ top _ _ < <(outer_geometry "$main")
        ((top == top0)) || fail "$scale: the window hopped from $top0 to $top on the map ($round)"
        shot "map-$scale-$round"
        click_control "$main" "Karte aus"
        wait_until 20 stands "$main" "$scale" 451 || fail "$scale: the narrowed window is not whole"
        read -r _ top _ _ < <(outer_geometry "$main")
        ((top == top0)) || fail "$scale: the window hopped from $top0 to $top without the map ($round)"
    done
    wmctrl -c Quarvel
    wait_exit "$APP_PID" 20 || fail "$scale: the program ended with an error"
    APP_PID=
done
echo "1 passed, 0 failed"
