# A private X desktop for running the real program: Xvfb with the window manager openbox, a
# temporary home, a session bus of its own and a program folder to start Quarvel from. Sourced
# by the end-to-end tests (tests/e2e/lib.sh) and the start-up benchmark (bench/startup.sh); each
# sets WORK, a folder of its own, before calling start_desktop.

set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
    done
}

# What ends with the desktop, besides the program, newest first: stop_with_desktop PID.
DESKTOP_PIDS=()
stop_with_desktop() { DESKTOP_PIDS=("$1" "${DESKTOP_PIDS[@]}"); }

# The screen's size in pixels, WIDTHxHEIGHT.
SCREEN=${SCREEN:-1280x1024}

start_desktop() {
    need Xvfb openbox xprop
    # Xvfb picks a free display itself and writes its number once it takes connections, so two
    # runs started at once never share a display.
    # Two servers started in the same instant can still reach for the same display: the one that
    # loses ends at once, and starts again.
    trap stop_desktop EXIT
    for _ in 1 2 3; do
        : >"$WORK/display"
        Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$WORK/display" \
            >>"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 600); do
            [[ -s "$WORK/display" ]] && break
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        [[ -s "$WORK/display" ]] && break
    done
    [[ -s "$WORK/display" ]] || fail "Xvfb did not start (see $WORK/xvfb.log)"
    export DISPLAY=:$(head -n 1 "$WORK/display")
    # A server of an earlier run that is still going down can hold the display's abstract
    # socket for a moment; clients reach the new server once it has.
    for _ in $(seq 600); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done
    xprop -root >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY (see $WORK/xvfb.log)"
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The window manager is ready once it has announced what it supports; xdotool's activation
    # asks for _NET_ACTIVE_WINDOW among them. Now and then, with many servers coming and going,
    # it cannot open a display that has just answered: it ends at once, and starts again.
    for _ in 1 2 3; do
        openbox >>"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        for _ in $(seq 600); do
            xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW' && return 0
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.05
        done
    done
    fail "openbox did not come up (see $WORK/openbox.log)"
}

stop_desktop() {
    [[ -n "${APP_PID:-}" ]] && kill "$APP_PID" 2>/dev/null || true
    for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -n "${WM_PID:-}" ]] && kill "$WM_PID" 2>/dev/null || true
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}

# A session bus of the desktop's own, as every desktop session has one.
start_session_bus() {
    need dbus-daemon
    # It writes its address once it takes connections.
    : >"$WORK/bus"
    dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >>"$WORK/bus.log" 2>&1 &
    stop_with_desktop $!
    for _ in $(seq 600); do [[ -s "$WORK/bus" ]] && break; sleep 0.05; done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    [[ -n "$DBUS_SESSION_BUS_ADDRESS" ]] || fail "no session bus (see $WORK/bus.log)"
    export DBUS_SESSION_BUS_ADDRESS
}

# A program folder holding the binary, the files shipped beside it and the given list.
make_program_folder() {
    local binary=$1 list=$2
    PROGRAM="$WORK/program"
    mkdir -p "$PROGRAM"
    cp "$binary" "$PROGRAM/"
    local built
    built=$(dirname "$binary")
    cp -r "$built/version.jpg" "$built/quarvel.png" "$built/flags" "$built/maps" "$PROGRAM/"
    cp "$list" "$PROGRAM/Liste.llf"
}

# The documents folder as the desktop names it.
set_documents_folder() {
    DOCUMENTS="$HOME/$1"
    mkdir -p "$XDG_CONFIG_HOME"
    printf 'XDG_DOCUMENTS_DIR="$HOME/%s"\n' "$1" >"$XDG_CONFIG_HOME/user-dirs.dirs"
}
