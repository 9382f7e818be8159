/*
 * Decides whether something the program did satisfies a trigger's condition. The condition's type
 * selects an overload of Matcher, which then checks that the occurrence is of the fitting type and
 * compares the details. Counting matches and running effects are left to the caller.
 */
#include "sim/triggers.hpp"

namespace orvik::sim {

namespace {

struct Matcher {
    const TriggerOccurrence& occurrence;

    // An unset element or name accepts every value: a condition with only a kind matches each call
    // of that kind.
    bool operator()(const CallCondition& condition) const {
        auto call = std::get_if<CallKey>(&occurrence);
        return call && call->kind == condition.kind &&
               (!condition.element || call->element == *condition.element) &&
               (!condition.name || call->name == *condition.name);
    }
    bool operator()(const ActionCondition& condition) const {
        auto performed = std::get_if<PerformedAction>(&occurrence);
        return performed && performed->element == condition.element &&
               performed->action == condition.action;
    }
    bool operator()(const EventCondition& condition) const {
        auto posted = std::get_if<PostedEvent>(&occurrence);
        return posted && condition.match.matches(posted->event);
    }
    bool operator()(const FrontQueryCondition& condition) const {
        auto query = std::get_if<FrontWindowQuery>(&occurrence);
        return query && query->window == condition.window;
    }
};

} // namespace

bool conditionMatches(const TriggerCondition& condition, const TriggerOccurrence& occurrence) {
    // The Matcher's reference to the occurrence lasts only for this visit.
    return std::visit(Matcher{occurrence}, condition);
}

} // namespace orvik::sim
