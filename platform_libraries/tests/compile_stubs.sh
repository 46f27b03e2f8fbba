#!/bin/sh
# Compiles the stub source tree of every library with ecj against nothing but
# itself (an empty boot class path), so that a missing type, a wrong override or
# an unimplemented interface method fails; then compiles a typical application
# against each DoCoMo library and checks the class files of a few classes whose
# exact shape the tools rely on.
#
#   compile_stubs.sh [work folder]        (default: a temporary folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
java_dir=$(cd "$here/../java" && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Sources of a target: its own tree, then the files of the shared tree it does not replace.
sources() {
    tree=$1
    (cd "$java_dir/$tree" && find . -name '*.java' | sed "s|^\./|$java_dir/$tree/|")
    if [ "$tree" != cldc ]; then
        (cd "$java_dir/cldc" && find . -name '*.java') | sed 's|^\./||' | while read -r f; do
            [ -e "$java_dir/$tree/$f" ] || echo "$java_dir/cldc/$f"
        done
    fi
}

compile_library() {
    tree=$1
    out="$work/$tree"
    rm -rf "$out"; mkdir -p "$out"
    sources "$tree" | sort > "$work/$tree.files"
    if ecj -1.3 -nowarn -proceedOnError -bootclasspath "" -d "$out" @"$work/$tree.files" > "$work/$tree.log" 2>&1; then
        echo "ok: $tree library ($(wc -l < "$work/$tree.files") sources)"
    else
        cat "$work/$tree.log"; fail "$tree library does not compile"
    fi
}

# Compiles one sample application (a folder of tests/apps) against a compiled library.
compile_app() {
    tree=$1 app=$2
    out="$work/app-$tree-$app"
    rm -rf "$out"; mkdir -p "$out"
    if ecj -1.3 -nowarn -bootclasspath "$work/$tree" -d "$out" "$here/apps/$app" > "$out.log" 2>&1; then
        echo "ok: application $app against $tree"
    else
        cat "$out.log"; fail "application $app does not compile against $tree"
    fi
}

# javap -p of one class file of a compiled library, without the "Compiled from" line.
shape() { javap -p "$work/$1/$(echo "$2" | tr . /).class" | grep -v '^Compiled from'; }

expect_shape() {
    tree=$1 class=$2
    got=$(shape "$tree" "$class" 2>&1) || true
    if [ "$got" != "$3" ]; then
        fail "$class in $tree:"; echo "--- expected"; echo "$3"; echo "--- got"; echo "$got"
    fi
}

OBJECT='public class java.lang.Object {
  public java.lang.Object();
  public final native void wait(long) throws java.lang.InterruptedException;
  public final native void notifyAll();
  public final native void notify();
  public native int hashCode();
  public final native java.lang.Class getClass();
  public final void wait() throws java.lang.InterruptedException;
  public final void wait(long, int) throws java.lang.InterruptedException;
  public java.lang.String toString();
  public boolean equals(java.lang.Object);
}'

IAPPLICATION='public abstract class com.nttdocomo.ui.IApplication {
  private static java.lang.String LegalStatement;
  private static com.nttdocomo.ui.IApplication currentApp;
  private static final java.lang.Object lockObject;
  static {};
  public com.nttdocomo.ui.IApplication();
  static native void exit(int);
  public static final com.nttdocomo.ui.IApplication getCurrentApp();
  public final native java.lang.String getSourceURL();
  final native java.lang.String getArgs0();
  public abstract void start();
  public final java.lang.String[] getArgs();
  public final void terminate();
  public void resume();
}'

UNDERSCORE_MEDIA_LISTENER='abstract class _.MediaListener implements com.nttdocomo.ui.MediaListener {
  _.MediaListener();
  public abstract void mediaAction(com.nttdocomo.ui.MediaPresenter, int, int);
}'

trees=${TREES:-"cldc iappli iappli504 iappli505"}

for t in versions_test emit_test; do
    python3 "$here/$t.py" > "$work/$t.log" 2>&1 && echo "ok: $t" || { cat "$work/$t.log"; fail "$t"; }
done

# The trees must be what the generator makes of the listings and the hand-written
# additions (a hand edit of a generated file would be lost at the next run).
api=${API:-/work/shared/api}
if [ -d "$api" ]; then
    python3 "$here/../tools/gen_stubs.py" --api "$api" --out "$work/generated" $trees > "$work/generate.log" 2>&1 \
        || { cat "$work/generate.log"; fail "generator failed"; }
    for tree in $trees; do
        diff -r "$java_dir/$tree" "$work/generated/$tree" > "$work/generated-$tree.diff" 2>&1 \
            || { head -20 "$work/generated-$tree.diff"; fail "$tree differs from the generator's output"; }
    done
else
    echo "note: no api listings at $api, generator output not compared"
fi
for tree in $trees; do
    [ -d "$java_dir/$tree" ] || { fail "no tree $tree"; continue; }
    compile_library "$tree"
    expect_shape "$tree" java.lang.Object "$OBJECT"
    [ "$tree" = cldc ] && continue
    # The typical i-appli compiles against every DoCoMo library, the newer ones' own
    # applications against theirs.
    compile_app "$tree" doja
    case $tree in
        iappli504) compile_app "$tree" doja504 ;;
        iappli505) compile_app "$tree" doja504; compile_app "$tree" doja505 ;;
    esac
    for c in com.nttdocomo.ui.IApplication com.nttdocomo.util.TimerListener; do
        [ -f "$work/$tree/$(echo $c | tr . /).class" ] || fail "$tree lacks $c"
    done
    if [ "$tree" = iappli ]; then
        expect_shape iappli com.nttdocomo.ui.IApplication "$IAPPLICATION"
        expect_shape iappli _.MediaListener "$UNDERSCORE_MEDIA_LISTENER"
        n=$(shape iappli _.Datagram | grep -c '^  public abstract ' || true)
        [ "$n" = 38 ] || fail "_.Datagram declares $n abstract methods, not 38"
        [ "$(ls "$work/iappli/_" | wc -l)" = 2 ] || fail "package _ does not hold exactly two classes"
    else
        [ ! -d "$work/$tree/_" ] || fail "$tree has a package _"
        # The newer libraries keep the private state and natives of the application class.
        got=$(shape "$tree" com.nttdocomo.ui.IApplication)
        for member in 'private static final java.lang.Object lockObject;' 'static {};' 'static native void exit(int);' \
                'public final native java.lang.String getSourceURL();' 'final native java.lang.String getArgs0();' \
                'public abstract void start();' 'public void resume();'; do
            echo "$got" | grep -qxF "  $member" || fail "$tree IApplication lacks: $member"
        done
    fi
done

[ "$failures" = 0 ] && echo "all library checks passed" || { echo "$failures failure(s)"; exit 1; }
