/*
 * Turns a list of planned renames into checked text and back, and makes and recognises the
 * temporary names used in it. IntentText and ParseIntent share CheckSum and Hex, so the END line
 * one writes is rebuilt by the other and compared whole. Parsing settles the END line before it
 * looks at the rename lines, and gives back either the renames or a problem with no renames beside
 * it.
 */
#include "store/save_intent.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include "store/file_names.h"

namespace velmora {
namespace {

constexpr std::string_view kHeader = "VELMORA SAVE 1";
constexpr std::string_view kEnd = "END ";
constexpr std::string_view kTemporaryPrefix = ".velmora-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;
// No save of the program changes more files than the roster and six records
// and the file of a name given up; far more than that is no intent of ours.
constexpr std::size_t kMostRenames = 64;

std::uint64_t CheckSum(std::string_view bytes) {
  std::uint64_t sum = 0xcbf29ce484222325ULL;
  // Taken as unsigned char, a byte above 127 is not sign-extended into the sum; the multiplication
  // wraps modulo 2^64.
  for (unsigned char c : bytes) {
    sum ^= c;
    sum *= 0x100000001b3ULL;
  }
  return sum;
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing NUL. Zeros pad the front, so 255 gives 00000000000000ff and the
  // length that IsOwnTemporaryName demands never varies.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Only the names this version makes: an intent never names anything else.
bool IsOwnTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kRandomDigits + kTemporarySuffix.size()) return false;
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view digits = name.substr(kTemporaryPrefix.size(), kRandomDigits);
  for (char c : digits)
    if (!IsHexDigit(c)) return false;
  return true;
}

// The views point into `text`, which must outlive them. A final line end opens no empty line:
// "a\nb\n" and "a\nb" both give two lines, and only the flag tells them apart.
std::vector<std::string_view> Lines(std::string_view text, bool& ends_with_line_end) {
  std::vector<std::string_view> lines;
  ends_with_line_end = text.empty() || text.back() == '\n';
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

ParsedIntent Damaged(std::string what) { return ParsedIntent{{}, std::move(what)}; }

}  // namespace

std::string IntentText(const std::vector<PlannedRename>& renames) {
  std::string text = std::string(kHeader) + "\n";
  for (const PlannedRename& r : renames) text += r.Temporary + " " + r.Target + "\n";
  return text + std::string(kEnd) + std::to_string(renames.size()) + " " + Hex(CheckSum(text)) + "\n";
}

ParsedIntent ParseIntent(std::string_view text) {
  bool ends_with_line_end = false;
  const std::vector<std::string_view> lines = Lines(text, ends_with_line_end);
  // The least is a header, one rename and the END line, so the text of an empty list is refused
  // too.
  if (lines.size() < 3 || lines.front() != kHeader) return Damaged("it does not begin as one");
  if (!ends_with_line_end) return Damaged("its last line is cut short");
  const std::string_view end = lines.back();
  const std::size_t renames = lines.size() - 2;
  // The sum covers everything up to and including the line end before END; the 1 taken off is the
  // END line's own line end. With four lines the count must read 2.
  const std::string expected_end =
      std::string(kEnd) + std::to_string(renames) + " " + Hex(CheckSum(text.substr(0, text.size() - end.size() - 1)));
  if (!end.starts_with(kEnd)) return Damaged("its END line is missing");
  if (end != expected_end) return Damaged("its END line does not match what stands above it");
  if (renames > kMostRenames) return Damaged("it names too many files");

  ParsedIntent intent;
  std::set<std::string_view> temporaries, targets;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // A temporary name has no blank, so the first one divides the line and the target keeps any
    // later ones. Without a blank the target is empty.
    const std::size_t blank = line.find(' ');
    const std::string_view temporary = line.substr(0, blank);
    const std::string_view target = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    const std::string where = "line " + std::to_string(i + 1);
    if (!IsOwnTemporaryName(temporary)) return Damaged(where + " names no temporary file of a save");
    if (!IsPlainFileName(target)) return Damaged(where + " names no file of the folder");
    // A temporary file is gone after its first rename, and a second rename to one target would
    // replace the first.
    if (!temporaries.insert(temporary).second || !targets.insert(target).second) {
      return Damaged(where + " names a file a second time");
    }
    intent.Renames.push_back({std::string(temporary), std::string(target)});
  }
  return intent;
}

std::string TemporaryName(unsigned long long random) {
  return std::string(kTemporaryPrefix) + Hex(random) + std::string(kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name) {
  // At least one character must stand between prefix and suffix, so 13 characters are too few.
  return name.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() && name.starts_with(kTemporaryPrefix) &&
         name.ends_with(kTemporarySuffix);
}

}  // namespace velmora
