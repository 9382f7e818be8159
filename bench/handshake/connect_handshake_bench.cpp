// A new agent connection, as the host's sidecar makes one: the time from
// connecting to the "handshake" reply, beside the same line echoed by a bare
// Unix-socket server that reads one byte per call, measured alternately in
// the same run. Every connection is opened by the sidecar stand-in, a child
// of this process, so that the provider checks it as the host's sidecar: the
// peer check is part of what is measured, for the echo server the same
// hand-over of the connection is.
//
// Two providers: orvik-computer-use-sim on the demo scene (this process
// listed as the host), and orvik-computer-use-linux on the private desktop
// named by ORVIK_DESKTOP_SESSION_DIR (skipped without one), which knows this
// process as the host because the program starts itself again as a desktop
// launcher would start it from the host's desktop file.
#include "agent_load/percentile.hpp"
#include "agent_load/processes.hpp"
#include "desktop/desktop_session.hpp"
#include "support/sidecar_helper.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace orvik::bench {
namespace {

using Json = nlohmann::json;
using Microseconds = std::chrono::duration<double, std::micro>;

constexpr int connections = 300;
constexpr auto replyPatience = std::chrono::seconds(10);
constexpr auto exitPatience = std::chrono::seconds(10);

std::string handshakeLine(const std::string& token) {
    return Json{{"id", 1}, {"method", "handshake"}, {"token", token}}.dump() + "\n";
}

// Microseconds from asking the sidecar for a connection to the socket at
// `path` until the reply to `line` has arrived on it; the reply is kept in
// `reply`. Nothing when no reply comes.
std::optional<double> connectAndAsk(testing::SidecarHelper& sidecar, const std::string& path,
                                    const std::string& line, std::string& reply) {
    const auto began = Clock::now();
    auto sockets = sidecar.connect(path);
    sockets.front().send(line);
    auto answer = sockets.front().readLine(replyPatience);
    if (!answer)
        return std::nullopt;
    const auto took = Microseconds(Clock::now() - began).count();
    reply = std::move(*answer);
    return took;
}

void report(benchmark::State& state, const std::vector<double>& provider,
            const std::vector<double>& echo) {
    const double providerMedian = percentile(provider, 0.5);
    const double echoMedian = percentile(echo, 0.5);
    state.counters["provider_p50_us"] = providerMedian;
    state.counters["provider_p10_us"] = percentile(provider, 0.1);
    state.counters["provider_p90_us"] = percentile(provider, 0.9);
    state.counters["echo_p50_us"] = echoMedian;
    state.counters["echo_p10_us"] = percentile(echo, 0.1);
    state.counters["echo_p90_us"] = percentile(echo, 0.9);
    state.counters["p50_ratio"] = providerMedian / echoMedian;
}

// The measurement on one provider. An owner connection holds the agent
// session open throughout: the provider ends when its last owner leaves.
void measure(benchmark::State& state, ProviderProcess& provider) {
    if (!testing::waitForSocketFile(provider.socketPath())) {
        state.SkipWithError(("the provider opened no socket: " + provider.standardError()).c_str());
        return;
    }
    ByteEchoServer echoServer;
    testing::SidecarHelper sidecar;
    const auto line = handshakeLine(provider.token());
    auto owner = sidecar.connect(provider.socketPath());
    owner.front().send(line);
    if (!owner.front().readLine(replyPatience)) {
        state.SkipWithError("the owner's handshake got no reply");
        return;
    }
    std::vector<double> providerTimes, echoTimes;
    for (auto _ : state) {
        for (int i = 0; i < connections; ++i) {
            std::string echoed, answered;
            const auto viaEcho = connectAndAsk(sidecar, echoServer.socketPath(), line, echoed);
            const auto viaProvider = connectAndAsk(sidecar, provider.socketPath(), line, answered);
            if (!viaEcho || !viaProvider) {
                state.SkipWithError("a connection got no reply");
                return;
            }
            if (Json::parse(answered, nullptr, false).value("ok", false) != true) {
                state.SkipWithError(("the handshake was refused: " + answered).c_str());
                return;
            }
            echoTimes.push_back(*viaEcho);
            providerTimes.push_back(*viaProvider);
        }
    }
    report(state, providerTimes, echoTimes);
    owner.clear();
    const auto status = provider.waitForExit(exitPatience);
    if (status != 0)
        state.SkipWithError(("provider did not exit with 0: " + provider.standardError()).c_str());
}

void BM_ConnectHandshakeSim(benchmark::State& state) {
    ProviderProcess provider;
    measure(state, provider);
}
BENCHMARK(BM_ConnectHandshakeSim)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConnectHandshakeLinux(benchmark::State& state) {
    if (!std::getenv("ORVIK_DESKTOP_SESSION_DIR")) {
        state.SkipWithError("no private desktop: set ORVIK_DESKTOP_SESSION_DIR");
        return;
    }
    const desktop_test::DesktopSession session;
    ProviderProcess provider(session.variables());
    measure(state, provider);
}
BENCHMARK(BM_ConnectHandshakeLinux)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starts this program again as a desktop launcher starts an application
// from its desktop file, unless that is how it was started: the Linux
// desktop knows the host by the desktop file its process was launched from.
void relaunchAsHost(char** argv) {
    const char* launched = std::getenv("GIO_LAUNCHED_DESKTOP_FILE_PID");
    if (launched && std::to_string(::getpid()) == launched)
        return;
    ::setenv("GIO_LAUNCHED_DESKTOP_FILE", ORVIK_HOST_DESKTOP_FILE, 1);
    ::setenv("GIO_LAUNCHED_DESKTOP_FILE_PID", std::to_string(::getpid()).c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("cannot start again as the host");
    std::exit(1);
}

} // namespace
} // namespace orvik::bench

int main(int argc, char** argv) {
    orvik::bench::relaunchAsHost(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
