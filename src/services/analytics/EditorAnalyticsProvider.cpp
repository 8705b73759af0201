/*
 * Turns an analytics record into one text entry of the log. SendEvent finds the kind of the record
 * by trying casts in turn, hands it to the static line builder for that kind and logs the text it
 * gets back. The builders use nothing but the record, apart from the number format of the current
 * culture, so they can be called without a provider.
 */
#include "services/analytics/EditorAnalyticsProvider.h"

#include "platform/text/CultureInfo.h"
#include "platform/core/Log.h"
#include "platform/text/NumberFormat.h"

namespace services {

bool EditorAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    // A dynamic_cast of null gives null, so a null record passes through the whole chain and ends
    // at the false below.
    if (auto* design = dynamic_cast<const kernel::DesignEvent*>(record)) {
        platform::Log::Info(DesignLine(*design));
    } else if (auto* resource = dynamic_cast<const kernel::ResourceEvent*>(record)) {
        platform::Log::Info(ResourceLine(*resource));
    } else if (auto* error = dynamic_cast<const kernel::ErrorEvent*>(record)) {
        platform::Log::Error(ErrorLine(*error));
    } else if (auto* business = dynamic_cast<const kernel::BusinessEvent*>(record)) {
        platform::Log::Info(BusinessLine(*business));
    } else {
        return false;
    }
    return true;
}

std::string EditorAnalyticsProvider::DesignLine(const kernel::DesignEvent& record) {
    std::string line = "#Analytics#[Design -> ";
    // An empty list of categories reads as no list.
    if (record.Categories)
        for (const auto& category : *record.Categories) line += category + "/";
    line += record.Name + "]";
    if (record.Parameters)
        for (const auto& [key, value] : *record.Parameters) line += "\n" + key + ":" + value;
    // Tests for presence, not for zero: a value of 0 still gets its line. The text follows the
    // current culture, so the decimal mark can differ between machines.
    if (record.Value)
        line += "\n" + platform::NumberFormat::DefaultText(*record.Value, platform::CultureInfo::CurrentCulture().numberFormat);
    return line;
}

std::string EditorAnalyticsProvider::ResourceLine(const kernel::ResourceEvent& record) {
    // Only Addition gives a plus; any other operation number reads as a minus.
    const char* sign = record.OperationType == kernel::ResourceEvent::EType::Addition ? "+" : "-";
    return "#Analytics#[Resource -> " + std::string(sign) + std::to_string(record.ResourceAmount) + " " +
           record.ResourceType + " in " + record.ItemId + " (" + record.ItemType + ")";
}

std::string EditorAnalyticsProvider::ErrorLine(const kernel::ErrorEvent& record) {
    return "#Analytics#[Error -> " + record.Name + ": " + record.Message;
}

std::string EditorAnalyticsProvider::BusinessLine(const kernel::BusinessEvent& record) {
    return "#Analytics#[Business -> Purchased " + record.ItemId + " (" + record.ItemType + ") for " +
           record.PriceString + " ";
}

}  // namespace services
