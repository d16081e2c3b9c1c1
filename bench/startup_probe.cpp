// Starts a program on the current X display and reports how long it took until its first
// top-level window was mapped, the program's peak resident memory at that point and the
// number of shared libraries it had mapped then.
// Usage: startup_probe <program> [arguments...]   prints "<milliseconds> <peak KiB> <libraries>"

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// The distinct shared objects in the process's memory map.
size_t SharedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  for (std::string line; std::getline(maps, line);) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      libraries.insert(line.substr(slash));
  }
  return libraries.size();
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
    return 1;
  }
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  bool mapped = false;
  while (!mapped) {
    xcb_generic_event_t *event = xcb_wait_for_event(connection);
    if (!event) break;
    mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
    std::free(event);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  const size_t libraries = mapped ? SharedLibraries(child) : 0;
  kill(child, SIGKILL);  // peak memory so far is what the kernel kept for it
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  xcb_disconnect(connection);
  if (!mapped) return 2;
  std::printf("%.1f %ld %zu\n", ms, usage.ru_maxrss, libraries);
  return 0;
}
