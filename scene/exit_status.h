// The process's exit statuses, named once. The loader in gfx/, below every other folder, ends
// the process before main with its own constant of the same value as kExitMissingLibrary.
#pragma once

// clang-format off
constexpr int kExitNormal         =  1;  // a quit key, or glutMainLoop returned (window closed)
constexpr int kExitMissingLibrary = 20;  // GL, GLU or GLUT, or one of their entry points, absent
constexpr int kExitMipmapsFailed  = -1;  // gluBuild2DMipmaps failed; the shell sees 255
// clang-format on
