/*
 * Reads terminal codes from installed descriptions against a pseudo-terminal, so the output
 * settings can be changed without touching a real one. A test loads a description first, sets the
 * output flags if they matter, and then calls ReadTerminalCodes; it is skipped where the
 * description is not installed.
 */
#include "terminal/terminfo_codes.h"

#include <curses.h>
#include <pty.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// A pseudo-terminal with the description of `type` loaded for it.
class TerminfoCodes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    if (cur_term != nullptr) del_curterm(cur_term);
    close(Master);
    close(Slave);
  }
  // With a place given for the error, setupterm returns on an unknown type instead of printing a
  // message and ending the program.
  bool Load(const char* type) {
    int found = 0;
    return setupterm(type, Slave, &found) == OK;
  }
  void SetOutput(tcflag_t on, tcflag_t off) {
    termios settings{};
    ASSERT_EQ(tcgetattr(Slave, &settings), 0);
    // Clearing comes before setting, so a field of several bits such as TABDLY can be emptied and
    // given its new value, TAB3 or TAB0, in one call.
    settings.c_oflag = (settings.c_oflag & ~off) | on;
    ASSERT_EQ(tcsetattr(Slave, TCSANOW, &settings), 0);
  }

  int Master = -1;
  int Slave = -1;
};

TEST_F(TerminfoCodes, TheOutputSettingsSayWhichOneByteMovesReachTheTerminal) {
  if (!Load("tmux-256color")) GTEST_SKIP() << "no description of tmux-256color (ncurses-term)";
  SetOutput(OPOST | ONLCR | TAB3, TABDLY);
  TerminalCodes codes = ReadTerminalCodes(Slave);
  EXPECT_EQ(codes.LineDown, "") << "a line feed that becomes CR LF is no move down";
  EXPECT_EQ(codes.Tab, "") << "a tab that becomes blanks is no move";
  SetOutput(OPOST | TAB0, ONLCR | TABDLY);
  // Read again because the codes already held follow the earlier settings.
  codes = ReadTerminalCodes(Slave);
  EXPECT_EQ(codes.LineDown, "\n");
  EXPECT_EQ(codes.Tab, "\t");
  EXPECT_EQ(codes.TabWidth, 8);
  EXPECT_EQ(codes.Address(4, 9), "\x1b[5;10H");
  EXPECT_EQ(codes.Foreground(227), "\x1b[38;5;227m");
  EXPECT_TRUE(codes.AutoMargin && codes.LateWrap && codes.MovesInColour);
}

// A delay becomes what the terminal needs for it: nothing, or padding
// (NULs, as here, where no screen of the library has set it up), never
// text.
std::string WithoutPadding(std::string code) {
  std::erase(code, '\0');
  return code;
}

TEST_F(TerminfoCodes, DelaysAreNeverText) {
  if (!Load("vt100")) GTEST_SKIP() << "no description of vt100";
  const TerminalCodes codes = ReadTerminalCodes(Slave);
  EXPECT_EQ(WithoutPadding(codes.Address(4, 9)), "\x1b[5;10H") << "vt100's $<5>";
  EXPECT_EQ(WithoutPadding(codes.Reset), "\x1b[m\x0f");
  // An absent code is an empty function, which tests as false and must not be called.
  EXPECT_FALSE(codes.ColumnAddress) << "vt100 has no column address";
}

}  // namespace
}  // namespace velmora
