#include "platform/ui/painting_threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

int KeepPaintingThreadsStarted() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int count = std::clamp(pool->maxThreadCount(), 1, kMaxPaintingThreads);
  pool->setMaxThreadCount(count);
  pool->setExpiryTimeout(-1);  // an idle thread waits for the next piece of painting
  // Every task waits until all have started, so each one runs on a thread of its own. The
  // semaphores outlive this call: a task the pool could not start runs whenever it can.
  const auto started = std::make_shared<QSemaphore>();
  const auto go = std::make_shared<QSemaphore>();
  for (int i = 0; i < count; ++i)
    pool->start([started, go] {
      started->release();
      go->acquire();
    });
  int running = 0;
  while (running < count && started->tryAcquire(1, 2000)) ++running;
  go->release(count);
  return running;
}
