#include "utilities/block_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/regular_file.h"

namespace vellumar::utilities {

BlockReader::BlockReader(const std::string& path, std::size_t blockSize)
    : m_block(blockSize == 0 ? 1 : blockSize) {
  std::string refused;
  m_fd = shell::openRegularFile(path, refused, &m_openError);
  if (m_fd < 0) return;
  struct stat info {};
  if (::fstat(m_fd, &info) == 0 && info.st_size > 0)
    m_size = static_cast<std::uint64_t>(info.st_size);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

BlockReader::~BlockReader() {
  if (m_fd >= 0) ::close(m_fd);
}

std::span<char> BlockReader::next() {
  if (m_fd < 0 || m_readError != 0) return {};
  std::size_t done = 0;
  while (done < m_block.size()) {
    ssize_t got = ::read(m_fd, m_block.data() + done, m_block.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      m_readError = errno;
      break;
    }
    if (got == 0) {
      // The end came before the size the file had when it was opened: it was cut short.
      if (m_offset + done < m_size) m_readError = ENODATA;
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  m_offset += done;
  return {m_block.data(), done};
}

}  // namespace vellumar::utilities
