# Helpers shared by every folder's CMakeLists.txt.
#
# A folder's library takes every .cpp/.h below the folder (CONFIGURE_DEPENDS,
# so a new file is picked up by the next build without touching CMake), but
# none of a subfolder that has a CMakeLists.txt of its own: that one builds
# its own target (a window library in ui/ beside its logic).

# _qt740_fuentes(<out>): the sources of the current folder's target.
function(_qt740_fuentes out)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE _propias CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_cm IN LISTS _propias)
    get_filename_component(_sub ${_cm} DIRECTORY)
    set(_quedan)
    foreach(_f IN LISTS _src)
      string(FIND "${_f}" "${_sub}/" _pos)
      if(NOT _pos EQUAL 0)
        list(APPEND _quedan ${_f})
      endif()
    endforeach()
    set(_src ${_quedan})
  endforeach()
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

set(QT740_WARNINGS -Wall -Wextra -Wshadow)

# qt740_library(<target> [SHARED] [LIBS <deps...>] [DEFINES <defs...>])
function(qt740_library target)
  cmake_parse_arguments(ARG "SHARED" "" "LIBS;DEFINES" ${ARGN})
  _qt740_fuentes(_src)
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
  _qt740_fuentes(_src)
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
  core core/ui ui reports reports/ui link link/ui keyboards groups groups/ui keyboards/ui comms comms/ui
  products products/ui
  totals totals/ui groupopts groupopts/ui labels labels/ui online online/ui automation
  automation/ui stock stock/ui shell programa)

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
