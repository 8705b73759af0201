#pragma once
// A clan as the player state holds it, and the face of one of its members
// (the members are made by the clans' JSON creation converter).
#include <map>
#include <memory>
#include <string>

#include "data/DataRecord.h"
#include "kernel/json/JsonCodec.h"

namespace corebase {

class IClanMember {
public:
    virtual ~IClanMember() = default;
    virtual std::string Id() const = 0;  // the member's user id
    virtual void SetId(std::string id) = 0;
    virtual const std::string& nick() const = 0;
    virtual void set_nick(std::string nick) = 0;
    virtual int elo() const = 0;
    virtual void set_elo(int elo) = 0;
    virtual int level() const = 0;
    virtual void set_level(int level) = 0;
};

struct ClanDynamicModel : DataRecord {
    std::string id;
    std::string name;
    std::string description;
    std::string leaderId;  // the leader's user id
    std::map<std::string, std::shared_ptr<IClanMember>> members;  // by user id
    std::map<std::string, std::string> visuals;                   // visual element -> value
    int score = 0;
    int maxMembers = 0;
    std::string countryCode;
    int membersCount = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("description", description);
        v("leaderId", leaderId);
        v("members", members, kernel::JsonMark::Replace);
        v("visuals", visuals, kernel::JsonMark::Replace);
        v("score", score);
        v("maxMembers", maxMembers);
        v("countryCode", countryCode);
        v("membersCount", membersCount);
    }
};

}  // namespace corebase
