# Every outside library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# The search index parses a whole catalogue folder at its first query: nlohmann reads it some
# fifty times slower than the services may take (docs/services.md, "Hosted search").
find_package(simdjson REQUIRED)
# Its build threads: Boost.Asio's thread pool (headers only), whose idle threads sleep.
find_package(Boost 1.74 REQUIRED)
# Its id set: abseil's open-addressing flat_hash_set.
find_package(absl REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(PNG REQUIRED)
if(VELK_BENCH)
  find_package(benchmark REQUIRED)
endif()
