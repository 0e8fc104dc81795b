# The list of component classes creatable by class name (read by the
# component registry of platform/core from the application folder).
velmora_stage(${CMAKE_CURRENT_LIST_DIR}/components.conf)
