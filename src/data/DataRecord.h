#pragma once
// The base of every record the static and dynamic containers hold. It makes
// records polymorphic, so a container generic over a derived record type can
// tell a record of its own type from another (and store the other as none).
// Records keep their plain copy and move.
namespace corebase {

struct DataRecord {
    DataRecord() = default;
    DataRecord(const DataRecord&) = default;
    DataRecord(DataRecord&&) = default;
    DataRecord& operator=(const DataRecord&) = default;
    DataRecord& operator=(DataRecord&&) = default;
    virtual ~DataRecord() = default;
};

}  // namespace corebase
