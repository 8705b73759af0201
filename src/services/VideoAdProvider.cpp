/*
 * Translates provider kinds and ad error codes to and from text, and stores the callbacks through
 * which a concrete provider reports to its owner. Both provider lookups share one name table.
 */
#include "services/VideoAdProvider.h"

#include <array>

#include "kernel/extensions/StringExtensions.h"

namespace services {
namespace {

// The order must follow EProvider, which starts at -1, so a name sits at its value plus one. A new
// kind needs the same position in both lists.
constexpr std::array<std::string_view, 8> kNames{"None",       "YondraAds",  "CharBoost", "Flurry",
                                                 "AdColony",   "SuperSonic", "IronSource", "MaxServiceId"};

}  // namespace

std::string_view ProviderName(EProvider provider) {
    // IronSource is 5 and reads entry 6; a value of 7 would give 8, past the end, and returns
    // empty text.
    const int i = static_cast<int>(provider) + 1;
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view();
}

EProvider ToProvider(std::string_view text, EProvider fallback) {
    // "None" and "MaxServiceId" are table entries too, so they return their own kinds and not the
    // fallback.
    for (const std::string& form :
         {std::string(text), kernel::StringExtensions::ToUpper(text), kernel::StringExtensions::ToLower(text)})
        for (size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == form) return static_cast<EProvider>(static_cast<int>(i) - 1);
    return fallback;
}

namespace video {

std::string ErrorName(int code) {
    switch (static_cast<EError>(code)) {
        case EError::VideoNotLoaded: return "VideoNotLoaded";
        case EError::ServerResponseFailed: return "ServerResponseFailed";
        case EError::NoAdsToShow: return "NoAdsToShow";
        case EError::NoInternetConnection: return "NoInternetConnection";
        case EError::PlacementCapReached: return "PlacementCapReached";
        case EError::DailyCapReached: return "DailyCapReached";
    }
    // For example, 508 is not listed and comes back as "508".
    return std::to_string(code);
}

}  // namespace video

// Replaces all seven callbacks at once; an empty one silences its report.
void VideoAdProvider::SetCallbacks(Action onVideoReceived, Action onVideoNotReceived, FinishedAction onVideoFinished,
                                   Action onVideoCanceled, Action onVideoPlaybackFailed, Action onOfferwallOpened,
                                   Action onOfferwallClosed) {
    OnVideoReceivedAction = std::move(onVideoReceived);
    OnVideoNotReceivedAction = std::move(onVideoNotReceived);
    OnVideoFinishedAction = std::move(onVideoFinished);
    OnVideoCanceledAction = std::move(onVideoCanceled);
    OnVideoPlaybackFailed = std::move(onVideoPlaybackFailed);
    OnOfferwallOpened = std::move(onOfferwallOpened);
    OnOfferwallClosed = std::move(onOfferwallClosed);
}

}  // namespace services
