// lockless_fs ROOT MOUNTPOINT --lock-error=ENOLCK|EOPNOTSUPP [FUSE options]
// A file system without locks for the lock tests: every file and folder of
// ROOT, shown at MOUNTPOINT, where every lock call (fcntl's record locks,
// open-file-description ones included, and flock) fails with the error
// given. Without -f it returns once the mount is up and serves it from the
// background until it is unmounted.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// Set once in main before fuse_main starts. The path-based handlers resolve names against this
// descriptor with the *at calls, so it must stay open for as long as the mount is served.
int g_root = -1;  // the folder shown
int g_lock_error = ENOLCK;

// FUSE paths begin with "/": relative to the root folder.
const char* rel(const char* path) { return path[1] ? path + 1 : "."; }

// FUSE handlers report an error as a negative errno. Call this right after the failed call, before
// a close or anything else can overwrite errno.
int fail() { return -errno; }

// With an open handle the descriptor in fi->fh is asked, which still works once the name has been
// renamed or removed. By path, a symbolic link is described itself, not its target.
int fs_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
  const int rc = fi ? fstat(static_cast<int>(fi->fh), st)
                    : fstatat(g_root, rel(path), st, AT_SYMLINK_NOFOLLOW);
  return rc == 0 ? 0 : fail();
}

int fs_access(const char* path, int mask) {
  return faccessat(g_root, rel(path), mask, 0) == 0 ? 0 : fail();
}

int fs_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info*,
               enum fuse_readdir_flags) {
  const int fd = openat(g_root, rel(path), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return fail();
  DIR* dir = fdopendir(fd);
  if (!dir) {
    // close may change errno, so the error of fdopendir is kept first. Once fdopendir succeeds the
    // stream owns fd, and closedir releases both.
    const int error = errno;
    close(fd);
    return -error;
  }
  while (const struct dirent* entry = readdir(dir)) {
    struct stat st = {};
    st.st_ino = entry->d_ino;
    // DTTOIF moves the entry's type into the file-type bits of a mode, so DT_DIR becomes S_IFDIR.
    // No permission bits are filled in here.
    st.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
    // Offset 0 tells FUSE that the whole listing comes in one call, which is why the handler
    // ignores its own offset argument. A nonzero result means the buffer takes no more.
    if (fill(buf, entry->d_name, &st, 0, static_cast<enum fuse_fill_dir_flags>(0))) break;
  }
  closedir(dir);
  return 0;
}

int fs_mkdir(const char* path, mode_t mode) {
  return mkdirat(g_root, rel(path), mode) == 0 ? 0 : fail();
}
int fs_unlink(const char* path) { return unlinkat(g_root, rel(path), 0) == 0 ? 0 : fail(); }
int fs_rmdir(const char* path) {
  return unlinkat(g_root, rel(path), AT_REMOVEDIR) == 0 ? 0 : fail();
}
int fs_rename(const char* from, const char* to, unsigned int flags) {
  // renameat has no flags, so a request such as RENAME_NOREPLACE is refused rather than carried
  // out as a plain, replacing rename.
  if (flags) return -EINVAL;
  return renameat(g_root, rel(from), g_root, rel(to)) == 0 ? 0 : fail();
}
int fs_chmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
  const int rc = fi ? fchmod(static_cast<int>(fi->fh), mode) : fchmodat(g_root, rel(path), mode, 0);
  return rc == 0 ? 0 : fail();
}
int fs_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
  const int rc = fi ? futimens(static_cast<int>(fi->fh), tv)
                    : utimensat(g_root, rel(path), tv, AT_SYMLINK_NOFOLLOW);
  return rc == 0 ? 0 : fail();
}

int fs_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
  if (fi) return ftruncate(static_cast<int>(fi->fh), size) == 0 ? 0 : fail();
  const int fd = openat(g_root, rel(path), O_WRONLY);
  if (fd < 0) return fail();
  // The result, errno included, is settled before close can disturb it.
  const int rc = ftruncate(fd, size) == 0 ? 0 : fail();
  close(fd);
  return rc;
}

int fs_open(const char* path, struct fuse_file_info* fi) {
  const int fd = openat(g_root, rel(path), fi->flags & ~O_NOFOLLOW);
  if (fd < 0) return fail();
  // fh carries the descriptor to the later calls on this open file, until fs_release closes it.
  fi->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int fs_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
  const int fd = openat(g_root, rel(path), fi->flags | O_CREAT, mode);
  if (fd < 0) return fail();
  fi->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int fs_read(const char*, char* buf, size_t n, off_t offset, struct fuse_file_info* fi) {
  // pread takes its own offset and leaves the descriptor's position alone, so requests served in
  // parallel on one handle do not disturb each other.
  const ssize_t got = pread(static_cast<int>(fi->fh), buf, n, offset);
  return got >= 0 ? static_cast<int>(got) : fail();
}

int fs_write(const char*, const char* buf, size_t n, off_t offset, struct fuse_file_info* fi) {
  const ssize_t put = pwrite(static_cast<int>(fi->fh), buf, n, offset);
  return put >= 0 ? static_cast<int>(put) : fail();
}

int fs_statfs(const char*, struct statvfs* st) { return fstatvfs(g_root, st) == 0 ? 0 : fail(); }

int fs_release(const char*, struct fuse_file_info* fi) {
  close(static_cast<int>(fi->fh));
  return 0;
}

int fs_fsync(const char*, int data_only, struct fuse_file_info* fi) {
  const int fd = static_cast<int>(fi->fh);
  return (data_only ? fdatasync(fd) : fsync(fd)) == 0 ? 0 : fail();
}

// What this file system is for: no lock of any kind.
int fs_lock(const char*, struct fuse_file_info*, int, struct flock*) { return -g_lock_error; }
int fs_flock(const char*, struct fuse_file_info*, int) { return -g_lock_error; }

struct Options {
  const char* lock_error = nullptr;
};

// fuse_opt_parse stores the text after "=" in Options::lock_error and takes the option out of the
// arguments. Options not listed here stay in for fuse_main.
const struct fuse_opt kOptions[] = {
    {"--lock-error=%s", offsetof(Options, lock_error), 0},
    FUSE_OPT_END,
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: lockless_fs ROOT MOUNTPOINT --lock-error=ENOLCK|EOPNOTSUPP [options]\n");
    return 2;
  }
  // The root is opened before the mount: a daemon's working folder is /.
  g_root = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (g_root < 0) {
    std::perror(argv[1]);
    return 1;
  }
  // FUSE gets the program's name, the mount point and the options.
  std::vector<char*> rest = {argv[0]};
  // ROOT is left out, as FUSE does not know it: "lockless_fs /r /m --lock-error=ENOLCK -f" becomes
  // "lockless_fs /m --lock-error=ENOLCK -f", and after the parse "lockless_fs /m -f".
  rest.insert(rest.end(), argv + 2, argv + argc);
  struct fuse_args args = FUSE_ARGS_INIT(static_cast<int>(rest.size()), rest.data());
  Options options;
  if (fuse_opt_parse(&args, &options, kOptions, nullptr) != 0) return 2;
  // Without the option lock_error is still null, from which no std::string may be built. A missing
  // option then ends in the same refusal as an unknown name.
  const std::string error = options.lock_error ? options.lock_error : "";
  if (error == "ENOLCK") {
    g_lock_error = ENOLCK;
  } else if (error == "EOPNOTSUPP") {
    g_lock_error = EOPNOTSUPP;
  } else {
    std::fprintf(stderr, "lockless_fs: --lock-error=ENOLCK or --lock-error=EOPNOTSUPP needed\n");
    return 2;
  }
  struct fuse_operations ops = {};
  ops.getattr = fs_getattr;
  ops.access = fs_access;
  ops.readdir = fs_readdir;
  ops.mkdir = fs_mkdir;
  ops.unlink = fs_unlink;
  ops.rmdir = fs_rmdir;
  ops.rename = fs_rename;
  ops.chmod = fs_chmod;
  ops.utimens = fs_utimens;
  ops.truncate = fs_truncate;
  ops.open = fs_open;
  ops.create = fs_create;
  ops.read = fs_read;
  ops.write = fs_write;
  ops.statfs = fs_statfs;
  ops.release = fs_release;
  ops.fsync = fs_fsync;
  // Both lock handlers must be set: without them the kernel handles the locks itself, and they
  // would succeed on this mount.
  ops.lock = fs_lock;
  ops.flock = fs_flock;
  const int status = fuse_main(args.argc, args.argv, &ops, nullptr);
  fuse_opt_free_args(&args);
  return status;
}
