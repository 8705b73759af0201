#pragma once
// The device's own alert dialogs. This platform has none: an alert writes the
// warning "ShowAlert" to the log, shows nothing and never calls back.
#include <functional>
#include <string>

namespace kernel {

class NativeAlert {
public:
    // Called with the text of the pressed button.
    using ButtonCallback = std::function<void(const std::string& buttonText)>;

    // Texts "UI_DISCONNECTION_ALERT_TITLE", "..._MESSAGE" and "..._RETRY_BUTTON" of the sheet "UI".
    static void ShowDisconnectionAlert(const ButtonCallback& callback);
    // Texts "UI_QUIT_ALERT_TITLE", "..._MESSAGE", "..._POSITIVE_BUTTON" and "..._NEGATIVE_BUTTON" of the
    // sheet "UI".
    static void ShowQuitAlert(const ButtonCallback& callback);
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                          const ButtonCallback& callback);
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& accept,
                          const std::string& cancel, const ButtonCallback& callback);
    static void ClearAlertCallback(const ButtonCallback& callback);
};

}  // namespace kernel
