# HEC1L on a 500-station deck with NQ 14400 (a 10-day storm at one minute).
if(TARGET hec1core)
  velmora_add_benchmark(hec1_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hec1_bench.cpp LIBS hec1core)
endif()
