"""Version markers of the DoJa-5.1 listing and the subsets of the phone generations.

504i holds what came first at DoJa-2.1 or earlier, 505i what came at DoJa-3.0 or
earlier.  A marker that names a special branch only (505iGPS, 506iC, the LE,
OE and TV lines) does not count for the general line, except that the 505i
library carries the FeliCa package of the 506iC branch (the 505i class library
holds com.nttdocomo.device.felica).  A member without a marker of its own takes
its class's marker; an unknown marker ("since ?") uses the guess from the
page markup when there is one.  A member whose version stays unknown is kept:
the library only tells the tools what the platform holds, and a member too
many refuses nothing, while a member too few refuses every application that
uses it.  A class of unknown version stays out.
"""
import copy
import re

LIMIT = {"iappli504": 2.1, "iappli505": 3.0}
# Packages whose 506iC-branch classes the 505i library holds.
BRANCH_PACKAGES = {"iappli505": {"com.nttdocomo.device.felica"}}

ENTRY = re.compile(r"DoJa-(\d+\.\d+)([A-Z]*)(?: \(([^)]*)\))?")
GENERAL_MODEL = re.compile(r"^\d+iS?$")


def entries(text):
    """(version, branch) pairs of a marker text such as 'DoJa-3.0 (505i), DoJa-4.0LE'."""
    out = []
    for m in ENTRY.finditer(text):
        version = float(m.group(1))
        branch = m.group(2) or ""
        model = m.group(3) or ""
        if re.match(r"^\d+i", model) and not GENERAL_MODEL.match(model):
            branch = branch or model
        out.append((version, branch))
    return out


def marker(notes):
    """The since-text of a notes string, or None."""
    m = re.search(r"\[since (.*?)\](?: \[|$)", notes)
    return m.group(1) if m else None


def resolve(since, class_since):
    """List of (version, branch) of a member or class marker; None when unknown."""
    if since is None:
        return None
    if since.endswith("(class)"):
        return resolve(class_since, None)
    if since.startswith("?"):
        m = re.search(r'marker "([^"]*)"', since) or re.search(r"text markup suggests (DoJa-[^;]*?\)?)\)$", since) \
            or re.search(r"^\? \(with [^,]*, (DoJa-.*)\)$", since)
        if not m:
            m = re.search(r"text markup suggests (DoJa-\S+(?: \([^)]*\))?)", since)
        return entries(m.group(1)) if m else None
    return entries(since)


def admitted(ents, tree, package):
    if not ents:
        return False
    limit = LIMIT[tree]
    for version, branch in ents:
        if version > limit:
            continue
        if not branch or branch == "OE":
            return True
        if branch == "506iC" and package in BRANCH_PACKAGES.get(tree, ()):
            return True
    return False


def select(model, tree):
    out = {}
    for name, c in model.items():
        csince = marker(c.notes)
        if not admitted(resolve(csince, None), tree, c.package):
            continue
        t = copy.deepcopy(c)
        t.members = []
        for m in c.members:
            if m.type == "?":
                continue  # link-only member: its type is unknown
            ents = resolve(marker(m.notes), csince)
            if ents is not None and not admitted(ents, tree, c.package):
                continue  # documented as newer than the generation
            if m.kind == "field" and "summary-only" in m.notes and m.is_static() and m.value is not None \
                    and "final" not in m.mods:
                m = copy.deepcopy(m)
                m.mods = m.mods + ["final"]  # a static field with a value in the summary is a constant
            t.members.append(m)
        out[name] = t
    return out
