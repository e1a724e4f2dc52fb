#!/usr/bin/env python3
"""Checks that the source folders link in one direction only.

The layers, lowest first: platform -> domain (one folder per subsystem) -> state (a core
and one folder per subsystem) -> screens -> app. A file may include its own folder and the folders its folder is allowed
to use below; the domain uses no Ui and nothing uses Qt Widgets below the screens. The
folders must form no cycle. Prints every offending include and exits 1 when one is found.

usage: check_layers.py [SOURCE_ROOT]   (the folder that holds src/)
"""
import pathlib
import re
import sys

PLATFORM = {"platform"}
# The domain's subsystems, each with the subsystems it builds on.
DOMAIN = {
    "event": set(),
    "guests": {"event"},
    "paper": {"event"},
    "typeset": set(),
    "wording": {"event", "guests", "paper", "typeset"},
    "print": {"event", "guests", "paper", "typeset", "wording"},
    "program": {"event", "guests", "paper", "typeset", "wording", "print"},
    "backup": {"event", "guests", "paper", "typeset", "wording", "program", "seating",
               "replies"},
    "lists": {"event", "guests", "paper", "typeset", "wording", "print"},
    "shell": {"event", "guests", "paper", "typeset", "wording", "print", "backup"},
    "seating": {"event", "guests", "paper", "typeset", "wording", "print", "lists"},
    "replies": {"event", "guests", "paper", "typeset", "wording", "print"},
}
# The state layer's subsystems, each with the state subsystems it builds on. Every one
# may use the state core (src/state/ itself: DataModule and what it holds).
STATE = {
    "state/guests": set(),
    "state/paper": set(),
    "state/wording": {"state/paper"},
    "state/replies": {"state/guests"},
    "state/print": {"state/paper", "state/wording", "state/replies"},
    "state/event": {"state/guests", "state/paper"},
    "state/program": {"state/paper", "state/print", "state/wording"},
    "state/lists": {"state/paper", "state/print", "state/program", "state/wording"},
    "state/backup": {"state/event", "state/guests", "state/paper"},
    "state/seating": {"state/guests", "state/paper", "state/wording", "state/print",
                      "state/lists"},
    "state/shell": {"state/event", "state/guests", "state/paper", "state/wording",
                    "state/print", "state/program", "state/lists", "state/backup",
                    "state/seating", "state/replies"},
}
# Platform headers the domain may not use: it reports, it does not talk to the user.
DOMAIN_FORBIDDEN = {"platform/ui.h", "platform/scripted_ui.h"}
# Qt headers that belong to Widgets or PrintSupport.
WIDGETS = re.compile(
    r"<(QtWidgets|QtPrintSupport|QApplication|QWidget|QDialog\w*|QMessageBox|QMainWindow|"
    r"QLabel|QPushButton|QLineEdit|QTextEdit|QComboBox|QCheckBox|QRadioButton|QSpinBox|"
    r"QGroupBox|QScrollArea|QPrinter\w*|QPrintDialog|QPageSetupDialog|QFileDialog|"
    r"QListWidget|QTableWidget|QAbstractButton|QLayout|QBoxLayout|QGridLayout|QStyle\w*)>")

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')


def folder_of(rel: pathlib.PurePosixPath) -> str:
    """The folder a file belongs to: src/<folder>, or src/<layer>/<subsystem> for the
    state and the screens."""
    parts = rel.parts
    if parts[0] in ("screens", "state") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def allowed(src: str) -> set:
    """The folders a folder may include besides itself."""
    if src in PLATFORM:
        return set()
    if src in DOMAIN:
        return PLATFORM | DOMAIN[src]
    if src == "state":
        return PLATFORM | set(DOMAIN)
    if src in STATE:
        return PLATFORM | set(DOMAIN) | {"state"} | STATE[src]
    below_screens = PLATFORM | set(DOMAIN) | {"state"} | set(STATE)
    if src == "screens/common":
        return below_screens
    if src == "screens/shell":  # the main screen opens every other screen
        return {"*screens"} | below_screens
    if src.startswith("screens/"):
        return below_screens | {"screens/common"}
    if src == "app":
        return {"*"}
    return set()


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve() / "src"
    problems = []
    edges = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = pathlib.PurePosixPath(path.relative_to(root).as_posix())
        src = folder_of(rel)
        may = allowed(src)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            where = f"src/{rel}:{number}"
            if m.group(1) == "<":
                if WIDGETS.match("<" + m.group(2) + ">") and not (
                        src.startswith("screens") or src == "app"):
                    problems.append(f"{where}: {src} may not use Qt Widgets ({m.group(2)})")
                continue
            target_path = pathlib.PurePosixPath(m.group(2))
            if len(target_path.parts) < 2:
                continue  # a header beside the file
            dst = folder_of(target_path)
            if dst == src:
                continue
            edges.setdefault(src, set()).add(dst)
            ok = ("*" in may or dst in may
                  or ("*screens" in may and dst.startswith("screens/")))
            if not ok:
                problems.append(f"{where}: {src} may not include {m.group(2)}")
            if src in DOMAIN and str(target_path) in DOMAIN_FORBIDDEN:
                problems.append(f"{where}: the domain may not talk to the user ({m.group(2)})")

    cycle = find_cycle(edges)
    if cycle:
        problems.append("folders form a cycle: " + " -> ".join(cycle))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s); see scripts/check_layers.py for the order")
        return 1
    print(f"layers: {len(edges)} folders, includes in order, no cycle")
    return 0


def find_cycle(edges: dict) -> list:
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return []


if __name__ == "__main__":
    sys.exit(main())
