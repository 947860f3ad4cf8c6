# The ready workspace's view models, the account screen and the account workflows: sources and
# headers of the view library, relative to the view folder (the view's CMakeLists includes it).
# The sidebar's, the tasks screen's and the active workspace's headers belong to the components'
# header folder.
set(ORVELLA_VIEW_READY_SOURCES
  authenticated/active/ready/root_event.cpp
  authenticated/active/ready/ready_active.cpp
  authenticated/active/ready/wire.cpp
  authenticated/active/ready/wire_workspace.cpp
  authenticated/active/ready/wire_onboarding.cpp
  authenticated/active/ready/workspace_activity/onboard/onboarding_contacts.cpp
  authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.cpp
  authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.cpp
  authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.cpp
  authenticated/active/ready/ready_workspace.cpp
  authenticated/active/ready/sidebar/sidebar_view_model.cpp
  authenticated/active/ready/sidebar/sidebar_status.cpp
  authenticated/active/ready/sidebar/sidebar_contact_rows.cpp
  authenticated/active/ready/sidebar/sidebar_contact_filter.cpp
  authenticated/active/ready/avatar/avatar_statuses.cpp
  authenticated/active/ready/move_contact_group/move_commands.cpp
  authenticated/active/ready/sidebar_count_view_model/sidebar_count_view_model.cpp
  authenticated/active/ready/task_summaries/tasks_view_model.cpp
  authenticated/active/ready/workspace_activity/active/active_workspace_view_model.cpp
  authenticated/active/ready/workspace_activity/active/workspace_commands.cpp
  authenticated/active/ready/account/account_status.cpp
  authenticated/active/ready/account/account_screen.cpp
  authenticated/active/ready/workflow/masked_input.cpp
  authenticated/active/ready/workflow/ready_workflow_view_model.cpp
  authenticated/active/ready/workflow/admit/admit.cpp
  authenticated/active/ready/workflow/change_passphrase/change_passphrase.cpp
  authenticated/active/ready/workflow/lock/lock.cpp
  authenticated/active/ready/workflow/delete_account/delete_account.cpp
  authenticated/active/ready/workflow/rotate/rotate.cpp)
set(ORVELLA_VIEW_READY_HEADERS
  authenticated/active/ready/account/*.hpp
  authenticated/active/ready/integration/*.hpp
  authenticated/active/ready/sidebar_count_view_model/*.hpp
  authenticated/active/ready/task_summaries/filter/*.hpp
  authenticated/active/ready/workspace_activity/*.hpp
  authenticated/active/ready/workspace_activity/onboard/*.hpp
  authenticated/active/ready/workspace_activity/onboard/goal/*.hpp
  authenticated/active/ready/workspace_activity/onboard/people/*.hpp
  authenticated/active/ready/workspace_activity/onboard/review/*.hpp
  authenticated/active/ready/workspace_activity/onboard/user/*.hpp
  authenticated/active/ready/workflow/*.hpp
  authenticated/active/ready/workflow/*/*.hpp)
set(ORVELLA_VIEW_READY_TESTS
  authenticated/active/ready/tests/account_layout_test.cpp
  authenticated/active/ready/tests/workflow_layout_test.cpp
  authenticated/active/ready/tests/account_status_view_test.cpp
  authenticated/active/ready/tests/account_screen_view_test.cpp
  authenticated/active/ready/tests/workflow_view_test.cpp
  authenticated/active/ready/tests/workspace_view_test.cpp
  authenticated/active/ready/tests/sidebar_view_test.cpp
  authenticated/active/ready/tests/ready_menu_events_test.cpp
  authenticated/active/ready/workspace_activity/onboard/tests/onboarding_layout_test.cpp
  authenticated/active/ready/workspace_activity/onboard/tests/user_goal_view_test.cpp
  authenticated/active/ready/workspace_activity/onboard/tests/review_view_test.cpp)
set(ORVELLA_VIEW_READY_TEST_HEADERS authenticated/active/ready/tests/*.hpp
  authenticated/active/ready/workspace_activity/onboard/tests/*.hpp)
set(ORVELLA_VIEW_READY_TEST_LIBS orvella::model_testing orvella::effects_identity_testing)
