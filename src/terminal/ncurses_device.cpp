// The terminal library sets the terminal up, keeps its modes (the cursor
// shown or hidden among them) and gives it back; the frames are painted
// here (FramePainter), in the terminal's own codes, in fewer bytes than the
// library sends for them. The library itself draws only the notice that the
// terminal is too small, and a cleared screen: its window never holds a
// frame, so what it takes the screen to hold never counts, and after each
// clear of its own the painter paints the whole frame. A stop (SIGTSTP) is
// taken at a key wait as the library would take it: the terminal given
// back, set up again on going on, and the screen painted whole. The
// keyboard is read here from the terminal's bytes (KeyDecoder), so that
// Escape comes at once, Ctrl-C and Ctrl-S are keys, and a key wait is one
// blocking ppoll that also wakes for a resize or a signal.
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
  TerminalState Terminal;
  bool Started = false;  // the library's set-up of the terminal is out
  KeyDecoder Decoder;
  std::deque<Key> Held;  // keys received, not yet handed to the program
  FilePrinter Printer;
  SignalWatch Signals;

  void SetUpTerminal();
  void SetUpColours();
  void SetUpKeys();

  int VisibleRows() const { return std::min(kRows, LINES); }
  void ClearScreen();
  void StartLibrary();
  void DrawModel();
  void ShowCursor(bool shown);
  void DrawNotice();
  void Redraw();
  void FollowResize();
  void Stop();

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

// The painter sets colours with the ANSI codes alone (setaf, setab): a
// terminal with only the older ones, which number the colours otherwise,
// shows none. The library is not asked to set colours up: it draws none.
void NcursesDevice::Impl::SetUpColours() {
  if (NoColourWanted(std::getenv("NO_COLOR")) || !has_colors() || !HasString("setaf") || !HasString("setab")) {
    return;
  }
  ColourPalette = ChoosePalette(true, tigetnum("colors"), tigetnum("pairs"), TakesRgbColours());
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

// The window emptied, and the terminal's screen cleared to the normal
// blanks when the library next draws it.
void NcursesDevice::Impl::ClearScreen() {
  werase(stdscr);
  clearok(curscr, TRUE);
}

// The library's set-up of the terminal goes out with its first update. Its
// window holds nothing, and the painter clears the screen itself: the
// library is let take the screen to be as empty as its window, with no row
// to compare and the cursor where it is, so that the update sends the
// set-up alone.
void NcursesDevice::Impl::StartLibrary() {
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  untouchwin(newscr);
  leaveok(newscr, TRUE);
  doupdate();
  Started = true;
  Terminal = {};
}

// Past the end of its row the cursor shows in column 80. A hidden cursor
// stays where the drawing left it: moving it would cost bytes for nothing
// seen.
void NcursesDevice::Impl::DrawModel() {
  // Hidden before the frame is drawn, shown once it stands, so that it is
  // never seen where it was.
  if (!Model.CursorShown) ShowCursor(false);
  if (!Started) StartLibrary();
  const int rows = VisibleRows();
  const bool placed = Model.CursorShown || !CursorHides;
  const FramePainter::Painting painting =
      Painter->Paint(Drawn, Model.Cells, rows, placed ? std::optional(Model.Cursor) : std::nullopt, Terminal);
  WriteToTerminal(painting.Bytes);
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
    Terminal = {};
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
  Terminal.Cursor = {};
  Painter->SetSize(LINES, COLS);
  ShowsNotice = TooSmall();
  Redraw();
}

// As the library takes a stop itself: the program's modes kept and the
// shell's given back; on going on, the shell's as they are then kept for
// the end, the program's taken again, and the screen painted whole.
void NcursesDevice::Impl::Stop() {
  def_prog_mode();
  endwin();
  Signals.StopProcess();
  def_shell_mode();
  ClearScreen();
  wnoutrefresh(stdscr);
  doupdate();
  Terminal = {};
  // A resize while stopped sent its signal to the shell, not here: the
  // size is read again, as after a resize.
  FollowResize();
}

void NcursesDevice::Impl::TakeSignals() {
  if (Signals.EndingSignal() != 0) {
    EndingSignal = Signals.EndingSignal();
    throw ProgramEnd(ProgramEnd::Why::Terminated, "");
  }
  if (Signals.TakeStop()) Stop();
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
    // and the prompt goes on the row after its last used one; below the
    // bottom row, the screen scrolls up one for it.
    const int next_row = LastUsedRow(d.Model, rows);
    WriteToTerminal(next_row < LINES ? d.Codes.Address(next_row, 0) : d.Codes.Address(LINES - 1, 0) + "\r\n");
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
