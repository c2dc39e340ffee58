#!/usr/bin/env python3
"""Checks the layering of src/ from its #include lines.

A folder is a directory directly under src/ (src/platform/engine counts as
platform), or one of the desktop platform's parts (src/desktop/host, ...).
The rules:

- the app's folders include only the C++ standard library, src/platform/
  and each other;
- src/platform/ includes only the standard library and itself;
- the engine reaches neither the app, the desktop platform nor the runner;
- no two folders depend on each other, directly or through others.

Quoted includes are resolved against the including file's folder, then
against src/; one that names no file there is reported too, so that a
typo cannot hide an include from the check.

    check_layers.py [SRC]    prints each break and exits 1 when there is one
"""

import os
import re
import sys

APP_FOLDERS = {"startup", "content", "export", "ads", "rating", "app", "state"}
PLATFORM = "platform"
ENGINE = "engine"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare
complex concepts condition_variable coroutine deque exception execution
expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits
list locale map memory memory_resource mutex new numbers numeric optional
ostream queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span sstream stack stacktrace stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray
variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp
csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative_path):
    """The folder a path under src/ belongs to; "main" for files at the top."""
    parts = relative_path.replace(os.sep, "/").split("/")
    if len(parts) == 1:
        return "main"
    if parts[0] == "desktop" and len(parts) > 2:
        return "desktop/" + parts[1]
    return parts[0]


def read_includes(src):
    """Yields (file, line number, kind, resolved path or None, text)."""
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, text = match.groups()
                    resolved = None
                    if kind == '"':
                        for base in (root, src):
                            candidate = os.path.normpath(os.path.join(base, text))
                            if os.path.isfile(candidate):
                                resolved = os.path.relpath(candidate, src)
                                break
                    yield relative, number, kind, resolved, text


def rule_break(folder, kind, target_folder, text):
    """Why an include of one folder breaks a rule, or None."""
    confined = folder in APP_FOLDERS or folder == PLATFORM
    if kind == "<":
        if confined and text not in STANDARD_HEADERS:
            return "uses <%s>, which is not the C++ standard library" % text
        return None
    if folder in APP_FOLDERS and target_folder not in APP_FOLDERS | {PLATFORM}:
        return "reaches %s/, past src/platform/" % target_folder
    if folder == PLATFORM and target_folder != PLATFORM:
        return "reaches %s/; the platform headers stand on their own" % target_folder
    if folder == ENGINE and (target_folder in APP_FOLDERS or target_folder.startswith("desktop")
                             or target_folder in ("automation", "main")):
        return "reaches %s/; the engine knows neither the app nor the desktop" % target_folder
    return None


def find_loops(edges):
    """Groups of folders that depend on each other (strongly connected
    components of more than one folder), each as a sorted list."""
    index, low, stack, on_stack, loops = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                loops.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return loops


def check(src):
    """The list of problems found in the tree under src."""
    problems = []
    edges = {}     # folder -> set of folders it includes
    example = {}   # (folder, folder) -> the first include that makes the edge
    for relative, number, kind, resolved, text in read_includes(src):
        where = "src/%s:%d" % (relative.replace(os.sep, "/"), number)
        folder = folder_of(relative)
        target_folder = None
        if kind == '"':
            if resolved is None:
                problems.append('%s: includes "%s", which names no file under src/' % (where, text))
                continue
            target_folder = folder_of(resolved)
        reason = rule_break(folder, kind, target_folder, text)
        if reason:
            problems.append("%s: %s %s" % (where, folder, reason))
        if target_folder and target_folder != folder:
            edges.setdefault(folder, set()).add(target_folder)
            example.setdefault((folder, target_folder), '%s includes "%s"' % (where, text))
    for group in find_loops(edges):
        members = set(group)
        lines = ["folders %s depend on each other:" % ", ".join(group)]
        for folder in group:
            for target in sorted(edges.get(folder, ()) & members):
                lines.append("  %s -> %s (%s)" % (folder, target, example[(folder, target)]))
        problems.append("\n".join(lines))
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print("check_layers: no folder %s" % src, file=sys.stderr)
        return 2
    problems = check(src)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
