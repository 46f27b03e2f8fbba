// Work on many independent items spread over the machine's cores, with everything that
// follows from it handed back in the items' order: the caller sees the same results, in the
// same order, with the same failure, as if the items had been worked one after another.
#pragma once

#include <cstddef>
#include <functional>

namespace Parallel {

// The number of threads that work on every core uses: the number of hardware threads the
// system reports, at least 1.
unsigned core_count();

// Runs work(k) for every k from 0 to count - 1 on up to `threads` threads, which take the
// items in order, and hands each item in order to deliver(k, finished) on the calling
// thread once work(k) has ended (`finished` is false when it failed). work(k) must touch
// nothing that the work of another item touches, and nothing that deliver uses for other
// items; deliver(k) sees everything work(k) did.
//
// The first item whose work fails ends the run: it is delivered (with finished false) after
// every item before it, then its failure is raised again on the calling thread. A failure of
// deliver ends the run in the same way. Either way the threads are stopped and joined before
// the failure passes on; items after the failed one may have been worked or not, and are
// not delivered. No item starts more than a few items per thread ahead of the first one not
// yet delivered, so the results waiting for delivery stay few.
//
// With one thread (or one item) everything runs on the calling thread, one item after
// another, each delivered as soon as its work has ended.
void run_in_order(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t, bool)>& deliver);

}  // namespace Parallel
