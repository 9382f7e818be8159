#include "linux/atspi/accessible_calls.hpp"
#include "linux/dbus/dbus_handles.hpp"
#include "linux/dbus/dbus_values.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

MessagePtr newMessage() {
    return MessagePtr(dbus_message_new_method_call("a.b", "/a/b", "a.b.C", "M"));
}

DBusMessageIter begin(DBusMessage& message) {
    DBusMessageIter iter;
    dbus_message_iter_init(&message, &iter);
    return iter;
}

// A longer text is read up to the bound, never splitting a character.
TEST(DBusValues, ATextIsReadUpToTheBoundOnACharacterBoundary) {
    struct Case {
        std::string sent;
        std::string read;
    };
    const std::string fill(longestText - 2, 'a');
    const Case cases[] = {
        {fill + "bc", fill + "bc"},     {fill + "bcd", fill + "bc"},
        {fill + "b\u00E9", fill + "b"}, {fill + "\u00E9", fill + "\u00E9"},
        {fill + "\U0001D11E", fill},
    };
    for (const auto& c : cases) {
        auto message = newMessage();
        ASSERT_TRUE(appendArguments(*message, c.sent));
        auto iter = begin(*message);
        std::string text;
        ASSERT_TRUE(readValue(iter, text));
        EXPECT_EQ(text.size(), c.read.size());
        EXPECT_EQ(text, c.read);
        // The same cut of a text already read.
        std::string kept = c.sent;
        keepLeadingBytes(kept, longestText);
        EXPECT_EQ(kept, c.read);
    }
}

TEST(DBusValues, ArgumentsReadBackAsAppendedAndVariantsAreLookedThrough) {
    auto message = newMessage();
    ASSERT_TRUE(appendArguments(*message, std::int32_t{-7}, std::uint32_t{4000000000u},
                                std::string("𝄞 text"), true, VariantDouble{0.25},
                                VariantBool{true}));
    auto iter = begin(*message);
    std::int32_t signedNumber = 0;
    std::uint32_t unsignedNumber = 0;
    std::string text;
    bool flag = false;
    double real = 0;
    bool variantFlag = false;
    ASSERT_TRUE(readValue(iter, signedNumber));
    dbus_message_iter_next(&iter);
    ASSERT_TRUE(readValue(iter, unsignedNumber));
    dbus_message_iter_next(&iter);
    ASSERT_TRUE(readValue(iter, text));
    dbus_message_iter_next(&iter);
    ASSERT_TRUE(readValue(iter, flag));
    dbus_message_iter_next(&iter);
    ASSERT_TRUE(readValue(iter, real));
    dbus_message_iter_next(&iter);
    ASSERT_TRUE(readValue(iter, variantFlag));
    EXPECT_EQ(signedNumber, -7);
    EXPECT_EQ(unsignedNumber, 4000000000u);
    EXPECT_EQ(text, "𝄞 text");
    EXPECT_TRUE(flag);
    EXPECT_EQ(real, 0.25);
    EXPECT_TRUE(variantFlag);
}

// A GetAll reply: the doubles are kept, entries of other types left out.
TEST(DBusValues, DictionaryOfVariantsKeepsItsDoubles) {
    auto message = newMessage();
    DBusMessageIter iter;
    dbus_message_iter_init_append(message.get(), &iter);
    DBusMessageIter dictionary;
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &dictionary);
    const auto entry = [&](const char* key, int type, const char* signature, const void* value) {
        DBusMessageIter field;
        DBusMessageIter variant;
        dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &field);
        dbus_message_iter_append_basic(&field, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&field, DBUS_TYPE_VARIANT, signature, &variant);
        dbus_message_iter_append_basic(&variant, type, value);
        dbus_message_iter_close_container(&field, &variant);
        dbus_message_iter_close_container(&dictionary, &field);
    };
    const double current = 75.5;
    const double increment = 0.1;
    const char* text = "75.5";
    entry("CurrentValue", DBUS_TYPE_DOUBLE, "d", &current);
    entry("Text", DBUS_TYPE_STRING, "s", &text);
    entry("MinimumIncrement", DBUS_TYPE_DOUBLE, "d", &increment);
    dbus_message_iter_close_container(&iter, &dictionary);

    auto read = begin(*message);
    std::map<std::string, double> values;
    ASSERT_TRUE(readValue(read, values));
    EXPECT_EQ(values,
              (std::map<std::string, double>{{"CurrentValue", 75.5}, {"MinimumIncrement", 0.1}}));

    auto notADictionary = newMessage();
    dbus_message_iter_init_append(notADictionary.get(), &iter);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_DOUBLE, &current);
    read = begin(*notADictionary);
    EXPECT_FALSE(readValue(read, values));
}

TEST(DBusValues, ValuesOfAnotherShapeAreRefused) {
    auto message = newMessage();
    ASSERT_TRUE(appendArguments(*message, std::string("7"), std::int32_t{7}));
    auto iter = begin(*message);
    std::int32_t number = 0;
    std::vector<std::string> list;
    AccessibleRef object;
    EXPECT_FALSE(readValue(iter, number));
    EXPECT_FALSE(readValue(iter, list));
    EXPECT_FALSE(readValue(iter, object));
    dbus_message_iter_next(&iter);
    std::string text;
    double real = 0;
    EXPECT_FALSE(readValue(iter, text));
    EXPECT_FALSE(readValue(iter, real));
}

// States come as an array of 32-bit words, plain or in a variant, empty or
// not; an array of other numbers is not one.
TEST(DBusValues, StateWordsAreReadInOnePiece) {
    auto message = newMessage();
    DBusMessageIter iter;
    dbus_message_iter_init_append(message.get(), &iter);
    const auto appendArray = [](DBusMessageIter& into, int type, const char* signature,
                                std::vector<dbus_uint32_t> words) {
        DBusMessageIter array;
        dbus_message_iter_open_container(&into, DBUS_TYPE_ARRAY, signature, &array);
        const dbus_uint32_t* items = words.data();
        dbus_message_iter_append_fixed_array(&array, type, &items, static_cast<int>(words.size()));
        dbus_message_iter_close_container(&into, &array);
    };
    appendArray(iter, DBUS_TYPE_UINT32, "u", {0x80000001u, 7u});
    appendArray(iter, DBUS_TYPE_UINT32, "u", {});
    {
        DBusMessageIter variant;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "au", &variant);
        appendArray(variant, DBUS_TYPE_UINT32, "u", {3u});
        dbus_message_iter_close_container(&iter, &variant);
    }
    appendArray(iter, DBUS_TYPE_INT32, "i", {1u});
    auto read = begin(*message);
    const std::vector<std::vector<std::uint32_t>> expected{{0x80000001u, 7u}, {}, {3u}};
    for (const auto& words : expected) {
        std::vector<std::uint32_t> got{99u};
        ASSERT_TRUE(readValue(read, got));
        EXPECT_EQ(got, words);
        dbus_message_iter_next(&read);
    }
    std::vector<std::uint32_t> notWords;
    EXPECT_FALSE(readValue(read, notWords));
}

// Builds what the toolkits answer: an array of (so) children, a{ss}
// attributes, (iiii) extents and two ints for a selection.
TEST(DBusValues, ContainersOfReplies) {
    auto message = newMessage();
    DBusMessageIter iter;
    dbus_message_iter_init_append(message.get(), &iter);
    {
        DBusMessageIter array;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "(so)", &array);
        for (const char* path : {"/o/1", "/o/2"}) {
            DBusMessageIter item;
            const char* bus = ":1.5";
            dbus_message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &item);
            dbus_message_iter_append_basic(&item, DBUS_TYPE_STRING, &bus);
            dbus_message_iter_append_basic(&item, DBUS_TYPE_OBJECT_PATH, &path);
            dbus_message_iter_close_container(&array, &item);
        }
        dbus_message_iter_close_container(&iter, &array);
    }
    {
        DBusMessageIter dictionary;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{ss}", &dictionary);
        DBusMessageIter entry;
        const char* key = "level";
        const char* value = "2";
        dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &value);
        dbus_message_iter_close_container(&dictionary, &entry);
        dbus_message_iter_close_container(&iter, &dictionary);
    }
    {
        DBusMessageIter rectangle;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_STRUCT, nullptr, &rectangle);
        for (dbus_int32_t number : {-2147483647 - 1, 20, 30, -1}) {
            dbus_message_iter_append_basic(&rectangle, DBUS_TYPE_INT32, &number);
        }
        dbus_message_iter_close_container(&iter, &rectangle);
    }
    for (dbus_int32_t number : {3, 5}) {
        dbus_message_iter_append_basic(&iter, DBUS_TYPE_INT32, &number);
    }

    auto read = begin(*message);
    std::vector<AccessibleRef> children;
    ASSERT_TRUE(readValue(read, children));
    EXPECT_EQ(children, (std::vector<AccessibleRef>{{":1.5", "/o/1"}, {":1.5", "/o/2"}}));
    dbus_message_iter_next(&read);
    std::map<std::string, std::string> attributes;
    ASSERT_TRUE(readValue(read, attributes));
    EXPECT_EQ(attributes, (std::map<std::string, std::string>{{"level", "2"}}));
    dbus_message_iter_next(&read);
    IntegerQuad extents;
    ASSERT_TRUE(readValue(read, extents));
    EXPECT_EQ(extents.a, -2147483647 - 1);
    EXPECT_EQ(extents.d, -1);
    dbus_message_iter_next(&read);
    std::pair<std::int32_t, std::int32_t> selection;
    ASSERT_TRUE(readValue(read, selection));
    EXPECT_EQ(selection, (std::pair<std::int32_t, std::int32_t>{3, 5}));
}

} // namespace
} // namespace orvik::linux_desktop
