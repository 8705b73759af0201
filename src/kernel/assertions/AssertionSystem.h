#pragma once
// Run-time checks that never stop the game: a check returns its outcome, and a
// failed check is reported to analytics as the error "ASSERTION_FAILED"
// (severity Debug) with the expected and received values and the stack.
//
//   if (!asserts.IsEqual(0, code, "Unknown result code")) ...
//   asserts.IsTrue(ok, "Save written", EErrorMode::OnTrue);  // reports when ok
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/extensions/ToText.h"

namespace kernel {

// OnFalse (every check's default) reports a check whose outcome is false;
// OnTrue reports one whose outcome is true. The returned outcome is the same.
enum class EErrorMode { OnTrue = 0, OnFalse = 1 };

struct AssertionSystemSettings {
    bool ShowPopupOnError = true;
    bool SendAnalyticOnError = true;

    template <typename V>
    void Visit(V& v) {
        v("ShowPopupOnError", ShowPopupOnError);
        v("SendAnalyticOnError", SendAnalyticOnError);
    }
};

// An object as the object checks see it: its identity, and its text for the report.
class AssertObject {
public:
    AssertObject(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
        AssertObject(const T* object)  // NOLINT(google-explicit-constructor)
        : address_(object), text_(object ? TextOf(*object) : std::string()) {}
    template <typename T>
    AssertObject(const std::shared_ptr<T>& object) : AssertObject(object.get()) {}  // NOLINT

    const void* address() const { return address_; }
    bool isNull() const { return address_ == nullptr; }
    const std::string& text() const { return text_; }

private:
    template <typename T>
    static std::string TextOf(const T& object) {
        if constexpr (Textual<T>)
            return ToText(object);
        else
            return typeid(T).name();
    }

    const void* address_ = nullptr;
    std::string text_;
};

// A text as the text checks see it; a null text is equal only to another null one.
class AssertText {
public:
    AssertText(const char* text) : null_(text == nullptr), text_(text ? text : "") {}  // NOLINT
    AssertText(std::string_view text) : text_(text) {}                                 // NOLINT
    AssertText(const std::string& text) : text_(text) {}                               // NOLINT
    AssertText(std::nullopt_t) : null_(true) {}                                        // NOLINT

    bool isNull() const { return null_; }
    const std::string& text() const { return text_; }
    bool operator==(const AssertText& o) const { return null_ == o.null_ && text_ == o.text_; }

private:
    bool null_ = false;
    std::string text_;
};

inline constexpr const char* kFailedAssertion = "Failed Assertion";

class IAssertionSystem {
public:
    virtual ~IAssertionSystem() = default;

    virtual bool IsEqual(AssertObject expected, AssertObject received,
                         const std::string& errorMessage = kFailedAssertion,
                         EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsEqual(int32_t expected, int32_t received,
                         const std::string& errorMessage = kFailedAssertion,
                         EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsEqual(float expected, float received, const std::string& errorMessage = kFailedAssertion,
                         EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsEqual(AssertText expected, AssertText received,
                         const std::string& errorMessage = kFailedAssertion,
                         EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsNotEqual(AssertObject expected, AssertObject received,
                            const std::string& errorMessage = kFailedAssertion,
                            EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsNotEqual(int32_t expected, int32_t received,
                            const std::string& errorMessage = kFailedAssertion,
                            EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsNotEqual(float expected, float received,
                            const std::string& errorMessage = kFailedAssertion,
                            EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsNotEqual(AssertText expected, AssertText received,
                            const std::string& errorMessage = kFailedAssertion,
                            EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsTrue(bool received, const std::string& errorMessage = kFailedAssertion,
                        EErrorMode errorMode = EErrorMode::OnFalse) = 0;
    virtual bool IsFalse(bool received, const std::string& errorMessage = kFailedAssertion,
                         EErrorMode errorMode = EErrorMode::OnFalse) = 0;

    // Start and end of the service's life in its container.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

class AssertionSystem : public IAssertionSystem {
public:
    AssertionSystem(std::shared_ptr<const AssertionSystemSettings> settings,
                    std::shared_ptr<IAnalyticsProvider> analyticsProvider);

    bool IsEqual(AssertObject expected, AssertObject received,
                 const std::string& errorMessage = kFailedAssertion,
                 EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsEqual(int32_t expected, int32_t received, const std::string& errorMessage = kFailedAssertion,
                 EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsEqual(float expected, float received, const std::string& errorMessage = kFailedAssertion,
                 EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsEqual(AssertText expected, AssertText received, const std::string& errorMessage = kFailedAssertion,
                 EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsNotEqual(AssertObject expected, AssertObject received,
                    const std::string& errorMessage = kFailedAssertion,
                    EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsNotEqual(int32_t expected, int32_t received, const std::string& errorMessage = kFailedAssertion,
                    EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsNotEqual(float expected, float received, const std::string& errorMessage = kFailedAssertion,
                    EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsNotEqual(AssertText expected, AssertText received,
                    const std::string& errorMessage = kFailedAssertion,
                    EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsTrue(bool received, const std::string& errorMessage = kFailedAssertion,
                EErrorMode errorMode = EErrorMode::OnFalse) override;
    bool IsFalse(bool received, const std::string& errorMessage = kFailedAssertion,
                 EErrorMode errorMode = EErrorMode::OnFalse) override;

    void Initialize() override {}
    void Dispose() override {}

    // |expected - received| below the larger of a millionth of the larger magnitude and 8 x the smallest
    // float.
    static bool Approximately(float expected, float received);

private:
    // Reports when the outcome fails under the mode; returns the outcome.
    bool Check(bool outcome, EErrorMode errorMode, const std::string& errorMessage,
               const std::string& expectedText, const std::string& receivedText);

    std::shared_ptr<const AssertionSystemSettings> _settings;
    std::shared_ptr<IAnalyticsProvider> _analyticsProvider;
};

}  // namespace kernel
