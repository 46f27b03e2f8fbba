# Shared by the wine test scripts (sourced): a temporary wine prefix with the
# Japanese ANSI code page, and helpers to set up zelmicui's registry values
# and files. Needs BIN (the cross-built programs' folder) set before sourcing.
# ZELMIC_WINE_DEADLINE bounds every wait (tests/support/wine_prefix.sh).

wine_tmp=$(mktemp -d "${TMPDIR:-/tmp}/zelmicui-wine.XXXXXX")
export WINEPREFIX="$wine_tmp/prefix" HOME="$wine_tmp/home"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# With LANG Japanese and LC_ALL unset, wine's ANSI code page is 932.
export LANG=ja_JP.UTF-8
unset LC_ALL
mkdir -p "$HOME"
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/support" && pwd)/wine_prefix.sh"

drive_c="$WINEPREFIX/drive_c"
jdk_key='HKLM\Software\JavaSoft\Java Development Kit'
shell_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'

wine_start() {
  wine_prefix_ready
  mkdir -p "$drive_c/zelmic"
  cp "$BIN/zelmicui.exe" "$BIN/zelmicui_wine_driver.exe" "$drive_c/zelmic/"
  driver desktop-ready >/dev/null  # the desktop's start writes shell folders
}

wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  timeout "$ZELMIC_WINE_DEADLINE" wineserver -w >/dev/null 2>&1 || true
  rm -rf "$wine_tmp"
}

reg() { wine reg "$@" >/dev/null 2>&1; }

# A key with no values ("reg add KEY" would give it an empty default value).
reg_empty_key() {
  reg add "$1\\empty" /f
  reg delete "$1\\empty" /f
}

# Registry: the JDK key emptied, one version's JavaHome, the shell folders.
jdk_clear() { reg delete "$jdk_key" /f || true; }
jdk_version() { reg add "$jdk_key\\$1" /v JavaHome /d "$2" /f; }
shell_folders_set() {
  reg add "$shell_key" /v Programs /d 'C:\users\Public\Start Menu\Programs' /f
  reg add "$shell_key" /v Desktop /d 'C:\users\Public\Desktop' /f
}

# Files: a JDK home folder with or without its jar tool.
jdk_home_with_jar() { mkdir -p "$drive_c/$1/bin" && : >"$drive_c/$1/bin/jar.exe"; }
jdk_home_without_jar() { rm -f "$drive_c/$1/bin/jar.exe"; }

# Runs the driver; its output converted to UTF-8.
driver() {
  wine 'C:\zelmic\zelmicui_wine_driver.exe' 'C:\zelmic\zelmicui.exe' "$@" 2>/dev/null | iconv -f CP932 -t UTF-8 -c | tr -d '\r'
}
