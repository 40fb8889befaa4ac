#pragma once
// Reading an HL7 v2 file: the MSH check, splitting into segments (CR, LF or CR LF ends one) and
// the delimiter set of the first segment. The segments are views into one buffer of the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/progress.h"

namespace vellumar::hl7 {

// CTL48700A: the file exists and its first three bytes read "MSH" in any letter case.
bool startsWithMsh(const std::string& path);

// The segments of a file, numbered from 1. Like the viewer's list it is never empty: a file
// without segments holds one empty segment.
class Hl7Segments {
 public:
  Hl7Segments();

  std::size_t count() const { return m_segments.size(); }
  // Segment `number` without its line end and control bytes; empty outside 1..count().
  std::string_view segment(std::size_t number) const;
  // The dictionary version (an index of kVersions) of the message that holds the segment: the
  // version of the nearest MSH at or before it, or of the first MSH for segments before any.
  std::size_t version(std::size_t number) const;

  // Room for `size` bytes, uninitialised and released with std::free; large blocks ask for huge
  // pages, which saves most of the page faults of filling them.
  static void* allocateLarge(std::size_t size);

  // A file's bytes, from allocateLarge.
  struct FreeBytes {
    void operator()(char* bytes) const;
  };
  using Bytes = std::unique_ptr<char[], FreeBytes>;
  static Bytes allocateBytes(std::size_t size) {
    return Bytes(static_cast<char*>(allocateLarge(size)));
  }

  // Takes a file's bytes and splits them in place (see splitHl7).
  static Hl7Segments fromBuffer(Bytes bytes, std::size_t size);

 private:
  struct Span {
    std::uint64_t offset;
    std::uint64_t length;
  };
  struct Message {
    std::size_t firstSegment;
    std::size_t version;
  };
  Bytes m_bytes;
  template <class T>
  struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* items, std::size_t) { FreeBytes()(reinterpret_cast<char*>(items)); }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
  };
  std::vector<Span, LargeAllocator<Span>> m_segments;
  std::vector<Message> m_messages;
};

// CTL48700: splits a file's bytes into segments. CR, LF and CR LF each end a segment, and text
// after the last line end is the last segment. An empty line leaves no segment, except that
// one ending the file leaves a last empty one; control bytes other than CR and LF are dropped.
Hl7Segments splitHl7(std::string_view bytes);

enum class Hl7ReadStatus { Read, Cancelled };

struct Hl7ReadResult {
  Hl7ReadStatus status = Hl7ReadStatus::Read;
  Hl7Segments segments;
};

// CTL48700: the file's segments, read once with the meter showing the share read. Open and read
// errors go to the diagnostic trace and whatever was read is split.
Hl7ReadResult readHl7File(const std::string& path, shell::Progress& progress);

// The five delimiters of an MSH segment, each one character or empty when the segment is short.
struct Hl7Delimiters {
  std::string field;         // MSH-1, usually "|"
  std::string component;     // usually "^"
  std::string repetition;    // usually "~"
  std::string escape;        // usually "\"
  std::string subcomponent;  // usually "&"
};

// CTL48700B: delimiter n (1 to 5) of an MSH segment, its 4th to 8th character; "Err" for any
// other n and empty when the segment is too short.
std::string delimiterOf(std::string_view segment, int n);

// The delimiters of the first segment, as the viewer shows them.
Hl7Delimiters readDelimiters(std::string_view firstSegment);

// CTLD48700A: row k of the viewer's list: k, ">" and segment k.
std::string viewerLine(const Hl7Segments& segments, std::size_t k);

}  // namespace vellumar::hl7
