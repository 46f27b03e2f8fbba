#!/usr/bin/env bash
# zelmicui's tests under wine: start checks, JDK choice, dialog, chooser and
# about box. Usage: wine_tests.sh BIN_DIR (inside an X display; run_wine_tests.sh
# provides one). Prints each check and "N passed, N failed".
set -u
BIN=$(cd "$1" && pwd)
. "$(dirname "$0")/wine_env.sh"
trap wine_stop EXIT

total_passed=0
total_failed=0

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

wine_start
scenario code-page
scenario descriptor-update

# Start checks, in order, with their messages. The Programs shell folder is
# missing too (wine may make the key again, but without it), so a check made
# out of order would show its message first.
reg delete "$shell_key" /f
jdk_clear
scenario no-jdk-key
reg_empty_key "$jdk_key"
scenario jdk-without-versions
reg_empty_key "$jdk_key\\1.3"
reg add "$jdk_key\\1.4" /v RuntimeLib /d 'C:\jre\bin\client\jvm.dll' /f
scenario jdk-without-home

# The greatest version wins: only 1.4.2_05's home lacks the jar tool.
jdk_clear
jdk_home_with_jar jdk131
jdk_home_with_jar jdk14
mkdir -p "$drive_c/jdk14205/bin"
jdk_version 1.3.1 'C:\jdk131'
jdk_version 1.4.2_05 'C:\jdk14205'
jdk_version 1.4 'C:\jdk14'
scenario no-jar
shell_folders_set
jdk_home_with_jar jdk14205
jdk_home_without_jar jdk131
jdk_home_without_jar jdk14
scenario opens "JDK 1.4.2_05 chosen among 1.3.1, 1.4 and 1.4.2_05"

# Names equal in their first 10 bytes: the first enumerated (b04) stays.
jdk_clear
jdk_home_with_jar jdkb04
mkdir -p "$drive_c/jdkb05/bin"
jdk_version 1.4.2_05-b04 'C:\jdkb04'
jdk_version 1.4.2_05-b05 'C:\jdkb05'
scenario opens "JDK 1.4.2_05-b04 kept over 1.4.2_05-b05"
jdk_home_without_jar jdkb04
jdk_home_with_jar jdkb05
scenario no-jar

# Registry data without a terminator is used up to its end; data too long for
# the buffer is skipped without an error message.
jdk_clear
jdk_home_with_jar jdkbin
reg add "$jdk_key\\1.5" /v JavaHome /t REG_BINARY /d 433a5c6a646b62696e /f
reg add "$jdk_key\\9.9" /v JavaHome /d "C:\\$(printf 'x%.0s' $(seq 300))" /f
scenario opens "unterminated JavaHome data used, overlong data skipped"

# The shell folders, with a JDK in place.
reg delete "$shell_key" /v Programs /f
scenario no-programs
# The driver removes the key itself, once the desktop that writes into it is up.
scenario no-shell-folders
scenario empty-shell-folders
shell_folders_set

# The dialog itself, choosing a file in a folder whose name holds 0x5C bytes.
mkdir -p "$drive_c/ソフト"
: >"$drive_c/ソフト/game.jad"
scenario dialog 'C:\ソフト\game.jad'

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
