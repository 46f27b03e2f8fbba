#!/usr/bin/env python3
"""Digest of everything the console tools write, for comparing two builds byte for byte.

Runs every program of the test corpus (compiled with ecj -1.3, -1.3 -inlineJSR and -1.4),
the corpus's phone applications and generated applications through each chain of tools on
each target, and prints one line per (input, target, chain): the exit status and a hash of
standard output and of every file left in the folder (names and bytes). Two builds whose
digests are equal wrote the same bytes, printed the same lines and ended the same way.

    tests/output_digest.py BUILD_FOLDER > before.txt
    ... change the code, rebuild ...
    tests/output_digest.py BUILD_FOLDER > after.txt && diff before.txt after.txt

Options: --generated 60,600 (sizes of generated applications; "" for none), --jobs N,
--chains brevix,corlet (only these chains, for comparing some tools while others are rebuilt),
--sizes (each line also gives the bytes of the class files left and the merger's count line,
for comparing what two builds make of the same inputs).
"""
import argparse
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")

# (suffix of the tools, platform library folder, descriptor kind)
TARGETS = [("", "iappli_lib", "jam"), ("504", "iappli_lib504", "jam"), ("505", "iappli_lib505", "jam"),
           ("p25", "iappli_libp25", "jad"), ("p30", "iappli_libp30", "jad")]
CHAINS = {
    "brevix": [("brevix", [])],
    "zelmic-normal": [("zelmic", ["-normal"])],
    "zelmic-strong": [("zelmic", ["-strong"])],
    "corlet": [("corlet", None)],
    "pipeline": [("brevix", []), ("zelmic", ["-strong"]), ("corlet", None)],
}
VARIANTS = {"jsr": ["-1.3"], "inlined": ["-1.3", "-inlineJSR"], "v14": ["-1.4"]}


def sources(folder):
    out = []
    for base, _, files in os.walk(folder):
        out += [os.path.join(base, f) for f in files if f.endswith(".java")]
    return sorted(out)


def compile_program(src, options, bootclasspath, dest):
    os.makedirs(dest)
    subprocess.run(["ecj", *options, "-nowarn", "-encoding", "UTF-8", "-bootclasspath", bootclasspath,
                    "-d", dest, *sources(src)], check=True, capture_output=True)


def class_files(folder):
    out = []
    for base, _, files in os.walk(folder):
        out += [os.path.relpath(os.path.join(base, f), folder) for f in files if f.endswith(".class")]
    return sorted(out)


def folder_hash(folder, h):
    for base, dirs, files in sorted(os.walk(folder)):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(base, f)
            h.update(os.path.relpath(path, folder).encode() + b"\0")
            with open(path, "rb") as fh:
                h.update(fh.read())


def run_chain(bin_dir, app, descriptor, suffix, chain, work):
    folder = os.path.join(work, "run")
    shutil.copytree(app, folder)
    h = hashlib.sha256()
    status = 0
    merged = []
    for tool, options in CHAINS[chain]:
        args = [os.path.join(bin_dir, tool + suffix), "."]
        if options is not None:
            args += options + [descriptor]
        args += class_files(folder)
        r = subprocess.run(args, cwd=folder, capture_output=True)
        h.update(r.stdout + b"\0" + r.stderr + b"\0")
        merged += [line for line in r.stdout.decode("latin-1").splitlines() if line.startswith("# of merged class")]
        status = r.returncode
        if status != 0:
            break
    folder_hash(folder, h)
    size = sum(os.path.getsize(os.path.join(folder, f)) for f in class_files(folder))
    shutil.rmtree(folder)
    return status, h.hexdigest()[:16], f" bytes={size} merged={merged[-1][19:] if merged else '-'}"


def digest_input(args):
    bin_dir, name, app, descriptor, targets, chains, sizes = args
    lines = []
    with tempfile.TemporaryDirectory(prefix="zelmic-digest-") as work:
        for suffix, _, _ in targets:
            for chain in chains:
                status, digest, size = run_chain(bin_dir, app, descriptor, suffix, chain, work)
                lines.append(f"{name} {suffix or 'std'} {chain} {status} {digest}" + (size if sizes else ""))
    return lines


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--generated", default="60,600")
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--chains", default=",".join(CHAINS))
    p.add_argument("--sizes", action="store_true")
    a = p.parse_args()
    build = os.path.abspath(a.build)
    bin_dir = os.path.join(build, "bin")
    libs = {lib: os.path.join(build, "platform_libraries", lib, "classes") for _, lib, _ in TARGETS}
    cldc = libs["iappli_lib"]
    work = tempfile.mkdtemp(prefix="zelmic-digest-inputs-")
    try:
        inputs = []
        programs = sorted(d for d in os.listdir(CORPUS) if os.path.exists(os.path.join(CORPUS, d, "Main.java")))
        for program in programs:
            for variant, options in VARIANTS.items():
                app = os.path.join(work, f"{program}-{variant}")
                compile_program(os.path.join(CORPUS, program), options, cldc, app)
                res = os.path.join(CORPUS, program, "resources")
                if os.path.isdir(res):
                    shutil.copytree(res, app, dirs_exist_ok=True)
                for kind in ("jam", "jad"):
                    with open(os.path.join(app, "app." + kind), "w") as f:
                        f.write("AppName = T\nAppClass = Main\n" if kind == "jam"
                                else "MIDlet-Name: T\nMIDlet-1: T, , Main\n")
                inputs.append((f"{program}-{variant}", app, None))
        for phone, descriptor, lib in (("screens", "app.jam", "iappli_lib"), ("menus", "app.jad", "iappli_libp30")):
            app = os.path.join(work, "phone-" + phone)
            compile_program(os.path.join(CORPUS, "phone", phone), ["-1.3", "-inlineJSR"], libs[lib], app)
            shutil.copy(os.path.join(CORPUS, "phone", phone, descriptor), app)
            inputs.append(("phone-" + phone, app, descriptor))
        for size in filter(None, a.generated.split(",")):
            src = os.path.join(work, f"gen-src-{size}")
            subprocess.run([sys.executable, os.path.join(HERE, "bench", "gen_app.py"), src, size], check=True,
                           capture_output=True)
            app = os.path.join(work, f"gen-{size}")
            compile_program(src, ["-1.3", "-inlineJSR"], cldc, app)
            main_class = os.path.relpath(sources(src)[0], src)[:-5].replace("/", ".")
            with open(os.path.join(app, "app.jam"), "w") as f:
                f.write(f"AppName = T\nAppClass = {main_class}\n")
            inputs.append((f"gen-{size}", app, "app.jam"))
        jobs = []
        for name, app, descriptor in inputs:
            for target in TARGETS:
                d = descriptor or "app." + target[2]
                jobs.append((bin_dir, name, app, d, [target], a.chains.split(","), a.sizes))
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for lines in pool.map(digest_input, jobs):
                print("\n".join(lines), flush=True)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
