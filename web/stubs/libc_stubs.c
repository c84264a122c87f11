/* C library calls that GLib links against and emscripten's libc lacks. The game uses
 * none of them (no DNS lookups, no child processes, no threads): the lookup and the
 * spawn fail as without the service, the scheduling attribute is a no-op. */
#include <errno.h>
#include <pthread.h>
#include <spawn.h>

int res_query(const char* name, int cls, int type, unsigned char* answer, int length) {
  (void)name, (void)cls, (void)type, (void)answer, (void)length;
  errno = ENOSYS;
  return -1;
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
  (void)pid, (void)file, (void)actions, (void)attr, (void)argv, (void)envp;
  return ENOSYS;
}

int pthread_attr_setinheritsched(pthread_attr_t* attr, int inherit) {
  (void)attr, (void)inherit;
  return 0;
}
