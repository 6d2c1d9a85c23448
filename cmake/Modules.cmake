# Each subsystem folder is one static library; its dependencies are the levels below it,
# so a layer cannot reach one above it (or Qt, for the core) by accident.
function(glyphmason_module name)
  cmake_parse_arguments(ARG "QT" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h
                         ${CMAKE_SOURCE_DIR}/src/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A level whose code has not been written yet still passes its dependencies on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH
                                              QT_DISABLE_DEPRECATED_UP_TO=0x060000)
  endif()
endfunction()

# One test executable per test folder; every GoogleTest case becomes one CTest test.
function(glyphmason_test name)
  cmake_parse_arguments(ARG "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} glyphmason_testsupport GTest::gmock GTest::gtest_main)
  if(ARG_QT)
    # Widget tests share one application object (tests/support/qt).
    target_link_libraries(${name} PRIVATE glyphmason_qttestapp Qt6::Test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                                  ENVIRONMENT_MODIFICATION "GLYPHMASON_BIN_DIR=set:${CMAKE_BINARY_DIR}/src")
endfunction()
