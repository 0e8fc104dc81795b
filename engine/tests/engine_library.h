#pragma once

// Test access to the engine as the executor has it: the staged
// libvelmoraengine.so loaded with dlopen, each export bound by its plain
// name with dlsym. Also a private folder and deck reading for deck tests.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/velmora_engine.h"
#include "platform/core/component_string.h"
#include "platform/core/testing/scratch_folder.h"

namespace velmora::engine::testing {

inline void* engineHandle() {
  static void* handle = [] {
    std::string path = std::string(VELMORA_BIN_DIR) + "/libvelmoraengine.so";
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
    return loaded;
  }();
  return handle;
}

// The export of that name, bound by name; fails the test when it is missing.
template <typename Function>
Function* boundExport(const char* name) {
  void* handle = engineHandle();
  void* symbol = handle == nullptr ? nullptr : dlsym(handle, name);
  if (symbol == nullptr) ADD_FAILURE() << "the engine exports no " << name;
  return reinterpret_cast<Function*>(symbol);
}

#define ENGINE_EXPORT(NAME) ::velmora::engine::testing::boundExport<decltype(::NAME)>(#NAME)

// A folder of the test's own, removed with everything in it.
class PrivateFolder : public core::testing::ScratchFolder {
 public:
  PrivateFolder() : ScratchFolder("velmora-engine-test") {}

  std::string file(const std::string& name) const { return (path() / name).string(); }
};

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a deck, each of which must end with CR LF.
inline std::vector<std::string> deckLines(const std::string& path) {
  std::string text = fileText(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the deck's last line has no CR LF: '" << text.substr(start) << "'";
      break;
    }
    std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a line holds a bare line break: '" << line << "'";
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// What the engine knows of the cause of the last export's failure; "" when
// it knows no more than its status.
inline std::string failureDetail() {
  char16_t* text = nullptr;
  auto* read = boundExport<decltype(::FAILUREDETAIL)>("FAILUREDETAIL");
  if (read == nullptr || read(&text) != 0) return "FAILUREDETAIL failed";
  const core::ComponentStringOwner owner(text);
  return core::componentStringToUtf8(text);
}

// Text arguments as the executor passes them: characters and length.
inline std::int32_t length(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

}  // namespace velmora::engine::testing
