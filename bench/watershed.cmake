# The Watershed page: opening a generated project of 250 to 4000 elements
# and drawing its diagram offscreen.
if(TARGET velmora_shell_watershed)
  velmora_add_benchmark(watershed_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/watershed_bench.cpp
    LIBS velmora_shell_watershed)
endif()
