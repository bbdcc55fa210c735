#!/usr/bin/env python3
"""scripts/class-sizes.py on small source trees: each class counts its own definition lines wherever they sit."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "class-sizes.py")

TREE = {
    # Window: a 6-line class body with one inline body, two bodies in widget.cpp (4 + 3) and one in parts.cpp (5).
    "widget.h": """
        class Window
        {
        public:
            int width() const { return 1; }
            void show();
        };
        """,
    "widget.cpp": """
        #include "widget.h"
        void Window::show()
        {
            int x = 0;
        }
        int helper() { return 2; }
        class Outer
        {
            class Inner
            {
                void run();
            };
        };
        void Outer::Inner::run()
        {
        }
        """,
    "parts.cpp": """
        #include "widget.h"
        namespace {
        class Local
        {
            int a;
        };
        }
        void paint()
        {
            struct Cell { int x; };
        }
        """,
    "more.cpp": """
        namespace {
        class Local
        {
        };
        }
        """,
}


def run(root, *arguments):
    return subprocess.run([sys.executable, SCRIPT, "--root", root, *arguments, "."], capture_output=True, text=True)


def sizes(output):
    table = {}
    for line in output.splitlines():
        count, name = line.strip().split(None, 1)
        table[name] = int(count)
    return table


class ClassSizes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        for name, text in TREE.items():
            with open(os.path.join(cls.tmp.name, name), "w") as file:
                file.write(textwrap.dedent(text).lstrip("\n"))
        cls.result = run(cls.tmp.name, "--top", "50")
        cls.table = sizes(cls.result.stdout)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_each_class_counts_its_lines(self):
        cases = [
            ("Window", 6 + 4, "the class body with its inline body once, and the body in another file"),
            ("Outer", 7, "the enclosing class body, its nested class inside it"),
            ("Inner", 4 + 3, "the nested class body and its body outside"),
            ("Local (parts.cpp)", 4, "a class of an unnamed namespace is its file's"),
            ("Local (more.cpp)", 3, "the same name in another file is another class"),
        ]
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        for name, expected, why in cases:
            with self.subTest(name):
                self.assertEqual(self.table.get(name), expected, why)

    def test_free_functions_and_local_types_are_no_class(self):
        self.assertNotIn("Cell", self.table)
        self.assertNotIn("helper", self.table)

    def test_largest_first_and_top_cuts_the_list(self):
        result = run(self.tmp.name, "--top", "2")
        self.assertEqual(list(sizes(result.stdout)), ["Window", "Inner"])

    def test_over_lists_only_larger_classes_and_fails_while_any_is(self):
        cases = [("5", ["Window", "Inner", "Outer"], 1), ("9", ["Window"], 1), ("10", [], 0)]
        for limit, expected, code in cases:
            with self.subTest(limit=limit):
                result = run(self.tmp.name, "--over", limit)
                self.assertEqual(list(sizes(result.stdout)), expected)
                self.assertEqual(result.returncode, code)


if __name__ == "__main__":
    unittest.main()
