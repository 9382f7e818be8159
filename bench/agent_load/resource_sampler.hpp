#pragma once

#include <atomic>
#include <sys/types.h>
#include <thread>

namespace orvik::bench {

// Samples another process's threads, open descriptors and resident memory
// every few milliseconds from /proc and keeps the peaks; the peak resident
// size is the kernel's own high-water mark.
class ResourceSampler {
  public:
    explicit ResourceSampler(pid_t pid);
    ~ResourceSampler();
    ResourceSampler(const ResourceSampler&) = delete;
    ResourceSampler& operator=(const ResourceSampler&) = delete;

    // Stops sampling; the peaks stay readable.
    void stop();
    long peakThreads() const { return peakThreads_; }
    long peakDescriptors() const { return peakDescriptors_; }
    long peakResidentKiB() const { return peakResidentKiB_; }

  private:
    void sample();

    pid_t pid_;
    std::atomic<bool> stopping_{false};
    long peakThreads_ = 0;
    long peakDescriptors_ = 0;
    long peakResidentKiB_ = 0;
    std::thread thread_;
};

} // namespace orvik::bench
