#!/usr/bin/env python3
"""Fails when a source file includes a header of a library that its own library does not depend on.

The layers file has one library a line: name, its folder under the source root, then the names of
the libraries it links (other names, system libraries and the like, are ignored):
    ts_gfx<TAB>gfx<TAB>ts_base ts::agg
A file belongs to the library with the longest folder that holds it; it may include headers of that
library and of every library it depends on, directly or through others. Includes that resolve outside
the source root (the platform's, the dependencies', include/) are not ours to check.
    check_includes.py LAYERS SOURCE_ROOT [STAMP]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = ('.h', '.hpp', '.inl', '.c', '.cpp', '.rc')


def read_layers(path):
    folders, deps = {}, {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\n').split('\t')
            if len(fields) < 2 or not fields[0]:
                continue
            folders[fields[0]] = fields[1].strip('/')
            deps[fields[0]] = fields[2].split() if len(fields) > 2 else []
    return folders, deps


def reachable(name, deps):
    seen, todo = set(), [name]
    while todo:
        lib = todo.pop()
        if lib in seen or lib not in deps:
            continue
        seen.add(lib)
        todo.extend(deps[lib])
    return seen


def owner(rel, folders):
    best = None
    for name, folder in folders.items():
        if (rel.startswith(folder + '/')) and (best is None or len(folder) > len(folders[best])):
            best = name
    return best


def resolve(root, including, target, quoted):
    # The compiler's order: a quoted name next to its includer first, then the include path.
    candidates = [os.path.join(os.path.dirname(including), target)] if quoted else []
    candidates.append(os.path.join(root, target))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.normpath(candidate), root).replace(os.sep, '/')
    return None


def check(layers, root):
    folders, deps = read_layers(layers)
    allowed = {name: reachable(name, deps) for name in folders}
    faults = []
    for base, dirs, files in os.walk(root):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCES):
                continue
            path = os.path.join(base, file)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            lib = owner(rel, folders)
            if lib is None:
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header = resolve(root, path, m.group(2), m.group(1) == '"')
                    if header is None:
                        continue
                    target = owner(header, folders)
                    if target is not None and target not in allowed[lib]:
                        faults.append(f'{rel}:{number}: includes "{m.group(2)}" of {target}, '
                                      f'which {lib} does not depend on')
    return faults


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if len(argv) == 4:
        with open(argv[3], 'w', encoding='utf-8'):
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
