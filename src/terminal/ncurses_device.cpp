// The terminal library sets the terminal up, keeps its modes and gives it
// back; the frames are painted here (FramePainter), in the terminal's own
// codes, in fewer bytes than the library sends for them. The library keeps
// a copy of each frame in its window all the same, which it draws again
// when the program goes on after a stop (SIGTSTP); whenever it draws, it
// clears the screen first, so its idea of what the terminal shows (curscr)
// never counts. The keyboard is read here from the terminal's bytes
// (KeyDecoder), so that Escape comes at once, Ctrl-C and Ctrl-S are keys,
// and a key wait is one blocking ppoll that also wakes for a resize or an
// ending signal.
//
// The ending signals and SIGWINCH are blocked except inside that ppoll: a
// handler only sets a flag, and the wait acts on it.
#include "terminal/ncurses_device.h"

#include <curses.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "console/fatal.h"
#include "console/retry.h"
#include "console/screen_print.h"
#include "terminal/cell_looks.h"
#include "terminal/frame_painter.h"
#include "terminal/input_wait.h"
#include "terminal/key_decoder.h"
#include "terminal/local_clock.h"
#include "terminal/screen_dump.h"
#include "terminal/signal_watch.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminfo_codes.h"
#include "terminal/write_all.h"

namespace velmora {
namespace {

// How long the rest of an escape sequence may take to follow its ESC; a
// lone ESC after this long is the Escape key.
constexpr int kEscapeWaitMs = 25;
constexpr int kMinRows = kTextRows;
constexpr int kMinColumns = kColumns;
constexpr char32_t kUnshowableGlyph = U'?';
// Stands in the record of what the window holds where that is not known:
// no cell of the model has this foreground.
constexpr Cell kNeverDrawn{0, {0xFF, 0}};
// ColourPairCount of the largest palette.
constexpr std::size_t kMostColourPairs = 16 * 8 + 8;

bool ShowsInOneColumn(char32_t glyph) { return wcwidth(static_cast<wchar_t>(glyph)) == 1; }

bool TooSmall() { return LINES < kMinRows || COLS < kMinColumns; }

bool HasString(const char* capability) {
  const char* value = tigetstr(capability);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

// The description says it takes RGB values (the "RGB" capability, which
// ncurses gives as a flag, a number or a string).
bool TakesRgbColours() {
  const char* rgb = tigetstr("RGB");
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || (rgb != nullptr && rgb != reinterpret_cast<char*>(-1));
}

std::string TerminalName() {
  const char* term = std::getenv("TERM");
  return term == nullptr ? "" : term;
}

// Whether the terminal database describes this type. Asked of the library
// before newterm, which keeps what it set up for a type it did not find.
bool TerminalTypeKnown(const std::string& name) {
  int found = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &found) != OK) return false;
  del_curterm(cur_term);
  return true;
}

// A terminal that takes no more is gone; there is nothing to show it on.
void WriteToTerminal(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }

// A frame goes out whole before a stop is taken: on going on, the library
// draws its copy of the screen again, from the top, and the rest of a frame
// cut short would land on it where the cursor then stands.
void SendFrame(std::string_view bytes) {
  sigset_t stop;
  sigset_t before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &before);
  WriteToTerminal(bytes);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

struct NcursesDevice::Impl {
  explicit Impl(FilePrinter p) : Printer(std::move(p)) {}

  SCREEN* TerminalScreen = nullptr;
  Palette ColourPalette = Palette::Mono;
  bool AlternateScreen = false;
  bool ShowsNotice = false;
  bool CursorHides = false;  // the terminal can hide its cursor
  std::optional<bool> CursorShown;  // not known until set
  bool Closed = false;
  int EndingSignal = 0;
  GlyphTable Glyphs{};
  GlyphCodes GlyphBytes{};
  TerminalCodes Codes;
  std::optional<FramePainter> Painter;  // once the palette is known
  Screen Model;
  // What the terminal shows, as model cells; kNeverDrawn where it is not
  // known, as at the start and after a resize.
  ScreenCells Drawn{};
  // What the library's window holds; kNeverDrawn where that is not the
  // model's (the notice).
  ScreenCells Window{};
  TerminalState Terminal;
  bool Started = false;  // the library's set-up of the terminal is out
  // The library's form of a cell, made once for each character with its
  // colours and kept: making it again for every cell of a full frame cost
  // more than the rest of the frame together. One entry per PC character,
  // and one per colours for the blank, which is drawn in many.
  struct ShownCell {
    velmora::Cell Cell;
    cchar_t Shown{};
    bool Made = false;
  };
  std::array<ShownCell, 256> ShownCells{};
  std::array<ShownCell, 17 * 8> ShownBlanks{};  // kTerminalForeground too
  // Colour pairs are set up when a cell first needs them: most of the 128
  // are never shown, and setting them all up was a good part of start-up.
  std::array<bool, kMostColourPairs> PairReady{};
  KeyDecoder Decoder;
  std::deque<Key> Held;  // keys received, not yet handed to the program
  FilePrinter Printer;
  SignalWatch Signals;

  void SetUpTerminal();
  void SetUpColours();
  int ReadyPair(Colours colours);
  void SetUpKeys();

  int VisibleRows() const { return std::min(kRows, LINES); }
  const cchar_t& Shown(const Cell& cell) {
    const std::size_t blank = std::min<std::size_t>(cell.Colours.Fg, kTerminalForeground) * 8 + (cell.Colours.Bg & 7);
    ShownCell& entry = cell.Char == ' ' ? ShownBlanks[blank] : ShownCells[cell.Char];
    return entry.Made && entry.Cell == cell ? entry.Shown : MakeShown(entry, cell);
  }
  const cchar_t& MakeShown(ShownCell& entry, const Cell& cell);
  void ClearScreen();
  void KeepInWindow(bool cleared);
  void LibraryDraws(int row, int col);
  void DrawModel();
  void ShowCursor(bool shown);
  void DrawNotice();
  void Redraw();
  void FollowResize();

  void TakeSignals();
  void Deliver(Device& device);
  bool ReadInput(Device& device);
};

void NcursesDevice::Impl::SetUpTerminal() {
  raw();  // Ctrl-C, Ctrl-S and Ctrl-Q come as keys
  noecho();
  nonl();  // Enter comes as CR
  typeahead(-1);  // a screen update is never cut short by keys waiting
  AlternateScreen = HasString("smcup");
  CursorHides = HasString("civis");
  Glyphs = MakeGlyphTable(ShowsInOneColumn, kUnshowableGlyph);
  GlyphBytes = MakeGlyphCodes(Glyphs);
  // After the modes above: they decide which one-byte moves the output
  // settings let through.
  Codes = ReadTerminalCodes(STDOUT_FILENO);
  ShowsNotice = TooSmall();
}

void NcursesDevice::Impl::SetUpColours() {
  if (NoColourWanted(std::getenv("NO_COLOR")) || !has_colors() || start_color() == ERR) return;
  ColourPalette = ChoosePalette(true, COLORS, COLOR_PAIRS, TakesRgbColours());
  if (ColourPalette == Palette::Mono) return;
  // The normal colours are the terminal's own, in the user's theme.
  use_default_colors();
}

int NcursesDevice::Impl::ReadyPair(Colours colours) {
  const int pair = ColourPairIndex(colours, ColourPalette);
  bool& ready = PairReady[static_cast<std::size_t>(pair)];
  if (pair != 0 && !ready) {
    TerminalPair shades = PairColours(pair, ColourPalette);
    init_extended_pair(pair, shades.Fg, shades.Bg);
  }
  ready = true;
  return pair;
}

void NcursesDevice::Impl::SetUpKeys() {
  for (const KeyCapability& capability : kKeyCapabilities) {
    if (HasString(capability.Name)) {
      Decoder.AddSequence(tigetstr(capability.Name), {InputEvent::Kind::Press, PcKeyFor(capability.Key)});
    }
  }
  if (HasString(kPrintKeyCapability)) {
    Decoder.AddSequence(tigetstr(kPrintKeyCapability), {InputEvent::Kind::ScreenPrint, {}});
  }
}

const cchar_t& NcursesDevice::Impl::MakeShown(ShownCell& entry, const Cell& cell) {
  const wchar_t text[2] = {static_cast<wchar_t>(Glyphs[cell.Char]), L'\0'};
  attr_t attributes = A_NORMAL;
  if (NeedsBold(cell.Colours, ColourPalette)) attributes |= A_BOLD;
  if (NeedsReverse(cell.Colours, ColourPalette)) attributes |= A_REVERSE;
  setcchar(&entry.Shown, text, attributes, static_cast<short>(ReadyPair(cell.Colours)), nullptr);
  entry.Cell = cell;
  entry.Made = true;
  return entry.Shown;
}

// The window emptied, and the terminal's screen cleared to the normal
// blanks when the library next draws it.
void NcursesDevice::Impl::ClearScreen() {
  werase(stdscr);
  clearok(curscr, TRUE);
  Window.fill(Cell{' ', {kLightGrey, kBlack}});
}

// The frame copied into the library's window, each stretch of cells that
// differ from what it holds in one call; its cursor where the terminal's
// stands, the top-left corner where that is not known.
void NcursesDevice::Impl::KeepInWindow(bool cleared) {
  if (cleared) {
    werase(stdscr);
    Window.fill(Cell{' ', {kLightGrey, kBlack}});
  }
  std::array<cchar_t, kColumns> shown;  // filled before it is read
  for (int row = 0; row < VisibleRows(); ++row) {
    const std::size_t start = static_cast<std::size_t>(row * kColumns);
    for (int col = 0; col < kColumns;) {
      if (Window[start + col] == Model.Cells[start + col]) {
        ++col;
        continue;
      }
      const int first = col;
      do {
        shown[static_cast<std::size_t>(col)] = Shown(Model.Cells[start + col]);
        Window[start + col] = Model.Cells[start + col];
        ++col;
      } while (col < kColumns && Window[start + col] != Model.Cells[start + col]);
      // Copied as they are, with no wrap: the bottom-right cell included.
      mvwadd_wchnstr(stdscr, row, first, &shown[static_cast<std::size_t>(first)], col - first);
    }
  }
  const CursorPlace& at = Terminal.Cursor;
  const bool known = at.Row != CursorPlace::kUnknown;
  wmove(stdscr, known ? at.Row : 0, known && at.Col != CursorPlace::kUnknown ? at.Col : 0);
  leaveok(stdscr, FALSE);
  wnoutrefresh(stdscr);
}

// The library draws its window itself, on a cleared screen, and leaves the
// cursor at (row, col) and the pen unknown to the painter.
void NcursesDevice::Impl::LibraryDraws(int row, int col) {
  clearok(curscr, TRUE);
  wmove(stdscr, row, col);
  leaveok(stdscr, FALSE);
  wnoutrefresh(stdscr);
  doupdate();
  Started = true;
  Terminal = {{row, col, false}, std::nullopt};
}

// Past the end of its row the cursor shows in column 80. A hidden cursor
// stays where the drawing left it: moving it would cost bytes for nothing
// seen.
void NcursesDevice::Impl::DrawModel() {
  const int rows = VisibleRows();
  // Hidden before the frame is drawn, shown once it stands, so that it is
  // never seen where it was.
  if (!Model.CursorShown) ShowCursor(false);
  if (!Started) {
    // The library's set-up of the terminal, and a clear.
    LibraryDraws(0, 0);
    std::fill(Drawn.begin(), Drawn.end(), Cell{' ', {kLightGrey, kBlack}});
  }
  const bool placed = Model.CursorShown || !CursorHides;
  std::optional<FramePainter::Painting> painting =
      Painter->Paint(Drawn, Model.Cells, rows, placed ? std::optional(Model.Cursor) : std::nullopt, Terminal);
  if (painting) {
    KeepInWindow(painting->Cleared);
    SendFrame(painting->Bytes);
  } else {
    // A cell the painter may not write (the bottom-right one, where that
    // scrolls the screen): the library draws the frame its own way.
    KeepInWindow(false);
    LibraryDraws(std::min(Model.Cursor.Row, rows) - 1, std::min(Model.Cursor.Col, kColumns) - 1);
  }
  std::copy(Model.Cells.begin(), Model.Cells.begin() + rows * kColumns, Drawn.begin());
  if (Model.CursorShown) ShowCursor(true);
}

void NcursesDevice::Impl::ShowCursor(bool shown) {
  if (CursorShown == shown) return;
  CursorShown = shown;
  curs_set(shown ? 1 : 0);
}

void NcursesDevice::Impl::DrawNotice() {
  const std::string notice[] = {
      "VELMORA needs a terminal of at least " + std::to_string(kMinColumns) + " columns and " +
          std::to_string(kMinRows) + " rows.",
      "This one has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows.",
      "Make it larger to go on.",
  };
  int row = 0;
  for (const std::string& line : notice) {
    if (row < LINES) mvwaddnstr(stdscr, row, 0, line.c_str(), COLS);
    ++row;
  }
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesDevice::Impl::Redraw() {
  if (ShowsNotice) {
    ClearScreen();
    DrawNotice();
    Started = true;
    Drawn.fill(kNeverDrawn);
    Window.fill(kNeverDrawn);
    Terminal = {{0, 0, false}, std::nullopt};
  } else {
    DrawModel();
  }
}

void NcursesDevice::Impl::FollowResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The library now takes the terminal to hold what it held before, cut or
  // padded with blanks to the new size; but a terminal keeps the cells a
  // narrowed row hid, moves rows into its history when it is lowered, and
  // fills new cells as it likes. What it shows is not known: the next frame
  // starts from a cleared screen and draws every cell.
  clearok(curscr, TRUE);
  Drawn.fill(kNeverDrawn);
  Window.fill(kNeverDrawn);
  Terminal.Cursor = {};
  Painter->SetSize(LINES, COLS);
  ShowsNotice = TooSmall();
  Redraw();
}

void NcursesDevice::Impl::TakeSignals() {
  if (Signals.EndingSignal() != 0) {
    EndingSignal = Signals.EndingSignal();
    throw ProgramEnd(ProgramEnd::Why::Terminated, "");
  }
  if (Signals.TakeResize()) FollowResize();
}

void NcursesDevice::Impl::Deliver(Device& device) {
  for (InputEvent& event : Decoder.TakeEvents()) {
    switch (event.Type) {
      case InputEvent::Kind::Press: Held.push_back(std::move(event.Key)); break;
      case InputEvent::Kind::ScreenPrint: device.PrinterSend(ScreenPrintBytes(Model)); break;
      case InputEvent::Kind::Refused: device.Beep(); break;
    }
  }
}

bool NcursesDevice::Impl::ReadInput(Device& device) {
  char bytes[4096];
  ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;  // hung up
  Decoder.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  Deliver(device);
  return true;
}

std::unique_ptr<NcursesDevice> NcursesDevice::Open(FilePrinter Printer, std::string& error) {
  // Only the character type: the C library's numbers keep "." as the point.
  std::setlocale(LC_CTYPE, "");
  auto impl = std::make_unique<Impl>(std::move(Printer));
  // Before the terminal library starts, so that it leaves these signals to us.
  impl->Signals.Start();
  // A terminal that says it takes direct colour is described as one that
  // does, where the terminal database has such a description of it.
  const std::string direct =
      DirectColourOffered(std::getenv("COLORTERM")) ? DirectVariant(TerminalName()) : std::string();
  if (!direct.empty() && TerminalTypeKnown(direct)) impl->TerminalScreen = newterm(direct.c_str(), stdout, stdin);
  if (impl->TerminalScreen == nullptr) impl->TerminalScreen = newterm(nullptr, stdout, stdin);
  if (impl->TerminalScreen == nullptr) {
    impl->Signals.Restore();
    error = TerminalName().empty() ? "the terminal type is not set (TERM)"
                                   : "cannot use the terminal type '" + TerminalName() + "'";
    return nullptr;
  }
  set_term(impl->TerminalScreen);
  // A terminal that cannot move its cursor cannot show a screen: refused
  // as a terminal type the library does not know is.
  if (!HasString("cup")) {
    endwin();
    delscreen(impl->TerminalScreen);
    impl->Signals.Restore();
    error = "cannot use the terminal type '" + TerminalName() + "': it cannot move the cursor";
    return nullptr;
  }
  impl->SetUpTerminal();
  impl->SetUpColours();
  impl->SetUpKeys();
  impl->Painter.emplace(impl->Codes, impl->ColourPalette, impl->GlyphBytes);
  impl->Painter->SetSize(LINES, COLS);
  impl->Window.fill(Cell{' ', {kLightGrey, kBlack}});
  // The first frame goes out with the program's first Show: a frame of the
  // blank model before it would cost a whole screen update for nothing.
  impl->Drawn.fill(kNeverDrawn);
  if (impl->ShowsNotice) impl->Redraw();
  return std::unique_ptr<NcursesDevice>(new NcursesDevice(std::move(impl)));
}

NcursesDevice::NcursesDevice(std::unique_ptr<Impl> impl) : Impl_(std::move(impl)) {}

NcursesDevice::~NcursesDevice() { Close(); }

void NcursesDevice::Close() {
  Impl& d = *Impl_;
  if (d.Closed) return;
  d.Closed = true;
  int rows = d.VisibleRows();
  const bool keep_in_place =
      KeepsLastScreen(d.AlternateScreen, std::getenv("STY"), std::getenv("TMUX")) && !d.ShowsNotice;
  endwin();
  if (keep_in_place) {
    // The terminal has no second screen: the last screen is still there,
    // and the prompt goes on the row after its last used one.
    WriteToTerminal(Padded(tiparm(tigetstr("cup"), LastUsedRow(d.Model, rows), 0)));
  } else {
    WriteToTerminal(ScreenDump(d.Model, rows, d.Glyphs));
  }
  delscreen(d.TerminalScreen);
  // Before the signals are let through again: one still pending (a hang-up
  // that came with the end of input) ends the process there.
  d.Printer.EndJob();
  d.Signals.Restore();
}

int NcursesDevice::EndingSignal() const { return Impl_->EndingSignal; }

void NcursesDevice::Show(const Screen& screen) {
  Impl& d = *Impl_;
  if (d.Closed) return;
  d.Model = screen;
  if (!d.ShowsNotice) d.DrawModel();
}

bool NcursesDevice::ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) {
  Impl& d = *Impl_;
  if (d.Closed) throw ProgramEnd(ProgramEnd::Why::Terminated, "");
  const std::size_t before = buffer.size();
  bool looked = false;
  for (;;) {
    d.TakeSignals();
    if (!d.ShowsNotice) {
      buffer.insert(buffer.end(), d.Held.begin(), d.Held.end());
      d.Held.clear();
    }
    if (buffer.size() > before) return true;
    int timeout = -1;
    if (d.Decoder.HasPartial()) {
      timeout = kEscapeWaitMs;
    } else if (until_ms) {
      std::int64_t left = *until_ms - NowMs();
      if (left <= 0 && looked) return false;
      timeout = static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
    }
    looked = true;
    const WaitOutcome waited = WaitForInput(STDIN_FILENO, timeout, d.Signals.WaitMask());
    if (waited == WaitOutcome::Input && !d.ReadInput(*this)) {
      throw ProgramEnd(ProgramEnd::Why::Terminated, "");  // the terminal hung up
    }
    if (waited == WaitOutcome::TimedOut && d.Decoder.HasPartial()) {
      d.Decoder.Flush();
      d.Deliver(*this);
    }
  }
}

std::int64_t NcursesDevice::NowMs() { return MonotonicMs(); }

CalendarDate NcursesDevice::Today() { return LocalDate(); }

void NcursesDevice::Beep() {
  if (!Impl_->Closed) beep();
}

void NcursesDevice::PrinterSend(std::string_view bytes) { Impl_->Printer.Send(bytes); }

void NcursesDevice::PrinterEndJob(std::string_view title) { Impl_->Printer.EndJob(title); }

}  // namespace velmora
