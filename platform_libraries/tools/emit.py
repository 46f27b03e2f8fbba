"""Completion of a library model and its output as Java stub sources."""
import copy
import os

from listing import Cls, Member

JAVA_ORDER = ["public", "protected", "private", "abstract", "static", "final", "transient",
              "volatile", "synchronized", "native", "strictfp"]
PRIMITIVES = {"boolean", "byte", "char", "short", "int", "long", "float", "double", "void"}
CHECKED_ROOTS = {"java.lang.Exception", "java.lang.Throwable"}
UNCHECKED_ROOTS = {"java.lang.RuntimeException", "java.lang.Error"}

# Stand-ins that the standard library keeps in its package "_".
UNDERSCORE_STAND_INS = {"com.nttdocomo.ui.MediaListener", "javax.microedition.io.Datagram"}


def order_mods(mods):
    return [m for m in JAVA_ORDER if m in mods]


def default_value(t):
    if t == "boolean":
        return "false"
    if t in PRIMITIVES:
        return "0"
    return "null"


def typed_default(t):
    if t == "boolean":
        return "false"
    if t in PRIMITIVES:
        return "(%s) 0" % t
    return "(%s) null" % t


def java_type(t):
    return t.replace("$", ".")


def literal(t, v):
    if t == "long" and not v.endswith(("L", "l")):
        return v + "L"
    if t == "float" and not v.endswith(("F", "f")):
        return v + "f"
    if t == "double" and not v.endswith(("D", "d")) and "." not in v and "E" not in v:
        return v + "d"
    if t == "char" and v.lstrip("-").isdigit():
        return "(char) " + v
    return v


class Library:
    def __init__(self, model, bases):
        self.own = dict(model)
        self.bases = bases
        self.warnings = []

    # -- lookups over this tree and the trees below it
    def get(self, name):
        if name in self.own:
            return self.own[name]
        for b in self.bases:
            if name in b:
                return b[name]
        return None

    def all_classes(self):
        seen = {}
        for b in reversed(self.bases):
            seen.update(b)
        seen.update(self.own)
        return seen

    def superclass_chain(self, c):
        out = []
        while c is not None and c.ext:
            c = self.get(c.ext)
            if c is not None:
                out.append(c)
        return out

    def interfaces_of(self, c):
        """All interfaces of a class or interface, transitively, each once, in discovery order."""
        out = []
        todo = list(c.impls)
        for s in self.superclass_chain(c):
            todo += s.impls
        while todo:
            n = todo.pop(0)
            if n in out:
                continue
            out.append(n)
            i = self.get(n)
            if i is None:
                self.warnings.append("unknown interface %s of %s" % (n, c.name))
                continue
            todo += i.impls
        return out

    def is_checked(self, name):
        c = self.get(name)
        while c is not None:
            if c.name in UNCHECKED_ROOTS:
                return False
            if c.name in CHECKED_ROOTS:
                return True
            c = self.get(c.ext) if c.ext else None
        return True

    # -- completion
    def open_interface_methods(self, c):
        """Interface methods that neither c nor a superclass declares, in interface order."""
        chain = [c] + self.superclass_chain(c)
        declared = {(m.name, tuple(m.params)) for k in chain for m in k.members
                    if m.kind == "method" and not m.is_static()}
        out = []
        for n in self.interfaces_of(c):
            i = self.get(n)
            if i is None:
                continue
            for m in i.members:
                key = (m.name, tuple(m.params))
                if m.kind == "method" and key not in declared:
                    declared.add(key)
                    out.append(m)
        return out

    def known_type(self, t):
        t = t.replace("[]", "")
        return t in PRIMITIVES or self.get(t) is not None

    def prune_dangling(self):
        """Drops members that name a class outside this library (a member whose marker is older
        than a type it uses); the type decides, as the phone could not have had such a member."""
        for c in self.own.values():
            keep = []
            for m in c.members:
                types = ([m.type] if m.type else []) + list(m.params) + list(m.throws)
                missing = [t for t in types if not self.known_type(t)]
                if missing:
                    self.warnings.append("%s: %s %s%s dropped, it names %s" % (
                        c.name, m.kind, m.name, tuple(m.params) if m.kind != "field" else "", ", ".join(missing)))
                else:
                    keep.append(m)
            c.members = keep

    def complete(self, stand_in_package=None, stand_ins=True):
        self.prune_dangling()
        for name in list(self.own):
            c = self.own[name]
            if c.is_interface():
                continue
            open_methods = self.open_interface_methods(c)
            for m in open_methods:
                r = copy.deepcopy(m)
                r.notes = "redeclared interface method"
                if "abstract" in c.mods:
                    r.mods = ["public", "abstract"]
                else:
                    r.mods = ["public"]
                    self.warnings.append("%s: implementation of %s%s added" % (c.name, m.name, tuple(m.params)))
                c.members.append(r)
            if not any(m.kind == "ctor" for m in c.members):
                # The class has no public or protected constructor: give it one of package access,
                # so that the compiler adds no public default constructor.
                c.members.insert(0, Member("ctor", [], None, "<init>", [], [], None, "package constructor"))
        if stand_ins:
            self.add_stand_ins(stand_in_package)

    def implementors(self):
        out = set()
        for c in self.all_classes().values():
            if not c.is_interface():
                out.update(self.interfaces_of(c))
        return out

    def add_stand_ins(self, underscore):
        """One abstract stand-in class under each public interface that no library class implements.

        The most derived interfaces come first, so a stand-in under an interface also covers
        the interfaces it extends."""
        while True:
            covered = self.implementors()
            everything = self.all_classes()
            open_ifs = [n for n, i in sorted(everything.items())
                        if i.is_interface() and "public" in i.mods and n not in covered]
            if not open_ifs:
                return
            extended = set()
            for n in open_ifs:
                extended.update(x for x in self.interfaces_of(everything[n]))
            for name in [n for n in open_ifs if n not in extended]:
                self.add_stand_in(everything[name], underscore)

    def add_stand_in(self, i, underscore):
        name = i.name
        if underscore and name in UNDERSCORE_STAND_INS:
            sname = underscore + "." + i.simple
        else:
            sname = "%s.%sImpl" % (i.package, i.simple)
        s = Cls("class", ["abstract"], sname, "java.lang.Object", [name], "stand-in")
        s.members.append(Member("ctor", [], None, "<init>", [], [], None, "stand-in constructor"))
        for m in self.open_interface_methods(s):
            r = copy.deepcopy(m)
            r.mods = ["public", "abstract"]
            s.members.append(r)
        self.own[sname] = s
        self.warnings.append("stand-in %s for %s" % (sname, name))

    # -- output
    def super_call(self, c):
        if not c.ext or c.ext == "java.lang.Object":
            return "", []
        s = self.get(c.ext)
        if s is None:
            self.warnings.append("unknown superclass %s of %s" % (c.ext, c.name))
            return "", []
        ctors = [m for m in s.members if m.kind == "ctor" and self.accessible(m, s, c)]
        if not ctors:
            self.warnings.append("%s: no accessible constructor in %s" % (c.name, s.name))
            return "", []
        for m in ctors:
            if not m.params:
                return "", m.throws
        m = ctors[0]
        return "super(%s);" % ", ".join(typed_default(java_type(p)) for p in m.params), m.throws

    @staticmethod
    def accessible(m, owner, user):
        if "private" in m.mods:
            return False
        if "public" in m.mods or "protected" in m.mods:
            return True
        return owner.package == user.package

    def source(self, c):
        lines = []
        if c.package:
            lines.append("package %s;" % c.package)
            lines.append("")
        head = " ".join(order_mods([m for m in c.mods if m not in ("static",)]) +
                        ["interface" if c.is_interface() else "class", c.simple])
        if c.is_interface():
            if c.impls:
                head += " extends " + ", ".join(map(java_type, c.impls))
        else:
            if c.ext and c.name != "java.lang.Object":
                head += " extends " + java_type(c.ext)
            if c.impls:
                head += " implements " + ", ".join(map(java_type, c.impls))
        lines.append(head + " {")
        fields = [m for m in c.members if m.kind == "field"]
        ctors = [m for m in c.members if m.kind == "ctor"]
        methods = [m for m in c.members if m.kind == "method"]
        for f in fields:
            lines.append("    " + self.field_source(c, f))
        if c.clinit:
            lines.append("    static {")
            lines.append("        new java.lang.Object();")
            lines.append("    }")
        for m in ctors:
            lines.append("    " + self.ctor_source(c, m))
        for m in methods:
            lines.append("    " + self.method_source(c, m))
        lines.append("}")
        return "\n".join(lines) + "\n"

    def field_source(self, c, f):
        t = java_type(f.type)
        text = " ".join(order_mods(f.mods) + [t, f.name])
        if f.value is not None:
            text += " = " + literal(f.type, f.value)
        elif "final" in f.mods or c.is_interface():
            text += " = " + default_value(f.type)
        return text + ";"

    @staticmethod
    def throws_source(m):
        return " throws " + ", ".join(map(java_type, m.throws)) if m.throws else ""

    def ctor_source(self, c, m):
        params = ", ".join("%s a%d" % (java_type(p), i) for i, p in enumerate(m.params))
        call, thrown = self.super_call(c)
        missing = [e for e in thrown if self.is_checked(e) and e not in m.throws]
        if missing:
            self.warnings.append("%s: super constructor throws %s" % (c.name, missing))
        text = " ".join(order_mods(m.mods) + ["%s(%s)%s" % (c.simple, params, self.throws_source(m))])
        return text + " {" + (" " + call + " " if call else " ") + "}"

    def method_source(self, c, m):
        params = ", ".join("%s a%d" % (java_type(p), i) for i, p in enumerate(m.params))
        mods = list(m.mods)
        text = " ".join(order_mods(mods) + [java_type(m.type), "%s(%s)%s" % (m.name, params, self.throws_source(m))])
        if c.is_interface() or "abstract" in mods or "native" in mods:
            return text + ";"
        if m.type == "void":
            return text + " { }"
        return text + " { return %s; }" % default_value(m.type)


def write_tree(lib, out):
    n = 0
    for name, c in lib.own.items():
        path = os.path.join(out, *name.split(".")) + ".java"
        if "$" in name:
            lib.warnings.append("nested class %s left out" % name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(lib.source(c))
        n += 1
    return n
