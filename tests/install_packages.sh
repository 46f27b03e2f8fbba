#!/usr/bin/env bash
# Installs what building and testing the suite needs on a fresh Debian machine.
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq \
    cmake ninja-build g++ googletest libgtest-dev libgmock-dev clang python3 strace \
    ecj openjdk-17-jdk-headless proguard \
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev unzip wine wine64 xvfb xauth locales fonts-ipafont-gothic >/dev/null
# The wine checks run the Windows programs on a Japanese system (ANSI code page 932).
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
