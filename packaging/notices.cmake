# The notices that the Windows and the web zips carry for what their links pull in. The linker's
# record of a link's inputs (a MinGW-w64 link map, a wasm-ld trace) names every archive member and
# object file it took; each one from outside the build, by its file name, must match a row, which
# names the notices that its licence asks a binary copy to carry, or "-" where it asks for none.
# zip.cmake runs the check before it packs a zip, so that a library that a new link pulls in never
# comes without its notice; tests/unit/notices_test.cmake proves the check.

# Each row: the zip, a pattern of file names, the notices.
set(cubedemo_notice_rows
  # mingw-w64's C runtime and start-up code, winpthreads, and the import libraries of Windows'
  # own DLLs, which mingw-w64 makes from its definitions of them.
  "windows ^lib(mingw32|mingwex|msvcrt|moldname|pthread)\\.a$|^(dll)?crt2\\.o$ mingw-w64-LICENSE.txt"
  "windows ^lib(advapi32|comdlg32|gdi32|glu32|kernel32|ole32|oleaut32)\\.a$ mingw-w64-LICENSE.txt"
  "windows ^lib(opengl32|shell32|user32|uuid|winmm|winspool)\\.a$ mingw-w64-LICENSE.txt"
  # GCC's own runtime, libstdc++ among it, whose runtime library exception asks for no notice.
  "windows ^lib(stdc\\+\\+|gcc|gcc_eh|ssp|ssp_nonshared)\\.a$|^crt(begin|end)\\.o$ -"
  # Emscripten's C library: musl, with Emscripten's own parts; and its libraries of GL, HTML5,
  # OpenAL, sockets and stubs. Newer Emscriptens (Debian 13's 3.1.69) link GL's form with
  # emscripten_webgl_get_proc_address, libGL-getprocaddr.
  "web ^libc\\.a$ emscripten-LICENSE.txt musl-COPYRIGHT.txt"
  "web ^lib(GL|GL-getprocaddr|al|html5|sockets|stubs)\\.a$ emscripten-LICENSE.txt"
  # dlmalloc is in the public domain.
  "web ^libdlmalloc\\.a$ -"
  # LLVM's compiler-rt, libc++ and libc++abi: Apache-2.0 with the LLVM exception, which asks for
  # no notice in object code.
  "web ^lib(compiler_rt|c\\+\\+-noexcept|c\\+\\+abi-noexcept)\\.a$ -"
)
# What a zip carries whatever its links pull in: the program's licence, freeglut's (for
# freeglut.dll, or the font data built into the web's program), and on the web Emscripten's, for
# the JavaScript runtime in cubedemo.js.
set(cubedemo_notices_windows LICENSE.txt freeglut-LICENSE.txt)
set(cubedemo_notices_web LICENSE.txt freeglut-LICENSE.txt emscripten-LICENSE.txt)

# Sets RESULT to what is wrong with the notices in FOLDER, the contents of the zip ZIP (windows or
# web), whose links' records of their inputs are the files RECORDS; empty if nothing is. The
# build's own archives and objects are named by relative paths in the records, the toolchain's
# by absolute ones.
function(cubedemo_check_notices zip folder records result)
  set(needed ${cubedemo_notices_${zip}})
  set(unknown "")
  foreach(record IN LISTS records)
    if(NOT EXISTS ${record})
      set(${result} "no record of a link's inputs: ${record}" PARENT_SCOPE)
      return()
    endif()
    file(STRINGS ${record} lines)
    foreach(line IN LISTS lines)
      # An archive's member, /path/libfoo.a(member.o), or an object file, alone on its line
      # (a trace) or after LOAD (a map).
      if(line MATCHES "(^|[ \t])/[^ \t()]*/([^ \t/()]+\\.a)\\(")
        set(name ${CMAKE_MATCH_2})
      elseif(line MATCHES "^(LOAD )?/[^ \t]*/([^ \t/]+\\.o(bj)?)$")
        set(name ${CMAKE_MATCH_2})
      else()
        continue()
      endif()
      set(matched FALSE)
      foreach(row IN LISTS cubedemo_notice_rows)
        string(REPLACE " " ";" row "${row}")
        list(POP_FRONT row row_zip pattern)
        if(row_zip STREQUAL zip AND name MATCHES "${pattern}")
          set(matched TRUE)
          list(REMOVE_ITEM row "-")
          list(APPEND needed ${row})
          break()
        endif()
      endforeach()
      if(NOT matched)
        list(APPEND unknown ${name})
      endif()
    endforeach()
  endforeach()
  set(problems "")
  list(REMOVE_DUPLICATES unknown)
  foreach(name IN LISTS unknown)
    string(APPEND problems "\n  ${name} is linked in, and no row of packaging/notices.cmake says "
                           "what notice it needs")
  endforeach()
  list(REMOVE_DUPLICATES needed)
  foreach(notice IN LISTS needed)
    if(NOT EXISTS ${folder}/${notice})
      string(APPEND problems "\n  ${notice} is not in the zip")
    endif()
  endforeach()
  set(${result} "${problems}" PARENT_SCOPE)
endfunction()
