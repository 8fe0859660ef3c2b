# Helpers that let every folder own its CMakeLists.txt without touching a central list.

# Adds every direct child folder of the current source folder that has a CMakeLists.txt. A folder
# added later makes the next build configure again.
function(zyn_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# zyn_library(<name> [STATIC] [DEPS <targets>...])
# A library (static, or shared with ZYN_SHARED_LIBS unless STATIC is given) from every .cpp/.c under
# the current folder (recursively).
# Headers are included as "engine/<module>/X.h" from the repository root.
function(zyn_library name)
  cmake_parse_arguments(ARG "STATIC" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  set(kind ${ZYN_LIB_KIND})
  if(ARG_STATIC)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zyn_test(<name> [SOURCES <files>...] LIBS <targets>...)
# One GoogleTest executable; without SOURCES it takes every .cpp in the current folder. Its main
# (tests/support/TestMain.cpp) sets ZYN_SOURCE_DIR and ZYN_BINARY_DIR to the folders it was built
# from unless the environment names them, so the program also runs when started by hand.
function(zyn_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_main GTest::gmock GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # Two properties, one variable each: the discovery script splits a list at its semicolons.
    PROPERTIES ENVIRONMENT "ZYN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "ZYN_BINARY_DIR=set:${PROJECT_BINARY_DIR}")
endfunction()

# zyn_fuzz_target(<name> SOURCES <files>... LIBS <targets>... CORPUS <dir>)
# With clang and ZYN_FUZZ the target links libFuzzer. Otherwise it links a small driver
# that feeds every file of the corpus once (regression mode), registered as a test.
function(zyn_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ZYN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(ZYN_BUILD_TESTS)
      add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 ${ARG_CORPUS})
    endif()
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    if(ZYN_BUILD_TESTS)
      add_test(NAME ${name}.corpus COMMAND ${name} ${ARG_CORPUS})
    endif()
  endif()
endfunction()

# The warning set of the project's own code. zyn_strict_warnings(<target>) turns it on for a target
# and, with GCC (the compiler of the debug and release builds), makes every warning an error there;
# the generated protocol classes (game_proto) stay outside. ZYN_STRICT_WARNINGS_FLAGS is the same
# list for a whole folder (add_compile_options).
set(ZYN_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Woverloaded-virtual)
set(ZYN_STRICT_WARNINGS_FLAGS ${ZYN_WARNINGS})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZYN_STRICT_WARNINGS_FLAGS -Werror)
endif()
function(zyn_strict_warnings target)
  target_compile_options(${target} PRIVATE ${ZYN_STRICT_WARNINGS_FLAGS})
endfunction()
