#!/usr/bin/env python3
"""Differential test of the class merger on random programs (see run.sh for the commands).

For every seed: generate a program (generate.py), compile it with ecj -1.3 -inlineJSR against
the target's stub classes, run it, then run it again after each chain of tools, each on a
fresh copy of the classes:
    normal  zelmic . -normal app.jam CLASSES
    strong  zelmic . -strong app.jam CLASSES
    chain   brevix . app.jam CLASSES; zelmic . -strong app.jam CLASSES; corlet . CLASSES
            (the main class is the one the jam's AppClass line names afterwards)
Standard output and exit status must match those of the original program, and every tool
must end with status 0 (the programs are valid).

Each program runs under java -Xverify:all in a fresh class loader of its own (RunMany.java);
a program that outlives the time limit, and those after it, run in a JVM each.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402

CHAINS = ["normal", "strong", "chain"]
JAM = "AppName = T\nAppClass = Main\n"
TOOL_SECONDS = 120
RUN_SECONDS = 20


def ecj_jar():
    """The jar of the ecj that is on PATH (its wrapper script names it)."""
    ecj = shutil.which("ecj")
    if ecj:
        try:
            with open(ecj, errors="replace") as f:
                m = re.search(r"JAVA_CLASSPATH=(\S+)", f.read())
            if m and os.path.exists(m.group(1)):
                return m.group(1)
        except OSError:
            pass
    return "/usr/share/java/eclipse-jdt-core.jar"


def run(cmd, cwd=None, timeout=TOOL_SECONDS, stdin=None):
    try:
        p = subprocess.run(cmd, cwd=cwd, input=stdin, capture_output=True, timeout=timeout)
        return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return -1, "", "timed out after %d s" % timeout


def class_args(folder):
    out = []
    for root, _, files in os.walk(folder):
        for f in files:
            if f.endswith(".class"):
                out.append(os.path.relpath(os.path.join(root, f), folder))
    return sorted(out)


def app_class(folder):
    with open(os.path.join(folder, "app.jam"), errors="replace") as f:
        m = re.search(r"^AppClass = (.*?)\r?$", f.read(), re.M)
    return m.group(1) if m else "Main"


def chunks(items, n):
    n = max(1, min(n, len(items)))
    return [items[i::n] for i in range(n)]


class Runner:
    def __init__(self, bin_dir, stubs, jobs, work):
        self.bin = bin_dir
        self.stubs = stubs
        self.jobs = jobs
        self.work = work
        self.helpers = os.path.join(work, "helpers")
        os.makedirs(self.helpers, exist_ok=True)
        jar = ecj_jar()
        rc, out, err = run(["ecj", "-8", "-proc:none", "-nowarn", "-cp", jar, "-d", self.helpers,
                            os.path.join(HERE, "BatchCompile.java"), os.path.join(HERE, "RunMany.java")])
        if rc != 0:
            sys.exit("runner: cannot compile the helpers:\n" + out + err)
        self.helper_cp = self.helpers + os.pathsep + jar

    # ------------------------------------------------------------ compile
    def compile_all(self, programs):
        """Compiles every program's Main.java into its 'orig' folder; returns the seeds that failed."""
        def batch(part):
            lines = []
            for seed, d in part:
                os.makedirs(os.path.join(d, "orig"), exist_ok=True)
                lines.append("\t".join(["-1.3", "-inlineJSR", "-nowarn", "-bootclasspath", self.stubs,
                                        "-d", os.path.join(d, "orig"), os.path.join(d, "src", "Main.java")]))
            rc, out, err = run(["java", "-cp", self.helper_cp, "BatchCompile"], timeout=600,
                               stdin=("\n".join(lines) + "\n").encode())
            results = out.splitlines()
            failed = {}
            for i, (seed, d) in enumerate(part):
                if i >= len(results) or results[i] != "ok":
                    failed[seed] = results[i][7:].replace("\\n", "\n") if i < len(results) else err
            return failed
        failed = {}
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            for f in pool.map(batch, chunks(programs, self.jobs)):
                failed.update(f)
        return failed

    # ------------------------------------------------------------ tools
    def tool(self, name, args, folder, log):
        rc, out, err = run([os.path.join(self.bin, name)] + args, cwd=folder)
        log.append("$ %s %s\n%s%s[status %d]\n" % (name, " ".join(args[:4]) + (" ..." if len(args) > 4 else ""),
                                                  out[-3000:], err[-3000:], rc))
        return rc, out

    def chain(self, d, chain):
        """Runs one chain on a fresh copy; returns (error text or None, merged count or None)."""
        folder = os.path.join(d, chain)
        shutil.copytree(os.path.join(d, "orig"), folder)
        with open(os.path.join(folder, "app.jam"), "w") as f:
            f.write(JAM)
        log = []
        merged = None
        steps = {"normal": [("zelmic", "-normal")], "strong": [("zelmic", "-strong")],
                 "chain": [("brevix", None), ("zelmic", "-strong"), ("corlet", None)]}[chain]
        error = None
        for name, option in steps:
            if name == "corlet":
                args = ["."] + class_args(folder)
            elif option:
                args = [".", option, "app.jam"] + class_args(folder)
            else:
                args = [".", "app.jam"] + class_args(folder)
            rc, out = self.tool(name, args, folder, log)
            if name == "zelmic":
                m = re.search(r"# of merged class: (\d+)", out)
                merged = int(m.group(1)) if m else None
            if rc != 0:
                error = "%s exited with status %d" % (name, rc)
                break
        with open(os.path.join(d, chain + ".tools"), "w") as f:
            f.write("".join(log))
        return error, merged

    # ------------------------------------------------------------ runs
    def run_all(self, entries):
        """Runs (folder, main class) entries; leaves FOLDER.out/.err/.rc beside each."""
        def batch(part):
            rest = list(part)
            while rest:
                lines = "".join("%s\t%s\n" % e for e in rest)
                rc, out, _ = run(["java", "-Xverify:all", "-cp", self.helper_cp, "RunMany", str(RUN_SECONDS)],
                                 timeout=RUN_SECONDS * (len(rest) + 2), stdin=lines.encode())
                done = set(l[5:] for l in out.splitlines() if l.startswith("done "))
                rest = [e for e in rest if e[0] not in done]
                if not rest:
                    break
                # The first program not done timed out or ended the JVM: it runs alone.
                folder, main = rest.pop(0)
                rc, o, e = run(["java", "-Xverify:all", "-cp", folder, main], timeout=RUN_SECONDS)
                for ext, text in ((".out", o), (".err", e), (".rc", "%d\n" % rc)):
                    with open(folder + ext, "w") as f:
                        f.write(text)
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            list(pool.map(batch, chunks(entries, self.jobs)))


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def clip(text, lines=80):
    ls = text.splitlines()
    if len(ls) <= lines:
        return text
    return "\n".join(ls[:lines]) + "\n[... %d more lines]\n" % (len(ls) - lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin_dir")
    ap.add_argument("stubs_dir")
    ap.add_argument("first_seed", type=int)
    ap.add_argument("count", type=int)
    ap.add_argument("keep_dir", nargs="?")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--results", help="write one line per seed and chain to this file "
                    "(with KEEP_DIR, KEEP_DIR/results-FIRST-COUNT.tsv by default)")
    a = ap.parse_args()

    work = tempfile.mkdtemp(prefix="zelmic-random-")
    try:
        return check(a, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check(a, work):
    r = Runner(os.path.abspath(a.bin_dir), os.path.abspath(a.stubs_dir), a.jobs, work)
    seeds = list(range(a.first_seed, a.first_seed + a.count))
    programs = []
    for seed in seeds:
        d = os.path.join(work, "s%d" % seed)
        os.makedirs(os.path.join(d, "src"))
        with open(os.path.join(d, "src", "Main.java"), "w") as f:
            f.write(generate.Gen(seed).program())
        programs.append((seed, d))
    failures = []  # (seed, chain, reason, expected, actual)
    not_compiled = r.compile_all(programs)
    for seed, text in sorted(not_compiled.items()):
        failures.append((seed, "compile", "ecj refused the generated program", "", text))
    programs = [(s, d) for s, d in programs if s not in not_compiled]

    tool_errors = {}
    merged = {}
    jobs = [(s, d, c) for s, d in programs for c in CHAINS]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for (s, d, c), (error, count) in zip(jobs, pool.map(lambda j: r.chain(j[1], j[2]), jobs)):
            merged[(s, c)] = count
            if error:
                tool_errors[(s, c)] = error

    entries = [(os.path.join(d, "orig"), "Main") for s, d in programs]
    entries += [(os.path.join(d, c), app_class(os.path.join(d, c)))
                for s, d, c in jobs if (s, c) not in tool_errors]
    r.run_all(entries)

    lines = []
    for s, d in programs:
        base = os.path.join(d, "orig")
        exp_out, exp_rc = read(base + ".out"), read(base + ".rc").strip()
        if exp_rc != "0":
            failures.append((s, "original", "the generated program itself exits with status %s" % exp_rc,
                             exp_out, read(base + ".err")))
            continue
        for c in CHAINS:
            folder = os.path.join(d, c)
            if (s, c) in tool_errors:
                reason = tool_errors[(s, c)]
                failures.append((s, c, reason, exp_out, clip(read(os.path.join(d, c + ".tools")), 60)))
                status = "tool"
            else:
                out, rc = read(folder + ".out"), read(folder + ".rc").strip()
                if out == exp_out and rc == exp_rc:
                    status = "ok"
                else:
                    status = "differs"
                    failures.append((s, c, "exit status %s, expected %s" % (rc, exp_rc) if rc != exp_rc
                                     else "output differs", exp_out, out + read(folder + ".err")))
            lines.append("%d\t%s\t%s\t%s\n" % (s, c, status, merged.get((s, c))))

    failing_seeds = sorted(set(f[0] for f in failures))
    for s, c, reason, expected, actual in failures:
        count = merged.get((s, c))
        print("FAIL seed %d chain %s%s: %s" % (s, c, "" if count is None else " (%d classes merged)" % count, reason))
        print("--- expected (original program)\n" + clip(expected), end="" if expected.endswith("\n") else "\n")
        print("--- actual\n" + clip(actual), end="" if actual.endswith("\n") else "\n")
    if a.keep_dir:
        for s in failing_seeds:
            d = os.path.join(work, "s%d" % s)
            keep = os.path.join(a.keep_dir, "seed-%d" % s)
            shutil.rmtree(keep, ignore_errors=True)
            os.makedirs(keep)
            shutil.copy(os.path.join(d, "src", "Main.java"), keep)
            for name in ["orig"] + CHAINS:
                for ext in (".out", ".err", ".rc", ".tools"):
                    if os.path.exists(os.path.join(d, name + ext)):
                        shutil.copy(os.path.join(d, name + ext), os.path.join(keep, name + ext))
            with open(os.path.join(keep, "failures.txt"), "w") as f:
                for fs, c, reason, _, _ in failures:
                    if fs == s:
                        f.write("%s: %s\n" % (c, reason))
    results = a.results
    if not results and a.keep_dir:
        os.makedirs(a.keep_dir, exist_ok=True)
        results = os.path.join(a.keep_dir, "results-%d-%d.tsv" % (a.first_seed, a.count))
    if results:
        with open(results, "w") as f:
            f.write("# seed\tchain\tok|differs|tool\tclasses merged\n")
            f.writelines(lines)
    n = len(programs)
    for c in CHAINS:
        m = sum(1 for s, _ in programs if (merged.get((s, c)) or 0) > 0)
        bad = sum(1 for f in failures if f[1] == c)
        print("%-7s %d of %d programs merged classes, %d failed" % (c, m, n, bad))
    print("%d programs, %d failing seeds%s" % (len(seeds), len(failing_seeds),
                                               (": " + " ".join(map(str, failing_seeds))) if failing_seeds else ""))
    if a.keep_dir and failing_seeds:
        print("failing programs kept in %s" % os.path.abspath(a.keep_dir))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
