#pragma once

// The user's temporary folder: a private folder "velmora-<uid>" (the numeric
// user id) inside $TMP, else $TMPDIR, else /tmp (an empty variable counts as
// unset). It is created with mode 0700 when missing. Every use checks that it
// is a directory, not a link, and owned by the user; a folder that fails the
// check is never used, and the operation fails as if its file could not be
// created. Group and other access bits on the user's own folder are removed.
//
// Fixed-name files there (the report snapshot, the rendered listing) are
// written anew with replaceFileContent(userTempFolder() / name, content,
// notRecorded(), LinkHandling::ReplaceLink) (file_replacement.h), so a link
// planted under that name is replaced, never followed.

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmora::core {

// The checked folder. Throws std::filesystem::filesystem_error when it cannot
// be created or fails the check (EACCES for a foreign owner, ELOOP for a
// link, ENOTDIR for a non-directory).
std::filesystem::path userTempFolder();

// The same; sets `error` and returns an empty path on failure.
std::filesystem::path userTempFolder(std::error_code& error) noexcept;

// Opens `fileName` (a plain name, no folder part) in the checked folder with
// open(2) flags and mode; a link is never followed (O_NOFOLLOW) and the
// descriptor is close-on-exec. Returns the descriptor, which the caller
// closes. Throws std::filesystem::filesystem_error.
int openInUserTempFolder(std::string_view fileName, int flags, mode_t mode = 0600);

}  // namespace velmora::core
