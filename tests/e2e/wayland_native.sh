#!/usr/bin/env bash
# The Wayland test without XWayland: the program runs on Wayland itself.
#   wayland_native.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
exec "$(dirname "$0")/wayland.sh" "$@" --no-x11
