#!/usr/bin/env python3
"""Writes a random Java 1.3 program for one seed: the same seed always gives the same program.

    generate.py SEED OUT_DIR        writes OUT_DIR/Main.java

The programs are made to tempt the class merger: many small classes with one field shape
(siblings, subclasses, abstract bases, interfaces, inner and anonymous classes), constructor
chains, initializers with printed side effects, virtual, interface and super calls, overloads on
application class parameters, type tests, class identity, covariant array stores, exceptions,
Hashtable keys and threads. They use only the CLDC classes, and what they print does not depend
on class names, identity hash codes or exception texts, so a correct merge (or renaming) leaves
the output unchanged.
"""
import os
import random
import sys

from shapes import Shapes

SHAPES = [["int"], ["int", "int"], ["int", "String"], ["String"], ["int", "boolean"]]


class Cls:
    def __init__(self, name):
        self.name = name          # name as written anywhere in the program (Main.N0, C3.In1, ...)
        self.simple = name.split(".")[-1]
        self.sup = None           # Cls or None (java.lang.Object)
        self.ifaces = []          # Iface list
        self.abstract = False
        self.fields = []          # (type, name) declared here
        self.ctors = []           # list of parameter type lists
        self.statics = False      # declares 'static int count'
        self.kind = "top"         # top | nested (static member of Main) | inner (member of outer)
        self.outer = None         # Cls whose instance an inner class needs
        self.tostring = False
        self.equals = None        # None | "fields" | "class"
        self.overloads = None     # (Cls, Cls): take(A)/take(B)
        self.runnable = False
        self.instantiated = True  # False: never created (casts to it must never run)
        self.calc_abstract = False
        self.inners = []          # inner classes declared in this class

    def all_fields(self):
        out, c = [], self
        while c:
            out += c.fields
            c = c.sup
        return out

    def field(self, name):
        c = self
        while c:
            for t, n in c.fields:
                if n == name:
                    return t
            c = c.sup
        return None

    def ancestors(self):
        out, c = [], self
        while c:
            out.append(c)
            c = c.sup
        return out

    def iface_closure(self):
        out = []
        for c in self.ancestors():
            for i in c.ifaces:
                for j in i.closure():
                    if j not in out:
                        out.append(j)
        return out

    def is_sub(self, other):
        return other in self.ancestors()

    def has_tostring(self):
        return any(c.tostring for c in self.ancestors())

    def has_count(self):
        return any(c.statics for c in self.ancestors())

    def calc_abstract_eff(self):
        """Whether the calc this class has (declared or inherited) is abstract."""
        for c in self.ancestors():
            if c.declares_calc:
                return c.calc_abstract
        return False


class Iface:
    def __init__(self, name, k):
        self.name = name
        self.k = k
        self.sup = []

    def closure(self):
        out = [self]
        for s in self.sup:
            for j in s.closure():
                if j not in out:
                    out.append(j)
        return out


class Gen(Shapes):
    cls_type = Cls

    def __init__(self, seed):
        self.r = random.Random(seed)
        self.seed = seed
        self.lines = []
        self.snippets = []

    # ---------------------------------------------------------------- the model
    def build(self):
        r = self.r
        self.shape = r.choice(SHAPES)
        self.other_shape = r.choice(SHAPES)
        self.ifaces = []
        for k in range(r.randint(1, 3)):
            i = Iface("I%d" % k, k)
            if self.ifaces and r.random() < 0.4:
                i.sup.append(r.choice(self.ifaces))
            self.ifaces.append(i)
        self.classes = []
        n = r.randint(4, 22)
        for k in range(n):
            self.new_class("C%d" % k)
        # Classes nested in Main and inner classes of concrete classes.
        for k in range(r.randint(0, 3)):
            self.new_class("Main.N%d" % k, kind="nested")
        for k in range(r.randint(0, 2)):
            hosts = [c for c in self.classes if c.kind == "top" and not c.abstract]
            if hosts:
                host = r.choice(hosts)
                c = self.new_class("%s.In%d" % (host.name, k), kind="inner", outer=host)
                host.inners.append(c)
        # One class that is never created: casts to it sit behind a test that fails.
        cands = [c for c in self.classes if c.kind == "top" and not c.abstract and not c.runnable]
        if cands and r.random() < 0.7:
            never = r.choice(cands)
            if not any(d.sup is never for d in self.classes) and not never.inners:
                never.instantiated = False
        # Overloads that differ only in an application class parameter.
        plain = [c for c in self.classes if c.kind != "inner"]
        for c in self.classes:
            # Only one class of a line of descent has them: Java 1.3 finds a call ambiguous
            # when an overload of a subclass is less specific than one of its superclass.
            if r.random() < 0.3 and not any(x.overloads for x in c.ancestors()):
                a, b = r.sample(plain, 2) if len(plain) >= 2 else (None, None)
                if a and not a.is_sub(b) and not b.is_sub(a):
                    c.overloads = (a, b)
        # Holders: classes of the shape reached by no virtual call and no type test, which the
        # merger can take; some extend another holder, a few print from a static initializer
        # (not many: a moved initializer would hide every other difference of the program).
        self.holders = []
        for k in range(r.randint(1, 5)):
            sup = r.choice(self.holders) if self.holders and r.random() < 0.3 else None
            self.holders.append(("H%d" % k, sup, r.random() < 0.1))
        self.exceptions = []
        for k in range(r.randint(1, 3)):
            base = r.choice(self.exceptions) if self.exceptions and r.random() < 0.5 else None
            root = r.choice(["RuntimeException", "Exception"])
            self.exceptions.append(("E%d" % k, base, root if base is None else None))

    def new_class(self, name, kind="top", outer=None):
        r = self.r
        c = Cls(name)
        c.kind = kind
        c.outer = outer
        parents = [p for p in self.classes if p.kind != "inner" and p.instantiated]
        if parents and r.random() < 0.6:
            c.sup = r.choice(parents)
        if kind == "top" and r.random() < 0.25:
            c.abstract = True
            c.calc_abstract = c.sup is None or r.random() < 0.5
        shape = self.shape if r.random() < 0.85 else self.other_shape
        if c.sup is None:
            c.fields = [(t, "f%d" % j) for j, t in enumerate(shape)]
        elif r.random() < 0.15:
            # Field hiding: the same name again (the shape grows).
            t, n = r.choice(c.sup.all_fields())
            c.fields = [(t, n)]
        if r.random() < 0.4:
            c.ifaces = r.sample(self.ifaces, r.randint(1, len(self.ifaces)))
        c.statics = r.random() < 0.35
        c.tostring = r.random() < 0.3
        if r.random() < 0.35:
            c.equals = r.choice(["fields", "class"])
        c.runnable = kind == "top" and not c.abstract and r.random() < 0.15
        # calc, the virtual method of every class: roots declare it, concrete classes below an
        # abstract calc must, others may (abstract classes may declare it abstract again).
        inherited_abstract = c.sup is not None and c.sup.calc_abstract_eff()
        if c.sup is None:
            c.declares_calc = True
        elif c.abstract and c.calc_abstract:
            c.declares_calc = True
        else:
            c.calc_abstract = False
            c.declares_calc = inherited_abstract or r.random() < 0.7
        c.declares_tag = c.sup is None or r.random() < 0.4
        # Interface methods: a concrete class implements every one no ancestor implements.
        c.ops = []
        inherited_ops = set()
        for a in c.ancestors()[1:]:
            inherited_ops |= set(a.ops)
        for i in c.iface_closure():
            if i.k in inherited_ops:
                if r.random() < 0.4:
                    c.ops.append(i.k)
            elif not c.abstract or r.random() < 0.6:
                c.ops.append(i.k)
        c.bump = r.random() < 0.3
        c.twice = kind != "inner" and r.random() < 0.2
        if kind == "inner":
            c.statics = False
        sigs = [[], ["int"], ["int", "String"], ["String"]]
        c.ctors = r.sample(sigs, r.randint(1, 3))
        # Constructors that differ only in an application class parameter.
        earlier = [p for p in self.classes if p.kind != "inner"]
        if len(earlier) >= 2 and r.random() < 0.25:
            a, b = r.sample(earlier, 2)
            if not a.is_sub(b) and not b.is_sub(a):
                c.ctors += [[a.name], [b.name]]
        self.classes.append(c)
        return c

    # ---------------------------------------------------------------- expressions
    def lit(self, t):
        r = self.r
        if t == "int":
            return str(r.randint(-3, 40))
        if t == "boolean":
            return r.choice(["true", "false"])
        if t == "String":
            return '"%s"' % r.choice(["a", "bc", "pear", "kiwi", "", "xyz"])
        return "(%s) null" % t

    def args_for(self, sig):
        return ", ".join(self.lit(t) for t in sig)

    def concrete_subs(self, t):
        return [c for c in self.classes if c.is_sub(t) and not c.abstract and c.instantiated]

    def new_expr(self, c):
        """An expression that creates an instance of class c."""
        sig = self.r.choice(c.ctors)
        if c.kind == "inner":
            return "%s.new %s(%s)" % (self.new_expr(c.outer), c.simple, self.args_for(sig))
        return "new %s(%s)" % (c.name, self.args_for(sig))

    def obj_of(self, t):
        """An expression of static type t (a Cls) or None when nothing can be made."""
        subs = self.concrete_subs(t)
        if not subs:
            return None
        s = self.r.choice(subs)
        e = self.new_expr(s)
        return e if s is t else "((%s) %s)" % (t.name, e)

    def field_text(self, obj, t, name):
        if t == "int":
            return "%s.%s" % (obj, name)
        if t == "boolean":
            return "(%s.%s ? 1 : 0)" % (obj, name)
        return "%s.%s.length()" % (obj, name)

    def int_of_fields(self, c, obj="this"):
        parts = [self.field_text(obj, t, n) for t, n in c.all_fields()]
        return " + ".join(parts) if parts else "0"

    # ---------------------------------------------------------------- classes
    def emit_class(self, c, indent=""):
        r = self.r
        L = []
        mods = ""
        if c.kind == "nested":
            mods = "static "
        if c.abstract:
            mods += "abstract "
        head = "%s%sclass %s" % (indent, mods, c.simple)
        if c.sup:
            head += " extends " + c.sup.name
        ifs = [i.name for i in c.ifaces] + (["Runnable"] if c.runnable else [])
        if ifs:
            head += " implements " + ", ".join(ifs)
        L.append(head + " {")
        ind = indent + "    "
        for t, n in c.fields:
            init = {"int": str(r.randint(0, 9)), "String": '"s%d"' % r.randint(0, 9),
                    "boolean": r.choice(["true", "false"])}[t]
            L.append("%s%s %s = %s;" % (ind, t, n, init))
        if c.statics:
            L.append("%sstatic int count = %d;" % (ind, r.randint(0, 50)))
            L.append("%sstatic String label;" % ind)
            if c.kind != "inner":
                L.append("%sstatic { count += %d; label = \"%s\"; System.out.println(\"clinit %s \" + count); }"
                         % (ind, r.randint(1, 5), c.simple, c.simple))
        if r.random() < 0.3:
            fs = c.all_fields()
            ints = [n for t, n in fs if t == "int"]
            body = ("this.%s += 1;" % ints[0]) if ints else ""
            if r.random() < 0.5:
                body += ' System.out.println("init %s");' % c.simple
            L.append("%s{ %s }" % (ind, body))
        # Constructors: this() only towards earlier ones, so chains end.
        for k, sig in enumerate(c.ctors):
            params = ", ".join("%s p%d" % (t, j) for j, t in enumerate(sig))
            stmts = []
            if k > 0 and r.random() < 0.4:
                stmts.append("this(%s);" % self.args_for(c.ctors[r.randrange(k)]))
            elif c.sup is not None and c.sup.ctors:
                ssig = r.choice(c.sup.ctors)
                stmts.append("super(%s);" % self.args_for(ssig))
            for j, t in enumerate(sig):
                ft = [n for ty, n in c.all_fields() if ty == t]
                if ft:
                    stmts.append("this.%s = p%d;" % (r.choice(ft), j))
            if len(sig) == 1 and sig[0] not in ("int", "String"):
                stmts.append('System.out.println("ctor %s %d " + (p0 == null));' % (c.simple, k))
            elif r.random() < 0.3:
                stmts.append('System.out.println("ctor %s %d");' % (c.simple, k))
            L.append("%s%s(%s) { %s }" % (ind, c.simple, params, " ".join(stmts)))
        if c.calc_abstract:
            L.append("%sabstract int calc(int x);" % ind)
        elif c.declares_calc:
            e = "x * %d + %s" % (r.randint(1, 7), self.int_of_fields(c))
            if c.sup is not None and not c.sup.calc_abstract_eff() and r.random() < 0.5:
                e = "super.calc(x) + " + e
            if r.random() < 0.3:
                L.append("%sprivate int helper(int x) { return x ^ %d; }" % (ind, r.randint(1, 99)))
                e = "this.helper(%s)" % e
            if c.kind == "inner" and r.random() < 0.7:
                e += " + %s.this.calc(1)" % c.outer.simple
            L.append("%sint calc(int x) { return %s; }" % (ind, e))
        # tag
        if c.declares_tag:
            e = '"%s" + this.calc(2)' % c.simple.lower()
            if c.sup is not None and r.random() < 0.5:
                e = 'super.tag() + "/" + ' + e
            L.append("%sString tag() { return %s; }" % (ind, e))
        for k in c.ops:
            L.append("%spublic int op%d(int v) { return v * %d + %s; }"
                     % (ind, k, r.randint(1, 5), self.int_of_fields(c)))
        if c.runnable:
            L.append("%spublic void run() { count_runs++; }" % ind)
            L.append("%sint count_runs;" % ind)
        if c.tostring:
            L.append('%spublic String toString() { return "T%s" + %s; }' % (ind, c.simple, self.int_of_fields(c)))
        if c.equals:
            fs = c.all_fields()
            cmp = " && ".join(("o2.%s == this.%s" % (n, n)) if t != "String" else ("o2.%s.equals(this.%s)" % (n, n))
                              for t, n in fs) or "true"
            if c.equals == "fields":
                test = "if (!(o instanceof %s)) return false;" % c.name
            else:
                test = "if (o == null || o.getClass() != getClass()) return false;"
            L.append("%spublic boolean equals(Object o) { %s %s o2 = (%s) o; return %s; }"
                     % (ind, test, c.name, c.name, cmp))
            L.append("%spublic int hashCode() { return %s; }" % (ind, self.int_of_fields(c)))
        if c.overloads:
            a, b = c.overloads
            L.append("%sint take(%s a) { return 100 + (a == null ? 0 : a.calc(1)); }" % (ind, a.name))
            L.append("%sint take(%s b) { return 200 + (b == null ? 0 : b.calc(2)); }" % (ind, b.name))
        if c.bump:
            L.append("%ssynchronized int bump(int d) { return this.calc(d) + %d; }" % (ind, r.randint(0, 9)))
        if r.random() < 0.3:
            L.append("%sint unused%d() { return %d; }" % (ind, self.r.randint(0, 99), r.randint(0, 99)))
        if c.twice:
            L.append("%sstatic int twice(int v) { return v * 2 + %d; }" % (ind, r.randint(0, 9)))
        L += self.class_extra(c, ind)
        for inner in c.inners:
            L += self.emit_class(inner, ind)
        L.append(indent + "}")
        return L

    # ---------------------------------------------------------------- snippets
    def pick_obj(self, pool=None):
        """(expression, static type Cls) of a new object, or None."""
        r = self.r
        for _ in range(8):
            t = r.choice(pool or self.classes)
            e = self.obj_of(t)
            if e:
                return e, t
        return None

    def snippet(self, k):
        r = self.r
        kinds = ["virtual", "iface", "instanceof", "cast", "getclass", "array", "exception",
                 "hashtable", "vector", "thread", "statics", "hiding", "never", "overload",
                 "anon", "misc"]
        kind = r.choice(kinds)
        body = getattr(self, "s_" + kind)(k)
        if not body:
            kind = "virtual"
            body = self.s_virtual(k) or ['System.out.println("t%d empty");' % k]
        return kind, body

    def out(self, k, expr):
        return 'System.out.println("t%d " + %s);' % (k, expr)

    def s_virtual(self, k):
        p = self.pick_obj()
        if not p:
            return None
        e, t = p
        L = ["%s o = %s;" % (t.name, e), self.out(k, "o.calc(%d)" % self.r.randint(0, 9)), self.out(k, "o.tag()")]
        if t.has_tostring():
            L.append(self.out(k, "o.toString()"))
        if any(a.bump for a in t.ancestors()):
            L.append(self.out(k, "o.bump(%d)" % self.r.randint(0, 9)))
        return L

    def s_iface(self, k):
        i = self.r.choice(self.ifaces)
        impl = [c for c in self.classes if i in c.iface_closure() and not c.abstract and c.instantiated]
        if not impl:
            return None
        c = self.r.choice(impl)
        return ["%s o = %s;" % (i.name, self.new_expr(c)), self.out(k, "o.op%d(%d)" % (i.k, self.r.randint(0, 9)))]

    def type_tests(self, var):
        tests = []
        for c in self.r.sample(self.classes, min(4, len(self.classes))):
            tests.append("(%s instanceof %s)" % (var, c.name))
        for i in self.ifaces:
            tests.append("(%s instanceof %s)" % (var, i.name))
        return " + \",\" + ".join(tests)

    def objects_array(self, n):
        objs = []
        for _ in range(n):
            p = self.pick_obj()
            if p:
                objs.append(p[0])
        return objs

    def s_instanceof(self, k):
        objs = self.objects_array(self.r.randint(2, 4))
        if not objs:
            return None
        return ["Object[] os = new Object[] { %s };" % ", ".join(objs),
                "for (int i = 0; i < os.length; i++) { Object v = os[i]; %s }" % self.out(k, self.type_tests("v"))]

    def s_cast(self, k):
        objs = self.objects_array(self.r.randint(1, 3))
        if not objs:
            return None
        L = ["Object[] os = new Object[] { %s };" % ", ".join(objs)]
        targets = [c for c in self.classes if c.instantiated]
        for _ in range(self.r.randint(1, 3)):
            if self.r.random() < 0.3:
                i = self.r.choice(self.ifaces)
                L.append("for (int i = 0; i < os.length; i++) { try { %s w = (%s) os[i]; %s } "
                         "catch (ClassCastException e) { %s } }"
                         % (i.name, i.name, self.out(k, '"ok " + w.op%d(i)' % i.k), self.out(k, '"cce " + i')))
            elif targets:
                c = self.r.choice(targets)
                L.append("for (int i = 0; i < os.length; i++) { try { %s w = (%s) os[i]; %s } "
                         "catch (ClassCastException e) { %s } }"
                         % (c.name, c.name, self.out(k, '"ok " + w.calc(i)'), self.out(k, '"cce " + i')))
        return L

    def s_getclass(self, k):
        objs = self.objects_array(2)
        if len(objs) < 2:
            return None
        a, b = objs
        if self.r.random() < 0.3:
            b = a  # another instance of the same class
        L = ["Object a = %s;" % a, "Object b = %s;" % b,
             self.out(k, '(a.getClass() == b.getClass()) + "," + a.getClass().getName().equals(b.getClass().getName())'
                         ' + "," + a.getClass().isInstance(b) + "," + b.getClass().isInstance(a)')]
        L.append("try { Object n = a.getClass().newInstance(); %s } "
                 "catch (InstantiationException e) { %s } catch (IllegalAccessException e) { %s }"
                 % (self.out(k, '"new " + ' + self.type_tests("n")), self.out(k, '"inst"'), self.out(k, '"access"')))
        return L

    def s_array(self, k):
        r = self.r
        subs = [c for c in self.classes if c.sup is not None]
        if not subs:
            return None
        s = r.choice(subs)
        base = r.choice(s.ancestors()[1:])
        p = self.pick_obj()
        if not p:
            return None
        L = ["%s[] arr = new %s[2];" % (base.name, s.name), "Object[] oa = arr;",
             "try { oa[0] = %s; %s } catch (ArrayStoreException e) { %s }"
             % (p[0], self.out(k, '"stored"'), self.out(k, '"ase"')),
             self.out(k, '(oa instanceof %s[]) + "," + (oa instanceof %s[])' % (s.name, r.choice(self.classes).name))]
        i = r.choice(self.ifaces)
        q = self.pick_obj()
        if q:
            L.append("Object[] ia = new %s[1]; try { ia[0] = %s; %s } catch (ArrayStoreException e) { %s }"
                     % (i.name, q[0], self.out(k, '"istored"'), self.out(k, '"iase"')))
        return L

    def s_exception(self, k):
        r = self.r
        n = r.randint(0, len(self.exceptions) - 1)
        code = r.randint(0, 9)
        L = ["try { Main.thrower(%d, %d); %s }" % (n, code, self.out(k, '"none"'))]
        # Most specific catch first.
        order = sorted(self.exceptions, key=lambda e: -self.exc_depth(e[0]))
        chosen = [e for e in order if r.random() < 0.7]
        for name, _, _ in chosen:
            L.append("catch (%s e) { %s }" % (name, self.out(k, '"%s " + e.code' % name.lower())))
        L.append("catch (Exception e) { %s }" % self.out(k, '"other"'))
        return [" ".join(L)]

    def exc_depth(self, name):
        for n, base, _ in self.exceptions:
            if n == name:
                return 0 if base is None else 1 + self.exc_depth(base[0])
        return 0

    def s_hashtable(self, k):
        keyed = [c for c in self.classes if c.kind != "inner" and not c.abstract and c.instantiated
                 and any(a.equals for a in c.ancestors())]
        pool = keyed or [c for c in self.classes if not c.abstract and c.instantiated]
        if not pool:
            return None
        L = ["java.util.Hashtable h = new java.util.Hashtable();"]
        keys = []
        for j in range(self.r.randint(2, 4)):
            c = self.r.choice(pool)
            L.append("Object k%d = %s;" % (j, self.new_expr(c)))
            keys.append("k%d" % j)
            L.append('h.put(k%d, "v%d");' % (j, j))
        probe = self.new_expr(self.r.choice(pool))
        L.append("Object probe = %s;" % probe)
        L.append(self.out(k, 'h.size() + "," + h.containsKey(probe) + "," + (h.get(probe) == null ? "-" : (String) h.get(probe))'
                             ' + "," + (String) h.get(k0)'))
        L.append(self.out(k, "k0.equals(probe) + \",\" + probe.equals(k1)"))
        return L

    def s_vector(self, k):
        objs = self.objects_array(self.r.randint(2, 5))
        if not objs:
            return None
        cls = self.r.choice(self.classes)
        i = self.r.choice(self.ifaces)
        coll = self.r.choice(["java.util.Vector", "java.util.Stack"])
        L = ["%s v = new %s();" % (coll, coll)]
        for o in objs:
            L.append("v.addElement(%s);" % o)
        L.append("for (int i = 0; i < v.size(); i++) { Object o = v.elementAt(i); "
                 "if (o instanceof %s) { %s } else if (o instanceof %s) { %s } else { %s } }"
                 % (i.name, self.out(k, '"i" + ((%s) o).op%d(i)' % (i.name, i.k)),
                    cls.name, self.out(k, '"c" + ((%s) o).calc(i)' % cls.name), self.out(k, '"x"')))
        if coll == "java.util.Stack":
            L.append("Object top = v.pop(); %s" % self.out(k, "(top instanceof %s) + \",\" + v.size()" % cls.name))
        return L

    def s_thread(self, k):
        rs = [c for c in self.classes if c.runnable and c.instantiated]
        L = []
        if rs:
            c = self.r.choice(rs)
            L.append("%s r = %s;" % (c.name, self.new_expr(c)))
            L.append("Thread th = new Thread(r); th.start(); try { th.join(); } catch (InterruptedException e) { }")
            L.append(self.out(k, '"runs " + r.count_runs'))
        p = self.pick_obj()
        if p:
            L.append("final %s s = %s;" % (p[1].name, p[0]))
            L.append("final int[] box = new int[1];")
            # The tools refuse monitorenter on anything but a class instance (an array here).
            L.append("final Object lock = new Object();")
            L.append("Thread t2 = new Thread(new Runnable() { public void run() { synchronized (lock) { box[0] = s.calc(3); } } });")
            L.append("t2.start(); try { t2.join(); } catch (InterruptedException e) { }")
            L.append(self.out(k, "box[0]"))
        return L

    def s_statics(self, k):
        cs = [c for c in self.classes if c.has_count()]
        if not cs:
            return None
        L = []
        for c in self.r.sample(cs, min(3, len(cs))):
            L.append(self.out(k, '%s.count + " " + %s.label' % (c.name, c.name)))
            if self.r.random() < 0.4:
                L.append("%s.count += %d;" % (c.name, self.r.randint(1, 9)))
        return L

    def s_hiding(self, k):
        hid = [c for c in self.classes if c.sup and c.fields and c.sup.field(c.fields[0][1])
               and self.concrete_subs(c)]
        if not hid:
            return None
        c = self.r.choice(hid)
        t, n = c.fields[0]
        o = self.obj_of(c)
        return ["%s o = %s;" % (c.name, o),
                "o.%s = %s;" % (n, self.lit(t)),
                self.out(k, '%s + "," + %s' % (self.field_text("o", t, n),
                                               self.field_text("((%s) o)" % c.sup.name, t, n)))]

    def s_never(self, k):
        nv = [c for c in self.classes if not c.instantiated] + [c for c in self.classes if c.abstract]
        if not nv:
            return None
        c = self.r.choice(nv)
        return ["Object o = Main.args.length > 7 ? new Object() : null;",
                "if (o != null) %s" % self.out(k, "((%s) o).calc(1)" % c.name),
                "%s[] na = new %s[%d];" % (c.name, c.name, self.r.randint(0, 3)),
                self.out(k, '"never " + na.length + "," + (na instanceof Object[])')]

    def s_overload(self, k):
        ov = [c for c in self.classes if c.overloads and self.concrete_subs(c)]
        if not ov:
            return None
        c = self.r.choice(ov)
        a, b = c.overloads
        L = ["%s o = %s;" % (c.name, self.obj_of(c))]
        for t in (a, b):
            e = self.obj_of(t)
            L.append(self.out(k, "o.take(%s)" % (e if e else "(%s) null" % t.name)))
        return L

    def s_anon(self, k):
        r = self.r
        bases = [c for c in self.classes if c.kind == "top" and c.instantiated]
        L = []
        i = r.choice(self.ifaces)
        meths = " ".join("public int op%d(int v) { return v + %d; }" % (j.k, r.randint(0, 20)) for j in i.closure())
        L.append("%s a = new %s() { %s };" % (i.name, i.name, meths))
        L.append(self.out(k, "a.op%d(%d) + \",\" + (a instanceof %s)" % (i.k, r.randint(0, 9), r.choice(self.classes).name)))
        if bases:
            c = r.choice(bases)
            need = " ".join("public int op%d(int v) { return v; }" % j.k for j in c.iface_closure())
            L.append("%s b = new %s(%s) { int calc(int x) { return x + %d; } %s };"
                     % (c.name, c.name, self.args_for(r.choice(c.ctors)), r.randint(0, 9), need))
            L.append(self.out(k, 'b.calc(4) + "," + b.tag() + "," + (b.getClass() == %s.getClass())' % self.new_or_b(c)))
        return L

    def new_or_b(self, c):
        e = self.obj_of(c)
        return "((Object) %s)" % e if e else "b"

    def s_misc(self, k):
        r = self.r
        seed = r.randint(1, 1000)
        L = ["java.util.Random rnd = new java.util.Random(%d);" % seed,
             "StringBuffer sb = new StringBuffer();",
             "for (int i = 0; i < 3; i++) sb.append(Math.abs(rnd.nextInt() % 100)).append(',');",
             self.out(k, "sb.toString() + Integer.parseInt(\"%d\") + Math.max(%d, %d)" % (r.randint(0, 99), r.randint(0, 9), r.randint(0, 9)))]
        p = self.pick_obj()
        if p:
            L.append("Integer key = new Integer(%s.calc(1));" % p[0])
            L.append(self.out(k, "key.intValue()"))
        tw = [c for c in self.classes if c.twice]
        if tw:
            c = r.choice(tw)
            L.append(self.out(k, "%s.twice(%d)" % (c.name, r.randint(0, 9))))
        return L

    # ---------------------------------------------------------------- program
    def program(self):
        self.build()
        self.plan_shapes()
        self.plan_platform()
        r = self.r
        L = ["// Generated by tests/random_programs/generate.py, seed %d." % self.seed]
        for i in self.ifaces:
            ext = (" extends " + ", ".join(s.name for s in i.sup)) if i.sup else ""
            consts = self.iface_extra(i)
            L.append("interface %s%s { int op%d(int v);%s }" % (i.name, ext, i.k, " " + consts if consts else ""))
        for name, base, root in self.exceptions:
            if base is None:
                L.append("class %s extends %s { int code; %s(int c) { code = c; } }" % (name, root, name))
            else:
                L.append("class %s extends %s { %s(int c) { super(c + 1); } }" % (name, base[0], name))
        for name, sup, clinit in self.holders:
            k = name[1:]
            if sup is None:
                fields = " ".join("%s f%d = %s;" % (t, j, self.lit(t)) for j, t in enumerate(self.shape))
                use = " + ".join(self.field_text("this", t, "f%d" % j) for j, t in enumerate(self.shape))
                body = "%s %s(int p) { this.f0 = %s; } int use%s() { return %s; }" % (
                    fields, name, "p" if self.shape[0] == "int" else ('"" + p' if self.shape[0] == "String" else "p > 0"),
                    k, use)
                head = "class %s" % name
            else:
                body = "%s(int p) { super(p + %d); } int use%s() { return this.use%s() * 2 + %d; }" % (
                    name, r.randint(1, 5), k, sup[0][1:], r.randint(0, 9))
                head = "class %s extends %s" % (name, sup[0])
            if clinit:
                body += ' static { System.out.println("clinit %s"); }' % name
            extra = self.holder_extra(name)
            if extra:
                body += " " + extra
            L.append("%s { %s }" % (head, body))
        nested = [c for c in self.classes if c.kind == "nested"]
        for c in self.classes:
            if c.kind == "top":
                L += self.emit_class(c)
        L += self.top_text()
        L += self.platform_top_text()
        n = r.randint(6, 14)
        L.append("public class Main {")
        L.append("    static String[] args;")
        for c in nested:
            L += self.emit_class(c, "    ")
        L += self.main_members()
        L += self.platform_main_members()
        L.append("    static void thrower(int n, int code) throws Exception {")
        for j, (name, _, _) in enumerate(self.exceptions):
            L.append("        if (n == %d) throw new %s(code);" % (j, name))
        L.append("    }")
        for k in range(n):
            kind, body = self.snippet(k)
            # The kind names what the lines of this method test, for whoever reads a failure.
            L.append("    static void t%d() { // %s" % (k, kind))
            for s in body:
                L.append("        " + s)
            L.append("    }")
        L.append("    static void holders() {")
        for name, _, _ in self.holders:
            L.append('        System.out.println("%s " + new %s(%d).use%s());' % (name.lower(), name, r.randint(0, 9), name[1:]))
        L += self.holder_calls()
        L.append("    }")
        later = self.later_snippets()
        later += self.platform_snippets(len(later))
        for k, (kind, body) in enumerate(later):
            L.append("    static void u%d() { // %s" % (k, kind))
            for s in body:
                L.append("        " + s)
            L.append("    }")
        L += self.main_extra
        L.append("    public static void main(String[] a) {")
        L.append("        args = a;")
        for k in range(n):
            L.append('        try { t%d(); } catch (RuntimeException e) { System.out.println("t%d failed"); }' % (k, k))
        for k in range(len(later)):
            L.append('        try { u%d(); } catch (RuntimeException e) { System.out.println("u%d failed"); }' % (k, k))
        # Last: a holder merged into a class with a printing static initializer would otherwise
        # run that initializer first of all, and the moved line would hide the rest.
        L.append("        holders();")
        L.append("    }")
        L.append("}")
        return "\n".join(L) + "\n"


def main():
    seed = int(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "Main.java"), "w") as f:
        f.write(Gen(seed).program())


if __name__ == "__main__":
    main()
