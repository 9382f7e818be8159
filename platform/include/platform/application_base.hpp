#pragma once

#include "platform/application.hpp"

#include <memory>
#include <mutex>
#include <optional>

namespace orvik::platform {

// What every main loop keeps for the application object: its delegate, held
// weakly, and the activation policy last set (kept even by a desktop that has
// no activation policies, so that what was asked can be checked). Safe to call
// from any thread.
class ApplicationBase : public Application {
  public:
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) final {
        std::lock_guard lock(mutex_);
        delegate_ = std::move(delegate);
    }
    void setActivationPolicy(ActivationPolicy policy) final {
        std::lock_guard lock(mutex_);
        policy_ = policy;
    }
    std::optional<ActivationPolicy> activationPolicy() const {
        std::lock_guard lock(mutex_);
        return policy_;
    }

  protected:
    // The delegate, or null once it has gone.
    std::shared_ptr<ApplicationDelegate> delegate() const {
        std::lock_guard lock(mutex_);
        return delegate_.lock();
    }

  private:
    mutable std::mutex mutex_;
    std::weak_ptr<ApplicationDelegate> delegate_;
    std::optional<ActivationPolicy> policy_;
};

} // namespace orvik::platform
