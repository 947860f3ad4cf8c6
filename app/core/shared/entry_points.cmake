# orvella_core_entry_points(HEADER OUT): the names of the functions the C header marks with
# ORVELLA_CORE_API, sorted. Shared by the core's link (its version script) and its export test.
function(orvella_core_entry_points header out)
  file(READ ${header} text)
  # Declarations start their line; the macro's own #define does not.
  string(REGEX MATCHALL "\nORVELLA_CORE_API[^;(]*[ *][a-z_]+\\(" declarations "${text}")
  set(names "")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE ".*[ *]([a-z_]+)\\($" "\\1" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "no ORVELLA_CORE_API declaration in ${header}")
  endif()
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
