#!/usr/bin/env bash
# Runs the cross-built brevix programs under wine and compares their exit statuses, output
# and the files they leave with the native builds'.
# Usage: name_shortener/tests/wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
arg_native=$1 arg_windows=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/support/wine_compare.sh"
wine_compare_start "wine check"


# The fixture program and a class whose superclass no platform library has.
mkdir -p "$tmp/app" "$tmp/ext/src/ext" "$tmp/bad/g"
cldc=$native/../platform_libraries/iappli_lib/classes
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/app" $(find "$here/fixtures/inherit" -name '*.java') || exit 1
printf 'AppName = Inherit\nAppClass = Main\n' >"$tmp/app/app.jam"
printf 'package ext; public class Lib {}\n' >"$tmp/ext/src/ext/Lib.java"
printf 'package g; public class B extends ext.Lib { public void go() {} }\n' >"$tmp/ext/src/B.java"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/ext" "$tmp/ext/src/ext/Lib.java" || exit 1
ecj -1.3 -nowarn -bootclasspath "$cldc" -classpath "$tmp/ext" -d "$tmp/bad" "$tmp/ext/src/B.java" || exit 1
printf 'AppClass = g.B\n' >"$tmp/bad/app.jam"
for program in brevix brevix504 brevix505 brevixp25 brevixp30; do
    check rename 0 "$program" "$tmp/app" . app.jam $(cd "$tmp/app" && find . -name '*.class' | sort)
done
check usage 0 brevix "$tmp/app" . app.jam
check missing-library-class 6 brevix "$tmp/bad" . app.jam g/B.class
check missing-class-file 10 brevix "$tmp/bad" . app.jam g/None.class

# On a case-blind file system the output b.class is the input B.class: it must survive.
mkdir -p "$tmp/case"
printf 'public class Main { public static void main(String[] a) { B.f(); } }\n' >"$tmp/case/Main.java"
printf 'public class B { static void f() { System.out.println("f"); } }\n' >"$tmp/case/B.java"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/case" "$tmp/case/Main.java" "$tmp/case/B.java" || exit 1
rm "$tmp/case/Main.java" "$tmp/case/B.java"
printf 'AppClass = Main\n' >"$tmp/case/app.jam"
rm -rf "$tmp/n" "$tmp/w"
cp -r "$tmp/case" "$tmp/n"
cp -r "$tmp/case" "$tmp/w"
(cd "$tmp/n" && "$native/brevix" . app.jam Main.class B.class >/dev/null)
(cd "$tmp/w" && wine "$windows/brevix.exe" . app.jam Main.class B.class >/dev/null)
written=$(cd "$tmp/w" && ls | grep -ix 'b.class')
if [ -n "$written" ] && cmp -s "$tmp/n/b.class" "$tmp/w/$written" && [ ! -e "$tmp/w/Main.class" ]; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    echo "wine check failed: output over an input of another case; left: $(ls "$tmp/w")"
fi

# Classes named in string constants keep their names and folders (a folder is made for a class
# given from elsewhere); a kept default-package B keeps the new names off b, which on a
# case-blind file system is the same file.
mkdir -p "$tmp/named/src" "$tmp/named/in"
sh "$here/../../tests/corpus/compile.sh" "$tmp/named/src" named || exit 1
cp -r "$tmp/named/src/named/." "$tmp/named/in/"
mv "$tmp/named/in/mt/Cards.class" "$tmp/named/in/Cards.class"
printf 'AppClass = Main\n' >"$tmp/named/in/app.jam"
check named 0 brevix "$tmp/named/in" . app.jam Cards.class $(cd "$tmp/named/in" && find . -name '*.class' ! -name Cards.class | sort)
mkdir -p "$tmp/kept"
printf 'public class Main { public static void main(String[] a) throws Exception { Class.forName("B"); new Other(); } }\n' >"$tmp/kept/Main.java"
printf 'public class B {}\n' >"$tmp/kept/B.java"
printf 'public class Other {}\n' >"$tmp/kept/Other.java"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/kept" "$tmp/kept/Main.java" "$tmp/kept/B.java" "$tmp/kept/Other.java" || exit 1
rm "$tmp/kept/"*.java
printf 'AppClass = Main\n' >"$tmp/kept/app.jam"
check kept-default-package 0 brevix "$tmp/kept" . app.jam Main.class Other.class B.class
if [ ! -e "$tmp/w/B.class" ] || [ ! -e "$tmp/w/a.class" ] || [ ! -e "$tmp/w/c.class" ]; then
    failed=$((failed + 1))
    echo "wine check failed: kept class B; left: $(ls "$tmp/w")"
fi

wine_compare_end
