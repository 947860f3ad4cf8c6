# Project-wide compile settings and the helpers every folder uses to declare its targets.
#
# Includes are relative to the repository root ("lib/result/result.hpp"), so a path in an
# #include leads straight to the file.

add_library(orvella_settings INTERFACE)
target_include_directories(orvella_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(orvella_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives in libstdc++'s own variant/optional code at -O2.
  target_compile_options(orvella_settings INTERFACE -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
    -Wno-stringop-overread)
endif()
target_link_libraries(orvella_settings INTERFACE Threads::Threads)

if(ORVELLA_SANITIZE)
  list(JOIN ORVELLA_SANITIZE "," _orvella_sanitizers)
  add_compile_options(-fsanitize=${_orvella_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_orvella_sanitizers})
endif()
if(ORVELLA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVELLA_FUZZ needs clang (use the 'fuzz' preset)")
  endif()
  # Instrument everything for coverage; only the harness executables link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# orvella_library(NAME [STATIC|INTERFACE] SOURCES ... LIBS ...)
function(orvella_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE orvella_settings ${ARG_LIBS})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC orvella_settings ${ARG_LIBS})
  endif()
endfunction()

# orvella_test(NAME SOURCES ... LIBS ... LABELS ...): one GoogleTest executable whose cases
# become ctest tests carrying the given labels.
function(orvella_test name)
  if(NOT ORVELLA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ORVELLA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # Discovery cannot pass a list-valued property through, so the labels are set by a script that
  # runs after the discovered tests are defined.
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${labels_script}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()

# orvella_fuzz_target(NAME SOURCES ... LIBS ... CORPUS dir LABELS ...)
# With the fuzz preset (clang) this is a libFuzzer binary; otherwise the same harness is linked
# with a replay driver and its checked-in corpus runs as a ctest test on every build.
function(orvella_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS;LABELS" ${ARGN})
  if(ORVELLA_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  elseif(ORVELLA_BUILD_TESTS)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS})
    add_test(NAME ${name}.corpus COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}.corpus PROPERTIES LABELS "fuzz;${ARG_LABELS}")
  endif()
endfunction()

# orvella_benchmark(NAME SOURCES ... LIBS ...)
function(orvella_benchmark name)
  if(NOT ORVELLA_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
