#include "platform/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace velmora::base {
namespace {

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// What a file that is not regular is, as messages name it.
const char* kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Why a file of this type is refused; empty for a regular file.
std::string refusal(mode_t mode) {
  if (S_ISREG(mode)) return {};
  return std::string(kindOfFile(mode)) + ", not a regular file";
}

[[noreturn]] void fail(FileReadError::Reason reason, const std::filesystem::path& path, std::string why,
                       int systemError) {
  throw FileReadError(reason, path, std::move(why), systemError);
}

[[noreturn]] void failWithSystemError(const std::filesystem::path& path, int systemError) {
  FileReadError::Reason reason = FileReadError::Reason::Unreadable;
  if (systemError == ENOENT || systemError == ENOTDIR) reason = FileReadError::Reason::Missing;
  if (systemError == EACCES || systemError == EPERM) reason = FileReadError::Reason::AccessDenied;
  fail(reason, path, std::strerror(systemError), systemError);
}

[[noreturn]] void failTooLarge(const std::filesystem::path& path, std::uintmax_t largest, std::string_view kind) {
  fail(FileReadError::Reason::TooLarge, path,
       "larger than " + byteCountText(largest) + ", the most " + std::string(kind) + " may hold", EFBIG);
}

// Opens for writing without blocking, then checks the descriptor and makes
// it blocking. The name is looked at first as well, so that nothing but a
// regular file is opened (and truncated) at all.
int openRegularForWriting(const std::filesystem::path& path, std::string& reason) {
  reason = regularFileProblem(path);
  if (!reason.empty()) return -1;
  struct stat status {};
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  if (::fstat(descriptor, &status) != 0) {
    reason = std::strerror(errno);
  } else {
    reason = refusal(status.st_mode);
  }
  if (reason.empty() && ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    reason = std::strerror(errno);
  }
  if (!reason.empty()) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

FileReadError::FileReadError(Reason reason, std::filesystem::path path, std::string why, int systemError)
    : std::runtime_error(path.string() + ": " + why),
      reason_(reason),
      path_(std::move(path)),
      why_(std::move(why)),
      systemError_(systemError) {}

std::string regularFileProblem(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) return refusal(status.st_mode);
  return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
}

std::string byteCountText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKiB = 1024;
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string readRegularFile(const std::filesystem::path& path, std::uintmax_t largest, std::string_view kind) {
  // A name holding a NUL would name a shorter path than the one given.
  if (path.native().find('\0') != std::string::npos) {
    fail(FileReadError::Reason::Unreadable, path, "the name holds a NUL character", EINVAL);
  }

  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of
  // waiting for one. O_NOCTTY: a terminal named by mistake never becomes
  // ours.
  int opened;
  do {
    opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) failWithSystemError(path, errno);
  const Descriptor fd(opened);

  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) failWithSystemError(path, errno);
  if (!S_ISREG(info.st_mode)) {
    fail(FileReadError::Reason::NotRegular, path, refusal(info.st_mode), S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  }
  if (static_cast<std::uintmax_t>(info.st_size) > largest) failTooLarge(path, largest, kind);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) failWithSystemError(path, errno);

  // The size is only a hint: the file may grow while it is read, and some
  // files report no size at all. One byte past the bound tells.
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      failWithSystemError(path, errno);
    }
    if (count == 0) break;
    content.append(buffer, static_cast<std::size_t>(count));
    if (content.size() > largest) failTooLarge(path, largest, kind);
  }
  return content;
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::filesystem::path& path, std::string& reason) {
  close();
  failed_ = false;
  failure_ = 0;
  descriptor_ = openRegularForWriting(path, reason);
  setp(buffer_, buffer_ + sizeof buffer_);
  return descriptor_ >= 0;
}

bool OutputFile::close() {
  if (descriptor_ < 0) return !failed_;
  sync();
  if (::close(descriptor_) != 0) fail(errno);
  descriptor_ = -1;
  setp(nullptr, nullptr);
  return !failed_;
}

std::string OutputFile::failureReason() const { return failure_ != 0 ? std::strerror(failure_) : std::string(); }

void OutputFile::fail(int systemError) {
  if (!failed_) failure_ = systemError;
  failed_ = true;
}

bool OutputFile::writeAll(const char* text, std::size_t count) {
  while (count > 0 && !failed_) {
    const ssize_t written = ::write(descriptor_, text, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      fail(written < 0 ? errno : EIO);
      break;
    }
    text += written;
    count -= static_cast<std::size_t>(written);
  }
  return !failed_;
}

int OutputFile::sync() {
  if (descriptor_ < 0) return -1;
  const bool ok = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_, buffer_ + sizeof buffer_);
  return ok ? 0 : -1;
}

OutputFile::int_type OutputFile::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputFile::xsputn(const char* text, std::streamsize count) {
  if (descriptor_ < 0) return 0;
  const std::streamsize room = epptr() - pptr();
  if (count <= room) {
    std::memcpy(pptr(), text, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  if (sync() != 0) return 0;
  return writeAll(text, static_cast<std::size_t>(count)) ? count : 0;
}

}  // namespace velmora::base
