#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Holds the code to the include table of docs/ARCHITECTURE.md.

The table's "may include" column names, for each folder, the folders of this tree and the
outside libraries its sources may include. This reads the table and every #include of every
C and C++ file of the tree, and fails naming each file and include that the table does not
allow: a folder's own headers and those of the folders its row names; a library's headers
only where its row names it, also when they come in through a header of ours (quality/
including platform/RenderBox.h brings FreeType with it); the C++ library everywhere but in
device/, which keeps to C89's freestanding headers. It also fails when the table itself
breaks the layout: a folder with sources and no row (or a row without its folder), a circle
of folders, or FreeType, fontconfig, libpng or iconv named for a folder of the programs
other than platform/, Qt for one other than app/.

Usage: check_includes.py SOURCE_DIR
       check_includes.py --self-check   (a small tree that breaks its table must fail)
"""

import os
import re
import sys
import tempfile

NOTE = "docs/ARCHITECTURE.md"
SOURCE_SUFFIXES = (".c", ".h", ".cpp", ".hpp", ".cc")

# Folders whose code is not part of the programs: they may reach what the programs may not
# (the benchmark's bare FreeType conversion, the window's tests).
NOT_PROGRAMS = {"tests/", "bench/"}
# The only folder of the programs that may name each of these libraries.
OWNER = {
    "FreeType": "platform/",
    "fontconfig": "platform/",
    "libpng": "platform/",
    "iconv": "platform/",
    "Qt": "app/",
}

CXX_LIBRARY = set("""
algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat
charconv chrono cinttypes ciso646 climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
ctime cuchar cwchar cwctype deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
limits list locale map memory memory_resource mutex new numbers numeric optional ostream
print queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location
span sstream stack stacktrace stdexcept stop_token streambuf string string_view syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility
valarray variant vector version
assert.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h setjmp.h
signal.h stdarg.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h
wchar.h wctype.h
""".split())
C89_FREESTANDING = {"float.h", "limits.h", "stdarg.h", "stddef.h"}
POSIX = {"unistd.h", "fcntl.h", "dirent.h", "dlfcn.h", "pthread.h", "strings.h", "poll.h",
         "sched.h", "spawn.h", "termios.h", "libgen.h", "fnmatch.h", "glob.h", "pwd.h"}

# Outside libraries by the names the table gives them, and their headers.
LIBRARIES = {
    "POSIX": lambda h: h in POSIX or h.startswith("sys/"),
    "FreeType": lambda h: h == "ft2build.h" or h.startswith("freetype/") or h.startswith("FT_"),
    "fontconfig": lambda h: h.startswith("fontconfig/"),
    "libpng": lambda h: h in ("png.h", "pngconf.h"),
    "iconv": lambda h: h == "iconv.h",
    # A class's header, or what Qt's meta-object compiler makes of a source (Test.moc).
    "Qt": lambda h: re.fullmatch(r"Q[A-Za-z0-9]+(/\w+)?", h) is not None or h.endswith(".moc"),
    "ICU": lambda h: h.startswith("unicode/"),
    "GoogleTest": lambda h: h.startswith("gtest/") or h.startswith("gmock/"),
    "Google Benchmark": lambda h: h.startswith("benchmark/"),
    "the Palm OS SDK": lambda h: h == "PalmOS.h",
}
# A library that only the files under one folder of its row may include: the Palm OS SDK is
# for the handheld library's example application, never for the library itself.
ONLY_UNDER = {"the Palm OS SDK": "device/examples/"}

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|([A-Z][A-Z0-9_]*))')
ROW = re.compile(r"^\|\s*`([a-z]+/)`\s*\|.*\|(.*)\|\s*$")


class Rule:
    def __init__(self):
        self.folders = set()
        self.libraries = set()
        self.freestanding = False  # no C++ library: C89's freestanding headers alone


def read_table(root, errors):
    """The rows of the note's include table: folder -> Rule."""
    rules = {}
    with open(os.path.join(root, NOTE), encoding="utf-8") as note:
        lines = note.read().splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.startswith("## Folders and"))
    except StopIteration:
        errors.append(f"{NOTE}: no section \"## Folders and what they may include\"")
        return rules
    for number, line in enumerate(lines[start + 1:], start + 2):
        if line.startswith("## "):
            break
        match = ROW.match(line)
        if not match:
            continue
        folder, column = match.group(1), match.group(2)
        rule = Rule()
        for item in re.sub(r"\([^)]*\)", "", column).split(","):
            item = item.strip()
            named = re.fullmatch(r"`([a-z]+/)`", item)
            if named:
                rule.folders.add(named.group(1))
            elif item in LIBRARIES:
                rule.libraries.add(item)
            elif item == "the C++ library" or item == "nothing of this tree":
                pass
            elif item == "none of the C library but its freestanding headers":
                rule.freestanding = True
            else:
                errors.append(f"{NOTE}:{number}: `{folder}` may include \"{item}\", which this "
                              "test does not know: a folder as `name/` or a library of its list")
        rules[folder] = rule
    if not rules:
        errors.append(f"{NOTE}: the include table has no rows")
    return rules


def source_files(root):
    """Every C and C++ file of the tree, by its path from the root: build folders (build*
    at the top, or any folder with a CMake cache) and hidden ones left out."""
    found = []
    for folder, subfolders, files in os.walk(root):
        top = os.path.samefile(folder, root)
        subfolders[:] = sorted(d for d in subfolders
                               if not d.startswith(".") and not (top and d.startswith("build"))
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return found


def top_folder(path):
    return path.split(os.sep, 1)[0] + "/" if os.sep in path else None


def resolve(root, including, name):
    """The tree's file that `#include "name"` in `including` reads, or None. Searched as the
    build searches: beside the including file, then from the root, from tests/ (the tests'
    own include folder), from device/ (the folder that the device library gives its users) and
    from device/examples/palm/ (the example application's own folder, which its tests include);
    the window's forms as the headers that Qt's compiler makes of them."""
    generated = re.fullmatch(r"ui_(\w+)\.h", os.path.basename(name))
    here = os.path.dirname(including)
    for base in (here, "", "tests", "device", "device/examples/palm"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
        if generated:
            form = os.path.join(os.path.dirname(candidate), generated.group(1) + ".ui")
            if os.path.isfile(os.path.join(root, form)):
                return form
    return None


def library_of(header):
    for library, matches in LIBRARIES.items():
        if matches(header):
            return library
    return None


def scan(root, path):
    """A file's includes: (line, quoted name or None, angle/macro header or None)."""
    includes = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                quoted, angled, macro = match.groups()
                includes.append((number, quoted, angled or macro))
    return includes


def check(root):
    errors = []
    rules = read_table(root, errors)
    files = source_files(root)
    folders = {top_folder(f) for f in files if top_folder(f)}
    for folder in sorted(folders - rules.keys()):
        errors.append(f"{folder} has sources but no row in {NOTE}'s include table")
    for folder in sorted(rules.keys() - folders):
        errors.append(f"{NOTE}: the row of `{folder}` names a folder without sources")
    for folder, rule in sorted(rules.items()):
        for other in sorted(rule.folders - rules.keys()):
            errors.append(f"{NOTE}: `{folder}` may include `{other}`, which has no row")
        if folder in NOT_PROGRAMS:
            continue
        for library in sorted(rule.libraries):
            owner = OWNER.get(library)
            if owner and owner != folder:
                errors.append(f"{NOTE}: `{folder}` may include {library}, which only {owner} may")
    errors += circles(rules)

    # What each file includes directly: the tree's headers, and outside libraries by header.
    direct = {}
    for path in files:
        entries = []
        for number, quoted, header in scan(root, path):
            if quoted is not None:
                target = resolve(root, path, quoted)
                if target is not None:
                    entries.append((number, quoted, target, None))
                    continue
                if library_of(quoted) is None:
                    errors.append(f"{path}:{number}: #include \"{quoted}\": no such file in the tree")
                    continue
                header = quoted  # a library's header, written in quotes
            entries.append((number, header, None, header))
        direct[path] = entries

    reached = {}  # header of ours -> {library: the includes that bring it in, in order}

    def libraries_reached(path, visiting):
        if path in reached:
            return reached[path]
        if path in visiting:
            return {}
        visiting.add(path)
        found = {}
        for _, _, target, header in direct.get(path, []):
            if header is not None:
                library = library_of(header)
                if library:
                    found.setdefault(library, [header if header.startswith("FT_") else f"<{header}>"])
            elif target in direct:
                for library, chain in libraries_reached(target, visiting).items():
                    found.setdefault(library, [target] + chain)
        visiting.discard(path)
        reached[path] = found
        return found

    for path in files:
        folder = top_folder(path)
        rule = rules.get(folder)
        if rule is None:
            continue
        allowed = ", ".join(sorted(rule.folders)) or "no other folder"
        for number, name, target, header in direct[path]:
            where = f"{path}:{number}: #include "
            if target is not None:
                theirs = top_folder(target)
                if theirs != folder and theirs not in rule.folders:
                    errors.append(f"{where}\"{name}\": {folder} may include {allowed} "
                                  f"({NOTE}), not {theirs}")
                    continue
                # Said once, where the library leaves the folders that may include it: a
                # header that may not bring it in either is reported at its own include.
                may_bring = rules.get(theirs, Rule()).libraries
                for library, chain in sorted(libraries_reached(target, set()).items()):
                    if library not in rule.libraries and library in may_bring:
                        errors.append(f"{where}\"{name}\" brings in {library} "
                                      f"({' -> '.join([target] + chain)}): "
                                      f"{folder} may not include {library} ({NOTE})")
                continue
            library = library_of(header)
            if library is None:
                standard = C89_FREESTANDING if rule.freestanding else CXX_LIBRARY
                if header not in standard:
                    kind = "C89's freestanding headers" if rule.freestanding else "the C++ library"
                    errors.append(f"{where}<{header}>: neither {kind} nor a library "
                                  f"that {NOTE}'s table names")
            elif library not in rule.libraries:
                errors.append(f"{where}<{header}>: {folder} may not include {library} ({NOTE})")
            elif not path.startswith(ONLY_UNDER.get(library, folder)):
                errors.append(f"{where}<{header}>: only {ONLY_UNDER[library]} may include "
                              f"{library} ({NOTE})")
    return errors


def circles(rules):
    """A circle in the table: a folder that may include, through others, itself."""
    errors = []
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for other in sorted(rules[folder].folders - {folder}):
            if other not in rules:
                continue
            if state.get(other) == "open":
                loop = trail[trail.index(other):] + [other]
                errors.append(f"{NOTE}: the folders include each other: {' -> '.join(loop)}")
            elif other not in state:
                visit(other, trail + [other])
        state[folder] = "done"

    for folder in sorted(rules):
        if folder not in state:
            visit(folder, [folder])
    return errors


def self_check():
    """A tree that breaks its table in each way this test knows must fail on each."""
    files = {
        NOTE: "## Folders and what they may include\n\n"
              "| folder | what it is | may include |\n|---|---|---|\n"
              "| `low/` | the base | the C++ library, FreeType |\n"
              "| `mid/` | above it | `low/` |\n"
              "| `top/` | above both | `mid/`, `top/`, Qt |\n"
              "| `ca/` | one half | `cb/` |\n"
              "| `cb/` | the other | `ca/` |\n",
        "low/Glue.h": "#include <ft2build.h>\n#include FT_FREETYPE_H\n",
        "low/Up.cpp": "#include \"mid/Mid.h\"\n",
        "mid/Mid.h": "#include <vector>\n#include \"low/Glue.h\"\n#include <QWidget>\n",
        "mid/Strange.cpp": "#include <X11/Xlib.h>\n#include \"mid/Gone.h\"\n",
        "top/Top.cpp": "#include \"mid/Mid.h\"\n",
        "loose/Loose.cpp": "\n",
        "ca/A.h": "\n",
        "cb/B.h": "\n",
    }
    expected = [
        "low/Up.cpp:1: #include \"mid/Mid.h\": low/ may include no other folder",
        "mid/Mid.h:2: #include \"low/Glue.h\" brings in FreeType (low/Glue.h -> <ft2build.h>)",
        "mid/Mid.h:3: #include <QWidget>: mid/ may not include Qt",
        "mid/Strange.cpp:1: #include <X11/Xlib.h>: neither the C++ library nor a library",
        "mid/Strange.cpp:2: #include \"mid/Gone.h\": no such file in the tree",
        "loose/ has sources but no row",
        "`low/` may include FreeType, which only platform/ may",
        "the folders include each other: ca/ -> cb/ -> ca/",
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        errors = check(root)
    missed = [e for e in expected if not any(e in error for error in errors)]
    for e in missed:
        print(f"self-check: not reported: {e}", file=sys.stderr)
    # A leak is said once, where it leaves the folder that may include the library.
    again = [error for error in errors if error.startswith("top/")]
    for error in again:
        print(f"self-check: reported twice: {error}", file=sys.stderr)
    if missed or again:
        print("reported instead:\n  " + "\n  ".join(errors), file=sys.stderr)
    return 1 if missed or again else 0


def main(argv):
    if argv[1:] == ["--self-check"]:
        return self_check()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    errors = check(argv[1])
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
