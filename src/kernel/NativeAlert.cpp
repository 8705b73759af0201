/*
 * Gathers the localized texts of two stock alerts and hands them to the ShowAlert overload with
 * the matching number of buttons: one for a disconnection, two for quitting. Both overloads ignore
 * their arguments, so a caller must not make its progress depend on the callback.
 */
#include "kernel/NativeAlert.h"

#include "platform/core/Log.h"
#include "platform/text/Localization.h"

namespace kernel {
namespace {

std::string UiText(const char* key) {
    return platform::LocalizationService::Get().GetText(key, "UI");
}

}  // namespace

void NativeAlert::ShowDisconnectionAlert(const ButtonCallback& callback) {
    const std::string title = UiText("UI_DISCONNECTION_ALERT_TITLE");
    const std::string message = UiText("UI_DISCONNECTION_ALERT_MESSAGE");
    const std::string retry = UiText("UI_DISCONNECTION_ALERT_RETRY_BUTTON");
    ShowAlert(title, message, retry, callback);
}

void NativeAlert::ShowQuitAlert(const ButtonCallback& callback) {
    const std::string title = UiText("UI_QUIT_ALERT_TITLE");
    const std::string message = UiText("UI_QUIT_ALERT_MESSAGE");
    const std::string accept = UiText("UI_QUIT_ALERT_POSITIVE_BUTTON");
    const std::string cancel = UiText("UI_QUIT_ALERT_NEGATIVE_BUTTON");
    ShowAlert(title, message, accept, cancel, callback);
}

// The callback is neither stored nor run, so nothing it captures is kept alive from here.
void NativeAlert::ShowAlert(const std::string&, const std::string&, const std::string&,
                            const ButtonCallback&) {
    platform::Log::Warning("ShowAlert");
}

void NativeAlert::ShowAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                            const ButtonCallback&) {
    platform::Log::Warning("ShowAlert");
}

// Stays empty because ShowAlert keeps no callback that could be cleared.
void NativeAlert::ClearAlertCallback(const ButtonCallback&) {}

}  // namespace kernel
