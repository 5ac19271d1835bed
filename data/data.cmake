# Build-time data of the game tables.

# The texts of data/text/ are built into the program.
file(GLOB VEMI_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/text/*.txt)
set(VEMI_TEXT_SOURCE ${CMAKE_BINARY_DIR}/embedded/embedded_texts.cpp)
add_custom_command(
  OUTPUT ${VEMI_TEXT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DTEXT_DIR=${CMAKE_SOURCE_DIR}/data/text -DOUTPUT=${VEMI_TEXT_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/data/embed_texts.cmake
  DEPENDS ${VEMI_TEXT_FILES} ${CMAKE_SOURCE_DIR}/data/embed_texts.cmake
  COMMENT "Embedding data/text"
  VERBATIM)
target_sources(vemi_logic PRIVATE ${VEMI_TEXT_SOURCE})

# The table generator reads the CSV sources of data/tables/: rebuild it (and
# so the tables) when they change.
file(GLOB VEMI_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tables/*.csv)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tools/make_tables.cpp PROPERTIES OBJECT_DEPENDS "${VEMI_TABLE_SOURCES}")
