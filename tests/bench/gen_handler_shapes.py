#!/usr/bin/env python3
"""Writes a class file whose one method `run` has a shape that is costly to give frames to,
and a `main` that calls it, for tests/bench/handler_bench.sh and the stack map tool's tests.

    gen_handler_shapes.py OUT_DIR CLASS KIND SIZE

Kinds (a class of version 45.3 with no frames, written by hand: no compiler writes them):
  nest        static int run(int): SIZE levels of try-in-catch. Each level's try holds one
              iinc, which cannot throw, so only the rule that a handler takes the state of
              every instruction of its range reaches its catch, which holds the next level.
  nest-plain  static int run(int): as many bytes of iinc and no handler.
  try-nest    static int run(int): SIZE try blocks nested inside one another, each starting
              with an iinc and with a catch of its own after the code of all of them.
  chain       static void run(int[]): a loop that moves a String down a chain of 100 object
              locals (slot 100 := slot 99, ..., slot 2 := slot 1, slot 1 := "s"; one more
              slot settles each pass of the verifier), with SIZE arraylength instructions in
              its body and SIZE copies of one handler entry over the loop.
  chain-plain the same loop with no handler entry.
"""
import os
import struct
import sys


class Pool:
    def __init__(self):
        self.entries = []
        self.index = {}

    def add(self, key, data):
        if key not in self.index:
            self.entries.append(data)
            self.index[key] = len(self.entries)
        return self.index[key]

    def utf8(self, text):
        b = text.encode("utf-8")
        return self.add(("utf8", text), b"\x01" + struct.pack(">H", len(b)) + b)

    def klass(self, name):
        return self.add(("class", name), b"\x07" + struct.pack(">H", self.utf8(name)))

    def string(self, text):
        return self.add(("string", text), b"\x08" + struct.pack(">H", self.utf8(text)))

    def method_ref(self, owner, name, descriptor):
        nat = self.add(("nat", name, descriptor),
                       b"\x0c" + struct.pack(">HH", self.utf8(name), self.utf8(descriptor)))
        return self.add(("method", owner, name, descriptor),
                        b"\x0a" + struct.pack(">HH", self.klass(owner), nat))

    def bytes(self):
        return struct.pack(">H", len(self.entries) + 1) + b"".join(self.entries)


def code_attribute(pool, max_stack, max_locals, code, handlers):
    body = struct.pack(">HHI", max_stack, max_locals, len(code)) + bytes(code)
    body += struct.pack(">H", len(handlers))
    for start, end, handler, catch in handlers:
        body += struct.pack(">HHHH", start, end, handler, catch)
    body += struct.pack(">H", 0)  # no attributes
    return struct.pack(">HI", pool.utf8("Code"), len(body)) + body


def iinc(slot, delta):
    if slot < 256:
        return [0x84, slot, delta & 0xFF]
    return [0xC4, 0x84] + list(struct.pack(">Hh", slot, delta))


def local(opcode, short, slot):
    """A local-variable instruction: its short form, the one-byte index or the wide one."""
    if short is not None and slot < 4:
        return [short + slot]
    if slot < 256:
        return [opcode, slot]
    return [0xC4, opcode] + list(struct.pack(">H", slot))


def nest(levels):
    """try { x++ } catch (Throwable e) { try { x++ } catch (Throwable e) { ... } } return x"""
    code, handlers, gotos = [], [], []
    for _ in range(levels):
        start = len(code)
        code += iinc(0, 1)
        end = len(code)
        gotos.append(len(code))
        code += [0xA7, 0, 0]  # goto the return
        handlers.append((start, end, len(code), 0))
        code += [0x4C]  # astore_1: the catch
    code += iinc(0, 1)
    ret = len(code)
    code += [0x1A, 0xAC]  # iload_0, ireturn
    for at in gotos:
        code[at + 1:at + 3] = list(struct.pack(">h", ret - at))
    return code, handlers, 1, 2


def try_nest(levels):
    """try { x++; try { x++; ... } catch (Throwable e) { return x } } catch ...; return x"""
    code, starts = [], []
    for _ in range(levels):
        starts.append(len(code))
        code += iinc(0, 1)
    end = len(code)
    code += [0x1A, 0xAC]  # iload_0, ireturn
    handlers = []
    for start in reversed(starts):  # the innermost first
        handlers.append((start, end, len(code), 0))
        code += [0x4C, 0x1A, 0xAC]  # astore_1, iload_0, ireturn
    return code, handlers, 1, 2


def nest_plain(levels):
    code = []
    for _ in range(levels):
        code += iinc(0, 1) * 2 + [0x00]  # the bytes of one level: iinc, goto, astore_1
    code += iinc(0, 1) + [0x1A, 0xAC]
    return code, [], 1, 2


def aload(slot):
    return local(0x19, 0x2A, slot)


def astore(slot):
    return local(0x3A, 0x4B, slot)


def chain(throwing, copies, pool, length=100):
    """Object locals 1..length; slot 0 is the array, the slot after the chain the count."""
    count = length + 1
    code = []
    for slot in range(1, length + 1):
        code += [0x01] + astore(slot)  # aconst_null
    code += [0x2A, 0xBE] + local(0x36, None, count)  # aload_0, arraylength, istore count
    loop = len(code)
    for slot in range(length, 1, -1):
        code += aload(slot - 1) + astore(slot)
    s = pool.string("s")
    code += ([0x12, s] if s < 256 else [0x13] + list(struct.pack(">H", s))) + astore(1)
    for _ in range(throwing):
        code += [0x2A, 0xBE, 0x57]  # aload_0, arraylength, pop
    code += iinc(count, -1)
    code += local(0x15, None, count)  # iload count
    branch = len(code)
    if branch - loop <= 32768:
        code += [0x9D] + list(struct.pack(">h", loop - branch))  # ifgt loop
    else:  # ifle past a goto_w loop
        code += [0x9E, 0, 8, 0xC8] + list(struct.pack(">i", loop - branch - 3))
    end = len(code)
    code += [0xB1]  # return
    if copies == 0:
        return code, [], 1, count + 1
    handler = len(code)
    code += [0x57, 0xB1]  # pop, return
    return code, [(loop, end, handler, 0)] * copies, 1, count + 1


def main():
    out, name, kind, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    pool = Pool()
    if kind == "nest":
        code, handlers, max_stack, max_locals = nest(size)
    elif kind == "try-nest":
        code, handlers, max_stack, max_locals = try_nest(size)
    elif kind == "nest-plain":
        code, handlers, max_stack, max_locals = nest_plain(size)
    elif kind == "chain":
        code, handlers, max_stack, max_locals = chain(size, size, pool)
    elif kind == "chain-plain":
        code, handlers, max_stack, max_locals = chain(size, 0, pool)
    else:
        sys.exit("unknown kind " + kind)
    if len(code) > 65535:
        sys.exit("code of %d bytes: beyond a method's 65535" % len(code))
    run_descriptor = "([I)V" if "chain" in kind else "(I)I"
    # main calls run once: with 0, or with an array of three ints.
    call = pool.method_ref(name, "run", run_descriptor)
    if run_descriptor == "(I)I":
        main_code = [0x03, 0xB8] + list(struct.pack(">H", call)) + [0x57, 0xB1]
    else:
        main_code = [0x06, 0xBC, 10, 0xB8] + list(struct.pack(">H", call)) + [0xB1]
    methods = [
        (0x0009, "run", run_descriptor, code_attribute(pool, max_stack, max_locals, code, handlers)),
        (0x0009, "main", "([Ljava/lang/String;)V", code_attribute(pool, 2, 1, main_code, [])),
    ]
    this_class, super_class = pool.klass(name), pool.klass("java/lang/Object")
    body = b""
    for flags, method, descriptor, attribute in methods:
        body += struct.pack(">HHHH", flags, pool.utf8(method), pool.utf8(descriptor), 1) + attribute
    data = struct.pack(">IHH", 0xCAFEBABE, 3, 45) + pool.bytes()
    data += struct.pack(">HHHHH", 0x0021, this_class, super_class, 0, 0)  # no interfaces, no fields
    data += struct.pack(">H", len(methods)) + body + struct.pack(">H", 0)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".class"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
