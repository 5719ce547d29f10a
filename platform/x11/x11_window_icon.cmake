# The window's icon (x11_window_icon.h): the installed icons of these sizes, their PNG files
# written into the program as bytes, which it decodes as it starts (x11_window_icon.cpp). So the
# pictures in packaging/icons/ are the one copy of the icon's pixels, and the build runs no
# program of its own, which a cross-build could not run.
set(CUBEDEMO_ICON_SIZES 48 128)

set(rows "")
set(entries "")
foreach(size IN LISTS CUBEDEMO_ICON_SIZES)
  set(picture ${PROJECT_SOURCE_DIR}/packaging/icons/cubedemo-${size}.png)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${picture})
  file(READ ${picture} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # 16 bytes a line (CMake's expressions have no counted repeats).
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n  " bytes "${bytes}")
  string(STRIP "${bytes}" bytes)
  string(APPEND rows "// packaging/icons/cubedemo-${size}.png\n"
                     "constexpr unsigned char kPicture${size}[] = {\n  ${bytes}\n};\n")
  list(APPEND entries "{${size}, kPicture${size}, sizeof kPicture${size}}")
endforeach()
list(JOIN entries ",\n    " entries)
set(source ${CMAKE_BINARY_DIR}/generated/window_icon_pictures.inc)
file(WRITE ${source}.new
     "// The installed icons' PNG files, written by the build\n"
     "// (platform/x11/x11_window_icon.cmake).\n"
     "${rows}\nconstexpr IconPicture kIconPictures[] = {\n    ${entries}};\n")
file(COPY_FILE ${source}.new ${source} ONLY_IF_DIFFERENT)
file(REMOVE ${source}.new)

# Apart from the GL side, so that a unit test links the icon alone.
add_library(cubedemo_window_icon STATIC x11_window_icon.cpp)
target_include_directories(cubedemo_window_icon PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(cubedemo_window_icon PUBLIC cubedemo_include_root)
