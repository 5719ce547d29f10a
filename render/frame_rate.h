// The frames-per-second counter: blocks of 100 frames timed by a hundredths-of-a-second clock.
#pragma once

#include <cstdint>

constexpr int kFramesPerBlock = 100;

// Monotonic real time since the process started, in hundredths of a second; wraps at 2^32.
std::uint32_t elapsedHundredths();

// The rate of one block of 100 frames that took `elapsed` hundredths of a second, rounded
// down. A block faster than the clock can tell reads as the most it can tell: 10000.
int framesPerSecondFor(std::uint32_t elapsed);

// Counts one frame; on every 100th recomputes the figure from `clock`, which tests replace.
using HundredthsClock = std::uint32_t (*)();
void countFrame(HundredthsClock clock = elapsedHundredths);

// While the window is hidden no frame is drawn; the time from pause to resume is left out of the
// current block, so the next figure is the rate of the frames drawn while the window showed.
void pauseFrameCount(HundredthsClock clock = elapsedHundredths);
void resumeFrameCount(HundredthsClock clock = elapsedHundredths);
