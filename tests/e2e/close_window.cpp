// Asks the window with the given title to close, as a window manager's close button does
// (a WM_DELETE_WINDOW client message), so the game sees a quit event.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstring>

// Searches the window tree depth first, checking a window before its children. It returns the
// first window whose name equals title exactly, or 0 when none matches. Names and child lists from
// Xlib are freed here.
static Window Find(Display* display, Window window, const char* title) {
    char* name = NULL;
    if (XFetchName(display, window, &name) && name) {
        bool match = strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return window;
    }
    Window root, parent, *children = NULL;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = Find(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// Exits with 2 on wrong usage, and with 1 when the display cannot be opened or no window has the
// title. It exits with 0 once the message has been sent.
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: close_window TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    Window window = Find(display, DefaultRootWindow(display), argv[1]);
    if (!window) {
        fprintf(stderr, "no window named %s\n", argv[1]);
        return 1;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // Sent straight to the window with no event mask. XFlush pushes it out before the display is
    // closed.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
