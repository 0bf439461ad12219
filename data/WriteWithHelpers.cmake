# Writes one script into the media folder: the helpers the scripts of its folder share, then the script's
# own lines (the cut-scenes' picture sets after clips/parts.lua, the tutorials after tutorial/lessons.lua).
#   cmake -DHELPERS=clips/parts.lua -DSOURCE=clips/scene_1.anim -DOUTPUT=media/scene_1.anim -P WriteWithHelpers.cmake
get_filename_component(folder ${SOURCE} DIRECTORY)
get_filename_component(folder ${folder} NAME)
get_filename_component(source ${SOURCE} NAME)
get_filename_component(helpers_name ${HELPERS} NAME)
file(READ ${HELPERS} helpers)
file(READ ${SOURCE} own)
file(WRITE ${OUTPUT} "-- Written by the build from data/${folder}/${helpers_name} and data/${folder}/${source}: change those\n"
  "-- and rebuild rather than edit this file.\n\n${helpers}\n${own}")
