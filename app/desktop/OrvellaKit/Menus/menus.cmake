# The menu bar drawn from the core's menu command tree: sources of the kit library, relative to the
# kit's folder (the kit's CMakeLists includes this file).
set(ORVELLA_KIT_MENUS_SOURCES
  Menus/key_equivalents.cpp
  Menus/menu_section.cpp
  Menus/menu_entries.cpp
  Menus/task_menu_entries.cpp
  Menus/menu_bar_commands.cpp)
set(ORVELLA_KIT_MENUS_TESTS
  Menus/tests/key_equivalents_test.cpp
  Menus/tests/menu_bar_commands_test.cpp
  Menus/tests/task_menu_entries_test.cpp)
