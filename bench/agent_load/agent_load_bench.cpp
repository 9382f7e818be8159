// The agent server under load, driven through its real executable: 64
// concurrent clients of 1000 requests each (authorized sidecar connections
// and unauthorized peers, right and wrong tokens mixed), and the round trip of
// one handshake against a bare Unix-socket echo server that reads one byte per
// call, measured alternately in the same run.
//
// Each benchmark is one whole scenario with its own provider process, so it
// runs once (Iterations(1)) and reports what matters as counters: latency
// percentiles, lost and misordered replies and the provider's peak usage.
#include "line_client.hpp"
#include "percentile.hpp"
#include "processes.hpp"
#include "resource_sampler.hpp"
#include "support/sidecar_helper.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <latch>
#include <nlohmann/json.hpp>
#include <thread>

namespace orvik::bench {
namespace {

using Json = nlohmann::json;
using Microseconds = std::chrono::duration<double, std::micro>;

constexpr int clientCount = 64;
constexpr int authorizedClients = 48; // the rest connect from a peer that fails the host check
constexpr int requestsPerClient = 1000;
constexpr auto scenarioLimit = std::chrono::seconds(120);
constexpr auto exitPatience = std::chrono::seconds(10);
constexpr int roundTrips = 3000;

const std::string tokenError = "invalid computer-use agent token";
const std::string peerError = "computer-use agent peer is not authorized";

std::string requestLine(std::int64_t id, const std::string& method, const std::string& token) {
    return Json{{"id", id}, {"method", method}, {"token", token}}.dump() + "\n";
}

// What one request of the mix is, and the answer it must get.
struct Exchange {
    std::string method;
    bool rightToken;
};

Exchange exchangeFor(int client, int request) {
    switch ((client + request) % 3) {
    case 0:
        return {"handshake", true};
    case 1:
        return {"listApps", true};
    default:
        return {"handshake", false};
    }
}

bool answerFits(const Json& reply, const Exchange& exchange, bool authorizedPeer) {
    if (!exchange.rightToken)
        return reply.value("ok", true) == false && reply["error"]["message"] == tokenError;
    if (!authorizedPeer)
        return reply.value("ok", true) == false && reply["error"]["message"] == peerError;
    return reply.value("ok", false) == true && reply["result"].is_object();
}

struct ClientTally {
    std::vector<double> latencies; // microseconds
    long lost = 0;
    long misordered = 0;
    long wrongAnswers = 0;
};

void runClient(LineClient& client, int index, bool authorizedPeer, const std::string& token,
               Clock::time_point deadline, ClientTally& tally) {
    tally.latencies.reserve(requestsPerClient);
    for (int request = 0; request < requestsPerClient; ++request) {
        const auto exchange = exchangeFor(index, request);
        const std::int64_t id = static_cast<std::int64_t>(index) * 1'000'000 + request;
        const auto sent = Clock::now();
        const auto line =
            requestLine(id, exchange.method, exchange.rightToken ? token : token + "x");
        const auto reply = client.send(line) ? client.readLine(deadline) : std::nullopt;
        if (!reply) {
            tally.lost += requestsPerClient - request;
            return;
        }
        tally.latencies.push_back(Microseconds(Clock::now() - sent).count());
        const auto answer = Json::parse(*reply, nullptr, /*allow_exceptions=*/false);
        if (!answer.is_object() || answer.value("id", std::int64_t{-1}) != id)
            ++tally.misordered;
        else if (!answerFits(answer, exchange, authorizedPeer))
            ++tally.wrongAnswers;
    }
}

// `count` connections to the provider opened by the sidecar stand-in, so that
// the provider's host check authorizes them; it must outlive them.
std::vector<LineClient> sidecarClients(testing::SidecarHelper& sidecar, const std::string& path,
                                       int count) {
    std::vector<LineClient> clients;
    for (auto& socket : sidecar.connect(path, count))
        clients.emplace_back(socket.release());
    return clients;
}

// Fails the benchmark with the provider's standard error when it did not end
// cleanly once its last owner left.
void reportExit(benchmark::State& state, ProviderProcess& provider) {
    const auto status = provider.waitForExit(exitPatience);
    state.counters["provider_exit"] = status ? *status : -1;
    if (status != 0)
        state.SkipWithError(("provider did not exit with 0: " + provider.standardError()).c_str());
}

void BM_AgentLoad(benchmark::State& state) {
    ProviderProcess provider;
    testing::SidecarHelper sidecar;
    auto clients = sidecarClients(sidecar, provider.socketPath(), authorizedClients);
    for (int i = authorizedClients; i < clientCount; ++i) {
        auto stranger =
            LineClient::connectTo(provider.socketPath(), Clock::now() + std::chrono::seconds(20));
        if (!stranger) {
            state.SkipWithError("cannot connect to the provider");
            return;
        }
        clients.push_back(std::move(*stranger));
    }
    ResourceSampler sampler(provider.pid());
    std::vector<ClientTally> tallies(clientCount);
    double seconds = 0;
    for (auto _ : state) {
        const auto deadline = Clock::now() + scenarioLimit;
        std::latch start(clientCount + 1);
        std::vector<std::thread> threads;
        for (int i = 0; i < clientCount; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                runClient(clients[static_cast<std::size_t>(i)], i, i < authorizedClients,
                          provider.token(), deadline, tallies[static_cast<std::size_t>(i)]);
            });
        const auto began = Clock::now();
        start.arrive_and_wait();
        for (auto& thread : threads)
            thread.join();
        seconds = std::chrono::duration<double>(Clock::now() - began).count();
    }
    sampler.stop();
    clients.clear(); // the owners leave: the provider ends

    ClientTally total;
    for (const auto& tally : tallies) {
        total.latencies.insert(total.latencies.end(), tally.latencies.begin(),
                               tally.latencies.end());
        total.lost += tally.lost;
        total.misordered += tally.misordered;
        total.wrongAnswers += tally.wrongAnswers;
    }
    state.counters["requests_per_s"] = static_cast<double>(total.latencies.size()) / seconds;
    state.counters["p50_us"] = percentile(total.latencies, 0.50);
    state.counters["p99_us"] = percentile(total.latencies, 0.99);
    state.counters["lost"] = static_cast<double>(total.lost);
    state.counters["misordered"] = static_cast<double>(total.misordered);
    state.counters["wrong_answers"] = static_cast<double>(total.wrongAnswers);
    state.counters["peak_threads"] = static_cast<double>(sampler.peakThreads());
    state.counters["peak_fds"] = static_cast<double>(sampler.peakDescriptors());
    state.counters["peak_rss_MiB"] = static_cast<double>(sampler.peakResidentKiB()) / 1024;
    reportExit(state, provider);
    if (total.lost || total.misordered || total.wrongAnswers)
        state.SkipWithError("replies were lost, misordered or wrong");
}
BENCHMARK(BM_AgentLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One round trip of `line` on `client`, in microseconds; nothing when the
// answer does not come.
std::optional<double> roundTrip(LineClient& client, const std::string& line) {
    const auto sent = Clock::now();
    if (!client.send(line) || !client.readLine(Clock::now() + std::chrono::seconds(10)))
        return std::nullopt;
    return Microseconds(Clock::now() - sent).count();
}

void BM_HandshakeRoundTrip(benchmark::State& state) {
    ByteEchoServer echoServer;
    ProviderProcess provider;
    testing::SidecarHelper sidecar;
    auto providerClients = sidecarClients(sidecar, provider.socketPath(), 1);
    auto echo =
        LineClient::connectTo(echoServer.socketPath(), Clock::now() + std::chrono::seconds(5));
    if (!echo) {
        state.SkipWithError("cannot connect to the echo server");
        return;
    }
    // The same bytes go to both servers; measurements alternate so that both
    // see the same load of the machine.
    const auto line = requestLine(1, "handshake", provider.token());
    std::vector<double> providerTimes, echoTimes;
    for (auto _ : state) {
        for (int i = 0; i < roundTrips; ++i) {
            const auto viaEcho = roundTrip(*echo, line);
            const auto viaProvider = roundTrip(providerClients.front(), line);
            if (!viaEcho || !viaProvider) {
                state.SkipWithError("a round trip got no answer");
                return;
            }
            echoTimes.push_back(*viaEcho);
            providerTimes.push_back(*viaProvider);
        }
    }
    providerClients.clear();
    const double providerMedian = percentile(providerTimes, 0.5);
    const double echoMedian = percentile(echoTimes, 0.5);
    state.counters["provider_p50_us"] = providerMedian;
    state.counters["provider_p99_us"] = percentile(providerTimes, 0.99);
    state.counters["echo_p50_us"] = echoMedian;
    state.counters["echo_p99_us"] = percentile(echoTimes, 0.99);
    state.counters["p50_ratio"] = providerMedian / echoMedian;
    state.counters["request_bytes"] = static_cast<double>(line.size());
    reportExit(state, provider);
}
BENCHMARK(BM_HandshakeRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orvik::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
