#include "platform/workbook/internal/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::workbook::internal {
namespace {

constexpr std::size_t kCopyChunk = 1024 * 1024;

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& workbook, int error = errno) {
  throw std::filesystem::filesystem_error(what, workbook, std::error_code(error, std::generic_category()));
}

}  // namespace

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

void ScratchFile::open() {
  const std::filesystem::path folder = workbook_.has_parent_path() ? workbook_.parent_path() : ".";
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return;
  // A file system without unnamed files (or a kernel that takes the flag
  // for O_DIRECTORY): a named file, removed as soon as it is open.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    fail("Cannot make the workbook's temporary data beside it", workbook_);
  }
  std::string hidden = ".";
  hidden += workbook_.filename().string();
  hidden += ".rows.XXXXXX";
  const std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) fail("Cannot make the workbook's temporary data beside it", workbook_);
  ::unlink(name.data());
}

std::uint64_t ScratchFile::append(std::string_view bytes) {
  const std::lock_guard<std::mutex> lock(appending_);
  if (fd_ < 0) open();
  const std::uint64_t start = size_;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(size_));
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("Cannot write the workbook's temporary data", workbook_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
  return start;
}

void ScratchFile::copy(std::uint64_t offset, std::uint64_t length, const ByteSink& out) const {
  if (offset + length > size_) throw std::logic_error("beyond the workbook's temporary data");
  const auto buffer = std::make_unique<char[]>(kCopyChunk);
  while (length > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, kCopyChunk));
    const ssize_t read = ::pread(fd_, buffer.get(), wanted, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) fail("Cannot read the workbook's temporary data", workbook_, read < 0 ? errno : EIO);
    out(std::string_view(buffer.get(), static_cast<std::size_t>(read)));
    offset += static_cast<std::uint64_t>(read);
    length -= static_cast<std::uint64_t>(read);
  }
}

}  // namespace velmora::workbook::internal
