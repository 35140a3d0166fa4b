#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include "terminal_codes_for_tests.h"

namespace velmora {
namespace {

constexpr int kUnknown = CursorPlace::kUnknown;

struct Case {
  CursorPlace From;
  int Row;
  int Col;
  std::string_view Bytes;
};

std::string Moved(CursorMoves& moves, const Case& c) {
  std::string out;
  const int cost = moves.Move(c.From, c.Row, c.Col, &out);
  EXPECT_EQ(cost, static_cast<int>(out.size()));
  return out;
}

TEST(CursorMoves, TheShortestOfWhatTheTerminalOffers) {
  const TerminalCodes codes = testing::TmuxCodes();
  CursorMoves moves(codes);
  const Case cases[] = {
      {{}, 4, 9, "\x1b[5;10H"},                      // from nowhere known: the address
      {{}, 0, 0, "\x1b[H"},
      {{4, 9, false}, 5, 9, "\n"},
      {{4, 30, false}, 5, 23, "\n\x1b[7D"},
      {{4, 5, false}, 4, 16, "\t\t"},
      {{4, 5, false}, 4, 7, "\t\b"},                 // to the tab stop past it, and back
      {{4, 70, false}, 4, 0, "\r"},
      {{4, 70, false}, 4, 2, "\x1b[3G"},
      {{9, 3, false}, 8, 3, "\x1bM"},
      {{4, 9, false}, 4, 9, ""},
      {{3, 79, true}, 4, 0, "\r\n"},                 // a cursor waiting to wrap: a return first
      {{3, 79, true}, 3, 79, "\x1b[80G"},
      {{3, kUnknown, false}, 3, 40, "\x1b[41G"},
      {{3, kUnknown, false}, 5, 16, "\r\n\n\t\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Moved(moves, c), c.Bytes) << "to " << c.Row << "," << c.Col;
  }
}

TEST(CursorMoves, WhatATerminalLacksIsDoneWithWhatItHas) {
  TerminalCodes codes = testing::Vt100Codes();  // no row or column addresses
  codes.LineDown.clear();                      // a line feed that is CR LF
  CursorMoves moves(codes);
  EXPECT_EQ(Moved(moves, {{4, 9, false}, 6, 9, ""}), "\x1b[2B");
  EXPECT_EQ(Moved(moves, {{3, 79, true}, 3, 16, ""}), "\r\t\t");
  const TerminalCodes bare = testing::AddressOnlyCodes();
  CursorMoves addresses(bare);
  EXPECT_EQ(Moved(addresses, {{4, 9, false}, 5, 9, ""}), "\x1b[6;10H");
  EXPECT_EQ(Moved(addresses, {{4, 9, false}, 4, 20, ""}), "\x1b[5;21H");
  // The last tab stop: a tab past it goes to the end of the row.
  CursorMoves narrow(codes);
  narrow.SetColumns(76);
  EXPECT_EQ(Moved(narrow, {{0, 73, false}, 0, 74, ""}), "\x1b[C") << "no stop at 80 on 76 columns";
}

}  // namespace
}  // namespace velmora
