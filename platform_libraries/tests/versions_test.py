#!/usr/bin/env python3
"""Which DoJa-5.1 version markers each phone generation admits."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import listing  # noqa: E402
import versions  # noqa: E402

CLASS = "DoJa-2.0"
# marker of a member, package, admitted by 504i, admitted by 505i
CASES = [
    ("DoJa-1.0 (in DoJa-1.0 docs)", "com.nttdocomo.ui", True, True),
    ("DoJa-1.0, DoJa-1.5OE", "com.nttdocomo.ui", True, True),
    ("DoJa-2.1", "com.nttdocomo.util", True, True),
    ("DoJa-2.0 (class)", "com.nttdocomo.ui", True, True),          # takes the class marker
    ("DoJa-3.0 (505i)", "com.nttdocomo.ui", False, True),
    ("DoJa-3.0 (505iS)", "com.nttdocomo.ui", False, True),
    ("DoJa-3.5 (900i)", "com.nttdocomo.ui", False, False),
    ("DoJa-3.0 (505iGPS), DoJa-4.0LE, DoJa-5.0 (903i)", "com.nttdocomo.device.location", False, False),
    ("DoJa-3.0 (506iC), DoJa-3.5 (900iC)", "com.nttdocomo.ui", False, False),
    ("DoJa-3.0 (506iC), DoJa-3.5 (900iC)", "com.nttdocomo.device.felica", False, True),
    ("DoJa-4.0LE, DoJa-5.0 (903i)", "com.nttdocomo.ui", False, False),
    ("? (detail lost; not in DoJa-1.0 docs; text markup suggests DoJa-2.0)", "com.nttdocomo.ui", True, True),
    ("? (detail lost; not in DoJa-1.0 docs; text markup suggests DoJa-3.0 (505i))", "com.nttdocomo.ui", False, True),
    ("? (detail lost; not in DoJa-1.0 docs)", "com.nttdocomo.ui", False, False),   # unknown: no version admits it
    ('? (marker "DoJa-3.0 (505i)" only in the damaged end of the page; not in DoJa-1.0 docs; '
     'text markup suggests DoJa-4.1 (902i))', "com.nttdocomo.ui", False, True),    # the marker wins
    ("? (with clipRect/clearClip, DoJa-2.0)", "com.nttdocomo.ui", True, True),
    ("?", "com.nttdocomo.ui", False, False),
]


class VersionsTest(unittest.TestCase):
    def test_markers(self):
        for since, package, in504, in505 in CASES:
            ents = versions.resolve(since, CLASS)
            self.assertEqual(versions.admitted(ents, "iappli504", package), in504, since)
            self.assertEqual(versions.admitted(ents, "iappli505", package), in505, since)

    def test_selection(self):
        model = listing.parse_text(
            "class public p.Old extends java.lang.Object   [since DoJa-1.0 (in DoJa-1.0 docs)]\n"
            "  field public static int A = 1   [since DoJa-2.0] [summary-only: final/throws not shown]\n"
            "  method public ? lost()   [since DoJa-2.0] [link-only: modifiers/type unknown]\n"
            "  method public void later()   [since DoJa-3.0 (505i)]\n"
            "  method public abstract int code()   [since ? (detail lost; not in DoJa-1.0 docs)]\n"
            "  field public static int KEY = 24   [since ? (detail lost; not in DoJa-1.0 docs)]"
            " [summary-only: final/throws not shown]\n"
            "  method public void newer()   [since ? (unmarked; not in DoJa-1.0 docs; "
            "text markup suggests DoJa-4.1 (902i))]\n"
            "  method public static int rgb(int, int, int, int)   [since ?]\n"
            "class public p.New extends java.lang.Object   [since DoJa-3.0 (505i)]\n"
            "  method public void run()   [since DoJa-3.0 (505i) (class)]\n"
            "class public p.Unknown extends java.lang.Object   [since ? (no marker; not in DoJa-1.0 docs)]\n"
            "  method public void run()   [since ? (detail lost; not in DoJa-1.0 docs)]\n")
        # Members of unknown version are kept in both generations; a guess newer than the
        # generation keeps its member out, and a class of unknown version stays out.
        s504 = versions.select(model, "iappli504")
        self.assertEqual(list(s504), ["p.Old"])
        self.assertEqual([m.name for m in s504["p.Old"].members], ["A", "code", "KEY", "rgb"])
        # a static field with a value in the summary table is a constant
        self.assertIn("final", s504["p.Old"].members[0].mods)
        self.assertIn("final", s504["p.Old"].members[2].mods)
        s505 = versions.select(model, "iappli505")
        self.assertEqual(list(s505), ["p.Old", "p.New"])
        self.assertEqual([m.name for m in s505["p.Old"].members], ["A", "later", "code", "KEY", "rgb"])

    def test_addendum_gives_link_only_members_their_types(self):
        pages = listing.parse_text(
            "class public p.G extends java.lang.Object   [since DoJa-1.0 (in DoJa-1.0 docs)]\n"
            "  method public static int rgb(int, int, int)   [since DoJa-1.0 (in DoJa-1.0 docs)]\n"
            "  method public ? rgb(int, int, int, int)   [since ? (detail lost)] [link-only: modifiers/type unknown]\n")
        addendum = listing.parse_text(
            "class public p.G extends java.lang.Object\n"
            "  method public static int rgb(int, int, int, int)   [since ?]\n"
            "  method public void pixels(int)   [since ?]\n")
        merged = listing.merge_members(pages, addendum)["p.G"].members
        self.assertEqual([(m.name, m.type) for m in merged], [("rgb", "int"), ("rgb", "int"), ("pixels", "void")])
        selected = versions.select(listing.merge_members(pages, addendum), "iappli504")
        self.assertEqual([m.name for m in selected["p.G"].members], ["rgb", "rgb", "pixels"])


if __name__ == "__main__":
    unittest.main()
