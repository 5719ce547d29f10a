# The Linux build: the GL, GLU, GLUT and X11 headers checked, the X11 side switched on, the
# demo's own XMapWindow exported, and the install rules with the Debian package.

# The headers, looked for here so that a machine without them learns which packages to install
# rather than meeting a compile error in gfx/gl_api.h or in the icon's decoder. The Windows build
# takes freeglut's from a prefix of its own, and checks that (cmake/windows.cmake).
include(CheckIncludeFileCXX)
foreach(header GL/gl.h GL/glu.h GL/freeglut.h X11/Xlib.h X11/Xutil.h stb/stb_image.h)
  string(MAKE_C_IDENTIFIER "HAVE_${header}" found)
  check_include_file_cxx(${header} ${found})
  if(NOT ${found})
    message(FATAL_ERROR "${header} not found. On Debian install libgl-dev, libglu1-mesa-dev, "
                        "libglut-dev (freeglut3-dev up to Debian 11), libx11-dev and libstb-dev.")
  endif()
endforeach()

# X11: what desktops read from the window, and whether they let it be seen (x11_linux).
# CUBEDEMO_X11 tells the code so; Windows and the web have neither.
target_compile_definitions(cubedemo_core PUBLIC CUBEDEMO_X11)
# Its icon, the installed pictures built in and decoded as it starts (cmake/window_icon.cmake).
include(cmake/window_icon.cmake)
target_link_libraries(cubedemo_core PRIVATE cubedemo_window_icon)

# The demo's own XMapWindow and XMapRaised, which put the window's properties in place before
# freeglut's map (app/x_map_hook.cpp, main_linux): only the demo has them, exported so that
# libglut binds to them.
target_link_options(cubedemo PRIVATE "LINKER:--export-dynamic-symbol=XMapWindow"
                    "LINKER:--export-dynamic-symbol=XMapRaised")

# Install rules, and the Debian package built from them.
add_subdirectory(packaging)
