# The one way a test program is registered, on Linux and in the Windows build alike:
#   cubedemo_test(NAME LABEL unit|gl|e2e|e2e_windows SOURCES file... [LIBRARIES target...])
# builds NAME from SOURCES (paths under tests/), links LIBRARIES, and lists each of its GoogleTest
# cases with ctest under LABEL. A gl program opens the GL libraries before main, even to list its
# tests, so it is listed once, when it is built; the others are listed when ctest runs, so that
# `ctest -L unit` runs where no GL library can be opened. e2e programs start once the desktop is
# ready (the desktop fixture). A sanitizer build runs each program through its launcher; the
# Windows build through Wine (CMAKE_CROSSCOMPILING_EMULATOR, tests/windows.cmake). The target
# <LABEL>_tests builds every program of a label.
function(cubedemo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "LABEL" "SOURCES;LIBRARIES")
  add_executable(${name} ${test_SOURCES})
  target_link_libraries(${name} PRIVATE ${test_LIBRARIES})
  if(CUBEDEMO_SANITIZE)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${SANITIZER_LAUNCHER})
  endif()
  set(discovery PRE_TEST)
  set(discovery_timeout 30)
  if(CUBEDEMO_PLATFORM STREQUAL "windows")
    set(discovery_timeout 60)  # Wine starts slowly
  elseif(test_LABEL STREQUAL "gl")
    set(discovery POST_BUILD)
  endif()
  set(properties TIMEOUT 120 LABELS ${test_LABEL})
  if(test_LABEL MATCHES "^e2e")
    list(APPEND properties FIXTURES_REQUIRED desktop)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE ${discovery} DISCOVERY_TIMEOUT ${discovery_timeout}
                       PROPERTIES ${properties})
  if(NOT TARGET ${test_LABEL}_tests)
    add_custom_target(${test_LABEL}_tests)
  endif()
  add_dependencies(${test_LABEL}_tests ${name})
endfunction()

# Registers each of a folder's tests named after TESTS: `frame_rate` is
# FOLDER/frame_rate_test.cpp, built as frame_rate_test.
#   cubedemo_tests(FOLDER LABEL label LIBRARIES target... TESTS name...)
function(cubedemo_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 tests "" "LABEL" "LIBRARIES;TESTS")
  foreach(test IN LISTS tests_TESTS)
    cubedemo_test(${test}_test LABEL ${tests_LABEL} SOURCES ${folder}/${test}_test.cpp
                  LIBRARIES ${tests_LIBRARIES})
  endforeach()
endfunction()
