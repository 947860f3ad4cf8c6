# The tasks screen: the task list with its keyed model and row delegate, the filter control, the
# details pane of a schedule or journal task, the journal entry and the events the screen builds.
# Sources of the kit library and its tests, relative to the kit's folder (the kit's CMakeLists
# includes this file).
set(ORVELLA_KIT_TASKS_SOURCES
  Views/Tasks/tasks_events.cpp
  Views/Tasks/tasks_models.cpp
  Views/Tasks/task_list_model.cpp
  Views/Tasks/task_row_delegate.cpp
  Views/Tasks/task_paging.cpp
  Views/Tasks/task_list_view.cpp
  Views/Tasks/tasks_filter_control.cpp
  Views/Tasks/task_date_command_view.cpp
  Views/Tasks/task_header_view.cpp
  Views/Tasks/journal_entry_views.cpp
  Views/Tasks/action_details_view.cpp
  Views/Tasks/task_details_views.cpp
  Views/Tasks/tasks_view.cpp)
set(ORVELLA_KIT_TASKS_TESTS
  Views/Tasks/tests/tasks_events_test.cpp
  Views/Tasks/tests/task_list_test.cpp
  Views/Tasks/tests/task_details_test.cpp
  Views/Tasks/tests/tasks_filter_test.cpp)
