#pragma once

// The folder of the binary that holds a piece of code: "the library's
// folder" and "the executor folder" where support files are looked for.

#include <filesystem>

namespace velmora::core {

// The folder of the program or shared library that holds `address` (a
// function or object defined in that binary), found with dladdr; for the
// main program, the folder of /proc/self/exe. Empty when it cannot be found.
// Pass a symbol of the binary itself, not one it imports.
std::filesystem::path folderOfBinaryContaining(const void* address);

// The application folder: the folder of libvelmoracore.so, beside which
// every program, library and support file of the application is staged.
std::filesystem::path applicationFolder();

}  // namespace velmora::core
