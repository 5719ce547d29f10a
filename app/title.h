// The window's title, which the banner repeats as its first line (app/banner.h). The end-to-end
// tests and the scripts look for the window by it (tests/e2e/demo_process.h, scripts/common.sh),
// reading it from here.
#pragma once

constexpr char kTitle[] = "Talvern Net: OpenGL Demo -- D.Vessick";
