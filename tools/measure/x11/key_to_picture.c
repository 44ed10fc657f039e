// The time from a key sent through XTest to the changed picture read back from the X server.
// For each sample it waits a while (so that keys come at every phase of a program's frames),
// keeps the window's pixels, presses the key and reads the window back until at least
// MIN_PIXELS of them differ, then lets the key go. The keys are pressed in turn, so that a
// pair that undoes itself (start a game, abandon it) can be sampled again and again.
// Prints one line: samples, median, 90th percentile and maximum in milliseconds.
//   key_to_picture WINDOW SAMPLES MIN_PIXELS KEY...   (WINDOW: an X window id; KEY: a keysym name)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Milliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static void SleepMilliseconds(double duration) {
  struct timespec wait = {(time_t)(duration / 1e3), (long)((duration - (time_t)(duration / 1e3) * 1e3) * 1e6)};
  nanosleep(&wait, NULL);
}

static int Ascending(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static XImage* Read(Display* display, Window window, unsigned width, unsigned height) {
  return XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
}

// Counts the pixels that differ, up to enough; read from the images' own rows, as a call per
// pixel would make every read-back slower than the paths it measures.
static long Differing(const XImage* a, const XImage* b, long enough) {
  const int bytes = a->bits_per_pixel / 8;
  long count = 0;
  for (int y = 0; y < a->height && count < enough; ++y) {
    const char* rowA = a->data + (long)y * a->bytes_per_line;
    const char* rowB = b->data + (long)y * b->bytes_per_line;
    if (memcmp(rowA, rowB, (size_t)(a->width * bytes)) == 0) continue;
    for (int x = 0; x < a->width; ++x) count += memcmp(rowA + x * bytes, rowB + x * bytes, (size_t)bytes) != 0;
  }
  return count;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: key_to_picture WINDOW SAMPLES MIN_PIXELS KEY...\n");
    return 2;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const int samples = atoi(argv[2]);
  const long minPixels = atol(argv[3]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "key_to_picture: no X display\n");
    return 2;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    fprintf(stderr, "key_to_picture: the X server has no XTest\n");
    return 2;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 2;
  const unsigned width = (unsigned)attributes.width, height = (unsigned)attributes.height;
  double* latencies = calloc((size_t)samples, sizeof *latencies);
  unsigned seed = 28;
  int taken = 0;
  for (; taken < samples; ++taken) {
    const char* key = argv[4 + taken % (argc - 4)];
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    SleepMilliseconds(150 + rand_r(&seed) % 250);
    XImage* before = Read(display, window, width, height);
    if (before == NULL) break;
    const double sent = Milliseconds();
    XTestFakeKeyEvent(display, code, True, 0);
    XSync(display, False);
    double changed = 0;
    while (Milliseconds() - sent < 1000) {
      XImage* now = Read(display, window, width, height);
      if (now == NULL) break;
      const long differing = Differing(before, now, minPixels);
      XDestroyImage(now);
      if (differing >= minPixels) {
        changed = Milliseconds();
        break;
      }
    }
    XDestroyImage(before);
    XTestFakeKeyEvent(display, code, False, 0);
    XSync(display, False);
    if (changed == 0) {
      fprintf(stderr, "key_to_picture: %s changed no %ld pixels within a second\n", key, minPixels);
      break;
    }
    latencies[taken] = changed - sent;
  }
  XCloseDisplay(display);
  if (taken == 0) return 1;
  qsort(latencies, (size_t)taken, sizeof *latencies, Ascending);
  printf("%d %.1f %.1f %.1f\n", taken, latencies[(taken - 1) / 2], latencies[(int)(0.9 * (taken - 1) + 0.5)],
         latencies[taken - 1]);
  free(latencies);
  return taken == samples ? 0 : 1;
}
