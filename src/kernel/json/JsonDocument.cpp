/*
 * Parses a JSON text into flat tables of nodes, children and keys that refer to each other by
 * index. Parse empties the document and runs one Reader, whose Value loop reads a value and then
 * lets AfterEntry deal with the comma or the closing brackets. Close moves a finished container's
 * entries into the tables, so inner containers land there before outer ones. Strings without
 * escapes point into the source text, which must therefore stay alive and unchanged while they are
 * used; the others lie in one buffer owned by the document. The first error ends the parse with
 * false.
 */
#include "kernel/json/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace kernel {

// One pass over the text. Containers open on a stack; their entries gather
// in `pending` and move to the document's children (and keys) when the
// container closes, so each container's entries lie side by side.
class JsonDocument::Reader {
public:
    Reader(JsonDocument& doc, std::string_view text, int maxDepth)
        : doc_(doc), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // Skips a UTF-8 byte order mark at the very start, then expects one value and nothing but
    // white space after it. An empty text fails, as does "1 2".
    bool Read() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        if (!Value(0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    // An open container: its node, and the length of `pending_` when it opened. Entries from
    // `pendingStart` on are its own once the containers inside it have closed.
    struct Open {
        uint32_t node;
        size_t pendingStart;
    };

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Gives an index, not a reference, because a later emplace_back may move the nodes. The first
    // node made is the root, so the root has index 0.
    uint32_t NewNode(Type type) {
        doc_.nodes_.emplace_back();
        doc_.nodes_.back().type = type;
        return static_cast<uint32_t>(doc_.nodes_.size() - 1);
    }

    // A value and everything inside it, without recursion.
    bool Value(int depth) {
        // The explicit stack keeps deeply nested input off the call stack; its height equals
        // `depth`.
        std::vector<Open> open;
        while (true) {
            SkipSpace();
            if (p_ == end_) return false;
            uint32_t index;
            const char c = *p_;
            if (c == '{' || c == '[') {
                // With maxDepth 1, "[1]" is accepted and "[[1]]" is refused at the second bracket.
                if (++depth > maxDepth_) return false;
                index = NewNode(c == '{' ? Type::Object : Type::Array);
                ++p_;
                open.push_back({index, pending_.size()});
                SkipSpace();
                // Only a bracket right after the opening one may close an empty container here.
                // After a comma the loop expects a value, so "[1,]" fails in Number and
                // "{\"a\":1,}" fails in MemberKey.
                if (p_ < end_ && *p_ == (c == '{' ? '}' : ']')) {
                    ++p_;
                    --depth;
                    Close(open.back());
                    open.pop_back();
                    // Close has just cut `pending_` back to where this container began, so its
                    // index now lands among the entries of the parent.
                    if (!Placed(open, index)) return false;
                    if (open.empty()) return true;
                    if (!AfterEntry(open, depth)) return false;
                    if (open.empty()) return true;
                    continue;
                }
                // An object's first key is read here and later ones after each comma, so the loop
                // itself finds a value next in either kind of container.
                if (c == '{' && !MemberKey()) return false;
                continue;
            }
            if (!Scalar(index)) return false;
            if (!Placed(open, index)) return false;
            if (open.empty()) return true;
            if (!AfterEntry(open, depth)) return false;
            if (open.empty()) return true;
        }
    }

    // A value was read inside the innermost container (or is the root).
    bool Placed(const std::vector<Open>& open, uint32_t index) {
        // The root has no parent to be listed in.
        if (!open.empty()) pending_.push_back(index);
        return true;
    }

    // After an entry: a comma and the next one, or the end of containers.
    bool AfterEntry(std::vector<Open>& open, int& depth) {
        // One pass closes one container, so "]]}" is worked off here until a comma or the end of
        // the root. On a true result with an empty stack the root is complete; otherwise a value
        // must follow.
        while (!open.empty()) {
            SkipSpace();
            if (p_ == end_) return false;
            // The reference stays valid because no node is added while it is in use.
            Node& container = doc_.nodes_[open.back().node];
            const bool object = container.type == Type::Object;
            if (*p_ == ',') {
                ++p_;
                return !object || MemberKey();
            }
            if (*p_ != (object ? '}' : ']')) return false;
            ++p_;
            --depth;
            const uint32_t closed = open.back().node;
            Close(open.back());
            open.pop_back();
            // Must follow Close, which cuts `pending_` back to the closed container's start;
            // pushed earlier, the index would be cut off with its entries.
            if (!open.empty()) pending_.push_back(closed);
        }
        return true;
    }

    // `"key" :` before a member's value.
    bool MemberKey() {
        SkipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        const char* data;
        uint32_t size;
        if (!Text(data, size)) return false;
        // The key waits on its own stack and is matched to its value by order alone, so each key
        // must be followed by exactly one value.
        pendingKeys_.push_back({data, size});
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return true;
    }

    void Close(const Open& o) {
        Node& n = doc_.nodes_[o.node];
        const bool object = n.type == Type::Object;
        size_t count = pending_.size() - o.pendingStart;
        // Inner objects have already removed their keys, so the last `count` keys belong to this
        // object. Arrays own none.
        const size_t keyStart = pendingKeys_.size() - (object ? count : 0);
        if (object && count > 1) count = Deduplicate(o.pendingStart, keyStart, count);
        // Taken before the insert, so it marks where this container's entries begin. An empty
        // container gets a size of 0.
        n.first = static_cast<uint32_t>(doc_.children_.size());
        n.size = static_cast<uint32_t>(count);
        doc_.children_.insert(doc_.children_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(o.pendingStart),
                              pending_.begin() + static_cast<std::ptrdiff_t>(o.pendingStart + count));
        // Cuts at the start, not at `count`, so that entries dropped as duplicates go too.
        pending_.resize(o.pendingStart);
        if (object) {
            // Arrays add children but no keys, so the gap is filled to keep both tables in step.
            // If an array of 3 closed first, an object with 2 members gets first = 3, three blank
            // keys are put in, and its keys take places 3 and 4.
            doc_.keys_.resize(n.first, KeyText{nullptr, 0});  // keys stand beside their values
            doc_.keys_.insert(doc_.keys_.end(), pendingKeys_.begin() + static_cast<std::ptrdiff_t>(keyStart),
                              pendingKeys_.begin() + static_cast<std::ptrdiff_t>(keyStart + count));
            pendingKeys_.resize(keyStart);
        }
    }

    static bool SameKey(const KeyText& a, const KeyText& b) {
        return a.size == b.size && std::memcmp(a.data, b.data, a.size) == 0;
    }
    static size_t Hash(const KeyText& k) { return std::hash<std::string_view>()({k.data, k.size}); }

    // A repeated key keeps its first place and takes the later value; the
    // number of members left.
    size_t Deduplicate(size_t valueStart, size_t keyStart, size_t count) {
        KeyText* keys = pendingKeys_.data() + keyStart;
        uint32_t* values = pending_.data() + valueStart;
        size_t kept = 0;
        // Few members are compared pair by pair, which needs no table.
        if (count <= 16) {
            for (size_t i = 0; i < count; ++i) {
                size_t j = 0;
                while (j < kept && !SameKey(keys[j], keys[i])) ++j;
                if (j < kept) {
                    values[j] = values[i];
                    continue;
                }
                keys[kept] = keys[i];
                values[kept++] = values[i];
            }
            return kept;
        }
        // A power of two lets a mask pick the bucket, and at least twice as many buckets as
        // members leaves free ones, so the probing below ends. 17 members get 64 buckets.
        size_t buckets = 32;
        while (buckets < count * 2) buckets *= 2;
        // The table holds positions among the kept keys, with UINT32_MAX for a free bucket;
        // `assign` also wipes what an earlier object left.
        table_.assign(buckets, UINT32_MAX);
        for (size_t i = 0; i < count; ++i) {
            size_t b = Hash(keys[i]) & (buckets - 1);
            while (table_[b] != UINT32_MAX && !SameKey(keys[table_[b]], keys[i])) b = (b + 1) & (buckets - 1);
            if (table_[b] != UINT32_MAX) {
                values[table_[b]] = values[i];
                continue;
            }
            table_[b] = static_cast<uint32_t>(kept);
            keys[kept] = keys[i];
            values[kept++] = values[i];
        }
        return kept;
    }

    // Picks the kind by the first character; the caller has made sure there is one. What follows
    // the value is not looked at, so "truex" fails only when the caller finds the x.
    bool Scalar(uint32_t& index) {
        const char c = *p_;
        if (c == '"') {
            const char* data;
            uint32_t size;
            if (!Text(data, size)) return false;
            index = NewNode(Type::String);
            doc_.nodes_[index].text = data;
            doc_.nodes_[index].size = size;
            return true;
        }
        if (c == 't' || c == 'f' || c == 'n') {
            const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
            if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
                return false;
            p_ += word.size();
            index = NewNode(c == 'n' ? Type::Null : Type::Boolean);
            if (c != 'n') doc_.nodes_[index].boolean = c == 't';
            return true;
        }
        return Number(index);
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON grammar first, so the conversions below see only valid text; from_chars alone
    // would also take forms such as "inf" or "1.".
    bool Number(uint32_t& index) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // A leading zero stands alone: in "01" the number ends after the 0, and the 1 then fails
        // as an unexpected character.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (integer) {
            // A number with a minus sign is stored as signed, any other as unsigned, even a small
            // one. -9223372036854775808 still fits; one lower falls through to the double.
            if (negative) {
                int64_t v;
                if (std::from_chars(start, p_, v).ec == std::errc()) {
                    index = NewNode(Type::Integer);
                    doc_.nodes_[index].integer = v;
                    return true;
                }
            } else {
                uint64_t v;
                if (std::from_chars(start, p_, v).ec == std::errc()) {
                    index = NewNode(Type::Unsigned);
                    doc_.nodes_[index].unsigned_ = v;
                    return true;
                }
            }
            // Beyond 64 bits: a double, as the library reads it.
        }
        double v;
        auto [ptr, ec] = std::from_chars(start, p_, v);
        if (ec == std::errc::result_out_of_range) {
            // Below the smallest double: the C library's nearest value, as the
            // JSON library reads it; beyond the largest: refused, as there.
            const std::string copy(start, p_);
            v = std::strtod(copy.c_str(), nullptr);
            if (std::isinf(v)) return false;
        } else if (ec != std::errc() || ptr != p_) {
            return false;
        }
        index = NewNode(Type::Float);
        doc_.nodes_[index].floating = v;
        return true;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads four hex digits of either case and moves on only when all four are there.
    bool Hex4(uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(p_[i]);
            if (d < 0) return false;
            out = out * 16 + static_cast<uint32_t>(d);
        }
        p_ += 4;
        return true;
    }

    // The bytes of one UTF-8 character after its lead byte, checked as the
    // library checks them (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool Utf8Tail(unsigned char lead) {
        auto in = [this](unsigned char lo, unsigned char hi) {
            if (p_ == end_) return false;
            const auto b = static_cast<unsigned char>(*p_);
            if (b < lo || b > hi) return false;
            ++p_;
            return true;
        };
        if (lead >= 0xC2 && lead <= 0xDF) return in(0x80, 0xBF);
        if (lead == 0xE0) return in(0xA0, 0xBF) && in(0x80, 0xBF);
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return in(0x80, 0xBF) && in(0x80, 0xBF);
        if (lead == 0xED) return in(0x80, 0x9F) && in(0x80, 0xBF);
        if (lead == 0xF0) return in(0x90, 0xBF) && in(0x80, 0xBF) && in(0x80, 0xBF);
        if (lead >= 0xF1 && lead <= 0xF3) return in(0x80, 0xBF) && in(0x80, 0xBF) && in(0x80, 0xBF);
        if (lead == 0xF4) return in(0x80, 0x8F) && in(0x80, 0xBF) && in(0x80, 0xBF);
        return false;
    }

    // A quoted text; left in the source when it holds no escape.
    bool Text(const char*& data, uint32_t& size) {
        ++p_;  // the opening quote
        const char* start = p_;
        while (true) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                data = start;
                size = static_cast<uint32_t>(p_ - start);
                ++p_;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;
            ++p_;
            if (c >= 0x80 && !Utf8Tail(c)) return false;
        }
        // Escapes: the text is decoded into the document's own buffer.
        if (!doc_.unescaped_) {
            doc_.unescaped_ = std::make_unique<char[]>(static_cast<size_t>(end_ - begin()) + 1);
            out_ = doc_.unescaped_.get();
        }
        char* out = out_;
        // Takes over the stretch already checked before the first backslash.
        std::memcpy(out, start, static_cast<size_t>(p_ - start));
        char* w = out + (p_ - start);
        while (true) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                break;
            }
            if (c < 0x20) return false;
            if (c != '\\') {
                ++p_;
                // `from` keeps the lead byte, so the whole character is copied after its tail has
                // passed the check.
                const char* from = p_ - 1;
                if (c >= 0x80 && !Utf8Tail(c)) return false;
                std::memcpy(w, from, static_cast<size_t>(p_ - from));
                w += p_ - from;
                continue;
            }
            if (++p_ == end_) return false;
            const char e = *p_++;
            switch (e) {
                case '"': *w++ = '"'; break;
                case '\\': *w++ = '\\'; break;
                case '/': *w++ = '/'; break;
                case 'b': *w++ = '\b'; break;
                case 'f': *w++ = '\f'; break;
                case 'n': *w++ = '\n'; break;
                case 'r': *w++ = '\r'; break;
                case 't': *w++ = '\t'; break;
                case 'u': {
                    uint32_t code;
                    if (!Hex4(code)) return false;
                    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        uint32_t low;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    w = Encode(w, code);
                    break;
                }
                default: return false;
            }
        }
        data = out;
        size = static_cast<uint32_t>(w - out);
        // The next decoded text starts right behind this one.
        out_ = w;
        return true;
    }

    // Writes 1 to 4 bytes and returns the place after them. 0x1F600 becomes F0 9F 98 80. The
    // caller has already ruled out lone surrogates.
    static char* Encode(char* w, uint32_t code) {
        if (code < 0x80) {
            *w++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *w++ = static_cast<char>(0xC0 | (code >> 6));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (code >> 12));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (code >> 18));
            *w++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        return w;
    }

    const char* begin() const { return begin_; }

    JsonDocument& doc_;
    const char* p_;
    const char* end_;
    // Members are set up in the order declared, so this must stay below `p_` to receive the start
    // of the text. It does not move with `p_` and serves to size the buffer for decoded texts.
    const char* begin_ = p_;
    const int maxDepth_;
    char* out_ = nullptr;
    // Shared by all open containers as a stack, with the innermost one's entries on top.
    std::vector<uint32_t> pending_;
    std::vector<KeyText> pendingKeys_;
    std::vector<uint32_t> table_;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

// Drops the previous result first, including the buffer its decoded strings point into, so
// pointers from an earlier parse must not be used afterwards. On false the tables may hold a
// partly read text.
bool JsonDocument::Parse(std::string_view text, int maxDepth) {
    trees_.clear();
    nodes_.clear();
    children_.clear();
    keys_.clear();
    unescaped_.reset();
    // A starting guess of one node per 8 bytes, 101 for a text of 800; denser text only makes the
    // tables grow.
    nodes_.reserve(text.size() / 8 + 1);
    children_.reserve(text.size() / 8 + 1);
    Reader reader(*this, text, maxDepth);
    return reader.Read();
}

}  // namespace kernel
