/*
 * Paints frames with FramePainter, feeds the bytes to an emulated terminal and compares the cells
 * it shows with the frame. PaintFramesOn takes seeded random screens from FrameMaker and keeps one
 * painter, one terminal and one TerminalState through a run, so each frame is painted over what
 * the last one left. The tests on FramePainterOnTmux look at the bytes themselves instead. In
 * both, the state handed to Paint carries cursor and pen from one call to the next, so the order
 * of calls matters.
 */
#include "terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "console/pc_charset.h"
#include "emulated_terminal.h"
#include "terminal_codes_for_tests.h"

namespace velmora {
namespace {

using testing::EmulatedTerminal;

// The foreground 0xFF is one no screen built here uses, so no cell of a frame equals this one.
constexpr Cell kUnknown{0, {0xFF, 0}};
constexpr Colours kNormal{kLightGrey, kBlack};

GlyphCodes Utf8Glyphs() {
  GlyphCodes codes{};
  // An int, since a std::uint8_t would go from 255 back to 0 and never reach 256.
  for (int pc = 0; pc < 256; ++pc) {
    std::string bytes;
    AppendUtf8(bytes, PcCharToUnicode(static_cast<std::uint8_t>(pc)));
    GlyphCode& code = codes[static_cast<std::size_t>(pc)];
    std::copy(bytes.begin(), bytes.end(), code.Bytes.begin());
    code.Size = static_cast<std::uint8_t>(bytes.size());
  }
  return codes;
}
const GlyphCodes kGlyphs = Utf8Glyphs();

ScreenCells Filled(Colours colours) {
  ScreenCells cells;
  cells.fill(Cell{' ', colours});
  return cells;
}

// Rows and columns count from 1, the array from 0: row 8, column 35 is index 7 * 80 + 34 = 594.
// The text must end by column 80, or it runs on into the next row.
void Put(ScreenCells& cells, int row, int col, std::string_view text, Colours colours = kNormal) {
  for (char c : text) {
    cells[static_cast<std::size_t>((row - 1) * kColumns + col++ - 1)] = {static_cast<std::uint8_t>(c), colours};
  }
}

// The title as it stands: a brown field with bands and a red box.
ScreenCells Title() {
  ScreenCells cells = Filled({kGreen, kBrown});
  Put(cells, 4, 1, std::string(80, '-'), {kGreen, kBrown});
  Put(cells, 5, 1, std::string(80, '%'), {kGreen, kRed});
  Put(cells, 9, 31, " Budget Your BBS ", {kYellow, kRed});
  return cells;
}

// Three texts of 54 characters in all on normal blanks, so after a full Title a clear costs far
// less than painting the blanks.
ScreenCells Menu() {
  ScreenCells cells = Filled(kNormal);
  Put(cells, 8, 35, "Main Menu");
  Put(cells, 10, 24, "1) Set-up BBS/Instructions");
  Put(cells, 18, 24, "Select option (1-7)");
  return cells;
}

// For failure messages: a pen of foreground 3 and background 0 in bold reads "3/0 bold".
std::string Described(const Pen& pen) {
  return std::to_string(pen.Fg) + "/" + std::to_string(pen.Bg) + (pen.Bold ? " bold" : "") + (pen.Reverse ? " reverse" : "");
}

// Whether the terminal shows every cell of rows 1 to `rows` of `frame`: its
// character, and the colours as the palette gives them (a blank's
// background alone). The first cell that differs is told.
void ExpectShows(EmulatedTerminal& terminal, const ScreenCells& frame, int rows, Palette palette,
                 const std::string& context) {
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Cell& cell = frame[static_cast<std::size_t>(row * kColumns + col)];
      const testing::EmulatedCell& shown = terminal.At(row, col);
      const Pen wanted = PenFor(cell.Colours, palette);
      const bool blank = IsBlankCell(cell);
      const char32_t glyph = blank ? U' ' : PcCharToUnicode(cell.Char);
      // A blank shows no foreground, so that may differ. Reverse still counts, because it swaps
      // the two colours and so changes what a blank looks like.
      const bool same = shown.Char == glyph && (blank ? shown.Shown.Bg == wanted.Bg && shown.Shown.Reverse == wanted.Reverse
                                                      : shown.Shown == wanted);
      if (!same) {
        ADD_FAILURE() << context << ": row " << row + 1 << " column " << col + 1 << " shows U+" << std::hex
                      << static_cast<int>(shown.Char) << " in " << Described(shown.Shown) << ", not U+" << std::hex
                      << static_cast<int>(glyph) << " in " << Described(wanted);
        // One misplaced write can put a whole screen out, so the first difference is enough.
        return;
      }
    }
  }
}

// Screens of the kinds the program shows, and small changes of them.
class FrameMaker {
 public:
  // With the same standard library, a seed gives the same run of screens again, so the seed named
  // in a failure is enough to repeat it.
  explicit FrameMaker(unsigned seed) : Random_(seed) {}

  // Both ends are included: Number(0, 3) == 0 comes about one time in four. Each call advances
  // Random_, so adding or moving one changes every later choice.
  int Number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(Random_); }

  Colours SomeColours() {
    constexpr Colours kChoices[] = {kNormal, {kYellow, kBlack}, {kGreen, kBrown}, {kYellow, kRed},
                                    {kGreen, kRed}, {15, 1}, {8, 0}, {0, 7}, {12, 3}};
    // The 8 is the last index of kChoices and has to grow with it.
    return kChoices[Number(0, 8)];
  }

  std::uint8_t SomeChar() {
    constexpr std::string_view kChars = "AZaz09-%:.,()?  \xB0\xC4\xDB\x82\x00\xFF";
    return static_cast<std::uint8_t>(kChars[static_cast<std::size_t>(Number(0, kChars.size() - 1))]);
  }

  // About one screen in four starts as the Title. Of the others one in five is filled with
  // SomeColours, the rest with kNormal, and up to 20 changes go on top.
  ScreenCells NewScreen() {
    ScreenCells cells = Number(0, 3) == 0 ? Title() : Filled(Number(0, 4) == 0 ? SomeColours() : kNormal);
    for (int k = Number(0, 20); k > 0; --k) Change(cells);
    // Change stays within kTextRows, so row 25 gets its text only here. From column 60 at the
    // latest, the six characters end by column 65.
    if (Number(0, 3) == 0) Put(cells, 25, Number(1, 60), "row 25", SomeColours());
    return cells;
  }

  // A stretch of text, or of blanks, in some colours; a row's end blanked.
  void Change(ScreenCells& cells) {
    const int row = Number(1, kTextRows);
    const int col = Number(1, kColumns);
    // No more than is left of the row, so Put stays inside it: one cell at column 80.
    const int length = Number(1, kColumns - col + 1);
    const Colours colours = SomeColours();
    switch (Number(0, 3)) {
      case 0:
        for (int c = col; c < col + length; ++c) Put(cells, row, c, std::string(1, static_cast<char>(SomeChar())), colours);
        break;
      case 1: Put(cells, row, col, std::string(static_cast<std::size_t>(length), ' '), colours); break;
      // Takes Put's default kNormal, not the colours just drawn, and runs to the row's end: from
      // column 70 that is 11 cells.
      case 2: Put(cells, row, col, std::string(static_cast<std::size_t>(kColumns - col + 1), ' ')); break;
      default: Put(cells, row, col, std::string(1, static_cast<char>(SomeChar())), colours); break;
    }
  }

  std::optional<Pos> SomeCursor() {
    if (Number(0, 2) == 0) return std::nullopt;
    return Pos{Number(1, kRows), Number(1, kPendingWrapColumn)};
  }

 private:
  std::mt19937 Random_;
};

// The codes serve twice: the painter writes with them, and their AutoMargin and LateWrap tell the
// emulator how to act at the end of a row.
struct Kind {
  const char* Name;
  TerminalCodes Codes;
  Palette Colours;
  int Lines;
  int Columns;
};

// Frame after frame on one terminal, each painted over what the one before
// left and checked cell by cell.
void PaintFramesOn(const Kind& kind, unsigned seed) {
  FramePainter painter(kind.Codes, kind.Colours, kGlyphs);
  painter.SetSize(kind.Lines, kind.Columns);
  EmulatedTerminal terminal(kind.Lines, kind.Columns, kind.Codes.AutoMargin, kind.Codes.LateWrap);
  FrameMaker maker(seed);
  TerminalState state;
  ScreenCells shown;
  // Nothing is known of the terminal at first, so the first frame has to account for every cell it
  // paints.
  shown.fill(kUnknown);
  ScreenCells frame = maker.NewScreen();
  // On the terminal of 30 lines only the first 25 are painted and checked, on one of 24 lines only
  // 24.
  const int rows = std::min(kRows, kind.Lines);
  for (int n = 0; n < 40; ++n) {
    const std::string context = std::string(kind.Name) + ", seed " + std::to_string(seed) + ", frame " + std::to_string(n);
    const std::optional<Pos> cursor = maker.SomeCursor();
    const FramePainter::Painting painting = painter.Paint(shown, frame, rows, cursor, state);
    terminal.Feed(painting.Bytes);
    ExpectShows(terminal, frame, rows, kind.Colours, context);
    EXPECT_EQ(terminal.Current, Pen{}) << context << ": the pen is the terminal's own";
    EXPECT_EQ(terminal.Scrolls, 0) << context;
    if (cursor) {
      // The wanted cursor counts from 1 and may lie past the edge, the emulator counts from 0: row
      // 25 on a terminal of 24 rows gives min(25, 24) - 1 = 23.
      EXPECT_EQ(terminal.Row, std::min(cursor->Row, rows) - 1) << context;
      EXPECT_EQ(terminal.Col, std::min(cursor->Col, kColumns) - 1) << context;
    }
    // The painter may mark a coordinate as not known, but one it does claim has to be right, as
    // the next frame's moves start from it.
    if (state.Cursor.Row != CursorPlace::kUnknown) {
      EXPECT_EQ(state.Cursor.Row, terminal.Row) << context;
    }
    if (state.Cursor.Col != CursorPlace::kUnknown) {
      EXPECT_EQ(state.Cursor.Col, terminal.Col) << context;
    }
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << context << ": the bytes were " << ::testing::PrintToString(painting.Bytes);
      return;
    }
    // Only painted rows count as shown. On 24 lines, row 25 stays kUnknown for the whole run.
    std::copy(frame.begin(), frame.begin() + rows * kColumns, shown.begin());
    // About one time in three a whole new screen follows, otherwise one to four changes of the
    // same frame, so both large and small differences are painted.
    if (maker.Number(0, 2) == 0) {
      frame = maker.NewScreen();
    } else {
      for (int k = maker.Number(1, 4); k > 0; --k) maker.Change(frame);
    }
  }
}

TEST(FramePainter, EveryCellShowsOnEveryKindOfTerminal) {
  const Kind kinds[] = {
      {"tmux, 256 colours", testing::TmuxCodes(), Palette::Cube256, 25, 80},
      {"tmux, 16 colours, 24 rows", testing::TmuxCodes(), Palette::Sixteen, 24, 80},
      {"tmux, direct colour, wider and taller", testing::DirectCodes(), Palette::Direct, 30, 100},
      {"ANSI, 8 colours, wraps at once", testing::AnsiCodes(), Palette::Eight, 25, 80},
      {"ANSI, 8 colours, wraps at once, 24 rows", testing::AnsiCodes(), Palette::Eight, 24, 80},
      {"vt100, no colours", testing::Vt100Codes(), Palette::Mono, 24, 80},
      {"a cursor address and nothing else", testing::AddressOnlyCodes(), Palette::Mono, 25, 80},
  };
  for (const Kind& kind : kinds) {
    // Seven kinds, six seeds and 40 frames make 1,680 paintings when none fails.
    for (unsigned seed = 1; seed <= 6; ++seed) PaintFramesOn(kind, seed);
  }
}

class FramePainterOnTmux : public ::testing::Test {
 protected:
  FramePainterOnTmux() { Painter.SetSize(25, 80); }

  std::string Paint(const ScreenCells& shown, const ScreenCells& frame, std::optional<Pos> cursor = std::nullopt) {
    FramePainter::Painting painting = Painter.Paint(shown, frame, kRows, cursor, State);
    Cleared = painting.Cleared;
    return painting.Bytes;
  }

  // Has to stand before Painter: members are initialised in the order they are declared, and
  // Painter is built from Codes.
  TerminalCodes Codes = testing::TmuxCodes();
  FramePainter Painter{Codes, Palette::Cube256, kGlyphs};
  // The cursor here counts from 0, unlike the Pos given to Paint: {17, 44} is row 18, column 45.
  TerminalState State{{0, 0, false}, Pen{}};
  bool Cleared = false;
};

TEST_F(FramePainterOnTmux, AKeyLetterIsOneChangeOfColourAndOneReset) {
  ScreenCells shown = Filled(kNormal);
  ScreenCells frame = shown;
  Put(frame, 15, 8, "Redo, CaNcel, Continue? (R,N, or C)");
  constexpr Colours kKey{kYellow, kBlack};
  Put(frame, 15, 8, "R", kKey);
  Put(frame, 15, 16, "N", kKey);
  Put(frame, 15, 22, "C", kKey);
  State.Cursor = {12, 40, false};
  const std::string bytes = Paint(shown, frame);
  // Normal text uses the terminal's own pen, so a bare reset after each key letter brings it back
  // without naming a colour.
  EXPECT_NE(bytes.find("\x1b[38;5;227mR\x1b[medo, Ca\x1b[38;5;227mN\x1b[mcel, \x1b[38;5;227mC\x1b[montinue?"),
            std::string::npos)
      << bytes;
  // From row 12, column 40 to row 14, column 7, counted from 0: the return gives column 0, two
  // line feeds row 14, the tab column 8 and the backspace column 7.
  EXPECT_EQ(bytes.substr(0, 5), "\r\n\n\t\b") << "a line feed, tabs and a backspace, no address";
  EXPECT_FALSE(Cleared);
}

TEST_F(FramePainterOnTmux, AnEchoedKeyIsItsByte) {
  ScreenCells shown = Menu();
  ScreenCells frame = shown;
  Put(frame, 18, 44, "3");
  // The cursor already stands on the changed cell, and writing the 3 takes it to column 45, where
  // it is wanted, so no move is due before or after.
  State.Cursor = {17, 43, false};
  EXPECT_EQ(Paint(shown, frame, Pos{18, 45}), "3");
  EXPECT_EQ(State.Cursor, (CursorPlace{17, 44, false}));
}

TEST_F(FramePainterOnTmux, ClearsWhereThatIsShorter) {
  // The menu after the title: a clear and its rows, not 1,920 blanks.
  const std::string menu = Paint(Title(), Menu());
  EXPECT_TRUE(Cleared);
  EXPECT_EQ(menu.substr(0, 6), "\x1b[H\x1b[J");
  // The clear takes 6 bytes and the texts 54, which leaves at most 39 for the moves between them.
  EXPECT_LT(menu.size(), 100u);
  // What is not known is cleared.
  ScreenCells unknown;
  unknown.fill(kUnknown);
  Paint(unknown, Menu());
  EXPECT_TRUE(Cleared);
  // A few rows changed on a full screen: painted over.
  ScreenCells title_with_text = Title();
  Put(title_with_text, 20, 10, "Now Loading Data");
  // Paint goes by its arguments for the cells, so Title() can be given as shown although the menu
  // was painted last.
  const std::string notice = Paint(Title(), title_with_text);
  EXPECT_FALSE(Cleared);
  EXPECT_LT(notice.size(), 40u);
  // Blanks in other foregrounds look the same: nothing to paint.
  ScreenCells repainted = Filled({kYellow, kBlack});
  Put(repainted, 8, 35, "Main Menu");
  Put(repainted, 10, 24, "1) Set-up BBS/Instructions");
  Put(repainted, 18, 24, "Select option (1-7)");
  EXPECT_EQ(Paint(Menu(), repainted), "");
}

TEST_F(FramePainterOnTmux, OnlyTheRowsTheTerminalShowsCount) {
  Painter.SetSize(24, 80);
  ScreenCells row25 = Menu();
  Put(row25, 25, 1, std::string(80, 'x'));
  // Paint still passes kRows, so it is the size of 24 lines that keeps row 25 out.
  EXPECT_EQ(Paint(Menu(), row25), "");
}

TEST_F(FramePainterOnTmux, BlanksTakeTheColoursOfTheNextCharacterOnTheirBackground) {
  // The first blanks already carry the green of the dashes in row 4, so one sequence of 19 bytes
  // serves them all. Two spaces make up the 21 compared.
  const std::string title = Paint(Filled(kNormal), Title());
  // Green on brown for the rows above the dashes, then only backgrounds
  // change, and yellow comes with the box's red.
  EXPECT_EQ(title.substr(0, 21), "\x1b[38;5;34;48;5;130m  ");
  // The box's text begins with a space, which brings the yellow along, so the B needs no change of
  // its own.
  EXPECT_NE(title.find("\x1b[38;5;227;48;5;124m Budget"), std::string::npos);
  EXPECT_EQ(title.substr(title.size() - 3), "\x1b[m") << "the terminal's own pen at the end";
}

TEST_F(FramePainterOnTmux, ACursorWaitingAtTheEndOfARowIsNotTrustedAfterTheFrame) {
  ScreenCells frame = Filled(kNormal);
  Put(frame, 5, 80, "x");
  Paint(Filled(kNormal), frame);
  // The x goes into the last column, after which the column is given up while row 4, counted from
  // 0, is still known.
  EXPECT_EQ(State.Cursor, (CursorPlace{4, CursorPlace::kUnknown, false}));
}

// Where writing the bottom-right cell scrolls the screen, its character is
// written before it and pushed into place by inserting the one before it.
TEST(FramePainter, TheBottomRightCellIsPushedIntoPlaceWhereWritingItScrolls) {
  TerminalCodes codes = testing::AnsiCodes();
  ScreenCells frame = Filled(kNormal);
  Put(frame, 1, 1, "top");
  Put(frame, 24, 78, "xyz", {kYellow, kBlack});
  // Replaces the z with one in other colours, so a push that mixed up the pens of the last two
  // cells would show.
  Put(frame, 24, 80, "z", {kGreen, kRed});
  auto painted = [&](const TerminalCodes& with) {
    FramePainter painter(with, Palette::Eight, kGlyphs);
    painter.SetSize(24, 80);
    TerminalState state{{0, 0, false}, Pen{}};
    // Wraps at once at the last column, so a plain write to the bottom-right cell would scroll.
    EmulatedTerminal terminal(24, 80, true, false);
    // Cells, cursor and pen are set to what Paint is told is there: normal blanks, the top left
    // and the default pen.
    terminal.Cells.assign(terminal.Cells.size(), {U' ', Pen{}});
    terminal.Row = terminal.Col = 0;
    terminal.Current = Pen{};
    terminal.Feed(painter.Paint(Filled(kNormal), frame, 24, std::nullopt, state).Bytes);
    EXPECT_EQ(terminal.Scrolls, 0);
    return terminal;
  };
  EmulatedTerminal terminal = painted(codes);
  ExpectShows(terminal, frame, 24, Palette::Eight, "the bottom-right cell inserted");

  // Without a code to insert with, the cell is left as it was.
  codes.InsertChar.clear();
  terminal = painted(codes);
  // Counted from 0, so this is row 24, column 79: the y stays in its own place and only the cell
  // after it is left out.
  EXPECT_EQ(terminal.At(23, 78).Char, U'y');
  EXPECT_EQ(terminal.At(23, 79).Char, U' ');
  EXPECT_EQ(terminal.At(0, 0).Char, U't');
}

}  // namespace
}  // namespace velmora
