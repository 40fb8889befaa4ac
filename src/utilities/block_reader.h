#pragma once
// Reads a file front to back in fixed-size blocks, so the utilities work in constant memory
// whatever the file's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/regular_file.h"

namespace vellumar::utilities {

class BlockReader {
 public:
  BlockReader(const std::string& path, std::size_t blockSize);
  // The file the caller opened, read from its start whatever its path names by now; it must
  // outlive the reader.
  BlockReader(const shell::ReadOnlyFile& file, std::size_t blockSize);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // False when the file could not be opened; openError() then holds errno.
  bool isOpen() const { return m_file->isOpen(); }
  int openError() const { return m_file->errorNumber(); }
  std::uint64_t size() const { return m_size; }
  std::uint64_t offset() const { return m_offset; }  // bytes delivered so far

  // The next block, which the caller may change in place; empty at the end or on a read error
  // (readError() then holds errno). It stays valid until the next call.
  std::span<char> next();
  int readError() const { return m_readError; }

 private:
  void adviseSequential() const;

  std::unique_ptr<shell::ReadOnlyFile> m_opened;  // the file opened by path, if it was
  const shell::ReadOnlyFile* m_file;
  int m_readError = 0;
  std::uint64_t m_size = 0;
  std::uint64_t m_offset = 0;
  std::vector<char> m_block;
};

// The percentage of the file delivered, for the meter.
inline double percentRead(const BlockReader& reader) {
  return reader.size() == 0
             ? 100.0
             : 100.0 * static_cast<double>(reader.offset()) / static_cast<double>(reader.size());
}

}  // namespace vellumar::utilities
