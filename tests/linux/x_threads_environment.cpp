// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// The backend uses several X connections from several threads (the clipboard
// owner, the input restorer, callers): Xlib must be made thread-safe before any
// other call of it, as the executables do first thing.
class XThreads : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_NE(XInitThreads(), 0); }
};

const auto* const xThreads = ::testing::AddGlobalTestEnvironment(new XThreads);

} // namespace
