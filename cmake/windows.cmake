# The Windows build (cmake/mingw-w64.cmake): the two files that talk to the system in their
# Windows forms, freeglut's headers, freeglut.dll beside cubedemo.exe, and the zip.
set(CUBEDEMO_FREEGLUT_DIR ${CMAKE_BINARY_DIR}/freeglut CACHE PATH
    "freeglut for Windows, as scripts/windows_freeglut.sh installs it")
if(NOT EXISTS ${CUBEDEMO_FREEGLUT_DIR}/bin/freeglut.dll)
  message(FATAL_ERROR "No freeglut.dll in ${CUBEDEMO_FREEGLUT_DIR}: run scripts/windows_freeglut.sh")
endif()

foreach(target cubedemo_core cubedemo_streams)
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM sources REPLACE "^gfx/gl_api\\.cpp$" "gfx/gl_api_windows.cpp")
  list(TRANSFORM sources REPLACE "^app/standard_streams\\.cpp$" "app/standard_streams_windows.cpp")
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endforeach()
# Headers only: freeglut.dll is opened at run time, as libglut is on Linux. The logic library
# takes GLUT's key codes from them.
target_include_directories(cubedemo_logic SYSTEM PUBLIC ${CUBEDEMO_FREEGLUT_DIR}/include)

# The icon, from the pictures that the Linux install's icons are, and the version information,
# with the LICENSE file's copyright line, built by windres into the exe.
enable_language(RC)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/cubedemo.ico)
set(pictures ${PROJECT_SOURCE_DIR}/packaging/icons/cubedemo-48.png
             ${PROJECT_SOURCE_DIR}/packaging/icons/cubedemo-128.png)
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
add_custom_target(zip
                  COMMAND ${CMAKE_COMMAND} -D build=${CMAKE_BINARY_DIR} -D strip=${CMAKE_STRIP}
                          -D zip=${CMAKE_BINARY_DIR}/cubedemo-${PROJECT_VERSION}-win64.zip
                          -P ${PROJECT_SOURCE_DIR}/packaging/windows/zip.cmake
                  DEPENDS cubedemo VERBATIM)
