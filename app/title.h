// The window's title, which the banner repeats as its first line. The tests and the scripts
// look for the window by it (tests/e2e/demo_process.h, scripts/common.sh).
#pragma once

constexpr char kTitle[] = "Talvern Net: OpenGL Demo -- D.Vessick";
