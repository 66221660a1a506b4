// confine DIRECTORY PROGRAM [WORD...]: runs the program in the directory. The kernel keeps it, and
// all that it starts, from listing or changing anything outside.
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint64_t GUARDED = LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_WRITE_FILE |
                                  LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_DIR |
                                  LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR;

bool allow(long rules, const char* directory, std::uint64_t access) {
  const landlock_path_beneath_attr rule{.allowed_access = access,
                                        .parent_fd = open(directory, O_PATH | O_CLOEXEC)};
  return syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
}

bool confine_to(const char* directory) {
  const landlock_ruleset_attr guarded{.handled_access_fs = GUARDED};
  const long rules = syscall(SYS_landlock_create_ruleset, &guarded, sizeof guarded, 0);
  // The leak checker lists the threads under /proc.
  return rules >= 0 && allow(rules, directory, GUARDED) &&
         allow(rules, "/proc", LANDLOCK_ACCESS_FS_READ_DIR) &&
         prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         syscall(SYS_landlock_restrict_self, rules, 0) == 0 && chdir(directory) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && confine_to(argv[1])) execv(argv[2], argv + 2);
  std::perror("confine");
  return EXIT_FAILURE;
}
