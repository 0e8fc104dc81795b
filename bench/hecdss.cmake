# Store, overwrite and read-back speed of our HEC-DSS library: 1000 regular
# series of 3000 one-minute values, the size of a large run's work database,
# and 10,000 short series with the file's size.
if(TARGET heclib60)
  velmora_add_benchmark(hecdss_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hecdss_bench.cpp LIBS heclib60)
endif()
