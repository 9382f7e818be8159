#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
#include <thread>

namespace orvik::app {

// The shared holder of one asynchronous result, a value or an error. The
// operation keeps it alive for as long as it may still complete, so a
// completion that arrives after the waiter gave up writes only here.
template <typename T> class AsyncBox {
  public:
    // The first completion is kept and wakes the waiter; later ones are ignored.
    void succeed(T value) {
        if (claim()) {
            value_ = std::move(value);
            done_.release();
        }
    }
    void fail(std::exception_ptr error) {
        if (claim()) {
            error_ = std::move(error);
            done_.release();
        }
    }
    // Set once the waiter has given up; the operation should start no further steps.
    bool isCancelled() const { return cancelled_.load(); }

  private:
    friend struct BlockingAsync;
    bool claim() { return !completed_.exchange(true); }

    std::atomic<bool> completed_{false};
    std::atomic<bool> cancelled_{false};
    // Releasing after the write and acquiring before the read orders the two.
    std::binary_semaphore done_{0};
    std::optional<T> value_;
    std::exception_ptr error_;
};

// Runs an asynchronous operation from a thread that must wait for its result.
struct BlockingAsync {
    template <typename T>
    using Operation = std::function<void(const std::shared_ptr<AsyncBox<T>>&)>;

    // Starts `operation` on a background thread and waits at most `timeout`
    // for it to complete its box. Answers the value or rethrows the error; on
    // timeout cancels the box and throws `timeoutError`.
    template <typename T, typename TimeoutError>
    static T run(std::chrono::milliseconds timeout, const TimeoutError& timeoutError,
                 Operation<T> operation) {
        auto box = std::make_shared<AsyncBox<T>>();
        std::thread([box, operation = std::move(operation)] {
            try {
                operation(box);
            } catch (...) {
                box->fail(std::current_exception());
            }
        }).detach();
        if (!box->done_.try_acquire_for(timeout)) {
            box->cancelled_ = true;
            throw timeoutError;
        }
        if (box->error_)
            std::rethrow_exception(box->error_);
        return std::move(*box->value_);
    }
};

} // namespace orvik::app
