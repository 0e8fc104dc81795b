#include "platform/workbook/internal/xlsx_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/core/cell_range.h"
#include "platform/core/utf_text.h"
#include "platform/workbook/internal/ordered_tasks.h"
#include "platform/workbook/internal/package_parts.h"
#include "platform/workbook/internal/scratch_file.h"
#include "platform/workbook/internal/zip_writer.h"
#include "platform/xml/xml_escape.h"

namespace velmora::workbook::internal {
namespace {

constexpr auto kRowsPerSheet = static_cast<std::uint32_t>(core::kSheetRows);
constexpr auto kColumnsPerSheet = static_cast<std::uint32_t>(core::kSheetColumns);
constexpr std::size_t kMostCharacters = 32767;
constexpr std::size_t kMostStyles = 60000;
// XML gathered before it goes to the deflater, and the room a cell without
// a text may take: <c r="XFD1048576" s="65535" t="e"><v>-1.2345678901234567e-308</v></c>.
constexpr std::size_t kXmlChunk = 256 * 1024;
constexpr std::size_t kCellRoom = 128;
// Deflated rows kept in memory before they go to the scratch file: a small
// workbook never makes one.
constexpr std::size_t kDeflatedInMemory = 1024 * 1024;
// The threads that deflate beside the caller's, and the pieces of XML that
// may wait for them (what they hold in memory at most).
constexpr std::size_t kMostDeflatingThreads = 4;
constexpr std::size_t kMostXmlWaiting = 64;

enum class CellKind : std::uint8_t { Number, NotFinite, SharedText, InlineText };

char* put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

template <class Integer>
char* putInteger(char* out, Integer value) {
  return std::to_chars(out, out + 24, value).ptr;
}

// "A", "Z", "AA", ... "XFD".
char* putColumnName(char* out, std::uint16_t column) {
  char letters[4];
  int count = 0;
  for (unsigned rest = column + 1u; rest > 0; rest = (rest - 1) / 26) letters[count++] = char('A' + (rest - 1) % 26);
  while (count > 0) *out++ = letters[--count];
  return out;
}

std::string cellReference(std::uint32_t row, std::uint16_t column) {
  char text[16];
  char* end = putColumnName(text, column);
  end = putInteger(end, row + 1u);
  return std::string(text, end);
}

// Characters, not bytes: the lead bytes of UTF-8.
std::size_t characterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text without the bytes that do not form UTF-8, which XML cannot carry
// in any form.
std::string wellFormedPart(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = core::utf8SequenceAt(text, i).length;
    if (length == 0) {
      ++i;
      continue;
    }
    kept.append(text.substr(i, length));
    i += length;
  }
  return kept;
}

// How many bytes of the well-formed text at text[i] make a character that is
// written as a _xHHHH_ escape, 0 for one written as it is: the control
// characters but tab and line feed (a parser would read a carriage return
// as a line feed), and U+FFFE and U+FFFF, which XML cannot carry.
std::size_t escapedCharacterLength(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x20) return byte == '\t' || byte == '\n' ? 0 : 1;
  if (text.compare(i, 3, "\xEF\xBF\xBE") == 0 || text.compare(i, 3, "\xEF\xBF\xBF") == 0) return 3;
  return 0;
}

// "_x" four hex digits "_" is how a spreadsheet writes a character: the "_"
// at text[i] is escaped itself when the written text would read as such an
// escape from it. The seventh character of that is "_" when the text has
// a "_" there, or a character written as an escape.
bool startsWrittenEscape(std::string_view text, std::size_t i) {
  return i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 2),
                     text.begin() + static_cast<std::ptrdiff_t>(i + 6), isHexDigit) &&
         (text[i + 6] == '_' || escapedCharacterLength(text, i + 6) > 0);
}

// A text as the <t> element of a cell or of the shared-string table holds
// it, so that it reads back as it was given: bytes that are not UTF-8 are
// left out first, so that no escape forms across them; then the
// characters XML cannot carry become _xHHHH_, and a "_" that would begin
// such an escape in what is written becomes _x005F_.
std::string textElement(std::string_view given) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string text = wellFormedPart(given);
  std::string encoded;
  encoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t length = escapedCharacterLength(text, i); length > 0) {
      const char32_t character = core::utf8SequenceAt(text, i).codePoint;
      encoded += "_x";
      for (int shift = 12; shift >= 0; shift -= 4) encoded += kHex[(character >> shift) & 0xF];
      encoded += '_';
      i += length;
    } else if (startsWrittenEscape(text, i)) {
      encoded += "_x005F_";
      ++i;
    } else {
      encoded += text[i++];
    }
  }
  const bool preserve = !encoded.empty() && (isSpace(encoded.front()) || isSpace(encoded.back()));
  return (preserve ? "<t xml:space=\"preserve\">" : "<t>") + xml::escapeText(encoded) + "</t>";
}

}  // namespace

struct XlsxWriter::Sheet {
  struct Cell {
    std::uint16_t column = 0;
    std::uint16_t style = 0;
    CellKind kind = CellKind::Number;
    double number = 0.0;
    std::uint32_t text = 0;  // the shared text's index, or the row's inline text
  };

  std::string name;
  std::size_t position = 0;
  std::map<std::uint16_t, double> widths;

  // The row being gathered.
  bool rowStarted = false;
  std::uint32_t row = 0;
  std::vector<Cell> cells;
  std::vector<std::string> inlineTexts;

  // The extent of the cells written, for the sheet's dimension.
  bool anyCell = false;
  std::uint32_t firstRow = 0, lastRow = 0;
  std::uint16_t firstColumn = 0, lastColumn = 0;

  // XML not yet deflated, the deflated rows in memory, and those set aside
  // in the scratch file (offset, length).
  std::string xml = std::string(kXmlChunk + kCellRoom, '\0');
  std::size_t xmlSize = 0;
  Deflater deflater;
  std::string deflated;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> setAside;
};

XlsxWriter::XlsxWriter(const std::filesystem::path& path, const std::vector<std::string>& sheetNames, TextCells texts,
                       core::FileChanges& changes)
    : replacement_(path, changes), texts_(texts), scratch_(std::make_unique<ScratchFile>(replacement_.target())) {
  if (sheetNames.empty()) {
    throw std::invalid_argument("a workbook needs a sheet (" + replacement_.target().string() + ")");
  }
  compression_ = std::make_unique<OrderedTasks>(
      sheetNames.size(), OrderedTasks::threadsToSpare(sheetNames.size(), kMostDeflatingThreads), kMostXmlWaiting);
  for (const std::string& name : sheetNames) {
    auto sheet = std::make_unique<Sheet>();
    sheet->name = name;
    sheet->position = sheets_.size();
    sheets_.push_back(std::move(sheet));
  }
}

XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::refuse(const Sheet& sheet, std::uint32_t row, std::uint16_t column, const std::string& why) const {
  const std::string cell =
      row < kRowsPerSheet && column < kColumnsPerSheet
          ? "cell " + cellReference(row, column)
          : "the cell at row " + std::to_string(row + 1ull) + ", column " + std::to_string(column + 1u);
  throw std::runtime_error("cannot write " + cell + " of the sheet \"" + sheet.name + "\": " + why + " (" +
                           replacement_.target().string() + ")");
}

XlsxWriter::Sheet& XlsxWriter::sheetFor(std::size_t position, std::uint32_t row, std::uint16_t column) {
  if (committed_) throw std::logic_error("the workbook was already committed");
  if (broken_) throw std::runtime_error("the workbook failed to be written (" + replacement_.target().string() + ")");
  Sheet& sheet = *sheets_.at(position);
  if (row >= kRowsPerSheet || column >= kColumnsPerSheet) {
    refuse(sheet, row, column, "a sheet has 1048576 rows and 16384 columns");
  }
  if (sheet.rowStarted && row < sheet.row) {
    refuse(sheet, row, column,
           "the rows go in ascending order, and row " + std::to_string(sheet.row + 1u) + " is written already");
  }
  if (sheet.rowStarted && row > sheet.row) writeRow(sheet);
  sheet.rowStarted = true;
  sheet.row = row;
  return sheet;
}

std::uint16_t XlsxWriter::styleFor(std::string_view numberFormat) {
  if (numberFormat.empty()) return 0;
  if (numberFormat == lastFormat_) return lastStyle_;
  auto found = std::find(formats_.begin(), formats_.end(), numberFormat);
  if (found == formats_.end()) {
    if (formats_.size() >= kMostStyles) throw std::runtime_error("too many number formats for one workbook");
    found = formats_.insert(formats_.end(), std::string(numberFormat));
  }
  lastFormat_ = numberFormat;
  lastStyle_ = static_cast<std::uint16_t>(found - formats_.begin() + 1);
  return lastStyle_;
}

void XlsxWriter::setText(std::size_t position, std::uint32_t row, std::uint16_t column, std::string_view text) {
  Sheet& sheet = sheetFor(position, row, column);
  if (text.empty()) return;
  if (characterCount(text) > kMostCharacters) refuse(sheet, row, column, "a cell holds at most 32767 characters");
  Sheet::Cell cell;
  cell.column = column;
  if (texts_ == TextCells::Shared) {
    cell.kind = CellKind::SharedText;
    const auto [entry, added] = sharedIndex_.try_emplace(std::string(text), sharedTexts_.size());
    if (added) sharedTexts_.push_back(textElement(text));
    cell.text = entry->second;
  } else {
    cell.kind = CellKind::InlineText;
    cell.text = static_cast<std::uint32_t>(sheet.inlineTexts.size());
    sheet.inlineTexts.push_back(textElement(text));
  }
  sheet.cells.push_back(cell);
}

void XlsxWriter::setNumber(std::size_t position, std::uint32_t row, std::uint16_t column, double value,
                           std::string_view numberFormat) {
  Sheet& sheet = sheetFor(position, row, column);
  Sheet::Cell cell;
  cell.column = column;
  cell.style = styleFor(numberFormat);
  cell.kind = std::isfinite(value) ? CellKind::Number : CellKind::NotFinite;
  cell.number = value;
  sheet.cells.push_back(cell);
}

void XlsxWriter::setColumnWidth(std::size_t position, std::uint16_t column, double width) {
  if (column >= kColumnsPerSheet) throw std::out_of_range("a sheet has 16384 columns");
  sheets_.at(position)->widths[column] = width;
}

template <class Step>
void XlsxWriter::writing(Step step) {
  try {
    step();
  } catch (const std::filesystem::filesystem_error&) {
    broken_ = true;
    throw;
  } catch (const std::bad_alloc&) {
    broken_ = true;
    throw;
  } catch (const std::exception& failure) {
    broken_ = true;
    throw std::runtime_error(std::string(failure.what()) + " (" + replacement_.target().string() + ")");
  }
}

std::string XlsxWriter::spareXmlBuffer() {
  const std::lock_guard<std::mutex> lock(spareMutex_);
  if (spareXml_.empty()) return std::string(kXmlChunk + kCellRoom, '\0');
  std::string buffer = std::move(spareXml_.back());
  spareXml_.pop_back();
  return buffer;
}

void XlsxWriter::deflate(Sheet& sheet, std::string_view xml) {
  const ByteSink collect = [&](std::string_view bytes) { sheet.deflated.append(bytes); };
  sheet.deflater.write(xml, collect);
  if (sheet.deflated.size() >= kDeflatedInMemory) {
    sheet.setAside.emplace_back(scratch_->append(sheet.deflated), sheet.deflated.size());
    sheet.deflated.clear();
  }
}

void XlsxWriter::flushXml(Sheet& sheet) {
  writing([&] {
    std::string xml = std::exchange(sheet.xml, spareXmlBuffer());
    const std::size_t size = std::exchange(sheet.xmlSize, 0);
    compression_->run(sheet.position, [this, &sheet, xml = std::move(xml), size]() mutable {
      deflate(sheet, std::string_view(xml.data(), size));
      const std::lock_guard<std::mutex> lock(spareMutex_);
      spareXml_.push_back(std::move(xml));
    });
  });
}

void XlsxWriter::writeRow(Sheet& sheet) {
  auto& cells = sheet.cells;
  if (cells.empty()) return;
  // Cells may come in any order; a cell written twice keeps its last value.
  const auto byColumn = [](const Sheet::Cell& a, const Sheet::Cell& b) { return a.column < b.column; };
  if (!std::is_sorted(cells.begin(), cells.end(), byColumn)) std::stable_sort(cells.begin(), cells.end(), byColumn);
  for (std::size_t k = cells.size() - 1; k > 0; --k) {
    if (cells[k - 1].column == cells[k].column) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(k - 1));
  }

  if (!sheet.anyCell) {
    sheet.anyCell = true;
    sheet.firstRow = sheet.row;
    sheet.firstColumn = cells.front().column;
    sheet.lastColumn = cells.back().column;
  }
  sheet.lastRow = sheet.row;
  sheet.firstColumn = std::min(sheet.firstColumn, cells.front().column);
  sheet.lastColumn = std::max(sheet.lastColumn, cells.back().column);

  const auto room = [&]() {
    if (sheet.xmlSize >= kXmlChunk) flushXml(sheet);
    return sheet.xml.data() + sheet.xmlSize;
  };
  const auto advance = [&](char* end) { sheet.xmlSize = static_cast<std::size_t>(end - sheet.xml.data()); };
  // Text longer than the buffer's room goes in pieces.
  const auto putText = [&](std::string_view text) {
    while (!text.empty()) {
      char* out = room();
      const std::size_t piece = std::min(text.size(), kXmlChunk + kCellRoom - sheet.xmlSize);
      advance(put(out, text.substr(0, piece)));
      text.remove_prefix(piece);
    }
  };

  char* out = room();
  out = put(out, "<row r=\"");
  out = putInteger(out, sheet.row + 1u);
  advance(put(out, "\">"));
  for (const Sheet::Cell& cell : cells) {
    out = room();
    out = put(out, "<c r=\"");
    out = putColumnName(out, cell.column);
    out = putInteger(out, sheet.row + 1u);
    out = put(out, "\"");
    if (cell.style != 0) {
      out = put(out, " s=\"");
      out = putInteger(out, cell.style);
      out = put(out, "\"");
    }
    switch (cell.kind) {
      case CellKind::Number:
        out = put(out, "><v>");
        out = std::to_chars(out, out + 32, cell.number).ptr;
        advance(put(out, "</v></c>"));
        break;
      case CellKind::NotFinite: advance(put(out, " t=\"e\"><v>#NUM!</v></c>")); break;
      case CellKind::SharedText:
        ++sharedUses_;
        out = put(out, " t=\"s\"><v>");
        out = putInteger(out, cell.text);
        advance(put(out, "</v></c>"));
        break;
      case CellKind::InlineText:
        advance(put(out, " t=\"inlineStr\"><is>"));
        putText(sheet.inlineTexts[cell.text]);
        advance(put(room(), "</is></c>"));
        break;
    }
  }
  advance(put(room(), "</row>"));
  cells.clear();
  sheet.inlineTexts.clear();
}

void XlsxWriter::finishSheet(Sheet& sheet) {
  writeRow(sheet);
  sheet.rowStarted = false;
  if (sheet.xmlSize + kSheetTail.size() > kXmlChunk + kCellRoom) flushXml(sheet);
  std::memcpy(sheet.xml.data() + sheet.xmlSize, kSheetTail.data(), kSheetTail.size());
  sheet.xmlSize += kSheetTail.size();
  flushXml(sheet);
  writing([&] {
    compression_->run(sheet.position,
                      [&sheet] { sheet.deflater.end([&](std::string_view bytes) { sheet.deflated.append(bytes); }); });
  });
}

void XlsxWriter::writePackage() {
  const bool sharedTexts = !sharedTexts_.empty();
  std::vector<std::string> names;
  for (const auto& sheet : sheets_) names.push_back(sheet->name);
  ZipWriter zip([this](std::string_view bytes) { replacement_.write(bytes); });
  zip.add("[Content_Types].xml", contentTypesPart(sheets_.size(), sharedTexts));
  zip.add("_rels/.rels", packageRelationshipsPart());
  zip.add("xl/workbook.xml", workbookPart(names));
  zip.add("xl/_rels/workbook.xml.rels", workbookRelationshipsPart(sheets_.size(), sharedTexts));
  zip.add("xl/styles.xml", stylesPart(formats_));
  if (sharedTexts) zip.add("xl/sharedStrings.xml", sharedStringsPart(sharedTexts_, sharedUses_));

  for (const auto& sheet : sheets_) {
    // The head needs the extent and the widths, known only now: it is
    // deflated as a stream of its own, which the rows' stream follows.
    std::string dimension = sheet->anyCell ? cellReference(sheet->firstRow, sheet->firstColumn) : "A1";
    if (sheet->anyCell && (sheet->firstRow != sheet->lastRow || sheet->firstColumn != sheet->lastColumn)) {
      dimension += ":" + cellReference(sheet->lastRow, sheet->lastColumn);
    }
    Deflater head;
    std::string deflatedHead;
    const ByteSink collect = [&](std::string_view bytes) { deflatedHead.append(bytes); };
    head.write(sheetHead(sheet->position == 0, dimension, sheet->widths), collect);
    head.endOpen(collect);

    EntrySizes sizes;
    sizes.size = head.size() + sheet->deflater.size();
    sizes.crc = static_cast<std::uint32_t>(
        crc32_combine(head.crc(), sheet->deflater.crc(), static_cast<z_off_t>(sheet->deflater.size())));
    sizes.compressedSize = deflatedHead.size() + sheet->deflated.size();
    for (const auto& [offset, length] : sheet->setAside) sizes.compressedSize += length;
    zip.add("xl/worksheets/sheet" + std::to_string(sheet->position + 1) + ".xml", sizes, [&](const ByteSink& write) {
      write(deflatedHead);
      for (const auto& [offset, length] : sheet->setAside) scratch_->copy(offset, length, write);
      write(sheet->deflated);
    });
  }
  zip.finish();
}

void XlsxWriter::commit() {
  if (committed_) throw std::logic_error("the workbook was already committed");
  if (broken_) throw std::runtime_error("the workbook failed to be written (" + replacement_.target().string() + ")");
  writing([&] {
    for (const auto& sheet : sheets_) finishSheet(*sheet);
    compression_->finish();
    writePackage();
    replacement_.commit();
  });
  committed_ = true;
}

}  // namespace velmora::workbook::internal
