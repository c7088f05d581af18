#!/usr/bin/python3
"""The hands and eyes of the Wayland test: keys through the compositor's remote desktop
interface (Mutter's, on the session bus), which reach X11 and Wayland windows alike, and the
program's controls through the accessibility bus, as a screen reader sees them.

    wayland.py key KEYSYM...        presses and releases each key (X keysym names)
    wayland.py press NAME           presses the button of that name
    wayland.py answer               prints the text of the answer box
    wayland.py showing NAME         exits 0 when a control of that name is on the screen
    wayland.py active TITLE         exits 0 when the window of that title is the active one
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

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


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_name() in ("quarvel", "Quarvel"):
            return app
    return None


def find(node, test, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if test(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), test, depth + 1)
            if found:
                return found
    except GLib.Error:
        return None
    return None


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def control(name, role=None):
    app = program()
    if app is None:
        return None
    return find(app, lambda n: n.get_name() == name and (role is None or n.get_role() == role)
                and showing(n))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "key":
        keys(args)
        return 0
    if command == "press":
        button = control(args[0], Atspi.Role.PUSH_BUTTON)
        if button is None:
            return 1
        Atspi.Action.do_action(button, 0)
        return 0
    if command == "answer":
        # The answer box is named by the question; it is the one text box of the quiz.
        app = program()
        box = app and find(app, lambda n: n.get_role() == Atspi.Role.TEXT and showing(n))
        if not box:
            return 1
        text = box
        print(Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)))
        return 0
    if command == "showing":
        return 0 if control(args[0]) else 1
    if command == "active":
        app = program()
        windows = [app.get_child_at_index(i) for i in range(app.get_child_count())] if app else []
        return 0 if any(w and w.get_name() == args[0] and
                        w.get_state_set().contains(Atspi.StateType.ACTIVE) for w in windows) else 1
    sys.exit("unknown command " + command)


if __name__ == "__main__":
    sys.exit(main())
