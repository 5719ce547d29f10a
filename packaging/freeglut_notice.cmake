# Writes OUTPUT, freeglut's notice as the zips carry it: its COPYING, then the copyright lines
# that its font data adds (src/fg_font_data.c), the OpenGLUT project's, which COPYING does not
# name. freeglut.dll holds that data, and the web's program its bitmaps of one font.
# Usage: cmake -D SOURCE=FREEGLUT_SOURCE_FOLDER -D OUTPUT=FILE -P freeglut_notice.cmake
file(READ ${SOURCE}/COPYING copying)
file(READ ${SOURCE}/src/fg_font_data.c font_data)
# The paragraph of the data's header comment that starts with its added copyright.
string(REGEX MATCH "Portions copyright[^\n]*(\n \\* [^\n]+)*" added "${font_data}")
if(NOT added)
  message(FATAL_ERROR "${SOURCE}/src/fg_font_data.c names no copyright of its own")
endif()
string(REPLACE "\n * " "\n  " added "${added}")
string(REGEX REPLACE "[ \t\n]+$" "" copying "${copying}")
file(WRITE ${OUTPUT}.new
     "${copying}\n\n  freeglut's font data (src/fg_font_data.c) adds:\n\n  ${added}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
