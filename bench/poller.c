/* A program that polls: it looks for a key 100 times a second, as a
 * terminal program with a 10 ms input timeout does, and ends on "q". The
 * benchmark watches it as it watches VELMORA's waits, to show that the
 * method sees such wake-ups. */
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
  fputs("polling 100 times a second; q ends\r\n", stdout);
  fflush(stdout);
  for (;;) {
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 10) > 0) {
      char key;
      if (read(STDIN_FILENO, &key, 1) <= 0 || key == 'q') return 0;
    }
  }
}
