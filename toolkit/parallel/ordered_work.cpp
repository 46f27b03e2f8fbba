/*
 * Runs a numbered batch of independent items on a pool of threads while handing each result back
 * to the caller strictly in index order. Workers claim the next index from a shared counter in
 * ordered_run, but never more than a window of items past the first one not yet delivered. The
 * calling thread waits for each item in turn, delivers it, and then reports the delivery so the
 * workers may move on. A failed item lowers the limit so that no later item starts, and its
 * exception is raised again after it is delivered. thread_group stops and joins the workers
 * however run_in_order ends; with one thread, or when no thread can start, every item runs on the
 * caller.
 */
#include "toolkit/parallel/ordered_work.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Parallel {

// hardware_concurrency may report 0 when the count is unknown, so max keeps the result at 1 or
// more.
unsigned core_count() { return std::max(1u, std::thread::hardware_concurrency()); }

namespace {

// How far ahead of delivery the threads may run, in items per thread.
constexpr std::size_t items_ahead_per_thread = 4;

void run_one_by_one(std::size_t count, const std::function<void(std::size_t)>& work,
                    const std::function<void(std::size_t, bool)>& deliver) {
    for (std::size_t k = 0; k < count; ++k) {
        // The exception is held so that deliver(k, false) runs before it is raised again, and no
        // later item is worked.
        std::exception_ptr failure;
        try {
            work(k);
        } catch (...) {
            failure = std::current_exception();
        }
        deliver(k, failure == nullptr);
        if (failure) std::rethrow_exception(failure);
    }
}

// What the threads of one run share, under one lock.
class ordered_run {
public:
    // state_ starts with every item pending, and limit_ starts at count and only ever shrinks.
    // window_ is the number of items that may start ahead of delivery: for example, 3 threads give
    // 12.
    ordered_run(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work)
        : work_(work), state_(count, pending), failures_(count), limit_(count),
          window_(threads * items_ahead_per_thread) {}

    // The loop of every worker thread: the next item in order while there is one to take.
    void take_items() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            // A worker wakes either to leave (stopping, or no items left below limit_) or to take
            // an item inside the window. For example, with delivered_ 5 and window_ 8, indices up
            // to 12 may start.
            may_take_.wait(lock, [&] { return stopping_ || next_ >= limit_ || next_ < delivered_ + window_; });
            if (stopping_ || next_ >= limit_) return;
            // The index is claimed under the lock, so each item goes to exactly one thread and
            // items start in increasing order.
            const std::size_t k = next_++;
            // The lock is released during the work so that other workers and the delivering thread
            // can proceed.
            lock.unlock();
            std::exception_ptr failure;
            try {
                work_(k);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                failures_[k] = failure;
                state_[k] = failed;
                // min keeps the bound of the lowest failed index when several fail. Items already
                // claimed past it still run to their end but are never delivered.
                limit_ = std::min(limit_, k + 1);  // nothing after a failed item starts
            } else {
                state_[k] = finished;
            }
            // notify_all, because the caller waits for one particular index and any worker may be
            // the one that ends it.
            ended_.notify_all();
        }
    }

    // Waits until the item's work has ended; whether it finished.
    bool wait_for(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The caller asks for indices in increasing order and stops at the first failure, so every
        // index it waits on lies below limit_ and is eventually taken.
        ended_.wait(lock, [&] { return state_[k] != pending; });
        return state_[k] == finished;
    }

    std::exception_ptr failure_of(std::size_t k) {
        std::lock_guard<std::mutex> lock(mutex_);
        return failures_[k];
    }

    void delivered(std::size_t k) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moving delivered_ slides the window forward; workers blocked on it are woken to
        // re-check.
        delivered_ = k + 1;
        may_take_.notify_all();
    }

    void stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Waiting workers return at once; a worker in the middle of an item finishes it, then
        // returns at its next wait.
        stopping_ = true;
        may_take_.notify_all();
    }

private:
    enum item_state : unsigned char { pending, finished, failed };

    // Held by reference, so the function must outlive the run; run_in_order's caller owns it for
    // the whole call.
    const std::function<void(std::size_t)>& work_;
    std::mutex mutex_;
    std::condition_variable may_take_;
    std::condition_variable ended_;
    std::vector<item_state> state_;
    std::vector<std::exception_ptr> failures_;
    std::size_t next_ = 0;
    std::size_t limit_;
    std::size_t delivered_ = 0;
    const std::size_t window_;
    bool stopping_ = false;
};

// Stops the run and joins its threads however the calling thread leaves.
class thread_group {
public:
    explicit thread_group(ordered_run& run) : run_(run) {}
    // stop comes before join so that workers blocked on the window wake and leave. This runs on a
    // normal return as well as when deliver or the raised failure leaves run_in_order.
    ~thread_group() {
        run_.stop();
        for (std::thread& t : threads_) t.join();
    }
    thread_group(const thread_group&) = delete;
    thread_group& operator=(const thread_group&) = delete;

    // Starts up to n threads; fewer when the system refuses more.
    void start(std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            try {
                // std::thread signals that it cannot start a thread with system_error; the threads
                // already started are kept.
                threads_.emplace_back([this] { run_.take_items(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    std::size_t size() const noexcept { return threads_.size(); }

private:
    ordered_run& run_;
    std::vector<std::thread> threads_;
};

}  // namespace

void run_in_order(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t, bool)>& deliver) {
    // n caps the thread count at the item count; 0 threads or 0 items also take the one-by-one
    // path, and with 0 items nothing runs.
    const std::size_t n = std::min<std::size_t>(threads, count);
    if (n <= 1) return run_one_by_one(count, work, deliver);
    // run is declared before group, so group's destructor stops and joins the workers before run
    // is destroyed.
    ordered_run run(count, n, work);
    thread_group group(run);
    group.start(n);
    if (group.size() == 0) return run_one_by_one(count, work, deliver);
    for (std::size_t k = 0; k < count; ++k) {
        const bool finished = run.wait_for(k);
        deliver(k, finished);
        // The failure is raised before delivered(k), so the window never moves past a failed item;
        // group's destructor then stops the workers.
        if (!finished) std::rethrow_exception(run.failure_of(k));
        run.delivered(k);
    }
}

}  // namespace Parallel
