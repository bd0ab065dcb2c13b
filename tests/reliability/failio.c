/* A preloaded library that makes one kind of system call fail, for the save fault tests.
 * While armed (failio_arm), it counts the calls of the kind named by FAILIO_CALL (write,
 * sync, open, linkat, rename) and fails the FAILIO_NTH one with FAILIO_ERRNO (ENOSPC or
 * EIO); with FAILIO_MODE=persist every later call of that kind fails too. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

/* Zero until failio_arm sets it, so the calls a program makes before its save pass through
   uncounted. */
static int armed;
static int fired;
/* Calls of the wanted kind seen while armed. Arming again carries the count on rather than
   starting at zero. */
static long calls;

/* Returns the failures so far, so a caller that disarms with 0 gets the final count from the same
   call. */
int failio_arm(int on)
{
    armed = on;
    return fired;
}

int failio_fired(void)
{
    return fired;
}

/* True when this call of the given kind is to fail; sets errno then. */
static int should_fail(const char *kind)
{
    /* The settings are read from the environment on each call. Any other kind leaves before the
       count, so FAILIO_NTH numbers calls of the wanted kind alone. */
    const char *wanted = getenv("FAILIO_CALL");
    if (!armed || !wanted || strcmp(wanted, kind) != 0)
        return 0;
    const char *nth = getenv("FAILIO_NTH");
    const char *mode = getenv("FAILIO_MODE");
    const char *err = getenv("FAILIO_ERRNO");
    const long n = nth ? atol(nth) : 1;
    const int persist = mode && strcmp(mode, "persist") == 0;
    ++calls;
    /* With FAILIO_NTH=3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless the mode
       is persist. */
    if (calls == n || (persist && calls > n)) {
        ++fired;
        /* Anything but EIO, a missing setting included, gives ENOSPC. */
        errno = (err && strcmp(err, "EIO") == 0) ? EIO : ENOSPC;
        return 1;
    }
    return 0;
}

typedef void (*any_fn)(void);

/* The next definition of the function, past this library (copied: ISO C casts no data pointer to code). */
static any_fn next(const char *name)
{
    /* RTLD_NEXT skips this library's own wrapper; a plain lookup could find it again and recurse
       without end. */
    void *found = dlsym(RTLD_NEXT, name);
    any_fn fn;
    memcpy(&fn, &found, sizeof fn);
    return fn;
}

#define REAL(name, type) ((type)next(name))

static mode_t mode_of(int flags, va_list args)
{
    /* The caller passes a mode only with these flags, and reading an argument that was not passed
       is undefined. O_TMPFILE has several bits, O_DIRECTORY among them, so all must be set: a
       plain directory open carries no mode. */
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

typedef int (*open_fn)(const char *, int, ...);
typedef int (*openat_fn)(int, const char *, int, ...);

/* #name turns the macro argument into the symbol to look up, so open64 goes on to open64 and not
   to open. The mode is passed on in every case, as 0 when the caller gave none. */
#define DEFINE_OPEN(name)                                                                                            \
    int name(const char *path, int flags, ...)                                                                       \
    {                                                                                                                \
        va_list args;                                                                                                \
        va_start(args, flags);                                                                                       \
        const mode_t mode = mode_of(flags, args);                                                                    \
        va_end(args);                                                                                                \
        if (should_fail("open"))                                                                                     \
            return -1;                                                                                               \
        return REAL(#name, open_fn)(path, flags, mode);                                                              \
    }

#define DEFINE_OPENAT(name)                                                                                          \
    int name(int dir, const char *path, int flags, ...)                                                              \
    {                                                                                                                \
        va_list args;                                                                                                \
        va_start(args, flags);                                                                                       \
        const mode_t mode = mode_of(flags, args);                                                                    \
        va_end(args);                                                                                                \
        if (should_fail("open"))                                                                                     \
            return -1;                                                                                               \
        return REAL(#name, openat_fn)(dir, path, flags, mode);                                                       \
    }

/* Programs built for large files may call the 64 names. All these forms report as "open" and share
   one count. */
DEFINE_OPEN(open)
DEFINE_OPEN(open64)
DEFINE_OPENAT(openat)
DEFINE_OPENAT(openat64)

/* The fortified forms that callers built with _FORTIFY_SOURCE use. */
int __open_2(const char *path, int flags)
{
    /* This form has a fixed argument list without a mode, so nothing variadic has to be read. */
    return should_fail("open") ? -1 : REAL("__open_2", int (*)(const char *, int))(path, flags);
}

int __open64_2(const char *path, int flags)
{
    return should_fail("open") ? -1 : REAL("__open64_2", int (*)(const char *, int))(path, flags);
}

int __openat_2(int dir, const char *path, int flags)
{
    return should_fail("open") ? -1 : REAL("__openat_2", int (*)(int, const char *, int))(dir, path, flags);
}

int __openat64_2(int dir, const char *path, int flags)
{
    return should_fail("open") ? -1 : REAL("__openat64_2", int (*)(int, const char *, int))(dir, path, flags);
}

/* A call made to fail writes nothing at all: it returns -1 before the real write, never a short
   count. */
ssize_t write(int fd, const void *data, size_t size)
{
    return should_fail("write") ? -1 : REAL("write", ssize_t(*)(int, const void *, size_t))(fd, data, size);
}

/* Shares the kind "sync" with fsync, so a fault hits whichever of the two the program uses. */
int fdatasync(int fd)
{
    return should_fail("sync") ? -1 : REAL("fdatasync", int (*)(int))(fd);
}

int fsync(int fd)
{
    return should_fail("sync") ? -1 : REAL("fsync", int (*)(int))(fd);
}

/* A kind apart from rename: linkat can give a name to a file opened with O_TMPFILE, which has
   none. */
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (should_fail("linkat"))
        return -1;
    return REAL("linkat", int (*)(int, const char *, int, const char *, int))(fromDir, from, toDir, to, flags);
}

/* The three rename forms count as one kind, whichever of them a save ends with. */
int rename(const char *from, const char *to)
{
    return should_fail("rename") ? -1 : REAL("rename", int (*)(const char *, const char *))(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (should_fail("rename"))
        return -1;
    return REAL("renameat", int (*)(int, const char *, int, const char *))(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (should_fail("rename"))
        return -1;
    return REAL("renameat2", int (*)(int, const char *, int, const char *, unsigned int))(fromDir, from, toDir, to,
                                                                                          flags);
}
