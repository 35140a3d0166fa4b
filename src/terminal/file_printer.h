// The first parallel printer as a file: every byte sent to it is appended
// to a file of the data folder (PRINTER.TXT), as UTF-8 text (the program prints PC
// text; form feeds and line ends stay the printer's controls). When the
// system has a print spooler (an `lp` on the PATH), what a print job added
// to the file is also handed to it when the job ends, so the pages come out
// on paper as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/fatal.h"

namespace velmora {

// The spooler's title of a job whose caller names none.
inline constexpr std::string_view kPrintJobTitle = "VELMORA";

class FilePrinter {
 public:
  // The file `file_name` of `folder`; `search_path` is where the spooler is
  // looked for, in the form of PATH.
  FilePrinter(std::string folder, std::string file_name, std::string search_path);

  // Appends the bytes and syncs them to the disk. PRINTER.TXT must be a
  // regular file of the folder (or not exist yet): a link, a FIFO or a
  // device of that name is never opened for writing. A failure ends the
  // program with the printer's message for it ("Device fault", "Out of
  // paper").
  void Send(std::string_view bytes);
  // Hands what was sent since the last job to the spooler, if there is one,
  // without waiting for it to print. The spooler's output goes nowhere; a
  // spooler that fails leaves the pages in the file alone. `title` is PC
  // text, as everything printed is.
  void EndJob(std::string_view title = kPrintJobTitle);

  std::string FilePath() const;

 private:
  std::string Folder_;
  std::string FileName_;
  std::string SearchPath_;
  std::string Job_;
};

// What the printer's bytes say, as UTF-8: each PC character as its glyph,
// but form feed, carriage return and line feed as themselves.
std::string PrinterText(std::string_view bytes);

// What of a job goes to the spooler: all of it but a form feed at its very
// end (with the line end after it), which would only feed out a blank sheet.
std::string_view SpooledPart(std::string_view job);

// The printer's message for a failed write of its file.
ErrorKind PrinterErrorKind(int errno_value);

// The spooler's full path: the first executable `lp` in the absolute
// folders of `search_path`. Relative entries ("." or empty) are passed
// over, so a file in the data folder can never stand in for the spooler.
std::optional<std::string> FindSpooler(std::string_view search_path);

}  // namespace velmora
