#!/usr/bin/env python3
"""Compares a compiled KDDI library with the listings its stubs were written
from: every listed class with its flags, superclass and interfaces in order,
and every listed field, constructor and method with its descriptor, its
modifiers and its throws list in order.

    kddi_check_listing.py <compiled folder> <kddi25|kddi30>
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kddi_stubs  # noqa: E402

FLAGS = {"public": 0x0001, "private": 0x0002, "protected": 0x0004, "static": 0x0008,
         "final": 0x0010, "synchronized": 0x0020, "volatile": 0x0040, "transient": 0x0080,
         "native": 0x0100, "abstract": 0x0400}
FIELD_FLAGS = 0x00df
METHOD_FLAGS = 0x053f
PRIM = {"void": "V", "boolean": "Z", "byte": "B", "char": "C", "short": "S", "int": "I",
        "long": "J", "float": "F", "double": "D"}


def descriptor(t):
    dims = t.count("[]")
    base = t.replace("[]", "")
    return "[" * dims + (PRIM.get(base) or "L%s;" % base.replace(".", "/"))


def read_members(path):
    """(flags, name, super, interfaces, {(kind, name, desc): (flags, throws)})."""
    with open(path, "rb") as f:
        d = f.read()
    n = struct.unpack_from(">H", d, 8)[0]
    pos, i, utf8, cls = 10, 1, {}, {}
    while i < n:
        tag = d[pos]
        if tag == 1:
            ln = struct.unpack_from(">H", d, pos + 1)[0]
            utf8[i] = d[pos + 3:pos + 3 + ln].decode("utf-8")
            pos += 3 + ln
        elif tag == 7:
            cls[i] = struct.unpack_from(">H", d, pos + 1)[0]
            pos += 3
        elif tag == 8:
            pos += 3
        elif tag in (5, 6):
            pos += 9
            i += 1
        else:
            pos += 5
        i += 1
    cname = lambda k: utf8[cls[k]].replace("/", ".") if k else None
    access, this, sup, ni = struct.unpack_from(">HHHH", d, pos)
    pos += 8
    ifaces = [cname(struct.unpack_from(">H", d, pos + 2 * k)[0]) for k in range(ni)]
    pos += 2 * ni
    members = {}
    for kind in ("field", "method"):
        count = struct.unpack_from(">H", d, pos)[0]
        pos += 2
        for _ in range(count):
            flags, nm, desc, na = struct.unpack_from(">HHHH", d, pos)
            pos += 8
            throws = []
            for _ in range(na):
                an, al = struct.unpack_from(">HI", d, pos)
                if utf8[an] == "Exceptions":
                    k = struct.unpack_from(">H", d, pos + 6)[0]
                    throws = [cname(struct.unpack_from(">H", d, pos + 8 + 2 * j)[0]) for j in range(k)]
                pos += 6 + al
            members[(kind, utf8[nm], utf8[desc])] = (flags, throws)
    return access, cname(this), cname(sup), ifaces, members


def mask(mods, allowed):
    v = 0
    for m in mods:
        v |= FLAGS.get(m, 0)
    return v & allowed


def check(folder, target):
    errors = []
    for tree, own, _ in kddi_stubs.targets():
        if tree not in ("midp", target):
            continue
        for c in own.values():
            path = os.path.join(folder, *c.name.split(".")) + ".class"
            if not os.path.exists(path):
                errors.append("%s: missing" % c.name)
                continue
            access, _, sup, ifaces, members = read_members(path)
            if "$" not in c.name:
                want = mask(c.mods, 0x0411) | (0x0200 | 0x0400 if c.kind == "interface" else 0)
                if access & 0x0611 != want:
                    errors.append("%s: class flags %#x, listed %#x" % (c.name, access & 0x0611, want))
            want_sup = "java.lang.Object" if c.kind == "interface" else c.sup
            if sup != want_sup:
                errors.append("%s: superclass %s, listed %s" % (c.name, sup, want_sup))
            if ifaces != c.ifaces:
                errors.append("%s: interfaces %s, listed %s" % (c.name, ifaces, c.ifaces))
            for m in c.members:
                if m.kind == "field":
                    key = ("field", m.name, descriptor(m.type))
                    allowed = FIELD_FLAGS
                else:
                    key = ("method", m.name, "(%s)%s" % ("".join(descriptor(p) for p in m.params),
                                                       descriptor(m.type)))
                    allowed = METHOD_FLAGS
                if key not in members:
                    errors.append("%s: no %s %s%s" % (c.name, key[0], key[1], key[2]))
                    continue
                flags, throws = members[key]
                want = mask(m.mods, allowed)
                if c.kind == "interface":
                    want |= 0x0001 | (0x0018 if m.kind == "field" else 0x0400)
                if flags & allowed != want:
                    errors.append("%s: %s%s flags %#x, listed %#x" % (c.name, key[1], key[2],
                                                                   flags & allowed, want))
                if m.kind != "field" and throws != m.throws:
                    errors.append("%s: %s%s throws %s, listed %s" % (c.name, key[1], key[2],
                                                                  throws, m.throws))
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in ("kddi25", "kddi30"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1], sys.argv[2]))
