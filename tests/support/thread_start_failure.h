#pragma once
// For tests of what happens when the system refuses a new thread: while a refusal is in force,
// every thread start after the first `allowed` fails as it does when the system is out of threads.

namespace vellumar::testing {

class ThreadStartRefusal {
 public:
  explicit ThreadStartRefusal(int allowed = 0);
  ~ThreadStartRefusal();
  ThreadStartRefusal(const ThreadStartRefusal&) = delete;
  ThreadStartRefusal& operator=(const ThreadStartRefusal&) = delete;

  // How many starts were refused so far.
  int refused() const;
};

}  // namespace vellumar::testing
