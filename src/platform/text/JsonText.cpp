/*
 * Puts a nesting limit in front of the JSON library in both directions. Parse measures the raw
 * text before the parser builds anything, and Read and ReadOrThrow wrap it; Dump measures the tree
 * before the library's recursive writer walks it. The process-wide limit is read by the default
 * arguments at each call, so a change applies from the next call on. DoubleQuoted stands apart: a
 * caller runs it on the text before parsing.
 */
#include "platform/text/JsonText.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

using json = nlohmann::ordered_json;

namespace {

// Relaxed order is enough because the number stands alone and no other data is published with it.
std::atomic<int> g_maxDepth{JsonText::kDefaultMaxDepth};

}  // namespace

int JsonText::MaxDepth() { return g_maxDepth.load(std::memory_order_relaxed); }

void JsonText::SetMaxDepth(int depth) {
    if (depth >= 1) g_maxDepth.store(depth, std::memory_order_relaxed);
}

std::optional<int> JsonText::ReadMaxDepth(const json& settings) {
    if (!settings.is_object()) return std::nullopt;
    auto it = settings.find("jsonMaxDepth");
    if (it == settings.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits so that 5,000,000,000 fails the range check instead of being cut down to
    // some int that might pass.
    const auto depth = it->get<int64_t>();
    if (depth < 1 || depth > 1'000'000) return std::nullopt;
    return static_cast<int>(depth);
}

std::string JsonText::DepthError(int maxDepth) {
    return "The JSON text nests deeper than the limit of " + std::to_string(maxDepth) + " levels.";
}

int JsonText::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // Only a new record updates deepest, and passing the limit ends the scan: with
                // limit 2, "[[[[" returns 3 at the third bracket.
                if (++depth > deepest && (deepest = depth) > limit) return deepest;
                break;
            case ']':
            case '}':
                // Stopping at zero keeps stray closers from hiding later nesting: "]][[" counts 2,
                // not 0.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

int JsonText::TreeDepth(const json& tree, int limit) {
    int deepest = 0;
    // The pending nodes sit in a vector, so a deep tree uses heap rather than call stack. Each
    // number is how many containers enclose the node.
    std::vector<std::pair<const json*, int>> pending{{&tree, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (++depth > deepest && (deepest = depth) > limit) return deepest;
        for (const auto& child : *node) pending.emplace_back(&child, depth);
    }
    return deepest;
}

bool JsonText::Parse(std::string_view text, json& out, std::string* error, int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = DepthError(maxDepth);
        return false;
    }
    try {
        // Parsing into a local first means a throw leaves the caller's tree as it was.
        json parsed = json::parse(text.begin(), text.end());
        out = std::move(parsed);
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

// Walks the text with a three-state scanner: {'a': 'it\'s'} becomes {"a": "it's"}.
std::optional<std::string> JsonText::DoubleQuoted(std::string_view text) {
    enum class In { Outside, Double, Single } in = In::Outside;
    bool rewritten = false;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (in) {
            case In::Outside:
                if (c == '"') in = In::Double;
                if (c == '\'') {
                    in = In::Single;
                    rewritten = true;
                    out += '"';
                } else {
                    out += c;
                }
                break;
            case In::Double:
                out += c;
                // An escaped pair is copied whole, so \" does not close the text.
                if (c == '\\' && i + 1 < text.size()) out += text[++i];
                else if (c == '"') in = In::Outside;
                break;
            case In::Single:
                if (c == '\\' && i + 1 < text.size()) {
                    const char next = text[++i];
                    // JSON has no \' escape, so that backslash is dropped; other pairs, such as
                    // \n, keep theirs.
                    if (next != '\'') out += c;
                    out += next;
                } else if (c == '"') {
                    out += "\\\"";
                } else if (c == '\'') {
                    out += '"';
                    in = In::Outside;
                } else {
                    out += c;
                }
                break;
        }
    }
    // Ending inside either kind of quote also gives none.
    if (!rewritten || in != In::Outside) return std::nullopt;
    return out;
}

std::optional<json> JsonText::Read(std::string_view text, std::string* error, int maxDepth) {
    json tree;
    if (!Parse(text, tree, error, maxDepth)) return std::nullopt;
    return tree;
}

json JsonText::ReadOrThrow(std::string_view text, int maxDepth) {
    json tree;
    std::string error;
    if (!Parse(text, tree, &error, maxDepth)) throw std::runtime_error(error);
    return tree;
}

std::optional<std::string> JsonText::Dump(const json& tree, std::string* error, int maxDepth) {
    if (TreeDepth(tree, maxDepth) > maxDepth) {
        if (error) *error = DepthError(maxDepth);
        return std::nullopt;
    }
    // An indent of -1 gives the compact form, and the replace handler keeps invalid UTF-8 from
    // throwing.
    return tree.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace platform
