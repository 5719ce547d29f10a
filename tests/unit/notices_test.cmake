# The zips' check of their notices (packaging/notices.cmake) on small records of links, written
# as MinGW-w64's linker and wasm-ld write them: a zip that carries every notice passes, and one
# that lacks a notice, or whose link pulled in a library that no row knows, fails naming it.
# Run as cmake -P notices_test.cmake; it fails naming each case that is judged wrongly.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/notices.cmake)

string(RANDOM LENGTH 12 tag)
set(work $ENV{TMPDIR})
if(NOT work)
  set(work /tmp)
endif()
set(work ${work}/cubedemo-notices-${tag})

# A map's first section and its LOAD lines, and a trace, each with the build's own archives and
# objects by relative paths, which need the program's own licence alone.
set(gcc /usr/lib/gcc/x86_64-w64-mingw32/12-posix)
set(mingw_map "Archive member included to satisfy reference by file (symbol)

${gcc}/libstdc++.a(eh_alloc.o)
                              libcubedemo_core.a(window.cpp.obj) (__cxa_allocate_exception)
/usr/x86_64-w64-mingw32/lib/libmingwex.a(lib64_libmingwex_a-mingw_vfprintf.o)
                              ${gcc}/libstdc++.a(eh_alloc.o) (__mingw_vfprintf)
/usr/x86_64-w64-mingw32/lib/libkernel32.a(dkgebs00010.o)
                              objects.a(main.cpp.obj) (GetModuleHandleA)

LOAD /usr/x86_64-w64-mingw32/lib/crt2.o
LOAD ${gcc}/crtbegin.o
LOAD objects.a
")
set(sysroot /usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten)
set(wasm_trace "CMakeFiles/cubedemo.dir/app/main.cpp.o
libcubedemo_core.a(glut_web.cpp.o)
${sysroot}/libc.a(vfprintf.o)
${sysroot}/libdlmalloc.a(dlmalloc.o)
${sysroot}/libc++-noexcept.a(string.o)
")
set(windows_notices LICENSE.txt freeglut-LICENSE.txt mingw-w64-LICENSE.txt)
set(web_notices LICENSE.txt freeglut-LICENSE.txt emscripten-LICENSE.txt musl-COPYRIGHT.txt)

# Each case: its name, the zip, its record, the notices left out of the zip, and what the check
# must say (empty: nothing).
set(cases
  "whole windows mingw_map - -"
  "whole web wasm_trace - -"
  "new-library windows mingw_map+libfoo - libfoo.a is linked in"
  "new-object web wasm_trace+crt9 - crt9.o is linked in"
  "no-mingw-notice windows mingw_map mingw-w64-LICENSE.txt mingw-w64-LICENSE.txt is not in the zip"
  "no-musl-notice web wasm_trace musl-COPYRIGHT.txt musl-COPYRIGHT.txt is not in the zip"
  "no-licence windows mingw_map LICENSE.txt LICENSE.txt is not in the zip"
)
set(extra_libfoo "/usr/x86_64-w64-mingw32/lib/libfoo.a(foo.o)\n")
set(extra_crt9 "${sysroot}/crt9.o\n")
set(wrong "")
foreach(case IN LISTS cases)
  string(REPLACE " " ";" case "${case}")
  list(POP_FRONT case name zip record left_out)
  list(JOIN case " " expected)
  string(REPLACE "+" ";" record "${record}")
  list(POP_FRONT record record_name)
  set(text "${${record_name}}")
  foreach(extra IN LISTS record)
    string(APPEND text "${extra_${extra}}")
  endforeach()
  file(REMOVE_RECURSE ${work}/${name})
  file(WRITE ${work}/${name}/record "${text}")
  file(MAKE_DIRECTORY ${work}/${name}/zip)
  foreach(notice IN LISTS ${zip}_notices)
    if(NOT notice STREQUAL left_out)
      file(TOUCH ${work}/${name}/zip/${notice})
    endif()
  endforeach()
  cubedemo_check_notices(${zip} ${work}/${name}/zip ${work}/${name}/record problems)
  if(expected STREQUAL "-")
    if(problems)
      string(APPEND wrong "\n  ${name}: it says${problems}")
    endif()
  elseif(NOT problems MATCHES "  ${expected}")
    string(APPEND wrong "\n  ${name}: it does not say \"${expected}\", but:${problems}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
if(wrong)
  message(FATAL_ERROR "The zips' notices judged wrongly:${wrong}")
endif()
