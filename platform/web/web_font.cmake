# Writes OUTPUT, the bitmaps of one font of freeglut's font data (SOURCE, its fg_font_data.c),
# with the file's notice, for the web build's GLUT: the glyphs and their height and origin are
# freeglut's own, not copied by hand, and constant expressions, so that the build can hold them
# to the overlay font's figures. FONT names the font as the data does (Helvetica12). Run as
# cmake -DSOURCE=... -DFONT=... -DOUTPUT=... -P web_font.cmake.
file(READ ${SOURCE} text)
# The notice: the file's comments up to the end of the one with the permission.
string(FIND "${text}" "Permission is hereby granted" permission)
string(SUBSTRING "${text}" ${permission} -1 rest)
string(FIND "${rest}" "*/" notice_length)
math(EXPR notice_end "${permission} + ${notice_length}")
string(SUBSTRING "${text}" 0 ${notice_end} notice)
string(FIND "${text}" "static const GLubyte ${FONT}_Character_000" first)
string(FIND "${text}" "static const GLubyte* ${FONT}_Character_Map" map)
# The font's record: its name, the number of characters, the bitmaps' height, the map, and the
# origin's x and y.
string(REGEX MATCH "SFG_Font fgFont${FONT} = { \"[^\"]*\", [0-9]+, ([0-9]+), ${FONT}_Character_Map, ([0-9]+), ([0-9]+) };"
       record "${text}")
if(first EQUAL -1 OR map EQUAL -1 OR NOT record)
  message(FATAL_ERROR "${SOURCE} has no ${FONT} font data")
endif()
set(metrics "constexpr const GLubyte* const* kFontCharacters = ${FONT}_Character_Map;
constexpr int kFontHeight = ${CMAKE_MATCH_1};
constexpr float kFontXOrigin = ${CMAKE_MATCH_2};
constexpr float kFontYOrigin = ${CMAKE_MATCH_3};")
# The first characters' data is commented out in the source (the map points them at the space),
# so the part kept starts after that comment.
string(SUBSTRING "${text}" ${first} -1 rest)
string(FIND "${rest}" "*/" comment_end)
math(EXPR map_offset "${map} - ${first}")
if(NOT comment_end EQUAL -1 AND comment_end LESS map_offset)
  math(EXPR first "${first} + ${comment_end} + 2")
endif()
string(SUBSTRING "${text}" ${map} -1 rest)
string(FIND "${rest}" "};" map_length)
math(EXPR end "${map} + ${map_length} + 2")
math(EXPR length "${end} - ${first}")
string(SUBSTRING "${text}" ${first} ${length} font)
string(REPLACE "static const GLubyte* " "constexpr const GLubyte* " font "${font}")
string(REPLACE "static const GLubyte " "constexpr GLubyte " font "${font}")
file(WRITE ${OUTPUT}.new
     "${notice}*/\n\n// Generated from ${SOURCE}\n// NOLINTBEGIN\n${font}\n${metrics}\n// NOLINTEND\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
