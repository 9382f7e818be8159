// Runs a fuzz target without libFuzzer: over the files named on the command
// line, or else over generated texts built from the characters that the
// decoders of outside input treat specially. Deterministic, so that a failure
// repeats.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// Feeds inputs to the one fuzz target linked with this driver, which defines the function declared
// here. Files named as arguments are each passed whole as one input; without arguments, 20000
// short texts are put together from a fixed list of pieces. A broken property aborts inside the
// target, so reaching the end with exit status 0 means that no input stopped the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(std::string_view input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream file(argv[i], std::ios::binary);
            // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as empty,
            // so the target then runs on empty input.
            run(std::string(std::istreambuf_iterator<char>(file), {}));
        }
        return 0;
    }
    // The NUL piece needs its explicit length, because a view made from the bare literal would end
    // at the NUL and be empty.
    const std::string_view pieces[] = {"0",
                                       "1",
                                       "7",
                                       "9",
                                       "+",
                                       "-",
                                       ".",
                                       "e",
                                       "E",
                                       "x",
                                       "a",
                                       "t",
                                       " ",
                                       "\n",
                                       "\t",
                                       "\xC2\xA0",
                                       "cmd",
                                       "shift",
                                       "ctrl",
                                       "inf",
                                       "nan",
                                       "0x",
                                       "e9223372036854775807",
                                       "99999999999999999999",
                                       "\xF0\x9F\x98\x80",
                                       "\xED\xA0\x80",
                                       "\xFF",
                                       "\xC3\xA9",
                                       std::string_view("\0", 1)};
    // The standard fixes this generator's sequence for a given seed, so every run builds the same
    // texts in the same order.
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string input;
        // Between 0 and 23 pieces, so the empty input is among the cases.
        const auto count = random() % 24;
        for (unsigned i = 0; i < count; ++i) {
            input += pieces[random() % std::size(pieces)];
        }
        run(input);
    }
    return 0;
}
