# Helpers shared by every folder's CMakeLists.txt.
#
# A folder's library takes every .cpp/.h below the folder (CONFIGURE_DEPENDS,
# so a new file is picked up by the next build without touching CMake),
# except its ui/ subfolder: every folder has a logic library without widgets
# (qt740<folder>) and keeps its windows in <folder>/ui, a second library
# (qt740<folder>ui) listed in QT740_FOLDERS right after the folder.

set(QT740_WARNINGS -Wall -Wextra -Wshadow)

# qt740_library(<target> [SHARED] [LIBS <deps...>] [DEFINES <defs...>])
function(qt740_library target)
  cmake_parse_arguments(ARG "SHARED" "" "LIBS;DEFINES" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # A ui/ subfolder with a CMakeLists.txt of its own is the folder's second
  # library (its windows), not part of the logic library.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/CMakeLists.txt)
    set(_logica)
    foreach(_f IN LISTS _src)
      string(FIND "${_f}" "${CMAKE_CURRENT_SOURCE_DIR}/ui/" _pos)
      if(NOT _pos EQUAL 0)
        list(APPEND _logica ${_f})
      endif()
    endforeach()
    set(_src ${_logica})
  endif()
  if(ARG_SHARED)
    add_library(${target} SHARED ${_src})
  else()
    add_library(${target} STATIC ${_src})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${QT740_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII ${ARG_DEFINES})
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# qt740_test(<target> LIBS <deps...>)
# One GoogleTest executable per folder. Each test case runs as its own CTest
# test (discovered when ctest runs), so ctest -j spreads them over the cores.
function(qt740_test target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_executable(${target} ${_src})
  target_compile_options(${target} PRIVATE ${QT740_WARNINGS})
  target_link_libraries(${target} PRIVATE qt740testsupport ${ARG_LIBS})
  target_compile_options(${target} PRIVATE
    -include ${CMAKE_SOURCE_DIR}/tests/support/QtGTest.h)
  target_compile_definitions(${target} PRIVATE
    QT740_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QT740_TEST_ARTEFACTS="${CMAKE_BINARY_DIR}/test-artefacts")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# The program's folders, lowest layer first; src/ and tests/ share the list.
set(QT740_FOLDERS
  controls/channel controls/fonttext controls/matrix
  core core/ui link keyboards groups comms products totals groupopts labels online
  automation stock shell)

# Adds every folder of QT740_FOLDERS under the current source folder that has
# a CMakeLists.txt. The glob makes the build notice a folder that gains one.
function(qt740_add_folders)
  file(GLOB _present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  foreach(folder IN LISTS QT740_FOLDERS)
    if("${folder}/CMakeLists.txt" IN_LIST _present)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
