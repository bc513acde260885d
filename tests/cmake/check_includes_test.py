#!/usr/bin/env python3
"""The include check on a small made-up tree: what goes down passes, what goes up or sideways fails."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'cmake', 'check_includes.py')
LAYERS = ('low\tlow\tuser32\n'
          'low_sub\tlow/sub\tlow\n'  # a folder of its own inside another library's
          'mid\tmid\tlow low_sub ts::agg\n'
          'high\thigh\tmid\n'
          'side\tside\tlow\n')
CLEAN = {
    'low/a.h': '#pragma once\n#include <windows.h>\n#include <vector>\n',
    'low/a.cpp': '#include "low/a.h"\n#include "a.h"\n',
    'low/sub/s.h': '#include "low/a.h"\n',
    'mid/m.h': '#include "low/a.h"\n',
    'high/h.cpp': '#include "mid/m.h"\n  #  include "low/sub/s.h"\n#include "low/a.h"\n',
    'high/res.rc': '#include "high/h.h"\n',
    'high/h.h': '',
    'side/s.cpp': '#include <low/a.h>\n',
}


def run(extra):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**CLEAN, **extra}.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), 'w', encoding='utf-8') as f:
                f.write(text)
        layers = os.path.join(root, 'layers.txt')
        with open(layers, 'w', encoding='utf-8') as f:
            f.write(LAYERS)
        stamp = os.path.join(root, 'stamp')
        done = subprocess.run([sys.executable, CHECKER, layers, os.path.join(root), stamp],
                              capture_output=True, text=True)
        return done.returncode, done.stderr, os.path.exists(stamp)


class CheckIncludes(unittest.TestCase):
    def test_includes_that_go_down_pass_and_leave_the_stamp(self):
        code, err, stamp = run({})
        self.assertEqual((code, err, stamp), (0, '', True))

    def test_includes_that_go_up_or_sideways_fail_naming_file_and_header(self):
        cases = [
            ('low/a.cpp', '#include "low/a.h"\n#include "high/h.h"\n',
             'low/a.cpp:2: includes "high/h.h" of high, which low does not depend on'),
            ('side/s.cpp', '#include <mid/m.h>\n', 'side/s.cpp:1: includes "mid/m.h" of mid'),
            ('low/b.h', '#include "sub/s.h"\n', 'low/b.h:1: includes "sub/s.h" of low_sub'),
            ('low/c.cpp', '#include "../high/h.h"\n', 'low/c.cpp:1: includes "../high/h.h" of high'),
            ('mid/res.rc', '#include "high/h.h"\n', 'mid/res.rc:1: includes "high/h.h" of high'),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel):
                code, err, stamp = run({rel: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, err)
                self.assertEqual(len(err.splitlines()), 1)
                self.assertFalse(stamp)


if __name__ == '__main__':
    unittest.main()
