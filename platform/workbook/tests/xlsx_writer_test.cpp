// The workbooks our writer makes, read back cell by cell: against the
// reference workbooks of the earlier writer, with exact numbers and texts,
// over sheets large enough to wait in the scratch file, and when a cell is
// refused or the disk fills.

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/base/testing/file_size_limit.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/workbook/streamed_workbook.h"
#include "platform/workbook/testing/xlsx_contents.h"
#include "platform/workbook/testing/xlsx_reader.h"
#include "platform/workbook/tests/reference_workbooks.h"
#include "platform/workbook/workbook.h"

namespace velmora::workbook {
namespace {

namespace fs = std::filesystem;
using testing::readXlsx;
using testing::XlsxCell;
using testing::XlsxSheet;

double exactNumber(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// The earlier writer wrote 16 significant digits, one short for some
// doubles (a date and time of day): its text is then the value's rounded.
bool sameNumber(const std::string& earlier, const std::string& present) {
  const double value = exactNumber(present);
  if (exactNumber(earlier) == value) return true;
  char rounded[32];
  char* end = std::to_chars(rounded, rounded + sizeof rounded, value, std::chars_format::general, 16).ptr;
  return exactNumber(std::string(rounded, end)) == exactNumber(earlier);
}

void expectSameWorkbook(const fs::path& earlierFile, const fs::path& presentFile) {
  const std::vector<XlsxSheet> earlier = readXlsx(earlierFile);
  const std::vector<XlsxSheet> present = readXlsx(presentFile);
  ASSERT_EQ(present.size(), earlier.size());
  for (std::size_t k = 0; k < earlier.size(); ++k) {
    const XlsxSheet& expected = earlier[k];
    const XlsxSheet& actual = present[k];
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.columnWidths, expected.columnWidths) << expected.name;
    ASSERT_EQ(actual.cells.size(), expected.cells.size()) << expected.name;
    for (const auto& [reference, cell] : expected.cells) {
      const XlsxCell found = actual.at(reference);
      const std::string where = expected.name + "!" + reference;
      EXPECT_EQ(found.isText, cell.isText) << where;
      EXPECT_EQ(found.format, cell.format) << where;
      if (cell.isText) {
        EXPECT_EQ(found.value, cell.value) << where;
      } else {
        EXPECT_TRUE(sameNumber(cell.value, found.value)) << where << ": " << cell.value << " / " << found.value;
      }
    }
  }
}

class XlsxWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  core::testing::ScratchFolder scratch_{"xlsx-writer-test"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(XlsxWriterTest, APeaksWorkbookHasTheCellsFormatsAndWidthsOfTheEarlierWriter) {
  const fs::path file = folder_ / "peaks.xlsx";
  testing::writeReferencePeaks(file);
  expectSameWorkbook(core::testing::fixturePath("reference-peaks.xlsx"), file);
  // Texts are shared, each once.
  EXPECT_NE(testing::xlsxPart(file, "xl/sharedStrings.xml").find("count=\"71\" uniqueCount=\"68\""), std::string::npos);
}

TEST_F(XlsxWriterTest, AHydrographWorkbookHasTheCellsFormatsAndWidthsOfTheEarlierWriter) {
  const fs::path file = folder_ / "hydrographs.xlsx";
  testing::writeReferenceHydrographs(file);
  expectSameWorkbook(core::testing::fixturePath("reference-hydrographs.xlsx"), file);
  EXPECT_NE(testing::xlsxPart(file, "xl/worksheets/sheet2.xml").find("<c r=\"A2\" t=\"inlineStr\"><is><t>Day/Time"),
            std::string::npos);
}

// Both ways of writing a workbook, for the cases that hold for either.
struct Writer {
  const char* name;
  bool streamed;
};
const Writer kWriters[] = {{"in memory", false}, {"streamed", true}};

// Writes one sheet through the writer: `fill` gets the sheet of the kind
// the writer writes and null for the other.
void writeOneSheet(const Writer& writer, const fs::path& file,
                   const std::function<void(StreamedSheet*, Worksheet*)>& fill) {
  if (writer.streamed) {
    StreamedWorkbook book(file, {"Data"}, core::notRecorded());
    fill(&book.sheet(0), nullptr);
    book.commit();
  } else {
    Workbook book;
    fill(nullptr, &book.addSheetInFront("Data"));
    book.save(file, core::notRecorded());
  }
}

TEST_F(XlsxWriterTest, NumbersReadBackAsTheSameDoubleAndThoseASheetCannotHoldAsNumErrors) {
  const double values[] = {0.1 + 0.2,
                           -0.0,
                           5e-324,
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           123456789012345678.0,
                           1e16,
                           2.5e-7,
                           36526.0 + 1.0 / 1440.0,
                           38051.0 + (23.5 + 74.0 / 60.0) / 24.0,
                           -901.0};
  const double notFinite[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
  for (const Writer& writer : kWriters) {
    const fs::path file = folder_ / "numbers.xlsx";
    writeOneSheet(writer, file, [&](StreamedSheet* streamed, Worksheet* memory) {
      std::uint32_t row = 0;
      for (double value : values) {
        if (streamed) streamed->setNumber(row++, 0, value);
        if (memory) memory->setNumber(row++, 0, value);
      }
      for (double value : notFinite) {
        if (streamed) streamed->setNumber(row++, 0, value, "0.00");
        if (memory) memory->setNumber(row++, 0, value, "0.00");
      }
    });
    const XlsxSheet sheet = readXlsx(file).at(0);
    std::uint32_t row = 1;
    for (double value : values) {
      const XlsxCell cell = sheet.at("A" + std::to_string(row++));
      const double read = exactNumber(cell.value);
      EXPECT_EQ(read, value) << writer.name << ": " << cell.value;
      EXPECT_EQ(std::signbit(read), std::signbit(value)) << writer.name << ": " << cell.value;
    }
    for (std::size_t k = 0; k < std::size(notFinite); ++k) {
      const XlsxCell cell = sheet.at("A" + std::to_string(row++));
      EXPECT_TRUE(cell.isError) << writer.name;
      EXPECT_EQ(cell.value, "#NUM!") << writer.name;
      EXPECT_EQ(cell.format, "0.00") << writer.name;
    }
  }
}

TEST_F(XlsxWriterTest, TextsReadBackAsWritten) {
  const std::string texts[] = {
      "a & b < c > d \" e ' f",
      std::string("nul\0and\x01\x08\x0b\x0c\x1f", 12),
      "carriage\rreturn and\r\nline end",
      "_x0041_ is not an A, nor is _x005F_x0041_",
      "_x00_ _xZZZZ_ _X0041_",
      "  blanks at both ends\t",
      "Ünïcødé ✓ 水 𝄞",
      std::string(32767, 'x'),
      [] {
        std::string text;
        for (int k = 0; k < 32767; ++k) text += "é";  // 32767 characters in 65534 bytes
        return text;
      }(),
  };
  for (const Writer& writer : kWriters) {
    const fs::path file = folder_ / "texts.xlsx";
    writeOneSheet(writer, file, [&](StreamedSheet* streamed, Worksheet* memory) {
      std::uint32_t row = 0;
      for (const std::string& text : texts) {
        if (streamed) streamed->setText(row++, 1, text);
        if (memory) memory->setText(row++, 1, text);
      }
    });
    const XlsxSheet sheet = readXlsx(file).at(0);
    std::uint32_t row = 1;
    for (const std::string& text : texts) {
      const XlsxCell cell = sheet.at("B" + std::to_string(row++));
      EXPECT_TRUE(cell.isText) << writer.name;
      EXPECT_EQ(cell.value, text) << writer.name << " row " << row - 1;
    }
  }
}

// What the <t> element of a text holds, and what a spreadsheet reads from
// it: a "_" is escaped where the written text would otherwise read as an
// escape from it, also when the escape would form only after a character
// written as an escape, or after bytes that are not UTF-8 are left out.
TEST_F(XlsxWriterTest, AnUnderscoreThatWouldBeginAnEscapeInTheWrittenTextIsEscaped) {
  struct Case {
    std::string text;
    const char* element;  // the <t> element as written
    std::string readBack;
  };
  const Case cases[] = {
      {"_x0041_", "<t>_x005F_x0041_</t>", "_x0041_"},
      {"_x0041", "<t>_x0041</t>", "_x0041"},
      {"_x0041\r", "<t>_x005F_x0041_x000D_</t>", "_x0041\r"},
      {"_x0041\x01 end", "<t>_x005F_x0041_x0001_ end</t>", "_x0041\x01 end"},
      {"_x0041\xEF\xBF\xBE", "<t>_x005F_x0041_xFFFE_</t>", "_x0041\xEF\xBF\xBE"},
      {"_x0041\t", "<t xml:space=\"preserve\">_x0041\t</t>", "_x0041\t"},
      {"_x0041\n_", "<t>_x0041\n_</t>", "_x0041\n_"},
      {"_xabcd_", "<t>_x005F_xabcd_</t>", "_xabcd_"},
      {"_x004G_ _X0041_", "<t>_x004G_ _X0041_</t>", "_x004G_ _X0041_"},
      {"__x0041__", "<t>__x005F_x0041__</t>", "__x0041__"},
      {"_x005F_x0041_", "<t>_x005F_x005F_x005F_x0041_</t>", "_x005F_x0041_"},
      {"&_x0041_<", "<t>&amp;_x005F_x0041_&lt;</t>", "&_x0041_<"},
      {"\r\n", "<t xml:space=\"preserve\">_x000D_\n</t>", "\r\n"},
      {"\xEF\xBF\xBF", "<t>_xFFFF_</t>", "\xEF\xBF\xBF"},
      // Bytes that are not UTF-8 are left out before the escapes are made.
      {"_x0041\xFF_", "<t>_x005F_x0041_</t>", "_x0041_"},
      {std::string("_x00\xC3") + "41_", "<t>_x005F_x0041_</t>", "_x0041_"},
      {"\xFF_x0041\xFE\r", "<t>_x005F_x0041_x000D_</t>", "_x0041\r"},
      {"\xC3 a\xC3", "<t xml:space=\"preserve\"> a</t>", " a"},
  };
  const auto between = [](const std::string& xml, const std::string& open, const std::string& close) {
    const std::size_t start = xml.find(open);
    if (start == std::string::npos) return std::string("(no ") + open + ")";
    const std::size_t from = start + open.size();
    return xml.substr(from, xml.find(close, from) - from);
  };
  for (const Case& test : cases) {
    for (const Writer& writer : kWriters) {
      const fs::path file = folder_ / "escapes.xlsx";
      writeOneSheet(writer, file, [&](StreamedSheet* streamed, Worksheet* memory) {
        if (streamed) streamed->setText(0, 0, test.text);
        if (memory) memory->setText(0, 0, test.text);
      });
      const std::string written = writer.streamed
                                      ? between(testing::xlsxPart(file, "xl/worksheets/sheet1.xml"), "<is>", "</is>")
                                      : between(testing::xlsxPart(file, "xl/sharedStrings.xml"), "<si>", "</si>");
      EXPECT_EQ(written, test.element) << writer.name << ": " << test.element;
      EXPECT_EQ(readXlsx(file).at(0).at("A1").value, test.readBack) << writer.name << ": " << test.element;
    }
  }
}

TEST_F(XlsxWriterTest, BytesThatAreNotUtf8AreLeftOutOfAWellFormedPart) {
  for (const Writer& writer : kWriters) {
    const fs::path file = folder_ / "bytes.xlsx";
    const std::string text = "bad\xff\xfe bytes\xc3";
    writeOneSheet(writer, file, [&](StreamedSheet* streamed, Worksheet* memory) {
      if (streamed) streamed->setText(0, 0, text);
      if (memory) memory->setText(0, 0, text);
    });
    EXPECT_EQ(readXlsx(file).at(0).at("A1").value, "bad bytes") << writer.name;
  }
}

TEST_F(XlsxWriterTest, TheCellsOfARowMayComeInAnyOrderAndTheLastValueOfACellCounts) {
  for (const Writer& writer : kWriters) {
    const fs::path file = folder_ / "order.xlsx";
    writeOneSheet(writer, file, [&](StreamedSheet* streamed, Worksheet* memory) {
      for (std::uint16_t column : {3, 0, 2, 0}) {
        if (streamed) streamed->setNumber(4, column, column * 10.0 + 1);
        if (memory) memory->setNumber(4, column, column * 10.0 + 1);
      }
      if (streamed) streamed->setText(4, 2, "replaced");
      if (memory) memory->setText(4, 2, "replaced");
    });
    const XlsxSheet sheet = readXlsx(file).at(0);
    EXPECT_EQ(sheet.cells.size(), 3u) << writer.name;
    EXPECT_EQ(sheet.at("A5").value, "1") << writer.name;
    EXPECT_EQ(sheet.at("C5").value, "replaced") << writer.name;
    EXPECT_EQ(sheet.at("D5").value, "31") << writer.name;
    // The cells in column order, as a sheet must hold them.
    const std::string xml = testing::xlsxPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_LT(xml.find("r=\"A5\""), xml.find("r=\"C5\"")) << writer.name;
    EXPECT_LT(xml.find("r=\"C5\""), xml.find("r=\"D5\"")) << writer.name;
  }
}

TEST_F(XlsxWriterTest, AWidthAfterAColumnWithoutOneIsKept) {
  Workbook book;
  Worksheet& sheet = book.addSheetInFront();
  sheet.setText(0, 0, "Watershed");
  sheet.setText(0, 2, "a longer heading");
  sheet.autoFitColumn(0);
  sheet.autoFitColumn(2);
  const fs::path file = folder_ / "widths.xlsx";
  book.save(file, core::notRecorded());
  const XlsxSheet read = readXlsx(file).at(0);
  EXPECT_EQ(read.columnWidths.count("A"), 1u);
  EXPECT_EQ(read.columnWidths.count("B"), 0u);
  EXPECT_DOUBLE_EQ(read.columnWidths.at("C"), 17.7109375);  // 17 characters as stored
}

// Noisy numbers deflate poorly: a few hundred thousand of them make more
// deflated data than the writer keeps in memory.
double noisyNumber(std::uint64_t& state) {
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<double>(state >> 20) / 1024.0;
}

TEST_F(XlsxWriterTest, SheetsWrittenInTurnsThroughTheScratchFileReadBackWhole) {
  constexpr std::uint32_t kRows = 3000;
  constexpr std::uint16_t kColumns = 60;
  const fs::path file = folder_ / "large.xlsx";
  {
    StreamedWorkbook book(file, {"First", "Second"}, core::notRecorded());
    std::uint64_t state = 1;
    // Ten rows of one sheet, then ten of the other.
    for (std::uint32_t block = 0; block < kRows; block += 10) {
      for (std::size_t sheet = 0; sheet < 2; ++sheet) {
        for (std::uint32_t row = block; row < block + 10; ++row) {
          for (std::uint16_t column = 0; column < kColumns; ++column) {
            book.sheet(sheet).setNumber(row, column, noisyNumber(state));
          }
        }
      }
    }
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{});  // the scratch file has no name
    book.commit();
  }
  EXPECT_GT(fs::file_size(file), 4u * 1024 * 1024);
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"large.xlsx"});

  const std::vector<XlsxSheet> sheets = readXlsx(file);
  ASSERT_EQ(sheets.size(), 2u);
  std::uint64_t state = 1;
  std::size_t wrong = 0;
  for (std::uint32_t block = 0; block < kRows; block += 10) {
    for (std::size_t sheet = 0; sheet < 2; ++sheet) {
      for (std::uint32_t row = block; row < block + 10; ++row) {
        for (std::uint16_t column = 0; column < kColumns; ++column) {
          const std::string reference = std::string(1, char('A' + column % 26)) + std::to_string(row + 1);
          const std::string name = column < 26 ? reference : std::string(1, char('A' + column / 26 - 1)) + reference;
          if (exactNumber(sheets[sheet].at(name).value) != noisyNumber(state)) ++wrong;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(sheets[0].cells.size(), std::size_t{kRows} * kColumns);
}

struct Refusal {
  const char* name;
  std::function<void(StreamedSheet&)> write;
  const char* message;
};

TEST_F(XlsxWriterTest, ACellASheetCannotTakeIsRefusedNamingTheCellAndTheWorkbook) {
  const Refusal refusals[] = {
      {"a row past the last", [](StreamedSheet& sheet) { sheet.setNumber(1048576, 0, 1.0); },
       "cannot write the cell at row 1048577, column 1 of the sheet \"Data\": a sheet has 1048576 rows and 16384 "
       "columns"},
      {"a column past the last", [](StreamedSheet& sheet) { sheet.setText(0, 16384, "x"); },
       "cannot write the cell at row 1, column 16385 of the sheet \"Data\": a sheet has 1048576 rows and 16384 "
       "columns"},
      {"a text too long", [](StreamedSheet& sheet) { sheet.setText(2, 1, std::string(32768, 'y')); },
       "cannot write cell B3 of the sheet \"Data\": a cell holds at most 32767 characters"},
      {"a row before one written",
       [](StreamedSheet& sheet) {
         sheet.setNumber(5, 0, 1.0);
         sheet.setNumber(4, 0, 2.0);
       },
       "cannot write cell A5 of the sheet \"Data\": the rows go in ascending order, and row 6 is written already"},
  };
  const fs::path file = folder_ / "refused.xlsx";
  for (const Refusal& refusal : refusals) {
    StreamedWorkbook book(file, {"Data"}, core::notRecorded());
    try {
      refusal.write(book.sheet(0));
      ADD_FAILURE() << refusal.name << ": not refused";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string(refusal.message) + " (" + file.string() + ")") << refusal.name;
    }
    // The sheet goes on after a refused cell.
    book.sheet(0).setNumber(1048575, 16383, 7.0);
    book.commit();
    EXPECT_EQ(readXlsx(file).at(0).at("XFD1048576").value, "7") << refusal.name;
  }
}

TEST_F(XlsxWriterTest, AWorkbookWithoutSheetsIsRefused) {
  const fs::path file = folder_ / "empty.xlsx";
  EXPECT_THROW(Workbook().save(file, core::notRecorded()), std::invalid_argument);
  EXPECT_THROW(StreamedWorkbook(file, {}, core::notRecorded()), std::invalid_argument);
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{});
}

TEST_F(XlsxWriterTest, ANameASheetCannotHaveIsRefused) {
  for (const char* name : {"a/b", "a\\b", "[x]", "time: 6 h", "why?", "all*", "'quoted'", "tab\there"}) {
    int defaultNames = 0;
    EXPECT_THROW(newSheetName(name, {}, defaultNames), std::invalid_argument) << name;
  }
  int defaultNames = 0;
  EXPECT_EQ(newSheetName("it's", {}, defaultNames), "it's");
  EXPECT_EQ(newSheetName(std::string(30, 'x') + "éé", {}, defaultNames), std::string(30, 'x') + "é");
}

// A full disk while the workbook is saved, and while its rows wait in the
// scratch file: the error names the workbook's own file (never a
// descriptor path) and the system's reason, nothing is printed, and the
// earlier file stays with nothing beside it.
TEST_F(XlsxWriterTest, AFullDiskFailsTheWorkbookNamingItsFileAndLeavesTheEarlierOne) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;
  };
  const Case cases[] = {
      {"in memory", [](const fs::path& file) { testing::writeReferencePeaks(file); }},
      {"streamed",
       [](const fs::path& file) {
         StreamedWorkbook book(file, {"Data"}, core::notRecorded());
         std::uint64_t state = 7;
         for (std::uint32_t row = 0; row < 20000; ++row) {
           for (std::uint16_t column = 0; column < 20; ++column)
             book.sheet(0).setNumber(row, column, noisyNumber(state));
         }
         book.commit();
       }},
  };
  for (const Case& test : cases) {
    const fs::path file = folder_ / "peaks.xlsx";
    core::testing::writeFile(file, "an older export");
    std::string message;
    int reason = 0;
    ::testing::internal::CaptureStderr();
    {
      const base::testing::FileSizeLimit limit(4096);
      try {
        test.write(file);
      } catch (const fs::filesystem_error& error) {
        message = error.what();
        reason = error.code().value();
      }
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reason, EFBIG) << test.name << ": " << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << test.name << ": " << message;
    EXPECT_EQ(message.find("/proc/self/fd"), std::string::npos) << test.name << ": " << message;
    EXPECT_EQ(printed, "") << test.name;
    EXPECT_EQ(core::testing::readFile(file), "an older export") << test.name;
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"peaks.xlsx"}) << test.name;
  }
}

}  // namespace
}  // namespace velmora::workbook
