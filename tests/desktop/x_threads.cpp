// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// The X services are called from several threads (capture completions run on a
// worker), so Xlib's locking must be on before the first connection opens.
class XThreads : public ::testing::Environment {
  public:
    void SetUp() override { XInitThreads(); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new XThreads);

} // namespace
