/*
 * Opens a file once and hands it out block by block from a single reused buffer, keeping open and
 * read errors for the caller to query.
 */
#include "utilities/block_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vellumar::utilities {

// A block size of 0 becomes 1, because an empty block means the end.
BlockReader::BlockReader(const std::string& path, std::size_t blockSize)
    : m_block(blockSize == 0 ? 1 : blockSize) {
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) {
    m_openError = errno;
    return;
  }
  struct stat info {};
  // Otherwise the size stays 0, which percentRead() takes as 100.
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
  // read() may deliver less than asked, so the loop fills the block.
  while (done < m_block.size()) {
    ssize_t got = ::read(m_fd, m_block.data() + done, m_block.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      m_readError = errno;
      // Bytes read before the error are still delivered; the next call returns empty.
      break;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  m_offset += done;
  return {m_block.data(), done};
}

}  // namespace vellumar::utilities
