#include "terminal/file_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/program_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A spooler that keeps its arguments and the job it was given, each file
// appearing whole once it is done.
void StandFakeSpooler(const fs::path& bin, const fs::path& out) {
  fs::create_directories(bin);
  std::ofstream lp(bin / "lp");
  lp << "#!/bin/sh\n"
     << "printf '%s\\n' \"$#\" \"$@\" > '" << (out / "args.tmp").string() << "'\n"
     << "cat > '" << (out / "job.tmp").string() << "'\n"
     << "echo 'request id is fake-1' ; echo noise >&2\n"
     << "mv '" << (out / "args.tmp").string() << "' '" << (out / "args").string() << "'\n"
     << "mv '" << (out / "job.tmp").string() << "' '" << (out / "job").string() << "'\n";
  lp.close();
  fs::permissions(bin / "lp", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

ErrorKind FailureOf(FilePrinter& printer, std::string_view bytes) {
  try {
    printer.Send(bytes);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Reason, ProgramEnd::Why::Fatal);
    for (ErrorKind kind : {ErrorKind::DeviceFault, ErrorKind::OutOfPaper, ErrorKind::DeviceIoError,
                           ErrorKind::DeviceTimeout}) {
      if (end.what() == std::string(ErrorMessage(kind))) return kind;
    }
    ADD_FAILURE() << "not a printer message: " << end.what();
  }
  ADD_FAILURE() << "the send did not fail";
  return ErrorKind::DeviceIoError;
}

TEST(FilePrinter, AppendsEveryByteToPrinterTxt) {
  TempFolder folder;
  FilePrinter printer(folder.Path(), "PRINTER.TXT", "");
  EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "PRINTER.TXT")) << "created only when first needed";
  printer.Send("first page\r\n");
  printer.Send(std::string("\f\r\n\0x", 5));
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), std::string("first page\r\n\f\r\n\0x", 17));

  FilePrinter later(folder.Path(), "PRINTER.TXT", "");  // a later run goes on where the file ends
  later.Send("more");
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT").substr(17), "more");
}

TEST(FilePrinter, AFailedWriteEndsTheProgramWithThePrintersMessage) {
  TempFolder folder;
  FilePrinter gone(folder.Path() + "/no-such-folder", "PRINTER.TXT", "");
  EXPECT_EQ(FailureOf(gone, "x"), ErrorKind::DeviceFault);

  fs::create_symlink("/dev/full", fs::path(folder.Path()) / "PRINTER.TXT");
  FilePrinter full(folder.Path(), "PRINTER.TXT", "");
  EXPECT_EQ(FailureOf(full, "x"), ErrorKind::OutOfPaper);
}

TEST(FilePrinter, ErrorsMapToPrinterMessages) {
  EXPECT_EQ(PrinterErrorKind(ENOSPC), ErrorKind::OutOfPaper);
  EXPECT_EQ(PrinterErrorKind(EIO), ErrorKind::DeviceIoError);
  EXPECT_EQ(PrinterErrorKind(ETIMEDOUT), ErrorKind::DeviceTimeout);
  EXPECT_EQ(PrinterErrorKind(EACCES), ErrorKind::DeviceFault);
}

TEST(FilePrinter, EachJobGoesToTheSpoolerOnce) {
  TempFolder folder;
  fs::path bin = fs::path(folder.Path()) / "bin", out = fs::path(folder.Path()) / "out";
  fs::create_directories(out);
  StandFakeSpooler(bin, out);
  FilePrinter printer(folder.Path(), "PRINTER.TXT", "relative:" + bin.string() + ":/usr/bin");
  printer.Send("before\r\n");
  printer.EndJob();
  ASSERT_TRUE(AppearsWithin(out / "job", std::chrono::seconds(10)));
  EXPECT_EQ(ReadAll(out / "job"), "before\r\n");
  EXPECT_EQ(ReadAll(out / "args"), "0\n") << "lp with no arguments reads the job from its input";

  fs::remove(out / "job");
  printer.EndJob();  // nothing new: no job
  printer.Send("chart one\r\n");
  printer.Send("\f\r\n");
  printer.EndJob();
  ASSERT_TRUE(AppearsWithin(out / "job", std::chrono::seconds(10)));
  EXPECT_EQ(ReadAll(out / "job"), "chart one\r\n\f\r\n") << "only what this job added";
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), "before\r\nchart one\r\n\f\r\n");
}

TEST(FilePrinter, TheSpoolerIsFoundOnlyInAbsoluteFolders) {
  TempFolder folder;
  fs::path bin = fs::path(folder.Path()) / "bin";
  StandFakeSpooler(bin, folder.Path());
  EXPECT_EQ(FindSpooler("/nonexistent:" + bin.string()), (bin / "lp").string());
  EXPECT_EQ(FindSpooler(""), std::nullopt);
  std::string here = fs::current_path();
  fs::current_path(bin);
  EXPECT_EQ(FindSpooler(".::bin"), std::nullopt) << "the current folder never stands in";
  fs::current_path(here);
  fs::permissions(bin / "lp", fs::perms::owner_read);
  EXPECT_EQ(FindSpooler(bin.string()), std::nullopt) << "not executable";
}

TEST(FilePrinter, WithoutASpoolerTheFileAloneHoldsThePages) {
  TempFolder folder;
  FilePrinter printer(folder.Path(), "PRINTER.TXT", folder.Path() + "/empty-bin");
  printer.Send("page");
  printer.EndJob();
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), "page");
}

}  // namespace
}  // namespace velmora
