# The tasks screen: the task list with its keyed model and row delegate, the filter control, the
# details pane of a schedule or journal task, the journal entry and the events the screen builds.
# Sources of the kit library and its tests, relative to the kit's folder (the kit's CMakeLists
# includes this file).
set(ORVELLA_KIT_TASKS_SOURCES
  Views/Tasks/tasks_events.cpp)
set(ORVELLA_KIT_TASKS_TESTS
  Views/Tasks/tests/tasks_events_test.cpp)
