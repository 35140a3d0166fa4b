/* The floor of a save: one durable replace of one file, with nothing else.
 * After a key (read from standard input) it writes the new bytes to a
 * temporary file in the same folder, syncs it, renames it over the old file
 * and syncs the folder, so that the new content survives a crash and a
 * failure leaves the old one whole. It says so, waits for another key
 * (poll) and ends. The benchmark counts its system calls with strace between the
 * key and the wait, as it counts VELMORA's save. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int Fail(const char* what) {
  perror(what);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s FILE TEXT\n", argv[0]);
    return 2;
  }
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.new", argv[1]) >= (int)sizeof temporary) return 2;
  const char* text = argv[2];
  const size_t length = strlen(text);
  fputs("ready\r\n", stdout);
  fflush(stdout);
  char key;
  if (read(STDIN_FILENO, &key, 1) != 1) return 1;

  int file = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return Fail(temporary);
  if (write(file, text, length) != (ssize_t)length) return Fail("write");
  if (fsync(file) != 0) return Fail("fsync");
  if (close(file) != 0) return Fail("close");
  if (rename(temporary, argv[1]) != 0) return Fail("rename");
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(".");
  if (fsync(folder) != 0) return Fail("fsync .");
  if (close(folder) != 0) return Fail("close .");

  fputs("replaced\r\n", stdout);
  fflush(stdout);
  struct pollfd input = {STDIN_FILENO, POLLIN, 0};
  poll(&input, 1, -1);
  return 0;
}
