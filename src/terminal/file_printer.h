// The first parallel printer as a file: every byte sent to it is appended
// to a file of the data folder (PRINTER.TXT). When the system has a print spooler
// (an `lp` on the PATH), what a print job added to the file is also handed
// to it when the job ends, so the pages come out on paper as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/fatal.h"

namespace velmora {

class FilePrinter {
 public:
  // The file `file_name` of `folder`; `search_path` is where the spooler is
  // looked for, in the form of PATH.
  FilePrinter(std::string folder, std::string file_name, std::string search_path);

  // Appends the bytes and syncs them to the disk. A failure ends the program
  // with the printer's message for it ("Device fault", "Out of paper").
  void Send(std::string_view bytes);
  // Hands what was sent since the last job to the spooler, if there is one,
  // without waiting for it to print. The spooler's output goes nowhere; a
  // spooler that fails leaves the pages in the file alone.
  void EndJob();

  std::string FilePath() const;

 private:
  std::string Folder_;
  std::string FileName_;
  std::string SearchPath_;
  std::string Job_;
};

// The printer's message for a failed write of its file.
ErrorKind PrinterErrorKind(int errno_value);

// The spooler's full path: the first executable `lp` in the absolute
// folders of `search_path`. Relative entries ("." or empty) are passed
// over, so a file in the data folder can never stand in for the spooler.
std::optional<std::string> FindSpooler(std::string_view search_path);

}  // namespace velmora
