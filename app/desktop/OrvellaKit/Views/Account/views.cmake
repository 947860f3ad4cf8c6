# The account screen and the account workflows' views and sheet: sources of the kit library and
# its tests, relative to the kit's folder (the kit's CMakeLists includes this file).
set(ORVELLA_KIT_ACCOUNT_SOURCES
  Views/Account/device_row.cpp
  Views/Account/account_screen_view.cpp
  Views/Account/passphrase_workflow_view.cpp
  Views/Account/confirmation_subject_view.cpp
  Views/Account/confirmation_view.cpp
  Views/Account/next_action_form_options.cpp
  Views/Account/account_workflow_views.cpp
  Views/Account/rotate_workflow_view.cpp
  Views/Account/ready_workflow_sheet.cpp)
set(ORVELLA_KIT_ACCOUNT_TESTS
  Views/Account/tests/account_screen_view_test.cpp
  Views/Account/tests/account_workflow_views_test.cpp
  Views/Account/tests/confirmation_view_test.cpp
  tests/accessibility_walk_test.cpp)
