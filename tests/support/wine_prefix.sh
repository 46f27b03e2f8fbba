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
