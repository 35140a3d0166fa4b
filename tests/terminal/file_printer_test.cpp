/*
 * Tests the printer that appends pages to a file in the program's folder and hands each finished
 * job to `lp`. A failed send ends the program, so sends that may fail run in a forked child, which
 * reports the printer's message as its exit status. Jobs go to a shell script standing in for
 * `lp`; it leaves its arguments and input as files, and the tests wait for those to appear before
 * reading them.
 */
#include "terminal/file_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "support/program_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

// Binary, so that CR LF and form feeds compare byte for byte. A file that cannot be opened reads
// as empty.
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
  // The script writes the number of arguments and then each on a line of its own, so a title with
  // blanks in it still shows as one. "job" is renamed last: once it is there, "args" of the same
  // run is complete too.
  lp << "#!/bin/sh\n"
     << "printf '%s\\n' \"$#\" \"$@\" > '" << (out / "args.tmp").string() << "'\n"
     << "cat > '" << (out / "job.tmp").string() << "'\n"
     << "echo 'request id is fake-1' ; echo noise >&2\n"
     << "mv '" << (out / "args.tmp").string() << "' '" << (out / "args").string() << "'\n"
     << "mv '" << (out / "job.tmp").string() << "' '" << (out / "job").string() << "'\n";
  // Closed before anyone runs it: the script must be written out in full, and Linux refuses to run
  // a file still open for writing.
  lp.close();
  fs::permissions(bin / "lp", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Looks every 10 ms, on a clock that does not jump when the system's time is set.
bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A kind's place in this list is the child's exit status, 1 for OutOfPaper for example, so the
// list must stay shorter than kSentStatus.
constexpr ErrorKind kPrinterKinds[] = {ErrorKind::DeviceFault, ErrorKind::OutOfPaper, ErrorKind::DeviceIoError,
                                       ErrorKind::DeviceTimeout};
constexpr int kSentStatus = 10;
constexpr int kOtherEndStatus = 11;

// Sends the bytes in a child process and tells how that ended: the
// printer's message, or nothing when the send went through. The child has
// five seconds: a send that blocks fails the test instead of hanging it.
// `before_send` runs in the child first (to set a limit, say).
std::optional<ErrorKind> FailureOf(const std::string& folder, std::string_view bytes,
                                   void (*before_send)() = nullptr) {
  // Whatever the child does to itself, such as setting a file size limit, ends with it and leaves
  // the test process as it was.
  pid_t child = fork();
  if (child == 0) {
    // SIGALRM kills the child by default, which the parent sees below as an end by signal.
    alarm(5);
    if (before_send) before_send();
    try {
      // The empty search path keeps any spooler out of it.
      FilePrinter(folder, "PRINTER.TXT", "").Send(bytes);
    } catch (const ProgramEnd& end) {
      for (std::size_t i = 0; i < std::size(kPrinterKinds); ++i) {
        // The kinds are told apart by their message text alone.
        if (end.Reason == ProgramEnd::Why::Fatal && end.what() == std::string(ErrorMessage(kPrinterKinds[i]))) {
          // Leaves by _exit, here and below, so that the child neither returns into the test
          // runner nor flushes output buffers copied from the parent.
          _exit(static_cast<int>(i));
        }
      }
      _exit(kOtherEndStatus);
    }
    _exit(kSentStatus);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the send did not end: signal " << WTERMSIG(status);
    return std::nullopt;
  }
  int code = WEXITSTATUS(status);
  if (code == kSentStatus) return std::nullopt;
  // Such as kOtherEndStatus, when the program ended for another reason or with another message.
  if (code >= static_cast<int>(std::size(kPrinterKinds))) {
    ADD_FAILURE() << "the send ended without a printer message";
    return std::nullopt;
  }
  return kPrinterKinds[code];
}

TEST(FilePrinter, AppendsEveryByteToPrinterTxt) {
  TempFolder folder;
  FilePrinter printer(folder.Path(), "PRINTER.TXT", "");
  EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "PRINTER.TXT")) << "created only when first needed";
  printer.Send("first page\r\n");
  printer.Send("\f\r\n");
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), "first page\r\n\f\r\n");

  FilePrinter later(folder.Path(), "PRINTER.TXT", "");  // a later run goes on where the file ends
  later.Send("more");
  // The first two sends made 12 and 3 bytes.
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT").substr(15), "more");
}

// The program prints PC text; the file and the spooler get UTF-8, so that a
// name typed as CAFÉ prints so, and an editor or `less` shows the pages.
TEST(FilePrinter, PcTextBecomesUtf8AndOnlyThePrinterControlsStay) {
  // The last case gives its length, since a plain literal would end at the zero byte.
  struct Case {
    std::string pc;
    std::string utf8;
  } cases[] = {
      {"CAF\x90 caf\x82\r\n", "CAFÉ café\r\n"},
      {"\xC9\xCD\xBB \xB0\xDB", "╔═╗ ░█"},
      {"\f\r\n", "\f\r\n"},
      {"\x1B[2J\a\t", "←[2J•○"},  // other controls are their glyphs, never commands
      {std::string("a\0b", 3), "a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterText(c.pc), c.utf8) << c.utf8;

  TempFolder folder;
  FilePrinter printer(folder.Path(), "PRINTER.TXT", "");
  // The same text through Send, to show that the file gets the converted bytes.
  printer.Send(cases[0].pc);
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), cases[0].utf8);
}

TEST(FilePrinter, AFailedWriteEndsTheProgramWithThePrintersMessage) {
  TempFolder folder;
  EXPECT_EQ(FailureOf(folder.Path() + "/no-such-folder", "x"), ErrorKind::DeviceFault);
  // A file that may grow no further, as on a full disk.
  EXPECT_EQ(FailureOf(folder.Path(), "more than four bytes",
                      [] {
                        // Without this the signal would kill the child at the limit; ignored, it
                        // lets the write fail with an error. Of the 20 bytes only 4 fit.
                        signal(SIGXFSZ, SIG_IGN);
                        rlimit limit{4, RLIM_INFINITY};
                        setrlimit(RLIMIT_FSIZE, &limit);
                      }),
            ErrorKind::OutOfPaper);
  // The file size limit went with its child, so the same folder takes the page now.
  EXPECT_EQ(FailureOf(folder.Path(), "x"), std::nullopt) << "the folder itself takes the file";
}

// Only a regular file of the folder is the printer: a link is never
// followed out of it, and a FIFO or a folder of that name neither blocks
// the program nor takes the pages. Each gives the printer's fault.
TEST(FilePrinter, PrinterTxtThatIsNoRegularFileIsADeviceFault) {
  TempFolder folder, outside;
  const fs::path printer_file = fs::path(folder.Path()) / "PRINTER.TXT";
  const fs::path outside_file = fs::path(outside.Path()) / "notes";

  std::ofstream(outside_file) << "the user's notes\n";
  fs::create_symlink(outside_file, printer_file);
  EXPECT_EQ(FailureOf(folder.Path(), "page"), ErrorKind::DeviceFault) << "a link to a file outside";
  EXPECT_EQ(ReadAll(outside_file), "the user's notes\n");

  fs::remove(printer_file);
  // Opening such a link to create a file would make its target, so the check below is that none
  // appeared.
  fs::create_symlink(fs::path(outside.Path()) / "new", printer_file);
  EXPECT_EQ(FailureOf(folder.Path(), "page"), ErrorKind::DeviceFault) << "a link to no file yet";
  EXPECT_FALSE(fs::exists(fs::path(outside.Path()) / "new"));

  fs::remove(printer_file);
  ASSERT_EQ(mkfifo(printer_file.c_str(), 0600), 0);
  EXPECT_EQ(FailureOf(folder.Path(), "page"), ErrorKind::DeviceFault) << "a FIFO without a reader";
  // Opened without blocking, since a plain open would wait here for a writer. With a reader in
  // place a writer could open the FIFO, so the refusal must come from what kind of file it is.
  int reader = open(printer_file.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(FailureOf(folder.Path(), "page"), ErrorKind::DeviceFault) << "a FIFO with a reader";
  char byte = 0;
  // 0 means that no writer is there and -1 that nothing is waiting; a page sent would give 1.
  EXPECT_LE(read(reader, &byte, 1), 0) << "nothing went into the FIFO";
  close(reader);

  fs::remove(printer_file);
  fs::create_directory(printer_file);
  EXPECT_EQ(FailureOf(folder.Path(), "page"), ErrorKind::DeviceFault) << "a folder";
  EXPECT_TRUE(fs::is_empty(printer_file));
}

TEST(FilePrinter, ErrorsMapToPrinterMessages) {
  EXPECT_EQ(PrinterErrorKind(ENOSPC), ErrorKind::OutOfPaper);
  EXPECT_EQ(PrinterErrorKind(EIO), ErrorKind::DeviceIoError);
  EXPECT_EQ(PrinterErrorKind(ETIMEDOUT), ErrorKind::DeviceTimeout);
  EXPECT_EQ(PrinterErrorKind(EACCES), ErrorKind::DeviceFault);
}

TEST(FilePrinter, EachJobGoesToTheSpoolerOnceWithItsTitle) {
  TempFolder folder;
  fs::path bin = fs::path(folder.Path()) / "bin", out = fs::path(folder.Path()) / "out";
  fs::create_directories(out);
  StandFakeSpooler(bin, out);
  FilePrinter printer(folder.Path(), "PRINTER.TXT", "relative:" + bin.string() + ":/usr/bin");
  printer.Send("before\r\n");
  printer.EndJob();
  ASSERT_TRUE(AppearsWithin(out / "job", std::chrono::seconds(10)));
  EXPECT_EQ(ReadAll(out / "job"), "before\r\n");
  EXPECT_EQ(ReadAll(out / "args"), "2\n-t\nVELMORA\n") << "the job itself comes on lp's input";

  // Taken away so that the next wait can end only with a new job.
  fs::remove(out / "job");
  printer.EndJob();  // nothing new: no job
  printer.Send("chart one\r\n");
  printer.Send("\f\r\n");
  printer.Send("chart two\r\n");
  printer.Send("\f\r\n");
  // The title is PC text as well: 0x82 arrives at the spooler as é.
  printer.EndJob("VELMORA: F\x82vrier 1994");
  ASSERT_TRUE(AppearsWithin(out / "job", std::chrono::seconds(10)));
  EXPECT_EQ(ReadAll(out / "job"), "chart one\r\n\f\r\nchart two\r\n")
      << "only what this job added, without the blank sheet a last form feed would feed out";
  EXPECT_EQ(ReadAll(out / "args"), "2\n-t\nVELMORA: Février 1994\n");
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"),
            "before\r\nchart one\r\n\f\r\nchart two\r\n\f\r\n") << "the file keeps every byte printed";

  fs::remove(out / "job");
  // This form feed must not turn up in the next job either, whose text is the page alone.
  printer.Send("\f\r\n");
  printer.EndJob();
  printer.Send("page\r\n");
  printer.EndJob("-o page-ranges=9");
  ASSERT_TRUE(AppearsWithin(out / "job", std::chrono::seconds(10)));
  EXPECT_EQ(ReadAll(out / "job"), "page\r\n") << "a job of a form feed alone goes nowhere";
  EXPECT_EQ(ReadAll(out / "args"), "2\n-t\n-o page-ranges=9\n") << "a title is one argument, never an option";
}

TEST(FilePrinter, OnlyAFormFeedAtTheVeryEndIsLeftOut) {
  EXPECT_EQ(SpooledPart("a\r\n\f\r\n"), "a\r\n");
  EXPECT_EQ(SpooledPart("a\r\n\f"), "a\r\n");
  EXPECT_EQ(SpooledPart("a\r\n\f\r\nb\r\n"), "a\r\n\f\r\nb\r\n");
  // One more line end after the form feed's own means that it no longer closes the job, so
  // everything stays.
  EXPECT_EQ(SpooledPart("a\r\n\f\r\n\r\n"), "a\r\n\f\r\n\r\n");
  EXPECT_EQ(SpooledPart("\f\r\n"), "");
  EXPECT_EQ(SpooledPart("a\r\n"), "a\r\n");
}

TEST(FilePrinter, TheSpoolerIsFoundOnlyInAbsoluteFolders) {
  TempFolder folder;
  fs::path bin = fs::path(folder.Path()) / "bin";
  StandFakeSpooler(bin, folder.Path());
  EXPECT_EQ(FindSpooler("/nonexistent:" + bin.string()), (bin / "lp").string());
  EXPECT_EQ(FindSpooler(""), std::nullopt);
  std::string here = fs::current_path();
  // The current folder now holds an `lp`, so "." or the empty entry would find it if either were
  // accepted.
  fs::current_path(bin);
  EXPECT_EQ(FindSpooler(".::bin"), std::nullopt) << "the current folder never stands in";
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  fs::current_path(here);
  fs::permissions(bin / "lp", fs::perms::owner_read);
  EXPECT_EQ(FindSpooler(bin.string()), std::nullopt) << "not executable";
}

TEST(FilePrinter, WithoutASpoolerTheFileAloneHoldsThePages) {
  TempFolder folder;
  // This folder is never made, so the search finds nothing and EndJob has nowhere to send the
  // page.
  FilePrinter printer(folder.Path(), "PRINTER.TXT", folder.Path() + "/empty-bin");
  printer.Send("page");
  printer.EndJob();
  EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "PRINTER.TXT"), "page");
}

}  // namespace
}  // namespace velmora
