# The example projects (sample.velmo for the county method, sample-nolte.velmo
# the same network without its hydrograph retrievals for the Nolte method)
# staged in examples/ of the application folder, with its input hydrograph's HEC-DSS
# file, which make_example_inflow writes through our own time-series
# library from the text table beside the project. The project names the
# file without a folder, so an analysis of the example runs with a copy of
# examples/ as its current folder.
add_executable(make_example_inflow ${CMAKE_CURRENT_LIST_DIR}/examples/make_example_inflow.cpp)
target_include_directories(make_example_inflow PRIVATE ${VELMORA_INCLUDE_DIR})
target_link_libraries(make_example_inflow PRIVATE serith23 velmoracore)
# A build tool, kept out of the application folder; it finds the staged
# libraries there.
set_target_properties(make_example_inflow PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
  BUILD_RPATH "${VELMORA_BIN_DIR}"
  INSTALL_RPATH "${VELMORA_BIN_DIR}")

velmora_stage(
  ${CMAKE_CURRENT_LIST_DIR}/examples/sample.velmo
  ${CMAKE_CURRENT_LIST_DIR}/examples/sample-nolte.velmo
  ${CMAKE_CURRENT_LIST_DIR}/examples/sample-inflow.txt
  DESTINATION examples)

set(example_inflow_dss ${VELMORA_BIN_DIR}/examples/sample-inflow.dss)
add_custom_command(
  OUTPUT ${example_inflow_dss}
  COMMAND make_example_inflow ${CMAKE_CURRENT_LIST_DIR}/examples/sample-inflow.txt ${example_inflow_dss}
  DEPENDS make_example_inflow heclib60 ${CMAKE_CURRENT_LIST_DIR}/examples/sample-inflow.txt
  COMMENT "Writing the example's input hydrograph ${example_inflow_dss}"
  VERBATIM)
add_custom_target(example_inflow ALL DEPENDS ${example_inflow_dss})
install(FILES ${example_inflow_dss} DESTINATION ${VELMORA_INSTALL_DIR}/examples)

# Both example projects run end to end as the main job runs them.
velmora_add_test(NAME ExampleProjects.CountyMethodRunsThroughTheBatchDriver
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/examples/tests/run_example_project.sh
          ${VELMORA_BIN_DIR} sample.velmo VelResults vm.hecout)
velmora_add_test(NAME ExampleProjects.NolteMethodRunsThroughTheBatchDriver
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/examples/tests/run_example_project.sh
          ${VELMORA_BIN_DIR} sample-nolte.velmo NolteResults "OAKDALE.Velmora Nolte Peaks.xlsx")
