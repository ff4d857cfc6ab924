// Preloaded into the arm64 tests that scripts/test-arm64 runs under qemu-user, so that they can
// start helper programs (openssl, qrencode, lupdate...) through QProcess.
//
// Qt starts a child through clone(CLONE_VM | CLONE_VFORK | CLONE_PIDFD) when the kernel answers
// waitid(P_PIDFD) of a bad descriptor with EBADF. qemu-user hands that question to the kernel,
// which answers so, but refuses the clone itself (EINVAL), and QProcess then fails to start
// anything. Answered "not supported" here, Qt falls back to fork(), which qemu runs.
#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <sys/syscall.h>

namespace {
constexpr long kPidfdIdType = 3; // P_PIDFD

using SyscallFunction = long (*)(long, ...);

// The children (host programs, most of them) must not be handed this arm64 library.
__attribute__((constructor)) void forgetPreload() {
    unsetenv("LD_PRELOAD");
}
} // namespace

extern "C" long syscall(long number, ...) {
    va_list args;
    va_start(args, number);
    long a[6];
    for (long& arg : a)
        arg = va_arg(args, long);
    va_end(args);
    if (number == SYS_waitid && a[0] == kPidfdIdType) {
        errno = ENOSYS;
        return -1;
    }
    static const auto next = reinterpret_cast<SyscallFunction>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
