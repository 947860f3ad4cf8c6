# The window's first-run onboarding: the stage every step stands in, and the steps' screens.
# Sources of the kit library and its tests, relative to the kit's folder (the kit's CMakeLists
# includes this file).
set(ORVELLA_KIT_ONBOARDING_SOURCES
  Views/Onboarding/onboarding_stage_view.cpp
  Views/Onboarding/goal_shelf.cpp)
set(ORVELLA_KIT_ONBOARDING_TESTS
  Views/Onboarding/tests/goal_shelf_test.cpp)
