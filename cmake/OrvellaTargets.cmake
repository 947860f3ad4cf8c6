# Project-wide compile settings and the helpers every folder uses to declare its targets.
#
# Includes are relative to the repository root ("lib/result/result.hpp"), so a path in an
# #include leads straight to the file. Yet a file compiles only if every header it includes
# belongs to its own target or to one it links: each target lists its headers (HEADERS, globs
# relative to its folder), and at configure time they are linked into
# ${CMAKE_BINARY_DIR}/virtual_includes/<target>/<path from the repository root>, the only folder
# the target adds to the include path. The target graph, not the folder tree, decides who may
# include whom.

add_library(orvella_settings INTERFACE)
target_compile_options(orvella_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives in libstdc++'s own variant/optional code at -O2.
  target_compile_options(orvella_settings INTERFACE -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
    -Wno-stringop-overread)
  # At -O3 it also reports std::string's own copies as overlapping once a batch inlines enough.
  target_compile_options(orvella_settings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
  # g++ collects its garbage whenever its heap has doubled past 128 MB: the codec and test batches,
  # of 0.7 to 1.2 GB, collected again and again, about a tenth of their CPU time. Below a GiB it
  # now keeps its garbage, which costs those files a quarter more memory at their peak.
  target_compile_options(orvella_settings INTERFACE --param=ggc-min-heapsize=1048576)
endif()
target_link_libraries(orvella_settings INTERFACE Threads::Threads)

# Unity builds compile each target's sources a few at a time, as one file: most of a file's
# compile is work every file repeats (the standard and third-party headers, inline functions
# instantiated again, the code generated for them), so a batch pays for it once. Sources keep
# their private names distinct within a target so a batch compiles; the `nounity` preset builds
# every file alone, so each still includes what it uses. docs/building.md has the rules.
option(ORVELLA_UNITY_BUILD "Compile each target's sources in small batches" ON)
set(ORVELLA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch in a unity build")
set(CMAKE_UNITY_BUILD ${ORVELLA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVELLA_UNITY_BATCH_SIZE})

# lld links the test executables in about a third of the CPU time of the default linker, and
# the build links some hundred and fifty of them.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORVELLA_HAS_LLD)
if(ORVELLA_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(ORVELLA_SANITIZE)
  list(JOIN ORVELLA_SANITIZE "," _orvella_sanitizers)
  add_compile_options(-fsanitize=${_orvella_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_orvella_sanitizers})
endif()
# The sanitizer mistakes the vfork-style children Qt starts for forks (see the file): the test
# programs, which start such children, take a clone that tells the two apart.
if("thread" IN_LIST ORVELLA_SANITIZE AND ORVELLA_BUILD_TESTS)
  add_library(orvella_shared_memory_clone OBJECT
    ${PROJECT_SOURCE_DIR}/tests/support/shared_memory_clone.cpp)
  target_link_libraries(orvella_shared_memory_clone PUBLIC ${CMAKE_DL_LIBS})
endif()
if(ORVELLA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVELLA_FUZZ needs clang (use the 'fuzz' preset)")
  endif()
  # Instrument everything for coverage; only the harness executables link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Links the headers matching `patterns` (relative to the current folder) into the target's
# virtual include folder and adds that folder with `scope`. A library's header belongs to that
# library alone; executables may share their private helpers.
function(_orvella_virtual_includes target kind scope)
  set(patterns ${ARGN})
  if(NOT patterns)
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/virtual_includes/${target})
  # Rebuilt on every configure, so a header that moved or went away stops being reachable here;
  # a test program gathers headers from several folders, so only its first call clears it.
  get_property(cleared GLOBAL PROPERTY ORVELLA_VIRTUAL_INCLUDES_CLEARED_${target})
  if(NOT cleared)
    file(REMOVE_RECURSE ${root})
    set_property(GLOBAL PROPERTY ORVELLA_VIRTUAL_INCLUDES_CLEARED_${target} ON)
  endif()
  foreach(pattern IN LISTS patterns)
    file(GLOB matches LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(NOT matches)
      message(FATAL_ERROR "${target}: no header matches ${pattern}")
    endif()
    foreach(header IN LISTS matches)
      get_property(owners GLOBAL PROPERTY ORVELLA_HEADER_OWNERS_${header})
      if(owners AND (kind STREQUAL "library" OR owners MATCHES "library"))
        message(FATAL_ERROR "${header} is claimed by ${target} and already by ${owners}")
      endif()
      set_property(GLOBAL APPEND PROPERTY ORVELLA_HEADER_OWNERS_${header} "${kind} ${target}")
      get_filename_component(folder ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
  # __FILE__ and the debug information name these headers by their place in the repository, as
  # they do the sources (lib/log names a record's file relative to the repository root).
  target_compile_options(${target} ${scope} -ffile-prefix-map=${root}/=${PROJECT_SOURCE_DIR}/)
endfunction()

# A file that instantiates the wire codec's generic templates (it includes codec.hpp or
# boxed_impl.hpp) is the heaviest kind there is, up to 30 CPU-s and 900 MB alone, so no batch
# mixes it with other files. In a test program it compiles alone; a library puts its codec files
# in groups of their own, four at most, and its other files in batches as usual.
function(_orvella_codec_sources result)
  set(codec_sources)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    if(NOT path MATCHES "\\.cpp$" OR NOT EXISTS ${path})
      continue()
    endif()
    file(STRINGS ${path} codec_includes REGEX "^#include \"lib/wire/(codec|boxed_impl)\\.hpp\"")
    if(codec_includes)
      list(APPEND codec_sources ${source})
    endif()
  endforeach()
  set(${result} ${codec_sources} PARENT_SCOPE)
endfunction()

function(_orvella_unity_exclusions)
  _orvella_codec_sources(codec_sources ${ARGN})
  if(codec_sources)
    set_source_files_properties(${codec_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

function(_orvella_unity_groups target)
  _orvella_codec_sources(codec_sources ${ARGN})
  list(LENGTH codec_sources codec_count)
  if(codec_count LESS 2)
    if(codec_sources)
      set_source_files_properties(${codec_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    return()
  endif()
  set(other_sources ${ARGN})
  list(REMOVE_ITEM other_sources ${codec_sources})
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(kind IN ITEMS codec other)
    if(kind STREQUAL "codec")
      set(size 4)
    else()
      set(size ${ORVELLA_UNITY_BATCH_SIZE})
    endif()
    set(index 0)
    foreach(source IN LISTS ${kind}_sources)
      math(EXPR group "${index} / ${size}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${kind}_${group})
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()

# orvella_library(NAME [STATIC|SHARED|INTERFACE] SOURCES ... HEADERS ... PRIVATE_HEADERS ...
#                 LIBS ... PRIVATE_LIBS ...)
# A library `orvella_x` is linked by others as `orvella::x`. HEADERS are its public headers;
# PRIVATE_HEADERS only its own sources include, and the tests that reach inside it through the
# companion target `orvella::x_internal`.
function(orvella_library name)
  cmake_parse_arguments(ARG "STATIC;SHARED;INTERFACE" ""
    "SOURCES;HEADERS;PRIVATE_HEADERS;LIBS;PRIVATE_LIBS" ${ARGN})
  string(REGEX REPLACE "^orvella_" "" alias ${name})
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE orvella_settings ${ARG_LIBS})
    _orvella_virtual_includes(${name} library INTERFACE ${ARG_HEADERS})
  else()
    if(ARG_SHARED)
      add_library(${name} SHARED ${ARG_SOURCES})
    else()
      add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    _orvella_unity_groups(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC orvella_settings ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    _orvella_virtual_includes(${name} library PUBLIC ${ARG_HEADERS})
  endif()
  add_library(orvella::${alias} ALIAS ${name})

  if(ARG_PRIVATE_HEADERS)
    add_library(${name}_internal INTERFACE)
    target_link_libraries(${name}_internal INTERFACE ${name})
    _orvella_virtual_includes(${name}_internal library INTERFACE ${ARG_PRIVATE_HEADERS})
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/virtual_includes/${name}_internal)
    target_compile_options(${name} PRIVATE
      -ffile-prefix-map=${CMAKE_BINARY_DIR}/virtual_includes/${name}_internal/=${PROJECT_SOURCE_DIR}/)
    add_library(orvella::${alias}_internal ALIAS ${name}_internal)
  endif()
endfunction()

# A large library precompiles the third-party headers most of its files include. Off in the
# `nounity` preset, whose build shows that every file includes what it uses.
option(ORVELLA_PCH "Precompile the heavy third-party headers of the largest libraries" ON)

# Test code is compiled for a quick build rather than for speed: the libraries under test keep the
# configuration's optimisation, while the test files themselves, heavy with templates, are
# optimised lightly and carry line tables only, which still name file and line in a backtrace. At
# -O2 -g the heaviest test files took 20 s each and most of the build's time; at -Og instead of -O1
# the heavy test batches compile in a fifth less CPU time.
add_library(orvella_test_settings INTERFACE)
target_compile_options(orvella_test_settings INTERFACE
  $<$<CONFIG:RelWithDebInfo,Release>:-Og -g1>)

# Test executables share one precompiled header (GoogleTest, GoogleMock and the standard headers
# most tests use): parsing them once saves every test file the same second or two. Sharing needs
# identical compile flags, which all tests get from orvella_settings and the global options.
option(ORVELLA_TEST_PCH "Precompile the headers every test includes" ON)
if(ORVELLA_BUILD_TESTS AND ORVELLA_TEST_PCH)
  add_library(orvella_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/pch/test_pch.cpp)
  # Compiled as the test executables are, which are position independent but not libraries.
  set_target_properties(orvella_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(orvella_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_link_libraries(orvella_test_pch PRIVATE orvella_settings orvella_test_settings GTest::gtest
    GTest::gmock)
  target_precompile_headers(orvella_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests/pch/test_pch.hpp)
endif()

# Tests mostly wait, so scripts/test runs this many of them on each core, and a test that needs a
# core of its own takes this many jobs' room (orvella_test_share). The sanitizer presets keep one:
# their tests run several times slower against the same deadlines.
set(ORVELLA_TEST_JOBS_PER_CORE 4 CACHE STRING "Test jobs scripts/test runs on each core")

# orvella_test(NAME SOURCES ... HEADERS ... LIBS ... LABELS ... PRECOMPILE ...): one GoogleTest
# executable whose cases become ctest tests carrying the given labels. HEADERS are its own helpers.
# PRECOMPILE names headers (from the repository root) that most of its files include and that cost
# each of them seconds to parse, such as a module's whole record tree: they are precompiled with
# the shared test headers into a header of the executable's own, once instead of in every file.
# A precompiled header is included as a system header, which silences its warnings: name library
# headers, whose library's own sources are compiled with every warning, not the tests' helpers.
# Without ORVELLA_PCH (the `nounity` preset) they are not precompiled, so every file still shows
# that it includes what it uses.
function(orvella_test name)
  if(NOT ORVELLA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LIBS;LABELS;PRECOMPILE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _orvella_unity_exclusions(${ARG_SOURCES})
  if(TARGET orvella_shared_memory_clone)
    target_link_libraries(${name} PRIVATE orvella_shared_memory_clone)
  endif()
  target_link_libraries(${name} PRIVATE orvella_settings orvella_test_settings ${ARG_LIBS} GTest::gtest
    GTest::gmock GTest::gtest_main)
  _orvella_virtual_includes(${name} executable PRIVATE ${ARG_HEADERS})
  if(ORVELLA_TEST_PCH AND ORVELLA_PCH AND ARG_PRECOMPILE)
    # Quoted, so they are found through the target's include folders like any other include.
    list(TRANSFORM ARG_PRECOMPILE REPLACE "^(.+)$" "\"\\1\"")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/pch/test_pch.hpp
      ${ARG_PRECOMPILE})
  elseif(ORVELLA_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM orvella_test_pch)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ORVELLA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # Discovery cannot pass a list-valued property through, so the labels are set by a script that
  # runs after the discovered tests are defined. Suites that orvella_test_sources adds under other
  # labels are listed in a second file, read by the same script.
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  set(suite_labels "${CMAKE_CURRENT_BINARY_DIR}/${name}_suite_labels.cmake")
  file(WRITE "${suite_labels}" "")
  set_target_properties(${name} PROPERTIES ORVELLA_SUITE_LABELS "${suite_labels}")
  file(WRITE "${labels_script}" "\
if(${name}_TESTS)
  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")
  include(\"${suite_labels}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()

# orvella_test_sources(NAME SOURCES ... HEADERS ... LIBS ... LABELS ...): adds sources to a
# module's test program, from the module's own folder or one below it, with labels of their
# own. A module has one test program, so its files link once and share one batch of headers,
# while `ctest -L <area>` still runs exactly the tests of that area: a test takes these labels
# when its suite is one these sources declare.
function(orvella_test_sources name)
  if(NOT ORVELLA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LIBS;LABELS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  target_sources(${name} PRIVATE ${ARG_SOURCES})
  _orvella_unity_exclusions(${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  _orvella_virtual_includes(${name} executable PRIVATE ${ARG_HEADERS})
  set(suites)
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS ${source} declarations REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    foreach(declaration IN LISTS declarations)
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*$" "\\1" suite "${declaration}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  if(NOT suites)
    return()
  endif()
  list(REMOVE_DUPLICATES suites)
  list(JOIN suites "|" suite_pattern)
  get_target_property(suite_labels ${name} ORVELLA_SUITE_LABELS)
  # Discovered names are Suite.Case, Prefix/Suite.Case/N (value-parameterised) or Suite/N.Case
  # (typed): one pass over the program's tests per call.
  file(APPEND "${suite_labels}" "\
foreach(test IN LISTS ${name}_TESTS)
  if(test MATCHES \"(^|/)(${suite_pattern})(/[0-9]+)?\\\\.\")
    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARG_LABELS}\")
  endif()
endforeach()
")
endfunction()

# orvella_test_share(ALONE|CORE|HALF_CORE [PROGRAM NAME] TESTS ...): how tests share the machine
# with the others, which scripts/test runs ORVELLA_TEST_JOBS_PER_CORE to a core. ALONE: nothing runs
# beside it, for a test that bounds a latency in milliseconds. CORE or HALF_CORE: it takes that
# share of a core's jobs, for a test that races its own work against a fixed time or starts a whole
# desktop. With PROGRAM, TESTS are discovered cases (Suite.Case) of that test program; without it,
# tests that add_test declared.
function(orvella_test_share)
  if(NOT ORVELLA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "ALONE;CORE;HALF_CORE" "PROGRAM" "TESTS" ${ARGN})
  math(EXPR half "(${ORVELLA_TEST_JOBS_PER_CORE} + 1) / 2")
  if(ARG_ALONE)
    set(properties RUN_SERIAL ON)
  elseif(ARG_CORE)
    set(properties PROCESSORS ${ORVELLA_TEST_JOBS_PER_CORE})
  elseif(ARG_HALF_CORE)
    set(properties PROCESSORS ${half})
  else()
    message(FATAL_ERROR "orvella_test_share: ALONE, CORE or HALF_CORE")
  endif()
  if(NOT ARG_PROGRAM)
    set_tests_properties(${ARG_TESTS} PROPERTIES ${properties})
    return()
  endif()
  # Discovered cases exist only once ctest runs, so their properties are set by the script that
  # labels them (where if(IN_LIST) is unknown).
  list(JOIN ARG_TESTS " " tests)
  list(JOIN properties " " properties)
  get_target_property(suite_labels ${ARG_PROGRAM} ORVELLA_SUITE_LABELS)
  file(APPEND "${suite_labels}" "\
foreach(test IN ITEMS ${tests})
  list(FIND ${ARG_PROGRAM}_TESTS \"\${test}\" found)
  if(found GREATER -1)
    set_tests_properties(\"\${test}\" PROPERTIES ${properties})
  endif()
endforeach()
")
endfunction()

# orvella_fuzz_target(NAME SOURCES ... HEADERS ... LIBS ... CORPUS dir LABELS ...)
# With the fuzz preset (clang) this is a libFuzzer binary; otherwise the same harness is linked
# with a replay driver and its checked-in corpus runs as a ctest test on every build.
function(orvella_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;HEADERS;LIBS;LABELS" ${ARGN})
  if(ORVELLA_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  elseif(ORVELLA_BUILD_TESTS)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS} orvella_fuzz_replay)
    add_test(NAME ${name}.corpus COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}.corpus PROPERTIES LABELS "fuzz;${ARG_LABELS}")
  else()
    return()
  endif()
  _orvella_virtual_includes(${name} executable PRIVATE ${ARG_HEADERS})
endfunction()

# The replay driver, compiled once for every fuzz target built without libFuzzer.
if(ORVELLA_BUILD_TESTS AND NOT ORVELLA_FUZZ)
  add_library(orvella_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(orvella_fuzz_replay PRIVATE orvella_settings)
endif()

# orvella_benchmark(NAME SOURCES ... HEADERS ... LIBS ...)
function(orvella_benchmark name)
  if(NOT ORVELLA_BUILD_BENCH AND NOT ORVELLA_COMPILE_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvella_settings ${ARG_LIBS} benchmark::benchmark orvella::bench_main)
  _orvella_virtual_includes(${name} executable PRIVATE ${ARG_HEADERS})
endfunction()
