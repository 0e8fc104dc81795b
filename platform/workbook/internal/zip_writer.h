#pragma once

// A zip archive written front to back, the container of an .xlsx file.
// Every entry is deflated (raw deflate, the archive's method 8) and written
// whole with its CRC-32 and sizes known beforehand, so the output only ever
// appends: it can go straight into a file replacement's temporary file.
//
// An entry's data may be made of several deflate streams one after another:
// every stream but the last is ended open (see Deflater::endOpen), which
// lets a part's head be compressed after its body.
//
// Archives of 4 GiB or more, or of 65535 entries or more, would need the
// ZIP64 extensions; they are refused with std::length_error.

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::workbook::internal {

// Where bytes go: the archive's file, or a buffer of deflated data.
using ByteSink = std::function<void(std::string_view)>;

// A raw deflate stream at the fastest level, which hands its output to the
// sink as it fills, with the CRC-32 and the length of the data it took.
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void write(std::string_view data, const ByteSink& out);
  // Ends the stream with its final block.
  void end(const ByteSink& out);
  // Ends the stream on a byte boundary without a final block, so that the
  // data of another stream may follow it as one deflated whole.
  void endOpen(const ByteSink& out);

  std::uint32_t crc() const { return crc_; }
  std::uint64_t size() const { return size_; }

 private:
  void run(const unsigned char* data, std::size_t length, int flush, const ByteSink& out);

  z_stream stream_{};
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
  bool ended_ = false;
};

// What an entry's data is: its length and CRC-32 uncompressed, and how many
// deflated bytes stand for it.
struct EntrySizes {
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  std::uint64_t compressedSize = 0;
};

class ZipWriter {
 public:
  explicit ZipWriter(ByteSink out) : out_(std::move(out)) {}

  // An entry of `content`, deflated here.
  void add(const std::string& name, std::string_view content);
  // An entry whose deflated data `writeData` hands, in order, to the sink it
  // is given: exactly sizes.compressedSize bytes.
  void add(const std::string& name, const EntrySizes& sizes, const std::function<void(const ByteSink&)>& writeData);
  // Writes the central directory; the archive is then complete.
  void finish();

 private:
  struct Entry {
    std::string name;
    EntrySizes sizes;
    std::uint64_t offset = 0;
  };
  void emit(std::string_view bytes);

  ByteSink out_;
  std::uint64_t offset_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace velmora::workbook::internal
