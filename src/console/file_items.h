// The text of a data file, item by item. A FileWriter builds the whole
// content in memory with the file's own column counter (line ends are CR LF,
// NextZone pads to the next 14-column zone); the store replaces the file
// with it in one step. A FileReader reads items back out of a file's whole
// content.
//
// The program writes CR LF line ends. A file with no CR in it at all, as a
// Unix editor leaves one, has LF line ends and is read by them; in a file
// of CR LF lines a lone LF stays what it always was, no line end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_items.h"

namespace velmora {

// How a print ends: with a line end, on the same line, or padded to the
// next print zone of this many columns.
enum class Ending { LineEnd, StayOnLine, NextZone };
inline constexpr int kZoneWidth = 14;

class FileWriter {
 public:
  void PrintText(std::string_view text, Ending ending);
  void PrintNumber(float value, Ending ending);
  const std::string& Bytes() const { return Bytes_; }

 private:
  void Finish(Ending ending);
  std::string Bytes_;
  std::size_t Column_ = 0;  // characters since the last line end
};

// A number item read without ending the program, for readers that check a
// file before they trust it.
struct FileNumber {
  float Value = 0;
  bool Clean = false;  // the item held one number and nothing else
};

class FileReader {
 public:
  // A DOS end-of-file mark (Ctrl-Z) at the very end is not content.
  explicit FileReader(std::string_view bytes);
  // The next item. At the end of the file before an item begins: FatalError
  // "Input past end of file". A number too large for single precision reads
  // as the largest single of its sign.
  float ReadNumber();
  std::string ReadText();
  // ReadNumber, but nothing at the end of the file.
  std::optional<FileNumber> NextNumber();
  // The last item took its line end with it (or the file ended there).
  bool LineEnded() const { return LineEnded_; }
  // Nothing but blanks, tabs and line ends is left to read.
  bool OnlyBlankLinesLeft() const;
  // The lines of the whole content by its line ends; a last line without
  // its line end counts, blank lines at the very end do not.
  std::size_t LineCount() const;

 private:
  bool SkipToItem();  // false at the end of the file
  void FinishItem();
  bool IsLineEnd(char c) const;
  std::string_view Bytes_;
  std::size_t Pos_ = 0;
  bool LineEnded_ = false;
  bool LfLines_ = false;  // no CR in the file: its line ends are LFs
};

}  // namespace velmora
