/*
 * Keeps a note and the redo commands when a save fails uncommitted, then lets the error travel on
 * to end the program. LogCommand builds such a command line, passing the folder and the BBS name
 * through ShellWord so that spaces or quotes in them survive the shell.
 */
#include "screens/unsaved_work.h"

#include <algorithm>

#include "console/fatal.h"
#include "console/pc_charset.h"

namespace velmora {
namespace {

bool NeedsNoQuotes(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_./:,+-@%=").find(c) != std::string_view::npos;
}

}  // namespace

void SaveOrKeepUnsaved(UnsavedWork& unsaved, const DataFolder& folder, std::string_view not_done,
                       const std::vector<std::string>& commands, const std::function<void()>& save) {
  try {
    save();
  } catch (const ProgramEnd& end) {
    // Both conditions matter: a ProgramEnd for another reason is no failed save, and commands kept
    // for a committed change would log the same call twice.
    if (end.Reason == ProgramEnd::Why::Fatal && !folder.LastSaveCommitted()) {
      unsaved.Notes.push_back("velmora: " + std::string(not_done) + ": " + PcTextToUtf8(end.what()));
      unsaved.Commands.insert(unsaved.Commands.end(), commands.begin(), commands.end());
    }
    throw;
  }
}

std::string ShellWord(std::string_view utf8) {
  // An empty word goes on to become '', since a shell would drop a bare one and shift the
  // arguments after it.
  if (!utf8.empty() && std::all_of(utf8.begin(), utf8.end(), NeedsNoQuotes)) return std::string(utf8);
  std::string quoted = "'";
  for (char c : utf8) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string LogCommand(std::string_view folder, std::string_view utf8_name, int day, MinSec time, LogMode mode) {
  const std::string name = ShellWord(utf8_name);
  const std::string logged = MinSecText(time);
  std::string command = "velmora ";
  if (!folder.empty() && folder != ".") command += "-C " + ShellWord(folder) + " ";
  command += "log ";
  if (mode == LogMode::Add) command += "--add ";
  // A name or a time that begins with "-" would be taken for an option.
  if (name.front() == '-' || logged.front() == '-') command += "-- ";
  return command + name + " " + std::to_string(day) + " " + logged;
}

}  // namespace velmora
