/*
 * Builds requests, ties a transport's polling to the engine's frames and converts form fields to
 * and from URL-encoded text. EncodeForm escapes each name and value before joining them;
 * DecodeForm splits first and unescapes the parts afterwards, so an escaped '&' or '=' inside a
 * value can't break a field apart.
 */
#include "platform/net/HttpTransport.h"

#include "platform/core/Engine.h"

namespace platform {

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpRequest::Post(std::string url, FormFields form, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.form = std::move(form);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

HttpPolling::HttpPolling(Engine& engine, IHttpTransport& transport)
    : engine_(engine),
      callback_(engine.AddFrameCallback(Engine::FramePhase::Input, [&transport] { transport.Poll(); })) {}

// The callback holds a reference to the transport, so it must not stay registered once this object
// is gone.
HttpPolling::~HttpPolling() { engine_.RemoveFrameCallback(callback_); }

void HttpOperation::Complete(HttpResponse response) {
    if (done_) return;
    response_ = std::move(response);
    done_ = true;
}

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// Appends to out. "a b&" becomes "a+b%26", and a two-byte UTF-8 character becomes two %XX groups.
void Escape(const std::string& text, std::string& out) {
    static const char* hex = "0123456789ABCDEF";
    // Read as unsigned so that bytes above 127 give an index of 0 to 15 into hex, never a negative
    // one.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

// The -1 for a non-digit is what lets Unescape recognise a malformed escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& text, size_t begin, size_t end) {
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < end && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A', and the two digits are skipped. An escape cut
            // short by the end of the part, such as "%4", falls to the last branch.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string EncodeForm(const FormFields& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // Every field writes at least its '=', so out is empty only before the first field, even
        // when names are empty.
        if (!out.empty()) out += '&';
        Escape(name, out);
        out += '=';
        Escape(value, out);
    }
    return out;
}

// Empty parts are skipped and a part without '=' gets an empty value: "a=1&&b" gives a with "1"
// and b with "". An empty body gives no fields.
FormFields DecodeForm(const std::string& body) {
    FormFields form;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        if (end > start) {
            size_t eq = body.find('=', start);
            // The search may run on into a later field: in "a&b=1" it finds 3 while this part ends
            // at 1, so eq is pulled back to 1.
            if (eq == std::string::npos || eq > end) eq = end;
            form.emplace_back(Unescape(body, start, eq), eq < end ? Unescape(body, eq + 1, end) : std::string());
        }
        start = end + 1;
    }
    return form;
}

// The pointer goes into the form and holds only while the form is alive and unchanged.
const std::string* FindField(const FormFields& form, const std::string& name) {
    for (const auto& [n, v] : form)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace platform
