#!/usr/bin/python3
"""The simulator as a screen reader meets it: jorvint-phone runs with Qt's
AT-SPI bridge on, and this client reads its accessible tree over AT-SPI, as
Orca does, while real X key events drive it.

    atspi_phone.py PHONE

Run it inside tests/accessibility/bridge.sh, which provides the X server, the
D-Bus session and the accessibility bus. Prints the trees it read. Every wait
has a time limit.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

LIMIT = 30  # seconds; generous for a loaded machine and the sanitizer build

ENTRIES = [
    "Error message",
    "Message",
    "Confirmation",
    "Notice",
    "Text input",
    "Greyed out (state 1)",
    "Passed over (state -1)",
    "A long entry that scrolls back and forth",
    "Rename me (changeItem)",
    "Smaller menu (clear + addItem)",
]


class Failure(Exception):
    pass


class FocusEvents:
    """The names of the objects that focus events named, in order, as the
    events reach this client (Orca follows the focus by them)."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self._record, "object:state-changed:focused")

    def _record(self, event):
        if event.detail1 == 1:
            self.names.append(event.source.name)


def wait_for(what, probe, limit=LIMIT):
    """Polls probe() until it gives a true value, which it returns. Events
    that came meanwhile reach their listeners."""
    start = time.monotonic()
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = probe()
        except Exception:  # an object gone while it was read: ask again
            value = None
        if value:
            return value
        if time.monotonic() - start > limit:
            raise Failure("no %s after %ds" % (what, limit))
        time.sleep(0.05)


def children(accessible):
    accessible.clearCache()
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def has_state(accessible, state):
    accessible.clearCache()
    return accessible.getState().contains(state)


def describe(accessible, depth=0):
    """The tree below accessible as text, one object a line."""
    states = sorted(
        pyatspi.stateToString(s)
        for s in accessible.getState().getStates()
        if s
        in (
            pyatspi.STATE_FOCUSED,
            pyatspi.STATE_SELECTED,
            pyatspi.STATE_SENSITIVE,
            pyatspi.STATE_SHOWING,
            pyatspi.STATE_ACTIVE,
        )
    )
    line = "%s%s '%s'" % ("  " * depth, accessible.getRoleName(), accessible.name)
    if accessible.description:
        line += " description '%s'" % accessible.description.replace("\n", "\\n")
    try:
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            line += " actions " + ",".join(names)
    except NotImplementedError:
        pass
    line += " [" + " ".join(states) + "]"
    lines = [line]
    for child in children(accessible):
        lines.append(describe(child, depth + 1))
    return "\n".join(lines)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == name:
            return app
    return None


def top_level(app, role, name=None):
    """The showing top-level window of app with role (and name)."""
    for window in children(app):
        if (
            window.getRole() == role
            and (name is None or window.name == name)
            and has_state(window, pyatspi.STATE_SHOWING)
        ):
            return window
    return None


def showing(app, role, depth=3):
    """The first showing object with role among the windows of app and their
    descendants down to depth: in the simulator's window the menu and the
    dialog are widgets inside its phone screen."""
    level = [window for window in children(app) if has_state(window, pyatspi.STATE_SHOWING)]
    for _ in range(depth + 1):
        for accessible in level:
            if accessible.getRole() == role and has_state(accessible, pyatspi.STATE_SHOWING):
                return accessible
        level = [child for accessible in level for child in children(accessible)]
    return None


def home_active(app):
    # The home screen is a plain widget: a filler named after its window title.
    home = top_level(app, pyatspi.ROLE_FILLER, "jorvint-phone")
    return home is not None and has_state(home, pyatspi.STATE_ACTIVE)


def focused_entry(menu):
    focused = [e.name for e in children(menu) if has_state(e, pyatspi.STATE_FOCUSED)]
    return focused[0] if len(focused) == 1 else None


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True, timeout=LIMIT)


def reported(out_path, line):
    with open(out_path, encoding="utf-8") as out:
        return line in out.read().splitlines()


def step(text):
    print("---", text, flush=True)


def run(phone, work):
    # The key timer ticks every 1.5 s: a held Down moves once a tick, and the
    # test lets go between two ticks.
    skin = os.path.join(work, "skin")
    os.mkdir(skin)
    with open(os.path.join(skin, "Options.ini"), "w", encoding="utf-8") as ini:
        ini.write("[Setting]\nAnimationKeyDelay = 1500\n")
    out_path = os.path.join(work, "out")
    with open(out_path, "w") as out, open(os.path.join(work, "err"), "w") as err:
        process = subprocess.Popen([phone, "--skin", skin], stdout=out, stderr=err)
    try:
        step("the simulator on the accessibility bus")
        app = wait_for("jorvint-phone on the bus", lambda: find_application("jorvint-phone"))
        wait_for("active home screen", lambda: home_active(app))

        step("F1 opens the menu: a popup menu with the entries by name")
        xdotool("key", "F1")
        menu = wait_for("open menu", lambda: showing(app, pyatspi.ROLE_POPUP_MENU))
        names = [entry.name for entry in children(menu)]
        if names != ENTRIES:
            raise Failure("menu entries %r, expected %r" % (names, ENTRIES))
        before = wait_for("focused entry", lambda: focused_entry(menu))
        if before != "Error message":
            raise Failure("focused entry %r before Down" % before)
        menu_tree = describe(menu)

        step("Down moves the focus to the next entry")
        focus = FocusEvents()
        xdotool("keydown", "Down")
        after = wait_for("focus on another entry",
                         lambda: focused_entry(menu) != before and focused_entry(menu))
        xdotool("keyup", "Down")
        if after != "Message":
            raise Failure("focused entry %r after Down" % after)
        print("focused entry: %r before Down, %r after" % (before, after))
        wait_for("focus event on 'Message'", lambda: "Message" in focus.names)
        print("focus events:", focus.names)

        step("the confirmation: a dialog with its title, body and buttons")
        xdotool("keydown", "Down")
        wait_for("focus on Confirmation", lambda: focused_entry(menu) == "Confirmation")
        xdotool("keyup", "Down")
        xdotool("key", "Return")
        dialog = wait_for("confirmation", lambda: showing(app, pyatspi.ROLE_DIALOG))
        # The body is said once, by its text; the description says the keys.
        if (dialog.name != "Confirmation"
                or dialog.description != "Cancel, left soft key. OK, right soft key."):
            raise Failure("dialog %r, %r" % (dialog.name, dialog.description))
        texts = [c.name for c in children(dialog) if c.getRole() == pyatspi.ROLE_LABEL]
        if texts != ["Delete the selected message?"]:
            raise Failure("dialog texts %r" % texts)
        buttons = [c.name for c in children(dialog) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        if buttons != ["Cancel, left soft key", "OK, right soft key"]:
            raise Failure("dialog buttons %r" % buttons)
        dialog_tree = describe(dialog)

        step("the OK button's press action answers")
        ok = [c for c in children(dialog) if c.name == "OK, right soft key"][0]
        action = ok.queryAction()
        press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
        if not press:
            raise Failure("the OK button has no press action")
        action.doAction(press[0])
        wait_for("answer report", lambda: reported(out_path, "answer confirm true"))

        print("\nThe menu as read over AT-SPI:\n" + menu_tree)
        print("\nThe confirmation as read over AT-SPI:\n" + dialog_tree + "\n")

        step("Ctrl+Q quits")
        wait_for("active home screen", lambda: home_active(app))
        xdotool("key", "ctrl+q")
        status = process.wait(timeout=LIMIT)
        if status != 0:
            raise Failure("the simulator exited with %d" % status)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(timeout=LIMIT)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if shutil.which("xdotool") is None:
        print("FAIL: xdotool is missing (scripts/install-deps.sh installs it)")
        return 1
    work = tempfile.mkdtemp()
    try:
        run(sys.argv[1], work)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAIL:", failure)
        for name in ("out", "err"):
            path = os.path.join(work, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as log:
                    for line in log:
                        print("simulator %s: %s" % ("stdout" if name == "out" else "stderr",
                                                    line.rstrip()))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
