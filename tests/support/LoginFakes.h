#pragma once
// Stand-ins for the login tasks' collaborators: a country lookup that answers
// "ES" or fails, and register and login calls that succeed or fail at once
// with result 2 and error code `failCode`, each writing a line to a trace.
#include <string>
#include <vector>

#include "server/account/CallUserController.h"
#include "server/calls/ICallGeoIp.h"

namespace testsupport {

struct FakeGeoIp : server::ICallGeoIp {
    bool answer = true;
    server::GeoIpResult data;
    int lookups = 0;
    const server::GeoIpResult& geoData() const override { return data; }
    void Localize(OnAnswer onAnswer, OnFailure onFailure) override {
        ++lookups;
        data = server::GeoIpResult();
        if (!answer) {
            onFailure();
            return;
        }
        data.geoplugin_countryCode = "ES";
        onAnswer(data);
    }
};

struct FakeUserController : server::ICallUserController {
    std::vector<std::string>* trace;
    bool succeed = true;
    int failCode = 400;
    explicit FakeUserController(std::vector<std::string>* t) : trace(t) {}
    void Register(Completed ok, Failed fail, const server::GeoIpResult& geo) override { Run("register", ok, fail, geo); }
    void Login(Completed ok, Failed fail, const server::GeoIpResult& geo) override { Run("login", ok, fail, geo); }
    void Run(const std::string& what, Completed& ok, Failed& fail, const server::GeoIpResult& geo) {
        trace->push_back(what + " " + geo.geoplugin_countryCode);
        if (succeed) ok();
        else fail(2, failCode);
    }
};

}  // namespace testsupport
