// How long the test programs that run under wine wait for something another
// program is to do before they count it as not done. Every wait ends as soon
// as its condition holds, so the deadline is reached only when a check fails;
// it is long because a machine busy with other work can keep wine a minute or
// more over starting a program or opening a window.
//
// ZELMIC_WINE_DEADLINE gives it in seconds (default 300); the wine scripts read
// the same variable (tests/support/wine_prefix.sh). Windows only.
#pragma once

#include <windows.h>

#include <cstdlib>

namespace test_support {

// The deadline in milliseconds, `times` over for a wait that spans several steps.
inline DWORD wine_deadline(unsigned times = 1) {
  static const unsigned long seconds = [] {
    char value[32] = "";
    DWORD length = GetEnvironmentVariableA("ZELMIC_WINE_DEADLINE", value, sizeof value);
    unsigned long given = length > 0 && length < sizeof value ? std::strtoul(value, nullptr, 10) : 0;
    return given > 0 ? given : 300UL;
  }();
  unsigned long long milliseconds = 1000ULL * seconds * times;
  return milliseconds < INFINITE ? static_cast<DWORD>(milliseconds) : INFINITE - 1;
}

}  // namespace test_support
