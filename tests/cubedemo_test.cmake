# The one way a test program is registered, on Linux and in the Windows build alike:
#   cubedemo_test(NAME LABEL unit|gl|e2e|e2e_windows SOURCES file... [LIBRARIES target...]
#                 [X11_ONLY pattern...])
# builds NAME from SOURCES (paths under tests/), links LIBRARIES, and lists each of its GoogleTest
# cases with ctest under LABEL; those that X11_ONLY's GoogleTest filter patterns match ("*" for
# all) under the label x11 too, which a run of the same tests against cubedemo.exe leaves out.
# A gl program opens the GL libraries before main, even to list its tests, so it is listed once,
# when it is built; the others are listed when ctest runs, so that `ctest -L unit` runs where no
# GL library can be opened. e2e programs start once the desktop is ready (the desktop fixture).
# A sanitizer build runs each program through its launcher; the Windows build through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR, tests/windows.cmake). The target <LABEL>_tests builds every
# program of a label.
function(cubedemo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "LABEL" "SOURCES;LIBRARIES;X11_ONLY")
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
  set(discovery DISCOVERY_MODE ${discovery} DISCOVERY_TIMEOUT ${discovery_timeout})
  list(JOIN test_X11_ONLY ":" x11_only)
  if(NOT x11_only STREQUAL "*")
    set(others "")
    if(x11_only)
      set(others TEST_FILTER "-${x11_only}")
    endif()
    gtest_discover_tests(${name} ${discovery} ${others} PROPERTIES ${properties})
  endif()
  if(x11_only)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${x11_only}" TEST_LIST ${name}_x11
                         PROPERTIES ${properties})
    # The second label is set once ctest has the cases' names: gtest_discover_tests's
    # PROPERTIES flattens a list of labels into names and values.
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_x11_labels.cmake)
    file(WRITE ${labels}
         "if(${name}_x11)\n"
         "  set_tests_properties(\${${name}_x11} PROPERTIES LABELS \"${test_LABEL};x11\")\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  endif()
  if(NOT TARGET ${test_LABEL}_tests)
    add_custom_target(${test_LABEL}_tests)
  endif()
  add_dependencies(${test_LABEL}_tests ${name})
endfunction()

# Registers each of a folder's tests named after TESTS: `frame_rate` is
# FOLDER/frame_rate_test.cpp, built as frame_rate_test.
#   cubedemo_tests(FOLDER LABEL label LIBRARIES target... TESTS name...
#                  [X11_ONLY name=pattern...])
# X11_ONLY names the named test's cases that cubedemo_test's X11_ONLY takes.
function(cubedemo_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 tests "" "LABEL" "LIBRARIES;TESTS;X11_ONLY")
  foreach(test IN LISTS tests_TESTS)
    set(x11_only ${tests_X11_ONLY})
    list(FILTER x11_only INCLUDE REGEX "^${test}=")
    list(TRANSFORM x11_only REPLACE "^${test}=" "")
    cubedemo_test(${test}_test LABEL ${tests_LABEL} SOURCES ${folder}/${test}_test.cpp
                  LIBRARIES ${tests_LIBRARIES} X11_ONLY ${x11_only})
  endforeach()
endfunction()
