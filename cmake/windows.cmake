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

set(CUBEDEMO_FREEGLUT_DLL ${CUBEDEMO_FREEGLUT_DIR}/bin/freeglut.dll)
add_custom_command(TARGET cubedemo POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CUBEDEMO_FREEGLUT_DLL}
                           $<TARGET_FILE_DIR:cubedemo>)

# The zip a Windows user unpacks and runs: everything at its top level.
install(TARGETS cubedemo RUNTIME DESTINATION .)
install(FILES ${CUBEDEMO_FREEGLUT_DLL} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CUBEDEMO_FREEGLUT_DIR}/COPYING DESTINATION . RENAME freeglut-LICENSE.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME cubedemo-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
