#include "desktop/hostile_peer/misshapen_replies.hpp"
#include "desktop/hostile_peer/object_paths.hpp"
#include "desktop/hostile_peer/replies.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::hostile_peer {
namespace {

constexpr const char* accessible = "org.a11y.atspi.Accessible";
constexpr const char* properties = "org.freedesktop.DBus.Properties";
constexpr const char* component = "org.a11y.atspi.Component";
constexpr const char* action = "org.a11y.atspi.Action";
constexpr const char* text = "org.a11y.atspi.Text";
constexpr const char* application = "org.a11y.atspi.Application";

// A call as it arrives: with a serial, which answers refer to.
template <typename... Args>
MessagePtr call(NodeId node, const char* interface, const char* member, Args... typesAndValues) {
    MessagePtr message(
        dbus_message_new_method_call(":1.7", pathOf(node).c_str(), interface, member));
    dbus_message_set_serial(message.get(), 1);
    if constexpr (sizeof...(Args) > 0) {
        dbus_message_append_args(message.get(), typesAndValues..., DBUS_TYPE_INVALID);
    }
    return message;
}

MessagePtr propertyCall(NodeId node, const char* interface, const char* name) {
    return call(node, properties, "Get", DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name);
}

// The answer's signature, a variant's content after "v:", or the error's name.
std::string shapeOf(DBusMessage& answer) {
    if (dbus_message_get_type(&answer) == DBUS_MESSAGE_TYPE_ERROR) {
        return dbus_message_get_error_name(&answer);
    }
    DBusMessageIter iter;
    if (dbus_message_iter_init(&answer, &iter) &&
        dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(&iter, &inner);
        char* signature = dbus_message_iter_get_signature(&inner);
        std::string shape = std::string("v:") + signature;
        dbus_free(signature);
        return shape;
    }
    return dbus_message_get_signature(&answer);
}

std::string stringIn(DBusMessage& answer) {
    DBusMessageIter iter;
    dbus_message_iter_init(&answer, &iter);
    DBusMessageIter value = iter;
    if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&iter, &value);
    }
    const char* content = "";
    if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
        dbus_message_iter_get_basic(&value, &content);
    }
    return content;
}

class Replies : public ::testing::Test {
  protected:
    ServedApplication flat{Tree("App", Shape::parse("flat").value())};
    static constexpr NodeId button = firstInnerNode;
    static constexpr NodeId entry = firstInnerNode + 3;

    void SetUp() override {
        flat.busName = ":1.42";
        flat.window = [] { return WindowPlace{{99, 30, 402, 326}, {100, 50, 400, 300}}; };
    }
    std::string answerShape(const MessagePtr& message) {
        return shapeOf(*answerTo(flat, *message, ""));
    }
};

struct AnswerCase {
    const char* what;
    MessagePtr message;
    const char* shape;
};

// Every answer has the signature the provider reads, and what is not there
// is refused with the error a bridge gives.
TEST_F(Replies, HaveTheSignaturesCallersRead) {
    const dbus_uint32_t screen = 0;
    const dbus_int32_t zero = 0;
    const dbus_int32_t end = -1;
    const dbus_int32_t x = 150;
    const dbus_int32_t y = 60;
    const char* applicationInterface = application;
    AnswerCase cases[] = {
        {"children", call(frameNode, accessible, "GetChildren"), "a(so)"},
        {"child at index", call(frameNode, accessible, "GetChildAtIndex", DBUS_TYPE_INT32, &zero),
         "(so)"},
        {"index in parent", call(button, accessible, "GetIndexInParent"), "i"},
        {"role", call(button, accessible, "GetRole"), "u"},
        {"states", call(button, accessible, "GetState"), "au"},
        {"interfaces", call(button, accessible, "GetInterfaces"), "as"},
        {"attributes", call(entry, accessible, "GetAttributes"), "a{ss}"},
        {"name", propertyCall(button, accessible, "Name"), "v:s"},
        {"description", propertyCall(button, accessible, "Description"), "v:s"},
        {"parent", propertyCall(button, accessible, "Parent"), "v:(so)"},
        {"root's parent", propertyCall(rootNode, accessible, "Parent"), "v:(so)"},
        {"child count", propertyCall(frameNode, accessible, "ChildCount"), "v:i"},
        {"all of Accessible", call(button, properties, "GetAll", DBUS_TYPE_STRING, &accessible),
         "a{sv}"},
        {"extents", call(button, component, "GetExtents", DBUS_TYPE_UINT32, &screen), "(iiii)"},
        {"object at a point",
         call(frameNode, component, "GetAccessibleAtPoint", DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32,
              &y, DBUS_TYPE_UINT32, &screen),
         "(so)"},
        {"action count", propertyCall(button, action, "NActions"), "v:i"},
        {"action name", call(button, action, "GetName", DBUS_TYPE_INT32, &zero), "s"},
        {"action description", call(button, action, "GetDescription", DBUS_TYPE_INT32, &zero), "s"},
        {"actions", call(button, action, "GetActions"), "a(sss)"},
        {"text", call(entry, text, "GetText", DBUS_TYPE_INT32, &zero, DBUS_TYPE_INT32, &end), "s"},
        {"character count", propertyCall(entry, text, "CharacterCount"), "v:i"},
        {"caret", propertyCall(entry, text, "CaretOffset"), "v:i"},
        {"toolkit", propertyCall(rootNode, application, "ToolkitName"), "v:s"},
        {"all of Application",
         call(rootNode, properties, "GetAll", DBUS_TYPE_STRING, &applicationInterface), "a{sv}"},
        {"no endpoint", call(rootNode, application, "GetApplicationBusAddress"),
         DBUS_ERROR_UNKNOWN_METHOD},
        {"a method not modelled", call(button, accessible, "GetLocale"), DBUS_ERROR_UNKNOWN_METHOD},
        {"a property not modelled", propertyCall(button, accessible, "Locale"),
         DBUS_ERROR_UNKNOWN_METHOD},
        {"an interface it lacks", call(frameNode, action, "GetName", DBUS_TYPE_INT32, &zero),
         DBUS_ERROR_UNKNOWN_METHOD},
        {"a property of an interface it lacks", propertyCall(button, text, "CharacterCount"),
         DBUS_ERROR_UNKNOWN_METHOD},
        {"an action past the last", call(button, action, "GetName", DBUS_TYPE_INT32, &x),
         DBUS_ERROR_INVALID_ARGS},
        {"an object not there", call(entry + 1, accessible, "GetRole"), DBUS_ERROR_UNKNOWN_OBJECT},
    };
    for (const auto& [what, message, shape] : cases) {
        EXPECT_EQ(answerShape(message), shape) << what;
    }
}

TEST_F(Replies, WithoutAWindowOnlyTheRootsNameIsAnswered) {
    ServedApplication windowless{Tree("App", Shape{})};
    EXPECT_EQ(stringIn(*answerTo(windowless, *propertyCall(rootNode, accessible, "Name"), "")),
              "App");
    EXPECT_EQ(shapeOf(*answerTo(windowless, *call(rootNode, accessible, "GetChildren"), "")),
              DBUS_ERROR_UNKNOWN_METHOD);
    EXPECT_EQ(shapeOf(*answerTo(windowless, *call(rootNode, accessible, "GetRole"), "")),
              DBUS_ERROR_UNKNOWN_METHOD);
}

TEST_F(Replies, TheEndpointIsGivenWhereThereIsOne) {
    flat.endpointAddress = "unix:path=/tmp/somewhere";
    const auto answer =
        answerTo(flat, *call(rootNode, application, "GetApplicationBusAddress"), "");
    EXPECT_EQ(stringIn(*answer), "unix:path=/tmp/somewhere");
}

// The suffix tells a caller which connection answered; only the root has it.
TEST_F(Replies, OnlyTheRootsNameCarriesTheSuffix) {
    EXPECT_EQ(stringIn(*answerTo(flat, *propertyCall(rootNode, accessible, "Name"), " via x")),
              "App via x");
    EXPECT_EQ(stringIn(*answerTo(flat, *propertyCall(frameNode, accessible, "Name"), " via x")),
              "App");
}

// Screen coordinates, or relative to the window's frame; hit tests likewise.
TEST_F(Replies, ExtentsAndHitTestsFollowTheWindow) {
    const auto extentsOf = [&](NodeId node, dbus_uint32_t coordinateType) {
        const auto answer = answerTo(
            flat, *call(node, component, "GetExtents", DBUS_TYPE_UINT32, &coordinateType), "");
        std::vector<int> values;
        DBusMessageIter iter;
        DBusMessageIter field;
        dbus_message_iter_init(answer.get(), &iter);
        for (dbus_message_iter_recurse(&iter, &field);
             dbus_message_iter_get_arg_type(&field) == DBUS_TYPE_INT32;
             dbus_message_iter_next(&field)) {
            dbus_int32_t value = 0;
            dbus_message_iter_get_basic(&field, &value);
            values.push_back(value);
        }
        return values;
    };
    EXPECT_EQ(extentsOf(frameNode, 0), (std::vector<int>{99, 30, 402, 326}));
    EXPECT_EQ(extentsOf(button, 0), (std::vector<int>{100, 50, 80, 30}));
    EXPECT_EQ(extentsOf(button, 1), (std::vector<int>{1, 20, 80, 30}));

    const auto objectAt = [&](dbus_int32_t x, dbus_int32_t y, dbus_uint32_t coordinateType) {
        const auto answer =
            answerTo(flat,
                     *call(frameNode, component, "GetAccessibleAtPoint", DBUS_TYPE_INT32, &x,
                           DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &coordinateType),
                     "");
        DBusMessageIter iter;
        DBusMessageIter field;
        dbus_message_iter_init(answer.get(), &iter);
        dbus_message_iter_recurse(&iter, &field);
        dbus_message_iter_next(&field);
        const char* path = "";
        dbus_message_iter_get_basic(&field, &path);
        return std::string(path);
    };
    EXPECT_EQ(objectAt(190, 60, 0), pathOf(button + 1));
    EXPECT_EQ(objectAt(91, 30, 1), pathOf(button + 1));
    EXPECT_EQ(objectAt(120, 40, 0), nullPath); // on the title bar
}

TEST_F(Replies, TextIsTheSliceAskedClampedToTheText) {
    struct TextCase {
        dbus_int32_t start;
        dbus_int32_t end;
        const char* expected;
    };
    const TextCase cases[] = {{0, -1, "hello"}, {1, 3, "el"}, {-4, 2, "he"},
                              {3, 99, "lo"},    {4, 1, ""},   {9, -1, ""}};
    for (const auto& [start, end, expected] : cases) {
        const auto answer = answerTo(
            flat, *call(entry, text, "GetText", DBUS_TYPE_INT32, &start, DBUS_TYPE_INT32, &end),
            "");
        EXPECT_EQ(stringIn(*answer), expected) << start << " " << end;
    }
}

// The registry numbers the application; the number is read back.
TEST_F(Replies, TheRegistrysNumberIsKept) {
    MessagePtr set = call(rootNode, properties, "Set");
    DBusMessageIter iter;
    dbus_message_iter_init_append(set.get(), &iter);
    appendString(iter, application);
    appendString(iter, "Id");
    appendContainer(iter, DBUS_TYPE_VARIANT, "i",
                    [](DBusMessageIter& value) { appendInt32(value, 17); });
    EXPECT_EQ(answerShape(set), "");
    EXPECT_EQ(flat.id, 17);
}

TEST_F(Replies, WrongAnswersChangeTheTypeOfWhatWasAsked) {
    const dbus_uint32_t screen = 0;
    const AnswerCase cases[] = {
        {"states", call(button, accessible, "GetState"), "s"},
        {"role", call(button, accessible, "GetRole"), "s"},
        {"children", call(frameNode, accessible, "GetChildren"), "i"},
        {"extents", call(button, component, "GetExtents", DBUS_TYPE_UINT32, &screen), "i"},
        {"name", propertyCall(button, accessible, "Name"), "v:i"},
        {"parent", propertyCall(button, accessible, "Parent"), "v:i"},
        {"action count", propertyCall(button, action, "NActions"), "v:s"},
        {"an error", call(button, accessible, "GetLocale"), DBUS_ERROR_UNKNOWN_METHOD},
    };
    for (const auto& [what, message, shape] : cases) {
        const auto answer = answerTo(flat, *message, "");
        EXPECT_EQ(shapeOf(*misshapen(*message, *answer)), shape) << what;
    }
}

} // namespace
} // namespace orvik::hostile_peer
