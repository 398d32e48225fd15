# Warnings for our own targets (not for third-party code).
function(zarnok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(ZARNOK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # g++ 12 at -O2/-O3 reports these inside the standard library's own string code (false
    # positives): keep them as warnings so an optimised build is not failed by them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=array-bounds
                                               -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    endif()
  endif()
endfunction()

# An engine module: every source under its folder, linked to the modules it names.
function(zarnok_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    add_library(engine_${name} INTERFACE)
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(engine_${name} STATIC ${srcs})
  zarnok_warnings(engine_${name})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
endfunction()

# A test executable made of every test source in a folder.
# GAME_MAIN: the game's own main, which resets every game global around each test. Either main
# fails a test on a fault it did not declare (tests/ExpectFaults.h).
# TIMEOUT: seconds a test may run before ctest calls it hung (120 unless given).
function(zarnok_test_folder name)
  cmake_parse_arguments(ARG "GAME_MAIN" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(ARG_GAME_MAIN)
    set(main ${CMAKE_SOURCE_DIR}/tests/GameTestMain.cpp)
  else()
    set(main ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp)
  endif()
  add_executable(test_${name} ${srcs} ${main} ${CMAKE_SOURCE_DIR}/tests/FaultCheck.cpp
                 ${CMAKE_SOURCE_DIR}/tests/PinGlDrivers.cpp)
  zarnok_warnings(test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock ${CMAKE_DL_LIBS})
  target_compile_definitions(test_${name} PRIVATE ZARNOK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
