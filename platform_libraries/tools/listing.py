"""Reader of the signature listings.

Listing format (one class after another):

    class|interface <modifiers> <name> [extends A[, B]] [implements I[, J]]   [note] [note]
      field <modifiers> <type> <name> [= <value>]   [notes]
      ctor <modifiers> (<params>) [throws E[, F]]
      method <modifiers> <type> <name>(<params>) [throws E[, F]]
    undocumented <name> [extends ..]

Names are fully qualified, nested classes as Outer$Inner.  The hand-written
listings under tools/extra/ use the same format with every Java modifier
(private, native, synchronized, package access = no access modifier) and add:

    patch <name>                 members below are added to the class of that name
      drop <field|ctor|method> <name>[(<params>)]   remove a member of the base listing
      clinit                     the class has a static initializer
"""
import copy
import re

MODIFIERS = {"public", "protected", "private", "static", "final", "abstract", "native",
             "synchronized", "transient", "volatile", "strictfp"}


class Member:
    def __init__(self, kind, mods, type_, name, params, throws, value=None, notes=""):
        self.kind = kind          # field | ctor | method
        self.mods = mods          # list of modifier words
        self.type = type_         # field or return type; None for constructors
        self.name = name          # "<init>" for constructors
        self.params = params      # list of types
        self.throws = throws      # list of class names
        self.value = value        # constant value text of a field, or None
        self.notes = notes

    def key(self):
        if self.kind == "field":
            return ("field", self.name)
        return (self.kind, self.name, tuple(self.params))

    def is_static(self):
        return "static" in self.mods


class Cls:
    def __init__(self, kind, mods, name, ext, impls, notes=""):
        self.kind = kind          # class | interface
        self.mods = mods
        self.name = name
        self.ext = ext            # superclass (None for interfaces and java.lang.Object)
        self.impls = impls        # interfaces (for an interface: its superinterfaces)
        self.notes = notes
        self.members = []
        self.clinit = False
        self.drops = []           # (kind, name, params or None) of a patch

    @property
    def package(self):
        return self.name.rsplit(".", 1)[0] if "." in self.name else ""

    @property
    def simple(self):
        return self.name.rsplit(".", 1)[-1]

    def is_interface(self):
        return self.kind == "interface"


def split_list(text):
    return [t.strip() for t in text.split(",") if t.strip()]


def split_notes(line):
    i = line.find("   [")
    if i < 0:
        return line.rstrip(), ""
    return line[:i].rstrip(), line[i:].strip()


def take_mods(words):
    mods = []
    while words and words[0] in MODIFIERS:
        mods.append(words.pop(0))
    return mods


HEAD = re.compile(r"^(class|interface|undocumented|patch)\s+(.*)$")


def parse_head(kind, text, notes):
    if kind == "undocumented":
        m = re.match(r"(\S+)(?:\s+extends\s+(\S+))?", text)
        return Cls("class", ["public"], m.group(1), m.group(2) or "java.lang.Object", [],
                   "undocumented " + notes)
    if kind == "patch":
        c = Cls("patch", [], text.strip(), None, [], notes)
        return c
    ext = None
    impls = []
    m = re.search(r"\s+implements\s+(.*)$", text)
    if m:
        impls = split_list(m.group(1))
        text = text[:m.start()]
    m = re.search(r"\s+extends\s+(.*)$", text)
    if m:
        if kind == "interface":
            impls = split_list(m.group(1))
        else:
            ext = m.group(1).strip()
        text = text[:m.start()]
    words = text.split()
    mods = take_mods(words)
    name = words[0]
    if kind == "class" and ext is None and name != "java.lang.Object":
        ext = "java.lang.Object"
    return Cls(kind, mods, name, ext, impls, notes)


def parse_params(text):
    return split_list(text)


def parse_member(text, notes):
    words = text.split(None, 1)
    kind = words[0]
    rest = words[1] if len(words) > 1 else ""
    if kind == "clinit":
        return "clinit"
    if kind == "drop":
        m = re.match(r"(\w+)\s+([\w$<>]+)(?:\((.*)\))?", rest)
        return ("drop", m.group(1), m.group(2), None if m.group(3) is None else tuple(parse_params(m.group(3))))
    throws = []
    m = re.search(r"\)\s+throws\s+(.*)$", rest)
    if m:
        throws = split_list(m.group(1))
        rest = rest[:m.start() + 1]
    if kind == "field":
        value = None
        if " = " in rest:
            rest, value = rest.split(" = ", 1)
            value = value.strip()
        ws = rest.split()
        mods = take_mods(ws)
        return Member("field", mods, ws[0], ws[1], [], [], value, notes)
    if kind == "ctor":
        i = rest.index("(")
        mods = rest[:i].split()
        params = parse_params(rest[i + 1:rest.rindex(")")])
        return Member("ctor", mods, None, "<init>", params, throws, None, notes)
    if kind == "method":
        i = rest.index("(")
        ws = rest[:i].split()
        mods = take_mods(ws)
        params = parse_params(rest[i + 1:rest.rindex(")")])
        return Member("method", mods, ws[0], ws[1], params, throws, None, notes)
    raise ValueError("unknown member line: " + text)


def parse_text(text, origin="?"):
    classes = {}
    order = []
    cur = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        body, notes = split_notes(raw)
        try:
            if raw[0] != " ":
                m = HEAD.match(body)
                if not m:
                    raise ValueError("bad class line")
                cur = parse_head(m.group(1), m.group(2), notes)
                if cur.name in classes and cur.kind != "patch":
                    raise ValueError("class listed twice: " + cur.name)
                key = cur.name if cur.kind != "patch" else "patch " + cur.name
                classes[key] = cur
                order.append(key)
            else:
                mem = parse_member(body.strip(), notes)
                if mem == "clinit":
                    cur.clinit = True
                elif isinstance(mem, tuple):
                    cur.drops.append(mem[1:])
                else:
                    cur.members.append(mem)
        except (ValueError, IndexError, AttributeError) as e:
            raise ValueError("%s:%d: %s: %s" % (origin, lineno, e, raw)) from None
    return {k: classes[k] for k in order}


def parse_file(path):
    with open(path, encoding="utf-8") as f:
        return parse_text(f.read(), path)


def apply_drops(c, drops):
    for kind, name, params in drops:
        before = len(c.members)
        c.members = [m for m in c.members
                     if not (m.kind == kind and m.name == name and (params is None or tuple(m.params) == params))]
        if len(c.members) == before:
            raise ValueError("nothing to drop: %s %s %s in %s" % (kind, name, params, c.name))


def overlay(base, extra):
    """Classes of extra replace those of base; patches add members to base classes."""
    out = {k: copy.deepcopy(v) for k, v in base.items()}
    for key, c in extra.items():
        if c.kind == "patch":
            if c.name not in out:
                raise ValueError("patch of a missing class: " + c.name)
            t = out[c.name]
            apply_drops(t, c.drops)
            # A patch member with the key of a listed member replaces it in place (to add
            # native, synchronized or private); the others are added at the end.
            patched = {m.key(): m for m in c.members}
            listed = {m.key() for m in t.members}
            t.members = [copy.deepcopy(patched.get(m.key(), m)) for m in t.members] + \
                [copy.deepcopy(m) for m in c.members if m.key() not in listed]
            t.clinit = t.clinit or c.clinit
        else:
            out[c.name] = copy.deepcopy(c)
    return out


def merge_members(base, extra):
    """Members of extra's classes that base's class of the same name lacks are added at the end;
    a link-only member of base (type unknown) takes extra's member of the same key in its place."""
    out = {k: copy.deepcopy(v) for k, v in base.items()}
    for name, c in extra.items():
        t = out.get(name)
        if t is None:
            out[name] = copy.deepcopy(c)
            continue
        index = {m.key(): i for i, m in enumerate(t.members)}
        for m in c.members:
            i = index.get(m.key())
            if i is None:
                t.members.append(copy.deepcopy(m))
            elif t.members[i].type == "?" and m.type != "?":
                t.members[i] = copy.deepcopy(m)
    return out
