# Writes one of the clips' picture sets into the media folder: the helpers the sets share, then the set's
# own lines.
#   cmake -DPARTS=parts.lua -DSET=scene_1.anim -DOUTPUT=media/scene_1.anim -P WriteSet.cmake
get_filename_component(source ${SET} NAME)
file(READ ${PARTS} parts)
file(READ ${SET} set)
file(WRITE ${OUTPUT} "-- Written by the build from data/clips/parts.lua and data/clips/${source}: change those and\n"
  "-- rebuild rather than edit this file.\n\n${parts}\n${set}")
