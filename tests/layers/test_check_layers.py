#!/usr/bin/env python3
"""The layer check against a small planted tree: it passes on the clean tree and fails on
each planted breach alone, naming it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
# Every extension a source or header of C or C++ is given in the wild.
EXTENSIONS = ['.h', '.hh', '.hpp', '.hxx', '.h++', '.c', '.cc', '.cpp', '.cxx', '.c++', '.C',
              '.H', '.inl', '.ipp', '.tpp', '.tcc', '.txx', '.inc', '.ixx', '.cppm']

TABLE = """\
# folder     libraries             toolkit  uses
platform     lib_platform          no       -
platform/qt  lib_qt                yes      platform
ball         lib_ball              no       platform
arena        lib_arena,lib_extra   no       ball
export       lib_export            no       ball
shell        lib_shell             no       arena export
apps         -                     yes      *
"""

# A clean tree, with what must not read as a breach: includes of the own folder and below
# in both forms and relative to the file, commented-out and quoted breaches, a character
# literal holding a double quote and digit separators before the planted lines, a class
# name that a higher layer defines too, toolkit use in a backend and in the executables.
FILES = {
    'platform/Geometry.h': 'struct Point { int x; };\n',
    'platform/Application.h': 'class TApplication { public: static TApplication* Current(); };\n',
    'platform/qt/QtWindow.cpp': '#include <QWidget>\n#include "platform/Geometry.h"\n'
                                'class QWidget;\nclass Point;\n',
    'ball/Ball.h': '#pragma once\n#include "platform/Geometry.h"\nclass Ball {};\n',
    'arena/Grid.h': '#pragma once\nclass Grid {};\nstruct Entry {};\n',
    'arena/Arena.h': ('#pragma once\n#include "ball/Ball.h"\n#include <ball/Ball.h>\n'
                      '#include "../ball/Ball.h"\n#include "./Grid.h"\n#include "Grid.h"\n'
                      '#include <string>\n#include <sys/stat.h>\n'
                      '// #include "shell/App.h"\n/* class App;\n#include <shell/App.h> */\n'
                      'class Ball;\nstruct Entry;\nclass Point;\nstruct stat;\n'
                      'class Arena { struct Entry* e; };\n'),
    'arena/Arena.cpp': ('#include "arena/Arena.h"\n'
                        'const char* kText = "class App; #include <shell/App.h>";\n'
                        'const char* kRaw = R"x(class App;\n#include "shell/App.h"\n)x";\n'
                        "char quote = '\"'; long big = 1'000'000; char tick = '\\'';\n"),
    'export/Recorder.h': '#include "ball/Ball.h"\nclass Recorder {};\n',
    'shell/App.h': ('#include "arena/Arena.h"\n#include "export/Recorder.h"\n'
                    'class App : public TApplication {};\nstruct Entry {};\nenum class Mode : int { a };\n'),
    'shell/App.cpp': '#include "shell/App.h"\n',
    'apps/main.cpp': '#include "shell/App.h"\n#include "platform/qt/QtWindow.cpp"\n'
                     '#include <QApplication>\nclass QApplication;\n',
    'CMakeLists.txt': '# a build file\n',
}
LINKS = """\
lib_platform:
lib_qt: lib_platform;Qt6::Widgets
lib_ball: lib_platform
lib_arena: lib_ball;dl
lib_arena sources: arena/Arena.cpp
lib_extra: lib_arena
lib_export: lib_ball
lib_shell: lib_arena;lib_export;Threads::Threads
lib_shell sources: {src}/shell/App.cpp
"""


def append(path, text):
    return lambda src: open(os.path.join(src, path), 'a').write(text)


def write(path, text):
    def plant(src):
        os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
        with open(os.path.join(src, path), 'w') as f:
            f.write(text)
    return plant


def links(old, new):
    def plant(src):
        path = os.path.join(src, '..', 'links.txt')
        text = open(path).read()
        assert old in text, old
        open(path, 'w').write(text.replace(old, new))
    return plant


def table(old, new):
    def plant(src):
        path = os.path.join(src, 'layers.txt')
        text = open(path).read()
        assert old in text, old
        open(path, 'w').write(text.replace(old, new))
    return plant


def both(first, second):
    return lambda src: (first(src), second(src))


UP = 'includes shell/App.h from layer shell, which arena may not use'
# (name, planting, what the one breach reported must say)
CASES = [
    ('quoted include up', append('arena/Arena.cpp', '#include "shell/App.h"\n'),
     'arena/Arena.cpp:7: ' + UP),
    ('angle include up', append('arena/Arena.cpp', '#include <shell/App.h>\n'),
     'arena/Arena.cpp:7: ' + UP),
    ('spaced include up', append('arena/Arena.cpp', '  #  include   <shell/App.h>  // x\n'),
     'arena/Arena.cpp:7: ' + UP),
    ('include joined over two lines', append('arena/Arena.cpp', '#include \\\n"shell/App.h"\n'),
     'arena/Arena.cpp:7: ' + UP),
    ('include of a header not yet written', append('arena/Arena.cpp', '#include "shell/New.h"\n'),
     'includes shell/New.h from layer shell'),
    ('relative include up', append('arena/Arena.cpp', '#include "../shell/App.h"\n'),
     'arena/Arena.cpp:7: includes ../shell/App.h from layer shell'),
    ('relative include through ./', append('arena/Arena.h', '#include "./../shell/App.h"\n'),
     'includes ./../shell/App.h from layer shell'),
    ('relative include from a subfolder',
     write('arena/detail/Impl.h', '#include "../../shell/App.h"\n'),
     'arena/detail/Impl.h:1: includes ../../shell/App.h from layer shell, which arena'),
    ('relative angle include up', append('arena/Arena.cpp', '#include <../shell/App.h>\n'),
     'includes ../shell/App.h from layer shell'),
    ('include from a sibling layer', append('arena/Arena.cpp', '#include "export/Recorder.h"\n'),
     'includes export/Recorder.h from layer export, which arena may not use'),
    ('include of a backend', append('arena/Arena.cpp', '#include "platform/qt/QtWindow.cpp"\n'),
     'from layer platform/qt, which arena may not use'),
    ('include of a file outside the tree', append('arena/Arena.cpp', '#include "../../out.h"\n'),
     'includes ../../out.h, a file outside the source folder'),
    ('computed include', append('arena/Arena.cpp', '#include APP_HEADER\n'),
     'an include the layer check cannot read: APP_HEADER'),
    ('source of an unknown kind', write('arena/Tables.xyz', '#include "shell/App.h"\n'),
     'arena/Tables.xyz: neither a source file nor a build file'),
    ('source in no layer', write('misc/Tool.cpp', 'int x;\n'),
     'misc/Tool.cpp: in no folder of the table'),
    ('toolkit header in the toolkit-free platform', append('platform/Geometry.h', '#include <QImage>\n'),
     'platform/Geometry.h:2: toolkit header outside a backend: QImage'),
    ('forward declaration of a higher class', append('arena/Arena.h', 'class App;\n'),
     'arena/Arena.h:17: declares App, a class of layer shell, which arena may not use'),
    ('struct declaration of a higher class', append('arena/Arena.h', 'struct App;\n'),
     'declares App, a class of layer shell'),
    ('declaration in a namespace', append('arena/Arena.h', 'namespace ui { class App; }\n'),
     'declares App, a class of layer shell'),
    ('declaration over lines', append('arena/Arena.h', 'class\n  App\n  ;\n'),
     'arena/Arena.h:17: declares App'),
    ('declaration with an attribute', append('arena/Arena.h', 'class [[nodiscard]] App;\n'),
     'declares App, a class of layer shell'),
    ('friend declaration', append('arena/Arena.h', 'class Board { friend class App; };\n'),
     'declares App, a class of layer shell'),
    ('elaborated use', append('arena/Arena.cpp', 'class App* gApp = nullptr;\n'),
     'arena/Arena.cpp:7: declares App, a class of layer shell'),
    ('declaration of a higher enum', append('arena/Arena.h', 'enum class Mode : int;\n'),
     'declares Mode, a class of layer shell'),
    ('declaration of a sibling class', append('arena/Arena.h', 'class Recorder;\n'),
     'declares Recorder, a class of layer export'),
    ('declaration of a toolkit class', append('arena/Arena.h', 'class QWidget;\n'),
     'declares the toolkit class QWidget outside a backend'),
    ('upward link', both(links('lib_arena: lib_ball;dl', 'lib_arena: lib_ball;lib_shell'),
                         links('lib_shell: lib_arena;', 'lib_shell: ')),
     'lib_arena (arena) links lib_shell (shell), which arena may not use'),
    ('sibling link', links('lib_arena: lib_ball;dl', 'lib_arena: lib_ball;lib_export'),
     'lib_arena (arena) links lib_export (export), which arena may not use'),
    ('toolkit link', links('lib_ball: lib_platform', 'lib_ball: lib_platform;Qt6::Gui'),
     'lib_ball links the toolkit Qt6::Gui'),
    ('toolkit link by path',
     links('lib_ball: lib_platform', 'lib_ball: lib_platform;/usr/lib/x86_64-linux-gnu/libSDL2.so'),
     'lib_ball links the toolkit /usr/lib/x86_64-linux-gnu/libSDL2.so'),
    ('cycle', links('lib_arena: lib_ball;dl', 'lib_arena: lib_ball;lib_extra'),
     'cycle: lib_arena -> lib_extra -> lib_arena'),
    ('library in no row', links('lib_platform:', 'lib_platform:\nlib_stray: lib_platform'),
     'lib_stray: a library in no row of the table of layers'),
    ('link to a library of no layer', links('lib_ball: lib_platform', 'lib_ball: quorvin_stray'),
     'lib_ball links quorvin_stray, a library of no known layer'),
    ('library the build does not make', links('lib_export: lib_ball\n', ''),
     'the table of layers names lib_export, which the build does not make'),
    ('source outside its folder',
     links('lib_arena sources: arena/Arena.cpp', 'lib_arena sources: arena/Arena.cpp;shell/App.cpp'),
     'lib_arena (arena) compiles shell/App.cpp, which is not in arena/'),
    ('cast to the application class',
     append('shell/App.cpp', 'App* Of(TApplication* a) { return dynamic_cast<App*>(a); }\n'),
     'shell/App.cpp:2: casts to the application class App'),
    ('static cast to the application class',
     append('shell/App.cpp', 'App& Of(TApplication& a) { return static_cast<App&>(a); }\n'),
     'casts to the application class App'),
    ('current application looked up',
     append('arena/Arena.cpp', 'void* gApp = TApplication::Current();\n'),
     'looks up the current application'),
    ('table row using a row below', table('ball         lib_ball              no       platform',
                                          'ball         lib_ball              no       platform arena'),
     'ball uses arena, which is not a row above it'),
]
TOOLKIT_HEADERS = ['<QWidget>', '<QtWidgets/QWidget>', '<qglobal.h>', '"SDL2/SDL.h"',
                   '<SDL_mixer.h>', '<gif_lib.h>', '<webp/encode.h>']


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.dirs = []
        self.fresh()

    def fresh(self):
        """A new planted tree in a folder of its own."""
        self.dir = tempfile.mkdtemp(prefix='layers-')
        self.dirs.append(self.dir)
        self.src = os.path.join(self.dir, 'src')
        for path, text in FILES.items():
            write(path, text)(self.src)
        write('layers.txt', TABLE)(self.src)
        with open(os.path.join(self.dir, 'out.h'), 'w') as f:
            f.write('\n')
        with open(os.path.join(self.dir, 'links.txt'), 'w') as f:
            f.write(LINKS.format(src=self.src))

    def tearDown(self):
        for d in self.dirs:
            shutil.rmtree(d)

    def run_check(self):
        p = subprocess.run([sys.executable, CHECK, self.src, os.path.join(self.dir, 'links.txt')],
                           capture_output=True, text=True)
        return p.returncode, p.stdout.splitlines()

    def assert_one_breach(self, plant, says):
        plant(self.src)
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertEqual(len(out), 2, out)  # the breach and the count
        self.assertIn(says, out[0])

    def test_clean_tree_passes(self):
        code, out = self.run_check()
        self.assertEqual((code, out), (0, ['layers: every include, declaration and link points down']))

    def test_each_planted_breach_fails_alone(self):
        for name, plant, says in CASES:
            with self.subTest(name):
                self.fresh()
                self.assert_one_breach(plant, says)

    def test_every_source_extension_is_read(self):
        for ext in EXTENSIONS:
            with self.subTest(ext):
                self.fresh()
                self.assert_one_breach(write('arena/Extra' + ext, '#include "shell/App.h"\n'),
                                       'arena/Extra%s:1: %s' % (ext, UP))

    def test_every_toolkit_header_outside_a_backend(self):
        for header in TOOLKIT_HEADERS:
            with self.subTest(header):
                self.fresh()
                self.assert_one_breach(append('arena/Arena.cpp', '#include %s\n' % header),
                                       'arena/Arena.cpp:7: toolkit header outside a backend: '
                                       + header[1:-1])


if __name__ == '__main__':
    unittest.main()
