#pragma once
// What the save system reads and writes of the player account: its id, whether
// it plays offline, and the server time of its last server copy of the save
// (0 or less: the server holds none). The account record implements it.
#include <cstdint>
#include <string>

namespace quorvanta {

class ISaveAccount {
public:
    virtual ~ISaveAccount() = default;
    virtual std::string UserId() const = 0;
    virtual bool IsOffline() const = 0;
    virtual int32_t DataSavedTime() const = 0;
    virtual void SetDataSavedTime(int32_t time) = 0;
};

}  // namespace quorvanta
