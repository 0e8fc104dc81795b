# Numbers written with a digit pattern: the inner loop of the hydrograph
# exports (the XPSWMM file writes every flow and time of every element).
if(TARGET velmoracore)
  velmora_add_benchmark(number_pattern_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_pattern_bench.cpp LIBS velmoracore)
endif()
