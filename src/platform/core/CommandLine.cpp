/*
 * Parses command-line arguments against a table of declared flags, and prints usage and help from
 * the same table. Switch, Value and OptionalValue fill flags_ and must be called before Parse,
 * which looks up each argument and hands its value to the flag's taker. Takers write straight into
 * the caller's variables and answer with an error text, which Parse prefixes with the flag's name
 * and keeps for error().
 */
#include "platform/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kHelpFlag = "--help";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

// A second declaration of a name throws, since Find would only ever reach the first.
CommandLine& CommandLine::Switch(std::string name, std::string help, std::function<void()> onSeen) {
    if (Find(name)) throw std::logic_error("CommandLine: the flag " + name + " is declared twice");
    // The null taker is what marks a switch: Parse and ValueText both test `take` to tell the
    // kinds apart.
    flags_.push_back({std::move(name), "", std::move(help), std::move(onSeen), nullptr});
    return *this;
}

CommandLine& CommandLine::Value(std::string name, std::string valueName, std::string help, Taker take) {
    if (Find(name)) throw std::logic_error("CommandLine: the flag " + name + " is declared twice");
    flags_.push_back({std::move(name), std::move(valueName), std::move(help), nullptr, std::move(take)});
    return *this;
}

CommandLine& CommandLine::OptionalValue(std::string name, std::string valueName, std::string help, Taker take) {
    Value(std::move(name), std::move(valueName), std::move(help), std::move(take));
    // Value has just appended this flag, or thrown, so back() is the right one.
    flags_.back().optional = true;
    return *this;
}

// The takers hold `into` by reference, so the variable must outlive the last Parse. A refused
// value leaves it unchanged.
CommandLine::Taker CommandLine::Text(std::string& into) {
    return [&into](const std::string& value) -> std::string {
        if (value.empty()) return "the value is empty";
        into = value;
        return {};
    };
}

CommandLine::Taker CommandLine::Number(double& into, double min) {
    return [&into, min](const std::string& value) -> std::string {
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it can't use, so "12x" leaves `end` at "x" and is
        // refused; "inf" and "nan" parse but fail isfinite.
        if (value.empty() || *end != '\0' || !std::isfinite(number)) return Quoted(value) + " is not a number";
        if (number < min) return Quoted(value) + " is below " + std::to_string(static_cast<long long>(min));
        into = number;
        return {};
    };
}

CommandLine::Taker CommandLine::Integer(int& into, int min, int max) {
    return [&into, min, max](const std::string& value) -> std::string {
        int number = 0;
        const char* end = value.data() + value.size();
        auto [at, ec] = std::from_chars(value.data(), end, number);
        // `at != end` refuses "12.5", which stops at the dot; a number too large for int comes
        // back as an error in `ec`.
        if (value.empty() || ec != std::errc() || at != end || number < min || number > max)
            return Quoted(value) + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        into = number;
        return {};
    };
}

// The pointer leads into flags_, so declaring another flag may invalidate it.
const CommandLine::Flag* CommandLine::Find(const std::string& name) const {
    auto it = std::find_if(flags_.begin(), flags_.end(), [&](const Flag& f) { return f.name == name; });
    return it == flags_.end() ? nullptr : &*it;
}

CommandLine::Outcome CommandLine::Fail(std::string why) {
    error_ = std::move(why);
    return Outcome::Error;
}

// Arguments are handled left to right, so on an error the flags before it have already taken
// effect.
CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv) {
    error_.clear();
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == kHelpFlag || arg == "-h") {
            // Parsing goes on after a help flag, so a later mistake still gives Error rather than
            // Help.
            help = true;
            continue;
        }
        std::string name = arg, joined;
        bool hasJoined = false;
        // Only the first "=" splits: "--content=a=b" gives the name "--content" and the value
        // "a=b". Arguments with a single dash are not split.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            joined = arg.substr(eq + 1);
            hasJoined = true;
        }
        const Flag* flag = Find(name);
        if (!flag) {
            if (arg.rfind("-", 0) != 0) return Fail("unexpected argument " + Quoted(arg) + " (every value follows its flag)");
            return Fail("unknown flag " + name);
        }
        if (!flag->take) {
            if (hasJoined) return Fail(name + " takes no value");
            flag->onSeen();
            continue;
        }
        std::string value;
        if (hasJoined) {
            value = joined;
        } else if (flag->optional) {
            // A following argument that starts with "-" is left for the next round, and the taker
            // gets "".
            if (i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
        } else if (i + 1 < argc) {
            // A required value is taken whatever it starts with, so "--seconds -1" hands "-1" to
            // the taker.
            value = argv[++i];
        } else {
            return Fail(name + " needs a value (" + flag->valueName + ")");
        }
        if (std::string why = flag->take(value); !why.empty()) return Fail(name + ": " + why);
    }
    return help ? Outcome::Help : Outcome::Run;
}

std::string CommandLine::ValueText(const Flag& f) {
    if (!f.take) return {};
    return f.optional ? " [" + f.valueName + "]" : " " + f.valueName;
}

// An optional value nests its brackets: "[--self-test [NAME]]".
std::string CommandLine::Usage() const {
    std::string usage = "usage: " + program_;
    for (const Flag& f : flags_) usage += " [" + f.name + ValueText(f) + "]";
    return usage;
}

std::string CommandLine::Help() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Flag& f : flags_) rows.emplace_back(f.name + ValueText(f), f.help);
    rows.emplace_back(std::string(kHelpFlag) + ", -h", "print this help and exit");
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string text = Usage() + "\n" + program_ + " " + summary_ + ".\n\n";
    // Pads the left column to the widest row plus two: with a width of 13, "--headless" (10) is
    // followed by 5 spaces.
    for (const auto& [left, right] : rows) text += "  " + left + std::string(width - left.size() + 2, ' ') + right + "\n";
    return text;
}

}  // namespace platform
