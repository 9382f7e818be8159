#include "sim/journal.hpp"

#include "sim/event_names.hpp"

#include "lowlevel/unicode/utf16.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace orvik::sim {

namespace {

using platform::Event;
using platform::EventKind;

const char* buttonName(platform::MouseButton button) {
    switch (button) {
    case platform::MouseButton::left:
        return "left";
    case platform::MouseButton::right:
        return "right";
    case platform::MouseButton::center:
        return "center";
    }
    return "?";
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string describeEvent(const Event& event) {
    std::string text = eventTypeName(event);
    switch (event.kind) {
    case EventKind::mouse:
        text += " (" + number(event.location.x) + ", " + number(event.location.y) + ") " +
                buttonName(event.button);
        break;
    case EventKind::keyboard:
        text += " key " + std::to_string(event.keyCode);
        if (!event.unicodeString.empty())
            text += " text U+" + lowlevel::utf16UnitsInHex(event.unicodeString);
        break;
    case EventKind::scrollWheel:
        text += std::string(event.scrollUnit == platform::ScrollUnit::line ? " lines" : " pixels") +
                " (" + std::to_string(event.wheel1) + ", " + std::to_string(event.wheel2) + ", " +
                std::to_string(event.wheel3) + ")";
        break;
    }
    text += " flags " + hex(event.flags);
    for (const auto& [field, value] : event.integerFields)
        text += field == platform::event_field::mouseClickState
                    ? " clickState " + std::to_string(value)
                    : " field" + std::to_string(field) + " " + std::to_string(value);
    return text;
}

// Text as a quoted string; other data by its size.
std::string describeData(const std::vector<std::uint8_t>& data) {
    bool text = std::all_of(data.begin(), data.end(),
                            [](std::uint8_t byte) { return byte >= 0x20 && byte != 0x7f; });
    if (!text)
        return std::to_string(data.size()) + " bytes";
    return "\"" + std::string(data.begin(), data.end()) + "\"";
}

std::string describeValue(const platform::Value& value) {
    if (auto text = value.string())
        return "\"" + *text + "\"";
    if (auto flag = value.boolean())
        return *flag ? "true" : "false";
    if (auto integer = value.get<std::int64_t>())
        return std::to_string(*integer);
    if (auto real = value.get<double>())
        return number(*real);
    if (auto range = value.get<platform::Range>())
        return "range (" + std::to_string(range->location) + ", " + std::to_string(range->length) +
               ")";
    if (value.element())
        return "an element";
    return "a value";
}

std::string describeItems(const std::vector<platform::PasteboardItem>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i ? ", [" : "[";
        const auto& entries = items[i].entries;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            text += (j ? ", " : "") + entries[j].first;
            if (entries[j].second)
                text += " " + describeData(*entries[j].second);
            else
                text += " no data";
        }
        text += "]";
    }
    return text + "]";
}

struct Describer {
    std::string operator()(const PostedEvent& posted) const {
        std::string target = posted.pid ? "pid " + std::to_string(*posted.pid)
                             : posted.tap == platform::EventTap::session ? "session"
                                                                         : "hid";
        return "post " + target + " " + describeEvent(posted.event);
    }
    std::string operator()(const Sleep& sleep) const {
        return "sleep " + describeDuration(sleep.duration);
    }
    std::string operator()(const PasteboardOperation& operation) const {
        switch (operation.kind) {
        case PasteboardOperationKind::read:
            return "pasteboard read " + describeItems(operation.items);
        case PasteboardOperationKind::clear:
            return "pasteboard clear, change " + std::to_string(operation.changeCount);
        case PasteboardOperationKind::setString:
            return "pasteboard setString " + describeItems(operation.items) + ", change " +
                   std::to_string(operation.changeCount);
        case PasteboardOperationKind::writeItems:
            return "pasteboard writeItems " + describeItems(operation.items) + ", change " +
                   std::to_string(operation.changeCount);
        }
        return "pasteboard";
    }
    std::string operator()(const PerformedAction& action) const {
        return "perform " + action.action + " on " + action.element;
    }
    std::string operator()(const AttributeWrite& write) const {
        return "write " + write.attribute + " on " + write.element + " " +
               describeValue(write.value);
    }
    std::string operator()(const WorkspaceCall& call) const {
        return call.operation + " " + call.argument;
    }
    std::string operator()(const InterfaceCall& call) const {
        return call.subject.empty() ? call.operation : call.operation + " " + call.subject;
    }
    std::string operator()(const TriggerFired& fired) const {
        return "trigger " + std::to_string(fired.trigger) + " fired";
    }
};

} // namespace

std::string describe(const JournalEffect& effect) {
    return std::visit(Describer{}, effect);
}

std::string describe(const JournalEntry& entry) {
    return describeDuration(entry.at) + " " + describe(entry.effect);
}

std::string describeDuration(platform::Clock::Duration duration) {
    using namespace std::chrono;
    const auto count = duration.count();
    if (count % duration_cast<nanoseconds>(1ms).count() == 0)
        return std::to_string(duration_cast<milliseconds>(duration).count()) + "ms";
    if (count % duration_cast<nanoseconds>(1us).count() == 0)
        return std::to_string(duration_cast<microseconds>(duration).count()) + "us";
    return std::to_string(count) + "ns";
}

} // namespace orvik::sim
