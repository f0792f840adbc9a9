#pragma once

#include <optional>

// The Caps Lock state as the keyboard's indicator light tells it, when the
// system lets the program read it (Linux: /sys/class/leds/*::capslock).
std::optional<bool> capsLockState();
