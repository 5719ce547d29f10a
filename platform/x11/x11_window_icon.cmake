# The window's icon (x11_window_icon.h): the pixels of the installed icons, whose sizes these
# are, written as C++ at build time by a program of the build's own, so that the pictures in
# packaging/icons/ are the one copy of them and the build needs no image library.
set(CUBEDEMO_ICON_SIZES 48 128)

add_library(png_image STATIC ${PROJECT_SOURCE_DIR}/tools/png_image.cpp)
target_link_libraries(png_image PUBLIC cubedemo_include_root)
add_executable(window_icon_source ${PROJECT_SOURCE_DIR}/tools/window_icon_source.cpp)
target_link_libraries(window_icon_source PRIVATE png_image)

set(pictures)
foreach(size IN LISTS CUBEDEMO_ICON_SIZES)
  list(APPEND pictures ${PROJECT_SOURCE_DIR}/packaging/icons/cubedemo-${size}.png)
endforeach()
set(source ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
add_custom_command(OUTPUT ${source}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
                   COMMAND window_icon_source ${source} ${pictures}
                   DEPENDS window_icon_source ${pictures}
                   COMMENT "Writing the window's icon from packaging/icons/" VERBATIM)
# Apart from the GL side, so that a unit test links the pixels alone.
add_library(cubedemo_window_icon STATIC ${source})
target_link_libraries(cubedemo_window_icon PUBLIC cubedemo_include_root)
