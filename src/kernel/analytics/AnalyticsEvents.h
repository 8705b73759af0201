/*
 * Defines plain records, one struct per kind of event, which a caller fills through the
 * constructor and passes to IAnalyticsProvider::SendEvent. The records share just the empty base
 * IEvent, so a receiver has to find the concrete type before it can read any data. Strings are
 * taken by value and moved in, so a record owns its texts. Nothing is validated here: values
 * arrive at the provider as the caller gave them.
 */
#pragma once
// The analytics vocabulary every area reports with, and the entry point it
// reports to. The hub that fans records out to the outside services is bound
// at start-up behind IAnalyticsProvider.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

// Marker of every analytics record.
struct IEvent {
    // Makes the records polymorphic, so dynamic_cast can tell their kind and deleting one through
    // IEvent is well defined.
    virtual ~IEvent() = default;
};

// An absent optional is distinct from an empty map or list, or from a value of 0. The value comes
// last in the constructor, so DesignEvent("x", std::nullopt, std::nullopt, 2.5f) sets a value
// alone.
struct DesignEvent : IEvent {
    DesignEvent(std::string name, std::optional<std::map<std::string, std::string>> parameters = std::nullopt,
                std::optional<std::vector<std::string>> categories = std::nullopt,
                std::optional<float> value = std::nullopt)
        : Name(std::move(name)), Value(value), Parameters(std::move(parameters)), Categories(std::move(categories)) {}
    std::string Name;
    std::optional<float> Value;
    std::optional<std::map<std::string, std::string>> Parameters;
    std::optional<std::vector<std::string>> Categories;
};

// Six of the eight arguments are strings whose order the compiler cannot check, four of them in a
// row at the end. Price and PriceString are stored independently; neither is derived from the
// other.
struct BusinessEvent : IEvent {
    BusinessEvent(std::string itemType, std::string itemId, float price, std::string priceString,
                  std::string currency, std::string screen, std::string receipt, std::string signature)
        : ItemType(std::move(itemType)), ItemId(std::move(itemId)), Price(price), PriceString(std::move(priceString)),
          Currency(std::move(currency)), Screen(std::move(screen)), Receipt(std::move(receipt)),
          Signature(std::move(signature)) {}
    std::string ItemType, ItemId;
    float Price;
    std::string PriceString, Currency, Screen, Receipt, Signature;
};

// The direction is carried by OperationType; the amount is stored as given, sign included.
struct ResourceEvent : IEvent {
    enum class EType { Addition = 0, Substraction = 1 };
    ResourceEvent(EType operation, std::string itemType, std::string itemId, int amount, std::string resourceType)
        : OperationType(operation), ItemType(std::move(itemType)), ItemId(std::move(itemId)), ResourceAmount(amount),
          ResourceType(std::move(resourceType)) {}
    EType OperationType;
    std::string ItemType, ItemId;
    int ResourceAmount;
    std::string ResourceType;
};

struct ErrorEvent : IEvent {
    // The numbers do not rise with gravity: Debug is 4, above Critical at 3, so a test such as
    // "severity >= Error" would also catch Debug.
    enum class ESeverity { Info = 0, Warning = 1, Error = 2, Critical = 3, Debug = 4 };
    ErrorEvent(std::string name, ESeverity severity, std::string message)
        : Name(std::move(name)), Severity(severity), Message(std::move(message)) {}
    std::string Name;
    ESeverity Severity;
    std::string Message;
};

struct VideoAdEvent : IEvent {
    enum class VIDEO_AD_EVENT_ACTION { Printed = 0, Cancelled, Saw, Available, NoVideos, MaxVideos, GoldBirdFail };
    // Uses the fixed name "VIDEO"; the overload below takes the name as its first argument. An
    // action does not convert to a string, so the first argument decides between the two.
    VideoAdEvent(VIDEO_AD_EVENT_ACTION a, std::string z = {}, std::string provider = {})
        : Name("VIDEO"), action(a), zone(std::move(z)), adProvider(std::move(provider)) {}
    VideoAdEvent(std::string name, VIDEO_AD_EVENT_ACTION a, std::string z, std::string provider)
        : Name(std::move(name)), action(a), zone(std::move(z)), adProvider(std::move(provider)) {}
    std::string Name;
    VIDEO_AD_EVENT_ACTION action;
    std::string zone, adProvider;
};

struct CheckoutInitiatedEvent : IEvent {
    CheckoutInitiatedEvent(std::string type, std::string id, float p, std::string c)
        : itemType(std::move(type)), itemId(std::move(id)), price(p), currency(std::move(c)) {}
    std::string itemType, itemId;
    float price;
    std::string currency;
    // Not a constructor argument: a caller that needs false must set it after construction.
    bool isPaymentInfoAvailable = true;
};

struct RateEvent : IEvent {
    // The maximum comes first: RateEvent(5, 4) stores a rating of 4 out of 5.
    RateEvent(float maxRating, float rating) : ratingValue(rating), maxRatingValue(maxRating) {}
    std::string contentId = "APP_RATE";
    std::string contentType = "APP_RATE";
    float ratingValue;
    float maxRatingValue;
};

struct LevelAchievedEvent : IEvent {
    // Both arguments are int, so swapping level and score would compile unnoticed.
    LevelAchievedEvent(int l, int s) : level(l), score(s) {}
    int level, score;
};

struct TutorialCompletionEvent : IEvent {
    explicit TutorialCompletionEvent(std::string id) : tutorialId(std::move(id)) {}
    std::string tutorialId;
    // Starts as true; reporting anything else means changing the field before sending.
    bool success = true;
};

struct AchievementUnlockedEvent : IEvent {
    explicit AchievementUnlockedEvent(std::string d) : description(std::move(d)) {}
    std::string description;
};

struct SocialShareEvent : IEvent {
    explicit SocialShareEvent(std::string d) : description(std::move(d)) {}
    std::string description;
};

struct SocialInviteEvent : IEvent {
    explicit SocialInviteEvent(std::string d) : description(std::move(d)) {}
    std::string description;
};

// These three carry no data: the type itself is the whole message.
struct LoginEvent : IEvent {};
struct CompleteRegistrationEvent : IEvent {};
struct OpenedFromPushNotificationEvent : IEvent {};

// An implementation must copy what it needs before SendEvent returns, because the record may be a
// local of the caller, as it is in AssertionSystem::Check.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void Initialize() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // True when the record was accepted; callers in the framework ignore it.
    virtual bool SendEvent(const IEvent* record) = 0;
};

}  // namespace kernel
