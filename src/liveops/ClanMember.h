#pragma once
// A member of a clan as clan records hold it, the factory that makes members,
// and the JSON service's creation converter that makes every member a reply
// or a file carries through that factory before filling it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

#include "data/ClanRecords.h"
#include "kernel/json/JsonCreationConverter.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

class ClanMember : public IClanMember {
public:
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }

    const std::string& nick() const override { return nick_; }
    void set_nick(std::string nick) override { nick_ = std::move(nick); }
    int elo() const override { return elo_; }
    void set_elo(int elo) override { elo_ = elo; }
    int level() const override { return level_; }
    void set_level(int level) override { level_ = level; }

    template <typename V>
    void Visit(V& v) {
        v("Id", id_);
        v("nick", nick_);
        v("elo", elo_);
        v("level", level_);
    }

private:
    std::string id_;  // the member's user id
    std::string nick_;
    int elo_ = 0;
    int level_ = 0;
};

class ClanMemberFactory {
public:
    virtual ~ClanMemberFactory() = default;
    // A new member on every call.
    virtual std::shared_ptr<ClanMember> Create() { return std::make_shared<ClanMember>(); }
};

class ClanMemberJsonCreationConverter : public kernel::JsonCreationConverter<IClanMember, ClanMember> {
public:
    explicit ClanMemberJsonCreationConverter(std::shared_ptr<ClanMemberFactory> factory)
        : factory_(std::move(factory)) {}
    explicit ClanMemberJsonCreationConverter(kernel::DiContainer& container);

    // A new member from the factory, whatever the type asked and the object read.
    std::shared_ptr<ClanMember> Create(std::type_index type, const nlohmann::ordered_json& object) override;

private:
    std::shared_ptr<ClanMemberFactory> factory_;
};

}  // namespace corebase
