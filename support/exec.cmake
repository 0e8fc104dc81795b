# The results style sheet, which the executor copies beside every results
# file it writes; it is looked for beside libvelmoraexec.so.
velmora_stage(${CMAKE_CURRENT_LIST_DIR}/VelPeakResults.xsl)
