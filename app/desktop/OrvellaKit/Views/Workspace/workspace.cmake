# The signed-in window's workspace frame: the opening wait, the update notice, the sidebar beside
# the detail column's navigation stack, the workspace's screens and the workflow sheets. Sources
# of the kit library and its tests, relative to the kit's folder (the kit's CMakeLists includes
# this file).
set(ORVELLA_KIT_WORKSPACE_SOURCES
  Views/Workspace/active_view.cpp
  Views/Workspace/workspace_opening_view.cpp
  Views/Workspace/ready_active_view.cpp
  Views/Workspace/ready_workspace_view.cpp
  Views/Workspace/workspace_activity_view.cpp
  Views/Workspace/navigation_path.cpp
  Views/Workspace/navigation_stack.cpp
  Views/Workspace/detail_column.cpp
  Views/Workspace/notice_band.cpp
  Views/Workspace/active_workspace_view.cpp
  Views/Workspace/screen_toolbar.cpp
  Views/Workspace/workspace_screens.cpp
  Views/Profile/heatmap_view.cpp
  Views/Profile/sentiment_trend_view.cpp
  Views/Profile/context_view.cpp
  Views/Profile/profile_section_view.cpp
  Views/Profile/recent_entries_view.cpp
  Views/Workspace/workspace_workflow_sheet.cpp
  Views/Workspace/contact_drag_session.cpp
  Views/Workspace/contact_drag.cpp
  Views/Workspace/contact_drag_source.cpp
  Views/Workspace/tab_chain.cpp)
set(ORVELLA_KIT_WORKSPACE_TESTS
  Views/Workspace/tests/active_view_test.cpp
  Views/Workspace/tests/ready_workspace_view_test.cpp
  Views/Workspace/tests/active_workspace_view_test.cpp
  Views/Workspace/tests/contact_drag_test.cpp
  Views/Profile/tests/profile_views_test.cpp
  Views/Workspace/tests/workspace_screens_test.cpp
  Views/Workspace/tests/shown_entity_test.cpp
  Views/Workspace/tests/workspace_opening_view_test.cpp)
