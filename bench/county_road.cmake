# The county road (load, deck, HEC-1, results, exports and whole batch runs)
# on generated 505-element tree and 150-element chain projects.
if(TARGET velmoraexec_objects)
  velmora_add_benchmark(county_road_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/county_road_bench.cpp
    LIBS velmoraexec_objects)
  add_dependencies(county_road_bench velmoraexec velmoraengine velmora-batch HEC1L example_inflow)
endif()
