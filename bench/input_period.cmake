# Finding an input hydrograph's values around a run window that holds none
# of them: a record near the window, and one with no value within the span
# searched.
if(TARGET velmoraexec_objects)
  velmora_add_benchmark(input_period_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/input_period_bench.cpp
    LIBS velmoraexec_objects)
endif()
