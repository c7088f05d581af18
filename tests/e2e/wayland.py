#!/usr/bin/python3
"""The hands and eyes of the Wayland test: keys through the compositor's remote desktop
interface (Mutter's, on the session bus), which reach X11 and Wayland windows alike, and the
controls of the program with the process id PID through the accessibility bus, found as
control.py finds them.

    wayland.py keyboard FIFO        presses and releases the keys named on each line written
                                    to the FIFO (X keysym names), until a line "quit"
    wayland.py press PID NAME       presses the one shown button of that name
    wayland.py showing PID NAME     exits 0 when a control of that name is on the screen
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import control  # noqa: E402

KEYSYMS = {"Return": 0xFF0D, "Tab": 0xFF09, "Escape": 0xFF1B, "F6": 0xFFC3}


def keyboard(fifo):
    """One virtual keyboard for the whole test: each new one makes XWayland load its keymap
    again, and a key that comes meanwhile is lost. Reads lines of key names from the FIFO
    until it reads "quit"."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    call = lambda path, iface, method, args=None, reply=None: bus.call_sync(  # noqa: E731
        "org.gnome.Mutter.RemoteDesktop", path, iface, method, args,
        GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 5000, None)
    session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                   "CreateSession", None, "(o)").unpack()[0]
    iface = "org.gnome.Mutter.RemoteDesktop.Session"
    call(session, iface, "Start")

    def tap(sym):
        for down in (True, False):
            call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))

    # The compositor drops what comes before the new keyboard is set up: a Shift, which
    # changes nothing, goes first.
    tap(0xFFE1)
    while True:
        with open(fifo) as lines:
            for line in lines:
                names = line.split()
                if names == ["quit"]:
                    call(session, iface, "Stop")
                    return
                for name in names:
                    sym = KEYSYMS.get(name) or (ord(name) if len(name) == 1 else None)
                    if sym is None:
                        sys.exit("unknown key " + name)
                    tap(sym)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "keyboard":
        keyboard(args[0])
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
