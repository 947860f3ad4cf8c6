# The open workspace's sidebar: toolbar, navigation tiles or rows, the user's section, the keyed
# contact list with its delegate, and the status footer. Sources of the kit library and its tests,
# relative to the kit's folder (the kit's CMakeLists includes this file).
set(ORVELLA_KIT_SIDEBAR_SOURCES
  Views/Sidebar/sidebar_view.cpp
  Views/Sidebar/sidebar_toolbar.cpp
  Views/Sidebar/sidebar_navigation.cpp
  Views/Sidebar/sidebar_tiles.cpp
  Views/Sidebar/group_move_drop_target.cpp
  Views/Sidebar/sidebar_count.cpp
  Views/Sidebar/sidebar_painting.cpp
  Views/Sidebar/sidebar_user_section.cpp
  Views/Sidebar/sidebar_contact_list.cpp
  Views/Sidebar/contact_list_model.cpp
  Views/Sidebar/contact_paging.cpp
  Views/Sidebar/contact_row_delegate.cpp
  Views/Sidebar/sidebar_status_footer.cpp)
set(ORVELLA_KIT_SIDEBAR_TESTS
  Views/Sidebar/tests/contact_list_model_test.cpp
  Views/Sidebar/tests/sidebar_parts_test.cpp
  Views/Sidebar/tests/group_move_drop_target_test.cpp
  Views/Sidebar/tests/sidebar_view_test.cpp)
