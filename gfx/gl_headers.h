// The system's GL, GLU and GLUT headers, named in this one place: every other file takes GL's
// types and constants and GLUT's key codes from here, so that a system whose headers differ
// changes this file alone.
#pragma once

#ifdef _WIN32
// The program and freeglut.dll share the one C runtime, msvcrt.dll, so freeglut's own exit is
// the program's: its header's wrappers around glutInit and glutCreateWindow are not needed,
// and the table resolves the DLL's plain names. The header brings in windows.h (without the
// min and max macros, which the C++ library turns off).
#define GLUT_DISABLE_ATEXIT_HACK
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#endif
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#ifdef _WIN32
// windows.h's near and far, empty words left from 16-bit Windows, would eat names.
#undef near
#undef far
#endif
