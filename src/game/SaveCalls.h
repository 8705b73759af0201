#pragma once
// The server calls of the save: the upload of one slot's record and the fetch
// of the stored one. The caller adds "session" when it makes them.
#include <string>

#include "server/CallBase.h"

namespace quorvanta {

// "data_time" (server seconds as decimal text), "data_name" ("Save" or
// "EventSave"), "body" (the record's JSON text). Only the result is read.
class CallSaveData : public server::CallOf<CallSaveData> {
public:
    CallSaveData() { SetCommand("/User/SaveData"); }
    template <typename V>
    void Visit(V& v) {
        CallBase::Visit(v);
    }
};

// "data_name"; the reply's "body" is the stored JSON text.
class CallLoadData : public server::CallOf<CallLoadData> {
public:
    CallLoadData() { SetCommand("/User/LoadData"); }
    std::string body;
    template <typename V>
    void Visit(V& v) {
        CallBase::Visit(v);
        v("body", body);
    }
};

}  // namespace quorvanta
