#include "shell/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace vellumar::shell {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// How much is written before the disk is asked to start on it. The commit waits for every byte to
// reach the disk; writing behind as the file grows leaves it only the last stretch to wait for.
constexpr std::uint64_t kWriteBehind = std::uint64_t{8} << 20;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a file created now would get: read and write for all, less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Makes the rename durable: the folder's entry is synced too. A folder that cannot be opened
// for this (some file systems) is no failure of the write.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary files being written, where a signal handler can reach them: fixed slots of plain
// bytes, since a handler may take no lock and allocate nothing.
enum SlotState : int { kFree, kFilling, kReady };
struct TemporarySlot {
  std::atomic<int> state{kFree};
  char path[4096];
};
std::array<TemporarySlot, 32> g_temporaries;
constexpr std::array kCleanedSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, kCleanedSignals.size()> g_previousActions{};
std::once_flag g_handlersInstalled;

// A kill during a long write leaves no hidden temporary file behind; the destination was never
// touched. Then the signal does what it would have done.
void removeTemporariesAndRaise(int signal) {
  const int savedErrno = errno;
  for (TemporarySlot& slot : g_temporaries) {
    if (slot.state.load(std::memory_order_acquire) == kReady) ::unlink(slot.path);
  }
  for (std::size_t k = 0; k < kCleanedSignals.size(); ++k) {
    if (kCleanedSignals[k] == signal) ::sigaction(signal, &g_previousActions[k], nullptr);
  }
  errno = savedErrno;
  ::raise(signal);
}

void installSignalCleanup() {
  for (std::size_t k = 0; k < kCleanedSignals.size(); ++k) {
    struct sigaction current {};
    ::sigaction(kCleanedSignals[k], nullptr, &current);
    // A signal ignored (a program started with nohup) stays ignored; another handler keeps
    // running after the clean-up.
    if (current.sa_handler == SIG_IGN) continue;
    g_previousActions[k] = current;
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndRaise;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(kCleanedSignals[k], &action, nullptr);
  }
}

TemporarySlot* rememberTemporary(const std::string& path) {
  if (path.size() >= sizeof(TemporarySlot::path)) return nullptr;
  std::call_once(g_handlersInstalled, installSignalCleanup);
  for (TemporarySlot& slot : g_temporaries) {
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) {
      continue;
    }
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(kReady, std::memory_order_release);
    return &slot;
  }
  return nullptr;  // more writers at once than slots: that one is only removed on a normal exit
}

void forgetTemporary(void* slot) {
  if (slot != nullptr)
    static_cast<TemporarySlot*>(slot)->state.store(kFree, std::memory_order_release);
}

}  // namespace

bool wouldReplaceFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return true;  // a dangling link
  return S_ISREG(info.st_mode);
}

bool sameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

AtomicFileWriter::AtomicFileWriter(std::string destination, ReplaceExisting replace)
    : m_destination(std::move(destination)), m_replace(replace) {
  open();
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_committed) discard();
}

bool AtomicFileWriter::fail(const std::string& what, int errorNumber) {
  if (m_error.empty()) m_errorNumber = errorNumber;
  return fail(what + ": " + std::strerror(errorNumber));
}

bool AtomicFileWriter::fail(const std::string& what) {
  if (m_error.empty()) {
    m_error = m_destination + ": " + what;
    if (m_errorNumber == 0) m_errorNumber = what.starts_with("already exists") ? EEXIST : EINVAL;
  }
  discard();
  return false;
}

void AtomicFileWriter::discard() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temporary.empty()) {
    forgetTemporary(std::exchange(m_signalSlot, nullptr));
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
  }
}

bool AtomicFileWriter::open() {
  if (m_destination.empty()) return fail("no file name given");
  m_target = m_destination;
  struct stat info {};
  if (::stat(m_destination.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) {
      m_direct = true;
      // Not blocking on a pipe that nobody reads: that is an error, said at once.
      m_fd = ::open(m_destination.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (m_fd < 0) return fail("cannot be opened for writing", errno);
      ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
      m_buffer.reserve(kBufferSize);
      return true;
    }
    // The temporary file goes beside the file a link names, so the rename keeps the link.
    if (char* resolved = ::realpath(m_destination.c_str(), nullptr)) {
      m_target = resolved;
      std::free(resolved);
    }
  }
  if (m_replace == ReplaceExisting::No && exists(m_destination)) {
    return fail("already exists and is not replaced");
  }
  std::string pattern = folderOf(m_target) + "/." + nameOf(m_target) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  m_fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (m_fd < 0) return fail("cannot create a file in " + folderOf(m_target), errno);
  m_temporary.assign(name.data());
  m_signalSlot = rememberTemporary(m_temporary);
  m_buffer.reserve(kBufferSize);
  return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (failed() || m_committed) return false;
  if (m_buffer.size() + bytes.size() > kBufferSize && !flush()) return false;
  // A block as large as the buffer goes straight to the file, without a copy.
  if (bytes.size() >= kBufferSize) return writeAll(bytes);
  m_buffer.append(bytes);
  return true;
}

bool AtomicFileWriter::flush() {
  if (!writeAll(m_buffer)) return false;
  m_buffer.clear();
  return true;
}

bool AtomicFileWriter::writeAll(std::string_view bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(m_fd, at, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", errno);
    }
    at += written;
    left -= static_cast<std::size_t>(written);
    m_written += static_cast<std::uint64_t>(written);
  }
  if (!m_direct && m_written - m_writtenBehind >= kWriteBehind) startWriteBack();
  return true;
}

void AtomicFileWriter::startWriteBack() {
#if defined(SYNC_FILE_RANGE_WRITE)
  // Only a hint: a file system without it still gets every byte synced at the commit.
  ::sync_file_range(m_fd, static_cast<off_t>(m_writtenBehind),
                    static_cast<off_t>(m_written - m_writtenBehind), SYNC_FILE_RANGE_WRITE);
#endif
  m_writtenBehind = m_written;
}

bool AtomicFileWriter::commit() {
  if (failed() || m_committed) return false;
  if (!flush()) return false;
  if (m_direct) {
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) return fail("cannot write", errno);
    m_committed = true;
    return true;
  }
  // A replaced file keeps its permissions; a new one gets those of any new file.
  struct stat existing {};
  const mode_t mode = ::stat(m_target.c_str(), &existing) == 0
                          ? static_cast<mode_t>(existing.st_mode & 07777)
                          : newFileMode();
  if (::fchmod(m_fd, mode) != 0) return fail("cannot set the file's permissions", errno);
  if (::fsync(m_fd) != 0) return fail("cannot write", errno);
  const int fd = std::exchange(m_fd, -1);
  if (::close(fd) != 0) return fail("cannot write", errno);
  if (!publish()) return false;
  forgetTemporary(std::exchange(m_signalSlot, nullptr));
  m_temporary.clear();
  m_committed = true;
  syncFolder(folderOf(m_target));
  return true;
}

bool AtomicFileWriter::publish() {
  if (m_replace == ReplaceExisting::Yes) {
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
      return fail("cannot replace the file", errno);
    }
    return true;
  }
  // A link never replaces: a file that appeared meanwhile is still refused.
  if (::link(m_temporary.c_str(), m_destination.c_str()) == 0) {
    ::unlink(m_temporary.c_str());
    return true;
  }
  const int error = errno;
  if (error == EEXIST) return fail("already exists and is not replaced");
  if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP) {
    return fail("cannot create the file", error);
  }
  // File systems without hard links: check, then rename.
  if (exists(m_destination)) return fail("already exists and is not replaced");
  if (::rename(m_temporary.c_str(), m_destination.c_str()) != 0) {
    return fail("cannot create the file", errno);
  }
  return true;
}

std::string writeFileAtomically(const std::string& destination, std::string_view content,
                                ReplaceExisting replace) {
  AtomicFileWriter writer(destination, replace);
  if (writer.write(content) && writer.commit()) return {};
  return writer.error();
}

}  // namespace vellumar::shell
