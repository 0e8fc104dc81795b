// Exported functions for pathname texts and dates. They need no open file.
#include <algorithm>
#include <array>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/include/heclib60.h"
#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/export_support.h"
#include "platform/hecdss/src/pathname_rules.h"
#include "platform/hecdss/src/text_fields.h"

using namespace velmora::hecdss;
namespace base = velmora::base;

namespace {

// An item starts at a letter A to F in either case, followed by "=", that is at the start of the
// line or comes after a comma or a blank.
bool isItemStart(std::string_view line, size_t p) {
  if (p + 1 >= line.size() || line[p + 1] != '=') return false;
  const char c = line[p];
  if (!((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  return p == 0 || line[p - 1] == ',' || line[p - 1] == ' ';
}

}  // namespace

extern "C" {

void ZCHKPN_(const char* path, int32_t path_len, int32_t* npath, int32_t* istat) {
  if (istat == nullptr) return;
  if (npath == nullptr || unreadable(path, path_len)) {
    *istat = kStatusStorage;
    return;
  }
  std::string_view text = argumentText(path, path_len);
  // npath limits how much of the text is checked; a negative npath leaves nothing to check.
  text = text.substr(0, static_cast<size_t>(std::max<int32_t>(0, *npath)));
  *istat = pathnameCheckCode(base::trimmedEnd(text));
}

void ZUPATH_(const char* path, int32_t path_len, int32_t* ibeg, int32_t* iend, int32_t* ilen, int32_t* istat) {
  if (istat == nullptr) return;
  if (ibeg == nullptr || iend == nullptr || ilen == nullptr || unreadable(path, path_len)) {
    *istat = kStatusStorage;
    return;
  }
  const std::string_view text = base::trimmedEnd(argumentText(path, path_len));
  const int code = pathnameCheckCode(text);
  // All six entries are zeroed even when the check fails, so the caller never sees stale
  // positions.
  std::fill(ibeg, ibeg + 6, 0);
  std::fill(iend, iend + 6, 0);
  std::fill(ilen, ilen + 6, 0);
  *istat = code;
  if (code != 0) return;
  // Positions are 1-based. For "/AB//C/D/E/F/", part A gets ibeg 2, iend 3 and ilen 2, and the
  // empty part B gets ibeg 5, iend 4 and ilen 0.
  int32_t position = 2;  // 1-based position just after the leading "/"
  const auto parts = splitParts(text);
  for (size_t k = 0; k < 6; ++k) {
    const auto length = static_cast<int32_t>(parts[k].size());
    ibeg[k] = position;
    iend[k] = position + length - 1;
    ilen[k] = length;
    position += length + 1;
  }
}

void ZGPNP_(const char* line, int32_t line_len, char* a, int32_t a_len, char* b, int32_t b_len, char* c, int32_t c_len,
            char* d, int32_t d_len, char* e, int32_t e_len, char* f, int32_t f_len, int32_t* lengths) {
  if (lengths == nullptr) return;
  // A part that never appears in the line keeps length -1. -10 in lengths[0] marks an unreadable
  // line or one whose first non-blank text is not an item start.
  std::fill(lengths, lengths + 6, -1);
  if (unreadable(line, line_len)) {
    lengths[0] = -10;
    return;
  }
  std::string_view text = argumentText(line, line_len);
  text = base::trimmedStart(text);
  if (text.empty() || !isItemStart(text, 0)) {
    lengths[0] = -10;
    return;
  }
  const std::array<std::pair<char*, int32_t>, 6> fields = {std::pair{a, a_len}, {b, b_len}, {c, c_len},
                                                           {d, d_len},          {e, e_len}, {f, f_len}};
  size_t start = 0;
  while (start < text.size()) {
    size_t next = start + 2;
    while (next < text.size() && !isItemStart(text, next)) ++next;
    // Clearing bit 0x20 turns a-f into A-F, and isItemStart admits only those letters, so letter -
    // 'A' is always in 0..5.
    const char letter = static_cast<char>(text[start] & ~0x20);  // upper case
    std::string_view value = text.substr(start + 2, next - start - 2);
    // A value may be followed by a comma before the next part's letter.
    value = base::trimmedEnd(base::trimmedStart(value), " ,");
    const auto& [field, width] = fields[static_cast<size_t>(letter - 'A')];
    value = value.substr(0, static_cast<size_t>(std::max<int32_t>(0, width)));
    writeField(field, width, value);
    // A letter given twice is written twice, and the later value wins.
    lengths[letter - 'A'] = static_cast<int32_t>(value.size());
    start = next;
  }
}

void DATJUL_(const char* date, int32_t date_len, int32_t* julian, int32_t* ierr) {
  if (ierr == nullptr) return;
  // ierr is 1 for a null output, unreadable text or an unparsable date; julian is written only on
  // success.
  if (julian == nullptr || unreadable(date, date_len)) {
    *ierr = 1;
    return;
  }
  const auto day = parseDateText(argumentText(date, date_len));
  if (!day) {
    *ierr = 1;
    return;
  }
  *julian = *day;
  *ierr = 0;
}

void JULDAT_(int32_t* julian, int32_t* style, char* date, int32_t date_len, int32_t* nchars) {
  if (nchars == nullptr) return;
  *nchars = 0;
  writeField(date, date_len, "");
  // Only style 8 is handled; any other style leaves the field blank and nchars 0.
  if (julian == nullptr || style == nullptr || *style != 8) return;
  const std::string text = dateText(*julian);
  writeField(date, date_len, text);
  *nchars = static_cast<int32_t>(std::min<size_t>(text.size(), static_cast<size_t>(std::max<int32_t>(0, date_len))));
}

void DATCLL_(int32_t* jul_in, int32_t* min_in, int32_t* jul_out, int32_t* min_out) {
  if (jul_in == nullptr || min_in == nullptr || jul_out == nullptr || min_out == nullptr) return;
  // Normalises the minutes into 0..1439 and carries whole days: day 100 with minute -30 gives day
  // 99 and minute 1410, and minute 1500 gives day 101 and minute 60.
  const int64_t days = floorDiv(*min_in, 1440);
  *jul_out = static_cast<int32_t>(*jul_in + days);
  *min_out = static_cast<int32_t>(*min_in - 1440 * days);
}

}  // extern "C"
