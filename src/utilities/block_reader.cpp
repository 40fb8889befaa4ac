#include "utilities/block_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/regular_file.h"

namespace vellumar::utilities {

BlockReader::BlockReader(const std::string& path, std::size_t blockSize)
    : m_opened(std::make_unique<shell::ReadOnlyFile>(path)),
      m_file(m_opened.get()),
      m_size(m_file->size()),
      m_block(blockSize == 0 ? 1 : blockSize) {
  adviseSequential();
}

BlockReader::BlockReader(const shell::ReadOnlyFile& file, std::size_t blockSize)
    : m_file(&file), m_size(file.size()), m_block(blockSize == 0 ? 1 : blockSize) {
  adviseSequential();
}

BlockReader::~BlockReader() = default;

void BlockReader::adviseSequential() const {
#ifdef POSIX_FADV_SEQUENTIAL
  if (isOpen()) ::posix_fadvise(m_file->fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

std::span<char> BlockReader::next() {
  if (!isOpen() || m_readError != 0) return {};
  std::size_t done = 0;
  while (done < m_block.size()) {
    // At the reader's own offset: the descriptor may be shared with other readers of the file.
    const ssize_t got = ::pread(m_file->fd(), m_block.data() + done, m_block.size() - done,
                                static_cast<off_t>(m_offset + done));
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
