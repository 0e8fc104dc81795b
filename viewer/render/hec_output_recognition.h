#pragma once
// Recognising an HEC-1 output listing by its content.

#include <filesystem>

namespace velmora::viewer {

// True when `target` names an existing file whose first 60 lines hold the
// three marks of an HEC-1 listing banner: "FLOOD HYDROGRAPH PACKAGE", the
// first row of the block letters "HEC-1", and "HEC-1 INPUT" (or "HEC-1L
// INPUT"). A page already rendered (a line holding the jump line) is no
// listing. Only the head of the file is read: at most 64 KiB a line and
// 4 MiB in all; a head beyond either bound is no listing. Never raises.
bool IsHecOutputFile(const std::filesystem::path& target);

}  // namespace velmora::viewer
