#!/usr/bin/python3
"""Where a control of the program stands, found on the accessibility bus by the name a screen
reader says for it, among the shown controls of the shown window with the given title.

    control.py PID TITLE NAME [focused]

A NAME ending in "*" stands for every name that begins with what comes before it ("Datensatz*"
for the record bar, whose name says which record it shows); "NAME@ROLE" takes only controls of
that role ("Datensatz*@scroll bar"). Prints the control's left, top,
width and height relative to the window's client area, then the window's width and height, all
in the program's own (logical) pixels. Exits with 1 when no shown control has the name, and
with 2 when more than one has it; with "focused", with 3 when the control has not the keyboard
focus.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def shown(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


def matches(accessible, name, role=None):
    """The shown accessibles below this one with the name, in the order of the tree."""
    for child in children(accessible):
        if not shown(child):
            continue
        own = child.get_name() or ""
        if (own == name or (name.endswith("*") and own.startswith(name[:-1]))) and (
            role is None or child.get_role_name() == role
        ):
            yield child
        yield from matches(child, name, role)


def main():
    pid, title, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    focused = len(sys.argv) > 4 and sys.argv[4] == "focused"
    name, _, role = name.partition("@")
    desktop = Atspi.get_desktop(0)
    found = []
    try:
        for application in children(desktop):
            if application.get_process_id() != pid:
                continue
            for window in children(application):
                if shown(window) and window.get_name() == title:
                    found += [(window, control) for control in matches(window, name, role or None)]
    except GLib.Error as error:
        # The program is still building the window, or closing it: the caller asks again.
        print(f"the accessibility bus: {error.message}", file=sys.stderr)
        return 1
    if len(found) != 1:
        print(f"{len(found)} shown controls named {name!r} in {title!r}", file=sys.stderr)
        return 1 if not found else 2
    window, control = found[0]
    if focused and not control.get_state_set().contains(Atspi.StateType.FOCUSED):
        return 3
    outer = window.get_extents(Atspi.CoordType.SCREEN)
    inner = control.get_extents(Atspi.CoordType.SCREEN)
    print(inner.x - outer.x, inner.y - outer.y, inner.width, inner.height, outer.width,
          outer.height)
    return 0


sys.exit(main())
