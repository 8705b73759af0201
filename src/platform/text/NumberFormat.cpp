/*
 * Turns numbers into text and back, rounding on decimal digit strings rather than in binary
 * arithmetic. A format is tried first as a letter with digits and otherwise as a pattern; the
 * value becomes a Decimal, RoundTo cuts or pads its fraction, and then the sign is chosen and the
 * whole part grouped. Default text takes another path: to_chars gives the shortest digits and
 * LayOut arranges them. Parsing trims blanks and takes the sign before it checks the digits. No
 * state is kept between calls; separators and symbols come from the NumberFormatInfo passed in.
 */
#include "platform/text/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// A number as its exact decimal digits: intDigits without leading zeros
// (empty for a zero integer part), fracDigits as far as they go.
struct Decimal {
    // May be true for a zero value, such as -0.0; Sign decides whether it shows.
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
};

// Gives the digits of the stored binary value, not of the literal it came from: 1.005 is held as
// 1.00499..., so two decimals give 1.00.
Decimal ExactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    int exponent = 0;
    // The value is a 53-bit fraction in [0.5, 1) times 2^exponent, so its lowest bit is worth
    // 2^(exponent-53). For 100.5 the exponent is 7 and 46 digits are enough; the zeros after the 5
    // are trimmed below.
    std::frexp(v, &exponent);
    // Every double has a finite decimal expansion: one digit per binary fraction digit.
    const int precision = std::max(0, 53 - exponent);
    // Large enough for both extremes: 309 integer digits for the largest double, and 1126 fraction
    // digits asked for at the smallest subnormal.
    std::array<char, 1600> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    std::string_view text(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    // With precision 0 there is no point; substr(0, npos) then takes the whole text.
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    d.intDigits = std::string(whole);
    if (dot != std::string_view::npos) {
        std::string_view frac = text.substr(dot + 1);
        while (!frac.empty() && frac.back() == '0') frac.remove_suffix(1);
        d.fracDigits = std::string(frac);
    }
    return d;
}

Decimal IntegerDecimal(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negated as unsigned because the magnitude of INT64_MIN, 2^63, does not fit in int64_t.
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (magnitude != 0) d.intDigits = std::to_string(magnitude);
    return d;
}

bool IsZero(const Decimal& d) {
    for (char c : d.intDigits)
        if (c != '0') return false;
    for (char c : d.fracDigits)
        if (c != '0') return false;
    return true;
}

// Keeps `decimals` fraction digits, rounding half away from zero.
void RoundTo(Decimal& d, int decimals) {
    // The count must not be negative, or the cast makes it huge.
    const auto keep = static_cast<size_t>(decimals);
    if (d.fracDigits.size() <= keep) {
        d.fracDigits.append(keep - d.fracDigits.size(), '0');
        return;
    }
    // The digits are exact, so the first dropped one settles it: 5 or more means at least half.
    const bool up = d.fracDigits[keep] >= '5';
    d.fracDigits.resize(keep);
    if (!up) return;
    // Carries through the nines: 9.996 to two decimals turns "99" into "00", then the whole "9"
    // into "0", and the insert at the end gives 10.00.
    for (size_t i = d.fracDigits.size(); i-- > 0;) {
        if (d.fracDigits[i] != '9') {
            ++d.fracDigits[i];
            return;
        }
        d.fracDigits[i] = '0';
    }
    for (size_t i = d.intDigits.size(); i-- > 0;) {
        if (d.intDigits[i] != '9') {
            ++d.intDigits[i];
            return;
        }
        d.intDigits[i] = '0';
    }
    // Also serves an empty whole part: 0.5 to no decimals becomes "1".
    d.intDigits.insert(d.intDigits.begin(), '1');
}

std::string Grouped(const std::string& digits, const NumberFormatInfo& info) {
    if (info.groupSize <= 0) return digits;
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups align on the right: 1234567 with size 3
        // breaks before 2 and before 5.
        if (i > 0 && (n - i) % static_cast<size_t>(info.groupSize) == 0) out += info.groupSeparator;
        out += digits[i];
    }
    return out;
}

// Needs the digits after rounding: -0.004 at two decimals is all zeros by then and gets no sign.
std::string Sign(const Decimal& rounded, const NumberFormatInfo& info) {
    return rounded.negative && !IsZero(rounded) ? info.negativeSign : std::string();
}

[[noreturn]] void Unsupported(std::string_view format) {
    throw std::invalid_argument("Unsupported number format \"" + std::string(format) +
                                "\": use \"\", G, N<d>, F<d>, D<d> or a pattern of 0 # , .");
}

struct Standard {
    char kind;
    int digits;  // -1 when omitted
};

// Accepts one letter of either case and at most two digits. Anything else gives nothing, so the
// caller goes on to try it as a pattern.
std::optional<Standard> ParseStandard(std::string_view f) {
    if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return std::nullopt;
    int digits = -1;
    if (f.size() > 1) {
        digits = 0;
        for (char c : f.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            digits = digits * 10 + (c - '0');
        }
    }
    return Standard{static_cast<char>(std::toupper(static_cast<unsigned char>(f[0]))), digits};
}

struct Pattern {
    std::string prefix, suffix;
    bool grouping = false;
    int minInt = 0, minFrac = 0, maxFrac = 0;
};

Pattern ParseCustom(std::string_view f) {
    Pattern p;
    const size_t first = f.find_first_of("#0,.");
    if (first == std::string_view::npos) Unsupported(f);
    const size_t last = f.find_last_of("#0,.");
    // These characters are refused anywhere in the format, even in the surrounding text, so "0
    // eggs" throws because of its e.
    if (f.find_first_of("%;\\'\"Ee", 0) != std::string_view::npos) Unsupported(f);
    p.prefix = std::string(f.substr(0, first));
    p.suffix = std::string(f.substr(last + 1));
    std::string_view number = f.substr(first, last - first + 1);
    // Plain text may stand before or after the placeholders but not between them, so "0-0" is
    // refused.
    if (number.find_first_not_of("#0,.") != std::string_view::npos) Unsupported(f);
    const size_t dot = number.find('.');
    std::string_view whole = number.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : number.substr(dot + 1);
    if (frac.find_first_of(",.") != std::string_view::npos) Unsupported(f);
    p.grouping = whole.find(',') != std::string_view::npos;
    bool required = false;
    int placeholders = 0;
    // From the first 0 on, every placeholder is a required digit: "#00" and "#0#" both give a
    // minimum of 2.
    for (char c : whole) {
        if (c == ',') continue;
        ++placeholders;
        if (c == '0') required = true;
        if (required) ++p.minInt;
    }
    for (size_t i = 0; i < frac.size(); ++i) {
        ++placeholders;
        // The last 0 sets the minimum, so "0.#0" requires two decimals although the first is a #.
        if (frac[i] == '0') p.minFrac = static_cast<int>(i) + 1;
    }
    p.maxFrac = static_cast<int>(frac.size());
    if (placeholders == 0) Unsupported(f);
    return p;
}

std::string FormatPattern(Decimal d, const Pattern& p, const NumberFormatInfo& info) {
    RoundTo(d, p.maxFrac);
    // RoundTo has padded the fraction to maxFrac; this removes the optional zeros. With "0.0#",
    // 1.5 becomes "1.50" and then "1.5".
    while (static_cast<int>(d.fracDigits.size()) > p.minFrac && d.fracDigits.back() == '0')
        d.fracDigits.pop_back();
    std::string whole = d.intDigits;
    // Padding comes before grouping so that added zeros are grouped too: 5 with "0,000" gives
    // "0,005". Without a 0 in the whole part, 0.5 with "#.##" gives ".5".
    if (static_cast<int>(whole.size()) < p.minInt)
        whole.insert(0, static_cast<size_t>(p.minInt) - whole.size(), '0');
    if (p.grouping) whole = Grouped(whole, info);
    std::string out = Sign(d, info) + p.prefix + whole;
    if (!d.fracDigits.empty()) out += info.decimalSeparator + d.fracDigits;
    return out + p.suffix;
}

std::string FormatFixed(Decimal d, int decimals, bool grouping, const NumberFormatInfo& info) {
    RoundTo(d, decimals);
    // Read after rounding, which may have carried a 1 into an empty whole part.
    std::string whole = d.intDigits.empty() ? "0" : d.intDigits;
    if (grouping) whole = Grouped(whole, info);
    std::string out = Sign(d, info) + whole;
    if (decimals > 0) out += info.decimalSeparator + d.fracDigits;
    return out;
}

// Shortest digits and exponent laid out in plain or exponent form.
std::string LayOut(bool negative, std::string_view scientific, int plainBelowExponent,
                   const NumberFormatInfo& info) {
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // Steps over a plus sign, which from_chars does not accept, but leaves a minus for it to read.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);
    // Returns before the sign is added, so negative zero reads "0".
    if (digits == "0") return "0";
    std::string out = negative ? info.negativeSign : std::string();
    // Exponents from -5 up to the limit are written plainly: 0.00001 stays as it is, while
    // 0.000001 becomes "1E-06".
    if (exponent >= -5 && exponent < plainBelowExponent) {
        if (exponent >= 0) {
            // Fills up to the units place: "1.5e+03" has digits "15" and exponent 3, so two zeros
            // make "1500". With "12345" and exponent 2 the split gives "123.45".
            if (digits.size() <= static_cast<size_t>(exponent))
                digits.append(exponent + 1 - digits.size(), '0');
            out += digits.substr(0, static_cast<size_t>(exponent) + 1);
            if (digits.size() > static_cast<size_t>(exponent) + 1)
                out += info.decimalSeparator + digits.substr(static_cast<size_t>(exponent) + 1);
        } else {
            // For digits "15" and exponent -3, two zeros follow the point: "0.0015".
            out +=
                "0" + info.decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += info.decimalSeparator + digits.substr(1);
    const int magnitude = std::abs(exponent);
    // The exponent has a sign and at least two digits, as in "1E+20" or "1E-07".
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
    return out;
}

template <typename F>
std::string Shortest(F value, int plainBelowExponent, const NumberFormatInfo& info) {
    if (std::isnan(value)) return info.nanSymbol;
    if (std::isinf(value)) return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
    std::array<char, 64> buf{};
    // The overload for F decides what is shortest: 0.1f gives "0.1", but widened to double it
    // would give 0.10000000149011612.
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific);
    return LayOut(std::signbit(value),
                  std::string_view(buf.data(), static_cast<size_t>(res.ptr - buf.data())), plainBelowExponent,
                  info);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool TakePrefix(std::string_view& s, std::string_view prefix) {
    // An empty prefix counts as no match; otherwise an empty separator would match forever in
    // TryParseFloat's loop without consuming text.
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Leading sign: true when negative.
bool TakeSign(std::string_view& s, const NumberFormatInfo& info) {
    // Takes at most one sign, so a second one stays in the text and fails the caller's digit
    // check.
    if (TakePrefix(s, info.negativeSign)) return true;
    TakePrefix(s, "+");
    return false;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format, const NumberFormatInfo& info) {
    // Handled before the format is looked at, since these values have no digits; even an
    // unsupported format does not throw for them.
    if (std::isnan(value)) return info.nanSymbol;
    if (std::isinf(value)) return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
    if (auto s = ParseStandard(format)) {
        switch (s->kind) {
            case 'G':
                return DefaultText(value, info);
            case 'N':
                return FormatFixed(ExactDecimal(value), s->digits < 0 ? 2 : s->digits, true, info);
            case 'F':
                return FormatFixed(ExactDecimal(value), s->digits < 0 ? 2 : s->digits, false, info);
            default:
                // D ends up here too, as it is for integers only.
                Unsupported(format);
        }
    }
    if (format.empty()) return DefaultText(value, info);
    return FormatPattern(ExactDecimal(value), ParseCustom(format), info);
}

std::string NumberFormat::FormatInteger(int64_t value, std::string_view format,
                                        const NumberFormatInfo& info) {
    if (format.empty()) format = "D";
    if (auto s = ParseStandard(format)) {
        switch (s->kind) {
            case 'G':
            case 'D': {
                Decimal d = IntegerDecimal(value);
                // Zero has no digits in a Decimal, so it is supplied here.
                std::string digits = d.intDigits.empty() ? "0" : d.intDigits;
                // The sign is not counted in the width: -42 with "D5" gives "-00042".
                if (static_cast<int>(digits.size()) < s->digits)
                    digits.insert(0, s->digits - digits.size(), '0');
                return Sign(d, info) + digits;
            }
            case 'N':
                return FormatFixed(IntegerDecimal(value), s->digits < 0 ? 2 : s->digits, true, info);
            case 'F':
                return FormatFixed(IntegerDecimal(value), s->digits < 0 ? 2 : s->digits, false, info);
            default:
                Unsupported(format);
        }
    }
    return FormatPattern(IntegerDecimal(value), ParseCustom(format), info);
}

std::string NumberFormat::DefaultText(double value, const NumberFormatInfo& info) {
    // Values from 1E+15 up take the exponent form.
    return Shortest(value, 15, info);
}

std::string NumberFormat::DefaultText(float value, const NumberFormatInfo& info) {
    // Floats change to exponent form earlier, at 1E+09.
    return Shortest(value, 9, info);
}

std::optional<int32_t> NumberFormat::TryParseInt32(std::string_view text, const NumberFormatInfo& info) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s, info);
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        v = v * 10 + (c - '0');
        // Stopping here keeps the int64_t from overflowing on long input. One past INT32_MAX is
        // let through because it is the magnitude of INT32_MIN.
        if (v > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    // Rejects 2147483648 without a minus sign, while -2147483648 passes.
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<float> NumberFormat::TryParseFloat(std::string_view text, const NumberFormatInfo& info) {
    std::string_view s = Trim(text);
    // The symbols are compared before the sign is taken, since the negative infinity symbol may
    // itself begin with it.
    if (s == info.nanSymbol) return std::nanf("");
    if (s == info.positiveInfinitySymbol) return INFINITY;
    if (s == info.negativeInfinitySymbol) return -INFINITY;
    const bool negative = TakeSign(s, info);
    std::string plain;  // the number in the form from_chars reads
    bool digits = false, point = false;
    while (!s.empty()) {
        const char c = s.front();
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            digits = true;
            s.remove_prefix(1);
        } else if (!point && TakePrefix(s, info.decimalSeparator)) {
            plain += '.';
            // After the point neither separator matches again, so "1.2.3" or "1.234,5" leaves text
            // over and is refused with the default separators.
            point = true;
        } else if (!point && digits && TakePrefix(s, info.groupSeparator)) {
        } else {
            break;
        }
    }
    // Refuses a lone sign or point before any exponent is read.
    if (!digits) return std::nullopt;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        plain += 'e';
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            plain += s.front();
            s.remove_prefix(1);
        }
        // An exponent needs at least one digit, and nothing may follow it.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        plain += s;
        s = {};
    }
    if (!s.empty()) return std::nullopt;
    float v = 0;
    const char* end = plain.data() + plain.size();
    auto res = std::from_chars(plain.data(), end, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the float's range: too large reads as infinity, too small as zero.
        double wide = 0;
        auto wideRes = std::from_chars(plain.data(), end, wide);
        // Reading again as a double shows which end was passed: 1e-50 is below 1 and gives zero,
        // 1e50 gives infinity. If the double is out of range as well, a negative exponent in the
        // text marks it as small.
        const bool tiny =
            wideRes.ec == std::errc() ? std::fabs(wide) < 1.0 : plain.find("e-") != std::string::npos;
        v = tiny ? 0.0f : INFINITY;
    } else if (res.ec != std::errc() || res.ptr != end) {
        return std::nullopt;
    }
    // The sign was set aside at the start, so it also applies to an infinity or zero chosen above.
    return negative ? -v : v;
}

}  // namespace platform
