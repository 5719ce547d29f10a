// Standard streams that the process was started without are opened on /dev/null, so that the
// first file or socket opened later (the X connection) cannot take descriptor 0, 1 or 2.
#pragma once

// Opens /dev/null, for reading on 0 and for writing on 1 and 2, on each of those descriptors
// that is closed; open ones, whatever they are, stay as they are. Runs by itself before any
// other start-up code of the program; exposed for the tests.
void openClosedStandardStreams();
