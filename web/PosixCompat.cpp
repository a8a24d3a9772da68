// POSIX calls the browser's C library lacks. The page is one process on however many cores the browser
// gives it: asking for the CPU affinity fails, so callers fall back to what they know otherwise.
#include <errno.h>
#include <sched.h>
#include <sys/types.h>

extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
  errno = ENOSYS;
  return -1;
}

extern "C" int __sched_cpucount(size_t, const cpu_set_t*) { return 1; }
