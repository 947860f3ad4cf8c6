# The workflows of the active workspace: the sheet's content and each workflow's form.
set(ORVELLA_KIT_WORKFLOWS_SOURCES
  Views/Workflows/active_workspace_workflow_view.cpp Views/Workflows/contact_workflow_view.cpp
  Views/Workflows/action_workflow_view.cpp Views/Workflows/workflow_form_frame.cpp
  Views/Workflows/journal_workflow_views.cpp Views/Workflows/confirmation_workflow_view.cpp
  Views/Workflows/form_workflow_view.cpp Views/Workflows/user_workflow_view.cpp
  Views/Workflows/group_workflow_view.cpp)
set(ORVELLA_KIT_WORKFLOWS_TESTS Views/Workflows/tests/contact_workflow_view_test.cpp
  Views/Workflows/tests/action_workflow_view_test.cpp
  Views/Workflows/tests/journal_workflow_views_test.cpp
  Views/Workflows/tests/confirmation_workflow_view_test.cpp
  Views/Workflows/tests/profile_workflow_views_test.cpp)
