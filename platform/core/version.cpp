namespace velmora::core { const char* coreVersion() { return "0.1.0"; } }
