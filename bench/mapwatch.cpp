// SPDX-License-Identifier: MIT
// Starts a program and reports how long after exec the X server mapped its
// first top-level window. The root window's SubstructureNotify is selected
// before the fork, so the MapNotify cannot be missed and nothing polls.
//
// Usage: arkelo_bench_mapwatch [--timeout SECONDS] [--follow] -- program [args...]
// Prints "mapped <milliseconds> <pid>" when the window is mapped, then waits
// for a line (or end of input) on stdin, ends the program with SIGTERM
// (SIGKILL after two seconds) and exits with 0. Without a map before the
// timeout it prints "timeout <pid>" and exits with 2.
// With --follow it goes on printing "map <monotonic ms> <window>" for every
// later top-level map until that line, so a driver that reads the same
// clock (CLOCK_MONOTONIC) can time a hand-over between windows.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    double timeoutS = 120;
    bool follow = false;
    int first = 1;
    for (; first < argc; ++first) {
        if (!strcmp(argv[first], "--timeout") && first + 1 < argc)
            timeoutS = atof(argv[++first]);
        else if (!strcmp(argv[first], "--follow"))
            follow = true;
        else if (!strcmp(argv[first], "--")) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: %s [--timeout S] -- program [args...]\n", argv[0]);
        return 64;
    }

    int screenNumber = 0;
    xcb_connection_t *conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
        fprintf(stderr, "cannot connect to the X server\n");
        return 69;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(conn, it.data->root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *err = xcb_request_check(conn, cookie)) {
        fprintf(stderr, "cannot select root window events (error %d)\n", err->error_code);
        free(err);
        return 69;
    }

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 71;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(conn));
        execvp(argv[first], argv + first);
        _exit(127);
    }

    const int fd = xcb_get_file_descriptor(conn);
    const double deadline = start + timeoutS * 1e3;
    bool mapped = false;
    while (!mapped) {
        while (xcb_generic_event_t *ev = xcb_poll_for_event(conn)) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                // Menus and tooltips are override-redirect; the first plain
                // top-level is the program's window.
                if (!map->override_redirect && !mapped) {
                    printf("mapped %.3f %d\n", nowMs() - start, int(pid));
                    fflush(stdout);
                    mapped = true;
                }
            }
            free(ev);
        }
        if (mapped)
            break;
        if (xcb_connection_has_error(conn)) {
            fprintf(stderr, "X connection lost\n");
            endChild(pid);
            return 69;
        }
        const double left = deadline - nowMs();
        if (left <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
            printf("timeout %d\n", int(pid));
            fflush(stdout);
            endChild(pid);
            return 2;
        }
        pollfd pfd{fd, POLLIN, 0};
        // The bound only lets a child that died without a window be noticed.
        if (poll(&pfd, 1, left < 200 ? int(left) + 1 : 200) < 0 && errno != EINTR) {
            perror("poll");
            endChild(pid);
            return 71;
        }
    }
    if (follow) {
        // Until the driver's line: every later map, on the shared clock.
        for (;;) {
            while (xcb_generic_event_t *ev = xcb_poll_for_event(conn)) {
                if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    auto *map = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                    if (!map->override_redirect) {
                        printf("map %.3f %u\n", nowMs(), unsigned(map->window));
                        fflush(stdout);
                    }
                }
                free(ev);
            }
            if (xcb_connection_has_error(conn))
                break;
            pollfd pfds[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            if (poll(pfds, 2, -1) < 0 && errno != EINTR)
                break;
            if (pfds[1].revents)
                break;
        }
    }
    xcb_disconnect(conn);

    char line[64];
    (void)!fgets(line, sizeof line, stdin);
    endChild(pid);
    return 0;
}
