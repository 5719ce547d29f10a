# The Windows build's tests: the unit and gl tests cross-built, with GoogleTest built from
# Debian's sources by the same compiler, and run under Wine on the display in DISPLAY. The
# emulator runs both GoogleTest's discovery and every test through Wine; scripts/windows_test.sh
# starts the prefix's server first and stops it after. The end-to-end tests drive cubedemo.exe
# from the Linux build's harness (CUBEDEMO_LAUNCHER, tests/e2e/demo_process.cpp). Included by
# tests/CMakeLists.txt, which registers the tests.
set(CUBEDEMO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
add_subdirectory(${CUBEDEMO_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)  # and GTest:: aliases
include(GoogleTest)

find_program(CUBEDEMO_WINE wine REQUIRED)
# A prefix of the build's own. No menu entries written into $HOME, and no debugger: a crash ends
# the test exe with a status, never with a dialog that waits for a click. The test exes find
# freeglut.dll beside them. A start that Wine ends before the program writes anything is tried
# once more (windows/run_under_wine.sh).
set(CUBEDEMO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CUBEDEMO_WINEPREFIX} WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe=d\\;winedbg.exe=d"
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_under_wine.sh ${CUBEDEMO_WINE})
file(COPY ${CUBEDEMO_FREEGLUT_DLL} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})

# M_PI, which MinGW's headers give a strict C++17 build only when asked.
add_compile_definitions(_USE_MATH_DEFINES)

# The Windows forms of the tests that are Linux's alone (tests/CMakeLists.txt).
cubedemo_test(windows_standard_streams_test LABEL unit SOURCES windows/standard_streams_test.cpp
              LIBRARIES cubedemo_streams GTest::gtest_main)
# It reads cubedemo.exe's resources the way Explorer does, through version.dll.
cubedemo_test(windows_resources_test LABEL unit SOURCES windows/resources_test.cpp
              LIBRARIES version GTest::gtest_main)
target_compile_definitions(windows_resources_test PRIVATE
  "CUBEDEMO_VERSION=L\"${PROJECT_VERSION}\"" CUBEDEMO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  CUBEDEMO_VERSION_MINOR=${PROJECT_VERSION_MINOR} CUBEDEMO_VERSION_PATCH=${PROJECT_VERSION_PATCH})
add_dependencies(windows_resources_test cubedemo)
