# The web build (Emscripten's toolchain file, cmake --preset web): freeglut's headers and the
# overlay font's bitmaps from its Debian source package, and the page around the program. The GL,
# GLU and GLUT of gfx/*_web.cpp, built in place of the loader, are the platform's sources
# (gl_web).
include(${PROJECT_SOURCE_DIR}/cmake/freeglut_version.cmake)
set(CUBEDEMO_FREEGLUT_SOURCE
    ${CMAKE_BINARY_DIR}/freeglut-source/freeglut-${CUBEDEMO_FREEGLUT_VERSION}
    CACHE PATH "freeglut's source, as scripts/web_build.sh unpacks it")
if(NOT EXISTS ${CUBEDEMO_FREEGLUT_SOURCE}/src/fg_font_data.c)
  message(FATAL_ERROR "No freeglut source in ${CUBEDEMO_FREEGLUT_SOURCE}: run scripts/web_build.sh")
endif()

# freeglut's GL/freeglut.h, which Emscripten lacks, over Emscripten's own GL/gl.h and GL/glu.h.
target_include_directories(cubedemo_logic SYSTEM PUBLIC ${CUBEDEMO_FREEGLUT_SOURCE}/include)

# The overlay's font (gfx/bitmap_font.h), as freeglut's data names it.
set(font ${CMAKE_BINARY_DIR}/generated/overlay_font.inc)
add_custom_command(
  OUTPUT ${font}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CUBEDEMO_FREEGLUT_SOURCE}/src/fg_font_data.c
          -DFONT=Helvetica12 -DOUTPUT=${font} -P ${PROJECT_SOURCE_DIR}/cmake/web_font.cmake
  DEPENDS ${CUBEDEMO_FREEGLUT_SOURCE}/src/fg_font_data.c ${PROJECT_SOURCE_DIR}/cmake/web_font.cmake
  COMMENT "Taking the overlay's font from freeglut's font data")
target_sources(cubedemo_core PRIVATE ${font})
target_include_directories(cubedemo_core PRIVATE ${CMAKE_BINARY_DIR}/generated)

# A program of the web: its .js and .wasm, loaded by a page of its own. Every event goes in
# through gfx/glut_web.js; a quit runs exit as on a desktop, and the page shows the status.
function(cubedemo_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_options(${target} PRIVATE
    --js-library ${PROJECT_SOURCE_DIR}/gfx/glut_web.js -sENVIRONMENT=web -sEXIT_RUNTIME=1 ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/gfx/glut_web.js)
endfunction()
# The demo's .wasm goes inside its .js, so that the page starts when opened as a file too,
# where the browser fetches nothing; and the program is a function, startCubedemo, that the
# page calls again to start it again.
cubedemo_web_program(cubedemo -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=startCubedemo)
configure_file(web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# The scripted frame session of the Linux and Windows frame tests, for the browser tests
# (tests/web/): its frames go to a file in memory, which the test page reads.
if(CUBEDEMO_TESTS)
  add_executable(frame_session tests/frames/frame_session.cpp)
  target_link_libraries(frame_session PRIVATE cubedemo_test_gl)
  cubedemo_web_program(frame_session -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS)
  configure_file(tests/web/frames.html ${CMAKE_BINARY_DIR}/frames.html COPYONLY)
endif()

# The zip of static files (scripts/package_web.sh), written by the zip target as the Windows
# one is (packaging/windows/zip.cmake): the page, the program, how to open it, the licences.
install(FILES ${CMAKE_BINARY_DIR}/index.html $<TARGET_FILE:cubedemo>
              ${PROJECT_SOURCE_DIR}/web/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# freeglut's, with the copyright that its font data adds (packaging/freeglut_notice.cmake).
set(freeglut_notice ${CMAKE_BINARY_DIR}/freeglut-LICENSE.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -D SOURCE=${CUBEDEMO_FREEGLUT_SOURCE}
                        -D OUTPUT=${freeglut_notice}
                        -P ${PROJECT_SOURCE_DIR}/packaging/freeglut_notice.cmake
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${freeglut_notice} DESTINATION .)
# Emscripten's, for its JavaScript runtime in cubedemo.js and its own parts of the C library, and
# musl's, for the rest of that library: Debian's copyright file of the emscripten package, which
# holds Emscripten's two licences, and the COPYRIGHT file of musl that the package ships.
install(FILES /usr/share/doc/emscripten/copyright DESTINATION . RENAME emscripten-LICENSE.txt)
install(FILES ${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl/COPYRIGHT DESTINATION .
        RENAME musl-COPYRIGHT.txt)
# The link's trace of what it pulled in, which the zip's notices are checked against
# (packaging/notices.cmake): wasm-ld writes it on standard output, and the launcher into a file.
set(link_trace ${CMAKE_BINARY_DIR}/cubedemo.trace)
target_link_options(cubedemo PRIVATE "LINKER:--trace")
set_property(TARGET cubedemo PROPERTY RULE_LAUNCH_LINK
             "sh \"${PROJECT_SOURCE_DIR}/packaging/link_record.sh\" \"${link_trace}\"")
add_custom_target(zip
                  COMMAND ${CMAKE_COMMAND} -D build=${CMAKE_BINARY_DIR}
                          -D zip=${CMAKE_BINARY_DIR}/cubedemo-${PROJECT_VERSION}-web.zip
                          -D notices=web -D records=${link_trace}
                          -P ${PROJECT_SOURCE_DIR}/packaging/windows/zip.cmake
                  DEPENDS cubedemo VERBATIM)
