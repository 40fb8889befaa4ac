#include "support/thread_start_failure.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace vellumar::testing {
namespace {

std::atomic<bool> g_refusing{false};
std::atomic<int> g_allowed{0};
std::atomic<int> g_refused{0};

using StartFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

StartFunction realStart() {
  static const auto start = reinterpret_cast<StartFunction>(::dlsym(RTLD_NEXT, "pthread_create"));
  return start;
}

}  // namespace

ThreadStartRefusal::ThreadStartRefusal(int allowed) {
  realStart();  // looked up before any refusal, outside the threads being refused
  g_allowed = allowed;
  g_refused = 0;
  g_refusing = true;
}

ThreadStartRefusal::~ThreadStartRefusal() {
  g_refusing = false;
}

int ThreadStartRefusal::refused() const {
  return g_refused.load();
}

}  // namespace vellumar::testing

// Every thread of a test executable that links this file starts here, and so can be refused.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  using namespace vellumar::testing;
  if (g_refusing.load() && g_allowed.fetch_sub(1) <= 0) {
    g_refused.fetch_add(1);
    return EAGAIN;
  }
  return realStart()(thread, attributes, routine, argument);
}
