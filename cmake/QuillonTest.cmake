# quillon_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>]
#                  [WHOLE] [QT] [QT_THREADS] [SERIAL] [ENV <VAR=value...>] [TIMEOUT <seconds>]
#                  [LABELS <labels...>] [RUN_UNDER <command...>])
#
# Builds one GoogleTest or QtTest executable and registers it with CTest.
# By default every GoogleTest case becomes its own CTest test. WHOLE registers the
# executable as one test instead: integration tests that share a server per run use it.
# QT makes a QtTest executable, run whole on Qt's offscreen platform; under
# ThreadSanitizer it skips the reports that come from inside Qt's and QtTest's own
# threads, added to whatever TSAN_OPTIONS the caller sets. QT_THREADS does the same for
# a GoogleTest executable that runs Qt's own threads (a window, the session bus); it
# registers the executable whole.
# SERIAL keeps the test from the crowd: ctest runs the others side by side
# (scripts/test), and a test that judges wall-clock time or listens to sound played in
# real time would fail on the machine they load. Such tests take one of
# QUILLON_REALTIME_LANES lanes (ctest's resource "realtime"): they spend their time
# waiting for real time, not the CPU, so a few side by side judge time as well as one
# alone. With one lane they run alone (RUN_SERIAL), the others stopped. A folder sets
# QUILLON_AREA_SERIAL when all of its tests do; quillon_realtime_test() marks a test
# that add_test() registered.
# RUN_UNDER starts a whole test through a command of its own, e.g. dbus-run-session --
# for a test that needs a private session bus.
# A folder's QUILLON_AREA_LABEL is added to the labels of each of its tests. Tests
# registered case by case take one label at most: GoogleTest's discovery cannot carry
# a list. The target tests_<label> builds every test executable of a label, so a run
# of `ctest -L <label>` can build just what it needs.
find_package(GTest REQUIRED)
include(GoogleTest)

set(QUILLON_REALTIME_LANES 2 CACHE STRING "How many real-time tests ctest runs side by side (1: each alone)")
if(QUILLON_REALTIME_LANES GREATER 1)
  set(lanes)
  foreach(lane RANGE 1 ${QUILLON_REALTIME_LANES})
    list(APPEND lanes "{\"id\": \"${lane}\", \"slots\": 1}")
  endforeach()
  list(JOIN lanes ", " lanes)
  file(WRITE ${CMAKE_BINARY_DIR}/realtime_lanes.json
    "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"realtime\": [${lanes}]}]}\n")
  # Read by every ctest run in this tree.
  set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/realtime_lanes.json)
  set(QUILLON_REALTIME_PROPERTIES RESOURCE_GROUPS realtime:1)
else()
  set(QUILLON_REALTIME_PROPERTIES RUN_SERIAL TRUE)
endif()

# quillon_realtime_test(<tests...>): the tests take a real-time lane (see SERIAL).
function(quillon_realtime_test)
  set_tests_properties(${ARGN} PROPERTIES ${QUILLON_REALTIME_PROPERTIES})
endfunction()

function(quillon_add_test)
  cmake_parse_arguments(T "WHOLE;QT;QT_THREADS;SERIAL" "NAME;TIMEOUT" "SOURCES;LIBS;ENV;LABELS;RUN_UNDER" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  if(T_QT)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
    set(T_WHOLE TRUE)
    list(APPEND T_ENV QT_QPA_PLATFORM=offscreen)
  endif()
  if(T_QT_THREADS)
    set(T_WHOLE TRUE)
  endif()
  if(QUILLON_AREA_LABEL)
    list(APPEND T_LABELS ${QUILLON_AREA_LABEL})
  endif()
  foreach(label ${T_LABELS})
    if(NOT TARGET tests_${label})
      add_custom_target(tests_${label})
    endif()
    add_dependencies(tests_${label} ${T_NAME})
  endforeach()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLON_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(QUILLON_AREA_SERIAL)
    set(T_SERIAL TRUE)
  endif()
  if(T_WHOLE)
    add_test(NAME ${T_NAME} COMMAND ${T_RUN_UNDER} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(T_SERIAL)
      quillon_realtime_test(${T_NAME})
    endif()
    if(T_ENV)
      set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}")
    endif()
    if(T_LABELS)
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if((T_QT OR T_QT_THREADS) AND QUILLON_TSAN)
      # Qt is not instrumented, and its own threads (the raster engine's painting pool)
      # hand work over through futex locks the sanitizer cannot see: the copies and
      # allocations Qt's code makes are left unchecked, the project's own accesses and
      # every lock taken through pthreads still are.
      set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT_MODIFICATION
        "TSAN_OPTIONS=string_append: ignore_noninstrumented_modules=1 suppressions=${PROJECT_SOURCE_DIR}/tests/platform/ui/qt_tsan.supp")
    endif()
  else()
    set(props TIMEOUT ${T_TIMEOUT})
    if(T_SERIAL)
      list(APPEND props ${QUILLON_REALTIME_PROPERTIES})
    endif()
    if(T_ENV)
      list(APPEND props ENVIRONMENT "${T_ENV}")
    endif()
    list(LENGTH T_LABELS label_count)
    if(label_count GREATER 1)
      message(FATAL_ERROR "${T_NAME}: a test registered case by case takes one label, not ${T_LABELS}")
    endif()
    if(T_LABELS)
      list(APPEND props LABELS ${T_LABELS})
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
  endif()
endfunction()
