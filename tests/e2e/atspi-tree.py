#!/usr/bin/python3
"""Looks at the program's accessibility tree on the AT-SPI bus, as a screen reader would.

    atspi-tree.py COMMAND PID [ARGS...]

  dump                          prints the tree: one "role|name|states" a line, indented
  wait-label REGEX SECONDS      prints the name of a label that matches REGEX, once there is one
  wait-other-label REGEX OLD SECONDS
                                the same, for a label that matches and is not OLD
  find ROLE REGEX SECONDS       succeeds once an object of ROLE whose name matches is there
  absent ROLE REGEX SECONDS     succeeds once no showing object of ROLE has a matching name
  centre ROLE REGEX             prints "x y", the centre of the first showing such object
  check-page TAB SECONDS        standard input: "role;name;state,state" lines. Waits until the
                                page tab TAB is selected and the showing page named TAB holds
                                exactly these controls (push buttons, radio buttons, check boxes,
                                spin buttons, text fields, lists, combo boxes), each with the
                                states given, and the labels and group boxes listed
  check-dialog TITLE SECONDS    the same for the showing window TITLE
  check-names                   fails when any object is an unnamed filler or an unnamed control

Names are regular expressions matched against the whole name. Exit code 0 on success, 1 when the
wait ran out or the check failed (the reason on standard error).
"""
import re
import sys
import time

import pyatspi

CONTROL_ROLES = {"push button", "radio button", "check box", "spin button", "text", "list",
                 "combo box", "page tab"}


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                app.clear_cache()
                return app
        except Exception:  # an application that just left the bus
            continue
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def walk(node, depth=0, parent_role=""):
    """(depth, node, role of its parent) for the node and everything below it."""
    yield depth, node, parent_role
    role = node.getRoleName()
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, role)


def nodes(pid):
    app = application(pid)
    return [] if app is None else [node for _, node, _ in walk(app)]


def matches(node, role, pattern):
    return node.getRoleName() == role and re.fullmatch(pattern, node.name or "") is not None


def poll(seconds, attempt):
    """Calls attempt() until it returns something other than None, or the time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = attempt()
        except Exception:  # the tree changed under us: look again
            result = None
        if result is not None:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def wait_label(pid, pattern, seconds, old=None):
    def attempt():
        for node in nodes(pid):
            if matches(node, "label", pattern) and node.name != old:
                return node.name
        return None
    return poll(seconds, attempt)


def showing_page(pid, tab):
    for node in nodes(pid):
        if node.getRoleName() == "page tab list":
            tabs = [node.getChildAtIndex(i) for i in range(node.childCount)]
            selected = [t.name for t in tabs if t.getRoleName() == "page tab" and
                        "selected" in states(t)]
            if selected != [tab]:
                return None
            for page in tabs:
                if page.getRoleName() == "panel" and page.name == tab and \
                        "showing" in states(page):
                    return page
    return None


def top_level(pid, title):
    app = application(pid)
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == title and "showing" in states(window):
            return window
    return None


def check_page(pid, tab, seconds, expected):
    return check_objects(lambda: showing_page(pid, tab),
                         f"page tab '{tab}' not selected, or its page not showing",
                         f"page '{tab}'", seconds, expected)


def check_dialog(pid, title, seconds, expected):
    return check_objects(lambda: top_level(pid, title), f"no window '{title}' showing",
                         f"window '{title}'", seconds, expected)


def check_objects(find_root, absent, what, seconds, expected):
    wanted = []
    for line in expected:
        line = line.rstrip("\n")
        if not line.strip():
            continue
        role, pattern, *rest = line.split(";")
        wanted.append((role, pattern, {s for s in (rest[0] if rest else "").split(",") if s}))
    report = []

    def attempt():
        page = find_root()
        if page is None:
            report[:] = [absent]
            return None
        # The fields inside spin buttons and combination boxes belong to those.
        found = [node for depth, node, parent in walk(page)
                 if depth > 0 and parent not in ("spin button", "combo box")]
        controls = [n for n in found if n.getRoleName() in CONTROL_ROLES]
        problems = []
        used = set()
        for role, pattern, needed in wanted:
            hit = next((i for i, n in enumerate(found) if i not in used and
                        matches(n, role, pattern)), None)
            if hit is None:
                problems.append(f"missing {role} '{pattern}'")
                continue
            used.add(hit)
            missing = needed - states(found[hit])
            if missing:
                problems.append(f"{role} '{found[hit].name}' lacks {sorted(missing)}")
        for index, node in enumerate(found):
            if node in controls and index not in used:
                problems.append(f"unexpected {node.getRoleName()} '{node.name}'")
        report[:] = problems
        return True if not problems else None

    if poll(seconds, attempt) is None:
        print(f"{what}: " + "; ".join(report), file=sys.stderr)
        return False
    return True


def check_names(pid):
    bad = []
    for node in nodes(pid):
        role = node.getRoleName()
        if not node.name and (role == "filler" or role in CONTROL_ROLES):
            bad.append(role)
    if bad:
        print(f"{len(bad)} unnamed objects: {', '.join(sorted(set(bad)))}", file=sys.stderr)
    return not bad and application(pid) is not None


def centre(pid, role, pattern):
    for node in nodes(pid):
        if matches(node, role, pattern) and "showing" in states(node):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return f"{box.x + box.width // 2} {box.y + box.height // 2}"
    return None


def dump(pid):
    app = application(pid)
    if app is None:
        return False
    for depth, node, _ in walk(app):
        print("  " * depth + f"{node.getRoleName()}|{node.name}|{','.join(sorted(states(node)))}")
    return True


def main(argv):
    command, pid, args = argv[1], int(argv[2]), argv[3:]
    if command == "dump":
        return dump(pid)
    if command == "wait-label":
        name = wait_label(pid, args[0], float(args[1]))
    elif command == "wait-other-label":
        name = wait_label(pid, args[0], float(args[2]), old=args[1])
    elif command == "find":
        name = poll(float(args[2]), lambda: next(
            (n.name for n in nodes(pid) if matches(n, args[0], args[1])), None))
    elif command == "absent":
        name = poll(float(args[2]), lambda: None if any(
            matches(n, args[0], args[1]) and "showing" in states(n) for n in nodes(pid)) else "")
    elif command == "centre":
        name = poll(5, lambda: centre(pid, args[0], args[1]))
    elif command == "check-page":
        return check_page(pid, args[0], float(args[1]), sys.stdin.readlines())
    elif command == "check-dialog":
        return check_dialog(pid, args[0], float(args[1]), sys.stdin.readlines())
    elif command == "check-names":
        return check_names(pid)
    else:
        print(__doc__, file=sys.stderr)
        return False
    if name is None:
        print(f"{command} {' '.join(args)}: not found", file=sys.stderr)
        return False
    if command not in ("find", "absent"):
        print(name)
    return True


if __name__ == "__main__":
    sys.exit(0 if main(sys.argv) else 1)
