/*
 * Appends JSON tokens to the caller's string as they are requested, building no tree. Commas come
 * from one flag: Separate writes one if a value came before and then sets the flag, while an
 * opening bracket or a key clears it for what follows. Nesting and the pairing of keys with values
 * are not checked, so callers must make the calls in valid order.
 */
#include "kernel/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace kernel {
namespace {

// Kept a template so that a float is formatted as a float: 0.1f gives 0.1, where widening to
// double would give 0.10000000149011612.
template <typename F>
void AppendFloating(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    out += text;
    // 3 becomes 3.0, while 0.5 and 1e+20 already read as floating-point and stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendEscaped(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. For a"b the quote at 1 flushes a, writes the escape and
    // moves the start to 2; the append after the loop adds b.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
        // characters.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

}  // namespace

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
}

// No Separate here, or a comma would precede the bracket. The flag is set by hand because an empty
// object leaves it cleared, and [{},{}] needs its comma.
void JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendEscaped(out_, name);
    out_ += ':';
    needComma_ = false;
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    Separate();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Unsigned(uint64_t value) {
    Separate();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    Separate();
    AppendFloating(out_, value);
}

void JsonWriter::Double(double value) {
    Separate();
    AppendFloating(out_, value);
}

void JsonWriter::String(std::string_view text) {
    Separate();
    AppendEscaped(out_, text);
}

void JsonWriter::Tree(const nlohmann::ordered_json& tree) {
    // Trees from outside may hold any text; never fail on bytes that are not UTF-8.
    Separate();
    // Numbers follow the library's own format here: a NaN in the tree comes out as null, not as
    // the string "NaN".
    out_ += tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Shares the helper with Float, so the texts agree; for NaN and the infinities the result includes
// the quotes.
std::string JsonWriter::FormatFloat(float value) {
    std::string out;
    AppendFloating(out, value);
    return out;
}

std::string JsonWriter::FormatDouble(double value) {
    std::string out;
    AppendFloating(out, value);
    return out;
}

}  // namespace kernel
