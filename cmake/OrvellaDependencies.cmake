# Every library below is a Debian 12 package installed by scripts/bootstrap.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
pkg_check_modules(TOMLPLUSPLUS REQUIRED IMPORTED_TARGET tomlplusplus)

# libhowardhinnant-date-dev ships headers and libdate-tz; it reads the system tzdata.
find_path(DATE_TZ_INCLUDE_DIR date/tz.h REQUIRED)
find_library(DATE_TZ_LIBRARY NAMES date-tz REQUIRED)
add_library(orvella_date_tz INTERFACE)
target_include_directories(orvella_date_tz SYSTEM INTERFACE ${DATE_TZ_INCLUDE_DIR})
target_link_libraries(orvella_date_tz INTERFACE ${DATE_TZ_LIBRARY})
# ONLY_C_LOCALE matches how the Debian library itself was built.
target_compile_definitions(orvella_date_tz INTERFACE USE_OS_TZDB=1 HAS_REMOTE_API=0 ONLY_C_LOCALE=1)

if(ORVELLA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVELLA_BUILD_BENCH OR ORVELLA_COMPILE_BENCH)
  find_package(benchmark REQUIRED)
endif()
