# Support files of the project model: the new-project template (in system/
# beside the main program), the element template, the project schema and the
# default report style sheet, all beside libtesselproj.so.
velmora_stage(
  ${CMAKE_CURRENT_LIST_DIR}/npt.xml
  ${CMAKE_CURRENT_LIST_DIR}/Velmora.xsd
  "${CMAKE_CURRENT_LIST_DIR}/Velmora Report.xsl")
velmora_stage(${CMAKE_CURRENT_LIST_DIR}/system/projtemp.xml DESTINATION system)
