/*
 * Runs tables of pen changes through AppendChange and compares the exact bytes. Where the colour
 * codes are plain escape sequences, their parameters are expected merged into one; made-up codes
 * that cannot be merged are expected in turn. Both tables cover taking bold away, where the
 * colours still wanted follow the reset.
 */
#include "terminal/pen_codes.h"

#include <gtest/gtest.h>

#include "terminal_codes_for_tests.h"

namespace velmora {
namespace {

constexpr Pen kNormal{};
constexpr Pen kYellow{227, kTerminalDefault};
constexpr Pen kGreenOnBrown{34, 130};
constexpr Pen kGreenOnRed{34, 124};
constexpr Pen kBrownField{kTerminalDefault, 130};

struct Change {
  // Empty when the terminal's pen is not known; the expected bytes then begin with the whole
  // reset, even if To is the normal pen.
  std::optional<Pen> From;
  Pen To;
  std::string_view Bytes;
};

TEST(PenCodes, OneSequenceEachWhatChangesOrAResetAndTheNewPen) {
  const TerminalCodes codes = testing::TmuxCodes();
  PenCodes pens(codes);
  const Change changes[] = {
      {kNormal, kYellow, "\x1b[38;5;227m"},
      {kYellow, kNormal, "\x1b[m"},  // the reset alone, without the description's SI
      {kGreenOnBrown, kGreenOnRed, "\x1b[48;5;124m"},
      {kYellow, kGreenOnBrown, "\x1b[38;5;34;48;5;130m"},
      {kYellow, kBrownField, "\x1b[0;48;5;130m"},  // shorter than "ESC [ 3 9 ; 4 8 ; 5 ; 1 3 0 m"
      {kGreenOnBrown, {kTerminalDefault, 130}, "\x1b[39m"},
      {Pen{3, kTerminalDefault, true}, Pen{3, kTerminalDefault}, "\x1b[0;33m"},  // bold off: a reset
      {kNormal, Pen{kTerminalDefault, kTerminalDefault, true, true}, "\x1b[1;7m"},
      {std::nullopt, kNormal, "\x1b[m\x0f"},  // not known: the whole reset
      {std::nullopt, kGreenOnBrown, "\x1b[m\x0f\x1b[38;5;34;48;5;130m"},
      {kGreenOnRed, kGreenOnRed, ""},
  };
  for (const Change& change : changes) {
    std::string out;
    pens.AppendChange(out, change.From, change.To);
    EXPECT_EQ(out, change.Bytes);
  }
  // A reset with character-set switches around it ("ESC ( B ESC [ m").
  const TerminalCodes direct = testing::DirectCodes();
  PenCodes direct_pens(direct);
  std::string out;
  direct_pens.AppendChange(out, Pen{0xAA5500, kTerminalDefault}, kNormal);
  EXPECT_EQ(out, "\x1b[m");
  out.clear();
  // 0xFFFF55 splits into 255, 255 and 85, and 0xAA0000 into 170, 0 and 0.
  direct_pens.AppendChange(out, kNormal, Pen{0xFFFF55, 0xAA0000});
  EXPECT_EQ(out, "\x1b[38:2::255:255:85;48:2::170:0:0m");
}

TEST(PenCodes, CodesThatAreNotOneSequenceGoOneAfterAnother) {
  TerminalCodes codes;
  codes.Foreground = [](int n) { return "<fg " + std::to_string(n) + ">"; };
  codes.Background = [](int n) { return "<bg " + std::to_string(n) + ">"; };
  codes.Reset = "<reset>";
  codes.DefaultColours = "<own colours>";
  codes.Bold = "<bold>";
  PenCodes pens(codes);
  // The code for the terminal's own colours clears both, so dropping only the foreground of 1 on 2
  // must send background 2 again. Bold ends here only through the reset, which takes the colours
  // with it, so 1 on 2 is sent afresh.
  const Change changes[] = {
      {Pen{1, 2}, Pen{3, 2}, "<fg 3>"},
      {Pen{1, 2}, Pen{kTerminalDefault, 2}, "<own colours><bg 2>"},
      {Pen{1, 2}, kNormal, "<own colours>"},
      {Pen{1, 2, true}, kNormal, "<reset>"},
      {Pen{1, 2, true}, Pen{1, 2}, "<reset><fg 1><bg 2>"},
      {std::nullopt, Pen{1, kTerminalDefault, true}, "<reset><bold><fg 1>"},
  };
  for (const Change& change : changes) {
    std::string out;
    pens.AppendChange(out, change.From, change.To);
    EXPECT_EQ(out, change.Bytes);
  }
}

}  // namespace
}  // namespace velmora
