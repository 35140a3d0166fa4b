/*
 * Checks when a scripted ending signal cuts off a key wait: after keys typed earlier were taken,
 * and not in a pause that is over first.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal.h"
#include "support/program_end.h"
#include "support/scripted_device.h"

namespace velmora {
namespace {

using testing::EndOf;

TEST(ScriptedTermination, KeysTypedBeforeTheSignalAreTakenAndTheNextWaitEnds) {
  ScriptedDevice device;
  Console console(device);
  device.At(100);
  device.Type("a");
  device.TerminateAt(500);
  device.At(900);
  device.Type("b");
  console.WaitAnyKey();
  EXPECT_EQ(console.LastKey, "a");
  // The "b" comes at 900, after the signal, so the clock stops at 500.
  EXPECT_EQ(EndOf([&] { console.WaitAnyKey(); }), ProgramEnd::Why::Terminated);
  EXPECT_EQ(device.NowMs(), 500);
}

TEST(ScriptedTermination, EndsALineBeingTypedAndAPauseButNotBeforeItsTime) {
  ScriptedDevice device;
  Console console(device);
  device.TerminateAt(10'000);
  console.PauseForKey(4);
  EXPECT_EQ(device.NowMs(), 4'000);
  // No Enter follows, so the line is still open at 10'000.
  device.At(5'000);
  device.Type("12");
  EXPECT_EQ(EndOf([&] { console.ReadLineItems({ItemKind::Number}, true); }), ProgramEnd::Why::Terminated);
  EXPECT_EQ(device.NowMs(), 10'000);
}

}  // namespace
}  // namespace velmora
