# Helpers shared by every area's CMakeLists.

# The environment every test runs in: no display, fixed locale and zone
# unless a test pins its own.
set(MARIVANE_TEST_ENV "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC")

# mv_area_headers(TARGET t FOLDER area [EXCLUDE x y] | FILES area/a.h area/b.h)
# The headers a target offers: a folder of its own under the build tree
# (include_roots/<t>) holds a link to the area's source folder, or to the
# named files of it, and becomes the target's include root. EXCLUDE keeps
# entries of the folder (files or subfolders) out: the area links each of
# the others, and the excluded ones are offered by targets of their own. Whoever links
# the target, directly or through a public link, finds these headers;
# whoever does not link it cannot include them. There is no include root
# for the whole tree, so an area includes only what it links.
function(mv_area_headers)
  cmake_parse_arguments(H "" "TARGET;FOLDER" "FILES;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${H_TARGET})
  file(REMOVE_RECURSE ${root})
  if(H_FOLDER AND H_EXCLUDE)
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${H_FOLDER}
         ${CMAKE_SOURCE_DIR}/${H_FOLDER}/*)
    list(REMOVE_ITEM entries ${H_EXCLUDE})
    list(TRANSFORM entries PREPEND ${H_FOLDER}/)
    set(H_FILES ${entries})
  elseif(H_FOLDER)
    set(H_FILES ${H_FOLDER})
  endif()
  foreach(item ${H_FILES})
    get_filename_component(parent ${root}/${item} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${item} ${root}/${item} SYMBOLIC)
  endforeach()
  get_target_property(type ${H_TARGET} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${H_TARGET} INTERFACE ${root})
  else()
    target_include_directories(${H_TARGET} PUBLIC ${root})
  endif()
endfunction()

# The folder of the current CMakeLists.txt, relative to the top of the tree.
function(mv_current_area out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# mv_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable, registered as one CTest test.
function(mv_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} mv_conventions GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${MARIVANE_TEST_ENV};MARIVANE_ARTEFACTS=${CMAKE_BINARY_DIR}/artefacts")
endfunction()

# mv_add_benchmark(NAME name SOURCES a.cpp LIBS lib1)
# Built with everything else, run by hand: bin/../benchmarks/<name>.
function(mv_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# mv_add_orlin(NAME Orlin5 SOURCES ...) — a deliverable shared library,
# file name exactly as the deliverable (Orlin5.so), beside the program.
function(mv_add_orlin)
  cmake_parse_arguments(L "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${L_NAME} SHARED ${L_SOURCES})
  set_target_properties(${L_NAME} PROPERTIES PREFIX "" OUTPUT_NAME ${L_NAME})
  mv_current_area(folder)
  mv_area_headers(TARGET ${L_NAME} FOLDER ${folder})
  # Header-only libraries are part of what the library's own headers need,
  # so its users get them too; code is linked into the library alone.
  foreach(lib ${L_LIBS})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${L_NAME} PUBLIC ${lib})
    else()
      target_link_libraries(${L_NAME} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# mv_use_data_libraries(target): the target (a test or benchmark) reads the
# catalogue's data libraries from the build's bin folder.
function(mv_use_data_libraries target)
  add_dependencies(${target} Orlin1 Orlin2 Orlin3 Orlin4)
  target_compile_definitions(${target} PRIVATE MV_LIBRARY_FOLDER="${CMAKE_BINARY_DIR}/bin")
endfunction()

# mv_add_area(NAME core LINK PUBLIC a b PRIVATE c [SOURCES extra...] [HIDE x y] [DATA_LIBRARIES])
# One area of the program: the static library mv_<NAME> from the folder's
# *.cpp, the test <NAME>_test from tests/*_test.cpp and the benchmark
# <NAME>_bench from benchmarks/*_bench.cpp. Files are picked up by name, so
# adding one never needs an edit here. DATA_LIBRARIES: the test and the
# benchmark read the catalogue's data libraries. HIDE: entries of the folder
# the area's users do not see (see EXCLUDE above).
function(mv_add_area)
  cmake_parse_arguments(A "DATA_LIBRARIES" "NAME" "LINK;SOURCES;HIDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(mv_${A_NAME} STATIC ${sources} ${A_SOURCES})
  mv_current_area(folder)
  mv_area_headers(TARGET mv_${A_NAME} FOLDER ${folder} EXCLUDE ${A_HIDE})
  target_link_libraries(mv_${A_NAME} ${A_LINK})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  if(tests)
    mv_add_test(NAME ${A_NAME}_test SOURCES ${tests} LIBS mv_${A_NAME})
    if(A_DATA_LIBRARIES)
      mv_use_data_libraries(${A_NAME}_test)
    endif()
  endif()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*_bench.cpp)
  if(benches)
    mv_add_benchmark(NAME ${A_NAME}_bench SOURCES ${benches} LIBS mv_${A_NAME})
    if(A_DATA_LIBRARIES)
      mv_use_data_libraries(${A_NAME}_bench)
    endif()
  endif()
endfunction()

# mv_add_xvfb_test(NAME name TEST test_target FILTER pattern [DISPLAY_ONLY])
# Runs the chosen tests of a test executable once more on a real X display,
# a server of their own (cmake/with_xvfb.sh; the plain run uses the
# offscreen platform). DISPLAY_ONLY: they test what only a display shows,
# and the plain run leaves them out. Xvfb is looked for when the tests run,
# not when the build is configured: where it is missing the run says so,
# a failure under CI (CI set) and among the tests not run elsewhere.
function(mv_add_xvfb_test)
  cmake_parse_arguments(X "DISPLAY_ONLY" "NAME;TEST;FILTER" "" ${ARGN})
  if(NOT TARGET ${X_TEST})
    message(FATAL_ERROR "mv_add_xvfb_test(${X_NAME}): no test executable ${X_TEST}")
  endif()
  add_test(NAME ${X_NAME}
           COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/with_xvfb.sh
                   $<TARGET_FILE:${X_TEST}> --gtest_brief=1 --gtest_filter=${X_FILTER}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${X_NAME} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;TZ=UTC;MARIVANE_ARTEFACTS=${CMAKE_BINARY_DIR}/artefacts/xvfb")
  if(X_DISPLAY_ONLY)
    # The plain run takes its filter from the environment, having none of
    # its own on the command line.
    set_property(TEST ${X_TEST} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${X_FILTER}")
  endif()
endfunction()
