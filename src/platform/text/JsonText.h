#pragma once
// The one limit on how deeply JSON texts from outside may nest (server
// replies and requests, saves, preferences, caches, downloaded data, the texts
// the secret filter rewrites): a process-wide setting, 512 levels of objects
// and arrays by default. Deeper text is refused before it is parsed, and a
// deeper tree is refused before it is written, so neither the parser's tree
// nor the recursive writers and walkers can run out of stack. The game and
// orchard-server set it from KernelSettings' "jsonMaxDepth".
//
//   nlohmann::ordered_json tree;
//   std::string error;
//   if (!platform::JsonText::Parse(text, tree, &error)) Log::Error("bad reply: " + error);
//   std::optional<std::string> out = platform::JsonText::Dump(tree, &error);
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class JsonText {
public:
    static constexpr int kDefaultMaxDepth = 512;

    // The limit in force; SetMaxDepth takes values from 1 up (others are ignored).
    static int MaxDepth();
    static void SetMaxDepth(int depth);
    // The "jsonMaxDepth" member of a settings object (KernelSettings) when it is
    // a whole number from 1 to 1,000,000; none otherwise.
    static std::optional<int> ReadMaxDepth(const nlohmann::ordered_json& settings);

    // The deepest nesting of objects and arrays outside strings, counted up to
    // just past `limit` (a scan that stops there, so it is cheap on hostile text).
    static int NestingDepth(std::string_view text, int limit);
    // The depth of a tree (a scalar is 0), counted without recursion up to just past `limit`.
    static int TreeDepth(const nlohmann::ordered_json& tree, int limit);

    // Parses `text` into `out` when it nests at most `maxDepth` levels and is
    // well formed; else false, `out` untouched, and `error` says why.
    static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string* error = nullptr,
                      int maxDepth = MaxDepth());
    // The same, answering the tree or none.
    static std::optional<nlohmann::ordered_json> Read(std::string_view text, std::string* error = nullptr,
                                                      int maxDepth = MaxDepth());
    // The same for callers that handle errors as exceptions: throws
    // std::runtime_error with the reason.
    static nlohmann::ordered_json ReadOrThrow(std::string_view text, int maxDepth = MaxDepth());
    // Compact text of a tree that nests at most `maxDepth` levels (bytes that
    // are not UTF-8 replaced); none, with the reason, for a deeper one.
    static std::optional<std::string> Dump(const nlohmann::ordered_json& tree, std::string* error = nullptr,
                                           int maxDepth = MaxDepth());

    // The text with its single-quoted names and texts ('name': 'text') written
    // in double quotes, the form the parser reads; none when the text has no
    // single quote outside a double-quoted text, or leaves one unclosed.
    // Inside a single-quoted text \' is a quote and " is escaped.
    static std::optional<std::string> DoubleQuoted(std::string_view text);

    // The error text of a refused depth.
    static std::string DepthError(int maxDepth);
};

}  // namespace platform
