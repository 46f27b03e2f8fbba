# Shared by the scripts that run programs under wine (sourced, once WINEPREFIX
# is set): how long a wait on wine may last, and the start of a fresh prefix.
#
# ZELMIC_WINE_DEADLINE: the seconds a wait for something wine is to do may last
# before it counts as a failure (default 300). Every wait ends as soon as its
# condition holds, so the deadline is reached only when something is wrong; it
# is long because a machine busy with other work can keep wine a minute or more
# over starting a program or opening a window. The programs the scripts run
# under wine read it too (tests/support/wine_deadline.hpp).
export ZELMIC_WINE_DEADLINE=${ZELMIC_WINE_DEADLINE:-300}

# wine_prefix_ready: makes the prefix and waits until wine has finished setting
# it up, that is until wineboot and the services it started have ended and the
# server has stopped (a check run before then could meet the set-up's work);
# then starts a server that stays up, so that the many short runs that follow
# do not each start one and wine's services again. The caller ends it with
# `wineserver -k` when done.
wine_prefix_ready() {
  wine wineboot -i >/dev/null 2>&1
  if ! timeout "$ZELMIC_WINE_DEADLINE" wineserver -w; then
    echo "wine: the prefix $WINEPREFIX was still being set up after $ZELMIC_WINE_DEADLINE s" >&2
    return 1
  fi
  wineserver -p
}

# wine PROGRAM ARGS...: wine itself, except that a program wine ended before it
# wrote anything is run again. Wine ends a program it could not load or start
# with the failure's code (1 for a plain failure) and, under WINEDEBUG=-all,
# without a word; a loaded machine meets this now and then with a program that
# runs well. Every program the checks run writes something before it ends with a
# failing status, so a run that ends nonzero with neither output is taken for
# one that never started: it runs again, at most twice more, and the script's
# standard error says so. The output is collected in files and passed on when
# the run ends, in one stream when the caller joined the two, so the check sees
# exactly the bytes the program wrote. With `wine_deadline=SECONDS` before it,
# a run lasting longer is ended (status 124, not run again).
exec {wine_log_fd}>&2
wine() {
  local out err status attempt joined=0 run=(command wine)
  [ -n "${wine_deadline:-}" ] && run=(timeout "$wine_deadline" wine)
  out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || return 1
  err=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || { rm -f "$out"; return 1; }
  [ /dev/stdout -ef /dev/stderr ] && joined=1
  for attempt in 1 2 3; do
    if [ "$joined" = 1 ]; then
      "${run[@]}" "$@" >"$out" 2>&1
    else
      "${run[@]}" "$@" >"$out" 2>"$err"
    fi
    status=$?
    if [ "$status" = 0 ] || [ "$status" = 124 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" = 3 ]; then break; fi
    echo "wine ended $1 with status $status before it wrote anything; running it again" >&"$wine_log_fd"
  done
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
  return "$status"
}
