# The widget-include check of a rules target:
#   cmake -DRULES=<target> -DPROBE_SETTINGS=<file> -DCXX_COMPILER=<compiler>
#         -DGENERATOR=<generator> -P check.cmake
# configures and builds the probe project beside this file in a scratch
# folder of its own (never in the build folder under test, which other
# tests use at the same time), removes the folder, and fails unless the
# compiler refused <QWidget>.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temporary "$ENV{TMPDIR}")
else()
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(scratch "${temporary}/velmora-widget-probe-${tag}")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${scratch} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DPROBE_SETTINGS=${PROBE_SETTINGS}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(configured EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${scratch}
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()
file(REMOVE_RECURSE ${scratch})

if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The probe project of ${RULES} did not configure:\n${output}")
elseif(built EQUAL 0)
  message(FATAL_ERROR "A file that includes <QWidget> builds with the settings of ${RULES}: "
    "its rules reach Qt's widgets.\n${output}")
# g++ and clang say it in their own words.
elseif(NOT output MATCHES "QWidget: No such file or directory|'QWidget' file not found")
  message(FATAL_ERROR "The probe of ${RULES} failed, but not on <QWidget>:\n${output}")
endif()
message(STATUS "${RULES}: the compiler refuses <QWidget>.")
