// For tests of readers that must not wait for good: a file that says it
// holds bytes and never gives them, as a file of a file system over the
// network does when its server stops answering. A file system in user
// space (the kernel's FUSE, spoken directly over /dev/fuse) is mounted on
// a folder of the test's own, with the one file `name` in it, served by a
// child process that answers until the file is read, and from then on
// answers nothing, as a server that has stopped: the read waits, and so
// does every request after it (the file looked up again, its size asked),
// but for what a reader's end asks (the file let go of as it is closed),
// without which no program that read it could end at all. Its reads are
// of one of two kinds:
// - Direct (the file opened for direct reads): a read is the reader's own
//   request, which a signal to the reader interrupts: the server is told,
//   and answers that one "interrupted" (EINTR), as such a server does.
// - Through_Cache (the file system's ordinary reads): the system asks for
//   the file's pages on its own, ahead of the reader, who waits for them
//   in the system's cache, where no signal the reader handles ends the
//   wait: only one that kills it, or the server's end.
// Wait_For_Waiting_Read tells when a reader waits; End_Serving ends the
// server, which lets every request that waits go with an error. Mounting
// needs root; Made() says whether it was. The mount goes with the object,
// and the child with it.
#pragma once

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace mv::testing {

class Endless_File {
 public:
  enum class Reads { Direct, Through_Cache };
  static std::string Name_Of(Reads reads) {
    return reads == Reads::Direct ? "a file read directly" : "a file read through the system's cache";
  }

  Endless_File(const std::filesystem::path& folder, const std::string& name, Reads reads = Reads::Direct)
      : folder_(folder), name_(name), reads_(reads) {
    std::filesystem::create_directories(folder_);
    if (::geteuid() != 0) return;
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    const std::string options = "fd=" + std::to_string(fd) +
                                ",rootmode=40000,user_id=0,group_id=0,allow_other,default_permissions";
    if (::mount("endless", folder_.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      ::close(fd);
      return;
    }
    mounted_ = true;
    // Everything the child needs is ready before it is made: it only
    // calls the system.
    buffer_.resize(FUSE_MIN_READ_BUFFER + 65536);
    if (::pipe2(waiting_, O_CLOEXEC) != 0) waiting_[0] = waiting_[1] = -1;
    server_ = ::fork();
    if (server_ == 0) {
      Serve(fd);
      ::_exit(0);
    }
    ::close(fd);
    if (waiting_[1] >= 0) ::close(waiting_[1]);
    waiting_[1] = -1;
  }
  ~Endless_File() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    End_Serving();
    if (waiting_[0] >= 0) ::close(waiting_[0]);
  }
  Endless_File(const Endless_File&) = delete;
  Endless_File& operator=(const Endless_File&) = delete;

  bool Made() const { return mounted_ && server_ > 0 && waiting_[0] >= 0; }
  // Returns once a reader waits for the file (true), or after `seconds`
  // with none (false). From any thread.
  bool Wait_For_Waiting_Read(int seconds) const {
    pollfd p{waiting_[0], POLLIN, 0};
    return ::poll(&p, 1, seconds * 1000) == 1 && (p.revents & POLLIN);
  }
  std::filesystem::path Path() const { return folder_ / name_; }
  // The server ends, as one that has stopped for good: the system then
  // ends every request it waits for with an error, and the reader waiting
  // for one goes on. From the thread that made the file, or one other.
  void End_Serving() {
    if (server_ <= 0) return;
    ::kill(server_, SIGKILL);
    ::waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  // What a test that cannot make one needs.
  static constexpr const char* Needed =
      "root and the kernel's FUSE (/dev/fuse), to mount a file system of the test's own";

 private:
  static constexpr std::uint64_t Root = FUSE_ROOT_ID, File = 2;
  // The size the file says it has.
  static constexpr std::uint64_t Said_Size = 4096;

  // Runs in the child: only system calls and its own buffers.
  void Serve(int fd) {
    std::vector<char>& in = buffer_;
    std::uint64_t held = 0;  // the read that waits, 0 for none
    bool stopped = false;     // a read came: only a reader's end is answered since
    for (;;) {
      const ssize_t n = ::read(fd, in.data(), in.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
      if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) return;
      fuse_in_header h;
      std::memcpy(&h, in.data(), sizeof h);
      const char* body = in.data() + sizeof h;
      if (stopped && h.opcode != FUSE_INTERRUPT && h.opcode != FUSE_FLUSH && h.opcode != FUSE_RELEASE) continue;
      switch (h.opcode) {
        case FUSE_INIT: {
          fuse_init_in i;
          std::memcpy(&i, body, std::min(sizeof i, static_cast<std::size_t>(n) - sizeof h));
          fuse_init_out o{};
          o.major = FUSE_KERNEL_VERSION;
          o.minor = std::min<std::uint32_t>(i.minor, FUSE_KERNEL_MINOR_VERSION);
          o.max_readahead = i.max_readahead;
          // Pages read ahead of the reader, asked for as the system's
          // own work, as a file system's usual server lets them be.
          if (reads_ == Reads::Through_Cache) o.flags = i.flags & FUSE_ASYNC_READ;
          o.max_background = 16;
          o.congestion_threshold = 12;
          o.max_write = 65536;
          o.time_gran = 1;
          Reply(fd, h.unique, 0, &o, sizeof o);
          break;
        }
        case FUSE_LOOKUP:
          if (h.nodeid == Root && name_ == body) {
            fuse_entry_out e{};
            e.nodeid = File;
            e.generation = 1;
            e.attr = Attributes(File);
            Reply(fd, h.unique, 0, &e, sizeof e);
          } else {
            Reply(fd, h.unique, -ENOENT);
          }
          break;
        case FUSE_GETATTR: {
          fuse_attr_out a{};
          a.attr = Attributes(h.nodeid);
          Reply(fd, h.unique, 0, &a, sizeof a);
          break;
        }
        case FUSE_OPEN: {
          fuse_open_out o{};
          o.fh = 1;
          o.open_flags = reads_ == Reads::Direct ? FOPEN_DIRECT_IO : 0;
          Reply(fd, h.unique, 0, &o, sizeof o);
          break;
        }
        case FUSE_READ: {
          stopped = true;
          held = h.unique;  // never answered, but to say it was interrupted
          const char b = 1;
          [[maybe_unused]] const ssize_t w = ::write(waiting_[1], &b, 1);
          break;
        }
        case FUSE_INTERRUPT: {
          fuse_interrupt_in i;
          std::memcpy(&i, body, sizeof i);
          if (i.unique == held) {
            held = 0;
            Reply(fd, i.unique, -EINTR);
          }
          break;
        }
        case FUSE_STATFS: {
          fuse_statfs_out s{};
          s.st.bsize = s.st.frsize = 4096;
          s.st.namelen = 255;
          Reply(fd, h.unique, 0, &s, sizeof s);
          break;
        }
        case FUSE_ACCESS:
        case FUSE_FLUSH:
        case FUSE_RELEASE:
          Reply(fd, h.unique, 0);
          break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
          break;
        case FUSE_DESTROY:
          return;
        default:
          Reply(fd, h.unique, -ENOSYS);
          break;
      }
    }
  }

  static fuse_attr Attributes(std::uint64_t node) {
    fuse_attr a{};
    a.ino = node;
    a.nlink = node == File ? 1 : 2;
    a.mode = node == File ? (S_IFREG | 0644) : (S_IFDIR | 0755);
    a.size = node == File ? Said_Size : 0;
    a.blksize = 4096;
    return a;
  }

  static void Reply(int fd, std::uint64_t unique, int error, const void* data = nullptr, std::size_t size = 0) {
    fuse_out_header o{};
    o.len = static_cast<std::uint32_t>(sizeof o + (error == 0 ? size : 0));
    o.error = error;
    o.unique = unique;
    char out[sizeof o + 65536];
    std::memcpy(out, &o, sizeof o);
    if (error == 0 && size > 0) std::memcpy(out + sizeof o, data, std::min<std::size_t>(size, 65536));
    [[maybe_unused]] const ssize_t w = ::write(fd, out, o.len);
  }

  std::filesystem::path folder_;
  std::string name_;
  Reads reads_;
  std::vector<char> buffer_;
  int waiting_[2] = {-1, -1};  // the server tells a waiting reader here
  bool mounted_ = false;
  pid_t server_ = -1;
};

}  // namespace mv::testing
