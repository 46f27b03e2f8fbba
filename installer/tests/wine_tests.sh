#!/usr/bin/env bash
# The installer's tests under wine: its dialog, installs into new, existing,
# drive-root and code page 932 folders, the shortcuts, each failure and the
# installed front end.
# Usage: wine_tests.sh BIN_DIR CARRIED_DIR (the installer and its driver, and
# the programs as the installer carries them), inside an X display
# (run_wine_tests.sh provides one). Prints each check and "N passed, N failed".
set -u
BIN=$(cd "$1" && pwd)
CARRIED=$(cd "$2" && pwd)
. "$(dirname "$0")/../../front_end/tests/wine_env.sh"
trap wine_stop EXIT

programs="zelmic zelmic504 zelmic505 zelmicp25 zelmicp30 corlet corlet504 corlet505 corletp25 corletp30
          brevix brevix504 brevix505 brevixp25 brevixp30 kapsor unkapsor zelmicui"
total_passed=0
total_failed=0

driver() {
  (cd "$drive_c/inst" &&
    wine 'C:\inst\installer_wine_driver.exe' 'C:\inst\installer.exe' "$@" 2>/dev/null) |
    iconv -f CP932 -t UTF-8 -c | tr -d '\r'
}

# Runs one driver scenario and adds its counts; a run without its count line fails.
scenario() {
  local output counts
  output=$(driver "$@")
  printf '%s\n' "$output" | grep -v ' passed, .* failed$'
  counts=$(printf '%s\n' "$output" | sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' | tail -n 1)
  if [ -z "$counts" ]; then
    echo "FAIL - scenario $* gave no result"
    total_failed=$((total_failed + 1))
    return
  fi
  set -- $counts
  total_passed=$((total_passed + $1))
  total_failed=$((total_failed + $2))
}

# A check made here rather than in the driver.
expect() {
  if eval "$1"; then
    echo "ok - $2"
    total_passed=$((total_passed + 1))
  else
    echo "FAIL - $2"
    total_failed=$((total_failed + 1))
  fi
}

wine_prefix_ready
mkdir -p "$drive_c/inst" "$drive_c/built"
cp "$BIN/installer.exe" "$BIN/installer_wine_driver.exe" "$drive_c/inst/"
for name in $programs; do cp "$CARRIED/$name.exe" "$drive_c/built/"; done

# The shell folders, the desktop in a folder whose name holds 0x5C bytes. Wine
# writes "Shell Folders" again from "User Shell Folders", so both are set.
programs_folder='C:\menu\Programs'
desktop_folder='C:\ソフト\デスクトップ'
mkdir -p "$drive_c/menu/Programs" "$drive_c/ソフト/デスクトップ"
user_shell_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
shell_folders() {
  for key in "$shell_key" "$user_shell_key"; do
    reg add "$key" /v Programs /d "$programs_folder" /f
    reg add "$key" /v Desktop /d "$desktop_folder" /f
  done
}
shell_folder_unset() {
  reg delete "$user_shell_key" /v "$1" /f
  reg delete "$shell_key" /v "$1" /f
}
shell_folders
# A JDK, so the installed front end starts.
jdk_home_with_jar jdk
jdk_version 1.4 'C:\jdk'

scenario code-page
scenario dialog 'C:\Program Files\Java Zelmic'
scenario fails '' empty 0 'C:\Program Files\Java Zelmic\'

# Into the offered folder, which the install creates; the front end runs from there.
scenario install = 'C:\Program Files\Java Zelmic\' 'C:\Program Files\Java Zelmic'
scenario front-end 'C:\Program Files\Java Zelmic\zelmicui.exe'
# The installed console programs, carried without their debugging information,
# run as the built ones do (usage line and status; the program's path left out).
mkdir -p "$drive_c/unstripped"
for name in zelmic corlet504 brevixp30 kapsor unkapsor; do
  cp "$BIN/$name.exe" "$drive_c/unstripped/"
  installed=$(cd "$drive_c" && wine "C:\\Program Files\\Java Zelmic\\$name.exe" 2>&1; echo "status $?")
  built=$(cd "$drive_c" && wine "C:\\unstripped\\$name.exe" 2>&1; echo "status $?")
  expect '[ "${installed#*$name.exe}" = "${built#*$name.exe}" ]' "installed $name.exe runs as built"
done

# Into existing folders, with and without a final "\", the second over older
# and longer files of the same names (and over the shortcuts made before).
mkdir -p "$drive_c/fresh" "$drive_c/again"
for name in $programs; do
  head -c $(($(stat -c %s "$CARRIED/$name.exe") + 4096)) /dev/zero | tr '\0' x >"$drive_c/again/$name.exe"
done
scenario install 'C:\fresh' 'C:\fresh\' 'C:\fresh'
scenario install 'C:\again\' 'C:\again\' 'C:\again'

# The root of a drive keeps its "\" as working folder.
scenario install 'C:\' 'C:\' 'C:\'

# Folder names whose characters' second byte is 0x5C ("表" is 0x95 0x5C): no
# folder is made of a first byte alone, and a name ending in such a character
# gets its own "\".
scenario install 'C:\ソフト\表示' 'C:\ソフト\表示\' 'C:\ソフト\表示'
scenario install 'C:\ソフト\表' 'C:\ソフト\表\' 'C:\ソフト\表'
expect '[ "$(ls "$drive_c/ソフト" | sort | tr "\n" " ")" = "デスクトップ 表 表示 " ]' \
  "only the folders named are made in C:\\ソフト (found: $(ls "$drive_c/ソフト" | tr '\n' ' '))"

# An unknown shell folder: its shortcut is left out, and the message says so.
shell_folder_unset Desktop
scenario install 'C:\nodesk' 'C:\nodesk\' 'C:\nodesk'
shell_folders
shell_folder_unset Programs
scenario install 'C:\nomenu' 'C:\nomenu\' 'C:\nomenu'
shell_folders

# A shortcut the system cannot save is a failure that names it.
for key in "$shell_key" "$user_shell_key"; do reg add "$key" /v Programs /d 'C:\missing\Programs' /f; done
scenario fails 'C:\nolink' 'shortcut:C:\missing\Programs\Java Zelmic.lnk' 18 'C:\nolink\'
shell_folders

# The first file that cannot be written stops the install: a folder stands
# where the sixth program goes.
mkdir -p "$drive_c/blocked/corlet.exe"
scenario fails 'C:\blocked' file 5 'C:\blocked\'
# A file stands where a folder must be made.
: >"$drive_c/plain"
scenario fails 'C:\plain\sub' folder 0 'C:\plain\sub\'

# Without ProgramFilesDir the offered folder is "\Java Zelmic", and the
# shortcuts are made all the same.
version_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion'
reg delete "$version_key" /v ProgramFilesDir /f
scenario install 'C:\noversion' 'C:\noversion\' 'C:\noversion' '\Java Zelmic'
reg add "$version_key" /v ProgramFilesDir /d 'C:\Program Files' /f

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
