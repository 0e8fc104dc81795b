#include "platform/hec1/src/dss/work_database.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"
#include "platform/hecdss/include/heclib60.h"

namespace velmora::hec1 {
namespace {

// What ends a text field the library fills: trailing blanks and NULs are
// no part of the text.
constexpr std::string_view kFieldPadding{" \0", 2};

class HecDssWorkDatabase final : public WorkDatabase {
 public:
  ~HecDssWorkDatabase() override { close(); }

  int open(const std::string& path) override {
    std::int32_t status = 0;
    ZOPEN_(table_.data(), path.data(), static_cast<std::int32_t>(path.size()), &status);
    path_ = path;
    opened_ = true;
    open_ = status == 0;
    return status;
  }

  int readRegular(const std::string& pathname, Minutes start, int count, std::vector<float>& values,
                  std::string& units) override {
    const std::string name = base::fixedField(pathname, 80);
    const std::string date = base::fixedField(libraryDate(start), 20);
    const std::string time = libraryTime(start);
    std::int32_t nvals = count;
    values.assign(static_cast<std::size_t>(count), -901.0f);
    char unitsField[8];
    char typeField[8];
    std::int32_t offset = 0;
    std::int32_t status = 0;
    ZRRTS_(table_.data(), name.data(), 80, date.data(), 20, time.data(), 4, &nvals, values.data(), unitsField, 8,
           typeField, 8, &offset, &status);
    units = base::trimmedEnd(std::string_view(unitsField, 8), kFieldPadding);
    return status;
  }

  int storeRegular(const std::string& pathname, Minutes start, const std::vector<float>& values,
                   const std::string& units, const std::string& type) override {
    const std::string name = base::fixedField(pathname, 80);
    const std::string date = base::fixedField(libraryDate(start), 20);
    const std::string time = libraryTime(start);
    const std::string unitsField = base::fixedField(units, 8);
    const std::string typeField = base::fixedField(type, 8);
    std::int32_t nvals = static_cast<std::int32_t>(values.size());
    std::int32_t plan = 0;  // replace
    std::int32_t status = 0;
    ZSRTS_(table_.data(), name.data(), 80, date.data(), 20, time.data(), 4, &nvals, values.data(), unitsField.data(), 8,
           typeField.data(), 8, &plan, &status);
    lastStatus_ = status;
    return status;
  }

  void close() override {
    if (open_) ZCLOSE_(table_.data());
    open_ = false;
  }

  // After a failed open too: the table then tells why the library could not
  // open or create the file.
  std::string failureReason() override {
    if (!opened_) return {};
    // A file opened only for reading refuses every store with 40 and no
    // text of its own: the reason is why the system would not open it for
    // writing.
    if (lastStatus_ == kStatusUnwritable && inquiry("READ") == "ON") {
      std::string reason = "the file cannot be written";
      if (::access(path_.c_str(), W_OK) != 0) reason += std::string(": ") + std::strerror(errno);
      return reason;
    }
    return inquiry("ERRO");
  }

 private:
  std::string inquiry(const char* key) {
    char answer[512];
    std::int32_t number = 0;
    ZINQIR_(table_.data(), key, static_cast<std::int32_t>(std::strlen(key)), answer,
            static_cast<std::int32_t>(sizeof answer), &number);
    return std::string(base::trimmedEnd(std::string_view(answer, sizeof answer), kFieldPadding));
  }

  // The library's status for a file that cannot be written.
  static constexpr int kStatusUnwritable = 40;

  std::array<std::int32_t, 600> table_{};
  std::string path_;
  int lastStatus_ = 0;   // of the last store
  bool opened_ = false;  // the table went through ZOPEN_
  bool open_ = false;
};

}  // namespace

std::unique_ptr<WorkDatabase> makeHecDssWorkDatabase() { return std::make_unique<HecDssWorkDatabase>(); }

std::string openFailureReason(const std::filesystem::path& path, int status) {
  if (status > 0) return std::strerror(status);  // the system's error number
  if (status == -3) return "not a work database (a file of another program, a damaged file or a newer format)";
  std::string problem = base::regularFileProblem(path);
  if (!problem.empty() || status != -1) return problem;
  // Nothing stands at the path and the file could not be created: its
  // folder may be missing or closed to us.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return std::string("no file can be created in its folder: ") + std::strerror(errno);
  }
  return {};
}

}  // namespace velmora::hec1
