// POSIX calls the browser's C library lacks. The page is one process on however many cores the browser
// gives it: asking for the CPU affinity fails, so callers fall back to what they know otherwise; starting a
// program (a replay's video encoder) fails as it does where the program is missing.
#include <errno.h>
#include <sched.h>
#include <spawn.h>
#include <sys/types.h>

extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
  errno = ENOSYS;
  return -1;
}

extern "C" int __sched_cpucount(size_t, const cpu_set_t*) {
  return 1;
}

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
