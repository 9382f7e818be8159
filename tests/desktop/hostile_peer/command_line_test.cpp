#include "desktop/hostile_peer/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orvik::hostile_peer {
namespace {

std::optional<Options> parse(std::vector<const char*> arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto options = parse(
        {"Name", "command:/tmp/x", "--shape=lattice:3:4", "--answers=late:250", "--bulk=silent",
         "--application-id=org.example.App", "--window-role=filler", "--trace"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->name, "Name");
    EXPECT_EQ(options->endpoint.kind, EndpointMode::Kind::command);
    EXPECT_EQ(options->endpoint.file, "/tmp/x");
    EXPECT_EQ(options->shape.kind, Shape::Kind::lattice);
    EXPECT_EQ(options->shape.size, 3u);
    EXPECT_EQ(options->shape.depth, 4u);
    EXPECT_EQ(options->answers.kind, AnswerMode::Kind::late);
    EXPECT_EQ(options->answers.delay, std::chrono::milliseconds(250));
    EXPECT_TRUE(options->silentBulk);
    EXPECT_EQ(options->applicationId, "org.example.App");
    EXPECT_EQ(options->windowRole, ATSPI_ROLE_FILLER);
    EXPECT_TRUE(options->trace);
}

TEST(CommandLine, WithoutOptionsIsWindowlessAndAnswersNormally) {
    const auto options = parse({"hostile", "never-accepts"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->endpoint.kind, EndpointMode::Kind::neverAccepts);
    EXPECT_EQ(options->shape.kind, Shape::Kind::windowless);
    EXPECT_EQ(options->answers.kind, AnswerMode::Kind::normal);
    EXPECT_FALSE(options->silentBulk);
}

struct ShapeText {
    const char* text;
    Shape::Kind kind;
    std::uint64_t size;
};

TEST(CommandLine, ReadsEveryShape) {
    const ShapeText cases[] = {{"flat", Shape::Kind::flat, 0},
                               {"cycle", Shape::Kind::cycle, 0},
                               {"wide:100000", Shape::Kind::wide, 100000},
                               {"chain:0", Shape::Kind::chain, 0},
                               {"names:4096", Shape::Kind::names, 4096},
                               {"actions", Shape::Kind::actions, 0},
                               {"text:10", Shape::Kind::text, 10}};
    for (const auto& [text, kind, size] : cases) {
        const std::string option = std::string("--shape=") + text;
        const auto options = parse({"n", "none", option.c_str()});
        ASSERT_TRUE(options) << text;
        EXPECT_EQ(options->shape.kind, kind) << text;
        EXPECT_EQ(options->shape.size, size) << text;
    }
}

TEST(CommandLine, ReadsEveryAnsweringMode) {
    const std::pair<const char*, AnswerMode::Kind> cases[] = {
        {"normal", AnswerMode::Kind::normal}, {"errors", AnswerMode::Kind::errors},
        {"silent", AnswerMode::Kind::silent}, {"late:0", AnswerMode::Kind::late},
        {"wrong", AnswerMode::Kind::wrong},   {"exit:7", AnswerMode::Kind::exit},
        {"flood", AnswerMode::Kind::flood}};
    for (const auto& [text, kind] : cases) {
        const std::string option = std::string("--answers=") + text;
        const auto options = parse({"n", "none", option.c_str()});
        ASSERT_TRUE(options) << text;
        EXPECT_EQ(options->answers.kind, kind) << text;
    }
    EXPECT_EQ(parse({"n", "none", "--answers=exit:7"})->answers.answersBeforeExit, 7u);
}

TEST(CommandLine, RefusesWhatUsageDoesNotAllow) {
    const std::vector<std::vector<const char*>> refused = {
        {},
        {"name"},
        {"", "none"},
        {"\xff", "none"},
        {"n", "sometimes"},
        {"n", "command:"},
        {"n", "none", "extra"},
        {"n", "none", "--shape"},
        {"n", "none", "--shape="},
        {"n", "none", "--shape=round"},
        {"n", "none", "--shape=flat:2"},
        {"n", "none", "--shape=wide"},
        {"n", "none", "--shape=wide:"},
        {"n", "none", "--shape=wide:-1"},
        {"n", "none", "--shape=wide:12x"},
        {"n", "none", "--shape=wide:99999999999"},
        {"n", "none", "--shape=lattice:3"},
        {"n", "none", "--shape=lattice:0:3"},
        {"n", "none", "--shape=lattice:3:0"},
        {"n", "none", "--shape=lattice:100000:100000"},
        {"n", "none", "--shape=text:99999999999"},
        {"n", "none", "--answers=late"},
        {"n", "none", "--answers=late:soon"},
        {"n", "none", "--answers=exit:"},
        {"n", "none", "--answers=rude"},
        {"n", "none", "--bulk=loud"},
        {"n", "none", "--application-id="},
        {"n", "none", "--window-role=panel"},
        {"n", "none", "--tracer"},
    };
    for (const auto& arguments : refused) {
        EXPECT_FALSE(parse(arguments)) << ::testing::PrintToString(arguments);
    }
}

} // namespace
} // namespace orvik::hostile_peer
