#!/usr/bin/env python3
"""Checks that the program's layers depend one way.

  check_layers.py SRC_DIR LINKS_FILE

Every source file under SRC_DIR may include only headers of its own folder's layer or of
the layers below it, and only the toolkit backends may include Qt or SDL headers. LINKS_FILE
(written by CMake) names each library's direct link dependencies: each must be a layer
below, and the graph must have no cycle. Prints every breach and exits 1 if there is one.
"""
import os
import re
import sys

# Each folder and the folders its files may include from (its own included).
BELOW = {
    'platform': [],
    'platform/null': ['platform'],
    'platform/sdl': ['platform'],
    'platform/qt': ['platform', 'platform/qt/image'],
    'platform/qt/image': ['platform'],
    'platform/anim': ['platform'],
    'ball': ['platform'],
    'media': ['platform', 'ball'],
    'scoring': ['platform', 'ball', 'media'],
    'tiles': ['platform', 'ball', 'media', 'scoring'],
    'arena': ['platform', 'ball', 'media', 'scoring', 'tiles'],
    'challenge': ['platform', 'ball', 'media', 'scoring', 'tiles', 'arena'],
    'export': ['platform', 'ball', 'media', 'scoring', 'tiles', 'arena'],
    'play': ['platform', 'ball', 'media', 'scoring', 'tiles', 'arena', 'challenge', 'export'],
    'shell': ['platform', 'ball', 'media', 'scoring', 'tiles', 'arena', 'challenge', 'export',
              'play'],
}
# The libraries of each folder, and the toolkits that only backends may use.
LIBRARY = {
    'quorvin_platform': 'platform', 'quorvin_platform_null': 'platform/null',
    'quorvin_platform_sdl': 'platform/sdl', 'quorvin_platform_qt': 'platform/qt',
    'quorvin_platform_image': 'platform/qt/image', 'quorvin_platform_anim': 'platform/anim',
    'quorvin_ball': 'ball', 'quorvin_media': 'media', 'quorvin_scoring': 'scoring',
    'quorvin_tiles': 'tiles', 'quorvin_arena': 'arena', 'quorvin_challenge': 'challenge', 'quorvin_export': 'export',
    'quorvin_play': 'play',
    'quorvin_shell': 'shell',
}
TOOLKIT_HEADER = re.compile(r'#\s*include\s*<(Q[A-Za-z]*|SDL[^>]*|gif_lib\.h|webp/[^>]*)>')
TOOLKIT_FOLDERS = {'platform/qt', 'platform/qt/image', 'platform/sdl', 'platform/anim'}
TOOLKIT_LIBS = re.compile(r'^(Qt6::|PkgConfig::|SDL|GIF::|gif|webp)', re.I)
INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The layer folder a header path like 'tiles/Tile.h' belongs to."""
    parts = path.split('/')[:-1]
    while parts:
        f = '/'.join(parts)
        if f in BELOW or f.startswith('apps'):
            return f
        parts.pop()
    return None


def check_includes(src):
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            own = folder_of(rel)
            if own is None:
                faults.append('%s: in no layer folder' % rel)
                continue
            if own.startswith('apps'):
                continue  # the executables choose the backends and may see everything
            allowed = set(BELOW[own]) | {own}
            with open(path, encoding='utf-8', errors='replace') as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.search(line)
                    if m:
                        target = folder_of(m.group(1))
                        if target is not None and target not in allowed:
                            faults.append('%s:%d: includes %s from layer %s above %s'
                                          % (rel, n, m.group(1), target, own))
                    if TOOLKIT_HEADER.search(line) and own not in TOOLKIT_FOLDERS:
                        faults.append('%s:%d: toolkit header outside a backend: %s'
                                      % (rel, n, line.strip()))
    return faults


def check_links(links_file):
    faults = []
    graph = {}
    with open(links_file) as f:
        for line in f:
            if ':' not in line:
                continue
            name, deps = line.split(':', 1)
            graph[name.strip()] = [d.strip() for d in deps.split(';') if d.strip()]
    for lib, deps in graph.items():
        own = LIBRARY.get(lib)
        if own is None:
            faults.append('%s: a library of no known layer' % lib)
            continue
        for d in deps:
            if TOOLKIT_LIBS.match(d):
                if own not in TOOLKIT_FOLDERS:
                    faults.append('%s links the toolkit %s' % (lib, d))
                continue
            target = LIBRARY.get(d)
            if target is None:
                if d.startswith('quorvin'):
                    faults.append('%s links %s, a library of no known layer' % (lib, d))
                continue  # system libraries such as Threads
            if target not in BELOW[own]:
                faults.append('%s (%s) links %s (%s), which is not below it' % (lib, own, d, target))
    # No cycle, whatever the table says.
    state = {}

    def visit(node, path):
        if state.get(node) == 1:
            faults.append('cycle: ' + ' -> '.join(path + [node]))
            return
        if state.get(node) == 2:
            return
        state[node] = 1
        for d in graph.get(node, []):
            visit(d, path + [node])
        state[node] = 2

    for lib in graph:
        visit(lib, [])
    return faults


def main():
    src, links = sys.argv[1], sys.argv[2]
    faults = check_includes(src) + check_links(links)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print('layers: every include and link points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
