/* Starts a program and prints the milliseconds until a window with the
 * given title is mapped on the X display and the program's resident memory
 * at that moment in KiB, then ends the program.
 *   fenstermesser TITLE PROGRAM [ARGS...]
 * Uses no toolkit, so the measurement adds next to nothing to the start. */
#define _POSIX_C_SOURCE 200809L
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

/* The main function asks the X server for map events on the root window, forks the program and
   then alternates between draining events and checking that the child still runs. Each newly
   mapped window goes through suche, which compares titles down the window tree. The first match
   stops the clock, and the child is then killed and reaped. */
static xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static int titelPasst(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t typ, const char* titel)
{
    /* The length counts 32-bit units, so up to 4096 bytes are fetched. A property of another type
       comes back with an empty value. */
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, typ, 0, 1024), NULL);
    int passt = 0;
    if (r) {
        int n = xcb_get_property_value_length(r);
        passt = n == (int)strlen(titel) && memcmp(xcb_get_property_value(r), titel, (size_t)n) == 0;
        free(r);
    }
    return passt;
}

/* Searches depth first, the window itself before its children. A window manager may wrap the
   program's window in a frame, so the title can sit below the mapped window; a depth of 2 reaches
   its grandchildren. */
static int suche(xcb_connection_t* c, xcb_window_t w, int tiefe, xcb_atom_t netName, xcb_atom_t utf8, const char* titel)
{
    if (titelPasst(c, w, netName, utf8, titel) || titelPasst(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, titel))
        return 1;
    if (tiefe == 0)
        return 0;
    xcb_query_tree_reply_t* baum = xcb_query_tree_reply(c, xcb_query_tree(c, w), NULL);
    if (!baum)
        return 0;
    xcb_window_t* kinder = xcb_query_tree_children(baum);
    int gefunden = 0;
    for (int i = 0; i < xcb_query_tree_children_length(baum) && !gefunden; ++i)
        gefunden = suche(c, kinder[i], tiefe - 1, netName, utf8, titel);
    /* The child list lies inside this reply, so it is freed only after the loop. */
    free(baum);
    return gefunden;
}

/* VmRSS of a process in KiB, or -1. */
static long residentKiB(pid_t pid)
{
    char pfad[64];
    snprintf(pfad, sizeof pfad, "/proc/%d/status", (int)pid);
    FILE* f = fopen(pfad, "r");
    if (!f)
        return -1;
    char zeile[256];
    long kib = -1;
    /* Only the matching line converts a number: "VmRSS: 5120 kB" gives 5120. Without such a line
       the result stays -1. */
    while (fgets(zeile, sizeof zeile, f))
        if (sscanf(zeile, "VmRSS: %ld kB", &kib) == 1)
            break;
    fclose(f);
    return kib;
}

static double jetzt(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    /* For example, 2 s and 500000000 ns give 2500.0. */
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* titel = argv[1];
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    /* Selected before the fork, so that even a window mapped at once is reported. */
    xcb_change_window_attributes(c, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_flush(c);

    double start = jetzt();
    pid_t kind = fork();
    if (kind == 0) {
        execvp(argv[2], argv + 2);
        /* Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
           from the parent, which then notices the ended child in its loop. */
        _exit(127);
    }
    int ergebnis = 1;
    struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
    while (ergebnis != 0) {
        xcb_generic_event_t* e;
        while (ergebnis != 0 && (e = xcb_poll_for_event(c)) != NULL) {
            /* The top bit marks events sent by another client; masking it off lets both kinds
               match. */
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                xcb_window_t w = ((xcb_map_notify_event_t*)e)->window;
                if (suche(c, w, 2, netName, utf8, titel)) {
                    /* Taken before /proc is read, so that reading does not count. */
                    double ms = jetzt() - start;
                    printf("%.1f %ld\n", ms, residentKiB(kind));
                    ergebnis = 0;
                }
            }
            free(e);
        }
        if (ergebnis == 0 || xcb_connection_has_error(c))
            break;
        /* A program that ends before showing the window is an error. */
        if (waitpid(kind, NULL, WNOHANG) == kind) {
            fprintf(stderr, "%s ended before a window \"%s\" appeared\n", argv[2], titel);
            xcb_disconnect(c);
            return 1;
        }
        /* New events wake this at once, but the child's end does not, so the timeout limits how
           long that goes unnoticed to about 100 ms. */
        poll(&pfd, 1, 100);
    }
    /* The child has not been reaped on this path, so the process ID still belongs to it. */
    kill(kind, SIGKILL);
    waitpid(kind, NULL, 0);
    xcb_disconnect(c);
    return ergebnis;
}
