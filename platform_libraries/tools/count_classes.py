#!/usr/bin/env python3
"""Counts the classes of compiled libraries per package, beside the figures of the phones' libraries.

    count_classes.py <compiled folder of a target> <target>   (target: iappli, iappli504, iappli505)
    count_classes.py --markdown <work folder>                 (the table of all three targets)

The compiled folder is what tests/compile_stubs.sh writes for a target (its own tree and the shared
one together).  Besides the packages it counts, as the phones' libraries are described, the classes
and interfaces, the field records, the method records (constructors and class initializers
included), the private members and the native methods.
"""
import os
import struct
import sys

# Packages of each phone library with their numbers of classes and interfaces.
EXPECTED = {
    "iappli": "_ 2; com.nttdocomo.io 7; com.nttdocomo.lang 1; com.nttdocomo.net 2; com.nttdocomo.ui 66; "
              "com.nttdocomo.util 6; com.nttdocomo.util.j2me 2; com.sun.cldc.i18n 3; com.sun.cldc.i18n.j2me 2; "
              "com.sun.cldc.i18n.uclc 1; com.sun.cldc.io 5; com.sun.cldc.io.connections 3; "
              "com.sun.cldc.io.j2me.debug 2; com.sun.cldc.io.j2me.testhttp 3; com.sun.cldc.util 1; "
              "com.sun.cldc.util.j2me 2; java.io 18; java.lang 38; java.util 13; javax.microedition.io 10",
    "iappli504": "com.nttdocomo.io 14; com.nttdocomo.io.j2me.debug 1; com.nttdocomo.io.j2me.events 1; "
                 "com.nttdocomo.io.j2me.http 3; com.nttdocomo.io.j2me.https 1; com.nttdocomo.io.j2me.obex 8; "
                 "com.nttdocomo.io.j2me.resource 2; com.nttdocomo.io.j2me.scratchpad 3; com.nttdocomo.lang 2; "
                 "com.nttdocomo.net 2; com.nttdocomo.opt.ui 13; com.nttdocomo.opt.ui.j3d 8; "
                 "com.nttdocomo.opt.ui.j3d2 8; com.nttdocomo.ui 57; com.nttdocomo.util 5; com.sun.cldc.i18n 3; "
                 "com.sun.cldc.i18n.j2me 2; com.sun.cldc.i18n.uclc 1; com.sun.cldc.io 5; "
                 "com.sun.cldc.io.connections 3; com.sun.cldc.io.j2me.debug 2; com.sun.cldc.io.j2me.events 2; "
                 "com.sun.cldc.util 1; com.sun.cldc.util.j2me 2; java.io 18; java.lang 38; java.util 13; "
                 "javax.microedition.io 10",
    "iappli505": "com.nttdocomo.device 6; com.nttdocomo.device.felica 57; com.nttdocomo.dojaemu.sys 4; "
                 "com.nttdocomo.dojaemu.util.j2me 2; com.nttdocomo.io 16; com.nttdocomo.io.j2me.camera 2; "
                 "com.nttdocomo.io.j2me.debug 1; com.nttdocomo.io.j2me.events 1; com.nttdocomo.io.j2me.http 3; "
                 "com.nttdocomo.io.j2me.https 1; com.nttdocomo.io.j2me.obex 8; com.nttdocomo.io.j2me.resource 2; "
                 "com.nttdocomo.io.j2me.scratchpad 3; com.nttdocomo.lang 4; com.nttdocomo.net 2; "
                 "com.nttdocomo.opt.device 5; com.nttdocomo.opt.ui 20; com.nttdocomo.opt.ui.j3d 9; "
                 "com.nttdocomo.opt.ui.j3d2 8; com.nttdocomo.system 27; com.nttdocomo.ui 68; com.nttdocomo.util 11; "
                 "com.sun.cldc.i18n 3; com.sun.cldc.i18n.uclc 1; com.sun.cldc.io 3; com.sun.cldc.io.j2me.debug 2; "
                 "com.sun.cldc.io.j2me.events 2; com.sun.cldc.util 1; com.sun.cldc.util.j2me 1; java.io 18; "
                 "java.lang 38; java.util 13; javax.microedition.io 10",
}
# classes, interfaces, field records, method records, private members, native methods
TOTALS = {
    "iappli": (187, 32, 781, 1605, 494, 104),
    "iappli504": (228, 37, 1168, 2079, 752, 336),
    "iappli505": (352, 39, 2210, 3445, 1705, 602),
}
ACC_PRIVATE, ACC_NATIVE, ACC_INTERFACE = 0x0002, 0x0100, 0x0200


def expected(target):
    out = {}
    for item in EXPECTED[target].split(";"):
        name, n = item.strip().rsplit(" ", 1)
        out[name] = int(n)
    return out


def read_class(path):
    """(access flags, [(flags of each field)], [(flags of each method)]) of a class file."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 10
    count = struct.unpack_from(">H", data, 8)[0]
    i = 1
    while i < count:
        tag = data[pos]
        if tag == 1:
            pos += 3 + struct.unpack_from(">H", data, pos + 1)[0]
        elif tag in (3, 4, 9, 10, 11, 12):
            pos += 5
        elif tag in (5, 6):
            pos += 9
            i += 1
        elif tag in (7, 8):
            pos += 3
        else:
            raise ValueError("%s: constant tag %d" % (path, tag))
        i += 1
    access = struct.unpack_from(">H", data, pos)[0]
    pos += 6
    n = struct.unpack_from(">H", data, pos)[0]
    pos += 2 + 2 * n

    def members():
        nonlocal pos
        n = struct.unpack_from(">H", data, pos)[0]
        pos += 2
        flags = []
        for _ in range(n):
            flags.append(struct.unpack_from(">H", data, pos)[0])
            pos += 6
            attrs = struct.unpack_from(">H", data, pos)[0]
            pos += 2
            for _ in range(attrs):
                pos += 6 + struct.unpack_from(">I", data, pos + 2)[0]
        return flags

    fields = members()
    methods = members()
    return access, fields, methods


def count(folder):
    packages = {}
    totals = [0, 0, 0, 0, 0, 0]
    for root, _, files in os.walk(folder):
        for name in files:
            if not name.endswith(".class"):
                continue
            rel = os.path.relpath(os.path.join(root, name), folder)
            package = ".".join(rel.split(os.sep)[:-1])
            packages[package] = packages.get(package, 0) + 1
            access, fields, methods = read_class(os.path.join(root, name))
            totals[0] += 1
            totals[1] += bool(access & ACC_INTERFACE)
            totals[2] += len(fields)
            totals[3] += len(methods)
            totals[4] += sum(1 for f in fields + methods if f & ACC_PRIVATE)
            totals[5] += sum(1 for f in methods if f & ACC_NATIVE)
    return packages, totals


def table(target, folder):
    got, totals = count(folder)
    want = expected(target)
    lines = ["| package | phone library | stubs |", "|---|---|---|"]
    for p in sorted(set(got) | set(want)):
        g, w = got.get(p, 0), want.get(p, 0)
        mark = "" if g == w else " *"
        lines.append("| %s | %s | %s%s |" % (p, w or "-", g or "-", mark))
    lines.append("")
    lines.append("| | classes and interfaces | of which interfaces | field records | method records "
                 "| private members | native methods |")
    lines.append("|---|---|---|---|---|---|---|")
    lines.append("| phone library | %d | %d | %d | %d | %d | %d |" % TOTALS[target])
    lines.append("| stubs | %d | %d | %d | %d | %d | %d |" % tuple(totals))
    return "\n".join(lines)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--markdown":
        for target in ("iappli", "iappli504", "iappli505"):
            folder = os.path.join(sys.argv[2], target)
            if os.path.isdir(folder):
                print("### %s\n\n%s\n" % (target, table(target, folder)))
        return
    if len(sys.argv) != 3 or sys.argv[2] not in EXPECTED:
        sys.exit(__doc__)
    print(table(sys.argv[2], sys.argv[1]))


if __name__ == "__main__":
    main()
