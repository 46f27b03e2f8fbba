#!/bin/sh
# Compiles the stub sources of the two KDDI libraries with ecj against nothing
# but themselves, so that a missing type, a wrong override or an unimplemented
# interface method fails; then compiles a small MIDlet against each library and
# checks the shape of a few classes whose exact form the tools rely on.
#
# The sources of a KDDI target are its own tree, then the files of the MIDP 1.0
# tree it does not replace, then the files of the CLDC tree neither replaces.
#
#   compile_kddi_stubs.sh [work folder]        (default: a temporary folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
java_dir=$(cd "$here/../java" && pwd)
tools=$(cd "$here/../tools" && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sources() {
    seen="$work/$1.seen"
    : > "$seen"
    for layer in "$1" midp cldc; do
        (cd "$java_dir/$layer" && find . -name '*.java' | sed 's|^\./||' | sort) | while read -r f; do
            grep -qxF "$f" "$seen" && continue
            echo "$f" >> "$seen"
            echo "$java_dir/$layer/$f"
        done
    done
}

compile_library() {
    tree=$1
    out="$work/$tree"
    rm -rf "$out"; mkdir -p "$out"
    sources "$tree" > "$work/$tree.files"
    if ecj -1.3 -nowarn -bootclasspath "" -d "$out" @"$work/$tree.files" > "$work/$tree.log" 2>&1; then
        echo "ok: $tree library ($(wc -l < "$work/$tree.files") sources)"
    else
        cat "$work/$tree.log"; fail "$tree library does not compile"
    fi
}

compile_app() {
    tree=$1
    out="$work/app-$tree"
    rm -rf "$out"; mkdir -p "$out"
    if ecj -1.3 -nowarn -bootclasspath "$work/$tree" -d "$out" "$here/apps/$tree" > "$work/app-$tree.log" 2>&1; then
        echo "ok: sample MIDlet against $tree"
    else
        cat "$work/app-$tree.log"; fail "sample MIDlet does not compile against $tree"
    fi
}

# An application must not compile against the library: the error is expected.
reject_app() {
    tree=$1 name=$2 text=$3
    dir="$work/reject-$tree-$name"
    rm -rf "$dir"; mkdir -p "$dir/src" "$dir/out"
    printf '%s\n' "$text" > "$dir/src/$name.java"
    if ecj -1.3 -nowarn -bootclasspath "$work/$tree" -d "$dir/out" "$dir/src/$name.java" > "$dir/log" 2>&1; then
        fail "$name compiles against $tree"
    fi
}

shape() { javap -p "$work/$1/$(echo "$2" | tr . /).class" | grep -v '^Compiled from'; }

expect_shape() {
    tree=$1 class=$2
    got=$(shape "$tree" "$class" 2>&1) || true
    if [ "$got" != "$3" ]; then
        fail "$class in $tree:"; echo "--- expected"; echo "$3"; echo "--- got"; echo "$got"
    fi
}

# Does javap -p of the class show this member line?
expect_member() {
    tree=$1 class=$2 line=$3
    shape "$tree" "$class" 2>/dev/null | grep -qxF "  $line" || fail "$class in $tree lacks: $line"
}

expect_no_member() {
    tree=$1 class=$2 pattern=$3
    if shape "$tree" "$class" 2>/dev/null | grep -q "$pattern"; then
        fail "$class in $tree has: $pattern"
    fi
}

MIDLET='public abstract class javax.microedition.midlet.MIDlet {
  private com.sun.midp.midlet.MIDletState state;
  protected javax.microedition.midlet.MIDlet();
  protected abstract void startApp() throws javax.microedition.midlet.MIDletStateChangeException;
  protected abstract void pauseApp();
  protected abstract void destroyApp(boolean) throws javax.microedition.midlet.MIDletStateChangeException;
  public final void notifyDestroyed();
  public final void notifyPaused();
  public final java.lang.String getAppProperty(java.lang.String);
  public final void resumeRequest();
  final com.sun.midp.midlet.MIDletState getMIDletState();
}'

# The listings the trees are written from; without them the trees are only compiled and checked.
api=${ZELMIC_API_DIR:-/work/shared/api}
export ZELMIC_API_DIR="$api"
if [ -d "$api" ]; then
    python3 "$tools/kddi_stubs.py" --check > "$work/generator.log" 2>&1 || { cat "$work/generator.log"; fail "stub trees differ from what the generator writes"; }
else
    echo "note: no api listings at $api, trees not compared with the listings"
fi

for tree in ${KDDI_TREES:-kddi25 kddi30}; do
    compile_library "$tree"
    compile_app "$tree"
    expect_shape "$tree" javax.microedition.midlet.MIDlet "$MIDLET"

    # MIDP 1.0, not 2.0: title and ticker on Screen, size on Canvas, no 2.0 members.
    expect_member "$tree" javax.microedition.lcdui.Screen 'public java.lang.String getTitle();'
    expect_member "$tree" javax.microedition.lcdui.Screen 'public void setTicker(javax.microedition.lcdui.Ticker);'
    expect_member "$tree" javax.microedition.lcdui.Canvas 'public int getWidth();'
    expect_member "$tree" javax.microedition.lcdui.Canvas 'protected abstract void paint(javax.microedition.lcdui.Graphics);'
    expect_member "$tree" javax.microedition.lcdui.Canvas 'protected void keyPressed(int);'
    expect_member "$tree" javax.microedition.lcdui.Image 'public boolean isMutable();'
    expect_no_member "$tree" javax.microedition.lcdui.Displayable 'getTitle\|getWidth\|sizeChanged'
    expect_no_member "$tree" javax.microedition.lcdui.Canvas 'setFullScreenMode'
    expect_no_member "$tree" javax.microedition.lcdui.Graphics 'drawRegion\|drawRGB\|fillTriangle'
    expect_no_member "$tree" javax.microedition.rms.RecordStore 'setMode\|AUTHMODE'
    for c in javax.microedition.lcdui.game.GameCanvas javax.microedition.media.Manager \
             javax.microedition.lcdui.CustomItem javax.microedition.io.PushRegistry; do
        [ ! -f "$work/$tree/$(echo $c | tr . /).class" ] || fail "$tree has MIDP 2.0 class $c"
    done
    reject_app "$tree" Midp2 'public class Midp2 extends javax.microedition.lcdui.Canvas {
    protected void paint(javax.microedition.lcdui.Graphics g) { setFullScreenMode(true); }
}'

    # No DoCoMo classes, no package _, none of the DoCoMo special classes.
    [ ! -d "$work/$tree/com/nttdocomo" ] || fail "$tree holds com.nttdocomo classes"
    [ ! -d "$work/$tree/_" ] || fail "$tree has a package _"

    # Every listed class and member, as the compiler wrote it.
    if [ -d "$api" ]; then
        python3 "$tools/kddi_check_listing.py" "$work/$tree" "$tree" || fail "$tree differs from its listings"
    fi

    # Every interface has a library class under it.
    python3 "$tools/kddi_counts.py" --implementors "$work/$tree" || fail "$tree has interfaces without a library class under them"
    python3 "$tools/kddi_counts.py" "$work/$tree" "$tree" > "$work/$tree.counts" || true
done

# Phase 2.5 has no Phase 3 packages; Phase 3 has none of the ones it dropped.
if [ -d "$work/kddi25" ] && [ -d "$work/kddi30" ]; then
    for p in com/kddi/matiuke com/jblend/media com/jblend/graphics com/kddi/camera; do
        [ ! -d "$work/kddi25/$p" ] || fail "kddi25 holds $p"
        [ -d "$work/kddi30/$p" ] || fail "kddi30 lacks $p"
    done
    [ -f "$work/kddi25/com/kddi/io/FileExistException.class" ] || fail "kddi25 lacks FileExistException"
    expect_member kddi25 com.kddi.io.CMailConnection 'public abstract void setMultipleMode();'
    expect_no_member kddi30 com.kddi.io.CMailConnection 'setMultipleMode'
    # Both forms of the Phase 3 event listeners.
    expect_member kddi30 com.kddi.matiuke.CallEventListener 'public abstract void called();'
    expect_member kddi30 com.kddi.matiuke.CallEventListener 'public abstract void called(com.kddi.matiuke.CallEvent);'
    # Nested classes of the KDDI media players keep their documented form.
    expect_member kddi30 'com.kddi.media.MediaPlayer$EventWatcher' 'protected abstract void deliverEvent(com.kddi.media.MediaPlayer$MediaPlayerEvent);'
fi

[ "$failures" = 0 ] && echo "all KDDI library checks passed" || { echo "$failures failure(s)"; exit 1; }
