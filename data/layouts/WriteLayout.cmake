# Writes one window layout into the media folder: the cursor of edit fields (the bar glyph of the body font,
# found where fontbake placed it, so that a font baked again with more characters keeps a true cursor), the
# look the windows share, then the window's own lines.
#   cmake -DSTYLE=style.lua -DLAYOUT=window.gui -DFONT=media/font01.fnt -DOUTPUT=media/window.gui -P WriteLayout.cmake
file(READ ${FONT} glyphs)
if(NOT glyphs MATCHES "{ *124, *([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+) *}")
  message(FATAL_ERROR "${FONT} has no glyph for '|', the cursor of the edit fields")
endif()
set(left ${CMAKE_MATCH_1})
set(top ${CMAKE_MATCH_2})
math(EXPR right "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}")
math(EXPR bottom "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}")
get_filename_component(font ${FONT} NAME)
get_filename_component(source ${LAYOUT} NAME)
file(READ ${STYLE} style)
file(READ ${LAYOUT} layout)
file(WRITE ${OUTPUT} "-- Written by the build from data/layouts/style.lua and data/layouts/${source}: change those and\n"
  "-- rebuild rather than edit this file.\n\n"
  "-- The cursor of edit fields: the bar glyph of ${font}.\n"
  "local BodyFontBar = { ${left}, ${top}, ${right}, ${bottom} }\n\n"
  "${style}\n${layout}")
