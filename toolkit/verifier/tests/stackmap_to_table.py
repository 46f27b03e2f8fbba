#!/usr/bin/env python3
"""Rewrites class files that carry CLDC StackMap attributes so that the JDK's type-checking
verifier checks their frames: every StackMap becomes a StackMapTable of full_frame entries
and the class version becomes 51.0 (at 50 the JDK falls back to the old verifier when the
frames fail). Usage: stackmap_to_table.py FILE..."""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        out = self.data[self.pos:self.pos + n]
        if len(out) != n:
            raise ValueError("truncated class file")
        self.pos += n
        return out

    def u1(self):
        return self.take(1)[0]

    def u2(self):
        return struct.unpack(">H", self.take(2))[0]

    def u4(self):
        return struct.unpack(">I", self.take(4))[0]


def u2(v):
    return struct.pack(">H", v)


def u4(v):
    return struct.pack(">I", v)


def convert_stack_map(info):
    r = Reader(info)
    count = r.u2()
    out = bytearray(u2(count))
    previous = -1
    for _ in range(count):
        offset = r.u2()
        out += bytes([255]) + u2(offset - previous - 1)
        previous = offset
        for _part in range(2):  # locals, then stack
            n = r.u2()
            out += u2(n)
            for _item in range(n):
                tag = r.u1()
                out.append(tag)
                if tag in (7, 8):
                    out += r.take(2)
    return bytes(out)


def convert_attributes(r, names, inside_code):
    count = r.u2()
    out = bytearray(u2(count))
    for _ in range(count):
        name_index = r.u2()
        info = r.take(r.u4())
        name = names.get(name_index)
        if name == "Code":
            c = Reader(info)
            body = bytearray(c.take(4))  # max_stack, max_locals
            code_length = c.u4()
            body += u4(code_length) + c.take(code_length)
            handlers = c.u2()
            body += u2(handlers) + c.take(8 * handlers)
            body += convert_attributes(c, names, True)
            info = bytes(body)
        elif name == "StackMap" and inside_code:
            info = convert_stack_map(info)
        out += u2(name_index) + u4(len(info)) + info
    return bytes(out)


def convert(data):
    r = Reader(data)
    if r.u4() != 0xCAFEBABE:
        raise ValueError("not a class file")
    r.take(4)  # minor, major
    out = bytearray(u4(0xCAFEBABE) + u2(0) + u2(51))
    pool_count = r.u2()
    pool = bytearray()
    names = {}
    index = 1
    while index < pool_count:
        tag = r.u1()
        if tag == 1:
            text = r.take(r.u2())
            names[index] = text.decode("utf-8", "replace")
            if text == b"StackMap":
                text = b"StackMapTable"
            pool += bytes([tag]) + u2(len(text)) + text
        elif tag in (3, 4):
            pool += bytes([tag]) + r.take(4)
        elif tag in (5, 6):
            pool += bytes([tag]) + r.take(8)
            index += 1
        elif tag in (7, 8, 16):
            pool += bytes([tag]) + r.take(2)
        elif tag in (9, 10, 11, 12, 18):
            pool += bytes([tag]) + r.take(4)
        elif tag == 15:
            pool += bytes([tag]) + r.take(3)
        else:
            raise ValueError("unknown constant tag %d" % tag)
        index += 1
    out += u2(pool_count) + pool
    out += r.take(6)  # access flags, this, super
    interfaces = r.u2()
    out += u2(interfaces) + r.take(2 * interfaces)
    for _members in range(2):  # fields, then methods
        count = r.u2()
        out += u2(count)
        for _ in range(count):
            out += r.take(6)
            out += convert_attributes(r, names, False)
    out += convert_attributes(r, names, False)
    return bytes(out)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(convert(data))
