# Records what library `short` may include: `own` (its folder, or nothing for a group) and everything
# its glyphmason_ links may include.
function(glyphmason_record_sees short own)
  set(sees ${own})
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^glyphmason_(.+)$")
      get_property(dep_sees GLOBAL PROPERTY GLYPHMASON_SEES_${CMAKE_MATCH_1})
      list(APPEND sees ${dep_sees})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY GLYPHMASON_SEES_${short} ${sees})
endfunction()

# Each folder under src/ is one static library, glyphmason_<folder name>, in the namespace
# glyphmason::<folder name>. Its include root holds only itself (a link named after the folder), and
# it sees the roots of the libraries it links, so an include that reaches a level above it or beside
# it fails to compile. Every library records what it may see, for the level check of the test run.
function(glyphmason_module folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  get_filename_component(short ${folder} NAME)
  set(name glyphmason_${short})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)

  set(root ${CMAKE_BINARY_DIR}/include/${short})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${short} SYMBOLIC)

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH
                                              QT_DISABLE_DEPRECATED_UP_TO=0x060000)
  endif()

  glyphmason_record_sees(${short} ${short} ${ARG_DEPS})
  get_property(sees GLOBAL PROPERTY GLYPHMASON_SEES_${short})
  string(REPLACE ";" "," sees_text "${sees}")
  set_property(GLOBAL APPEND PROPERTY GLYPHMASON_LEVELS "${folder}=${sees_text}")
endfunction()

# A group of levels under one name (glyphmason_core): links and sees what its members do.
function(glyphmason_group short)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(glyphmason_${short} INTERFACE)
  target_link_libraries(glyphmason_${short} INTERFACE ${ARG_DEPS})
  glyphmason_record_sees(${short} "" ${ARG_DEPS})
endfunction()

# Writes what every library may include, one "folder=visible,folders" line each, for cmake/CheckLevels.cmake.
function(glyphmason_write_levels file)
  get_property(levels GLOBAL PROPERTY GLYPHMASON_LEVELS)
  string(REPLACE ";" "\n" text "${levels}")
  file(WRITE ${file} "${text}\n")
endfunction()

# One test executable per test folder; every GoogleTest case becomes one CTest test, labelled with the
# folder's name so that a stage can run the tests of some binaries only. A declared folder without
# tests is a mistake of the build, not a silent skip.
function(glyphmason_test folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  get_filename_component(short ${folder} NAME)
  set(name ${short}_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "tests/${folder} is declared as a test folder but holds no tests")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} glyphmason_testsupport GTest::gmock GTest::gtest_main)
  if(ARG_QT)
    # Widget tests share one application object (tests/support/qt).
    target_link_libraries(${name} PRIVATE glyphmason_qttestapp Qt6::Test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH)
  endif()
  # The tests draw vector documents with the helper of this build tree.
  add_dependencies(${name} glyphmason-render)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${short}
                       TIMEOUT ${GLYPHMASON_UNIT_TEST_TIMEOUT}
                       ENVIRONMENT GLYPHMASON_RENDERER=$<TARGET_FILE:glyphmason-render>)
endfunction()
