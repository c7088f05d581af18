#!/usr/bin/env bash
# Quarvel in a GNOME Wayland session as Debian has it: Mutter runs headless with a virtual
# monitor of 1280 x 1024, with XWayland, or with --no-x11 without it.
# With XWayland the program runs through it, where Mutter places the windows as the layout
# says: the main window centred, the details window where its centring puts it, the widened
# window on the screen. Without XWayland it runs on Wayland itself. Either way, Enter after
# "mehr Infos" asks the next question: the details window, which the compositor may make
# active, does not keep the keyboard.
# Keys come through Mutter's remote desktop interface, the buttons are pressed and the
# controls read through the accessibility bus (wayland.py).
#   wayland.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR [--no-x11]
source "$(dirname "$0")/lib.sh"

BINARY=$1 FIXTURES=$2 WORK=$3 MODE=${4:-}
rm -rf "$WORK"
mkdir -p "$WORK"
need mutter dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3 xdotool xprop xwininfo
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "python3-gi or gir1.2-atspi-2.0 is missing (scripts/setup.sh --test installs them)"
drive() { /usr/bin/python3 "$(dirname "$0")/wayland.py" "$@" 2>>"$WORK/drive.log"; }

stop_session() {
    [[ -n "${APP_PID:-}" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "${KEYBOARD_PID:-}" ]] && kill "$KEYBOARD_PID" 2>/dev/null || true
    [[ -n "${ATSPI_PID:-}" ]] && kill "$ATSPI_PID" 2>/dev/null || true
    [[ -n "${MUTTER_PID:-}" ]] && kill "$MUTTER_PID" 2>/dev/null || true
    [[ -s "$WORK/bus.pid" ]] && kill "$(cat "$WORK/bus.pid")" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop_session EXIT

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The session is the test's own: nothing of the caller's display or choice of window system.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland

dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
[[ -n "$DBUS_SESSION_BUS_ADDRESS" ]] || fail "no session bus"

name=quarvel-$$
mutter --headless --wayland $MODE --virtual-monitor 1280x1024 --wayland-display "$name" \
    >"$WORK/mutter.log" 2>&1 &
MUTTER_PID=$!
mutter_up() {
    kill -0 "$MUTTER_PID" 2>/dev/null || fail "Mutter cannot run headless here: $(tail -n 20 "$WORK/mutter.log")"
    [[ -S "$XDG_RUNTIME_DIR/$name" ]]
}
wait_until 60 mutter_up || fail "Mutter's Wayland display did not come up (see $WORK/mutter.log)"
export WAYLAND_DISPLAY=$name
if [[ "$MODE" != --no-x11 ]]; then
    # Mutter names its XWayland display in its log; the key to it lies in the runtime folder.
    xwayland_named() { grep -q 'Using public X11 display' "$WORK/mutter.log"; }
    wait_until 60 xwayland_named || fail "Mutter named no XWayland display (see $WORK/mutter.log)"
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/mutter.log" | head -n 1)
    export DISPLAY
    auth() { compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" >/dev/null; }
    wait_until 30 auth || fail "no XWayland authority file in $XDG_RUNTIME_DIR"
    XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
    export XAUTHORITY
fi

# The accessibility bus, through which the test sees the controls as a screen reader does.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/at-spi.log" 2>&1 &
ATSPI_PID=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The keyboard, through Mutter's remote desktop interface, for the whole test.
mkfifo "$WORK/keys"
/usr/bin/python3 "$(dirname "$0")/wayland.py" keyboard "$WORK/keys" 2>>"$WORK/drive.log" &
KEYBOARD_PID=$!
# Keys for the keyboard; it must still be there to take them.
keys() { kill -0 "$KEYBOARD_PID" 2>/dev/null && timeout 5 tee "$WORK/keys" <<<"$*" >/dev/null; }

set_documents_folder Dokumente
make_program_folder "$BINARY" "$FIXTURES/e2e_one_country.llf"
start_program
wait_until 60 drive showing "$APP_PID" Beginnen || fail "the main window did not come up (see $WORK/quarvel.log)"

# Which window system the program took.
if [[ "$MODE" == --no-x11 ]]; then
    grep -q 'libqwayland' "/proc/$APP_PID/maps" || fail "the program does not run on Wayland"
else
    grep -q 'libqxcb' "/proc/$APP_PID/maps" || fail "the program does not run through XWayland"
    main=$(wait_window "Quarvel" 20) || fail "no main window on XWayland"
    wait_until 20 placed "$main" 0 || fail "the main window is not centred ($(outer_geometry "$main"))"
fi

# Enter until the question is asked: a key may come before the compositor has given the new
# window the keyboard.
enter_asks() {
    keys Return || fail "the keyboard is gone (see $WORK/drive.log)"
    wait_until 3 drive showing "$APP_PID" OK
}
wait_until 30 enter_asks || fail "Enter on Beginnen asks no question"
drive press "$APP_PID" "Lösen" || fail "no button Lösen"
not_asked() { ! drive showing "$APP_PID" OK; }
wait_until 10 not_asked || fail "the solution leaves the question open"
drive press "$APP_PID" "mehr Infos" || fail "no button mehr Infos"
wait_until 20 drive showing "$APP_PID" "Schließen" || fail "no details window"

if [[ "$MODE" != --no-x11 ]]; then
    infos=$(wait_window "Frankreich" 20) || fail "no details window on XWayland"
    wait_until 20 placed "$main" 2000 || fail "the main window did not make room for the details"
    # The details are centred with the main window's height as room above them; where
    # Mutter's title bar makes them taller than the room the main window leaves, they stand
    # just below it instead of covering its lower edge.
    details_placed() {
        local main_top main_height left top width screen_width
        read -r _ main_top _ main_height < <(outer_geometry "$main")
        read -r left top width _ < <(outer_geometry "$infos")
        IFS=x read -r screen_width _ <<<"$SCREEN"
        ((top >= main_top + main_height - 1)) || return 1
        placed "$infos" $((-main_height * 15)) && return 0
        ((top <= main_top + main_height + 1 && left - (screen_width - width) / 2 <= 1 &&
            (screen_width - width) / 2 - left <= 1))
    }
    wait_until 20 details_placed ||
        fail "the details window does not stand below the main window ($(outer_geometry "$infos"), $(outer_geometry "$main"))"
    echo "main window $(outer_geometry "$main"), details $(outer_geometry "$infos")"
    drive press "$APP_PID" "Karte zeigen" || fail "no button Karte zeigen"
    widened_on_screen() {
        read -r left top width height < <(outer_geometry "$main")
        ((width >= 799 && left >= 0 && left + width <= 1280 && top >= 0)) && placed "$main" 2000
    }
    wait_until 20 widened_on_screen || fail "the widened window is not on the screen ($(outer_geometry "$main"))"
    drive press "$APP_PID" "Karte aus" || fail "no button Karte aus"
fi

# Enter now goes to "Beginnen" in the main window, whichever window the compositor made active.
wait_until 30 enter_asks || fail "Enter after mehr Infos does not ask the next question"
drive showing "$APP_PID" "Schließen" || fail "Enter closed the details window instead of asking"

drive press "$APP_PID" "Beenden" || fail "no button Beenden"
wait_exit "$APP_PID" 20 || fail "the program ended with an error"
APP_PID=
[[ -s "$DOCUMENTS/MyListe.llf" ]] || fail "the list was not saved at the end"
echo "1 passed, 0 failed"
