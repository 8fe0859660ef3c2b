# Every outside library comes from a Debian package (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# tolua++ ships as a static archive without a pkg-config file.
find_library(TOLUAPP_LIBRARY NAMES tolua++5.1 toluapp REQUIRED)
find_path(TOLUAPP_INCLUDE_DIR tolua++.h REQUIRED)
add_library(zyn_lua INTERFACE)
target_include_directories(zyn_lua INTERFACE ${TOLUAPP_INCLUDE_DIR})
target_link_libraries(zyn_lua INTERFACE ${TOLUAPP_LIBRARY} PkgConfig::LUA51)
add_library(zyn::lua ALIAS zyn_lua)

find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(zyn_httplib INTERFACE)
target_include_directories(zyn_httplib INTERFACE ${HTTPLIB_INCLUDE_DIR})
# The Debian library is built with TLS support, which changes the layout of its request type: every
# user must see the header the same way.
target_compile_definitions(zyn_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(zyn_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB Threads::Threads)
add_library(zyn::httplib ALIAS zyn_httplib)

if(ZYN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZYN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
