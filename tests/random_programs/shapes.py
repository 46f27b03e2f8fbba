"""The later shapes of the random programs (generate.py mixes them into every program).

They draw from a random stream of their own, so the rest of a seed's program is the one the
seed gave before they existed; their lines come on top:

- methods of one name and descriptor (a, b, c: the names the name shortener gives, and sm)
  spread over classes of one field shape, static in some lines of descent and instance in
  others, so that merged classes meet them twice;
- inner classes that read and write private members of their outer class (and nested classes
  that do so with Main's), which the compiler reaches through access methods;
- application exception classes thrown from application code and named in catch clauses,
  rethrown and caught again, one of them never thrown;
- interface constants, compile-time ones and ones an interface initializer computes;
- arrays of interfaces and two-dimensional arrays of application classes: stored, loaded,
  tested with instanceof and cast;
- superclasses (some abstract) overriding equals, hashCode and toString beside classes of the
  same fields that keep Object's, their objects used as Hashtable keys and compared;
- families whose equals, hashCode, toString and run only the platform calls: a superclass (some
  abstract; some Runnable, some Thread) declares them with a type test or a getClass()
  comparison on the argument or on this, subclasses that add no field (constructors with and
  without arguments, some nested in Main, some two levels down) inherit them and a few
  override them with a narrower test; the application only hands the objects to Hashtable
  (put, get, containsKey, remove), Vector (indexOf, contains, lastIndexOf, removeElement),
  StringBuffer.append(Object), String.valueOf(Object) and Thread.start, and prints what
  those answer. These come from a stream of their own again (plan_platform), after the others.

What they print never depends on an identity hash code or on Object's toString.
"""
import random
from collections import OrderedDict

SHARED = ["a", "b", "c", "sm"]
PLATFORM_SIGS = [[], ["int"], ["String"], ["int", "String"]]


def _conv(src, dst, e):
    """The expression e of type src as one of type dst."""
    return {("int", "int"): e, ("int", "String"): '"" + %s' % e, ("int", "boolean"): "%s > 0" % e,
            ("String", "int"): "%s.length()" % e, ("String", "String"): e,
            ("String", "boolean"): "%s.length() > 1" % e}[(src, dst)]


def _init_of(t, p):
    """An expression of type t made from the int p."""
    return {"int": p, "String": '"" + %s' % p, "boolean": "%s > 0" % p}[t]


class Shapes:
    # ------------------------------------------------------------ plan
    def plan_shapes(self):
        """Decides the later shapes; runs after build(), before anything is written."""
        Cls = self.cls_type
        r = self.r2 = random.Random(self.seed * 1000003 + 7)
        self.use = {k: r.random() < p for k, p in (("shared", 0.85), ("private", 0.6), ("catch", 0.55),
                                                  ("konst", 0.55), ("arrays", 0.6), ("keys", 0.65))}
        self.takes_int = {"a": True, "b": False, "c": r.random() < 0.5, "sm": True}
        self.modes = {}
        self.main_extra = []
        self.fam = []

        def fam_class(name, sup=None, fields=None, kind="top"):
            c = Cls(name)
            c.kind = kind
            c.sup = sup
            c.fields = fields if fields is not None else []
            c.ctors = [sup.ctors[0]] if sup else [["int"]]
            c.eq = c.hc = None
            c.ts = False
            c.role = None
            self.fam.append(c)
            return c

        # Field-shaped classes that keep Object's equals, hashCode and toString; some with
        # short field names, a few with no field at all.
        self.plain = []
        for k in range(r.randint(2, 3) if (self.use["keys"] or self.use["shared"]) else 0):
            if r.random() < 0.15:
                fields = []
            else:
                names = ["a", "b", "c"] if r.random() < 0.4 else ["f%d" % j for j in range(len(self.shape))]
                fields = list(zip(self.shape, names))
            c = fam_class("P%d" % k, fields=fields)
            c.role = "plain"
            # Bare: fields and a constructor only, nothing the merger must keep apart from
            # the methods a class it joins inherits.
            c.bare = r.random() < 0.5
            self.plain.append(c)
        # Superclasses overriding equals/hashCode/toString, subclasses that inherit them (one
        # may be nested in Main).
        self.overriders = []
        if self.use["keys"]:
            for k in range(r.randint(1, 2)):
                fields = [(t, "f%d" % j) for j, t in enumerate(self.shape)] if r.random() < 0.85 else [("int", "w")]
                a = fam_class("A%d" % k, fields=fields)
                a.role = "over"
                a.abstract = r.random() < 0.5
                if r.random() < 0.3:
                    a.ctors = [["int", "String"]]
                a.eq = r.choice(["true", "class", "fields", "none"])
                a.hc = {"true": "const", "class": "const", "fields": r.choice(["const", "fields"]),
                        "none": r.choice([None, "fields"])}[a.eq]
                a.ts = r.random() < 0.6
                subs = []
                for j in range(r.randint(1, 2)):
                    nested = r.random() < 0.3
                    b = fam_class(("Main.B%d%d" if nested else "B%d%d") % (k, j), sup=a,
                                  kind="nested" if nested else "top")
                    b.role = "over"
                    subs.append(b)
                if r.random() < 0.25:
                    # The override sits in a subclass only: its siblings keep Object's.
                    holder = r.choice(subs)
                    holder.eq, holder.hc, holder.ts = a.eq, a.hc, a.ts
                    a.eq, a.hc, a.ts = "none", None, False
                self.overriders.append(a)
        # Outer classes with private members and an inner class that uses them.
        self.outers = []
        if self.use["private"]:
            for k in range(r.randint(1, 2)):
                sup = self.outers[-1] if self.outers and r.random() < 0.4 else None
                fields = [] if sup else [(t, "f%d" % j) for j, t in enumerate(self.shape)]
                o = fam_class("O%d" % k, sup=sup, fields=fields)
                o.role = "outer"
                o.k = k
                o.anon_iface = r.choice(self.ifaces) if r.random() < 0.5 else None
                self.outers.append(o)
        # Exception classes: thrown by Main.raise and by the plain classes, caught by name.
        self.xs = []
        if self.use["catch"]:
            for k in range(r.randint(1, 2)):
                base = r.choice(self.xs) if self.xs and r.random() < 0.5 else None
                self.xs.append(("X%d" % k, base, None if base else r.choice(["RuntimeException", "Exception"])))
            self.x_never = "X%d" % len(self.xs) if r.random() < 0.5 else None
        # Interface constants.
        self.konsts = {}
        if self.use["konst"]:
            for i in self.ifaces:
                ks = []
                ks.append(("int", "KA%d" % i.k, str(r.randint(-5, 300)), "%s"))
                if r.random() < 0.6:
                    ks.append(("String", "KS%d" % i.k, '"k%d"' % r.randint(0, 9), "%s"))
                ks.append(("int", "KN%d" % i.k, "Main.nine(%d)" % r.randint(0, 9), "%s"))
                if r.random() < 0.6:
                    ks.append(("Integer", "KB%d" % i.k, "new Integer(%d)" % r.randint(0, 99), "%s.intValue()"))
                if r.random() < 0.6:
                    ks.append(("int[]", "KT%d" % i.k, "{ %d, %d }" % (r.randint(0, 9), r.randint(0, 9)), "%s[1]"))
                if r.random() < 0.5:
                    ks.append(("String", "KX%d" % i.k, '"x" + Integer.toString(%d)' % r.randint(0, 99), "%s"))
                dressed = [p for p in self.plain if not p.bare]
                if dressed and r.random() < 0.5:
                    p = r.choice(dressed)
                    ks.append((p.name, "KO%d" % i.k, "new %s(%d)" % (p.name, r.randint(0, 9)), "%s.sum()"))
                self.konsts[i.name] = ks

        # Methods of one name and descriptor, planned along each line of descent.
        if self.use["shared"]:
            for c in self.classes + self.holder_shadows() + self.fam:
                if getattr(c, "bare", False) or getattr(c, "role", None) == "over" and c.sup is None and r.random() < 0.5:
                    c.shared = []
                    continue
                root = c.ancestors()[-1].name
                if root not in self.modes:
                    self.modes[root] = {n: ("static" if r.random() < (0.8 if n == "sm" else 0.4) else "inst")
                                        for n in SHARED}
                c.shared = []
                p = 0.45 if c.sup is None else 0.2
                for n in SHARED:
                    m = self.modes[root][n]
                    if m == "static" and c.kind == "inner":
                        continue
                    if r.random() < p:
                        c.shared.append((n, m, r.randint(1, 9), r.randint(0, 50)))

    def holder_shadows(self):
        """The holders as classes of the model, made once."""
        if getattr(self, "_hs", None) is None:
            Cls = self.cls_type
            by = {}
            self._hs = []
            for name, sup, clinit in self.holders:
                c = Cls(name)
                c.sup = by[sup[0]] if sup else None
                c.fields = [] if sup else [(t, "f%d" % j) for j, t in enumerate(self.shape)]
                c.role = "holder"
                c.clinit = clinit
                by[name] = c
                self._hs.append(c)
        return self._hs

    # ------------------------------------------------------------ methods of one name
    def visible_shared(self, c):
        """name -> (mode, declaring class) of the shared methods objects of c have."""
        out = {}
        for a in c.ancestors():
            for n, m, _, _ in getattr(a, "shared", []):
                if n not in out:
                    out[n] = (m, a)
        return out

    def shared_lines(self, c, ind):
        L = []
        vis_sup = self.visible_shared(c.sup) if c.sup else {}
        own = self.visible_shared(c)
        # Inner classes name the class: an enclosing class of the same method would make an
        # unqualified call ambiguous.
        statics_int = [(d.name + "." + n) if c.kind == "inner" else n
                       for n, (m, d) in sorted(own.items()) if m == "static" and self.takes_int[n]]
        for n, m, k, v in getattr(c, "shared", []):
            if m == "static":
                if self.takes_int[n]:
                    L.append("%sstatic int %s(int x) { return x * %d + %d; }" % (ind, n, k, v))
                else:
                    L.append("%sstatic int %s() { return %d; }" % (ind, n, v))
                continue
            e = "%d + %s" % (v, self.int_of_fields(c))
            if self.takes_int[n]:
                e = "x * %d + " % k + e
                if statics_int and self.r2.random() < 0.6:
                    e += " + %s(x)" % self.r2.choice(statics_int)
            elif statics_int and self.r2.random() < 0.4:
                e += " + %s(%d)" % (self.r2.choice(statics_int), k)
            if n in vis_sup and vis_sup[n][0] == "inst" and self.r2.random() < 0.5:
                e += " + super.%s(%s)" % (n, "x" if self.takes_int[n] else "")
            L.append("%sint %s(%s) { return %s; }" % (ind, n, "int x" if self.takes_int[n] else "", e))
        return L

    def shared_call(self, c, n, mode, obj=None):
        arg = str(self.r2.randint(0, 9)) if self.takes_int[n] else ""
        if mode == "static":
            return "%s.%s(%s)" % (c.name, n, arg)
        return "%s.%s(%s)" % (obj, n, arg)

    # ------------------------------------------------------------ hooks into the classes
    def class_extra(self, c, ind):
        """Lines the later shapes add to a class of the model (C, nested or inner class)."""
        r = self.r2
        L = self.shared_lines(c, ind)
        if self.use["private"]:
            for inner in c.inners:
                L.append("%sprivate int pv%s = %d;" % (ind, inner.simple, r.randint(0, 9)))
                L.append("%sprivate int pm%s(int x) { return x * %d + pv%s; }" % (ind, inner.simple, r.randint(1, 5), inner.simple))
            if c.kind == "inner":
                o = c.outer.simple
                L.append("%sint peek(int x) { %s.this.pv%s += x; return %s.this.pm%s(x) + %s.this.pv%s; }"
                         % (ind, o, c.simple, o, c.simple, o, c.simple))
            if c.kind == "nested":
                L.append("%sint viaMain(int x) { Main.hidden += x; return Main.hid(x) + Main.hidden; }" % ind)
        if self.konsts and c.ifaces:
            parts = []
            for i in c.ifaces:
                for t, n, _, show in self.konsts[i.name]:
                    if t in ("int",):
                        parts.append(n)
                    elif t == "int[]":
                        parts.append(n + ".length")
            if parts:
                L.append("%sint konst() { return %s; }" % (ind, " + ".join(parts)))
        return L

    def holder_calls(self):
        """Lines of Main.holders() that call the holders' methods of one name (holders run last)."""
        L = []
        hs = self.holder_shadows()
        for c in hs:
            for n, (m, _) in sorted(self.visible_shared(c).items()):
                if self.r2.random() < 0.6:
                    continue
                if m == "static":
                    e = self.shared_call(c, n, m)
                else:
                    s = self.r2.choice([h for h in hs if h.is_sub(c)])
                    o = "new %s(%d)" % (s.name, self.r2.randint(0, 9))
                    e = self.shared_call(c, n, m, o if s is c else "((%s) %s)" % (c.name, o))
                L.append('        System.out.println("%s " + %s);' % (c.name.lower() + n, e))
        return L

    def holder_extra(self, name):
        c = [h for h in self.holder_shadows() if h.name == name][0]
        return " ".join(self.shared_lines(c, ""))

    def fam_text(self, c, ind=""):
        """The declaration of a class of the later families."""
        r = self.r2
        mods = ("static " if c.kind == "nested" else "") + ("abstract " if c.abstract else "")
        head = "%s%sclass %s" % (ind, mods, c.simple) + (" extends " + c.sup.name if c.sup else "")
        if c.role == "plain" and not c.bare and self.xs and r.random() < 0.6:
            c.risky = True
        L = [head + " {"]
        i2 = ind + "    "
        for t, n in c.fields:
            init = {"int": str(r.randint(0, 9)), "String": '"s%d"' % r.randint(0, 9),
                    "boolean": r.choice(["true", "false"])}[t]
            L.append("%s%s %s = %s;" % (i2, t, n, init))
        sig = c.ctors[0]
        params = ", ".join("%s p%d" % (t, j) for j, t in enumerate(sig))
        if c.sup:
            body = "super(%s);" % ", ".join(["p0 + %d" % r.randint(0, 3)] + ['"cc"'] * (len(sig) - 1))
        else:
            body = " ".join("this.%s = %s;" % (n, _init_of(t, "p0")) for t, n in c.fields[:1])
        L.append("%s%s(%s) { %s }" % (i2, c.simple, params, body))
        if c.sup is None and not getattr(c, "bare", False):
            L.append("%sint sum() { return %s; }" % (i2, self.int_of_fields(c)))
        if c.role == "outer":
            L += self.outer_lines(c, i2)
        if getattr(c, "risky", False):
            x = r.choice(self.xs)[0]
            L.append("%sint risky(int n) throws Exception { if (n > %d) throw new %s(n); return n + sum(); }"
                     % (i2, r.randint(0, 3), x))
        if c.eq and c.eq != "none":
            root = c.ancestors()[-1]
            cmp = " && ".join(("o2.%s == this.%s" % (n, n)) if t != "String" else ("o2.%s.equals(this.%s)" % (n, n))
                              for t, n in root.fields) or "true"
            body = {"true": "return true;",
                    "class": "return o != null && o.getClass() == getClass();",
                    "fields": "if (!(o instanceof %s)) return false; %s o2 = (%s) o; return %s;"
                              % (root.name, root.name, root.name, cmp)}[c.eq]
            L.append("%spublic boolean equals(Object o) { %s }" % (i2, body))
        if c.hc:
            L.append("%spublic int hashCode() { return %s; }"
                     % (i2, str(r.randint(1, 99)) if c.hc == "const" else "7 + " + self.int_of_fields(c)))
        if c.ts:
            L.append('%spublic String toString() { return "%s:" + %s; }' % (i2, c.simple, self.int_of_fields(c)))
        L += self.shared_lines(c, i2)
        L.append(ind + "}")
        return L

    def outer_lines(self, c, ind):
        r = self.r2
        k = c.k
        L = ["%sprivate int pv%d = %d;" % (ind, k, r.randint(0, 9)),
             "%sprivate static int ps%d = %d;" % (ind, k, r.randint(0, 9)),
             "%sprivate int pm%d(int x) { return x * %d + pv%d; }" % (ind, k, r.randint(1, 5), k),
             "%sprivate static int psm%d(int x) { return x + %d; }" % (ind, k, r.randint(0, 9))]
        fs = self.int_of_fields(c)
        L.append("%sclass In%d { private int z = %d; int peek(int x) { pv%d += x; ps%d++; "
                 "return pv%d + pm%d(x) + psm%d(x) + ps%d + z + %s; } }"
                 % (ind, k, r.randint(0, 9), k, k, k, k, k, k, fs.replace("this.", "")))
        sup = "super.probe(x) + " if c.sup and r.random() < 0.5 else ""
        L.append("%sint probe(int x) { In%d i = new In%d(); int r = %si.peek(x) + i.z; i.z = r %% 7; "
                 "return r + i.peek(1) + i.z; }" % (ind, k, k, sup))
        if c.anon_iface:
            i = c.anon_iface
            ms = " ".join("public int op%d(int v) { return v + pv%d + pm%d(x) + ps%d; }" % (j.k, k, k, k)
                          for j in i.closure())
            L.append("%sint anon(final int x) { %s q = new %s() { %s }; return q.op%d(x); }"
                     % (ind, i.name, i.name, ms, i.k))
        return L

    # ------------------------------------------------------------ top-level text
    def iface_extra(self, i):
        return " ".join("%s %s = %s;" % (t, n, e) for t, n, e, _ in self.konsts.get(i.name, []))

    def top_text(self):
        """Classes of the later families declared at the top level."""
        L = []
        for name, base, root in self.xs:
            if base is None:
                L.append("class %s extends %s { int code; %s(int c) { code = c; } }" % (name, root, name))
            else:
                L.append("class %s extends %s { %s(int c) { super(c + 1); } }" % (name, base[0], name))
        if self.xs and self.x_never:
            L.append("class %s extends RuntimeException { int code; %s(int c) { code = c; } }"
                     % (self.x_never, self.x_never))
        for c in self.fam:
            if c.kind == "top":
                L += self.fam_text(c)
        return L

    def main_members(self):
        """Members of Main the later shapes need, written before the test methods."""
        r = self.r2
        L = ["    private static int hidden = %d;" % r.randint(0, 9),
             "    private static int hid(int x) { return x * %d + hidden; }" % r.randint(1, 5),
             "    static int nine(int x) { return x * 9; }"]
        if self.xs:
            L.append("    static int raise(int n, int code) throws Exception {")
            for j, (name, _, _) in enumerate(self.xs):
                L.append("        if (n == %d) throw new %s(code);" % (j, name))
            L.append("        return code;")
            L.append("    }")
        for c in self.fam:
            if c.kind == "nested":
                L += self.fam_text(c, "    ")
        return L

    # ------------------------------------------------------------ test methods
    def later_snippets(self):
        """(kind, lines) of the test methods of the later shapes; drawn from the later stream."""
        saved = self.r
        self.r = self.r2
        try:
            kinds = []
            for kind in ("shared", "private", "catch", "konst", "arrays", "keys"):
                if self.use[kind]:
                    kinds += [kind] * (2 if self.r2.random() < 0.15 else 1)
            self.r2.shuffle(kinds)
            out = []
            for kind in kinds:
                body = getattr(self, "u_" + kind)(len(out))
                if body:
                    out.append((kind, body))
            return out
        finally:
            self.r = saved

    def uout(self, k, expr):
        return 'System.out.println("u%d " + %s);' % (k, expr)

    def fam_obj(self, c):
        """An expression of static type c for a class of the later families, or None."""
        subs = [s for s in self.fam if s.is_sub(c) and not s.abstract]
        if not subs:
            return None
        s = self.r2.choice(subs)
        e = "new %s(%s)" % (s.name, self.args_for(s.ctors[0]))
        return e if s is c else "((%s) %s)" % (c.name, e)

    def any_obj(self, c):
        if c in self.fam:
            return self.fam_obj(c)
        return self.obj_of(c)

    def value_of(self, c, e):
        """An int expression from an object e of static type c."""
        if c in self.fam:
            if getattr(c.ancestors()[-1], "bare", False):
                return "(%s)" % self.int_of_fields(c, e)
            return "%s.sum()" % e
        return "%s.calc(%d)" % (e, self.r2.randint(0, 5))

    def u_shared(self, k):
        r = self.r2
        cands = []
        for c in self.classes + self.fam:
            for n, (m, _) in sorted(self.visible_shared(c).items()):
                cands.append((c, n, m))
        if not cands:
            return None
        L = []
        for j, (c, n, m) in enumerate(r.sample(cands, min(len(cands), r.randint(3, 6)))):
            if m == "static":
                L.append(self.uout(k, self.shared_call(c, n, m)))
            else:
                o = self.any_obj(c)
                if o:
                    L.append("%s s%d = %s;" % (c.name, j, o))
                    L.append(self.uout(k, self.shared_call(c, n, m, "s%d" % j)))
        return L

    def u_private(self, k):
        r = self.r2
        L = []
        for j, o in enumerate(self.outers):
            e = self.fam_obj(o)
            if e:
                L.append("%s o%d = %s;" % (o.name, j, e))
                L.append(self.uout(k, 'o%d.probe(%d) + "," + o%d.probe(%d)' % (j, r.randint(0, 9), j, r.randint(0, 9))))
                if any(a.anon_iface for a in o.ancestors()):
                    L.append(self.uout(k, "o%d.anon(%d)" % (j, r.randint(0, 9))))
        for j, c in enumerate(c for c in self.classes if c.kind == "inner" and c.instantiated):
            L.append("%s q%d = %s;" % (c.name, j, self.new_expr(c)))
            L.append(self.uout(k, 'q%d.peek(%d) + "," + q%d.peek(%d)' % (j, r.randint(0, 9), j, r.randint(0, 9))))
        nested = [c for c in self.classes if c.kind == "nested"]
        for j, c in enumerate(nested):
            e = self.obj_of(c)
            if e:
                L.append(self.uout(k, "%s.viaMain(%d)" % (e, r.randint(0, 9))))
        return L

    def u_catch(self, k):
        r = self.r2
        order = sorted(self.xs, key=lambda x: -self.x_depth(x[0]))

        def catches(var):
            C = []
            for name, _, _ in order:
                if r.random() < 0.75:
                    # instanceof only towards a related class: the compiler refuses the others.
                    rel = [x for x, _, _ in self.xs if self.x_related(x, name)]
                    test = " + \",\" + (%s instanceof %s)" % (var, r.choice(rel))
                    C.append("catch (%s %s) { %s }" % (name, var, self.uout(k, '"%s " + %s.code%s' % (name.lower(), var, test))))
            if self.x_never and r.random() < 0.7:
                C.append("catch (%s %s) { %s }" % (self.x_never, var, self.uout(k, '"never"')))
            if r.random() < 0.5:
                C.append("catch (RuntimeException %s) { %s }" % (var, self.uout(k, '"rt"')))
            C.append("catch (Exception %s) { %s }" % (var, self.uout(k, '"ex"')))
            return " ".join(C)

        n = len(self.xs) + 1
        code = r.randint(0, 9)
        L = ["for (int i = 0; i < %d; i++) {" % n,
             "    try { %s } %s finally { %s }"
             % (self.uout(k, '"raise " + Main.raise(i, %d)' % code), catches("e"), self.uout(k, '"fin " + i'))]
        L.append("}")
        # Caught, then thrown again as another application exception.
        a, b = r.choice(self.xs)[0], r.choice(self.xs)[0]
        L.append("try { try { Main.raise(%d, %d); } catch (%s e) { throw new %s(e.code + 10); } } %s"
                 % (r.randrange(len(self.xs)), code, a, b, catches("e2")))
        risky = [c for c in self.plain if getattr(c, "risky", False)]
        if risky:
            c = r.choice(risky)
            L.append("for (int i = 0; i < 6; i++) { try { %s } %s }"
                     % (self.uout(k, '"risky " + new %s(%d).risky(i)' % (c.name, r.randint(0, 9))), catches("e3")))
        return L

    def x_chain(self, name):
        for n, base, _ in self.xs:
            if n == name:
                return [n] + (self.x_chain(base[0]) if base else [])
        return []

    def x_related(self, a, b):
        return a in self.x_chain(b) or b in self.x_chain(a)

    def x_depth(self, name):
        for n, base, _ in self.xs:
            if n == name:
                return 0 if base is None else 1 + self.x_depth(base[0])
        return 0

    def u_konst(self, k):
        r = self.r2
        L = []
        for i in self.ifaces:
            ks = self.konsts[i.name]
            # Through the interface, a subinterface, or a class that implements it.
            via = [i.name] + [j.name for j in self.ifaces if i in j.closure() and j is not i]
            via += [c.name for c in self.classes if i in c.iface_closure()]
            parts = [show % ("%s.%s" % (r.choice(via), n)) for _, n, _, show in ks]
            L.append(self.uout(k, ' + "," + '.join(parts)))
        users = [c for c in self.classes if any(a.ifaces for a in c.ancestors())]
        for c in r.sample(users, min(2, len(users))):
            o = self.obj_of(c)
            if o and any(i.name in self.konsts for a in c.ancestors() for i in a.ifaces):
                L.append(self.uout(k, "%s.konst()" % o))
        return L

    def u_arrays(self, k):
        r = self.r2
        L = []
        i = r.choice(self.ifaces)
        impl = [c for c in self.classes if i in c.iface_closure() and not c.abstract and c.instantiated]
        n = r.randint(2, 4)
        fld = "ipool%d" % k
        self.main_extra.append("    static %s[] %s;" % (i.name, fld))
        L.append("%s[] ia = new %s[%d];" % (i.name, i.name, n))
        for j in range(n):
            if impl and r.random() < 0.7:
                L.append("ia[%d] = %s;" % (j, self.new_expr(r.choice(impl))))
            elif r.random() < 0.5:
                ms = " ".join("public int op%d(int v) { return v * %d; }" % (x.k, r.randint(1, 9)) for x in i.closure())
                L.append("ia[%d] = new %s() { %s };" % (j, i.name, ms))
        L.append("%s = ia;" % fld)
        L.append("int s = 0; for (int j = 0; j < %s.length; j++) if (%s[j] != null) s += %s[j].op%d(j);" % (fld, fld, fld, i.k))
        other = r.choice(self.ifaces)
        L.append("Object io = %s;" % fld)
        L.append(self.uout(k, 's + "," + (io instanceof %s[]) + "," + (io instanceof %s[]) + "," + (io instanceof Object[]) + "," + ((%s[]) io).length'
                          % (i.name, other.name, i.name)))
        p = self.pick_obj()
        if p:
            L.append("try { Object[] oa = ia; oa[0] = %s; %s } catch (ArrayStoreException e) { %s }"
                     % (p[0], self.uout(k, '"istore " + (oa[0] instanceof %s)' % i.name), self.uout(k, '"iase"')))
        # Two dimensions.
        grid = [c for c in self.classes + self.fam
                if (c in self.fam and self.fam_obj(c)) or (c not in self.fam and self.concrete_subs(c))]
        if not grid:
            return L
        c = r.choice(grid)
        subs = [s for s in (self.fam if c in self.fam else self.classes)
                if s.is_sub(c) and s is not c and s.kind != "inner"]
        gf = "grid%d" % k
        self.main_extra.append("    static %s[][] %s;" % (c.name, gf))
        self.main_extra.append("    static int gsum%d(%s[][] g) { int s = 0; for (int i = 0; i < g.length; i++) "
                               "for (int j = 0; j < g[i].length; j++) if (g[i][j] != null) s += %s; return s; }"
                               % (k, c.name, self.value_of(c, "g[i][j]")))
        L.append("%s[][] g = new %s[2][%d];" % (c.name, c.name, r.randint(1, 3)))
        L.append("g[0][0] = %s;" % self.any_obj(c))
        if subs and r.random() < 0.6:
            s = r.choice(subs)
            L.append("g[1] = new %s[2];" % s.name)
            e = self.any_obj(s)
            if e:
                L.append("g[1][1] = %s;" % e)
            L.append("try { Object[] row = g[1]; row[0] = %s; %s } catch (ArrayStoreException e) { %s }"
                     % (self.any_obj(c), self.uout(k, '"gstore"'), self.uout(k, '"gase"')))
        else:
            s = c
        L.append("%s = g;" % gf)
        L.append("Object go = %s;" % gf)
        L.append(self.uout(k, 'gsum%d(%s) + "," + (go instanceof %s[][]) + "," + (go instanceof %s[][]) + "," + (go instanceof Object[][])'
                          ' + "," + (g[1] instanceof %s[]) + "," + ((%s[][]) go)[1].length'
                          % (k, gf, c.name, s.name, s.name, c.name)))
        L.append("%s[][] lit = { { %s }, { } };" % (c.name, self.any_obj(c)))
        L.append(self.uout(k, "%s + \",\" + lit[1].length" % self.value_of(c, "lit[0][0]")))
        L.append("%s[][] half = new %s[%d][];" % (c.name, c.name, r.randint(1, 3)))
        L.append(self.uout(k, '(half[0] == null) + "," + half.length'))
        return L

    def u_keys(self, k):
        r = self.r2
        over = [c for c in self.fam if c.role == "over" and not c.abstract]
        if not over or not self.plain:
            return None
        pool = over + self.plain
        L = ["Object[] ks = new Object[%d];" % 6]
        shown = []
        for j in range(3):
            c = r.choice(pool)
            a = r.randint(0, 3)
            for jj in (2 * j, 2 * j + 1):
                L.append("ks[%d] = new %s(%s);" % (jj, c.name, ", ".join(["%d" % a] + ['"cc"'] * (len(c.ctors[0]) - 1))))
            shown.append(c)
        L.append("java.util.Hashtable h = new java.util.Hashtable();")
        L.append("for (int i = 0; i < ks.length; i++) h.put(ks[i], new Integer(i));")
        L.append(self.uout(k, "h.size()"))
        L.append("for (int i = 0; i < ks.length; i++) %s"
                 % self.uout(k, 'i + ":" + h.containsKey(ks[i]) + "," + ((Integer) h.get(ks[i])).intValue()'
                                ' + "," + ks[i].equals(ks[(i + 1) % ks.length]) + "," + ks[i].equals(null)'))
        probe = r.choice(pool)
        pe = "new %s(%s)" % (probe.name, ", ".join(["%d" % r.randint(0, 3)] + ['"cc"'] * (len(probe.ctors[0]) - 1)))
        L.append("Object probe = %s;" % pe)
        L.append("java.util.Vector v = new java.util.Vector(); for (int i = 0; i < ks.length; i++) v.addElement(ks[i]);")
        L.append(self.uout(k, 'h.containsKey(probe) + "," + v.indexOf(probe) + "," + probe.equals(ks[0]) + "," + ks[0].equals(probe)'))
        for j, c in enumerate(shown):
            if any(a.ts for a in c.ancestors()):
                L.append(self.uout(k, '"" + ks[%d]' % (2 * j)))
            if any(a.hc for a in c.ancestors()):
                L.append(self.uout(k, "ks[%d].hashCode()" % (2 * j)))
        return L

    # ------------------------------------------------------------ what only the platform calls
    def plan_platform(self):
        """Decides the families whose equals, hashCode, toString and run only the platform calls.

        They draw from a stream of their own, so every other line of a seed's program stays the
        one the seed gave before them.
        """
        Cls = self.cls_type
        r = self.r3 = random.Random(self.seed * 1000003 + 13)
        self.pfams = []
        if r.random() >= 0.75:
            return
        for k in range(r.randint(1, 2)):
            root = Cls("Q%d" % k)
            root.hkind = r.choice(["plain"] * 6 + ["runnable"] * 2 + ["thread"] * 2)
            root.abstract = r.random() < 0.5
            root.fields = ([(t, "f%d" % j) for j, t in enumerate(self.shape)] if r.random() < 0.7
                           else [("int", "u")])
            root.ctors = r.sample(PLATFORM_SIGS, r.randint(1, 2))
            members = [root]
            for j in range(r.randint(2, 4)):
                # Mostly children of the root; some grandchildren, which inherit through two levels.
                sup = root if len(members) == 1 or r.random() < 0.65 else r.choice(members[1:])
                c = Cls(("Main.R%d%d" if r.random() < 0.25 else "R%d%d") % (k, j))
                c.kind = "nested" if c.name.startswith("Main.") else "top"
                c.sup = sup
                c.ctors = r.sample(PLATFORM_SIGS, r.randint(1, 2))
                members.append(c)
            for c in members:
                c.fam = members
                c.pm = OrderedDict()
            # The root declares them; a few subclasses override them with a narrower test.
            if root.hkind == "plain" or r.random() < 0.6:
                root.pm["equals"] = self.p_equals(root, root, members)
            root.pm["hashCode"] = self.p_hash(root, members)
            if r.random() < 0.7:
                root.pm["toString"] = self.p_tagged(root, members)
            if root.hkind != "plain":
                root.pm["run"] = self.p_tagged(root, members)
            for c in members[1:]:
                for m in list(root.pm):
                    if r.random() < 0.3:
                        c.pm[m] = (self.p_equals(c, c, members) if m == "equals" else
                                   self.p_hash(c, members) if m == "hashCode" else self.p_tagged(c, members))
            self.pfams.append(members)

    def p_below(self, d, members):
        """The classes of the family strictly below d (a type test on d's this may name them)."""
        return [c for c in members if c is not d and c.is_sub(d)]

    def p_equals(self, d, narrow, members):
        r = self.r3
        below = self.p_below(d, members)
        kind = r.choice(["inst", "inst", "class", "class"] + (["this"] if below else []))
        return {"kind": kind, "fields": r.random() < 0.7,
                "target": (narrow if r.random() < 0.7 else r.choice(members)) if kind == "inst" else
                          r.choice(below) if kind == "this" else None}

    def p_hash(self, d, members):
        r = self.r3
        below = self.p_below(d, members)
        kind = r.choice(["const", "fields"] + (["this", "this"] if below else []))
        return {"kind": kind, "k": r.randint(0, 9), "k2": r.randint(10, 19), "fields": r.random() < 0.6,
                "target": r.choice(below) if below else None}

    def p_tagged(self, d, members):
        """toString and run: a tag from a type test on this, or a plain one."""
        r = self.r3
        below = self.p_below(d, members)
        kind = "this" if below and r.random() < 0.8 else "plain"
        return {"kind": kind, "tag": d.simple.lower(), "tag2": "t%d" % r.randint(0, 9),
                "target": r.choice(below) if below else None}

    def p_method(self, c, m, choice, ind):
        root = c.ancestors()[-1]
        ints = self.int_of_fields(root)
        t = choice["target"]
        if m == "equals":
            cmp = " && ".join(("((%s) o).%s == this.%s" if ft != "String" else "((%s) o).%s.equals(this.%s)")
                              % (root.name, n, n) for ft, n in root.fields)
            more = " && " + cmp if choice["fields"] and cmp else ""
            body = {"inst": "return o instanceof %s%s;" % (t and t.name, more),
                    "class": "return o != null && o.getClass() == getClass()%s;" % more,
                    "this": "return o instanceof %s && (this instanceof %s) == (o instanceof %s)%s;"
                            % (root.name, t and t.name, t and t.name, more)}[choice["kind"]]
            return "%spublic boolean equals(Object o) { %s }" % (ind, body)
        if m == "hashCode":
            f = " + " + ints if choice["fields"] else ""
            body = {"const": "return %d;" % choice["k"],
                    "fields": "return %d + %s;" % (choice["k"], ints),
                    "this": "return (this instanceof %s ? %d : %d)%s;" % (t and t.name, choice["k"], choice["k2"], f)}
            return "%spublic int hashCode() { %s }" % (ind, body[choice["kind"]])
        tag = ('"%s"' % choice["tag"] if choice["kind"] == "plain" else
               '(this instanceof %s ? "%s" : "%s")' % (t.name, choice["tag2"], choice["tag"]))
        if m == "toString":
            return '%spublic String toString() { return %s + ":" + (%s); }' % (ind, tag, ints)
        return "%spublic void run() { Main.seen.append(%s).append(%s).append(' '); }" % (ind, tag, ints)

    def p_class_text(self, c, ind=""):
        r = self.r3
        root = c.ancestors()[-1]
        mods = ("static " if c.kind == "nested" else "") + ("abstract " if c.abstract else "")
        ext = (" extends " + c.sup.name if c.sup else
               {"plain": "", "runnable": " implements Runnable", "thread": " extends Thread"}[root.hkind])
        L = ["%s%sclass %s%s {" % (ind, mods, c.simple, ext)]
        i2 = ind + "    "
        for t, n in c.fields:
            L.append("%s%s %s = %s;" % (i2, t, n, self.p_lit(t)))
        for sig in c.ctors:
            params = ", ".join("%s p%d" % (t, j) for j, t in enumerate(sig))
            if c.sup:
                # Passes its own parameters on where the types fit, literals elsewhere.
                args = []
                for t in r.choice(c.sup.ctors):
                    own = ["p%d" % j for j, s in enumerate(sig) if s == t]
                    args.append(own[0] if own and r.random() < 0.7 else self.p_lit(t))
                body = "super(%s);" % ", ".join(args)
            else:
                body = " ".join("this.%s = %s;" % (n, _conv(t, ft, "p%d" % j))
                                for j, (t, (ft, n)) in enumerate(zip(sig, c.fields)))
            L.append("%s%s(%s) { %s }" % (i2, c.simple, params, body))
        for m, choice in c.pm.items():
            L.append(self.p_method(c, m, choice, i2))
        L.append(ind + "}")
        return L

    def p_lit(self, t):
        """Literals from small sets, so that objects made apart are often equal."""
        r = self.r3
        return {"int": str(r.randint(0, 2)), "String": r.choice(['"a"', '"bc"', '""']),
                "boolean": r.choice(["true", "false"])}[t]

    def p_new(self, c):
        sig = self.r3.choice(c.ctors)
        return "new %s(%s)" % (c.name, ", ".join(self.p_lit(t) for t in sig))

    def platform_top_text(self):
        L = []
        for fam in self.pfams:
            for c in fam:
                if c.kind == "top":
                    L += self.p_class_text(c)
        return L

    def platform_main_members(self):
        L = []
        if any(fam[0].hkind != "plain" for fam in self.pfams):
            L.append("    static StringBuffer seen = new StringBuffer();")
        for fam in self.pfams:
            for c in fam:
                if c.kind == "nested":
                    L += self.p_class_text(c, "    ")
        return L

    def platform_snippets(self, first):
        """(kind, lines) of the test methods that hand the families' objects to the platform.

        The application never calls equals, hashCode, toString or run on them: Hashtable,
        Vector, StringBuffer.append(Object), String.valueOf(Object) and Thread.start do.
        """
        r = self.r3
        out = []
        for fam in self.pfams:
            for _ in range(2 if r.random() < 0.3 else 1):
                out.append(("platform", self.u_platform(fam, first + len(out))))
        return out

    def u_platform(self, fam, k):
        r = self.r3
        root = fam[0]
        mine = [c for c in fam if not c.abstract]
        others = [c for f in self.pfams if f is not fam for c in f if not c.abstract]

        def key():
            if others and r.random() < 0.15:
                return self.p_new(r.choice(others))
            if r.random() < 0.08:
                return "new Integer(%d)" % r.randint(0, 2)
            return self.p_new(r.choice(mine))

        uses = []
        if "equals" in root.pm or r.random() < 0.3:
            uses += ["hashtable", "vector"]
        if "toString" in root.pm:
            uses.append("strings")
        if root.hkind != "plain":
            uses += ["thread", "thread"]
        if not uses:
            uses = ["hashtable"]
        L = []
        for use in sorted(set(r.sample(uses, min(len(uses), r.randint(1, 3)))), key=uses.index):
            if use == "hashtable":
                L.append("java.util.Hashtable h = new java.util.Hashtable();")
                for j in range(r.randint(2, 4)):
                    L.append('h.put(%s, "v%d");' % (key(), j))
                L.append(self.uout(k, "h.size()"))
                for j in range(r.randint(2, 3)):
                    L.append("Object p%d = %s;" % (j, key()))
                    L.append(self.uout(k, 'h.containsKey(p%d) + "," + h.get(p%d)' % (j, j)))
                if r.random() < 0.6:
                    L.append(self.uout(k, 'h.remove(%s) + "," + h.size()' % key()))
            elif use == "vector":
                L.append("java.util.Vector v = new java.util.Vector();")
                for j in range(r.randint(2, 4)):
                    L.append("v.addElement(%s);" % key())
                L.append("Object q = %s;" % key())
                L.append(self.uout(k, 'v.indexOf(q) + "," + v.contains(q) + "," + v.lastIndexOf(q)'))
                L.append(self.uout(k, 'v.removeElement(%s) + "," + v.size()' % key()))
            elif use == "strings":
                L.append("StringBuffer sb = new StringBuffer();")
                for j in range(r.randint(2, 3)):
                    L.append("sb.append(%s).append(',');" % self.p_new(r.choice(mine)))
                L.append(self.uout(k, "sb.toString()"))
                L.append(self.uout(k, "String.valueOf(%s)" % self.p_new(r.choice(mine))))
            elif use == "thread":
                for j in range(r.randint(1, 3)):
                    o = self.p_new(r.choice(mine))
                    start = ("Thread th%d = new Thread(%s);" if root.hkind == "runnable"
                             else "Thread th%d = %s;") % (j, o)
                    L.append("%s th%d.start(); try { th%d.join(); } catch (InterruptedException e) { }"
                             % (start, j, j))
                L.append(self.uout(k, "Main.seen.toString()"))
        return L
