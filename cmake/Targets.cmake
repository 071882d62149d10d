# vs_glob_library(<target> <folder>...): a static library of every .cpp below the folders,
# except files named main.cpp (entry points are built by their folder's own CMakeLists).
function(vs_glob_library target)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # Nothing written yet: an empty translation unit keeps the target linkable.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Every test runs headless, with its own scratch root.
set(VS_TEST_LAUNCHER ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    VS_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp)

# vs_add_test_folder(<area> <libs>...): one GoogleTest executable per folder of tests/.
function(vs_add_test_folder area)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Each test program keeps to a runtime folder of its own (tests/support/PrivateRuntimeFolder.cpp).
  add_executable(test_${area} ${sources}
                 ${CMAKE_SOURCE_DIR}/tests/support/PrivateRuntimeFolder.cpp)
  target_link_libraries(test_${area} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${area} PRIVATE VS_DATA_DIR="${VS_DATA_DIR}"
                             VS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VS_SOUNDFONT="${VS_SOUNDFONT}")
  # Test discovery splits list-valued properties, so the environment comes through a launcher.
  set_target_properties(test_${area} PROPERTIES CROSSCOMPILING_EMULATOR "${VS_TEST_LAUNCHER}")
  vs_discover_tests(test_${area} TIMEOUT 300)
endfunction()

# vs_discover_tests(<target> <property> <value>...): a CTest test for each GoogleTest case of the
# target, with the given properties. A parameterised case is named by its row's name alone,
# without the printed parameter: ctest keeps each test's cost under a name without spaces, and
# runs the costliest tests first only by that record.
function(vs_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${ARGN})
endfunction()
