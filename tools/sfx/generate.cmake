# The sounds are synthesised at build time from content/sound/*.sfx.json into the build tree's
# content folder, which the resource store searches after content/.
file(GLOB sfx_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sound/*.sfx.json)
set(sfx_output_dir ${ZOOPOP_GENERATED_CONTENT_DIR}/sound)
set(sfx_outputs)
foreach(input ${sfx_inputs})
  get_filename_component(name ${input} NAME)
  string(REGEX REPLACE "\\.sfx\\.json$" ".wav" name ${name})
  list(APPEND sfx_outputs ${sfx_output_dir}/${name})
endforeach()

add_custom_command(
  OUTPUT ${sfx_outputs}
  COMMAND sfx ${CMAKE_SOURCE_DIR}/content/sound ${sfx_output_dir}
  DEPENDS sfx ${sfx_inputs}
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${sfx_outputs})
add_dependencies(zoopop sounds)
