#pragma once
// Writes compact JSON text: no indentation, no line breaks. Numbers take the
// shortest form that reads back as the same value (a float as a float), with
// ".0" added to whole floating-point numbers; NaN and the infinities become
// the strings "NaN", "Infinity" and "-Infinity". Texts escape quotes,
// backslashes and control characters and keep every other byte as it is.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace kernel {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void Key(std::string_view name);
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void Unsigned(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view text);
    // A parsed tree written as it is.
    void Tree(const nlohmann::ordered_json& tree);

    // The number texts on their own, as the writer formats them.
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

private:
    void Separate() {
        if (needComma_) out_ += ',';
        needComma_ = true;
    }

    std::string& out_;
    bool needComma_ = false;
};

}  // namespace kernel
