#pragma once

// Files named by a user (a project, a deck, a storm file, a county table,
// the settings file, components.conf, a listing), read and written only
// when they are regular files.
//
// A FIFO, a device or a folder under such a name would hang a reader or a
// writer (a FIFO blocks until its other end opens), or feed it without end
// (/dev/zero). The file is judged by the descriptor that was opened, not by
// its name, so a swap of the name between a look and the open cannot slip
// a FIFO or a device through. The open itself never waits; the descriptor
// waits normally again once it is known to be a regular file. A bound for
// each kind of file read keeps a file that grows, or a file that was never
// meant for us, from filling the memory.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

namespace velmora::base {

class FileReadError : public std::runtime_error {
 public:
  enum class Reason {
    Missing,       // nothing at the path, or a folder on the way is missing
    AccessDenied,  // the user may not read it
    NotRegular,    // a folder, a FIFO, a device or a socket
    TooLarge,      // larger than the bound of its kind
    Unreadable,    // any other failure the system reports (a loop of links, an I/O error)
  };

  FileReadError(Reason reason, std::filesystem::path path, std::string why, int systemError);

  Reason reason() const { return reason_; }
  const std::filesystem::path& path() const { return path_; }
  // Why the file cannot be read, without the path: "a FIFO (named pipe), not
  // a regular file", "larger than 64 MiB, the most a project file may
  // hold", or the system's own reason ("Too many levels of symbolic links").
  const std::string& why() const { return why_; }
  // The errno value behind the failure (EISDIR for a folder, EINVAL for
  // another file that is not regular, EFBIG for a file past its bound).
  int systemError() const { return systemError_; }

 private:
  Reason reason_;
  std::filesystem::path path_;
  std::string why_;
  int systemError_;
};

// Why `path` cannot be opened as a regular file, as the messages above put
// it: what stands there instead ("a folder, not a regular file", "a FIFO
// (named pipe), not a regular file", "a device, not a regular file"), or the
// system's reason when the path cannot be looked at ("Too many levels of
// symbolic links", "Permission denied"). Links are followed, as an open
// follows them. Empty when a regular file stands there or nothing does.
// Looks only; opens nothing.
std::string regularFileProblem(const std::filesystem::path& path);

// The whole content of the regular file at `path`, which may hold at most
// `largest` bytes. `kind` names the file in the message of a file past the
// bound ("a project file"). what() of the error is "<path>: <why>".
std::string readRegularFile(const std::filesystem::path& path, std::uintmax_t largest, std::string_view kind);

// A byte count as people read it: "64 MiB", "512 KiB", "100 bytes".
std::string byteCountText(std::uintmax_t bytes);

// A regular file written through a stream: std::ostream out(&file).
// Writes are buffered; a failed write or flush sets the stream's badbit.
class OutputFile : public std::streambuf {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  // Creates the file, or truncates it when it exists as a regular file.
  // False with the reason when the name is something else ("a FIFO (named
  // pipe), not a regular file", the texts of FileReadError::why) or cannot
  // be created.
  bool open(const std::filesystem::path& path, std::string& reason);
  bool isOpen() const { return descriptor_ >= 0; }
  // Writes what is buffered and closes; false when anything was lost.
  bool close();
  // The system's reason for the first write or close that failed ("File
  // too large", "No space left on device"); empty while none has.
  std::string failureReason() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool writeAll(const char* text, std::size_t count);
  void fail(int systemError);

  int descriptor_ = -1;
  bool failed_ = false;
  int failure_ = 0;  // the errno of the first failure
  char buffer_[64 * 1024];
};

}  // namespace velmora::base
