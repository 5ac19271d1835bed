# The floor dump tool: prints generated floors as text (golden tests use it).
add_executable(vemi-floordump app/main_floordump.cpp)
target_link_libraries(vemi-floordump PRIVATE vemi_logic)
add_dependencies(vemi-floordump vemi_tables)
if(TARGET vemi_tests_floor)
  add_dependencies(vemi_tests_floor vemi-floordump)
endif()
