// Linked into the test programs of a thread-sanitized build only.
//
// Qt starts a child process with a vfork-style clone (CLONE_VM | CLONE_VFORK): until the child
// runs its program it lives in the parent's memory, on the parent thread's stack and state. This
// toolchain's sanitizer treats every clone as a fork and runs its forked-child bookkeeping in that
// child, which then rewrites the parent's own record of its threads: the parent is refused new
// threads ("starting new threads after multi-threaded fork") or reports races against a history
// that was overwritten. A vfork-style child only prepares and runs an exec, so it goes
// straight to the C library; any other clone still goes through the sanitizer.
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdlib>

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

CloneFunction resolve(void* from, const char* name) {
    auto* function = reinterpret_cast<CloneFunction>(::dlsym(from, name));
    if (function == nullptr) {
        std::abort();
    }
    return function;
}

CloneFunction library_clone() {
    static const CloneFunction function = [] {
        // A null handle would mean the default scope, which finds this very function.
        void* library = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            std::abort();
        }
        return resolve(library, "clone");
    }();
    return function;
}

CloneFunction sanitizer_clone() {
    static const CloneFunction function = resolve(RTLD_DEFAULT, "__interceptor_clone");
    return function;
}

}  // namespace

// Exported, so that it stands in for the sanitizer's and the C library's clone in every library.
extern "C" __attribute__((visibility("default"))) int clone(int (*entry)(void*), void* stack,
                                                            int flags, void* argument,
                                                            ...) noexcept {
    // The C library reads these three only when the flags ask for them, but always takes them.
    va_list rest;
    va_start(rest, argument);
    auto* parent_tid = va_arg(rest, pid_t*);
    auto* tls = va_arg(rest, void*);
    auto* child_tid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int vfork_style = CLONE_VM | CLONE_VFORK;
    const auto target = (flags & vfork_style) == vfork_style ? library_clone() : sanitizer_clone();
    return target(entry, stack, flags, argument, parent_tid, tls, child_tid);
}
