# The web build (Emscripten's toolchain file, cmake --preset web): freeglut's headers and its
# bitmap fonts from its Debian source package, and the page around the program. The GL,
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

# GLUT's bitmap fonts (gfx/bitmap_font.h): freeglut's own font data, every font of it, compiled
# as freeglut has it, beside the font record in place of freeglut's internal header
# (gfx/font_data_web.h).
set(font_data ${CMAKE_BINARY_DIR}/freeglut-font-data)
configure_file(${CUBEDEMO_FREEGLUT_SOURCE}/src/fg_font_data.c ${font_data}/fg_font_data.c COPYONLY)
configure_file(gfx/font_data_web.h ${font_data}/fg_internal.h COPYONLY)
target_sources(cubedemo_core PRIVATE ${font_data}/fg_font_data.c)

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

# The scripted frame session of the Linux and Windows frame tests, and the font session of the
# Linux build's, for the browser tests (tests/web/): their frames go to a file in memory, which
# the test page reads.
if(CUBEDEMO_TESTS)
  foreach(session frame_session font_session)
    add_executable(${session} tests/frames/${session}.cpp)
    target_link_libraries(${session} PRIVATE cubedemo_test_gl)
    cubedemo_web_program(${session} -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS)
  endforeach()
  configure_file(tests/web/frames.html ${CMAKE_BINARY_DIR}/frames.html COPYONLY)
endif()

# The zip of static files (scripts/package_web.sh), written by the zip target as the Windows
# one is (packaging/windows/zip.cmake): the page, the program, how to open it, the licences.
install(FILES ${CMAKE_BINARY_DIR}/index.html $<TARGET_FILE:cubedemo>
              ${PROJECT_SOURCE_DIR}/web/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CUBEDEMO_FREEGLUT_SOURCE}/COPYING DESTINATION . RENAME freeglut-LICENSE.txt)
add_custom_target(zip
                  COMMAND ${CMAKE_COMMAND} -D build=${CMAKE_BINARY_DIR}
                          -D zip=${CMAKE_BINARY_DIR}/cubedemo-${PROJECT_VERSION}-web.zip
                          -P ${PROJECT_SOURCE_DIR}/packaging/windows/zip.cmake
                  DEPENDS cubedemo VERBATIM)
