# Built-in pictures. tools/art draws every picture from the parameters in
# assets/art, writes them as a compact blob in a C++ source that vemi_logic
# links (render/pictures.h reads it), and writes art-contact-sheet.png into
# the build folder so reviewers see every picture at once.
find_package(ZLIB REQUIRED)
file(GLOB VEMI_ART_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp ${CMAKE_SOURCE_DIR}/tools/art/*.h)
file(GLOB VEMI_ART_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.txt)
add_executable(vemi-make-art ${VEMI_ART_TOOL_SOURCES})
target_link_libraries(vemi-make-art PRIVATE ZLIB::ZLIB)
set(VEMI_ART_SOURCE ${CMAKE_BINARY_DIR}/art/art_data.cpp)
set(VEMI_ART_CONTACT ${CMAKE_BINARY_DIR}/art-contact-sheet.png)
add_custom_command(
  OUTPUT ${VEMI_ART_SOURCE} ${VEMI_ART_CONTACT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/art
  COMMAND vemi-make-art ${CMAKE_SOURCE_DIR}/assets/art ${VEMI_ART_SOURCE} ${VEMI_ART_CONTACT}
  DEPENDS vemi-make-art ${VEMI_ART_ASSETS}
  COMMENT "Drawing the built-in pictures")
add_library(vemi_art STATIC ${VEMI_ART_SOURCE})
target_link_libraries(vemi_logic PUBLIC vemi_art)
