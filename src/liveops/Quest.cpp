/*
 * Joins a quest's definition with the player's record and answers indexed questions about goals,
 * rewards and progress. The constructor copies the goal checks and parses the goal contexts once;
 * the other accessors read the shared models at each call, so they see later changes to them,
 * while the two copies do not.
 */
#include "liveops/Quest.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace corebase {

namespace {

// The order must follow EContext, because ParseContext casts the position found here to the enum.
constexpr std::array<std::string_view, 3> kContextNames{"NONE", "GLOBAL", "LOCAL"};

// The one place where the range is checked: a negative index, or one at or past the end, gives the
// fallback, so lists of unequal length are harmless to read.
template <typename T>
T At(const std::vector<T>& values, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : fallback;
}

std::string Cased(std::string_view text, int (*to)(int)) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // char values.
    for (char& c : out) c = static_cast<char>(to(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Quest::Quest(std::shared_ptr<QuestStaticModel> definition, std::shared_ptr<QuestDynamicModel> record)
    : Template(std::move(definition)), Data(std::move(record)) {
    if (!Template) return;
    GoalCheck = Template->goal_check;
    GoalContext.reserve(Template->goal_context.size());
    for (const auto& text : Template->goal_context) GoalContext.push_back(ParseContext(text));
}

// Takes the first spelling that matches exactly: "local" fails as written, matches as "LOCAL" at
// position 2, and so gives EContext::LOCAL.
Quest::EContext Quest::ParseContext(std::string_view text) {
    for (const std::string& candidate : {std::string(text), Cased(text, ::toupper), Cased(text, ::tolower)}) {
        auto it = std::find(kContextNames.begin(), kContextNames.end(), candidate);
        if (it != kContextNames.end()) return static_cast<EContext>(it - kContextNames.begin());
    }
    return EContext::NONE;
}

std::string Quest::GetResourceRewardId(int index) const {
    return Template ? At<std::string>(Template->reward_resource, index, "none") : "none";
}

int Quest::GetResourceRewardAmount(int index) const { return Template ? At(Template->reward_amount, index, 0) : 0; }

std::string Quest::GetCheckType(int index) const { return At<std::string>(GoalCheck, index, "none"); }

Quest::EContext Quest::GetContext(int index) const { return At(GoalContext, index, EContext::NONE); }

std::string Quest::GetParameter(int index) const {
    return Template ? At<std::string>(Template->goal_parameter, index, {}) : std::string();
}

int Quest::GetTargetValue(int index) const { return Template ? At(Template->goal_value, index, 0) : 0; }

int Quest::GetInitialValue(int index) const { return Data ? At(Data->goal_start_amount, index, 0) : 0; }

float Quest::GetProgress(int index) const { return Data ? At(Data->progress, index, 0.0f) : 0.0f; }

std::string Quest::GetVisualProgress(int index) const {
    return Data ? At<std::string>(Data->visual_progress, index, {}) : std::string();
}

}  // namespace corebase
