#!/usr/bin/env python3
"""Checks the include rules between the project's folders.

Reads every #include of every C++ source and header under the source tree (build folders and
hidden folders aside), and every target_link_libraries of its CMakeLists.txt files between the
project's own targets, and prints one line per broken rule, naming the file, the line and the
include or the target linked, then exits with status 1; status 0 when every rule holds. The
rules are the tables below: a new rule is one more row.

    scripts/check-layering.py [SOURCE_DIR]     (default: the folder above this script)

The layers, from the bottom:
  platform/            the system services on Linux and Qt (cp, prf, pm, pmhelp, services)
  core                 calendar/, timezone/, moon/, settings/, clocktext/: the clock's rules
  resources/           the program's resources and their ids
  help/                the clock's help instance and its help library
  dialogs/             the settings notebook, its pages and the moon-phases dialog
  shell/               start-up, the clock's windows, tick, menu, layout, the running switch
  tools/               kavoli-text, the picture generator and the dialog renderer
A layer includes only from the layers below it and from itself. Inside the core the calendar
is at the bottom; the time zone, the moon and the settings build on it, and the clock text on
the calendar and the time zone.
"""

import os
import re
import sys
from pathlib import Path

CORE = ("calendar/", "timezone/", "moon/", "settings/", "clocktext/")
HARNESSES = ("tests/", "bench/", "fuzz/")
ABOVE_CORE = ("resources/", "help/", "dialogs/", "shell/", "tools/") + HARNESSES
OUTSIDE_HARNESSES = tuple("!" + harness for harness in HARNESSES)

# What a folder must not include: (the files bound, the include prefixes they must not use, why).
# The files bound are path prefixes, or "!prefix" entries for every file outside all of them.
FORBIDDEN_INCLUDES = [
    (("platform/",), CORE + ABOVE_CORE, "the platform layer includes nothing above it"),
    (CORE, ABOVE_CORE, "the core includes nothing above it"),
    (("calendar/",), ("timezone/", "moon/", "settings/", "clocktext/"),
     "the calendar is the core's lowest part"),
    (("timezone/", "moon/", "settings/"), ("clocktext/",),
     "the clock text builds on the time zone, not the other way round"),
    (("moon/",), ("timezone/", "settings/"), "the moon needs only the calendar"),
    (("resources/",), ("help/", "dialogs/", "shell/", "tools/") + HARNESSES,
     "resources include nothing above them"),
    (("help/",), ("dialogs/", "shell/", "tools/") + HARNESSES,
     "the help includes nothing of the dialogs or the shell that use it"),
    (("dialogs/",), ("shell/", "tools/") + HARNESSES,
     "dialogs include nothing of the shell: a dialog is given what it needs"),
    (("shell/",), ("tools/",) + HARNESSES, "the shell includes nothing of tools or tests"),
    (("tools/",), HARNESSES, "tools include nothing of the tests"),
    (("bench/", "fuzz/"), ("tests/",), "benchmarks and fuzzers include nothing of the tests"),
    (("!platform/pm/", "!platform/pmhelp/") + OUTSIDE_HARNESSES, ("platform/pm/internal/",),
     "the window services' internals are theirs, the help services' and the harnesses' alone"),
    (("!platform/pmhelp/",) + OUTSIDE_HARNESSES, ("platform/pmhelp/internal/",),
     "the help services' internals are theirs and the harnesses' alone"),
]

# Folders whose files may include headers other than the C++ standard library's (Qt, POSIX,
# X11, GoogleTest, Google Benchmark): the platform layer, the test, benchmark and fuzzing
# harnesses, and the build-time picture generator, which draws with Qt's painter. Everywhere
# else the program's code uses the platform layer and the standard library alone.
SYSTEM_HEADERS_ALLOWED = ("platform/", "tools/pictures/") + HARNESSES

# The C++ standard library's headers, the C library's among them in their <cname> form.
STANDARD_HEADERS = frozenset("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
    concepts condition_variable coroutine deque exception execution expected filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
    istream iterator latch limits list locale map memory memory_resource mutex new numbers
    numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
    shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
    string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
    cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

# Folders of which no two may include each other, directly or through others, counted as the
# first part of a path (two for platform/ and tools/, whose parts are layers of their own).
# The tests mirror the source tree and may share support files freely.
CIRCLE_FREE_OUTSIDE = ("tests/",)

SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx", ".c", ".inc", ".ipp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def binds(scope, path):
    """Whether a rule whose files are scope binds the file at path: scope is a list of path
    prefixes, or of "!prefix" entries for every file outside all of those prefixes."""
    if all(prefix.startswith("!") for prefix in scope):
        return not any(path.startswith(prefix[1:]) for prefix in scope)
    return any(path.startswith(prefix) for prefix in scope)


def project_files(root):
    """Every file of the source tree, as a path from its top; build and hidden folders aside."""
    for directory, subdirectories, files in os.walk(root):
        relative = Path(directory).relative_to(root)
        subdirectories[:] = sorted(
            d for d in subdirectories
            if not d.startswith(".") and not (relative == Path(".") and
                                               (d == "build" or d.startswith("obj-")))
        )
        for name in sorted(files):
            yield (relative / name).as_posix()


def source_files(root):
    return [path for path in project_files(root) if Path(path).suffix in SOURCE_SUFFIXES]


def resolve(root, includer, target, by_name):
    """The project path an #include "target" of includer names, or None for none of its files.
    Paths are taken from the includer's folder first, then from the source tree's top, then
    (for a layer's private include paths) as the one project file of that name."""
    for base in (Path(includer).parent, Path(".")):
        candidate = os.path.normpath((base / target).as_posix())
        if (root / candidate).is_file():
            return Path(candidate).as_posix()
    matches = by_name.get(Path(target).name, [])
    matches = [m for m in matches if m == target or m.endswith("/" + target)]
    return matches[0] if len(matches) == 1 else None


def folder_of(path):
    parts = path.split("/")
    depth = 2 if parts[0] in ("platform", "tools") and len(parts) > 2 else 1
    return "/".join(parts[:depth]) + "/" if len(parts) > depth else ""


def find_circles(edges):
    """One shortest circle, as its list of folders, for each group of folders that include each
    other (a strongly connected component of the folder graph)."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def connect(node):  # Tarjan's algorithm
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for following in sorted(graph[node]):
            if following not in index:
                connect(following)
                low[node] = min(low[node], low[following])
            elif following in on_stack:
                low[node] = min(low[node], index[following])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(set(group))

    for node in sorted(graph):
        if node not in index:
            connect(node)

    circles = []
    for group in groups:
        best = None
        for start in sorted(group):  # the shortest way back to start, inside the group
            paths, queue = {start: [start]}, [start]
            while queue:
                node = queue.pop(0)
                for following in sorted(graph[node] & group):
                    if following == start:
                        if best is None or len(paths[node]) < len(best):
                            best = paths[node]
                        queue = []
                        break
                    if following not in paths:
                        paths[following] = paths[node] + [following]
                        queue.append(following)
        circles.append(best)
    return sorted(circles)


TARGET_DEFINITION = re.compile(r"\b(?:kavoli_library|add_library|add_executable)\(\s*([\w.+-]+)")
TARGET_LINKS = re.compile(r"\btarget_link_libraries\(\s*([\w.+-]+)([^)]*)\)", re.DOTALL)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def cmake_links(root):
    """(CMakeLists path, line, target linked, the folder that defines it) for every link to one
    of the project's own targets."""
    lists = [path for path in project_files(root) if Path(path).name == "CMakeLists.txt"]
    defined = {}
    texts = {path: (root / path).read_text(encoding="utf-8", errors="replace") for path in lists}
    for path, text in texts.items():
        for match in TARGET_DEFINITION.finditer(text):
            defined[match.group(1)] = path
    for path, text in texts.items():
        for match in TARGET_LINKS.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            for name in match.group(2).split():
                if name not in LINK_KEYWORDS and name in defined:
                    yield path, line, name, defined[name]


def check_reference(path, where, included, problems, edges):
    """The folder rules for one include or link of path to included; where names it."""
    for scope, forbidden, reason in FORBIDDEN_INCLUDES:
        if binds(scope, path) and included.startswith(forbidden):
            problems.append(f"{where}: {reason}")
    source, target = folder_of(path), folder_of(included)
    if source and target and source != target and not binds(CIRCLE_FREE_OUTSIDE, path) and \
            not binds(CIRCLE_FREE_OUTSIDE, included):
        edges.setdefault((source, target), where)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    root = root.resolve()
    files = source_files(root)
    by_name = {}
    for path in files:
        by_name.setdefault(Path(path).name, []).append(path)

    problems = []
    edges = {}  # (folder, folder) -> the first include that makes the edge
    for path in files:
        lines = (root / path).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            where = f"{path}:{number}: #include {kind}{target}{'>' if kind == '<' else kind}"
            if kind == "<":
                if target not in STANDARD_HEADERS and not binds(SYSTEM_HEADERS_ALLOWED, path):
                    problems.append(f"{where}: only platform/ includes headers beyond the C++ "
                                    "standard library")
                continue
            included = resolve(root, path, target, by_name)
            if included is None:
                problems.append(f"{where}: names no file of the project")
                continue
            check_reference(path, where, included, problems, edges)

    for path, number, target, definition in cmake_links(root):
        where = f"{path}:{number}: links {target} ({definition})"
        # A target stands for its folder, as a file in it would.
        included = definition.rsplit("/", 1)[0] + "/" + target if "/" in definition else target
        check_reference(path, where, included, problems, edges)

    for circle in find_circles(edges):
        ring = circle + [circle[0]]
        problems.append("folders include each other in a circle: " + " -> ".join(ring))
        for source, target in zip(ring, ring[1:]):
            problems.append(f"  {edges[(source, target)]}")

    for problem in problems:
        print(problem)
    broken = sum(1 for problem in problems if not problem.startswith("  "))
    if broken:
        print(f"{broken} break(s) of the layering", file=sys.stderr)
        return 1
    print(f"layering holds: {len(files)} files checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
