#pragma once
// The sale and incremental-sale records of the player state (maps "sales"
// and "incrementalSales", both replaced whole by every reply that names them).
#include <string>

#include "data/DataRecord.h"

namespace corebase {

struct SaleDynamicModel : DataRecord {
    std::string id;
    std::string in_app;  // store product
    int start_time = 0;  // Unix seconds
    int end_time = 0;
    std::string sale_description;
    bool only_event = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("in_app", in_app);
        v("start_time", start_time);
        v("end_time", end_time);
        v("sale_description", sale_description);
        v("only_event", only_event);
    }
};

struct IncrementalSaleDynamicModel : DataRecord {
    std::string id;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace corebase
