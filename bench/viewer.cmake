# The viewer on HEC-1 listings of 1, 4 and 10 MB written by HEC1L's listing
# writer: rendering the page, and the browser window showing it offscreen.
if(TARGET viewerwindow AND TARGET hec1core)
  velmora_add_benchmark(viewer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp LIBS viewerwindow hec1core)
endif()
