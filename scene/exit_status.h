// The process's exit statuses, named once. The one for a missing library, 20, is
// gfx::kExitMissingLibrary (gfx/gl_api.h): the platforms' loaders end the process with it before
// main, and gfx/ includes nothing of scene/.
#pragma once

// clang-format off
constexpr int kExitNormal        =  1;  // a quit key, or glutMainLoop returned (window closed)
constexpr int kExitMipmapsFailed = -1;  // gluBuild2DMipmaps failed; the shell sees 255
// clang-format on
