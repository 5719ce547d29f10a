# The Windows build (cmake/mingw-w64.cmake): freeglut's headers, the icon and version
# resources, freeglut.dll beside cubedemo.exe, and the zip. The two files that talk to the system
# in their Windows forms are the platform's sources (gl_windows, streams_windows).
set(CUBEDEMO_FREEGLUT_DIR ${CMAKE_BINARY_DIR}/freeglut CACHE PATH
    "freeglut for Windows, as scripts/windows_freeglut.sh installs it")
if(NOT EXISTS ${CUBEDEMO_FREEGLUT_DIR}/bin/freeglut.dll)
  message(FATAL_ERROR "No freeglut.dll in ${CUBEDEMO_FREEGLUT_DIR}: run scripts/windows_freeglut.sh")
endif()

# Headers only: freeglut.dll is opened at run time, as libglut is on Linux. The logic library
# takes GLUT's key codes from them.
target_include_directories(cubedemo_logic SYSTEM PUBLIC ${CUBEDEMO_FREEGLUT_DIR}/include)

# The icon, from the pictures that the Linux install's icons are, and the version information,
# with the LICENSE file's copyright line, built by windres into the exe.
enable_language(RC)
# Each size that Windows asks for: 16 and 32 for title bars, the task bar and small lists, 48
# and 256 for Explorer's icon views, and 128 between them.
set(icon ${CMAKE_CURRENT_BINARY_DIR}/cubedemo.ico)
set(pictures)
foreach(size 16 32 48 128 256)
  list(APPEND pictures ${PROJECT_SOURCE_DIR}/packaging/icons/cubedemo-${size}.png)
endforeach()
set(icon_file ${PROJECT_SOURCE_DIR}/packaging/windows/icon_file.sh)
add_custom_command(OUTPUT ${icon} COMMAND bash ${icon_file} ${icon} ${pictures}
                   DEPENDS ${icon_file} ${pictures} VERBATIM)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" authors "${copyright}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/cubedemo.rc.in cubedemo.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/cubedemo.rc PROPERTIES
                            OBJECT_DEPENDS ${icon})
target_sources(cubedemo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/cubedemo.rc)

set(CUBEDEMO_FREEGLUT_DLL ${CUBEDEMO_FREEGLUT_DIR}/bin/freeglut.dll)
add_custom_command(TARGET cubedemo POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CUBEDEMO_FREEGLUT_DLL}
                           $<TARGET_FILE_DIR:cubedemo>)

# The zip a Windows user unpacks and runs, everything at its top level: the zip target writes
# it (packaging/windows/zip.cmake).
install(TARGETS cubedemo RUNTIME DESTINATION .)
install(FILES ${CUBEDEMO_FREEGLUT_DLL} DESTINATION .)
include(${PROJECT_SOURCE_DIR}/cmake/freeglut_version.cmake)
# Windows line ends, as the file has them; configure_file would write Unix ones.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt README.txt
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CUBEDEMO_FREEGLUT_DIR}/COPYING DESTINATION . RENAME freeglut-LICENSE.txt)
# -static links mingw-w64's C runtime and winpthreads into cubedemo.exe (and freeglut.dll), whose
# licences ask that their notices go with every binary copy: Debian's copyright file of the
# package that holds them has them all. GCC's libstdc++ and libgcc, linked in too, come under
# its runtime library exception, which asks for no notice.
set(CUBEDEMO_MINGW_NOTICES /usr/share/doc/mingw-w64-x86-64-dev/copyright CACHE FILEPATH
    "The licence notices of mingw-w64's runtime and winpthreads")
if(NOT EXISTS ${CUBEDEMO_MINGW_NOTICES})
  message(FATAL_ERROR "${CUBEDEMO_MINGW_NOTICES} not found: install mingw-w64-x86-64-dev")
endif()
install(FILES ${CUBEDEMO_MINGW_NOTICES} DESTINATION . RENAME mingw-w64-LICENSE.txt)
# The links' records of what they pulled in, cubedemo.exe's and freeglut.dll's
# (scripts/windows_freeglut.sh), which the zip's notices are checked against
# (packaging/notices.cmake).
set(link_map ${CMAKE_BINARY_DIR}/cubedemo.map)
target_link_options(cubedemo PRIVATE "LINKER:-Map=${link_map}")
add_custom_target(zip
                  COMMAND ${CMAKE_COMMAND} -D build=${CMAKE_BINARY_DIR} -D strip=${CMAKE_STRIP}
                          -D zip=${CMAKE_BINARY_DIR}/cubedemo-${PROJECT_VERSION}-win64.zip
                          -D notices=windows
                          -D records=${link_map}$<SEMICOLON>${CUBEDEMO_FREEGLUT_DIR}/freeglut.map
                          -P ${PROJECT_SOURCE_DIR}/packaging/windows/zip.cmake
                  DEPENDS cubedemo VERBATIM)
