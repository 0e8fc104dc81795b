# Helpers shared by every folder of the build.

# All sources of the project include headers by their path from the top,
# as in #include "platform/core/value.h".
set(VELMORA_INCLUDE_DIR ${PROJECT_SOURCE_DIR})

# velmora_test_timeout(<variable> <test>): the variable holds the TIMEOUT
# given for a test, or nothing, and becomes the test's time limit: the
# TIMEOUT, but never less than the limit of every test
# (VELMORA_TEST_TIMEOUT in the top CMakeLists.txt), so that a build that
# raises that limit for slower runs raises every test's. A TIMEOUT that is
# no whole number of seconds above 0 stops the configuration.
macro(velmora_test_timeout variable test)
  if(NOT "${${variable}}" STREQUAL "" AND NOT "${${variable}}" MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${test}: TIMEOUT ${${variable}} is not a whole number of seconds above 0")
  endif()
  if("${${variable}}" STREQUAL "" OR ${variable} LESS VELMORA_TEST_TIMEOUT)
    set(${variable} ${VELMORA_TEST_TIMEOUT})
  endif()
endmacro()

# velmora_add_test(NAME <name> COMMAND <command...> [TIMEOUT <seconds>])
# A test that runs a command, with the time limit of every test
# (VELMORA_TEST_TIMEOUT in the top CMakeLists.txt) unless TIMEOUT gives a
# longer one, whose reason stands beside the call. Tests are added through
# this or velmora_add_gtest, never with add_test alone: a test of tests/
# fails when a test has no time limit of its own.
function(velmora_add_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  velmora_test_timeout(ARG_TIMEOUT ${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# velmora_add_gtest(<name> [OWN_MAIN] [TIMEOUT <seconds>] SOURCES <files...>
#                   LIBS <targets...>)
# A GoogleTest program in build/tests whose run-time path reaches the
# application folder, so tests load the staged libraries and support files.
# Each of its tests has the time limit of every test, unless TIMEOUT gives
# a longer one for each test of the program, whose reason stands beside the
# call. OWN_MAIN: a library in LIBS brings the main (the GUI test main), so
# GoogleTest's own is not linked.
function(velmora_add_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  velmora_test_timeout(ARG_TIMEOUT ${name})
  add_executable(${name} ${ARG_SOURCES})
  set(gtest_main GTest::gtest_main)
  if(ARG_OWN_MAIN)
    set(gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${gtest_main} Threads::Threads)
  target_include_directories(${name} PRIVATE ${VELMORA_INCLUDE_DIR})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${VELMORA_BIN_DIR}"
    INSTALL_RPATH "${VELMORA_BIN_DIR}")
  target_compile_definitions(${name} PRIVATE
    VELMORA_BIN_DIR="${VELMORA_BIN_DIR}"
    VELMORA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Parameterised cases are named by their index: GoogleTest's printout of a
  # parameter is raw bytes for a struct, and changes from build to build.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# `cmake --install` puts the application folder in <prefix>/lib/velmora,
# laid out as build/bin, with a launcher for each program in <prefix>/bin.
# Every path in it is relative (RPATH $ORIGIN, launchers that find the
# folder from their own place), so the installed tree may be moved whole.
set(VELMORA_INSTALL_DIR lib/velmora)

# velmora_stage(<files...> [DESTINATION <subfolder of the application folder>])
# Copies support files beside the binaries, and installs them in the same
# place of the installed application folder; a change to a source file
# re-stages it on the next build.
function(velmora_stage)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  set(dest ${VELMORA_BIN_DIR})
  set(install_dest ${VELMORA_INSTALL_DIR})
  if(ARG_DESTINATION)
    set(dest ${VELMORA_BIN_DIR}/${ARG_DESTINATION})
    set(install_dest ${VELMORA_INSTALL_DIR}/${ARG_DESTINATION})
  endif()
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(base "${file}" NAME)
    configure_file("${file}" "${dest}/${base}" COPYONLY)
    install(FILES "${file}" DESTINATION "${install_dest}")
  endforeach()
endfunction()

# velmora_install_application(PROGRAMS <targets...> LIBRARIES <targets...>
#                             SUMMARIES <program=summary...>
#                             DESKTOP_TOOL <target> README <file>
#                             DOCS <files...>)
# Installs the programs and shared libraries of the application folder as
# install targets (so `cmake --install --strip` strips them) and a launcher
# <prefix>/bin/<program> for each program. A new program or library of the
# application folder is added to the lists in the top CMakeLists.txt.
# Beside them, under <prefix>/share, written at build time into build/share:
# a man page for each program, made by help2man from its --help and
# --version and named by its SUMMARIES entry (share/man/man1); the desktop
# entry, the MIME type of project files and the icons, written by
# DESKTOP_TOOL (share/applications, share/mime/packages, share/icons); the
# README, a file of the source tree for the users of the installed
# programs, as share/doc/velmora/README.md; and the DOCS, files of the
# source tree, in share/doc/velmora at their place in the tree.
function(velmora_install_application)
  cmake_parse_arguments(ARG "" "DESKTOP_TOOL;README" "PROGRAMS;LIBRARIES;SUMMARIES;DOCS" ${ARGN})
  foreach(target IN LISTS ARG_PROGRAMS ARG_LIBRARIES ARG_DESKTOP_TOOL)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "velmora_install_application: no target ${target}")
    endif()
  endforeach()
  install(TARGETS ${ARG_PROGRAMS} ${ARG_LIBRARIES}
    RUNTIME DESTINATION ${VELMORA_INSTALL_DIR}
    LIBRARY DESTINATION ${VELMORA_INSTALL_DIR})

  find_program(VELMORA_HELP2MAN help2man)
  if(NOT VELMORA_HELP2MAN)
    message(FATAL_ERROR "help2man is missing: install the Debian package help2man (scripts/setup does)")
  endif()
  set(share ${CMAKE_BINARY_DIR}/share)
  set(man_pages)
  foreach(program IN LISTS ARG_PROGRAMS)
    get_target_property(name ${program} OUTPUT_NAME)
    if(NOT name)
      set(name ${program})
    endif()
    set(launcher ${CMAKE_BINARY_DIR}/launchers/${name})
    file(WRITE ${launcher}
      "#!/bin/sh\n"
      "# Runs ${name} from the application folder beside this folder.\n"
      "here=$(dirname \"$(readlink -f \"$0\")\")\n"
      "exec \"$here/../${VELMORA_INSTALL_DIR}/${name}\" \"$@\"\n")
    install(PROGRAMS ${launcher} DESTINATION bin)

    set(summary)
    foreach(entry IN LISTS ARG_SUMMARIES)
      if(entry MATCHES "^${name}=(.+)$")
        set(summary "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(NOT summary)
      message(FATAL_ERROR "velmora_install_application: no summary for the man page of ${name}")
    endif()
    set(page ${share}/man/man1/${name}.1)
    # The programs answer --help before any window system is needed; the
    # offscreen platform makes sure no display is looked for all the same.
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${share}/man/man1
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${VELMORA_HELP2MAN} --no-info --name=${summary} --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the man page of ${name}"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION share/man/man1)

  set(desktop_files
    ${share}/applications/velmora.desktop
    ${share}/mime/packages/velmora.xml
    ${share}/icons/hicolor/48x48/apps/velmora.png
    ${share}/icons/hicolor/48x48/mimetypes/application-x-velmora-project.png)
  add_custom_command(OUTPUT ${desktop_files}
    COMMAND ${ARG_DESKTOP_TOOL} ${share}
    DEPENDS ${ARG_DESKTOP_TOOL}
    COMMENT "Writing the desktop entry, the MIME type and the icons"
    VERBATIM)
  add_custom_target(desktop_files ALL DEPENDS ${desktop_files})
  foreach(file IN LISTS desktop_files)
    file(RELATIVE_PATH relative ${share} ${file})
    get_filename_component(folder ${relative} DIRECTORY)
    install(FILES ${file} DESTINATION share/${folder})
  endforeach()

  install(FILES ${PROJECT_SOURCE_DIR}/${ARG_README} DESTINATION share/doc/velmora RENAME README.md)
  foreach(doc IN LISTS ARG_DOCS)
    get_filename_component(folder ${doc} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${doc} DESTINATION share/doc/velmora/${folder})
  endforeach()
endfunction()
