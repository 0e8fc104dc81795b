# Writes into a project all or nothing: a move and a removal taken back, on
# networks of 250 to 4000 elements, beside the same move written plainly.
if(TARGET tesselproj)
  velmora_add_benchmark(model_write_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_write_bench.cpp LIBS tesselproj)
endif()
