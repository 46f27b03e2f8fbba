#!/usr/bin/env python3
"""Writes the Java stub source trees of the KDDI target libraries.

Input: signature listings (one line per class and member, the format of the
API listings: `class|interface <mods> <name> [extends ..] [implements ..]`,
then indented `field`, `ctor` and `method` lines; notes after three spaces
in brackets are ignored except for the MIDP 2.0 markers) and the hand-written
listings of this folder, which add the implementation classes and members
that the public documents do not show.  Extra listing syntax:

  extend <class>          the following member lines are appended to an
                          already listed class
  drop <kind> <name>[(..)] removes a member of the current `extend` class
  # ...                   comment

Output: one .java file per top-level class with minimal bodies, nested
classes inside their outer class.  Trees written:

  java/midp     MIDP 1.0 (from the MIDP 2.0 listing without its 2.0 parts)
                and the implementation classes both KDDI targets share
  java/kddi25   KDDI Phase 2.5 profile and implementation classes
  java/kddi30   KDDI Phase 3 profile and implementation classes

The CLDC tree (java/cldc) is not written here; its listing is read only to
know the supertypes and constructors of CLDC classes.
"""

import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIBDIR = os.path.dirname(HERE)
API = os.environ.get("ZELMIC_API_DIR", "/work/shared/api")

MODIFIERS = ["public", "protected", "private", "static", "final", "abstract",
             "native", "synchronized", "transient", "volatile", "strictfp"]
PRIMITIVES = {"void", "boolean", "byte", "char", "short", "int", "long",
              "float", "double"}


class Member:
    def __init__(self, kind, mods, type_, name, params, throws, value, note):
        self.kind = kind          # field | ctor | method
        self.mods = mods
        self.type = type_         # field type / return type ("void" for ctors)
        self.name = name          # "<init>" for ctors
        self.params = params
        self.throws = throws
        self.value = value
        self.note = note

    def key(self):
        return (self.kind, self.name, tuple(self.params))


class Cls:
    def __init__(self, kind, mods, name, sup, ifaces, note, origin):
        self.kind = kind          # class | interface
        self.mods = mods
        self.name = name
        self.sup = sup
        self.ifaces = ifaces
        self.note = note
        self.origin = origin
        self.members = []

    @property
    def package(self):
        return self.name.rsplit(".", 1)[0]

    @property
    def top(self):
        return self.name.split("$")[0]

    @property
    def simple(self):
        return self.name.rsplit(".", 1)[1].split("$")[-1]

    def ctors(self):
        return [m for m in self.members if m.kind == "ctor"]

    def methods(self):
        return [m for m in self.members if m.kind == "method"]


def split_note(line):
    i = line.find("   [")
    if i < 0:
        return line.rstrip(), ""
    return line[:i].rstrip(), line[i:].strip()


def split_list(text):
    return [t.strip() for t in text.split(",") if t.strip()]


def take_mods(tokens):
    mods = []
    while tokens and tokens[0] in MODIFIERS:
        mods.append(tokens.pop(0))
    return mods


def parse_member(body, note):
    kind, rest = body.split(None, 1)
    throws = []
    m = re.search(r"\)\s+throws\s+(.*)$", rest)
    if m:
        throws = split_list(m.group(1))
        rest = rest[:m.start() + 1]
    if kind == "field":
        value = None
        if " = " in rest:
            rest, value = rest.split(" = ", 1)
        tokens = rest.split()
        mods = take_mods(tokens)
        if len(tokens) != 2:
            raise ValueError("bad field line: " + body)
        return Member("field", mods, tokens[0], tokens[1], [], [], value, note)
    head, params = rest.split("(", 1)
    params = split_list(params[:params.rindex(")")])
    tokens = head.split()
    mods = take_mods(tokens)
    if kind == "ctor":
        if tokens:
            raise ValueError("bad ctor line: " + body)
        return Member("ctor", mods, "void", "<init>", params, throws, None, note)
    if kind == "method":
        if len(tokens) != 2:
            raise ValueError("bad method line: " + body)
        return Member("method", mods, tokens[0], tokens[1], params, throws, None, note)
    raise ValueError("unknown member kind: " + body)


def parse_listing(path, classes, origin):
    """Reads one listing into `classes` (name -> Cls, insertion-ordered)."""
    current = None
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            body, note = split_note(line)
            try:
                if line.startswith("  "):
                    body = body.strip()
                    if current is None:
                        raise ValueError("member outside a class")
                    if body.startswith("drop "):
                        _, kind, rest = body.split(None, 2)
                        name, params = (rest + "()").split("(", 1) if "(" not in rest else rest.split("(", 1)
                        params = split_list(params[:params.rindex(")")])
                        name = "<init>" if kind == "ctor" else name
                        key = (kind, name, tuple(params))
                        before = len(current.members)
                        current.members = [m for m in current.members if m.key() != key]
                        if len(current.members) == before:
                            raise ValueError("nothing to drop: " + body)
                        continue
                    member = parse_member(body, note)
                    if any(m.key() == member.key() for m in current.members):
                        raise ValueError("member listed twice (drop the first to replace it)")
                    current.members.append(member)
                    continue
                tokens = body.split()
                if tokens[0] == "undocumented":
                    current = None
                    continue
                if tokens[0] == "extend":
                    current = classes[tokens[1]]
                    continue
                kind = tokens.pop(0)
                if kind not in ("class", "interface"):
                    raise ValueError("unknown line")
                mods = take_mods(tokens)
                name = tokens.pop(0)
                sup, ifaces = None, []
                rest = " ".join(tokens)
                m = re.match(r"(?:extends (.*?))?\s*(?:implements (.*))?$", rest)
                if not m:
                    raise ValueError("bad class header")
                if kind == "interface":
                    ifaces = split_list(m.group(1) or "")
                else:
                    sup = (m.group(1) or "java.lang.Object").strip()
                    ifaces = split_list(m.group(2) or "")
                if name == "java.lang.Object":
                    sup = None
                current = Cls(kind, mods, name, sup, ifaces, note, origin)
                classes[name] = current
            except (ValueError, KeyError, IndexError) as e:
                sys.exit("%s:%d: %s: %s" % (path, lineno, e, line))
    return classes


# ---------------------------------------------------------------- selection

def midp10(classes):
    """MIDP 1.0 out of the MIDP 2.0 listing."""
    out = {}
    for name, c in classes.items():
        pkg = c.package
        if pkg.startswith("javax.microedition.media") or pkg in (
                "javax.microedition.lcdui.game", "javax.microedition.pki"):
            continue
        if "since MIDP 2.0" in c.note:
            continue
        c.members = [m for m in c.members if not m.note.startswith("[since MIDP 2.0")]
        out[name] = c
    return out


def only_packages(classes, packages):
    return {n: c for n, c in classes.items() if c.package in packages}


# ---------------------------------------------------------------- emission

def jtype(t):
    return t.replace("$", ".")


def default_value(t):
    if t == "boolean":
        return "false"
    if t in ("byte", "short", "int", "char"):
        return "0"
    if t == "long":
        return "0L"
    if t == "float":
        return "0.0f"
    if t == "double":
        return "0.0d"
    return "null"


def literal(t, value):
    v = value.strip()
    if t == "long" and not v.upper().endswith("L"):
        v += "L"
    if t == "float" and not v.lower().endswith("f"):
        v += "f"
    if t == "char" and re.fullmatch(r"-?\d+", v):
        v = "(char) " + v
    if t in ("byte", "short") and re.fullmatch(r"-?\d+", v):
        v = "(%s) %s" % (t, v)
    return v


class Emitter:
    def __init__(self, known, emitted):
        self.known = known        # every class the generator knows of
        self.emitted = emitted    # the classes of the tree being written
        self.miranda_memo = {}
        self.warnings = []
        self.notes = []

    # -- hierarchy helpers
    def cls(self, name):
        return self.known.get(name)

    def interface_closure(self, names, seen=None):
        seen = [] if seen is None else seen
        for n in names:
            if n in seen:
                continue
            seen.append(n)
            c = self.cls(n)
            if c is not None:
                self.interface_closure(c.ifaces, seen)
        return seen

    def chain(self, c):
        out = []
        while c is not None:
            out.append(c)
            c = self.cls(c.sup) if c.sup else None
        return out

    def declared(self, c):
        """Method (name, params) keys that the class or a superclass declares."""
        keys = set()
        for k in self.chain(c):
            for m in k.methods():
                keys.add((m.name, tuple(m.params)))
            for m in self.miranda(k):
                keys.add((m.name, tuple(m.params)))
        return keys

    def miranda(self, c):
        """Interface methods an abstract class leaves unimplemented."""
        if c.name in self.miranda_memo:
            return self.miranda_memo[c.name]
        self.miranda_memo[c.name] = []
        if c.kind != "class":
            return []
        own = set()
        for k in self.chain(c):
            for m in k.methods():
                own.add((m.name, tuple(m.params)))
        sup = self.cls(c.sup) if c.sup else None
        if sup is not None:
            own |= self.declared(sup)
        missing = []
        for iname in self.interface_closure(c.ifaces):
            i = self.cls(iname)
            if i is None:
                self.warnings.append("%s: interface %s unknown" % (c.name, iname))
                continue
            for m in i.methods():
                k = (m.name, tuple(m.params))
                if k in own:
                    continue
                own.add(k)
                missing.append(Member("method", ["public", "abstract"], m.type, m.name,
                                      m.params, m.throws, None, "from " + iname))
        if missing and "abstract" not in c.mods:
            # A concrete class has to implement them: give it plain bodies.
            self.notes.append("%s: implements %s" % (
                c.name, ", ".join(m.name for m in missing)))
            for m in missing:
                m.mods = ["public"]
        self.miranda_memo[c.name] = missing
        return missing

    def accessible_ctors(self, sup, sub):
        out = []
        for m in sup.ctors():
            if "private" in m.mods:
                if sup.top == sub.top:
                    out.append(m)
            elif "public" in m.mods or "protected" in m.mods:
                out.append(m)
            elif sup.package == sub.package:
                out.append(m)
        return out

    def super_call(self, c):
        if c.sup is None:
            return ""
        sup = self.cls(c.sup)
        if sup is None or not sup.ctors():
            return ""
        ctors = self.accessible_ctors(sup, c)
        if not ctors:
            self.warnings.append("%s: no accessible constructor in %s" % (c.name, sup.name))
            return ""
        if any(not m.params for m in ctors):
            return ""
        best = min(ctors, key=lambda m: (len(m.throws), len(m.params)))
        args = ", ".join("(%s) %s" % (jtype(p), default_value(p)) for p in best.params)
        return "super(%s);" % args

    # -- text
    def class_header(self, c, nested):
        mods = [m for m in c.mods if nested or m in ("public", "abstract", "final")]
        if c.kind == "interface":
            mods = [m for m in mods if m != "abstract"]
        if nested and "static" not in mods:
            mods.append("static")
        words = mods + [c.kind, c.simple]
        if c.kind == "class" and c.sup and c.sup != "java.lang.Object":
            words += ["extends", jtype(c.sup)]
        if c.ifaces:
            words += ["extends" if c.kind == "interface" else "implements",
                      ", ".join(jtype(i) for i in c.ifaces)]
        return " ".join(words)

    def field_text(self, c, m, counter):
        mods = list(m.mods)
        words = " ".join(mods + [jtype(m.type), m.name])
        if m.value is not None:
            return "%s = %s;" % (words, literal(m.type, m.value))
        final = "final" in mods or c.kind == "interface"
        if not final:
            return words + ";"
        static = "static" in mods or c.kind == "interface"
        if static and m.type in PRIMITIVES:
            # The documents give no value: number the constants of the class.
            counter[0] += 1
            if m.type == "boolean":
                return words + " = false;"
            return "%s = %s;" % (words, literal(m.type, str(counter[0])))
        return "%s = %s;" % (words, default_value(m.type))

    def params_text(self, m):
        return ", ".join("%s p%d" % (jtype(p), i) for i, p in enumerate(m.params))

    def throws_text(self, m):
        return " throws " + ", ".join(jtype(t) for t in m.throws) if m.throws else ""

    def method_text(self, c, m):
        mods = list(m.mods)
        head = "%s %s %s(%s)%s" % (" ".join(mods), jtype(m.type), m.name,
                                   self.params_text(m), self.throws_text(m))
        head = head.strip()
        if c.kind == "interface" or "abstract" in mods or "native" in mods:
            return head + ";"
        if m.type == "void":
            return head + " {\n}"
        return head + " {\n    return %s;\n}" % default_value(m.type)

    def ctor_text(self, c, m):
        head = " ".join(m.mods + ["%s(%s)%s" % (c.simple, self.params_text(m),
                                                 self.throws_text(m))])
        call = self.super_call(c)
        if call:
            return "%s {\n    %s\n}" % (head, call)
        return head + " {\n}"

    def class_text(self, c, indent, nested_of):
        pad = "    " * indent
        lines = [pad + self.class_header(c, indent > 0) + " {"]
        counter = [0]
        body = []
        members = list(c.members)
        if c.kind == "class" and not c.ctors():
            # No public or protected constructor is documented: the class
            # has a package-private one.
            members.insert(0, Member("ctor", [], "void", "<init>", [], [], None, ""))
        for m in members:
            if m.kind == "field":
                body.append(self.field_text(c, m, counter))
            elif m.kind == "ctor":
                body.append(self.ctor_text(c, m))
            else:
                body.append(self.method_text(c, m))
        for m in self.miranda(c):
            body.append(self.method_text(c, m))
        for b in body:
            lines.append("\n".join(pad + "    " + l if l else l for l in b.split("\n")))
        for inner in nested_of.get(c.name, []):
            lines.append("")
            lines.append(self.class_text(inner, indent + 1, nested_of))
        lines.append(pad + "}")
        return "\n".join(lines)

    def write_tree(self, root, header):
        """Writes the tree; returns {relative path: text}."""
        files = {}
        nested_of = {}
        tops = []
        for c in self.emitted.values():
            if "$" in c.name:
                nested_of.setdefault(c.name.rsplit("$", 1)[0], []).append(c)
            else:
                tops.append(c)
        for c in tops:
            path = os.path.join(*c.package.split(".")) + os.sep + c.simple + ".java"
            files[path] = "// %s\npackage %s;\n\n%s\n" % (
                header, c.package, self.class_text(c, 0, nested_of))
        for outer in nested_of:
            if outer not in self.emitted:
                self.warnings.append("nested class without outer class: " + outer)
        return files


def read_tree(root):
    files = {}
    for base, _, names in os.walk(root):
        for n in names:
            path = os.path.join(base, n)
            with open(path, encoding="utf-8") as f:
                files[os.path.relpath(path, root)] = f.read()
    return files


def write_files(root, files):
    if os.path.isdir(root):
        shutil.rmtree(root)
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def load(*files):
    classes = {}
    for f in files:
        parse_listing(f, classes, os.path.basename(f))
    return classes


P25_PROFILE = {"com.jblend.net", "com.kddi.io", "com.kddi.media", "com.kddi.system"}


def targets():
    """[(tree, classes written into it, classes it is compiled with)]."""
    api = lambda n: os.path.join(API, n)
    tool = lambda n: os.path.join(HERE, n)
    out = lambda n: os.path.join(LIBDIR, "java", n)

    cldc = load(api("cldc-1.0.txt"), tool("kddi_cldc_known.txt"))
    midp = midp10(load(api("midp-2.0.txt")))
    parse_listing(tool("kddi_midp.txt"), midp, "kddi_midp.txt")

    p25 = only_packages(load(api("kddi-2.5.txt")), P25_PROFILE)
    parse_listing(tool("kddi_common.txt"), p25, "kddi_common.txt")
    parse_listing(tool("kddi_p25.txt"), p25, "kddi_p25.txt")

    p30 = load(api("kddi-3.txt"))
    p25_all = load(api("kddi-2.5.txt"))
    for name in ("com.kddi.media.CMXPlayer", "com.kddi.media.CMXPlayer$CMXEventWatcher"):
        p30[name] = p25_all[name]
    parse_listing(tool("kddi_common.txt"), p30, "kddi_common.txt")
    parse_listing(tool("kddi_p30.txt"), p30, "kddi_p30.txt")

    out = []
    for tree, own in (("midp", midp), ("kddi25", p25), ("kddi30", p30)):
        known = dict(cldc)
        known.update(midp)
        if tree != "midp":
            known.update(own)
        out.append((tree, own, known))
    return out


HEADERS = {"midp": "MIDP 1.0 library stub shared by the KDDI targets",
           "kddi25": "KDDI Phase 2.5 library stub",
           "kddi30": "KDDI Phase 3 library stub"}


def main():
    out = lambda n: os.path.join(LIBDIR, "java", n)
    status = 0
    for tree, own, known in targets():
        header = HEADERS[tree]
        e = Emitter(known, own)
        files = e.write_tree(out(tree), header)
        if "--check" in sys.argv:
            if read_tree(out(tree)) != files:
                print("%s: the tree differs from the listings" % tree, file=sys.stderr)
                status = 1
        else:
            write_files(out(tree), files)
        for w in e.warnings + (e.notes if "-v" in sys.argv else []):
            print("%s: %s" % (tree, w), file=sys.stderr)
        status = status or (1 if e.warnings else 0)
        if "--check" not in sys.argv:
            print("%s: %d classes and interfaces" % (tree, len(own)))
    return status


if __name__ == "__main__":
    sys.exit(main())
