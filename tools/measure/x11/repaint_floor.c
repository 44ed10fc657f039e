// The floor of the key-to-picture path on an X server: a window of the game's size that
// waits for the next key press and fills itself with the other of two colours at once.
// Nothing sits between the key and the picture but the X server and Xlib.
//   repaint_floor SECONDS   (it closes itself after SECONDS)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { Width = 255, Height = 495 };

static double Seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  const double lifetime = argc > 1 ? atof(argv[1]) : 60;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "repaint_floor: no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const unsigned long colours[2] = {BlackPixel(display, screen), WhitePixel(display, screen)};
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, Width, Height, 0, colours[0],
                                      colours[0]);
  XStoreName(display, window, "repaint floor");
  XSelectInput(display, window, KeyPressMask | ExposureMask);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, NULL);
  int shown = 0;
  const double end = Seconds() + lifetime;
  struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  while (Seconds() < end) {
    if (XPending(display) == 0) {
      poll(&connection, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == KeyPress) shown = !shown;
    if (event.type != KeyPress && event.type != Expose) continue;
    XSetForeground(display, gc, colours[shown]);
    XFillRectangle(display, window, gc, 0, 0, Width, Height);
    XFlush(display);
  }
  XCloseDisplay(display);
  return 0;
}
