#!/usr/bin/env python3
"""Counts the classes of a compiled KDDI library per package, beside the
figures of the phone's library, and checks that every interface has a library
class under it.

    kddi_counts.py <compiled folder> <kddi25|kddi30>   per-package table; exit 1 if a count differs
    kddi_counts.py --implementors <compiled folder>    exit 1 if an interface has no class under it
    kddi_counts.py --markdown <work folder>            both targets side by side (work folder of
                                                       tests/compile_kddi_stubs.sh)
"""
import os
import struct
import sys

PHASE25 = (
    "com.jblend.io.j2me.cmail 4; com.jblend.io.j2me.datafolder 2; com.jblend.io.j2me.mailto 1; "
    "com.jblend.io.j2me.phoneto 1; com.jblend.io.j2me.scdp 3; com.jblend.io.j2me.url 1; "
    "com.jblend.io.j2me.urls 1; com.jblend.io.j2me.urlto 1; com.jblend.net 2; com.kddi.io 8; "
    "com.kddi.media 13; com.kddi.scjm 25; com.kddi.scjm.access 4; com.kddi.system 11; "
    "com.sun.cldc.i18n 3; com.sun.cldc.i18n.j2me 3; com.sun.cldc.i18n.uclc 1; com.sun.cldc.io 5; "
    "com.sun.cldc.io.j2me.comm 4; com.sun.cldc.io.j2me.datagram 2; com.sun.cldc.io.j2me.serversocket 1; "
    "com.sun.cldc.io.j2me.socket 4; com.sun.cldc.util 1; com.sun.cldc.util.j2me 2; com.sun.ksecurity 16; "
    "com.sun.kssl 14; com.sun.kvem.cldc.i18n.j2me 2; com.sun.kvem.midp.lcdui 10; com.sun.kvem.netmon 6; "
    "com.sun.midp 4; com.sun.midp.dev 7; com.sun.midp.io 9; com.sun.midp.io.j2me.http 3; "
    "com.sun.midp.io.j2me.https 1; com.sun.midp.io.j2me.storage 2; com.sun.midp.io.kvem.http 1; "
    "com.sun.midp.io.kvem.https 1; com.sun.midp.lcdui 11; com.sun.midp.lcdui.i18n 1; com.sun.midp.midlet 5; "
    "com.sun.midp.midletsuite 10; com.sun.midp.perfmon 2; com.sun.midp.publickeystore 10; com.sun.midp.rms 1; "
    "com.sun.midp.security 3; java.io 18; java.lang 39; java.util 17; javax.microedition.io 11; "
    "javax.microedition.lcdui 49; javax.microedition.midlet 3; javax.microedition.rms 13")
PHASE3_CHANGES = (
    "com.kddi.io 20; com.kddi.media 15; com.kddi.system 28; com.jblend.io.j2me.datafolder 3; "
    "com.jblend.graphics.m2d 5; com.jblend.graphics.m3d 18; com.jblend.graphics.util 1; "
    "com.jblend.io.j2me.barcode 1; com.jblend.io.j2me.camera 1; com.jblend.io.j2me.events 3; "
    "com.jblend.io.j2me.http 2; com.jblend.io.j2me.https 1; com.jblend.io.j2me.memory 4; "
    "com.jblend.io.j2me.movie 1; com.jblend.io.j2me.photo 1; com.jblend.io.j2me.storage 3; "
    "com.jblend.io.j2me.tar 2; com.jblend.media 6; com.jblend.media.hvscript 5; com.jblend.media.smaf 6; "
    "com.jblend.media.smaf.phrase 10; com.jblend.micro.event 2; com.jblend.util 4; com.kddi.camera 4; "
    "com.kddi.graphics 2; com.kddi.matiuke 9; com.kddi.pim 25")
# classes and interfaces, of which interfaces
TOTALS = {"kddi25": (372, 49), "kddi30": (491, 77)}


def table(text):
    out = {}
    for item in text.split(";"):
        name, n = item.strip().rsplit(" ", 1)
        out[name] = int(n)
    return out


def expected(target):
    out = table(PHASE25)
    if target == "kddi30":
        del out["com.kddi.scjm"], out["com.kddi.scjm.access"]
        out.update(table(PHASE3_CHANGES))
    return dict(sorted(out.items()))


def read_class(path):
    """(access flags, name, super name, interface names) of one class file."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from(">H", data, 8)[0]
    pos, i, utf8, classes = 10, 1, {}, {}
    while i < count:
        tag = data[pos]
        if tag == 1:
            n = struct.unpack_from(">H", data, pos + 1)[0]
            utf8[i] = data[pos + 3:pos + 3 + n].decode("utf-8", "replace")
            pos += 3 + n
        elif tag == 7:
            classes[i] = struct.unpack_from(">H", data, pos + 1)[0]
            pos += 3
        elif tag == 8:
            pos += 3
        elif tag in (3, 4, 9, 10, 11, 12):
            pos += 5
        elif tag in (5, 6):
            pos += 9
            i += 1
        else:
            raise ValueError("%s: constant tag %d" % (path, tag))
        i += 1
    name = lambda idx: utf8[classes[idx]].replace("/", ".") if idx else None
    access, this, sup, n = struct.unpack_from(">HHHH", data, pos)
    ifaces = [name(struct.unpack_from(">H", data, pos + 8 + 2 * k)[0]) for k in range(n)]
    return access, name(this), name(sup), ifaces


def load(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            if f.endswith(".class"):
                access, name, sup, ifaces = read_class(os.path.join(root, f))
                out[name] = (access, sup, ifaces)
    return out


def implementors_check(classes):
    implemented = set()
    for name, (access, sup, ifaces) in classes.items():
        if not access & 0x0200:
            todo = list(ifaces)
            while todo:
                i = todo.pop()
                if i not in implemented:
                    implemented.add(i)
                    todo.extend(classes.get(i, (0, None, []))[2])
    missing = sorted(n for n, (a, _, _) in classes.items() if a & 0x0200 and n not in implemented)
    for n in missing:
        print("no library class under", n)
    return 1 if missing else 0


def count_table(classes, target):
    got = {}
    interfaces = 0
    for name, (access, _, _) in classes.items():
        pkg = name.rsplit(".", 1)[0] if "." in name else "_"
        got[pkg] = got.get(pkg, 0) + 1
        interfaces += 1 if access & 0x0200 else 0
    want = expected(target)
    status = 0
    print("| package | stubs | phone library |")
    print("|---|---|---|")
    for pkg in sorted(set(want) | set(got)):
        g, w = got.get(pkg, 0), want.get(pkg, 0)
        mark = "" if g == w else " *"
        status = status or (g != w)
        print("| %s | %d | %d%s |" % (pkg, g, w, mark))
    print("| total | %d (%d interfaces) | %d (%d interfaces) |" % (
        len(classes), interfaces, TOTALS[target][0], TOTALS[target][1]))
    return 1 if status else 0


def per_package(classes):
    got, interfaces = {}, 0
    for name, (access, _, _) in classes.items():
        pkg = name.rsplit(".", 1)[0]
        got[pkg] = got.get(pkg, 0) + 1
        interfaces += 1 if access & 0x0200 else 0
    return got, interfaces


def markdown(work):
    got25, i25 = per_package(load(os.path.join(work, "kddi25")))
    got30, i30 = per_package(load(os.path.join(work, "kddi30")))
    want25, want30 = expected("kddi25"), expected("kddi30")
    cell = lambda g, w, pkg: "" if pkg not in g and pkg not in w else "%d / %d%s" % (
        g.get(pkg, 0), w.get(pkg, 0), "" if g.get(pkg, 0) == w.get(pkg, 0) else " *")
    print("| package | Phase 2.5: stubs / phone | Phase 3: stubs / phone |")
    print("|---|---|---|")
    for pkg in sorted(set(got25) | set(got30) | set(want25) | set(want30)):
        print("| %s | %s | %s |" % (pkg, cell(got25, want25, pkg), cell(got30, want30, pkg)))
    print("| total | %d / %d (interfaces %d / %d) | %d / %d (interfaces %d / %d) |" % (
        sum(got25.values()), TOTALS["kddi25"][0], i25, TOTALS["kddi25"][1],
        sum(got30.values()), TOTALS["kddi30"][0], i30, TOTALS["kddi30"][1]))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--markdown":
        return markdown(argv[2])
    if len(argv) == 3 and argv[1] == "--implementors":
        return implementors_check(load(argv[2]))
    if len(argv) == 3 and argv[2] in TOTALS:
        return count_table(load(argv[1]), argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
