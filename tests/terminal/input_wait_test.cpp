#include "terminal/input_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/fatal.h"
#include "support/program_end.h"

namespace velmora {
namespace {

using testing::FatalMessage;

int g_calls = 0;
int g_result = 0;
int g_errno = 0;

// A ppoll that gives the result and errno it is told to, counting its calls.
int FakePoll(pollfd*, nfds_t, const timespec*, const sigset_t*) {
  ++g_calls;
  errno = g_errno;
  return g_result;
}

sigset_t NoSignals() {
  sigset_t mask;
  sigemptyset(&mask);
  return mask;
}

TEST(InputWait, AWaitEndsWithInputTimeOrASignal) {
  struct Case {
    int Result, Errno;
    WaitOutcome Outcome;
  };
  for (const Case& c : {Case{1, 0, WaitOutcome::Input}, Case{0, 0, WaitOutcome::TimedOut},
                        Case{-1, EINTR, WaitOutcome::Signal}}) {
    g_calls = 0;
    g_result = c.Result;
    g_errno = c.Errno;
    EXPECT_EQ(WaitForInput(0, -1, NoSignals(), FakePoll), c.Outcome) << c.Result << " " << c.Errno;
    EXPECT_EQ(g_calls, 1);
  }
}

// Any other failure would come again at once: the program ends with its
// report instead of waiting again, which would spin.
TEST(InputWait, AFailedWaitEndsTheProgramWithAReport) {
  struct Case {
    int Errno;
    std::string Message;
  };
  for (const Case& c : {Case{ENOMEM, "Out of memory"}, Case{EINVAL, "Device I/O error"},
                        Case{EFAULT, "Device I/O error"}, Case{EBADF, "Device I/O error"}}) {
    g_calls = 0;
    g_result = -1;
    g_errno = c.Errno;
    EXPECT_EQ(FatalMessage([] { WaitForInput(0, 25, NoSignals(), FakePoll); }), c.Message) << "errno " << c.Errno;
    EXPECT_EQ(g_calls, 1) << "errno " << c.Errno;
  }
}

TEST(InputWait, WaitsOnTheRealInput) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  EXPECT_EQ(WaitForInput(pipe_ends[0], 0, NoSignals()), WaitOutcome::TimedOut);
  ASSERT_EQ(write(pipe_ends[1], "x", 1), 1);
  EXPECT_EQ(WaitForInput(pipe_ends[0], 1000, NoSignals()), WaitOutcome::Input);
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

}  // namespace
}  // namespace velmora
