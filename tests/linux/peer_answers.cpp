/*
 * Answers D-Bus calls the way an accessible application would, from a table of scripted objects.
 * peerAnswer is the entry: it deals with the cache's bulk request first, then finds the object by
 * its path, lets a scripted fault override the answer, and otherwise tries the property reads and
 * then the methods. Both of those work on an Asked, which ties one object to its script and bus
 * name and writes the pieces that single answers and the bulk answer share. A null from the inner
 * answerers becomes an UnknownMethod error, while a null from peerAnswer means that the call gets
 * no reply.
 */
#include "linux/peer_answers.hpp"

#include "linux/dbus/atspi_names.hpp"
#include "linux/dbus/dbus_values.hpp"
#include "linux/peer_messages.hpp"

#include <algorithm>
#include <cstring>

namespace orvik::linux_desktop {

namespace {

namespace name = atspi_name;

// Ends in a slash because peerObjectPath puts the id straight after it.
constexpr const char* objectPathPrefix = "/org/a11y/atspi/accessible/";
// The one id that stands for the root path instead of a path under the prefix. answerBulk also
// names it as the application of each entry.
constexpr const char* applicationId = "root";

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
// once, at its lead byte: "aé" is the bytes 61 C3 A9 and gives 2.
std::size_t codePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Characters [start, end) of UTF-8 `text`, clamped to it; an end of -1 is its end.
std::string characters(const std::string& text, std::int32_t start, std::int32_t end) {
    std::string out;
    std::int32_t index = -1;
    for (const char c : text) {
        // Only a lead byte moves the index on, so the bytes of one character share an index and
        // are kept or dropped together. For "aéb" with [1, 2), C3 and A9 both have index 1 and are
        // copied, while b has index 2 and is not.
        index += (c & 0xC0) != 0x80 ? 1 : 0;
        // No separate clamping is needed: a negative start is below every index, and a start or
        // end past the text just runs out of bytes. Any negative end counts as the end of the
        // text.
        if (index >= start && (end < 0 || index < end)) {
            out += c;
        }
    }
    return out;
}

// The object a call is made on, in the table it is answered from.
struct Asked {
    // All three are references, so an Asked must not outlive the call that builds it. The writers
    // below run before the reply is returned, which keeps them valid.
    const PeerScript& script;
    const PeerObject& object;
    const std::string& busName;

    // The Accessible interface counts as present on every object, so the table need not list it.
    bool has(const char* interface) const {
        return std::strcmp(interface, name::accessibleInterface) == 0 ||
               std::find(object.interfaces.begin(), object.interfaces.end(), interface) !=
                   object.interfaces.end();
    }
    void appendObject(DBusMessageIter& iter, const std::string& id) const {
        appendReference(iter, busName, peerObjectPath(id));
    }
    // The table stores only children, so the parent is found by searching for the first object
    // that lists this id as a child.
    void appendParent(DBusMessageIter& iter) const {
        for (const auto& candidate : script.objects) {
            if (std::ranges::find(candidate.children, object.id) != candidate.children.end()) {
                appendObject(iter, candidate.id);
                return;
            }
        }
        // An object that nobody lists, such as the application's root, has the registry's root as
        // its parent.
        appendReference(iter, name::registry, name::rootPath);
    }
    void appendStates(DBusMessageIter& iter) const {
        // The state set travels as two 32-bit words, low states first. State 37 sets bit 5 of the
        // second word (37 / 32 = 1, 37 % 32 = 5). State numbers must stay below 64, as there is no
        // third word.
        std::uint32_t words[2] = {0, 0};
        for (const auto state : object.states) {
            words[state / 32] |= 1u << (state % 32);
        }
        appendContainer(iter, DBUS_TYPE_ARRAY, "u", [&](DBusMessageIter& list) {
            appendArgument(list, words[0]);
            appendArgument(list, words[1]);
        });
    }
    // Writes Accessible first and then the table's own list, to match what has() accepts. A table
    // that also listed Accessible would send it twice.
    void appendInterfaces(DBusMessageIter& iter) const {
        appendContainer(iter, DBUS_TYPE_ARRAY, "s", [&](DBusMessageIter& list) {
            appendArgument(list, name::accessibleInterface);
            for (const auto& interface : object.interfaces) {
                appendArgument(list, interface);
            }
        });
    }
};

// A property's value in a variant; false when the object has no such property.
bool appendProperty(DBusMessageIter& iter, const Asked& asked, const std::string& interface,
                    const std::string& property) {
    // Does not check that the object has the interface: answerProperties does so before calling.
    // Nothing is written to the iterator when the result is false.
    const PeerObject& object = asked.object;
    // Returns true so that each branch below can write its value and report success in one return
    // statement. The signature has to match what the fill appends.
    const auto variant = [&](const char* signature, const Fill& fill) {
        appendContainer(iter, DBUS_TYPE_VARIANT, signature, fill);
        return true;
    };
    const auto text = [&](const std::string& value) {
        return variant("s", [&](DBusMessageIter& inner) { appendArgument(inner, value); });
    };
    // Counts come as size_t, but the variant is declared as "i", so they are narrowed to the
    // 32-bit signed type that the signature promises.
    const auto integer = [&](std::size_t value) {
        return variant("i", [&](DBusMessageIter& inner) {
            appendArgument(inner, static_cast<std::int32_t>(value));
        });
    };
    const auto number = [&](double value) {
        return variant("d", [&](DBusMessageIter& inner) { appendDouble(inner, value); });
    };
    if (interface == name::accessibleInterface) {
        if (property == name::nameProperty)
            return text(object.name);
        if (property == name::descriptionProperty)
            return text(object.description);
        if (property == name::parentProperty)
            return variant("(so)", [&](DBusMessageIter& inner) { asked.appendParent(inner); });
    }
    // These answers are fixed and do not come from the script.
    if (interface == name::applicationInterface) {
        if (property == name::toolkitNameProperty)
            return text("GTK");
        if (property == name::versionProperty)
            return text("3.24.38");
    }
    if (interface == name::textInterface) {
        // Counted in characters, not bytes, to agree with the offsets that GetText takes.
        if (property == name::characterCountProperty)
            return integer(codePoints(object.text));
        if (property == name::caretOffsetProperty)
            return integer(0);
    }
    if (interface == name::actionInterface && property == name::nActionsProperty)
        return integer(object.actions.size());
    if (interface == name::valueInterface) {
        if (property == name::currentValueProperty)
            return number(object.value);
        if (property == name::minimumValueProperty)
            return number(object.minimum);
        if (property == name::maximumValueProperty)
            return number(object.maximum);
        if (property == name::minimumIncrementProperty)
            return number(object.increment);
    }
    return false;
}

MessagePtr answerProperties(DBusMessage& call, const Asked& asked) {
    const char* interface = nullptr;
    const char* property = nullptr;
    // Get carries two strings, interface and property. Both pointers lead into the message itself,
    // so they are valid only while the call is.
    if (dbus_message_is_method_call(&call, name::propertiesInterface, name::getProperty) &&
        dbus_message_get_args(&call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                              &property, DBUS_TYPE_INVALID) &&
        asked.has(interface)) {
        MessagePtr reply(dbus_message_new_method_return(&call));
        DBusMessageIter iter;
        dbus_message_iter_init_append(reply.get(), &iter);
        // The reply is made before it is known whether the property exists. If it does not, the
        // empty reply is dropped and null is returned, so the caller sends an error and not a
        // return without a value.
        return appendProperty(iter, asked, interface, property) ? std::move(reply) : nullptr;
    }
    // GetAll is answered for the Value interface alone; for any other it ends in null.
    if (dbus_message_is_method_call(&call, name::propertiesInterface, name::getAllProperties) &&
        dbus_message_get_args(&call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID) &&
        asked.has(interface) && std::strcmp(interface, name::valueInterface) == 0) {
        return methodReturn(call, [&](DBusMessageIter& iter) {
            appendContainer(iter, DBUS_TYPE_ARRAY, "{sv}", [&](DBusMessageIter& entries) {
                for (const char* property :
                     {name::currentValueProperty, name::minimumValueProperty,
                      name::maximumValueProperty, name::minimumIncrementProperty}) {
                    // A dict entry takes no signature of its own: the array's "{sv}" already fixes
                    // it, and the key must be written before the variant.
                    appendContainer(entries, DBUS_TYPE_DICT_ENTRY, nullptr,
                                    [&](DBusMessageIter& entry) {
                                        appendArgument(entry, property);
                                        // The result can be ignored because appendProperty knows
                                        // each of the four names in the list.
                                        appendProperty(entry, asked, interface, property);
                                    });
                }
            });
        });
    }
    return nullptr;
}

MessagePtr answerMethod(DBusMessage& call, const Asked& asked) {
    const PeerObject& object = asked.object;
    const char* interface = dbus_message_get_interface(&call);
    // D-Bus lets a method call leave out its interface. Such a call is not matched by member name
    // alone but gets null.
    if (!interface || !asked.has(interface)) {
        return nullptr;
    }
    const auto is = [&](const char* member) { return dbus_message_has_member(&call, member); };
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Reads one or two int32 arguments into first and second, and is false when the call's
    // arguments have other types or are too few. The reply writers use the two variables
    // afterwards, so this has to run before them.
    const auto integers = [&](int count) {
        return count == 1 ? dbus_message_get_args(&call, nullptr, DBUS_TYPE_INT32, &first,
                                                  DBUS_TYPE_INVALID)
                          : dbus_message_get_args(&call, nullptr, DBUS_TYPE_INT32, &first,
                                                  DBUS_TYPE_INT32, &second, DBUS_TYPE_INVALID);
    };
    const auto reply = [&](const Fill& fill) { return methodReturn(call, fill); };
    if (std::strcmp(interface, name::accessibleInterface) == 0) {
        if (is(name::getChildren))
            return reply([&](DBusMessageIter& iter) {
                appendContainer(iter, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter& list) {
                    for (const auto& child : object.children)
                        asked.appendObject(list, child);
                });
            });
        if (is(name::getRole))
            return reply([&](DBusMessageIter& iter) {
                // Cast so that the role goes out as an unsigned "u", as it also does in the bulk
                // answer.
                appendArgument(iter, static_cast<std::uint32_t>(object.role));
            });
        if (is(name::getState))
            return reply([&](DBusMessageIter& iter) { asked.appendStates(iter); });
        if (is(name::getInterfaces))
            return reply([&](DBusMessageIter& iter) { asked.appendInterfaces(iter); });
        if (is(name::getAttributes))
            return reply([&](DBusMessageIter& iter) {
                appendContainer(iter, DBUS_TYPE_ARRAY, "{ss}", [&](DBusMessageIter& entries) {
                    for (const auto& [key, value] : object.attributes)
                        appendContainer(entries, DBUS_TYPE_DICT_ENTRY, nullptr,
                                        [&](DBusMessageIter& entry) {
                                            appendArgument(entry, key);
                                            appendArgument(entry, value);
                                        });
                });
            });
    }
    if (std::strcmp(interface, name::componentInterface) == 0 && is(name::getExtents))
        return reply([&](DBusMessageIter& iter) {
            appendContainer(iter, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& fields) {
                for (const std::int32_t value : object.extents)
                    appendArgument(fields, value);
            });
        });
    if (std::strcmp(interface, name::actionInterface) == 0) {
        // Checks the sign before the cast, since -1 as a size_t would be a huge number. With two
        // actions only 0 and 1 pass; other indexes fall through to null.
        const auto inRange = [&] {
            return integers(1) && first >= 0 &&
                   static_cast<std::size_t>(first) < object.actions.size();
        };
        if (is(name::getName) && inRange())
            return reply([&](DBusMessageIter& iter) {
                appendArgument(iter, object.actions[static_cast<std::size_t>(first)]);
            });
        // Nothing is carried out or recorded: any action in range is reported as done.
        if (is(name::doAction) && inRange())
            return reply([&](DBusMessageIter& iter) { appendArgument(iter, true); });
    }
    if (std::strcmp(interface, name::textInterface) == 0 && is(name::getText) && integers(2))
        return reply([&](DBusMessageIter& iter) {
            // first and second are character offsets, filled by integers(2) in the condition
            // above.
            appendArgument(iter, characters(object.text, first, second));
        });
    return nullptr;
}

// Every object in one answer, as a bridge's cache gives them.
MessagePtr answerBulk(const PeerScript& script, DBusMessage& call, const std::string& busName) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        // One structure per object. The fields below must be written in exactly the order of this
        // signature, from the object's own reference to its states.
        appendContainer(
            iter, DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)", [&](DBusMessageIter& list) {
                for (const auto& object : script.objects) {
                    const Asked asked{script, object, busName};
                    appendContainer(list, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& item) {
                        asked.appendObject(item, object.id);
                        asked.appendObject(item, applicationId);
                        asked.appendParent(item);
                        // The first of the two "i" fields is -1 for each object, whatever its
                        // place among its parent's children; the second is the number of its own
                        // children.
                        appendArgument(item, std::int32_t{-1});
                        appendArgument(item, static_cast<std::int32_t>(object.children.size()));
                        asked.appendInterfaces(item);
                        appendArgument(item, object.name);
                        appendArgument(item, static_cast<std::uint32_t>(object.role));
                        appendArgument(item, object.description);
                        asked.appendStates(item);
                    });
                }
            });
    });
}

// The member a fault names: a property's name for a property read.
bool faultMatches(const PeerFault& fault, DBusMessage& call, const std::string& id) {
    if (fault.id != id) {
        return false;
    }
    const char* interface = nullptr;
    const char* property = nullptr;
    // Get has two string arguments, so its fault is matched by property name. GetAll has only one,
    // so reading two fails and the call goes on to the member check, where a fault has to name
    // GetAll itself.
    if (dbus_message_has_interface(&call, name::propertiesInterface) &&
        dbus_message_get_args(&call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                              &property, DBUS_TYPE_INVALID)) {
        return fault.member == property;
    }
    return dbus_message_has_member(&call, fault.member.c_str());
}

} // namespace

std::string peerObjectPath(const std::string& id) {
    // The id "root" gives the root path; "7" gives "/org/a11y/atspi/accessible/7".
    return id == applicationId ? name::rootPath : objectPathPrefix + id;
}

MessagePtr peerAnswer(const PeerScript& script, DBusMessage& call, const std::string& busName) {
    // A message without a path yields a null pointer, which a std::string must not be built from.
    // The empty path then matches no object.
    const std::string path = dbus_message_get_path(&call) ? dbus_message_get_path(&call) : "";
    // Comes before the object search because the cache's path belongs to no scripted object.
    // Scripted faults therefore do not affect this request; answersBulk alone decides it.
    if (path == name::cachePath &&
        dbus_message_is_method_call(&call, name::cacheInterface, name::getItems)) {
        return script.answersBulk ? answerBulk(script, call, busName)
                                  : errorReply(call, DBUS_ERROR_UNKNOWN_METHOD);
    }
    const auto object = std::ranges::find_if(script.objects, [&](const PeerObject& candidate) {
        return peerObjectPath(candidate.id) == path;
    });
    if (object == script.objects.end()) {
        return errorReply(call, DBUS_ERROR_UNKNOWN_OBJECT);
    }
    // Faults are checked before the real answer, so they can replace one that would have
    // succeeded. The first match in the script wins.
    for (const auto& fault : script.faults) {
        if (faultMatches(fault, call, object->id)) {
            // An empty error name stands for silence: null is returned and the caller gets no
            // reply.
            return fault.error.empty() ? nullptr : errorReply(call, fault.error);
        }
    }
    const Asked asked{script, *object, busName};
    MessagePtr reply = answerProperties(call, asked);
    // A property call that found no value stops here and is not tried as a method.
    if (!reply && !dbus_message_has_interface(&call, name::propertiesInterface)) {
        reply = answerMethod(call, asked);
    }
    return reply ? std::move(reply) : errorReply(call, DBUS_ERROR_UNKNOWN_METHOD);
}

} // namespace orvik::linux_desktop
