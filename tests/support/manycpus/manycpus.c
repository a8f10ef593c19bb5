/* Preloaded into a tool a test runs: the tool sees VISTREL_SHOWN_CPUS logical
 * CPUs, as on a large machine, while its threads still run on the real ones.
 * Every way a program asks how many CPUs it has answers the same, so the
 * thread pools it sizes by them are those of that machine. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/sysinfo.h>
#include <unistd.h>

static int shownCpus(void)
{
    const char *text = getenv("VISTREL_SHOWN_CPUS");
    const int cpus = text ? atoi(text) : 0;
    return cpus > 0 ? cpus : 1;
}

int sched_getaffinity(pid_t pid, size_t size, cpu_set_t *mask)
{
    int (*real)(pid_t, size_t, cpu_set_t *) = (int (*)(pid_t, size_t, cpu_set_t *))dlsym(RTLD_NEXT, "sched_getaffinity");
    const int result = real ? real(pid, size, mask) : -1;
    if (result != 0)
        return result;
    CPU_ZERO_S(size, mask);
    for (int cpu = 0; cpu < shownCpus() && (size_t)cpu < size * 8; ++cpu)
        CPU_SET_S(cpu, size, mask);
    return 0;
}

long sysconf(int name)
{
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF)
        return shownCpus();
    long (*real)(int) = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    return real ? real(name) : -1;
}

int get_nprocs(void)
{
    return shownCpus();
}

int get_nprocs_conf(void)
{
    return shownCpus();
}
