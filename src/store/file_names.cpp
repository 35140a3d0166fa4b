#include "store/file_names.h"

#include "terminal/file_printer.h"
#include "model/roster.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool HasControl(std::string_view name) {
  for (char c : name) {
    if (IsControl(c)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> BbsNameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == EMPTY_SLOT) return "is the empty-slot mark \"0\"";
  if (name.find('/') != std::string_view::npos) return "contains a \"/\"";
  if (name.front() == '.') return "begins with \".\"";
  if (HasControl(name)) return "contains a control character";
  // The roster file could not give such a name back as it was written, and
  // the BBS would lose its record file at the next start.
  if (name.find_first_of(",\"") != std::string_view::npos) return "contains a comma or a double quote";
  if (name.front() == ' ' || name.back() == ' ') return "begins or ends with a blank";
  if (name.size() > kMaxFileNameBytes) return "is longer than 255 characters";
  if (ReservedName(name)) return "is the name of one of the program's own files";
  return std::nullopt;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         !HasControl(name) && name.size() <= kMaxFileNameBytes;
}

bool ReservedName(std::string_view name) { return name == kRosterFileName || name == kPrinterFileName; }

std::string ShownName(std::string_view name, std::size_t width) {
  const std::string_view dots = "...";
  std::string shown(name.size() > width && width > dots.size() ? name.substr(0, width - dots.size()) : name);
  for (char& c : shown) {
    if (IsControl(c)) c = '?';
  }
  if (shown.size() < name.size()) shown += dots;
  return shown;
}

}  // namespace velmora
