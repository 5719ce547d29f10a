// Xlib for the end-to-end harness, always after GoogleTest: Xlib's macros (None, Bool, Status)
// would break GoogleTest's headers if they came first.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
