#!/usr/bin/python3
"""The hands and eyes of the Wayland test: keys through the compositor's remote desktop
interface (Mutter's, on the session bus), which reach X11 and Wayland windows alike, and the
controls of the program with the process id PID through the accessibility bus, found as
control.py finds them.

    wayland.py key KEYSYM...        presses and releases each key (X keysym names)
    wayland.py press PID NAME       presses the one shown button of that name
    wayland.py showing PID NAME     exits 0 when a control of that name is on the screen
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import control  # noqa: E402

KEYSYMS = {"Return": 0xFF0D, "Tab": 0xFF09, "Escape": 0xFF1B, "F6": 0xFFC3}


def keys(names):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    call = lambda path, iface, method, args=None, reply=None: bus.call_sync(  # noqa: E731
        "org.gnome.Mutter.RemoteDesktop", path, iface, method, args,
        GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 5000, None)
    session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                   "CreateSession", None, "(o)").unpack()[0]
    iface = "org.gnome.Mutter.RemoteDesktop.Session"
    call(session, iface, "Start")
    # The compositor drops what comes before its new virtual keyboard is set up: a Shift,
    # which changes nothing, goes first.
    for down in (True, False):
        call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (0xFFE1, down)))
    for name in names:
        sym = KEYSYMS.get(name) or (ord(name) if len(name) == 1 else None)
        if sym is None:
            sys.exit("unknown key " + name)
        for down in (True, False):
            call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))
    import time; time.sleep(0.3)
    call(session, iface, "Stop")


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "key":
        keys(args)
        return 0
    if command not in ("press", "showing"):
        sys.exit("unknown command " + command)
    pid, name = int(args[0]), args[1]
    try:
        found = control.controls(pid, name, "push button" if command == "press" else None)
    except GLib.Error:
        return 1  # the program is still building a window or closing it: the caller asks again
    if command == "press":
        if len(found) != 1:
            return 1
        Atspi.Action.do_action(found[0][1], 0)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
