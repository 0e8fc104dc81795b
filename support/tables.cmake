# The county tables and the three Nolte zone tables, read by the engine from
# the executor folder, so they are staged beside the libraries.
set(velmora_county_tables
  4_1.txt 4_3.txt 4_4.txt 4_5.txt 4_6.txt 4_7.txt 4_8.txt
  5_1.txt 5_2.txt 6_1.txt 7_1.txt 7_3.txt 7_6.txt
  "Nolte zone 1.txt" "Nolte zone 2.txt" "Nolte zone 3.txt")
list(TRANSFORM velmora_county_tables PREPEND ${CMAKE_CURRENT_LIST_DIR}/tables/)
velmora_stage(${velmora_county_tables})

# Reads the staged tables with the engine's layouts and checks their values.
velmora_add_gtest(county_tables_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables/tests/county_tables_test.cpp
  LIBS velmoracore)
