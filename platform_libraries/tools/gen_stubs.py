#!/usr/bin/env python3
"""Generates the Java stub source trees of the phone class libraries.

Reads the signature listings (format: see listing.py) of CLDC 1.0 and of the
DoCoMo profiles, keeps the members of each target's generation, adds the
hand-written implementation classes and private members from tools/extra/, and
writes one .java file per class under platform_libraries/java/<tree>/.

    gen_stubs.py [--api DIR] [--out DIR] [tree ...]     (trees: cldc iappli iappli504 iappli505)

The cldc tree is the part all targets share; a target's effective source path
is its own tree followed by cldc/.  The generator needs the cldc model while
writing a target tree, to find super constructors and the interface methods an
abstract class leaves open.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import listing  # noqa: E402
import versions  # noqa: E402
from emit import Library, write_tree  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
EXTRA = os.path.join(HERE, "extra")


# Hand-written listings of each tree, applied in this order after the generated model.
EXTRAS = {
    "cldc": ["cldc.txt"],
    "iappli": ["cldc-ri.txt", "cldc-debug.txt", "iappli.txt"],
    "iappli504": ["cldc-ri.txt", "cldc-debug.txt", "doja-common.txt", "iappli504.txt"],
    "iappli505": ["cldc-debug.txt", "doja-common.txt", "iappli505.txt"],
}


def extra(name):
    return listing.parse_file(os.path.join(EXTRA, name))


def with_extras(model, tree):
    for name in EXTRAS[tree]:
        if os.path.exists(os.path.join(EXTRA, name)):
            model = listing.overlay(model, extra(name))
    return model


def cldc_model(api):
    model = listing.parse_file(os.path.join(api, "cldc-1.0.txt"))
    return with_extras(model, "cldc")


def doja_model(api, tree):
    if tree == "iappli":
        model = listing.parse_file(os.path.join(api, "doja-1.0.txt"))
    else:
        full = listing.parse_file(os.path.join(api, "doja-5.1.txt"))
        full = listing.merge_members(full, listing.parse_file(os.path.join(api, "doja-addendum.txt")))
        model = versions.select(full, tree)
        fill_values(model, listing.parse_file(os.path.join(api, "doja-1.0.txt")))
    return with_extras(model, tree)


def fill_values(model, older):
    """Constant values that the DoJa-5.1 pages lost are taken from the DoJa-1.0 pages."""
    for name, c in model.items():
        o = older.get(name)
        if o is None:
            continue
        values = {m.name: m.value for m in o.members if m.kind == "field" and m.value is not None}
        for m in c.members:
            if m.kind == "field" and m.value is None and m.name in values:
                m.value = values[m.name]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--api", default="/work/shared/api")
    ap.add_argument("--out", default=os.path.join(ROOT, "java"))
    ap.add_argument("trees", nargs="*", default=["cldc", "iappli", "iappli504", "iappli505"])
    args = ap.parse_args()

    cldc = cldc_model(args.api)
    for tree in args.trees:
        if tree == "cldc":
            lib = Library(cldc, [])
        else:
            lib = Library(doja_model(args.api, tree), [cldc])
        # The shared tree gets no stand-ins: each target covers the shared interfaces itself.
        lib.complete(stand_in_package="_" if tree == "iappli" else None, stand_ins=tree != "cldc")
        out = os.path.join(args.out, tree)
        if os.path.isdir(out):
            shutil.rmtree(out)
        n = write_tree(lib, out)
        print("%s: %d classes and interfaces" % (tree, n))
        for w in lib.warnings:
            print("  warning: " + w)


if __name__ == "__main__":
    main()
