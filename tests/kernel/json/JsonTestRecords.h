/*
 * Each record lists its members in a Visit template that hands a visitor the JSON name and a
 * reference to the member. The visitor's type decides what happens to them, so one list serves
 * reading and writing, and its order is the order of the written text. An optional third argument
 * marks a member for special treatment. Renaming or reordering entries changes the texts that the
 * suites expect.
 */
#pragma once
// Records shared by the JSON suites.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/collections/List.h"
#include "kernel/json/JsonSystem.h"

namespace jsontest {

// The values run from 0 without gaps, because the names given for this enum at the end of the
// header are matched by position.
enum class Rarity { COMMON = 0, RARE = 1, EPIC = 2 };

struct Reward {
    std::string id;
    int amount = 0;
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("amount", amount);
    }
};

// Brings together one member of each kind the system has to handle: texts, numbers, a flag, an
// enum, containers, a nested record, and members that may be absent.
struct Building {
    std::string id;
    std::optional<std::string> name;
    int level = 0;
    float speed = 0;
    double money = 0;
    bool active = false;
    int64_t big = 0;
    Rarity rarity = Rarity::COMMON;
    kernel::List<std::string> workers;
    std::vector<int> prices;
    std::map<std::string, int> stock;
    Reward reward;
    std::shared_ptr<Reward> bonus;
    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("level", level);
        v("speed", speed);
        v("money", money);
        v("active", active);
        v("big", big);
        v("rarity", rarity);
        v("workers", workers);
        v("prices", prices);
        v("stock", stock);
        v("reward", reward);
        v("bonus", bonus);
    }
};

// A record with marked members and a constructor-set default.
struct Marked {
    kernel::List<int> replaced;
    std::optional<std::string> keep;
    int start = 7;
    template <typename V>
    void Visit(V& v) {
        v("replaced", replaced, kernel::JsonMark::Replace);
        v("keep", keep, kernel::JsonMark::IgnoreNull);
        v("start", start);
    }
};

// This Visit hides the inherited one, so the base has to be called by its qualified name. Calling
// it first puts id and amount ahead of extra.
struct Derived : Reward {
    std::string extra;
    template <typename V>
    void Visit(V& v) {
        Reward::Visit(v);
        v("extra", extra);
    }
};

// Only maybe can hold null; at has to be given an integer whenever it appears.
struct Dated {
    std::chrono::system_clock::time_point at;
    std::optional<std::chrono::system_clock::time_point> maybe;
    template <typename V>
    void Visit(V& v) {
        v("at", at);
        v("maybe", maybe);
    }
};

}  // namespace jsontest

template <>
struct platform::EnumNames<jsontest::Rarity> {
    // Entry i names the enumerator with value i, so "EPIC" at index 2 stands for EPIC = 2.
    static constexpr std::array<std::string_view, 3> names{"COMMON", "RARE", "EPIC"};
};
