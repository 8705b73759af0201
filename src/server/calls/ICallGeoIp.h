/*
 * Defines the result of a country lookup and the interface through which other code asks for it.
 * Localize takes one callback for an answer and one for a failure, while geoData gives the result
 * held at the moment. The result lists its fields to a visitor, so one list can serve both reading
 * and writing.
 */
#pragma once
// The country lookup the registration and the login send: an answer from the
// geo-IP service, or a failure, after which the defaults stand ("ND").
#include <functional>
#include <string>

namespace server {

// Only the country code, country name and continent code start with placeholder texts; every other
// field starts empty. Test for "ND", not for an empty code, to find out that no country is known.
struct GeoIpResult {
    std::string geoplugin_request, geoplugin_status, geoplugin_credit, geoplugin_city, geoplugin_region,
        geoplugin_areaCode, geoplugin_dmaCode;
    std::string geoplugin_countryCode = "ND";
    std::string geoplugin_countryName = "No disp";
    std::string geoplugin_continentCode = "ND";
    std::string geoplugin_latitude, geoplugin_longitude, geoplugin_regionCode, geoplugin_regionName,
        geoplugin_currencyCode, geoplugin_currencySymbol, geoplugin_currencySymbol_UTF8, geoplugin_currencyConverter;

    // The quoted texts are the reply's keys, so they must stay as they are if a field is renamed.
    // A field left out here is not seen by the visitor.
    template <typename V>
    void Visit(V& v) {
        v("geoplugin_request", geoplugin_request);
        v("geoplugin_status", geoplugin_status);
        v("geoplugin_credit", geoplugin_credit);
        v("geoplugin_city", geoplugin_city);
        v("geoplugin_region", geoplugin_region);
        v("geoplugin_areaCode", geoplugin_areaCode);
        v("geoplugin_dmaCode", geoplugin_dmaCode);
        v("geoplugin_countryCode", geoplugin_countryCode);
        v("geoplugin_countryName", geoplugin_countryName);
        v("geoplugin_continentCode", geoplugin_continentCode);
        v("geoplugin_latitude", geoplugin_latitude);
        v("geoplugin_longitude", geoplugin_longitude);
        v("geoplugin_regionCode", geoplugin_regionCode);
        v("geoplugin_regionName", geoplugin_regionName);
        v("geoplugin_currencyCode", geoplugin_currencyCode);
        v("geoplugin_currencySymbol", geoplugin_currencySymbol);
        v("geoplugin_currencySymbol_UTF8", geoplugin_currencySymbol_UTF8);
        v("geoplugin_currencyConverter", geoplugin_currencyConverter);
    }
};

class ICallGeoIp {
public:
    using OnAnswer = std::function<void(const GeoIpResult&)>;
    using OnFailure = std::function<void()>;
    virtual ~ICallGeoIp() = default;
    virtual const GeoIpResult& geoData() const = 0;
    virtual void Localize(OnAnswer onAnswer, OnFailure onFailure) = 0;
};

}  // namespace server
