# Fails unless the shared library exports exactly the functions its C header marks with
# ORVELLA_CORE_API, so no symbol of the core's C++ inside becomes something a shell could bind to.
# cmake -DLIBRARY=liborvella_core.so -DHEADER=orvella_core.h -P exports_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../entry_points.cmake)
orvella_core_entry_points(${HEADER} declared)

execute_process(COMMAND nm -D --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" symbols "${symbols}")
set(exported "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^([^ ]+) ")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT exported)

if(NOT exported STREQUAL declared)
  list(JOIN declared "\n  " declared_text)
  list(JOIN exported "\n  " exported_text)
  message(FATAL_ERROR "declared:\n  ${declared_text}\nexported:\n  ${exported_text}")
endif()
