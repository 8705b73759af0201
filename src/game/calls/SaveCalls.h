#pragma once
// The server calls of the save, in the catalogue's shape: the upload of one
// slot's record and the fetch of the stored one. The caller sets "session"
// from its own settings when it makes them.
#include <string>

#include "server/calls/CallCatalogue.h"

namespace quorvanta {

// "data_time" (server seconds as decimal text), "data_name" ("Save" or
// "EventSave"), "body" (the record's JSON text). Only the result is read.
class CallSaveData : public server::CatalogueCall<CallSaveData> {
public:
    static constexpr server::ParamEntry kParams[] = {
        {"session"}, {"data_time", server::ParamKind::DecimalText}, {"data_name"}, {"body"}};
    static constexpr server::CallEntry kEntry{"CallSaveData", "/User/SaveData", server::SessionRule::Never, kParams};
    CallSaveData() { SetCommand(std::string(kEntry.path)); }
};

// "data_name"; the reply's "body" is the stored JSON text.
class CallLoadData : public server::CatalogueCall<CallLoadData> {
public:
    static constexpr server::ParamEntry kParams[] = {{"session"}, {"data_name"}};
    static constexpr server::CallEntry kEntry{"CallLoadData", "/User/LoadData", server::SessionRule::Never, kParams};
    CallLoadData() { SetCommand(std::string(kEntry.path)); }
    std::string body;
    template <typename V>
    void VisitOwn(V& v) {
        v("body", body);
    }
};

}  // namespace quorvanta
