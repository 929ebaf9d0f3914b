#!/usr/bin/env python3
"""Checks that the program's layers depend one way.

  check_layers.py SRC_DIR LINKS_FILE [--table FILE] [--quiet]

The table (SRC_DIR/layers.txt unless --table names another) lists the folders of SRC_DIR,
lowest first, with their libraries, whether they may use a toolkit, and the folders right
below them that they use. Every source file under SRC_DIR may include only headers of its
own folder or of the folders it uses, directly or through another, and may declare ahead
only classes that those folders define; only the toolkit folders may include a toolkit's
headers or declare its classes. LINKS_FILE (written by CMake) names every library made
under SRC_DIR with its folder, its sources and its direct links: each library must be one
of the table, its sources must lie in its folder, each link must point into a folder it
uses, and the graph must have no cycle. Prints every breach and exits 1 if there is one.
"""
import os
import re
import sys

# Every extension a C or C++ source or header may have; files of other kinds in SRC_DIR are
# a fault unless they are build files.
SOURCE_EXTENSIONS = {
    '.h', '.hh', '.hpp', '.hxx', '.h++', '.H', '.c', '.cc', '.cpp', '.cxx', '.c++', '.C',
    '.inl', '.ipp', '.tpp', '.tcc', '.txx', '.inc', '.def', '.ixx', '.cppm', '.mpp', '.m',
    '.mm',
}
BUILD_FILES = re.compile(r'^(CMakeLists\.txt|.*\.cmake|layers\.txt|.*\.md)$')

# A toolkit's headers, as an include names them (when no file of SRC_DIR answers the name).
TOOLKIT_HEADER = re.compile(
    r'^(Q\w*(/.*)?|q[a-z0-9_]*\.h|Qt\w*/.*|SDL.*|gif_lib\.h|webp/.*|GL/.*)$')
# A toolkit's classes, as a forward declaration names them (when no file of SRC_DIR defines
# the name).
TOOLKIT_CLASS = re.compile(r'^(Q[A-Z][a-z]\w*|SDL_\w+|Mix_\w+|_Mix_\w+|Gif\w+|WebP\w+)$')
# A toolkit's libraries, as CMake names a link.
TOOLKIT_LIB = re.compile(
    r'^(Qt\d*::|Qt\d*\w*$|PkgConfig::|SDL|GIF::|gif|webp|GL$|OpenGL::)|(^|/)lib(Qt|SDL|gif|webp)',
    re.I)

INCLUDE = re.compile(r'^[ \t]*#[ \t]*(?:include|include_next|import)\b[ \t]*(.*)$', re.M)
INCLUDE_NAME = re.compile(r'^(<([^>\n]+)>|"([^"\n]+)")')
ATTRIBUTES = r'(?:(?:\[\[[^\]]*\]\]|alignas\s*\([^)]*\)|__attribute__\s*\(\([^)]*\)\))\s*)*'
# class X; struct X; union X; enum class X : int; friend class X; and the elaborated
# `class X*` or `class X&` that declares X where it stands.
FORWARD = re.compile(
    r'\b(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+' + ATTRIBUTES +
    r'([A-Za-z_]\w*)\s*(?:;|:\s*[\w:\s]+;|[*&])')
# A class made on the application, and the program code's ways of looking it up.
APPLICATION_CLASS = re.compile(
    r'\b(?:class|struct)\s+' + ATTRIBUTES + r'([A-Za-z_]\w*)\s*(?:final\s*)?:[^;{}()]*'
    r'\bTApplication\b[^;{}()]*\{')
CAST = re.compile(r'\b(?:dynamic|static|reinterpret)_cast\s*<\s*(?:const\s+)?([A-Za-z_]\w*)\s*[*&]')
CURRENT_APPLICATION = re.compile(r'\bTApplication\s*::\s*Current\s*\(')
DEFINITION = re.compile(
    r'\b(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+' + ATTRIBUTES +
    r'([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{}()]*)?\{')


class Table:
    """The rows of layers.txt, and what each folder may use."""

    def __init__(self, path):
        self.folders = []  # lowest first
        self.libraries = {}  # library -> folder
        self.toolkit = set()
        self.uses = {}  # folder -> folders right below it
        self.everything = set()  # folders that may use every folder
        self.faults = []
        with open(path, encoding='utf-8') as f:
            for n, line in enumerate(f, 1):
                line = line.split('#', 1)[0].split()
                if not line:
                    continue
                where = '%s:%d' % (os.path.basename(path), n)
                if len(line) < 4 or line[2] not in ('yes', 'no'):
                    self.faults.append('%s: a row is "folder libraries yes|no uses..."' % where)
                    continue
                folder, libs, toolkit, uses = line[0].strip('/'), line[1], line[2], line[3:]
                if folder in self.uses:
                    self.faults.append('%s: %s has a second row' % (where, folder))
                    continue
                if uses == ['*']:
                    self.everything.add(folder)
                    uses = []
                elif uses == ['-']:
                    uses = []
                for u in uses:
                    if u not in self.uses:
                        self.faults.append('%s: %s uses %s, which is not a row above it'
                                           % (where, folder, u))
                self.uses[folder] = [u for u in uses if u in self.uses]
                self.folders.append(folder)
                if toolkit == 'yes':
                    self.toolkit.add(folder)
                for lib in libs.split(','):
                    if lib in self.libraries:
                        self.faults.append('%s: %s is in two rows' % (where, lib))
                    elif lib and lib != '-':
                        self.libraries[lib] = folder
        self.allowed = {}
        for folder in self.folders:  # lowest first, so each closure below is complete
            below = {folder}
            for u in self.uses[folder]:
                below |= self.allowed[u]
            self.allowed[folder] = set(self.folders) if folder in self.everything else below

    def folder_of(self, rel):
        """The folder of the table that holds the file at rel (relative to SRC_DIR)."""
        parts = rel.replace(os.sep, '/').split('/')[:-1]
        while parts:
            f = '/'.join(parts)
            if f in self.uses:
                return f
            parts.pop()
        return None


def scan(text):
    """The text without comments, and without comments and literals, with lines kept.

    Comments become spaces; in the second text the contents of string and character
    literals do too, so that neither a comment nor a literal reads as an include or a class.
    A backslash-newline joins two lines as the compiler does, and the newline is kept after
    the joined line so that line numbers still count the file's lines.
    """
    plain, bare = [], []
    i, n = 0, len(text)
    pending = 0  # newlines of joined lines, put back at the end of the logical line

    def put(c, in_bare=None):
        plain.append(c)
        bare.append(c if in_bare is None else in_bare)

    def word_before(k):
        j = k
        while j > 0 and (text[j - 1].isalnum() or text[j - 1] == '_'):
            j -= 1
        return text[j:k]

    while i < n:
        c = text[i]
        if c == '\\' and text.startswith('\n', i + 1):
            pending += 1
            put(' ')
            i += 2
            continue
        if c == '\n':
            put('\n' * (1 + pending))
            pending = 0
            i += 1
        elif text.startswith('//', i):
            while i < n and text[i] != '\n':
                if text[i] == '\\' and text.startswith('\n', i + 1):
                    pending += 1  # a line comment goes on past a backslash-newline
                    i += 1
                i += 1
                put(' ')
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            for ch in text[i:end]:
                put('\n' if ch == '\n' else ' ')
            i = end
        elif c == '"' and re.fullmatch(r'(u8|u|U|L)?R', word_before(i)):
            m = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                put(c)
                i += 1
                continue
            close = ')' + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
            for ch in text[i:end]:
                put('\n' if ch == '\n' else ' ')
            i = end
        elif c == '"' or (c == "'" and not word_before(i)[:1].isdigit()):
            # A quote after a number's digits separates digits (1'000); any other opens a
            # literal, which ends at the same quote or at the end of the line.
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n) if j < n and text[j] == c else j
            for k, ch in enumerate(text[i:j]):
                kept = k == 0 or (k == j - i - 1 and ch == c) or ch == '\n'
                put(ch, ch if kept else ' ')
            i = j
        else:
            put(c)
            i += 1
    return ''.join(plain), ''.join(bare)


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def source_files(src, table, faults):
    """Every source file under src, as (path relative to src, its folder)."""
    files = []
    for root, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(root, name), src).replace(os.sep, '/')
            if os.path.splitext(name)[1] not in SOURCE_EXTENSIONS:
                if not BUILD_FILES.match(name):
                    faults.append('%s: neither a source file nor a build file (a source file '
                                  'of another extension? tell the layer check)' % rel)
                continue
            folder = table.folder_of(rel)
            if folder is None:
                faults.append('%s: in no folder of the table of layers' % rel)
            else:
                files.append((rel, folder))
    return files


def resolve(src, rel, name):
    """What an include of name in the file rel names: (path relative to src, whether it exists).

    A file of that name beside the including file answers first, then one under src (the
    include folder of every library), in both forms of include. When neither exists, a name
    that begins with ./ or ../ is taken beside the including file and any other under src.
    The path is None for a name outside src (a system header, say).
    """
    here = os.path.normpath(os.path.join(src, os.path.dirname(rel), name))
    base = os.path.normpath(os.path.join(src, name))
    found = next((c for c in (here, base) if os.path.isfile(c)), None)
    if found is None:
        found = here if name.startswith(('./', '../')) else base
    path = os.path.relpath(found, src).replace(os.sep, '/')
    return (None if path == '..' or path.startswith('../') else path), os.path.isfile(found)


def read_sources(src, files):
    texts = {}
    for rel, _ in files:
        with open(os.path.join(src, rel), encoding='utf-8', errors='replace') as f:
            texts[rel] = scan(f.read())
    return texts


def defined_classes(files, texts):
    """Each class, struct, union or enum name defined under src -> the folders defining it."""
    where = {}
    for rel, folder in files:
        for m in DEFINITION.finditer(texts[rel][1]):
            where.setdefault(m.group(1), set()).add(folder)
    return where


def check_sources(src, table, faults):
    files = source_files(src, table, faults)
    texts = read_sources(src, files)
    defined = defined_classes(files, texts)
    applications = {m.group(1) for rel, _ in files
                    for m in APPLICATION_CLASS.finditer(texts[rel][1])}
    for rel, own in files:
        if table.allowed[own] == set(table.folders):
            continue  # the executables choose the backends and may see everything
        allowed = table.allowed[own]
        toolkit = own in table.toolkit
        plain, bare = texts[rel]
        for m in INCLUDE.finditer(plain):
            n = line_of(plain, m.start())
            what = m.group(1).strip()
            name = INCLUDE_NAME.match(what)
            if not name:
                faults.append('%s:%d: an include the layer check cannot read: %s'
                              % (rel, n, what))
                continue
            written = name.group(3) if name.group(3) is not None else name.group(2)
            path, exists = resolve(src, rel, written)
            target = table.folder_of(path) if path is not None else None
            if path is None and exists:
                faults.append('%s:%d: includes %s, a file outside the source folder'
                              % (rel, n, written))
            elif target is not None and target not in allowed:
                faults.append('%s:%d: includes %s from layer %s, which %s may not use'
                              % (rel, n, written, target, own))
            elif not exists and not toolkit and TOOLKIT_HEADER.match(written):
                faults.append('%s:%d: toolkit header outside a backend: %s'
                              % (rel, n, written))
        # Above the platform the shell's services are handed in: nothing looks the
        # application up, or casts to it.
        if not own.startswith('platform'):
            for m in CAST.finditer(bare):
                if m.group(1) in applications:
                    faults.append('%s:%d: casts to the application class %s: use the services '
                                  'handed in' % (rel, line_of(bare, m.start()), m.group(1)))
            for m in CURRENT_APPLICATION.finditer(bare):
                faults.append('%s:%d: looks up the current application: use the services '
                              'handed in' % (rel, line_of(bare, m.start())))
        for m in FORWARD.finditer(bare):
            name = m.group(1)
            n = line_of(bare, m.start())
            folders = defined.get(name)
            if folders is None:
                if TOOLKIT_CLASS.match(name) and not toolkit:
                    faults.append('%s:%d: declares the toolkit class %s outside a backend'
                                  % (rel, n, name))
            elif not folders & allowed:
                faults.append('%s:%d: declares %s, a class of layer %s, which %s may not use'
                              % (rel, n, name, ', '.join(sorted(folders)), own))


def read_links(links_file):
    """The libraries CMake made under src: name -> {'dir', 'sources', 'links'}."""
    libraries = {}
    with open(links_file, encoding='utf-8') as f:
        for line in f:
            if ':' not in line:
                continue
            head, value = line.split(':', 1)
            head = head.split()
            if not head:
                continue
            entry = libraries.setdefault(head[0], {'dir': None, 'sources': [], 'links': []})
            items = [v.strip() for v in value.strip().split(';') if v.strip()]
            if len(head) == 1 or head[1] == 'links':
                entry['links'] = items
            elif head[1] == 'dir':
                entry['dir'] = value.strip()
            elif head[1] == 'sources':
                entry['sources'] = items
    return libraries


def check_links(src, table, links_file, faults):
    libraries = read_links(links_file)
    for lib in sorted(set(table.libraries) - set(libraries)):
        faults.append('the table of layers names %s, which the build does not make' % lib)
    for lib, entry in sorted(libraries.items()):
        own = table.libraries.get(lib)
        if own is None:
            faults.append('%s: a library in no row of the table of layers' % lib)
            continue
        for s in entry['sources']:
            path = os.path.normpath(os.path.join(entry['dir'] or src, s))
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            if rel.startswith('../') or table.folder_of(rel) != own:
                faults.append('%s (%s) compiles %s, which is not in %s/' % (lib, own, rel, own))
        for d in entry['links']:
            target = table.libraries.get(d)
            if target is None and TOOLKIT_LIB.search(d):
                if own not in table.toolkit:
                    faults.append('%s links the toolkit %s' % (lib, d))
                continue
            if target is None:
                if d in libraries or d.startswith('quorvin'):
                    faults.append('%s links %s, a library of no known layer' % (lib, d))
                continue  # system libraries such as Threads or dl
            if target not in table.allowed[own]:
                faults.append('%s (%s) links %s (%s), which %s may not use'
                              % (lib, own, d, target, own))
    # No cycle, whatever the table says (two libraries of one folder may link each other).
    state = {}

    def visit(node, path):
        if state.get(node) == 1:
            faults.append('cycle: ' + ' -> '.join(path[path.index(node):] + [node]))
            return
        if state.get(node) == 2:
            return
        state[node] = 1
        for d in libraries.get(node, {}).get('links', []):
            if d in libraries:
                visit(d, path + [node])
        state[node] = 2

    for lib in sorted(libraries):
        visit(lib, [])


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    quiet = '--quiet' in argv
    table_path = None
    if '--table' in argv:
        table_path = argv[argv.index('--table') + 1]
        args.remove(table_path)
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    src, links = os.path.abspath(args[0]), args[1]
    table = Table(table_path or os.path.join(src, 'layers.txt'))
    faults = list(table.faults)
    check_sources(src, table, faults)
    check_links(src, table, links, faults)
    for fault in faults:
        print(fault)
    if faults:
        print('layers: %d breach%s of %s' % (len(faults), 'es' if len(faults) > 1 else '',
                                             table_path or os.path.join(args[0], 'layers.txt')))
        return 1
    if not quiet:
        print('layers: every include, declaration and link points down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
