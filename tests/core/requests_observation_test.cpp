#include "core/requests/observation_requests.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

using testing::paramsFrom;

TEST(RequestsObservation, WindowChangedRetryDropsOnlyTheWindowSelectors) {
    const auto request = decodeAppStateRequest(paramsFrom(
        R"({"app":"Notes","windowId":12,"windowIndex":0,"restoreWindow":true,"noScreenshot":true,
            "session":"S"})"));
    const auto retry = windowChangedRetry(request, ErrorCode::windowNotFound);
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->app, "Notes");
    EXPECT_EQ(retry->windowId, std::nullopt);
    EXPECT_EQ(retry->windowIndex, std::nullopt);
    EXPECT_TRUE(retry->restoreWindow);
    EXPECT_FALSE(retry->includeScreenshot);
    EXPECT_EQ(retry->snapshotNamespace, "session:S");
    const auto byIndex =
        windowChangedRetry(decodeAppStateRequest(paramsFrom(R"({"app":"Notes","windowIndex":1})")),
                           ErrorCode::windowNotFound);
    ASSERT_TRUE(byIndex);
    EXPECT_EQ(byIndex->windowIndex, std::nullopt);
    // Without a window selector, or for another failure, the failure stands.
    EXPECT_EQ(windowChangedRetry(decodeAppStateRequest(paramsFrom(R"({"app":"Notes"})")),
                                 ErrorCode::windowNotFound),
              std::nullopt);
    EXPECT_EQ(windowChangedRetry(request, ErrorCode::appNotFound), std::nullopt);
}

} // namespace
} // namespace orvik::core
