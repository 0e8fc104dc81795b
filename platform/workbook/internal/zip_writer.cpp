#include "platform/workbook/internal/zip_writer.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace velmora::workbook::internal {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate
constexpr std::uint16_t kDeflated = 8;
// 1 January 1980 00:00, the first date a zip entry can carry: the same
// bytes for the same workbook.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
constexpr std::uint64_t kLargest32 = std::numeric_limits<std::uint32_t>::max() - 1;
constexpr std::size_t kMostEntries = std::numeric_limits<std::uint16_t>::max() - 1;
// The fastest level: a sheet of numbers deflates to an eighth at level 1
// and to a tenth at the default level, which takes three times as long.
constexpr int kLevel = Z_BEST_SPEED;
constexpr std::size_t kOutputChunk = 64 * 1024;

void put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t checked32(std::uint64_t value) {
  if (value > kLargest32) throw std::length_error("a workbook part of 4 GiB or more cannot be written");
  return static_cast<std::uint32_t>(value);
}

// The fields that the local and the central header of an entry share, from
// "version needed" to the name's length.
void putCommonFields(std::string& out, const std::string& name, const EntrySizes& sizes) {
  put16(out, kVersion);
  put16(out, 0);  // flags: the names are ASCII
  put16(out, kDeflated);
  put16(out, kDosTime);
  put16(out, kDosDate);
  put32(out, sizes.crc);
  put32(out, checked32(sizes.compressedSize));
  put32(out, checked32(sizes.size));
  put16(out, static_cast<std::uint16_t>(name.size()));
}

}  // namespace

Deflater::Deflater() {
  // Raw deflate (negative window bits): the archive keeps the CRC itself.
  const int status = deflateInit2(&stream_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK) throw std::runtime_error("cannot start compressing the workbook");
}

Deflater::~Deflater() { deflateEnd(&stream_); }

void Deflater::write(std::string_view data, const ByteSink& out) {
  if (ended_) throw std::logic_error("the deflate stream has ended");
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  crc_ = static_cast<std::uint32_t>(crc32_z(crc_, bytes, data.size()));
  size_ += data.size();
  run(bytes, data.size(), Z_NO_FLUSH, out);
}

void Deflater::end(const ByteSink& out) {
  if (ended_) throw std::logic_error("the deflate stream has ended");
  run(nullptr, 0, Z_FINISH, out);
  ended_ = true;
}

void Deflater::endOpen(const ByteSink& out) {
  if (ended_) throw std::logic_error("the deflate stream has ended");
  // A sync flush closes the open block and adds an empty stored block,
  // which leaves the stream byte-aligned with no final block.
  run(nullptr, 0, Z_SYNC_FLUSH, out);
  ended_ = true;
}

void Deflater::run(const unsigned char* data, std::size_t length, int flush, const ByteSink& out) {
  unsigned char buffer[kOutputChunk];
  stream_.next_in = const_cast<unsigned char*>(data);  // zlib's input is not const, but it never writes it
  stream_.avail_in = 0;
  std::size_t left = length;
  for (;;) {
    // avail_in is 32 bits wide: a long input goes in slices.
    if (stream_.avail_in == 0 && left > 0) {
      const auto slice = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
      stream_.avail_in = slice;
      left -= slice;
    }
    stream_.next_out = buffer;
    stream_.avail_out = sizeof buffer;
    const int mode = left > 0 ? Z_NO_FLUSH : flush;
    const int status = deflate(&stream_, mode);
    if (status == Z_STREAM_ERROR) throw std::runtime_error("cannot compress the workbook");
    const std::size_t produced = sizeof buffer - stream_.avail_out;
    if (produced > 0) out(std::string_view(reinterpret_cast<const char*>(buffer), produced));
    if (status == Z_STREAM_END) return;
    // Done when all input is in and deflate had room to spare: for a sync
    // flush that means the flush is complete too. A finish ends at the
    // stream's end.
    if (mode != Z_FINISH && left == 0 && stream_.avail_in == 0 && stream_.avail_out != 0) return;
  }
}

void ZipWriter::emit(std::string_view bytes) {
  out_(bytes);
  offset_ += bytes.size();
}

void ZipWriter::add(const std::string& name, std::string_view content) {
  std::string deflated;
  Deflater deflater;
  const ByteSink collect = [&](std::string_view bytes) { deflated.append(bytes); };
  deflater.write(content, collect);
  deflater.end(collect);
  add(name, EntrySizes{deflater.crc(), deflater.size(), deflated.size()}, [&](const ByteSink& out) { out(deflated); });
}

void ZipWriter::add(const std::string& name, const EntrySizes& sizes,
                    const std::function<void(const ByteSink&)>& writeData) {
  if (entries_.size() >= kMostEntries) throw std::length_error("a workbook of so many parts cannot be written");
  const Entry entry{name, sizes, offset_};
  checked32(entry.offset);
  std::string header;
  put32(header, kLocalHeaderSignature);
  putCommonFields(header, name, sizes);
  put16(header, 0);  // no extra field
  header += name;
  emit(header);

  std::uint64_t written = 0;
  writeData([&](std::string_view bytes) {
    written += bytes.size();
    emit(bytes);
  });
  if (written != sizes.compressedSize) throw std::logic_error("a workbook part's data is not the size announced");
  entries_.push_back(entry);
}

void ZipWriter::finish() {
  const std::uint64_t directoryStart = offset_;
  std::string directory;
  for (const Entry& entry : entries_) {
    put32(directory, kCentralHeaderSignature);
    put16(directory, kVersion);  // made by: version 2.0, MS-DOS attributes
    putCommonFields(directory, entry.name, entry.sizes);
    put16(directory, 0);  // extra field
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, static_cast<std::uint32_t>(entry.offset));
    directory += entry.name;
  }
  const std::uint64_t directorySize = directory.size();
  put32(directory, kEndOfDirectorySignature);
  put16(directory, 0);  // this disk
  put16(directory, 0);  // the directory's disk
  put16(directory, static_cast<std::uint16_t>(entries_.size()));
  put16(directory, static_cast<std::uint16_t>(entries_.size()));
  put32(directory, checked32(directorySize));
  put32(directory, checked32(directoryStart));
  put16(directory, 0);  // comment
  emit(directory);
}

}  // namespace velmora::workbook::internal
