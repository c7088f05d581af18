#!/usr/bin/python3
"""The program's controls as a screen reader finds them on the accessibility bus: by the name it
says for them, among the shown controls of the program's shown windows. It is the end-to-end
tests' one way to find a control: lib.sh runs it as below, wayland.py and orca.sh import it.

    control.py PID TITLE NAME [focused]

prints where the control of that name stands in the shown window with the given title. A NAME
ending in "*" stands for every name that begins with what comes before it ("Datensatz*" for the
record bar, whose name says which record it shows); "NAME@ROLE" takes only controls of that role
("Datensatz*@scroll bar"). Prints the control's left, top, width and height relative to the
window's client area, then the window's width and height, all in the program's own (logical)
pixels. Exits with 1 when no shown control has the name, and with 2 when more than one has it;
with "focused", with 3 when the control has not the keyboard focus.

    control.py PID --focus

prints the name, the role and the place on the screen of the shown control with the keyboard
focus, in whichever window it is, separated by tabs; exits with 1 when no shown control has it.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def shown(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def focused(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.FOCUSED)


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


def windows(pid, title=None):
    """The shown windows of the program with this process id; with a title, those so titled."""
    for application in children(Atspi.get_desktop(0)):
        if application.get_process_id() != pid:
            continue
        for window in children(application):
            if shown(window) and (title is None or window.get_name() == title):
                yield window


def controls(pid, name, role=None, title=None):
    """Each shown control with the name (see above) in those windows, as (window, control).
    Raises GLib.Error while the program is still building a window or closing it: the caller
    asks again."""
    return [(window, control) for window in windows(pid, title)
            for control in matches(window, name, role)]


def focus(pid):
    try:
        found = [control for _, control in controls(pid, "*") if focused(control)]
    except GLib.Error as error:
        print(f"the accessibility bus: {error.message}", file=sys.stderr)
        return 1
    if len(found) != 1:
        print(f"{len(found)} shown controls with the focus", file=sys.stderr)
        return 1
    place = found[0].get_extents(Atspi.CoordType.SCREEN)
    print(found[0].get_name(), found[0].get_role_name(), f"{place.x} {place.y}", sep="\t")
    return 0


def main():
    if sys.argv[2] == "--focus":
        return focus(int(sys.argv[1]))
    pid, title, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    want_focus = len(sys.argv) > 4 and sys.argv[4] == "focused"
    name, _, role = name.partition("@")
    try:
        found = controls(pid, name, role or None, title)
    except GLib.Error as error:
        print(f"the accessibility bus: {error.message}", file=sys.stderr)
        return 1
    if len(found) != 1:
        print(f"{len(found)} shown controls named {name!r} in {title!r}", file=sys.stderr)
        return 1 if not found else 2
    window, control = found[0]
    if want_focus and not focused(control):
        return 3
    outer = window.get_extents(Atspi.CoordType.SCREEN)
    inner = control.get_extents(Atspi.CoordType.SCREEN)
    print(inner.x - outer.x, inner.y - outer.y, inner.width, inner.height, outer.width,
          outer.height)
    return 0


if __name__ == "__main__":
    sys.exit(main())
