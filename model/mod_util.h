#pragma once

// modUtil: the project library's shared utilities: the element template
// (npt.xml) and its loading, the ratio texts of side slopes ("a:b"), the
// login name, and small node helpers.
//
// The template path is process-wide: every Projects.LoadFrom sets it to
// npt.xml beside this library, for every Projects object.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/xml/document.h"

namespace velmora::model::modUtil {

void SetTemplatePath(const std::filesystem::path& path);
std::filesystem::path TemplatePath();

// A new document loaded from the template path. Fails with an error naming
// the path when the template is missing, unreadable or not well-formed.
xml::Document LoadTemplate();

// The folder of libtesselproj.so, where npt.xml, Velmora.xsd and
// "Velmora Report.xsl" lie.
std::filesystem::path LibraryFolder();

// Reads a ratio text a:b. Blanks are dropped; each number is read by the
// leading-number rule. "a:b" gives (a, b), ":b" (1, b), "a:" (a, 1), and a
// plain number v gives (v, 1) when v > 0, else (1, v).
void ParseRatio(std::string_view text, float& a, float& b);
// "" stays ""; any other value becomes "a:b", each number the text of a
// 32-bit real ("1:2.50" gives "1:2.5", "3" gives "3:1"). Null fails.
std::string NormalizeRatio(const core::Value& value);
// b / a of the ratio; -1 for "". A ratio whose a is 0 fails with the
// division error (11).
float RatioToDecimal(const core::Value& value);

// The account name of the current user; "" when it cannot be had.
std::string GetLoginName();

// A new detached element of the document with that name, holding the value
// as its text when the value is not empty.
xml::Node NewTextElement(const xml::Document& document, std::string_view name, std::string_view value);

// "" for a null node, else the node's text.
std::string NodeTextOrEmpty(const xml::Node& node);

}  // namespace velmora::model::modUtil
