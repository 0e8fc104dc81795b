#include "platform/core/file_replacement.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/core/file_changes.h"
#include "platform/core/internal/file_replacement_seam.h"
#include "platform/core/internal/system_failure.h"

namespace velmora::core {

namespace {

using internal::throwFileError;
using internal::UniqueFd;

constexpr int kMaxLinkHops = 40;
constexpr int kHiddenNameAttempts = 100;

std::function<void(internal::ReplacementStep)>& stepHook() {
  static std::function<void(internal::ReplacementStep)> hook;
  return hook;
}

bool& unnamedFilesAllowed() {
  static bool allowed = true;
  return allowed;
}

void reached(internal::ReplacementStep step) {
  if (stepHook()) stepHook()(step);
}

// An unnamed file is given its name through its /proc descriptor path,
// which needs no privilege (linkat with AT_EMPTY_PATH needs one).
bool descriptorPathsAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the unnamed file of `fd` (reached at `source`, its descriptor path)
// the name `destination`: 0 or the errno (EEXIST when the name is taken).
// System calls only: it also runs in the child of linkOver.
int linkUnnamedFile(int fd, const char* source, const char* destination) {
  if (::linkat(AT_FDCWD, source, AT_FDCWD, destination, AT_SYMLINK_FOLLOW) == 0) return 0;
  const int failure = errno;
  if (failure != ENOENT) return failure;
  // /proc gone since the file was made: the privileged form may still do.
  if (::linkat(fd, "", AT_FDCWD, destination, AT_EMPTY_PATH) == 0) return 0;
  return failure;
}

// The file linked under `hidden`, which is then renamed over `target`;
// EEXIST only when the hidden name is taken. System calls only.
int linkAndRename(int fd, const char* source, const char* hidden, const char* target) {
  const int failure = linkUnnamedFile(fd, source, hidden);
  if (failure != 0) return failure;
  if (::rename(hidden, target) == 0) return 0;
  const int renameFailure = errno;
  ::unlink(hidden);
  return renameFailure == EEXIST ? EIO : renameFailure;
}

// ".<name>.XXXXXX" beside the target, with six random letters or digits.
std::filesystem::path hiddenNameBeside(const std::filesystem::path& folder, const std::filesystem::path& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto seed = static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(::clock());
    for (std::size_t k = 0; k < sizeof random; ++k) random[k] = static_cast<unsigned char>(seed >> (k * 5));
  }
  std::string suffix;
  for (unsigned char byte : random) suffix += kLetters[byte % (sizeof kLetters - 1)];
  return folder / ("." + target.filename().string() + "." + suffix);
}

// True when `path` names the file open at `fd`.
bool namesFile(const std::filesystem::path& path, int fd) {
  struct stat named {};
  struct stat open {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// One unnamed file to be linked over its target in the child of
// linkOver: its texts prepared before the child starts, and where the child
// leaves its outcome.
struct LinkOverStep {
  int fd = -1;
  std::string source;  // the descriptor path
  std::string hidden;
  std::string target;
  int outcome = kNotReached;
  static constexpr int kNotReached = -1;
};

// Links each unnamed file under its hidden name and renames that over its
// target, in order, up to the first that fails; each step's outcome is 0 or
// the errno (EEXIST when the hidden name is taken). The calls run in a
// child that shares this process's memory (vfork) with every signal
// blocked, so a kill of this process cannot leave a hidden name behind: the
// child completes every step. The child makes system calls only and writes
// nothing but the outcomes.
void linkOver(std::vector<LinkOverStep>& steps) {
  const auto runSteps = [&steps] {
    for (LinkOverStep& step : steps) {
      step.outcome = linkAndRename(step.fd, step.source.c_str(), step.hidden.c_str(), step.target.c_str());
      if (step.outcome != 0) return;
    }
  };

  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old);
  const pid_t child = ::vfork();
  if (child == 0) {
    runSteps();
    ::_exit(0);
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);

  // No child to be had: the calls here, the moment between a link and its
  // rename open to a kill.
  if (child < 0) {
    runSteps();
    return;
  }
  // The child has ended when vfork returns; it is reaped here unless a
  // caller that ignores SIGCHLD has the system reap it.
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  // A child killed on the way (SIGKILL cannot be blocked) left its step's
  // outcome unwritten: it is read from the files themselves.
  for (LinkOverStep& step : steps) {
    if (step.outcome != LinkOverStep::kNotReached) {
      if (step.outcome != 0) return;
      continue;
    }
    if (namesFile(step.target, step.fd)) {
      step.outcome = 0;
      continue;
    }
    ::unlink(step.hidden.c_str());
    step.outcome = EIO;
    return;
  }
}

// Follows a chain of links to the file it ends at (which need not exist).
std::filesystem::path resolveLinks(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) throwFileError("Cannot read the link", path, error.value());
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  throwFileError("Too many levels of links", path, ELOOP);
}

// The process's umask, read without changing it (umask(2) can only be read
// by setting it, which would race with other threads creating files).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

void writeAll(int fd, const char* data, std::size_t size, const std::filesystem::path& path) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throwFileError("Cannot write the new file", path);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// A stream buffer over the temporary file that remembers its first failure.
class ReplacementStreamBuffer : public std::streambuf {
 public:
  explicit ReplacementStreamBuffer(FileReplacement& replacement) : replacement_(replacement) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!flushBuffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return flushBuffer() ? 0 : -1; }

 private:
  bool flushBuffer() {
    const std::ptrdiff_t pending = pptr() - pbase();
    if (pending > 0) {
      replacement_.write(std::string_view(pbase(), static_cast<std::size_t>(pending)));
      setp(buffer_, buffer_ + sizeof buffer_);
    }
    return true;
  }

  FileReplacement& replacement_;
  char buffer_[64 * 1024];
};

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target, FileChanges& changes, LinkHandling links)
    : changes_(&changes) {
  target_ = links == LinkHandling::ReplaceLinkedFile ? resolveLinks(target) : target;
  if (target_.filename().empty()) throwFileError("Not a file name", target_, EISDIR);

  struct stat info {};
  if (::lstat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throwFileError("Cannot replace a folder", target_, EISDIR);
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
      throwFileError("The file is read-only", target_, EACCES);
    }
    mode_ = S_ISREG(info.st_mode) ? (info.st_mode & 07777) : (0666 & ~currentUmask());
  } else if (errno == ENOENT) {
    mode_ = 0666 & ~currentUmask();
  } else {
    throwFileError("Cannot examine the file", target_);
  }

  folder_ = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
  if (unnamedFilesAllowed() && descriptorPathsAvailable()) {
    fd_ = UniqueFd(::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd_.valid()) {
      unnamed_ = true;
      temporary_ = descriptorPath(fd_.get());
      return;
    }
    // A file system without unnamed files (or a kernel without them, which
    // takes the flag for O_DIRECTORY) gets a named file instead.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      throwFileError("Cannot create a temporary file beside the file", target_);
    }
  }
  std::string pattern = (folder_ / ("." + target_.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = UniqueFd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd_.valid()) throwFileError("Cannot create a temporary file beside the file", target_);
  temporary_ = std::filesystem::path(name.data());
}

FileReplacement::~FileReplacement() {
  if (!committed_) discard();
}

void FileReplacement::discard() noexcept {
  fd_.reset();
  if (!unnamed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::write(std::string_view bytes) {
  if (committed_ || !fd_.valid()) throwFileError("The replacement is closed", target_, EBADF);
  writeAll(fd_.get(), bytes.data(), bytes.size(), target_);
}

void FileReplacement::commit() {
  if (committed_) return;
  flush();
  putInPlace({this});
  syncFolder(folder_);
}

void FileReplacement::startWriteOut() noexcept {
  if (unnamed_ && fd_.valid()) ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileReplacement::flush() {
  if (committed_ || !fd_.valid()) throwFileError("The replacement is closed", target_, EBADF);
  if (unnamed_) {
    // A writer by name wrote through the descriptor path, into this same file.
    reached(internal::ReplacementStep::Written);
    if (::fchmod(fd_.get(), mode_) != 0) throwFileError("Cannot set the new file's mode", target_);
    if (::fsync(fd_.get()) != 0) throwFileError("Cannot flush the new file to disk", target_);
    reached(internal::ReplacementStep::Flushed);
    return;
  }

  if (::close(fd_.release()) != 0) throwFileError("Cannot write the new file", target_);
  reached(internal::ReplacementStep::Written);
  // Reopened by name: a writer that wrote the file by its name may have
  // replaced the file we created.
  fd_ = UniqueFd(::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd_.valid()) throwFileError("The new file is missing", target_);
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throwFileError("The new file is not a plain file", target_, EINVAL);
  }
  if (::fchmod(fd_.get(), mode_) != 0) throwFileError("Cannot set the new file's mode", target_);
  if (::fsync(fd_.get()) != 0) throwFileError("Cannot flush the new file to disk", target_);
  reached(internal::ReplacementStep::Flushed);
}

void FileReplacement::putInPlace(const std::vector<FileReplacement*>& replacements) {
  const auto placed = [](FileReplacement& replacement) {
    replacement.fd_.reset();
    replacement.committed_ = true;
    replacement.changes_->noteWritten(replacement.target_);
  };

  // A named file is renamed over its target. An unnamed file without a
  // target takes the target's name directly: it never has a name of its
  // own that a kill could leave behind. The others go over their targets
  // through hidden names, all in one child.
  std::vector<FileReplacement*> overOldFiles;
  for (FileReplacement* replacement : replacements) {
    if (!replacement->unnamed_) {
      if (::rename(replacement->temporary_.c_str(), replacement->target_.c_str()) != 0) {
        throwFileError("Cannot replace the file", replacement->target_);
      }
      placed(*replacement);
      continue;
    }
    struct stat info {};
    if (::lstat(replacement->target_.c_str(), &info) != 0 && errno == ENOENT) {
      const int failure = linkUnnamedFile(replacement->fd_.get(), replacement->temporary_.c_str(),
                                          replacement->target_.c_str());
      if (failure == 0) {
        placed(*replacement);
        continue;
      }
      if (failure != EEXIST) throwFileError("Cannot replace the file", replacement->target_, failure);
    }
    overOldFiles.push_back(replacement);
  }

  std::size_t next = 0;
  int hiddenNameAttempts = 0;
  while (next < overOldFiles.size()) {
    std::vector<LinkOverStep> steps;
    steps.reserve(overOldFiles.size() - next);
    for (std::size_t k = next; k < overOldFiles.size(); ++k) {
      FileReplacement& replacement = *overOldFiles[k];
      if (replacement.hidden_.empty()) replacement.hidden_ = hiddenNameBeside(replacement.folder_, replacement.target_);
      steps.push_back({replacement.fd_.get(), replacement.temporary_.string(), replacement.hidden_.string(),
                       replacement.target_.string()});
    }
    linkOver(steps);
    for (const LinkOverStep& step : steps) {
      FileReplacement& replacement = *overOldFiles[next];
      if (step.outcome == 0) {
        placed(replacement);
        ++next;
        hiddenNameAttempts = 0;
        continue;
      }
      if (step.outcome != EEXIST || ++hiddenNameAttempts == kHiddenNameAttempts) {
        throwFileError("Cannot replace the file", replacement.target_, step.outcome);
      }
      replacement.hidden_ = hiddenNameBeside(replacement.folder_, replacement.target_);
      break;
    }
  }
}

void FileReplacement::syncFolder(const std::filesystem::path& folder) noexcept {
  // A folder that cannot be flushed does not undo a replacement that has
  // already happened.
  UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.valid()) ::fsync(folderFd.get());
}

void replaceFileContent(const std::filesystem::path& target, std::string_view content, FileChanges& changes,
                        LinkHandling links) {
  FileReplacement replacement(target, changes, links);
  replacement.write(content);
  replacement.commit();
}

void replaceFileWith(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write,
                     FileChanges& changes, LinkHandling links) {
  FileReplacement replacement(target, changes, links);
  ReplacementStreamBuffer buffer(replacement);
  std::ostream stream(&buffer);
  stream.exceptions(std::ios::badbit);
  write(stream);
  stream.flush();
  if (!stream) throwFileError("The content could not be written", replacement.target(), EIO);
  replacement.commit();
}

void replaceFileByPath(const std::filesystem::path& target,
                       const std::function<void(const std::filesystem::path&)>& write, FileChanges& changes,
                       LinkHandling links) {
  FileReplacement replacement(target, changes, links);
  write(replacement.temporaryPath());
  replacement.commit();
}

namespace internal {

void setReplacementStepHook(std::function<void(ReplacementStep)> hook) { stepHook() = std::move(hook); }

void allowUnnamedTemporaryFiles(bool allowed) { unnamedFilesAllowed() = allowed; }

}  // namespace internal

}  // namespace velmora::core
