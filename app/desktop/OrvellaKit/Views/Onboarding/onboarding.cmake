# The window's first-run onboarding: the stage every step stands in, the step switch and the
# steps' screens. Sources of the kit library and its tests, relative to the kit's folder (the
# kit's CMakeLists includes this file).
set(ORVELLA_KIT_ONBOARDING_SOURCES
  Views/Onboarding/onboarding_stage_view.cpp
  Views/Onboarding/onboarding_step_view.cpp
  Views/Onboarding/user_screen_view.cpp
  Views/Onboarding/goal_shelf.cpp
  Views/Onboarding/goal_page_view.cpp
  Views/Onboarding/goal_screen_view.cpp
  Views/Onboarding/people_screen_view.cpp
  Views/Onboarding/people_sheets.cpp
  Views/Onboarding/review_screen_view.cpp)
set(ORVELLA_KIT_ONBOARDING_TESTS
  Views/Onboarding/tests/goal_shelf_test.cpp
  Views/Onboarding/tests/onboarding_screens_test.cpp)
