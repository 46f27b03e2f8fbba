#!/usr/bin/env python3
"""Completion of a library model and the Java source written for it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import listing  # noqa: E402
from emit import Library  # noqa: E402

BASE = listing.parse_text("""
class public java.lang.Object
  ctor public ()
class public final java.lang.String extends java.lang.Object
  ctor public ()
interface public p.Base
  method public abstract void a() throws java.io.IOException
interface public p.Derived extends p.Base
  method public abstract int b(int)
class public p.Needs extends java.lang.Object
  ctor public (java.lang.String, int)
""")


def library(text, underscore=None):
    lib = Library(listing.parse_text(text), [BASE])
    lib.complete(stand_in_package=underscore)
    return lib


class EmitTest(unittest.TestCase):
    def test_class_without_listed_constructor_gets_no_public_one(self):
        lib = library("class public final p.Util extends java.lang.Object\n"
                      "  method public static int f()\n")
        self.assertIn("\n    Util() { }\n", lib.source(lib.own["p.Util"]))

    def test_super_constructor_with_parameters_is_called(self):
        lib = library("class public q.Sub extends p.Needs\n  ctor public ()\n")
        self.assertIn("public Sub() { super((java.lang.String) null, (int) 0); }", lib.source(lib.own["q.Sub"]))

    def test_abstract_class_redeclares_open_interface_methods(self):
        lib = library("class public abstract q.Half extends java.lang.Object implements p.Derived\n"
                      "  ctor public ()\n  method public int b(int)\n")
        src = lib.source(lib.own["q.Half"])
        self.assertIn("public abstract void a() throws java.io.IOException;", src)
        self.assertEqual(src.count(" b("), 1)

    def test_one_stand_in_covers_an_interface_and_its_superinterfaces(self):
        lib = library("class public q.Other extends java.lang.Object\n  ctor public ()\n")
        self.assertEqual(sorted(n for n, c in lib.own.items() if c.notes == "stand-in"), ["p.DerivedImpl"])
        src = lib.source(lib.own["p.DerivedImpl"])
        self.assertTrue(src.startswith("package p;\n\nabstract class DerivedImpl extends java.lang.Object implements p.Derived {"), src)
        self.assertIn("\n    DerivedImpl() { }\n", src)
        self.assertIn("public abstract int b(int a0);", src)
        self.assertIn("public abstract void a() throws java.io.IOException;", src)

    def test_members_naming_unknown_classes_are_dropped(self):
        lib = library("class public q.C extends java.lang.Object\n  ctor public ()\n"
                      "  method public q.Missing[] get()\n  method public void keep(p.Base)\n")
        self.assertEqual([m.name for m in lib.own["q.C"].members], ["<init>", "keep"])

    def test_constants(self):
        lib = library("interface public q.K\n"
                      "  field public static final long L = -9223372036854775808\n"
                      "  field public static final char C = 65535\n"
                      "  field public static final java.lang.String S = \"a b\"\n"
                      "  field public static final java.lang.Object O\n")
        src = lib.source(lib.own["q.K"])
        for text in ["long L = -9223372036854775808L;", "char C = (char) 65535;", 'String S = "a b";',
                     "java.lang.Object O = null;"]:
            self.assertIn(text, src)


if __name__ == "__main__":
    unittest.main()
