/*
 * Screens the names that may be opened in the data folder and derives a record file's name from
 * the BBS name, as UTF-8 or as raw PC bytes.
 */
#include "store/file_names.h"

#include <algorithm>

#include "console/pc_charset.h"
#include "model/bbs_name.h"

namespace velmora {
namespace {

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Char next = DecodeUtf8(bytes);
    if (next.Outcome != Utf8Char::Status::Complete) return false;
    bytes.remove_prefix(next.Length);
  }
  return true;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), IsControlByte) && name.size() <= kMaxFileNameBytes;
}

std::string RecordFileName(std::string_view bbs_name) { return PcTextToUtf8(bbs_name); }

std::optional<std::string> PcRecordFileName(std::string_view bbs_name) {
  // "CAF\x90" gets a second name: its UTF-8 form differs, and \x90 cannot follow F in valid UTF-8.
  if (RecordFileName(bbs_name) == bbs_name || IsUtf8(bbs_name)) return std::nullopt;
  return std::string(bbs_name);
}

}  // namespace velmora
