# The Windows build's tests: the unit and gl tests cross-built, with GoogleTest built from
# Debian's sources by the same compiler, and run under Wine on the display in DISPLAY. The
# emulator runs both GoogleTest's discovery and every test through Wine; scripts/windows_test.sh
# starts the prefix's server first and stops it after. The end-to-end tests drive cubedemo.exe
# from the Linux build's harness (CUBEDEMO_LAUNCHER, tests/e2e/demo_process.cpp).
set(CUBEDEMO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
add_subdirectory(${CUBEDEMO_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)  # and GTest:: aliases
include(GoogleTest)

find_program(CUBEDEMO_WINE wine REQUIRED)
# A prefix of the build's own. No menu entries written into $HOME, and no debugger: a crash ends
# the test exe with a status, never with a dialog that waits for a click. The test exes find
# freeglut.dll beside them.
set(CUBEDEMO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CUBEDEMO_WINEPREFIX} WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe=d\\;winedbg.exe=d" ${CUBEDEMO_WINE})
file(COPY ${CUBEDEMO_FREEGLUT_DLL} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})

# Of the shared harness, the gl tests' one wait and its report; the rest starts processes and
# displays the POSIX way, from the Linux side.
add_library(harness STATIC support/wait_until.cpp)
target_include_directories(harness PUBLIC ${PROJECT_SOURCE_DIR})
add_library(report_as_test_failure OBJECT support/report_as_test_failure.cpp)
target_link_libraries(report_as_test_failure PUBLIC harness GTest::gtest)

add_library(gl_test_support STATIC gl/gl_test_support.cpp)
target_link_libraries(gl_test_support PUBLIC cubedemo_core harness GTest::gtest)

# M_PI, which MinGW's headers give a strict C++17 build only when asked.
add_compile_definitions(_USE_MATH_DEFINES)

# Two tests start child processes the POSIX way, with fork: the standard-stream guard's (whose
# Windows form is in windows/) and the starting size's (which the end-to-end geometry test
# covers for cubedemo.exe). The reading of -geometry against libX11's needs that library.
function(add_windows_tests folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  list(FILTER sources EXCLUDE REGEX
       "/(unit/standard_streams|unit/geometry_against_x|gl/starting_size)_test\\.cpp$")
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    if(folder STREQUAL "windows")
      set(name windows_${name})
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    set(label ${folder})
    if(folder STREQUAL "windows")
      set(label unit)  # the Windows forms of unit tests
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 LABELS ${label})
  endforeach()
endfunction()

add_windows_tests(unit cubedemo_logic cubedemo_streams GTest::gtest_main)
add_windows_tests(gl gl_test_support report_as_test_failure)
add_windows_tests(windows cubedemo_streams GTest::gtest_main)

# The composed overlay text on softpipe too, with the same sizes left out as on Linux
# (tests/CMakeLists.txt); Mesa runs on the Unix side of Wine and reads the same variable.
gtest_discover_tests(overlay_identity_test TEST_PREFIX softpipe.
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     TEST_FILTER "-*/641x479:*/1280x1024"
                     PROPERTIES TIMEOUT 120 LABELS gl
                                ENVIRONMENT_MODIFICATION GALLIUM_DRIVER=set:softpipe)

# glu32.dll whose mipmap build always fails, as when memory runs out; the end-to-end test puts it
# beside a copy of cubedemo.exe, where Windows looks for a DLL first.
add_library(fixture_failing_glu SHARED fixtures/failing_glu.c)
set_target_properties(fixture_failing_glu PROPERTIES
  PREFIX "" OUTPUT_NAME glu32
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/failing_glu)

# The scripted session whose frames the end-to-end test compares with the Linux build's.
add_executable(frame_session frames/frame_session.cpp)
target_link_libraries(frame_session PRIVATE cubedemo_core)
