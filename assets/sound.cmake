# Sound effects and music: rendered at build time from the recipes and
# scores in assets/sound into sound/ of the program's folder.
add_executable(vemi-make-sounds
  tools/sound/make_sounds.cpp tools/sound/synth.cpp tools/sound/wave_writer.cpp)
# The renderer does a lot of arithmetic: keep it fast in every build type.
target_compile_options(vemi-make-sounds PRIVATE -O2)

file(GLOB VEMI_SOUND_ASSETS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/sound/effects.txt ${CMAKE_SOURCE_DIR}/assets/sound/*.score)
set(VEMI_SOUND_STAMP ${CMAKE_BINARY_DIR}/vemi_sounds.stamp)
add_custom_command(
  OUTPUT ${VEMI_SOUND_STAMP}
  COMMAND vemi-make-sounds ${CMAKE_SOURCE_DIR}/assets/sound ${VEMI_PROGRAM_DIR}/sound
  COMMAND ${CMAKE_COMMAND} -E touch ${VEMI_SOUND_STAMP}
  DEPENDS vemi-make-sounds ${VEMI_SOUND_ASSETS}
  COMMENT "Rendering sound effects and music")
add_custom_target(vemi_sounds ALL DEPENDS ${VEMI_SOUND_STAMP})
add_dependencies(vemi vemi_sounds)
add_dependencies(vemi-headless vemi_sounds)
if(TARGET vemi_tests_sound)
  add_dependencies(vemi_tests_sound vemi_sounds)
  # The renderer's own pieces are tested beside the files it made.
  target_sources(vemi_tests_sound PRIVATE tools/sound/synth.cpp tools/sound/wave_writer.cpp)
endif()
