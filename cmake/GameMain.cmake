# Shared helpers for the project's targets.
set(GM_PLATFORM_LIBS "" CACHE INTERNAL "")

function(gm_target_defaults target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${GM_WARNINGS})
  if(GM_CRASH_DEBUG_MODE)
    target_compile_definitions(${target} PUBLIC GM_CRASH_DEBUG_MODE=1)
  else()
    target_compile_definitions(${target} PUBLIC GM_CRASH_DEBUG_MODE=0)
  endif()
endfunction()

# gm_platform_library(NAME DEPS ...): builds plat_NAME from every .cpp/.c in the folder and its
# subfolders (a layer groups its files by role, e.g. engine/ui, framework/events).
function(gm_platform_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(plat_${name} STATIC ${sources})
  gm_target_defaults(plat_${name})
  target_link_libraries(plat_${name} PUBLIC ${ARG_DEPS})
  set(libs ${GM_PLATFORM_LIBS})
  list(PREPEND libs plat_${name})
  set(GM_PLATFORM_LIBS ${libs} CACHE INTERNAL "")
endfunction()

# gm_test(NAME [LIBS ...]): one GoogleTest program from every .cpp in the folder.
function(gm_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${GM_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(test_${name} PRIVATE GM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()

# gm_bench(NAME [LIBS ...]): one Google Benchmark program from every .cpp in the folder.
function(gm_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_compile_options(bench_${name} PRIVATE ${GM_WARNINGS})
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt.
function(gm_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
