#!/usr/bin/env python3
"""Sorts the failing programs a soak kept (soak.sh, run.sh with KEEP_DIR) by what went wrong.

    triage.py KEEP_DIR...

For every kept seed and failing chain it names one cause:
    duplicate-member   the JVM refused a written class for two members of one name and type
    class-format       any other ClassFormatError
    verify             a VerifyError
    link               NoSuchMethodError, NoSuchFieldError, AbstractMethodError, IncompatibleClassChangeError, ...
    tool-N             a tool ended with status N
    differs:KIND       the output differs first in a line of a test method of that kind
                       (the comment after the method names it: hashtable, keys, platform, ...)
    differs:other      the output differs first outside the test methods
and prints one line per seed and chain, then the seeds of each cause.
"""
import os
import re
import sys
from collections import OrderedDict

from runner import read

CHAINS = ["normal", "strong", "chain"]


def kinds_of(source):
    """Test method name (t3, u1) -> the kind its comment names."""
    return dict(re.findall(r"static void ([tu]\d+)\(\) \{ // (\w+)", source))


def cause(folder, chain, kinds):
    reason = [l for l in read(os.path.join(folder, "failures.txt")).splitlines() if l.startswith(chain + ":")]
    if not reason:
        return None
    m = re.search(r"(\w+) exited with status (\d+)", reason[0])
    if m:
        return "tool-%s-%s" % (m.group(1), m.group(2))
    err = read(os.path.join(folder, chain + ".err"))
    if re.search(r"ClassFormatError: Duplicate (method|field)", err):
        return "duplicate-member"
    if "ClassFormatError" in err:
        return "class-format"
    if "VerifyError" in err:
        return "verify"
    m = re.search(r"java\.lang\.(NoSuch\w+Error|AbstractMethodError|IncompatibleClassChangeError|IllegalAccessError)", err)
    if m:
        return "link:" + m.group(1)
    exp = read(os.path.join(folder, "orig.out")).splitlines()
    out = read(os.path.join(folder, chain + ".out")).splitlines()
    for i in range(max(len(exp), len(out))):
        a = exp[i] if i < len(exp) else ""
        b = out[i] if i < len(out) else ""
        if a != b:
            m = re.match(r"([tu]\d+) ", a) or re.match(r"([tu]\d+) ", b)
            if m and m.group(1) in kinds:
                return "differs:" + kinds[m.group(1)]
            return "differs:other"
    if err.strip():
        return "exception:" + (re.search(r"Exception in thread \"main\" (\S+)", err) or re.search("(.*)", err)).group(1)
    return "status"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    by = OrderedDict()
    for keep in sys.argv[1:]:
        for name in sorted(os.listdir(keep), key=lambda n: (len(n), n)):
            folder = os.path.join(keep, name)
            if not (name.startswith("seed-") and os.path.isdir(folder)):
                continue
            seed = int(name[5:])
            kinds = kinds_of(read(os.path.join(folder, "Main.java")))
            causes = [(c, cause(folder, c, kinds)) for c in CHAINS]
            causes = [(c, k) for c, k in causes if k]
            print("%d\t%s" % (seed, " ".join("%s=%s" % ck for ck in causes)))
            for _, k in causes:
                by.setdefault(k, [])
                if seed not in by[k]:
                    by[k].append(seed)
    print()
    for k, seeds in sorted(by.items(), key=lambda kv: -len(kv[1])):
        print("%-28s %4d  %s" % (k, len(seeds), " ".join(map(str, seeds))))


if __name__ == "__main__":
    main()
