#pragma once
// Writing files safely: telling whether two paths name the same file, and writing a file through
// a temporary file in its folder that replaces the destination only once it is complete.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vellumar::shell {

// Whether both paths name one existing file (same device and inode: hard links, "./" forms and
// symbolic links all count). A missing file is never the same as anything.
bool sameFile(const std::string& first, const std::string& second);

enum class ReplaceExisting { No, Yes };

// Whether writing `path` would replace a file that is there: an existing regular file, or a link
// (a device such as /dev/null or a pipe is written into, never replaced).
bool wouldReplaceFile(const std::string& path);

// Collects the bytes of a new file in a temporary file beside the destination; commit() makes it
// the destination in one rename. Until then the destination is untouched, and an uncommitted
// writer removes its temporary file. A link is followed, so the file it names is replaced and the
// link kept; a device or pipe is written into directly, as renaming over it would remove it.
// Every failure gives one line naming the destination and the system's error text; after one,
// every call returns false. A SIGINT, SIGTERM or SIGHUP while the temporary file exists removes it
// before the signal takes its course.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::string destination, ReplaceExisting replace);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool write(std::string_view bytes);
  // Flushes, syncs and closes the temporary file, then renames it to the destination.
  bool commit();

  bool failed() const { return !m_error.empty(); }
  const std::string& error() const { return m_error; }
  // The system's error number behind error(); EEXIST for a refused existing file, 0 when none.
  int errorNumber() const { return m_errorNumber; }
  const std::string& destination() const { return m_destination; }

 private:
  bool open();
  bool flush();
  bool writeAll(std::string_view bytes);
  void startWriteBack();
  bool fail(const std::string& what, int errorNumber);
  bool fail(const std::string& what);
  bool publish();
  void discard();

  std::string m_destination;
  std::string m_target;  // the destination with its links followed
  ReplaceExisting m_replace;
  bool m_direct = false;  // a device or pipe, written into
  std::string m_temporary;
  void* m_signalSlot = nullptr;  // where a signal handler finds the temporary file's name
  int m_fd = -1;
  std::uint64_t m_written = 0;        // bytes written to the temporary file so far
  std::uint64_t m_writtenBehind = 0;  // of those, the ones the disk was asked to start on
  bool m_committed = false;
  std::string m_buffer;
  std::string m_error;
  int m_errorNumber = 0;
};

// The whole of `content` written through an AtomicFileWriter; "" on success, else the error line.
std::string writeFileAtomically(const std::string& destination, std::string_view content,
                                ReplaceExisting replace);

}  // namespace vellumar::shell
