# The usual hardening of a distribution's packages, in every build where the compiler and linker
# take it, so that the build tree, `cmake --install` and the package agree: stack protector,
# stack-clash protection, fortified C library calls where optimising, full RELRO with immediate
# binding, and position-independent executables.
include(CheckCCompilerFlag)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(compile_flags -fstack-protector-strong)
# Not for Windows: GCC 12 for MinGW-w64 takes -fstack-clash-protection and then fails inside on
# some functions' Windows unwind information (an internal compiler error).
if(NOT CUBEDEMO_PLATFORM STREQUAL "windows")
  list(APPEND compile_flags -fstack-clash-protection)
endif()
foreach(flag ${compile_flags})
  string(MAKE_C_IDENTIFIER "cubedemo_has${flag}" c_result)
  string(MAKE_C_IDENTIFIER "cubedemo_has_cxx${flag}" cxx_result)
  check_c_compiler_flag(${flag} ${c_result})
  check_cxx_compiler_flag(${flag} ${cxx_result})
  if(${c_result} AND ${cxx_result})
    add_compile_options(${flag})
  endif()
endforeach()
# The stack protector's runtime comes in at link time (a library of its own on some targets).
if(cubedemo_has_fstack_protector_strong)
  add_link_options(-fstack-protector-strong)
endif()

# Fortification needs the optimiser, and glibc warns without it. A level that the flags of the
# build already set (a packager's, such as dpkg-buildflags) is left as it is; otherwise level 2,
# in place of any level the compiler itself defines.
if(NOT "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>"
                      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()

check_linker_flag(CXX "-Wl,-z,relro,-z,now" cubedemo_has_relro_now)
if(cubedemo_has_relro_now)
  add_link_options(-Wl,-z,relro,-z,now)
endif()

check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
